#include "textclass/capital_words.h"

#include <string>

#include <gtest/gtest.h>

namespace kavu {
namespace {

struct Case {
  const char* text;
  bool has_letter, first_capital, all_capital;
};

TEST(CapitalWordsTest, Questions) {
  const Case kCases[] = {
      {"\xD6\xD0\xB9\xFA" "123", false, false, false},
      {"\xD6\xD0\xB9\xFA" "123\xA3\xE1", true, false, false},
      {"abc DEF", true, false, false},
      {"ABC def", true, true, true},   // the walk ends at the space after ABC
      {"ABc", true, true, false},
      {"123", false, false, false},
      {"", false, false, false},
      {"\xD6\xD0" "AB\xA3\xC1", true, true, true},  // full-width capital continues the word
      {"\xD6\xD0" "AB\xA3\xE1", true, true, false},
      {"1A", true, true, true},
      {"\x81\x30\x81\x30" "a", true, false, false},  // four-byte code is not a letter
      {"\xA3", false, false, false},                 // lone lead byte
      {"\xC1\xA3\xC1", false, false, false},         // C1 A3 is one code: A3 starts no letter
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(c.has_letter, HasEnglishLetter(c.text)) << c.text;
    EXPECT_EQ(c.first_capital, HasEnglishCapitalWord(c.text)) << c.text;
    EXPECT_EQ(c.all_capital, AllEnglishCapitalWord(c.text)) << c.text;
  }
}

struct ConvertCase {
  std::string in;
  int32_t len;
  std::string want;
};

TEST(CapitalWordsTest, Convert) {
  const ConvertCase kCases[] = {
      {"a\xA3\xE1\xD6\xD0", 5, "A\xA3\xC1\xD6\xD0"},
      {"abc", 2, "ABc"},                        // only the first len bytes
      {"abc", 0, "abc"},
      {"abc", -3, "abc"},
      {"abc", 100, "ABC"},                      // len past the zero is clamped
      {"\xD6\xE1z", 3, "\xD6\xE1Z"},            // E1 as a trail is not a letter
      {"\xA3\xFA\xA3\xFB", 4, "\xA3\xDA\xA3\xFB"},
      {"\x81\x30\xA3\xE1", 4, "\x81\x30\xA3\xC1"},  // 81 30 A3 is no four-byte code
  };
  for (const ConvertCase& c : kCases) {
    std::string out(c.in.size() + 4, '#');
    ConvertEnglishCapitalWord(c.in.c_str(), out.data(), c.len);
    EXPECT_EQ(c.want, std::string(out.c_str())) << c.in;
    EXPECT_EQ("###", out.substr(c.in.size() + 1)) << "wrote past the zero: " << c.in;
  }
}

TEST(CapitalWordsTest, ConvertInPlace) {
  char text[] = "mixed \xA3\xE2 Case";
  ConvertEnglishCapitalWord(text, text, sizeof text - 1);
  EXPECT_STREQ("MIXED \xA3\xC2 CASE", text);
}

}  // namespace
}  // namespace kavu
