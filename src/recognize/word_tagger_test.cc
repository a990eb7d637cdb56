#include "recognize/word_tagger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/cache_line.h"
#include "recognize/char_codes.h"
#include "recognize/testing/tiny_model.h"
#include "test_util/gbk.h"

namespace kavu {
namespace {

using test_util::Gbk;

constexpr int kPronoun = 31;  // r
constexpr int kVerb = 38;     // v
constexpr int kNoun = 20;     // n
constexpr int kVerbNoun = 40; // vn
constexpr int kAux = 36;      // u

// 研究 is a verb after 我们 and a verbal noun after 的.
CharModel Train() {
  return testing::Train_Tiny_Model({
      {{"我们", kPronoun}, {"研究", kVerb}, {"问题", kNoun}},
      {{"科学", kNoun}, {"的", kAux}, {"研究", kVerbNoun}},
      {{"他们", kPronoun}, {"研究", kVerb}, {"科学", kNoun}},
      {{"问题", kNoun}, {"的", kAux}, {"研究", kVerbNoun}},
  });
}

// The tag the model gives the last word of `words` (UTF-8) among
// `candidates`, the words before it tagged `before`.
int Last_Tag(const CharModel& model, const std::vector<std::string>& words, int before,
             const std::vector<int16_t>& candidates) {
  std::vector<uint32_t> codes;
  TaggerWords cut;
  for (const std::string& w : words) {
    Append_Char_Codes(Gbk(w), &codes);
    cut.ends.push_back(static_cast<int32_t>(codes.size()));
  }
  FeatureText text;
  text.Assign(codes.data(), nullptr, static_cast<int32_t>(codes.size()));
  cut.Key_Words(text);
  uint64_t keys[kTaggerFeatureCount];
  Tagger_Features(text, cut, static_cast<int32_t>(words.size()) - 1, before, keys);
  return model.Best_Tag(keys, candidates.data(), static_cast<int32_t>(candidates.size()));
}

TEST(WordTaggerTest, TheWordsAroundChooseTheTag) {
  const CharModel model = Train();
  ASSERT_GT(model.tagger_bits, 0u);
  const std::vector<int16_t> both = {kVerb, kVerbNoun};
  const std::vector<int16_t> reversed = {kVerbNoun, kVerb};
  EXPECT_EQ(kVerb, Last_Tag(model, {"我们", "研究"}, kPronoun, both));
  EXPECT_EQ(kVerbNoun, Last_Tag(model, {"科学", "的", "研究"}, kAux, both));
  // The order of the candidates does not decide.
  EXPECT_EQ(kVerb, Last_Tag(model, {"我们", "研究"}, kPronoun, reversed));
  EXPECT_EQ(kVerbNoun, Last_Tag(model, {"科学", "的", "研究"}, kAux, reversed));
  // One candidate is the answer.
  EXPECT_EQ(kNoun, Last_Tag(model, {"我们", "研究"}, kPronoun, {kNoun}));
}

// Weighing a word's candidate tags reads one row per feature key, and no two
// tags of a key share a weight.
TEST(WordTaggerTest, TheTagsOfAKeyFillOneRowWithoutSharing) {
  constexpr uint32_t kBits = 12;
  for (const uint64_t key : {uint64_t{0}, ~uint64_t{0}, uint64_t{0x9E3779B97F4A7C15}, uint64_t{0x0123456789ABCDEF}}) {
    const uint32_t row = Tagger_Bucket(key, 0, kBits) / kTaggerRowSlots;
    std::vector<bool> taken(kTaggerRowSlots, false);
    for (int32_t tag = 0; tag < kGuessTagCount; ++tag) {
      const uint32_t bucket = Tagger_Bucket(key, tag, kBits);
      ASSERT_LT(bucket, 1u << kBits);
      EXPECT_EQ(row, bucket / kTaggerRowSlots) << key << " tag " << tag;
      EXPECT_FALSE(taken[bucket % kTaggerRowSlots]) << key << " tag " << tag;
      taken[bucket % kTaggerRowSlots] = true;
    }
  }
  // Keys that differ in their top bits take other rows.
  EXPECT_NE(Tagger_Bucket(0, 0, kBits) / kTaggerRowSlots, Tagger_Bucket(~uint64_t{0}, 0, kBits) / kTaggerRowSlots);
}

// The rows of the weights are cache lines, also once read from a file, and
// the file gives the same tags.
TEST(WordTaggerTest, TheWeightsBeginOnACacheLineAndSurviveTheFile) {
  const CharModel trained = Train();
  CharModel read;
  std::string why;
  ASSERT_TRUE(read.Parse(trained.Serialize(), &why)) << why;
  for (const CharModel* model : {&trained, static_cast<const CharModel*>(&read)}) {
    ASSERT_EQ(size_t{1} << model->tagger_bits, model->tagger_weights.size());
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(model->tagger_weights.data()) % platform::kCacheLineBytes);
  }
  EXPECT_TRUE(std::equal(trained.tagger_weights.begin(), trained.tagger_weights.end(), read.tagger_weights.begin()));
  const std::vector<int16_t> both = {kVerb, kVerbNoun};
  EXPECT_EQ(kVerbNoun, Last_Tag(read, {"科学", "的", "研究"}, kAux, both));
  EXPECT_EQ(kVerb, Last_Tag(read, {"我们", "研究"}, kPronoun, both));
}

TEST(WordTaggerTest, AModelWithoutTaggerKeepsTheFirstCandidate) {
  CharModel model;
  const uint64_t keys[kTaggerFeatureCount] = {};
  const int16_t tags[] = {kNoun, kVerb};
  EXPECT_EQ(kNoun, model.Best_Tag(keys, tags, 2));
}

}  // namespace
}  // namespace kavu
