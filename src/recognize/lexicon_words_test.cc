#include "recognize/lexicon_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recognize/recognize_test_util.h"
#include "test_util/gbk.h"

namespace kavu {
namespace {

using testing::Char_Codes;

bool Add(LexiconWords* lexicon, const std::string& utf8) {
  const std::vector<uint32_t> codes = Char_Codes(utf8);
  return lexicon->Add(codes.data(), static_cast<int32_t>(codes.size()));
}

std::vector<uint8_t> Marked(const LexiconWords& lexicon, const std::string& utf8) {
  const std::vector<uint32_t> codes = Char_Codes(utf8);
  DictContext context;
  lexicon.Mark(codes.data(), static_cast<int32_t>(codes.size()), &context);
  return std::vector<uint8_t>(context.data(), context.data() + codes.size());
}

// The context of the words first..last given, as DictContext marks them.
std::vector<uint8_t> Expected(int32_t n, const std::vector<std::pair<int32_t, int32_t>>& words) {
  DictContext context;
  context.Reset(n);
  for (const auto& [first, last] : words) context.Add_Word(first, last);
  return std::vector<uint8_t>(context.data(), context.data() + n);
}

TEST(LexiconWordsTest, MarksTheWordsAddedAndNothingElse) {
  LexiconWords lexicon;
  EXPECT_TRUE(lexicon.empty());
  EXPECT_TRUE(Add(&lexicon, "北京"));
  EXPECT_TRUE(Add(&lexicon, "北京大学"));
  EXPECT_FALSE(Add(&lexicon, "ＡＢ"));  // letters are the Latin recogniser's
  EXPECT_FALSE(Add(&lexicon, "A股"));
  EXPECT_FALSE(Add(&lexicon, "京"));  // one character: no word of the lexicon
  EXPECT_FALSE(Add(&lexicon, "中华人民共和国"));  // longer than kMaxChars
  EXPECT_FALSE(lexicon.empty());
  const struct Case {
    const char* text;
    std::vector<std::pair<int32_t, int32_t>> words;
  } cases[] = {
      {"他在北京大学读书", {{2, 3}, {2, 5}}},
      {"北京", {{0, 1}}},
      {"ＡＢ北京", {{2, 3}}},
      {"京北大学", {}},
      {"中华人民共和国", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    const auto n = static_cast<int32_t>(Char_Codes(c.text).size());
    EXPECT_EQ(Expected(n, c.words), Marked(lexicon, c.text)) << c.text;
  }
}

// Covering a stretch gives its characters the context Mark gives them.
TEST(LexiconWordsTest, MarksCoverTheCharactersAskedFor) {
  LexiconWords lexicon;
  for (const char* word : {"北京", "北京大学", "大学生", "学生会", "读书"}) Add(&lexicon, word);
  const std::string text = "他在北京大学生会读书";
  const std::vector<uint32_t> codes = Char_Codes(text);
  const auto n = static_cast<int32_t>(codes.size());
  const std::vector<uint8_t> whole = Marked(lexicon, text);
  for (int32_t first = 0; first < n; ++first) {
    for (int32_t end = first; end <= n; ++end) {
      LexiconMarks marks;
      marks.Reset(lexicon, codes.data(), n);
      marks.Cover(first, end);
      marks.Cover(first, end);  // twice: nothing is marked again
      for (int32_t i = first; i < end; ++i) {
        EXPECT_EQ(whole[static_cast<size_t>(i)], marks.data()[i]) << first << ".." << end << " at " << i;
      }
    }
  }
}

TEST(LexiconWordsTest, AnEmptyLexiconMarksNothing) {
  const LexiconWords lexicon;
  EXPECT_EQ(std::vector<uint8_t>(4, 0), Marked(lexicon, "北京大学"));
}

TEST(LexiconWordsTest, AssignTakesTheFilterOfAModelFile) {
  LexiconWords built;
  Add(&built, "上海");
  LexiconWords read;
  ASSERT_TRUE(read.Assign(built.blocks()));
  EXPECT_EQ(Marked(built, "在上海市"), Marked(read, "在上海市"));
  EXPECT_TRUE(read.Assign({}));
  EXPECT_TRUE(read.empty());
  EXPECT_FALSE(read.Assign(std::vector<uint64_t>(3, 0)));  // not a power of two
  EXPECT_FALSE(read.Assign(std::vector<uint64_t>(1, 0)));  // too small to spread words over
}

}  // namespace
}  // namespace kavu
