/*
 * Checks the single-character predicates with tables of short strings and their expected answers.
 * Rows sit on both sides of range edges and vary the type or length argument over the same bytes,
 * so that a changed compare width or boundary shows up as a failed row.
 */
#include "textclass/char_predicates.h"

#include <gtest/gtest.h>

namespace kavu {
namespace {

// One row holds the answers of all four encoding tests for the same bytes, which shows where they
// part: 81 7F passes GBK_Determine but not GB18030_Determine, and 81 30 81 30 does the reverse.
struct EncodingCase {
  const char* p;
  bool ascii, gb2312, gbk, gb18030;
};

TEST(CharPredicatesTest, EncodingTests) {
  const EncodingCase kCases[] = {
      {"a", true, false, false, true},
      {"", true, false, false, true},
      {"\xD6\xD0", false, true, true, true},
      {"\xA1\x43", false, false, true, true},
      {"\x81\x7F", false, false, true, false},  // GBK's trail range, not GB18030's
      {"\x81\x40", false, false, true, true},
      {"\x81\x30\x81\x30", false, false, false, true},
      {"\x81\x30\x81", false, false, false, false},  // truncated: the zero ends it
      {"\x81\x30\x81\x3A", false, false, false, false},
      {"\x80\x40", false, false, false, false},
      {"\xFF\xA1", false, false, false, false},
      {"\xFE\xFE", false, true, true, true},
      {"\xA1", false, false, false, false},
  };
  for (const EncodingCase& c : kCases) {
    EXPECT_EQ(c.ascii, ASCII_Determine(c.p)) << c.p;
    EXPECT_EQ(c.gb2312, GB2312_Determine(c.p)) << c.p;
    EXPECT_EQ(c.gbk, GBK_Determine(c.p)) << c.p;
    EXPECT_EQ(c.gb18030, GB18030_Determine(c.p)) << c.p;
  }
}

// The flag `all` is passed to IsSentenceSep alone, so a row may expect different answers: "!" with
// type 5 and all set is a separator, yet no punctuation, because type 5 selects no table.
struct SepCase {
  const char* s;
  int32_t type;
  bool all;
  bool sentence_sep;
  bool punctuation;  // IsPunctuation with the same type
};

TEST(CharPredicatesTest, SeparatorAndPunctuation) {
  const SepCase kCases[] = {
      {"!", 0, false, true, true},
      {"!x", 0, false, false, false},  // whole-string search
      {"!x", 1, false, true, true},    // one-byte search
      {",", 0, false, false, true},
      {",", 0, true, true, true},      // all: any punctuation mark ends a sentence
      {"\xA1\xA3", 2, false, true, true},
      {"\xA1\xA3\xD6\xD0", 2, false, true, true},
      {"\xA1\xA2", 2, false, false, true},
      {"\xA1\x43", 2, false, false, true},
      {"\xA3\xBF", 0, false, true, true},
      {"\xA3\xBF", 1, false, false, false},
      {"%", 1, false, false, false},
      {"_", 0, true, false, false},
      {"!", 3, false, false, false},
      {"!", -1, false, false, false},
      {"!", 5, true, true, false},     // `all` wins over the type
      {"", 0, false, false, false},
  };
  for (const SepCase& c : kCases) {
    EXPECT_EQ(c.sentence_sep, IsSentenceSep(c.s, c.type, c.all)) << c.s << " type " << c.type;
    EXPECT_EQ(c.punctuation, IsPunctuation(c.s, c.type)) << c.s << " type " << c.type;
  }
}

// The match covers the whole string, so the pair CR LF is not a paragraph separator although each
// half is one.
TEST(CharPredicatesTest, ParagraphSeparators) {
  EXPECT_TRUE(IsParagraphSep("\r"));
  EXPECT_TRUE(IsParagraphSep("\n"));
  EXPECT_FALSE(IsParagraphSep("\r\n"));
  EXPECT_FALSE(IsParagraphSep(""));
  EXPECT_FALSE(IsParagraphSep("\t"));
}

struct LetterCase {
  const char* s;
  int32_t n;
  bool letter, number;
};

// The same text changes its answer with n: "ab" with n 1 looks at the a alone and is a letter,
// while n 0 resolves to 2 and then wants the lead byte A3.
TEST(CharPredicatesTest, LettersAndNumbers) {
  const LetterCase kCases[] = {
      {"a", 0, true, false},         {"Z", 1, true, false},        {"5", 0, false, true},
      {"ab", 1, true, false},        {"ab", 0, false, false},      {"ab", 2, false, false},
      {"\xA3\xE1", 0, true, false},  {"\xA3\xDA", 2, true, false}, {"\xA3\xB9", 2, false, true},
      {"\xA3\xC0", 2, false, false}, {"\xA3\xE1", 1, false, false}, {"@", 1, false, false},
      {"[", 1, false, false},        {"a", 3, false, false},       {"a", -1, false, false},
      {"", 0, false, false},
  };
  for (const LetterCase& c : kCases) {
    EXPECT_EQ(c.letter, IsEnglishLetter(c.s, c.n)) << c.s << " n " << c.n;
    EXPECT_EQ(c.number, IsNumber(c.s, c.n)) << c.s << " n " << c.n;
  }
}

// The literal for A3 C1 followed by A is split in two because A is a hex digit and would otherwise
// be read as part of the escape. That string has length 3, so it matches no case and is false.
TEST(CharPredicatesTest, CapitalLetters) {
  const std::pair<const char*, bool> kCases[] = {
      {"A", true},         {"Z", true},          {"a", false},        {"AB", false},
      {"\xA3\xC1", true},  {"\xA3\xDA", true},   {"\xA3\xE1", false}, {"\xA3\xC1" "A", false},
      {"", false},
  };
  for (const auto& [s, want] : kCases) EXPECT_EQ(want, IsEnglishCapitalLetter(s)) << s;
}

TEST(CharPredicatesTest, NoWordIsAStopWord) {
  EXPECT_FALSE(IsWordInStopDict("\xB5\xC4"));
  EXPECT_FALSE(IsWordInStopDict("the"));
  EXPECT_FALSE(IsWordInStopDict(""));
}

}  // namespace
}  // namespace kavu
