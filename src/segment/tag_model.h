// TagModel: the bigram part-of-speech model of the tagged segmentation, read
// once from the dictionary "sys_dynamicprg_dic": the score of each tag at the
// start of a sentence body and of each tag following another.
//
// Scores are 10 log10 of frequencies (differences of them), -600000 meaning
// impossible. The tables are padded to kModelTags columns so that candidate
// tags 47 to 49, which items may carry but the model does not cover, index
// them safely: their start entry is kNoScore and their transition entries
// -600000, so the search scores them by its fallback rule.
//
// Thread safety: Load_Tag_Model runs under the resource lock (entry points);
// once loaded() is true the tables are only read, by any number of threads.
#ifndef KAVU_SEGMENT_TAG_MODEL_H_
#define KAVU_SEGMENT_TAG_MODEL_H_

#include <atomic>
#include <cstdint>
#include <cstdio>

namespace kavu {

// Tags covered by the model (indices of FST_POS).
inline constexpr int32_t kModelTagCount = 47;
// Candidate tags run from 0 to 49 (50 is skipped, above 50 ends a list).
inline constexpr int32_t kModelTags = 50;
// The score of an impossible step.
inline constexpr int32_t kImpossibleScore = -600000;
// Start entry of a tag the model does not cover.
inline constexpr int32_t kNoScore = INT32_MIN;

struct TagModel {
  int32_t start[kModelTags];
  int32_t transition[kModelTags][kModelTags];  // [previous tag][tag]
  std::atomic<bool> loaded{false};

  // Fills the tables from the scaled frequencies f(key): `lookup` returns
  // f for a key formed as "%d-%d" or "-1-%d" (0 when missing). Sets loaded.
  template <typename Lookup>
  void Fill(Lookup lookup);
};

// The process-wide model.
TagModel& Tag_Model();

// Fills the process-wide model once from "sys_dynamicprg_dic" (loaded with
// Dict_Load_New; it stays registered, its handle is deleted). True when the
// model is loaded; false when the dictionary cannot be loaded, and then the
// next call tries again. REQUIRES: the resource lock is held.
bool Load_Tag_Model();

template <typename Lookup>
void TagModel::Fill(Lookup lookup) {
  char key[32];
  const auto f2 = [&](int32_t a, int32_t b) {
    std::snprintf(key, sizeof key, "%d-%d", a, b);
    return lookup(key);
  };
  const auto f1 = [&](int32_t t) {
    std::snprintf(key, sizeof key, "-1-%d", t);
    return lookup(key);
  };
  const int32_t total = f2(46, 47);
  int32_t m[kModelTagCount];
  for (int32_t i = 0; i < kModelTagCount; ++i) {
    const int32_t r = f2(i, 47);
    m[i] = r == 0 ? kImpossibleScore : r - total;
  }
  const int32_t start_total = f1(47);
  for (int32_t t = 0; t < kModelTagCount; ++t) {
    const int32_t v = f1(t);
    start[t] = v == 0 ? kImpossibleScore : v - m[t] - start_total - 60;
  }
  for (int32_t u = 0; u < kModelTagCount; ++u) {
    const int32_t row_total = f2(u, 47);
    for (int32_t t = 0; t < kModelTagCount; ++t) {
      const int32_t v = f2(u, t);
      // Unlike the two steps above, a missing transition is -600000 here.
      transition[u][t] = v == kImpossibleScore ? kImpossibleScore : v - m[u] - row_total - 60;
    }
  }
  for (int32_t t = kModelTagCount; t < kModelTags; ++t) start[t] = kNoScore;
  for (int32_t u = 0; u < kModelTags; ++u) {
    for (int32_t t = 0; t < kModelTags; ++t) {
      if (u >= kModelTagCount || t >= kModelTagCount) transition[u][t] = kImpossibleScore;
    }
  }
  loaded.store(true, std::memory_order_release);
}

}  // namespace kavu

#endif  // KAVU_SEGMENT_TAG_MODEL_H_
