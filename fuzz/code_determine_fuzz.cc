// Code_Determine over arbitrary bytes, both classifications, any len from -2
// to the input size, into arrays of exactly len entries (so a write past them
// is an ASan report). Checks that the characters tile the len bytes with the
// widths and classes the encoding allows, and agree with Classify_At.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "textclass/char_class.h"
#include "textclass/code_determine.h"

namespace {

void Fail(const char* what, int32_t index) {
  std::fprintf(stderr, "code_determine_fuzz: %s at character %d\n", what, index);
  std::abort();
}

bool Detailed_Class(uint8_t c) { return (c >= 1 && c <= 5) || (c >= 7 && c <= 10); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const bool detailed = data[0] & 1;
  const bool punct_breaks = data[0] & 2;
  const int32_t text_size = static_cast<int32_t>(std::min<size_t>(size - 2, 1 << 20));
  // -2 or -1, else the input size or up to 7 bytes less (at least 0).
  const int32_t len =
      data[1] >= 0xFE ? data[1] - 0x100 : std::max(0, text_size - data[1] % 8);
  const uint8_t* text = data + 2;
  const size_t slots = len > 0 ? static_cast<size_t>(len) : 0;
  std::vector<int32_t> ends(slots);
  std::vector<uint8_t> classes(slots);
  const int32_t n = kavu::Code_Determine(reinterpret_cast<const char*>(text), len, ends.data(),
                                         classes.data(), detailed, punct_breaks);
  if (len <= 0) {
    if (n != 0) Fail("characters for len <= 0", 0);
    return 0;
  }
  if (n < 1 || n > len) Fail("character count out of range", n);
  int32_t start = 0;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t width = ends[i] - start;
    if (width != 1 && width != 2 && width != 4) Fail("bad character width", i);
    const uint8_t cls = classes[i];
    if (detailed ? !Detailed_Class(cls) : (cls < 1 || cls > 5)) Fail("bad class", i);
    if ((cls == kavu::kClassFourByte) != (width == 4)) Fail("four-byte class and width differ", i);
    int simple_width = 0;
    const uint8_t simple = kavu::Classify_At(text + start, text + len, &simple_width);
    if (simple_width != width) Fail("Classify_At cuts differently", i);
    if (!detailed && simple != cls) Fail("Classify_At classes differently", i);
    start = ends[i];
  }
  if (start != len) Fail("characters do not reach len", n);
  if (n < len && (ends[n] != 0 || classes[n] != kavu::kClassEndMark)) Fail("no end mark", n);
  return 0;
}
