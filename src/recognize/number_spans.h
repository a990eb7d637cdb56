// Numbers, dates, times, percentages and quantities in a sentence body,
// in ASCII or full-width digits and in Chinese numerals, cut as the tagged
// corpus cuts them: a year with its 年, a month with 月, a day with 日, an
// hour with 时 (minutes and seconds after it with 分 and 秒) are times
// ("t"); a number with % or a following 万 or 亿, a decimal or a fraction, a
// signed number or one with an exponent, 百分之 with its numeral, and a run
// of two or more Chinese numerals are numerals ("m"). A number with a unit
// is offered both with and without it; the lattice chooses. A middle dot
// between digits is a decimal point, as the corpus writes it ("４８·６２"), and
// a run of digits with several of them is a table of prices that lost its
// column breaks: each price ends two digits after its dot.
//
// Thread safety: a pure function of its arguments.
#ifndef KAVU_RECOGNIZE_NUMBER_SPANS_H_
#define KAVU_RECOGNIZE_NUMBER_SPANS_H_

#include <vector>

#include "recognize/body_chars.h"
#include "recognize/recognised_span.h"

namespace kavu {

// Scores of the spans: a number with its unit well above the bare number,
// which scores as a word seen once, so that the lattice prefers the
// corpus's whole words, and a dictionary's own number words stay ahead.
inline constexpr int32_t kNumberUnitScore = 30;
inline constexpr int32_t kNumberScore = 0;
inline constexpr int32_t kHanNumeralScore = 0;

// Appends the spans of `chars` to `out`.
void Find_Number_Spans(const BodyChars& chars, std::vector<RecognisedSpan>* out);

}  // namespace kavu

#endif  // KAVU_RECOGNIZE_NUMBER_SPANS_H_
