#include "rules/rule_store.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rules/rule_set.h"

namespace kavu::rules {
namespace {

RuleStore Store_Of(const std::vector<std::string>& rule_texts) {
  RuleStore store;
  for (const std::string& text : rule_texts) store.Add_Rule(text);
  return store;
}

struct MatchCase {
  std::string text;
  std::string separator;
  bool want;
};

TEST(RuleStoreTest, KeepsPiecesInOrder) {
  const RuleStore store = Store_Of({"A+B=C", "+X", "A++B"});
  ASSERT_EQ(3u, store.size());
  EXPECT_EQ((std::vector<std::string>{"A", "B", "C"}), store.rule(0).pieces);
  EXPECT_TRUE(store.rule(1).pieces.empty());
  EXPECT_EQ((std::vector<std::string>{"A", "", "B"}), store.rule(2).pieces);
}

TEST(RuleStoreTest, MatchesExactlyThePiecesOfARule) {
  const RuleStore store = Store_Of({"A+B=C", "A++B", "\xD6\xD0+\xB9\xFA"});
  const MatchCase kCases[] = {
      {"A+B=C", "+", true},
      {"A,B=C", ",", true},
      {"A=B=C", ";", true},
      {"A+B", "+", false},
      {"A+B=C+D", "+", false},
      {"A+B=C", ",", false},   // pieces "A+B" and "C"
      {"a+b=c", "+", false},
      {"A,,B", ",", true},     // the empty middle piece
      {"A,B", ",", false},
      {"A,,,B", ",", false},
      {"\xD6\xD0|\xB9\xFA", "|", true},
      {"", "+", false},        // no pieces, and no rule without pieces
      {"+A+B=C", "+", false},
  };
  for (const MatchCase& c : kCases) {
    EXPECT_EQ(c.want, Match_Rule(store, c.text, c.separator)) << c.text << " sep=" << c.separator;
  }
}

TEST(RuleStoreTest, RuleWithoutPiecesMatchesTextsWithoutPieces) {
  const RuleStore store = Store_Of({"+X"});
  EXPECT_TRUE(Match_Rule(store, "", "+"));
  EXPECT_TRUE(Match_Rule(store, ",Y", ","));
  EXPECT_FALSE(Match_Rule(store, "X", "+"));
}

TEST(RuleStoreTest, PieceBoundariesMatter) {
  // Same bytes, cut differently: ("ab", "") is not ("a", "b").
  const RuleStore store = Store_Of({"ab+"});
  EXPECT_TRUE(Match_Rule(store, "ab,", ","));
  EXPECT_FALSE(Match_Rule(store, "a,b", ","));
  EXPECT_FALSE(Match_Rule(store, "ab", ","));
}

TEST(RuleStoreTest, TwoHundredPieceRule) {
  std::string rule = "p0";
  for (int i = 1; i < 200; ++i) rule += "+p" + std::to_string(i);
  const RuleStore store = Store_Of({rule});
  ASSERT_EQ(200u, store.rule(0).pieces.size());
  std::string text = rule;
  for (char& c : text) c = c == '+' ? ',' : c;
  EXPECT_TRUE(Match_Rule(store, text, ","));
  text.back() = '8';
  EXPECT_FALSE(Match_Rule(store, text, ","));
}

TEST(RuleStoreTest, MatchesAMegabyteOfPieces) {
  const RuleStore store = Store_Of({"A+", "A++"});
  std::string text = "A" + std::string(1 << 20, ',');
  EXPECT_FALSE(Match_Rule(store, text, ","));
  text.resize(3);
  EXPECT_TRUE(Match_Rule(store, text, ","));  // "A,," after the huge call
}

TEST(RuleStoreTest, ClearRemovesEveryRule) {
  RuleStore store = Store_Of({"A+B", "+X"});
  store.Clear();
  EXPECT_EQ(0u, store.size());
  EXPECT_FALSE(Match_Rule(store, "A+B", "+"));
  EXPECT_FALSE(Match_Rule(store, "", "+"));
  store.Add_Rule("C+D");
  EXPECT_TRUE(Match_Rule(store, "C+D", "+"));
}

struct ConvertCase {
  std::vector<std::string> rules;
  std::string text;
  std::string want;
};

TEST(RuleStoreTest, ConvertsWithEachRuleOnThePreviousOutput) {
  const ConvertCase kCases[] = {
      {{"x=y", "y=z"}, "xyx", "zzz"},
      {{"y=z", "x=y"}, "xyx", "yzy"},
      {{"x"}, "xyx", "xyx"},                        // one piece: unchanged
      {{"x=y=z"}, "xyx", "yyy"},                    // pieces after the second unused
      {{"x+y"}, "xyx", "yyy"},                      // "+" cuts rule texts too
      {{"x="}, "xyx", "y"},                         // an empty second piece deletes
      {{"xy=z"}, "xyx", "xyx"},                     // two characters equal no character
      {{"=x"}, "ab", "ab"},                         // no pieces
      {{"x=y"}, "", ""},
      // 中=国 on 中国中; a lone D6 never equals the first byte of 中.
      {{"\xD6\xD0=\xB9\xFA"}, "\xD6\xD0\xB9\xFA\xD6\xD0", "\xB9\xFA\xB9\xFA\xB9\xFA"},
      {{"\xD6=a"}, "\xD6\xD0\xD6", "\xD6\xD0" "a"},
      // A four-byte code is one character.
      {{"\x81\x30\x81\x30=b"}, "a\x81\x30\x81\x30", "ab"},
  };
  for (const ConvertCase& c : kCases) {
    const RuleStore store = Store_Of(c.rules);
    std::string out = "untouched";
    ASSERT_TRUE(store.Convert(c.text, &out)) << c.text;
    EXPECT_EQ(c.want, out) << c.text << " with " << c.rules.front();
  }
}

TEST(RuleStoreTest, ConvertWithoutRulesLeavesOutputAlone) {
  const RuleStore store;
  std::string out = "untouched";
  EXPECT_FALSE(store.Convert("xyx", &out));
  EXPECT_EQ("untouched", out);
}

TEST(RuleStoreTest, ConvertStopsBeforeFiveTimesTheInput) {
  const ConvertCase kCases[] = {
      {{"a=bbbbb"}, "a", "bbbbb"},                  // exactly 5x fits
      {{"a=bbbbbb"}, "a", "a"},                     // 6x: the rule is not applied
      {{"a=aa", "a=aa", "a=aa", "a=c"}, "a", "aaaa"},  // stops at the third, skips the rest
      {{"a=bbbbbb", "a=c"}, "a", "a"},              // stopped: a=c not applied either
      // The bound is on the whole text: 9 + 1 bytes fit in 5 x 2, 10 + 1 do not.
      {{"a=bbbbbbbbb", "x=y"}, "ax", "bbbbbbbbby"},
      {{"a=bbbbbbbbbb", "x=y"}, "ax", "ax"},
  };
  for (const ConvertCase& c : kCases) {
    const RuleStore store = Store_Of(c.rules);
    std::string out;
    ASSERT_TRUE(store.Convert(c.text, &out));
    EXPECT_EQ(c.want, out) << c.text << " with " << c.rules.front();
    EXPECT_LE(out.size(), RuleStore::kConvertGrowth * c.text.size());
  }
}

TEST(RuleStoreTest, ConvertsAMegabyte) {
  const std::string text(1 << 20, 'x');
  const RuleStore store = Store_Of({"x=y", "y=zz", "z=\xD6\xD0"});
  std::string out;
  ASSERT_TRUE(store.Convert(text, &out));
  std::string want(4 * text.size(), '\xD6');
  for (size_t i = 1; i < want.size(); i += 2) want[i] = '\xD0';
  EXPECT_TRUE(want == out);  // not EXPECT_EQ: a failure would print 4 MB
}

}  // namespace
}  // namespace kavu::rules
