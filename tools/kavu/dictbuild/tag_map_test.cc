#include "dictbuild/tag_map.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "dictbuild/blank_fields.h"
#include "dictbuild/tag_codes.h"

namespace kavu::dictbuild {
namespace {

TEST(TagCodesTest, CodesRoundTrip) {
  EXPECT_EQ(47, kTagCount);
  for (int code = 0; code < kTagCount; ++code) EXPECT_EQ(code, Tag_Code(Tag_Text(code))) << code;
  EXPECT_EQ(20, Tag_Code("n"));
  EXPECT_EQ(46, Tag_Code("zz"));
  EXPECT_EQ(-1, Tag_Code("nbar"));
  EXPECT_EQ(-1, Tag_Code("ag"));  // case matters
}

TEST(TagMapTest, CorpusTypos) {
  EXPECT_EQ(Tag_Code("vn"), Corpus_Tag_Code("vvn"));
  EXPECT_EQ(Tag_Code("ns"), Corpus_Tag_Code("na"));
  EXPECT_EQ(Tag_Code("Ng"), Corpus_Tag_Code("Ng"));
  EXPECT_EQ(-1, Corpus_Tag_Code("ng"));
}

// Every tag used by jieba's dictionary and HMM (the tag set of the package
// as shipped) is in the table, and the table maps each to a valid code.
TEST(TagMapTest, JiebaTableIsComplete) {
  const char* used[] = {"a",  "ad", "ag",  "an",  "b",  "bg",   "c",   "d",  "df", "dg", "e",
                        "en", "f",  "g",   "h",   "i",  "in",   "j",   "jn", "k",  "l",  "ln",
                        "m",  "mg", "mq",  "n",   "ng", "nr",   "nrfg", "nrt", "ns", "nt", "nz",
                        "o",  "p",  "q",   "qe",  "qg", "r",    "rg",  "rr", "rz", "s",  "t",
                        "tg", "u",  "ud",  "ug",  "uj", "ul",   "uv",  "uz", "v",  "vd", "vg",
                        "vi", "vn", "vq",  "w",   "x",  "y",    "yg",  "z",  "zg", "eng"};
  std::set<std::string> table;
  for (const JiebaTag& t : Jieba_Tag_Table()) {
    EXPECT_TRUE(table.insert(std::string(t.tag)).second) << "twice: " << t.tag;
    EXPECT_GE(t.code, 0) << t.tag;
    EXPECT_LT(t.code, kTagCount) << t.tag;
  }
  for (const char* tag : used) {
    TagRule rule;
    EXPECT_GE(Map_Jieba_Tag(tag, &rule), 0) << tag;
    EXPECT_EQ(TagRule::kTable, rule) << tag;
  }
}

// The same over the package's own files, where they are installed.
TEST(TagMapTest, InstalledJiebaTagsAreInTheTable) {
  const std::string dir = "/usr/lib/python3/dist-packages/jieba";
  std::ifstream dict(dir + "/dict.txt");
  std::ifstream start(dir + "/posseg/prob_start.py");
  if (!dict || !start) GTEST_SKIP() << "python3-jieba is not installed";
  std::set<std::string> tags;
  std::string line;
  while (std::getline(dict, line)) {
    const auto fields = Blank_Fields(line);
    if (fields.size() == 3) tags.insert(std::string(fields[2]));
  }
  while (std::getline(start, line)) {  // lines like " ('B', 'a'): -4.76,"
    const size_t comma = line.find("', '");
    if (comma != std::string::npos) {
      tags.insert(line.substr(comma + 4, line.find('\'', comma + 4) - comma - 4));
    }
  }
  EXPECT_GT(tags.size(), 50u);
  for (const std::string& tag : tags) {
    TagRule rule;
    EXPECT_GE(Map_Jieba_Tag(tag, &rule), 0) << tag;
    EXPECT_EQ(TagRule::kTable, rule) << tag;
  }
}

TEST(TagMapTest, JiebaMappingsAndFallbacks) {
  struct Case {
    const char* tag;
    const char* code;
    TagRule rule;
  };
  const Case cases[] = {
      {"nrfg", "nr", TagRule::kTable}, {"uj", "u", TagRule::kTable},   {"vg", "Vg", TagRule::kTable},
      {"zg", "g", TagRule::kTable},    {"eng", "nx", TagRule::kTable}, {"Ng", "Ng", TagRule::kSameCode},
      {"zz", "zz", TagRule::kSameCode}, {"nrx", "n", TagRule::kFirstLetter},
  };
  for (const Case& c : cases) {
    TagRule rule;
    EXPECT_EQ(Tag_Code(c.code), Map_Jieba_Tag(c.tag, &rule)) << c.tag;
    EXPECT_EQ(c.rule, rule) << c.tag;
  }
  TagRule rule;
  EXPECT_EQ(-1, Map_Jieba_Tag("", &rule));
  EXPECT_EQ(-1, Map_Jieba_Tag("#", &rule));
  EXPECT_EQ(TagRule::kUnmapped, rule);
}

}  // namespace
}  // namespace kavu::dictbuild
