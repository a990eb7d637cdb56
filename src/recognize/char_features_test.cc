#include "recognize/char_features.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace kavu {
namespace {

// Codes of a sentence of Han characters (no digits or letters, so that the
// features read them as they are).
std::vector<uint32_t> Han_Codes(int32_t n, uint32_t first) {
  std::vector<uint32_t> codes;
  for (int32_t i = 0; i < n; ++i) codes.push_back(first + static_cast<uint32_t>(i) * 7);
  return codes;
}

std::vector<uint32_t> Buckets(const std::vector<uint32_t>& codes, const std::vector<uint8_t>& dict,
                              const std::vector<uint8_t>& lexicon, int32_t i, uint32_t bits) {
  FeatureText text;
  text.Assign(codes.data(), nullptr, static_cast<int32_t>(codes.size()));
  std::vector<uint32_t> out(kCharFeatureCount);
  Char_Features(text, dict.data(), lexicon.data(), i, bits, out.data());
  return out;
}

TEST(CharFeaturesTest, BucketsFitTheTableAndTemplatesDoNotShareThem) {
  const std::vector<uint32_t> codes = Han_Codes(7, 0xB0A1);
  const std::vector<uint8_t> dict(codes.size(), 0);
  for (const uint32_t bits : {8u, 18u, 24u}) {
    for (int32_t i = 0; i < static_cast<int32_t>(codes.size()); ++i) {
      const std::vector<uint32_t> b = Buckets(codes, dict, dict, i, bits);
      for (const uint32_t bucket : b) EXPECT_LT(bucket, 1u << bits);
      if (bits >= 18) {
        EXPECT_EQ(b.size(), std::set<uint32_t>(b.begin(), b.end()).size()) << "position " << i;
      }
    }
  }
}

// Changing one character, the dictionary context or the lexicon's changes
// exactly the features that read it.
TEST(CharFeaturesTest, AFeatureChangesOnlyWithWhatItReads) {
  const std::vector<uint32_t> codes = Han_Codes(9, 0xC0A1);
  const std::vector<uint8_t> dict(codes.size(), 0);
  constexpr int32_t kAt = 4;
  const std::vector<uint32_t> base = Buckets(codes, dict, dict, kAt, 18);
  constexpr int32_t kDictionary = 9;
  constexpr int32_t kLexicon = 10;
  const struct Case {
    int32_t offset;                // of the changed character from kAt, or kDictionary, kLexicon
    std::set<int32_t> features;    // that change
  } cases[] = {
      {-2, {3, 8}},
      {-1, {1, 5, 7, 8}},
      {0, {0, 5, 6, 12, 14}},
      {1, {2, 6, 7, 9}},
      {2, {4, 9}},
      {3, {}},
      {kDictionary, {11, 12, 13}},
      {kLexicon, {13, 14}},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> changed = codes;
    std::vector<uint8_t> changed_dict = dict;
    std::vector<uint8_t> changed_lexicon = dict;
    if (c.offset == kDictionary) {
      changed_dict[kAt] = 2;
    } else if (c.offset == kLexicon) {
      changed_lexicon[kAt] = 2;
    } else {
      changed[static_cast<size_t>(kAt + c.offset)] += 1;
    }
    const std::vector<uint32_t> b = Buckets(changed, changed_dict, changed_lexicon, kAt, 18);
    for (int32_t f = 0; f < kCharFeatureCount; ++f) {
      EXPECT_EQ(c.features.count(f) == 1, b[static_cast<size_t>(f)] != base[static_cast<size_t>(f)])
          << "offset " << c.offset << ", feature " << f;
    }
  }
}

}  // namespace
}  // namespace kavu
