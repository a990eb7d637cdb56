#include "recognize/unknown_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recognize/recognize_test_util.h"
#include "recognize/testing/tiny_model.h"

namespace kavu {
namespace {

// The stretches the model decodes in UTF-8 `text`, whose dictionary words
// (first and last character) are given; every character is a word too.
std::vector<int32_t> Decoded(const CharModel& model, const std::string& text,
                             const std::vector<std::pair<int32_t, int32_t>>& words) {
  const testing::SampleBody body(text);
  const int32_t n = body.chars().size();
  WordLattice lattice;
  lattice.Reset(n);
  for (int32_t i = 0; i < n; ++i) lattice.Add_Edge(i - 1, i, nullptr, 0);
  for (const auto& [first, last] : words) lattice.Add_Edge(first - 1, last, nullptr, 0);
  UnknownWordScratch scratch;
  Read_Dictionary_Words(lattice, n, &scratch);
  Add_Unknown_Words(model, body.chars(), &scratch, &lattice);
  return scratch.regions;
}

// A model that has seen punctuation only inside words, so that it doubts
// any punctuation mark alone: a comma between clauses is still a word of
// its own, unasked, while other marks are decoded around.
TEST(UnknownWordsTest, CommasBetweenClausesAreWordsOfTheirOwn) {
  std::vector<testing::TinySentence> sentences;
  for (const char* mark : {"，", "、", "；", ","}) {
    sentences.push_back({{std::string("北京") + mark + "上海", 22}});
    sentences.push_back({{std::string("上海") + mark + "北京", 22}});
  }
  const CharModel model = testing::Train_Tiny_Model(sentences);
  const std::vector<std::pair<int32_t, int32_t>> words = {{0, 1}, {3, 4}};  // 北京 上海
  EXPECT_EQ(std::vector<int32_t>{}, Decoded(model, "北京，上海", words));
  EXPECT_EQ(std::vector<int32_t>{}, Decoded(model, "北京、上海", words));
  EXPECT_EQ(std::vector<int32_t>{}, Decoded(model, "北京,上海", words));
  EXPECT_EQ((std::vector<int32_t>{0, 5}), Decoded(model, "北京；上海", words));
}

}  // namespace
}  // namespace kavu
