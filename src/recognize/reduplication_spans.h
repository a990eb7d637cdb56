// Reduplicated words in a sentence body: four characters AABB (圆圆满满,
// 匆匆忙忙), which the tagged corpus writes as one word, mostly "z"
// (descriptive words; in 95 % of their occurrences in the corpus they are
// one word). The words AA and BB are often dictionary words, so the whole
// scores well above them.
//
// Thread safety: a pure function of its arguments.
#ifndef KAVU_RECOGNIZE_REDUPLICATION_SPANS_H_
#define KAVU_RECOGNIZE_REDUPLICATION_SPANS_H_

#include <cstdint>
#include <vector>

#include "recognize/body_chars.h"
#include "recognize/recognised_span.h"

namespace kavu {

inline constexpr int32_t kReduplicationScore = 30;

// Appends the reduplicated words of `chars` to `out`, overlapping ones too.
void Find_Reduplication_Spans(const BodyChars& chars, std::vector<RecognisedSpan>* out);

}  // namespace kavu

#endif  // KAVU_RECOGNIZE_REDUPLICATION_SPANS_H_
