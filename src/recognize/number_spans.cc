#include "recognize/number_spans.h"

#include <cstdint>

namespace kavu {

namespace {

bool Is_Code(const BodyChars& c, int32_t i, uint32_t code) {
  return i >= 0 && i < c.size() && c.code(i) == code;
}

// The middle dot, which the corpus writes as a decimal point ("４８·６２").
constexpr uint32_t kMiddleDot = 0xA1A4;
// The decimals of a price in a table.
constexpr int32_t kTableDecimals = 2;

// The digits 〇 一 ... 九 (not 十 百 ...), as written in years.
bool Is_Han_Digit(uint32_t code) {
  return code != gbk::kTen && code != gbk::kHundred && code != gbk::kThousand &&
         code != gbk::kTenThousand && code != gbk::kHundredMillion && code != 0xC1BD;  // 两
}

// An Arabic number from i: [sign] digits {(. or ,) digits} [/ digits]
// [e [sign] digits]. Returns its last character, or -1.
struct ArabicNumber {
  int32_t last = -1;
  int32_t integer_digits = 0;  // digits before any separator
  int64_t value = 0;           // of those digits, capped
  bool plain = true;           // digits only
  int32_t dots = 0;            // middle dots among the separators
};

ArabicNumber Read_Arabic(const BodyChars& c, int32_t i) {
  ArabicNumber number;
  int32_t j = i;
  if (c.code(j) == '+' || c.code(j) == '-') {
    if (!c.Kind_At(j + 1, CharKind::kDigit) || c.Alnum_At(j - 1)) return number;
    number.plain = false;
    ++j;
  }
  while (c.Kind_At(j, CharKind::kDigit)) {
    if (number.value < 1000000) number.value = number.value * 10 + (c.code(j) - '0');
    ++number.integer_digits;
    ++j;
  }
  while ((Is_Code(c, j, '.') || Is_Code(c, j, ',') || Is_Code(c, j, '/') || Is_Code(c, j, kMiddleDot)) &&
         c.Kind_At(j + 1, CharKind::kDigit)) {
    number.plain = false;
    number.dots += c.code(j) == kMiddleDot ? 1 : 0;
    for (++j; c.Kind_At(j, CharKind::kDigit);) ++j;
  }
  if ((Is_Code(c, j, 'e') || Is_Code(c, j, 'E'))) {
    const int32_t k = Is_Code(c, j + 1, '+') || Is_Code(c, j + 1, '-') ? j + 2 : j + 1;
    if (c.Kind_At(k, CharKind::kDigit)) {
      number.plain = false;
      for (j = k; c.Kind_At(j, CharKind::kDigit);) ++j;
    }
  }
  number.last = j - 1;
  return number;
}

// The time unit after a plain number, if the number fits it: its tag and
// whether it was found.
bool Time_Unit_Fits(const BodyChars& c, const ArabicNumber& n, int32_t first, uint32_t unit) {
  if (!n.plain) return false;
  const bool after_time = Is_Code(c, first - 1, gbk::kHour) || Is_Code(c, first - 1, gbk::kMinute);
  switch (unit) {
    case gbk::kYear: return n.integer_digits == 4;
    case gbk::kMonth: return n.value >= 1 && n.value <= 12 && n.integer_digits <= 2;
    case gbk::kDay: return n.value >= 1 && n.value <= 31 && n.integer_digits <= 2;
    case gbk::kHour: return n.value <= 24 && n.integer_digits <= 2;
    case gbk::kMinute:
    case gbk::kSecond: return after_time && n.value <= 60 && n.integer_digits <= 2;
    default: return false;
  }
}

// A run of prices whose table lost the breaks between its columns
// ("１２１５·４１１２２４·１２": 1215·41 and 1224·12), characters first ..
// last with only digits and middle dots: each price ends two digits after
// its dot. False (nothing added) when the run is not such a table.
bool Table_Spans(const BodyChars& c, int32_t first, int32_t last, std::vector<RecognisedSpan>* out) {
  const size_t before = out->size();
  int32_t start = first;
  for (int32_t j = first; j <= last; ++j) {
    if (c.code(j) != kMiddleDot) continue;
    const int32_t end = j + kTableDecimals;
    bool decimals = end <= last && j > start;
    for (int32_t k = start; decimals && k <= end; ++k) decimals = k == j || c.Kind_At(k, CharKind::kDigit);
    if (!decimals) {
      out->resize(before);
      return false;
    }
    out->push_back({start, end, kTagNumeral, kNumberScore});
    start = end + 1;
    j = end;
  }
  if (start <= last) out->push_back({start, last, kTagNumeral, kNumberScore});
  return true;
}

// Arabic numbers from i; returns the first character after what it read.
int32_t Arabic_Spans(const BodyChars& c, int32_t i, std::vector<RecognisedSpan>* out) {
  const ArabicNumber n = Read_Arabic(c, i);
  if (n.last < 0) return i + 1;
  if (n.dots >= 2 && Table_Spans(c, i, n.last, out)) return n.last + 1;
  // Digits inside a Latin token ("5G", "G20") are the Latin recogniser's.
  if (c.Alnum_At(i - 1) || (c.kind(n.last) == CharKind::kDigit && c.size() > n.last + 1 &&
                             c.kind(n.last + 1) == CharKind::kLetter)) {
    return n.last + 1;
  }
  out->push_back({i, n.last, kTagNumeral, kNumberScore});
  int32_t j = n.last + 1;
  if (j >= c.size()) return j;
  const uint32_t next = c.code(j);
  if (next == '%') {
    out->push_back({i, j, kTagNumeral, kNumberUnitScore});
  } else if (next == gbk::kTenThousand || next == gbk::kHundredMillion) {
    if (Is_Code(c, j + 1, gbk::kHundredMillion)) ++j;  // 万亿
    out->push_back({i, j, kTagNumeral, kNumberUnitScore});
  } else if (Time_Unit_Fits(c, n, i, next)) {
    out->push_back({i, j, kTagTime, kNumberUnitScore});
  } else {
    return j;
  }
  return j + 1;  // the unit is taken
}

// Chinese numerals from i (a numeral character, or 百分之 before one).
int32_t Han_Spans(const BodyChars& c, int32_t i, std::vector<RecognisedSpan>* out) {
  int32_t j = i;
  const bool percent = Is_Code(c, i, gbk::kHundred) && Is_Code(c, i + 1, gbk::kMinute) &&
                       Is_Code(c, i + 2, gbk::kOf) && i + 3 < c.size() &&
                       c.kind(i + 3) == CharKind::kHanNumeral;
  if (percent) j = i + 3;
  const int32_t digits_from = j;
  bool all_digits = true;
  while (j < c.size() && (c.kind(j) == CharKind::kHanNumeral ||
                          (Is_Code(c, j, gbk::kPoint) && j + 1 < c.size() &&
                           c.kind(j + 1) == CharKind::kHanNumeral && j > digits_from))) {
    all_digits = all_digits && Is_Han_Digit(c.code(j)) && c.code(j) != gbk::kPoint;
    ++j;
  }
  const int32_t last = j - 1;
  const int32_t length = j - digits_from;
  if (percent) {
    out->push_back({i, last, kTagNumeral, kNumberUnitScore});
    return j;
  }
  if (length < 2) return j;
  out->push_back({i, last, kTagNumeral, kHanNumeralScore});
  if (j < c.size()) {
    const uint32_t next = c.code(j);
    const bool year = next == gbk::kYear && all_digits && length >= 2;
    const bool month_or_day = (next == gbk::kMonth || next == gbk::kDay) && length <= 3 && !all_digits;
    if (year || month_or_day) out->push_back({i, j, kTagTime, kNumberUnitScore});
  }
  return j;
}

}  // namespace

void Find_Number_Spans(const BodyChars& chars, std::vector<RecognisedSpan>* out) {
  for (int32_t i = 0; i < chars.size();) {
    const uint32_t code = chars.code(i);
    const CharKind kind = chars.kind(i);
    if (kind == CharKind::kDigit || ((code == '+' || code == '-') && chars.Kind_At(i + 1, CharKind::kDigit))) {
      i = Arabic_Spans(chars, i, out);
    } else if (kind == CharKind::kHanNumeral) {
      i = Han_Spans(chars, i, out);
    } else {
      ++i;
    }
  }
}

}  // namespace kavu
