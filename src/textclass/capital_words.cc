#include "textclass/capital_words.h"

#include <cstring>

#include "textclass/char_predicates.h"
#include "textclass/code_determine.h"

namespace kavu {

namespace {

enum class Letter { kNone, kSmall, kCapital };

// The character boundaries of the detailed and the simple classification are
// the same, so the walk needs no class arrays.
template <typename Visit>
void For_Each_Char(const char* text, size_t n, Visit visit) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(text);
  const uint8_t* end = p + n;
  while (p < end) {
    int width;
    Classify_At(p, end, &width);
    if (!visit(p, width)) return;
    p += width;
  }
}

Letter Letter_Of(const uint8_t* p, int width) {
  if (width == 1 && Is_Ascii_Letter(p[0])) return p[0] <= 0x5A ? Letter::kCapital : Letter::kSmall;
  if (width == 2 && Is_Full_Width_Letter(p[0], p[1])) {
    return p[1] <= 0xDA ? Letter::kCapital : Letter::kSmall;
  }
  return Letter::kNone;
}

// The kind of the first letter of text, kNone without letters.
Letter First_Letter(const char* text) {
  Letter first = Letter::kNone;
  For_Each_Char(text, std::strlen(text), [&](const uint8_t* p, int width) {
    first = Letter_Of(p, width);
    return first == Letter::kNone;
  });
  return first;
}

}  // namespace

bool HasEnglishLetter(const char* text) { return First_Letter(text) != Letter::kNone; }

bool HasEnglishCapitalWord(const char* text) { return First_Letter(text) == Letter::kCapital; }

bool AllEnglishCapitalWord(const char* text) {
  bool seen = false;
  bool all_capital = true;
  For_Each_Char(text, std::strlen(text), [&](const uint8_t* p, int width) {
    const Letter letter = Letter_Of(p, width);
    if (letter == Letter::kNone) return !seen;  // skip before the first letter, stop after
    seen = true;
    all_capital = letter == Letter::kCapital;
    return all_capital;
  });
  return seen && all_capital;
}

void ConvertEnglishCapitalWord(const char* in, char* out, int32_t len) {
  const size_t length = std::strlen(in);
  std::memmove(out, in, length + 1);
  if (len <= 0) return;
  const size_t n = static_cast<size_t>(len) < length ? static_cast<size_t>(len) : length;
  uint8_t* dst = reinterpret_cast<uint8_t*>(out);
  For_Each_Char(in, n, [&](const uint8_t* p, int width) {
    // The classification reads `out`'s copy of the bytes when out == in; the
    // letters are changed after their character has been cut, so that is safe.
    const size_t at = static_cast<size_t>(p - reinterpret_cast<const uint8_t*>(in));
    if (Letter_Of(p, width) == Letter::kSmall) dst[at + width - 1] -= 0x20;
    return true;
  });
}

}  // namespace kavu
