#include "dictbuild/tag_model_keys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "dictbuild/scaled_frequency.h"

namespace kavu::dictbuild {
namespace {

TEST(ScaledFrequencyTest, ScaleAndInverse) {
  EXPECT_EQ(0, Scaled_Value(1));
  EXPECT_EQ(10, Scaled_Value(10));
  EXPECT_EQ(19, Scaled_Value(99));
  EXPECT_EQ(20, Scaled_Value(100));
  EXPECT_EQ(90, Scaled_Value(1000000000));
  EXPECT_EQ(kImpossibleScore, Scaled_Value(0));
  for (int v = 0; v <= kMaxScaled; ++v) {
    const int32_t f = Frequency_For_Scaled(v);
    const int32_t back = Scaled_Value(f);
    EXPECT_LE(back, v) << v;
    // Only 1, 2 and 5 cannot be carried by any frequency.
    if (v != 1 && v != 2 && v != 5) {
      EXPECT_EQ(v, back) << v;
    }
    // Mid-interval: a slightly different rounding of log10 gives the same value.
    if (v > 10 && v < kMaxScaled) {
      EXPECT_EQ(back, static_cast<int32_t>(std::floor(10 * std::log10(f) * (1 + 1e-7)))) << v;
      EXPECT_EQ(back, static_cast<int32_t>(std::floor(10 * std::log10(f) * (1 - 1e-7)))) << v;
    }
  }
  EXPECT_EQ(4, Scaled_Value(Frequency_For_Scaled(5)));
  EXPECT_EQ(kMaxScaled, Scaled_Value(Frequency_For_Scaled(200)));
  EXPECT_EQ(1, Frequency_For_Scaled(-7));
}

// The engine's reading of the keys, written out independently: f(key) is
// the scaled frequency of the key's first pair, 0 when the key is missing.
struct EngineTables {
  int32_t start[kTagCount];
  int32_t trans[kTagCount][kTagCount];
};

EngineTables Engine_Read(const std::vector<TagModelKey>& keys) {
  std::map<std::string, int32_t> value;
  for (const TagModelKey& k : keys) {
    EXPECT_TRUE(value.emplace(k.key, Scaled_Value(k.frequency)).second) << "duplicate key " << k.key;
  }
  auto f = [&](const std::string& key) {
    const auto it = value.find(key);
    return it == value.end() ? 0 : it->second;
  };
  auto cell = [](int a, int b) { return std::to_string(a) + "-" + std::to_string(b); };
  EngineTables e{};
  int32_t m[kTagCount];
  const int32_t total = f(cell(46, 47));
  for (int i = 0; i < kTagCount; ++i) {
    const int32_t r = f(cell(i, 47));
    m[i] = r == 0 ? kImpossibleScore : r - total;
  }
  const int32_t start_total = f("-1-47");
  for (int t = 0; t < kTagCount; ++t) {
    const int32_t v = f("-1-" + std::to_string(t));
    e.start[t] = v == 0 ? kImpossibleScore : v - m[t] - start_total - 60;
  }
  for (int u = 0; u < kTagCount; ++u) {
    const int32_t row_total = f(cell(u, 47));
    for (int t = 0; t < kTagCount; ++t) {
      const int32_t v = f(cell(u, t));
      e.trans[u][t] = v == kImpossibleScore ? kImpossibleScore : v - m[u] - row_total - 60;
    }
  }
  return e;
}

TagProbabilities Sample_Model(TagVector<int64_t>* totals) {
  TagBigramCounts counts;
  for (int t = 0; t < kTagCount; ++t) {
    (*totals)[t] = (t * 7919) % 5000 + (t == 20 ? 200000 : 0);  // n frequent, code 0 never seen
    counts.start[t] = (t * 31) % 17;
    for (int u = 0; u < kTagCount; ++u) counts.follow[u][t] = ((u + 3) * (t + 5) * 13) % 101;
  }
  return Estimate_Probabilities(counts, *totals);
}

TEST(TagModelKeysTest, EngineRecoversTheTargets) {
  TagVector<int64_t> totals{};
  const TagProbabilities p = Sample_Model(&totals);
  const TagModelEncoding enc = Encode_Tag_Model(p, totals);
  const EngineTables e = Engine_Read(enc.keys);
  const int32_t k = enc.row_total + 60;
  for (int u = 0; u < kTagCount; ++u) {
    for (int t = 0; t < kTagCount; ++t) {
      // What a word's score needs: 10 log10 P(t|u) - 10 log10 count(t).
      const double want = 10 * std::log10(p.follow[u][t]) - 10 * std::log10(std::max<int64_t>(1, totals[t]));
      const int32_t v = enc.trans_target[u][t] + k;  // the value the key should carry
      const int32_t got = e.trans[u][t];
      if (v <= 0) {
        EXPECT_EQ(-k, got) << u << "-" << t;  // raised to the floor of the scale
      } else if (v == 1 || v == 2 || v == 5) {
        EXPECT_NEAR(want, got, 2.5) << u << "-" << t;  // moved down to a carried value
      } else {
        EXPECT_EQ(enc.trans_target[u][t], got) << u << "-" << t;
        EXPECT_NEAR(want, got, 0.5) << u << "-" << t;
      }
    }
  }
  // The most likely transition sits at the top of the scale, not above it.
  int32_t best = -1000;
  for (int u = 0; u < kTagCount; ++u) {
    for (int t = 0; t < kTagCount; ++t) best = std::max(best, enc.trans_target[u][t]);
  }
  EXPECT_EQ(kMaxScaled, best + enc.row_total + 60);
  for (int t = 0; t < kTagCount; ++t) {
    const double want = 10 * std::log10(p.start[t]) - 10 * std::log10(std::max<int64_t>(1, totals[t]));
    EXPECT_NE(kImpossibleScore, e.start[t]) << t;  // every tag may begin a body
    if (enc.start_target[t] + enc.start_total + 60 >= 3) {
      EXPECT_NEAR(want, e.start[t], 1.0) << t;
    }
  }
}

TEST(TagModelKeysTest, KeysAndTotals) {
  TagVector<int64_t> totals{};
  const TagModelEncoding enc = Encode_Tag_Model(Sample_Model(&totals), totals);
  std::map<std::string, const TagModelKey*> by_key;
  for (const TagModelKey& k : enc.keys) by_key[k.key] = &k;
  // "46-47" is both row 46's total and the grand total: one key, the same Z.
  ASSERT_TRUE(by_key.count("46-47"));
  EXPECT_EQ(enc.row_total, Scaled_Value(by_key["46-47"]->frequency));
  EXPECT_EQ(47, by_key["46-47"]->code);
  for (int u = 0; u < kTagCount; ++u) {
    const std::string key = std::to_string(u) + "-47";
    ASSERT_TRUE(by_key.count(key)) << key;
    EXPECT_EQ(enc.row_total, Scaled_Value(by_key[key]->frequency)) << key;
    ASSERT_TRUE(by_key.count("-1-" + std::to_string(u)));
    EXPECT_GE(Scaled_Value(by_key["-1-" + std::to_string(u)]->frequency), 3);
  }
  EXPECT_GE(enc.row_total, 3);  // 0 would make every m[u] impossible
  // No key carries the value 0: such keys are left out (missing reads as 0).
  for (const TagModelKey& k : enc.keys) EXPECT_GT(Scaled_Value(k.frequency), 0) << k.key;
}

}  // namespace
}  // namespace kavu::dictbuild
