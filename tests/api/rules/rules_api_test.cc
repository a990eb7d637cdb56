// The rule set exports of libKAVU.so, over tables imported into the database
// service that the loaded copy links.
#include <cstring>
#include <string>
#include <vector>

#include "api/api_fixture.h"
#include "mossdict/MossDict.h"

namespace {

using kavu::test_util::Gbk;

class RulesApiTest : public ApiTest {
 protected:
  bool Copy_Dictionaries() const override { return false; }

  void SetUp() override {
    ApiTest::SetUp();
    // The service is reached through the engine's own copy of libMossDict.so.
    auto initialize = Fn<decltype(Dict_Initialize)>("Dict_Initialize");
    ASSERT_NE(0, initialize(Path("bank.db").c_str()));
  }

  void Import(const std::string& table, const std::string& gbk_lines) {
    Write_File(table, gbk_lines);
    auto import = Fn<decltype(Dict_ImportTable)>("Dict_ImportTable");
    ASSERT_GE(import(Path(table).c_str()), 0) << table;
  }

  // Converts `text` into a buffer of exactly the documented size, followed by
  // guard bytes that must stay untouched.
  std::string Convert(const std::string& text) {
    const size_t size = 5 * text.size() + 1;
    std::vector<char> buffer(size + 16, '#');
    KAVU_FN(Match_Rule_Convert)(text.c_str(), buffer.data());
    for (size_t i = size; i < buffer.size(); ++i) EXPECT_EQ('#', buffer[i]) << "byte " << i;
    if (std::memchr(buffer.data(), '\0', size) == nullptr) return "<no result>";
    return buffer.data();
  }
};

TEST_F(RulesApiTest, MatchesLoadedRules) {
  Import("ops", Gbk("甲+乙=丙\n"));
  ASSERT_TRUE(KAVU_FN(Load_RuleSet)("ops"));
  auto match = KAVU_FN(Match_Rule);
  EXPECT_TRUE(match(Gbk("甲+乙=丙").c_str(), "+"));
  EXPECT_TRUE(match(Gbk("甲，乙=丙").c_str(), Gbk("，").c_str()));
  EXPECT_FALSE(match(Gbk("甲+乙").c_str(), "+"));
  EXPECT_TRUE(match(Gbk("甲=乙=丙").c_str(), nullptr));  // no separator: "=" still cuts
  EXPECT_FALSE(match(nullptr, "+"));
  EXPECT_EQ(std::vector<std::string>{}, Log_Messages());
}

TEST_F(RulesApiTest, ConvertsInLoadOrderWithinTheBound) {
  EXPECT_EQ("<no result>", Convert("xyx"));  // no rules: result not written
  Import("first", "x=y\n");
  Import("second", "y=z\n");
  Import("grow", "a=bbbbbbbbbbb\n");
  ASSERT_TRUE(KAVU_FN(Load_RuleSet)("first"));
  ASSERT_TRUE(KAVU_FN(Load_RuleSet)("second"));
  EXPECT_EQ("zzz", Convert("xyx"));
  EXPECT_EQ("", Convert(""));
  ASSERT_TRUE(KAVU_FN(Load_RuleSet)("grow"));
  EXPECT_EQ("za", Convert("xa"));  // the third rule would pass 5 x 2 bytes
  EXPECT_EQ("zzzzzzbbbbbbbbbbb", Convert("xxxxxxa"));
}

TEST_F(RulesApiTest, MissingTableKeepsLoadedRules) {
  Import("ops", "A+B\n");
  ASSERT_TRUE(KAVU_FN(Load_RuleSet)("ops"));
  EXPECT_FALSE(KAVU_FN(Load_RuleSet)("nope"));
  EXPECT_FALSE(KAVU_FN(Load_RuleSet)(nullptr));
  EXPECT_EQ((std::vector<std::string>{"RuleSet nope doesn't exist in Mossbank!",
                                      "RuleSet  doesn't exist in Mossbank!"}),
            Log_Messages());
  EXPECT_TRUE(KAVU_FN(Match_Rule)("A+B", "+"));
}

TEST_F(RulesApiTest, UnloadRemovesEveryTable) {
  Import("one", "A+B\n");
  Import("two", "x=y\n");
  ASSERT_TRUE(KAVU_FN(Load_RuleSet)("one"));
  ASSERT_TRUE(KAVU_FN(Load_RuleSet)("two"));
  EXPECT_TRUE(KAVU_FN(Unload_RuleSet)("not a table"));
  EXPECT_FALSE(KAVU_FN(Match_Rule)("A+B", "+"));
  EXPECT_FALSE(KAVU_FN(Match_Rule)("x=y", "+"));
  EXPECT_EQ("<no result>", Convert("x"));
  EXPECT_TRUE(KAVU_FN(Unload_RuleSet)(nullptr));
}

}  // namespace
