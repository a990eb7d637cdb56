#include "segment/tag_model.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace kavu {
namespace {

// f(key) from a table; a key not in it is missing (0).
class Keys {
 public:
  explicit Keys(std::map<std::string, int32_t> values) : values_(std::move(values)) {}
  int32_t operator()(const char* key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
  }

 private:
  std::map<std::string, int32_t> values_;
};

TEST(TagModelTest, CombinesTheKeysIntoScores) {
  TagModel model;
  model.Fill(Keys({{"46-47", 30}, {"3-47", 50}, {"5-47", 40}, {"-1-47", 25}, {"-1-3", 70},
                   {"3-5", 33}, {"3-4", kImpossibleScore}}));
  ASSERT_TRUE(model.loaded.load());
  // m[3] = 50 - 30 = 20; m[5] = 10; other rows have no "u-47": m = -600000.
  EXPECT_EQ(70 - 20 - 25 - 60, model.start[3]);
  EXPECT_EQ(kImpossibleScore, model.start[5]);  // "-1-5" missing (0)
  EXPECT_EQ(33 - 20 - 50 - 60, model.transition[3][5]);
  EXPECT_EQ(kImpossibleScore, model.transition[3][4]);
  // A missing transition reads as 0, which is not the impossible value.
  EXPECT_EQ(0 - 20 - 50 - 60, model.transition[3][6]);
  EXPECT_EQ(0 - 10 - 40 - 60, model.transition[5][0]);
}

TEST(TagModelTest, TagsBeyondTheModelHaveNoScores) {
  TagModel model;
  model.Fill(Keys({{"-1-47", 1}, {"-1-0", 9}}));
  for (int32_t t = kModelTagCount; t < kModelTags; ++t) {
    EXPECT_EQ(kNoScore, model.start[t]);
    for (int32_t u = 0; u < kModelTags; ++u) {
      EXPECT_EQ(kImpossibleScore, model.transition[u][t]);
      EXPECT_EQ(kImpossibleScore, model.transition[t][u]);
    }
  }
}

}  // namespace
}  // namespace kavu
