#include "dictbuild/corpus_line.h"

#include <gtest/gtest.h>

#include "dictbuild/tag_codes.h"
#include "test_util/gbk.h"

namespace kavu::dictbuild {
namespace {

using test_util::Gbk;

std::string Words(const CorpusLine& line) {
  std::string out;
  for (const CorpusWord& w : line.words) {
    out += test_util::Utf8(w.word) + "/" + std::string(Tag_Text(w.code)) + " ";
  }
  return out;
}

TEST(CorpusLineTest, ParsesIdWordsAndCompound) {
  CorpusLine line;
  std::string error;
  ASSERT_TRUE(Parse_Corpus_Line(
      Gbk("19980101-01-001-002/m  中共中央/nt  [中央/n  人民/n  广播/vn  电台/n]nt  。/w  "), &line, &error))
      << error;
  EXPECT_EQ("19980101-01-001-002", line.id);
  EXPECT_EQ("中共中央/nt 中央/n 人民/n 广播/vn 电台/n 。/w ", Words(line));
  ASSERT_EQ(1u, line.compounds.size());
  EXPECT_EQ(1u, line.compounds[0].first);
  EXPECT_EQ(4u, line.compounds[0].last);
  EXPECT_EQ(Tag_Code("nt"), line.compounds[0].code);
  EXPECT_EQ(Gbk("中共中央中央人民广播电台。"), Corpus_Line_Text(line));
}

TEST(CorpusLineTest, SeparatorsAndSpecialWords) {
  struct Case {
    const char* utf8;
    const char* want;
  };
  const Case cases[] = {
      // one blank instead of two, a trailing CR-less blank run
      {"19980101-01-001-001/m  叹/Vg 身陷囹圄/i   ", "叹/Vg 身陷囹圄/i "},
      // no paragraph id at all
      {"我们/r  走/v", "我们/r 走/v "},
      // words that contain '/' and brackets as plain words
      {"１/２/m  [/w  ]/w", "１/２/m [/w ]/w "},
      // the corpus's two typos
      {"面试/vvn  镇国寺/na", "面试/vn 镇国寺/ns "},
      // an id-looking token later in the line is a word
      {"我/r  1998-01/m", "我/r 1998-01/m "},
  };
  for (const Case& c : cases) {
    CorpusLine line;
    std::string error;
    ASSERT_TRUE(Parse_Corpus_Line(Gbk(c.utf8), &line, &error)) << c.utf8 << ": " << error;
    EXPECT_EQ(c.want, Words(line)) << c.utf8;
  }
}

TEST(CorpusLineTest, RejectsMalformedLines) {
  const char* bad[] = {
      "我们/r  走",                 // token without a tag
      "我们/r  走/xyz",             // unknown tag
      "[中央/n  人民/n",            // unclosed compound
      "中央/n]nt",                  // close without open
      "[中央/n  [人民/n]nt]nt",     // nested
      "[中央/n  人民/n]qq",         // unknown compound tag
      "/w",                         // empty word
  };
  for (const char* b : bad) {
    CorpusLine line;
    std::string error;
    EXPECT_FALSE(Parse_Corpus_Line(Gbk(b), &line, &error)) << b;
    EXPECT_FALSE(error.empty()) << b;
  }
  CorpusLine line;
  std::string error;
  EXPECT_FALSE(Parse_Corpus_Line("\xD6/n", &line, &error));  // lone GBK lead byte
}

TEST(CorpusLineTest, TrailBytesThatLookLikeAsciiAreNotSyntax) {
  // 0x81 0x5D: a GBK code whose trail byte is ']'; 0x81 0x5B: trail '['.
  CorpusLine line;
  std::string error;
  ASSERT_TRUE(Parse_Corpus_Line("\x81\x5D\x81\x5B/n  a/nx", &line, &error)) << error;
  ASSERT_EQ(2u, line.words.size());
  EXPECT_EQ("\x81\x5D\x81\x5B", line.words[0].word);
  EXPECT_TRUE(line.compounds.empty());
}

}  // namespace
}  // namespace kavu::dictbuild
