#include "recognize/person_names.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "recognize/recognize_test_util.h"
#include "test_util/gbk.h"

namespace kavu {
namespace {

using testing::Char_Codes;

uint32_t Code(const std::string& utf8) { return Char_Codes(utf8).at(0); }

constexpr int kNoun = 20;

// Texts of (word, tag) pairs, UTF-8.
using Text = std::vector<std::pair<std::string, int>>;

std::vector<NameChar> Count(const std::vector<Text>& texts) {
  PersonNameCounter counter;
  for (const Text& text : texts) {
    for (const auto& [word, tag] : text) {
      const std::vector<uint32_t> codes = Char_Codes(word);
      counter.Add_Word(codes.data(), codes.size(), tag);
    }
    counter.End_Text();
  }
  return counter.Table();
}

const NameChar* Entry(const std::vector<NameChar>& table, const std::string& utf8) {
  for (const NameChar& c : table) {
    if (c.code == Code(utf8)) return &c;
  }
  return nullptr;
}

int16_t Share(double part, double total) { return static_cast<int16_t>(std::lround(10 * std::log10(part / (total + 1)))); }

TEST(PersonNamesTest, RolesAreSharesOfTheCharactersOccurrences) {
  const std::vector<NameChar> table = Count({
      {{"张", kPersonTag}, {"小明", kPersonTag}, {"说", 38}},
      {{"张", kPersonTag}, {"伟", kPersonTag}, {"张家", kNoun}},
      // Not names of a surname and a given name: a lone name, a name
      // word of three characters, a name across two texts.
      {{"明", kPersonTag}, {"工作", 38}},
      {{"李", kPersonTag}, {"小明明", kPersonTag}},
      {{"王", kPersonTag}},
      {{"大伟", kPersonTag}},
  });
  const NameChar* zhang = Entry(table, "张");
  ASSERT_NE(nullptr, zhang);
  EXPECT_EQ(Share(2, 3), zhang->surname);  // two of its three occurrences
  EXPECT_EQ(NameChar::kNoRole, zhang->given_first);
  const NameChar* xiao = Entry(table, "小");
  ASSERT_NE(nullptr, xiao);
  EXPECT_EQ(Share(1, 2), xiao->given_first);
  EXPECT_EQ(NameChar::kNoRole, xiao->surname);
  const NameChar* ming = Entry(table, "明");
  ASSERT_NE(nullptr, ming);
  EXPECT_EQ(Share(1, 4), ming->given_last);
  EXPECT_EQ(NameChar::kNoRole, ming->given_single);
  const NameChar* wei = Entry(table, "伟");
  ASSERT_NE(nullptr, wei);
  EXPECT_EQ(Share(1, 2), wei->given_single);
  for (const char* none : {"李", "王", "大", "说", "家"}) EXPECT_EQ(nullptr, Entry(table, none)) << none;
  for (size_t k = 1; k < table.size(); ++k) EXPECT_LT(table[k - 1].code, table[k].code);
}

TEST(PersonNamesTest, FindsGivenNamesAfterLikelySurnames) {
  // 张 is always a surname, 小明 always a given name, 伟 one in two times;
  // 文 and 中 are names once in many occurrences.
  std::vector<Text> texts;
  for (int k = 0; k < 10; ++k) texts.push_back({{"张", kPersonTag}, {"小明", kPersonTag}});
  texts.push_back({{"张", kPersonTag}, {"伟", kPersonTag}, {"伟大", kNoun}});
  texts.push_back({{"张", kPersonTag}, {"文中", kPersonTag}});
  for (int k = 0; k < 500; ++k) texts.push_back({{"文", kNoun}, {"中", kNoun}});
  PersonNames names;
  ASSERT_TRUE(names.Assign(Count(texts)));
  const struct Case {
    const char* text;
    std::vector<std::pair<int32_t, int32_t>> names;  // surname, last
  } cases[] = {
      {"张小明说", {{0, 2}}},
      {"我看见张小明", {{3, 5}}},
      {"张伟说", {{0, 1}}},
      {"张小", {}},         // no last character of a given name
      {"张文中", {}},       // too rare as given names
      {"小明张", {}},       // the surname at the end
      {"他们工作", {}},
  };
  for (const Case& c : cases) {
    const std::vector<uint32_t> codes = Char_Codes(c.text);
    std::vector<NameSpan> found;
    names.Find(codes.data(), static_cast<int32_t>(codes.size()), &found);
    std::vector<std::pair<int32_t, int32_t>> got;
    for (const NameSpan& s : found) got.emplace_back(s.surname, s.last);
    EXPECT_EQ(c.names, got) << c.text;
  }
}

TEST(PersonNamesTest, FindsNamesWithMiddleDotsAsFarAsTheirCharactersGo) {
  // 米 歇 尔 阿 代 are in dotted names only; 人 and 说 are not; 党 is in one
  // of many occurrences.
  std::vector<Text> texts = {{{"米歇尔·阿代", kPersonTag}, {"说", 38}}, {{"人", kNoun}}};
  texts.push_back({{"党·米", kPersonTag}});
  for (int k = 0; k < 5000; ++k) texts.push_back({{"党", kNoun}});
  const std::vector<NameChar> table = Count(texts);
  ASSERT_NE(nullptr, Entry(table, "米"));
  EXPECT_EQ(Share(2, 2), Entry(table, "米")->foreign);
  EXPECT_EQ(nullptr, Entry(table, "说"));
  PersonNames names;
  ASSERT_TRUE(names.Assign(table));
  const struct Case {
    const char* text;
    std::vector<std::vector<int32_t>> names;  // first, shortest first, shortest last, last
  } cases[] = {
      {"米歇尔·阿代说", {{0, 2, 4, 5}}},
      {"人米·阿代", {{1, 1, 3, 4}}},           // not over 人
      {"党米·阿代", {{1, 1, 3, 4}}},           // nor over 党, too rare in such names
      {"党人说·人说", {{2, 2, 4, 4}}},        // the characters beside the dot always
      {"米·阿·代歇说", {{0, 0, 4, 5}}},       // over further dots
      {"米·", {}},
      {"·米", {}},
      {"１·２", {}},                          // between digits: a decimal point
      {"米··阿", {}},
  };
  for (const Case& c : cases) {
    const std::vector<uint32_t> codes = Char_Codes(c.text);
    std::vector<WholeNameSpan> found;
    names.Find_Dotted(codes.data(), static_cast<int32_t>(codes.size()), &found);
    std::vector<std::vector<int32_t>> got;
    for (const WholeNameSpan& n : found) got.push_back({n.first, n.shortest_first, n.shortest_last, n.last});
    EXPECT_EQ(c.names, got) << c.text;
  }
}

TEST(PersonNamesTest, AssignRefusesAnUnsortedTableAndCodesOfFourBytes) {
  NameChar a;
  a.code = Code("张");
  a.surname = -3;
  NameChar b = a;
  b.code = Code("李");
  PersonNames names;
  const std::vector<NameChar> sorted = a.code < b.code ? std::vector<NameChar>{a, b} : std::vector<NameChar>{b, a};
  ASSERT_TRUE(names.Assign(sorted));
  EXPECT_FALSE(names.Assign({sorted[1], sorted[0]}));
  EXPECT_TRUE(names.empty());
  EXPECT_FALSE(names.Assign({a, a}));
  EXPECT_TRUE(names.empty());
  NameChar four_bytes = b;  // a code of four GBK bytes
  four_bytes.code = 0x81308130;
  EXPECT_FALSE(names.Assign({sorted[0], sorted[1], four_bytes}));
  EXPECT_TRUE(names.empty());
}

}  // namespace
}  // namespace kavu
