// Encoding of the tag model as the items of "sys_dynamicprg_dic".
//
// The engine reads a value f(key) = the scaled frequency of the key's first
// tag pair (0 when the key is missing) and combines them as
//
//   total = f("46-47"),  m[u] = f("u-47") - total,
//   start[t] = f("-1-t") - m[t] - f("-1-47") - 60,
//   trans[u][t] = f("u-t") - m[u] - f("u-47") - 60,
//
// and scores a path by summing, per word, the word's scaled frequency with
// its tag (floor(10 log10 count(w, t))) and start[t] or trans[u][t]. For that
// sum to be the log-probability of an HMM, 10 log10 (P(w|t) P(t|u)), the
// tables must hold the targets
//
//   trans[u][t] = 10 log10 P(t|u) - 10 log10 count(t),
//   start[t]    = 10 log10 P(t at a body start) - 10 log10 count(t),
//
// the second term turning the word's count into P(w|t). Every "u-47" gets the
// same value Z, so m[u] = 0, trans[u][t] = f("u-t") - (Z + 60) and
// start[t] = f("-1-t") - (f("-1-47") + 60). Z is chosen so that the largest
// target lands on 93, the top of the scale; targets too low for the scale are
// raised to its floor (f = 0, the value of a missing key, so such keys are
// left out). Start values stay at 3 or more, since 0 would forbid the tag at
// a body start.
#ifndef KAVU_TOOLS_KAVU_DICTBUILD_TAG_MODEL_KEYS_H_
#define KAVU_TOOLS_KAVU_DICTBUILD_TAG_MODEL_KEYS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "dictbuild/tag_statistics.h"

namespace kavu::dictbuild {

struct TagModelKey {
  std::string key;    // "u-t", "u-47", "-1-t" or "-1-47"
  int code = 0;       // the column t, or 47 for the totals
  int32_t frequency;  // the frequency written; its scaled value is f(key)
};

struct TagModelEncoding {
  std::vector<TagModelKey> keys;
  TagMatrix<int32_t> trans_target{};  // rounded targets, before clamping
  TagVector<int32_t> start_target{};
  int32_t row_total = 0;     // Z, the scaled value of every "u-47"
  int32_t start_total = 0;   // the scaled value of "-1-47"
  int clamped = 0;           // targets that the scale could not carry exactly
};

// `tag_totals` are the per-tag word counts of the dictionary that the model
// goes with (a tag counted 0 is taken as 1).
TagModelEncoding Encode_Tag_Model(const TagProbabilities& p, const TagVector<int64_t>& tag_totals);

}  // namespace kavu::dictbuild

#endif  // KAVU_TOOLS_KAVU_DICTBUILD_TAG_MODEL_KEYS_H_
