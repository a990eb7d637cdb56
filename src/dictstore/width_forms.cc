#include "dictstore/width_forms.h"

#include <cstdint>
#include <cstring>

#include "textclass/code_determine.h"

namespace kavu {

namespace {

bool Is_Printable_Ascii(uint8_t byte) { return byte >= 0x21 && byte <= 0x7E; }

}  // namespace

void Note_Width_Forms(const char* text, WidthForms* forms) {
  const auto* p = reinterpret_cast<const uint8_t*>(text);
  const uint8_t* const end = p + std::strlen(text);
  bool printable = false;
  for (const uint8_t* at = p; at < end; ++at) {
    printable = printable || Is_Printable_Ascii(*at);
    if (at + 1 < end && at[0] == 0xA3 && at[1] >= 0xA1 && at[1] <= 0xFE) forms->full_width = true;
  }
  // Only then cut into characters: a printable byte may be a trail byte.
  if (!printable || forms->ascii) return;
  for (const uint8_t* at = p; at < end;) {
    int length = 1;
    Classify_At(at, end, &length);
    if (length == 1 && Is_Printable_Ascii(*at)) forms->ascii = true;
    at += length;
  }
}

}  // namespace kavu
