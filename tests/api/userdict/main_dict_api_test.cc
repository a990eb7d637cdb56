// Main dictionaries (KAVU_USER_MAIN) and user words that lean on them, over
// the tiny default dictionaries (flat tag model: a path scores the sum of its
// words' scaled frequencies; a character that starts no word of the path is
// cut alone as "n", far below any path of words): 中 10 (1), 国 10 (2),
// 中国 100 (22), 人 100 (20), 国人 10 (21), in all 230.
#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "api/segment/segment_fixture.h"

namespace {

using kavu::test_util::Gbk;
using kavu::test_util::Utf8;

class MainDictApiTest : public SegmentApiTest {
 protected:
  void SetUp() override {
    SegmentApiTest::SetUp();
    Init();
  }

  int32_t Handle(const std::string& names) { return KAVU_FN(Dict_Get_Handle)(names.c_str(), ""); }
  int32_t Load(const char* name, const std::string& utf8_lines) {
    return KAVU_FN(KAVU_User_Dict_Load_Text)(name, utf8_lines.data(), static_cast<int32_t>(utf8_lines.size()),
                                             nullptr, nullptr);
  }
  std::string Tagged(const std::string& utf8, int32_t handle) { return Seg(Gbk(utf8), 3, handle); }

  // The lines of KAVU_Dict_Word_List, in UTF-8 and sorted.
  std::vector<std::string> Word_List(const char* name) {
    const int64_t size = KAVU_FN(KAVU_Dict_Word_List)(name, nullptr, 0);
    if (size < 0) return {"-1"};
    std::string list(static_cast<size_t>(size), '\0');
    EXPECT_EQ(size, KAVU_FN(KAVU_Dict_Word_List)(name, list.data(), size));
    std::vector<std::string> lines;
    std::istringstream in(Utf8(list));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
  }
};

TEST_F(MainDictApiTest, AMainDictionaryReplacesTheDefaultOne) {
  ASSERT_GE(KAVU_FN(KAVU_User_Dict_Create)("plain", 0), 0);
  ASSERT_GE(KAVU_FN(KAVU_User_Dict_Create)("main", KAVU_USER_MAIN), 0);
  for (const char* name : {"plain", "main"}) ASSERT_EQ(1, Load(name, "国人 5 v\n")) << name;
  // Over the default words 中国人 is 中国/人 (200); with the main words alone
  // only 国人 is a word, and 中 is a character of no word, cut alone as "n".
  EXPECT_EQ("4/22 6/20 $", Tagged("中国人", Handle("plain")));
  EXPECT_EQ("2/20 6/38 $", Tagged("中国人", Handle("main")));
  EXPECT_EQ("2/20 4/20 $", Tagged("中国", Handle("main"))) << "the default's 中国 is gone";
  EXPECT_EQ("4/22 $", Tagged("中国", -1)) << "other handles keep the default dictionary";
}

TEST_F(MainDictApiTest, FrequenciesCountWithinTheMainDictionarysTotal) {
  // The same proportions, a thousand times apart: both cut 中国 as 中 43 (16)
  // + 国 43 (16) against 中国 144 (21), each frequency times 230 / 16. Taken as
  // they are, the first would keep 中国 (10 against 4 + 4).
  const struct {
    const char* name;
    const char* lines;
    const char* listed;
  } cases[] = {{"small", "中国 10 v\n中 3 v\n国 3 v\n", "中国\t10\t38"},
               {"large", "中国 10000 v\n中 3000 v\n国 3000 v\n", "中国\t10000\t38"}};
  for (const auto& c : cases) {
    ASSERT_GE(KAVU_FN(KAVU_User_Dict_Create)(c.name, KAVU_USER_MAIN), 0);
    ASSERT_EQ(3, Load(c.name, c.lines));
    EXPECT_EQ("2/38 4/38 $", Tagged("中国", Handle(c.name))) << c.lines;
    const std::vector<std::string> listed = Word_List(c.name);
    EXPECT_NE(listed.end(), std::find(listed.begin(), listed.end(), c.listed)) << "listed as loaded";
  }
}

TEST_F(MainDictApiTest, MainWordsBorrowNothingFromTheDefaultDictionary) {
  ASSERT_GE(KAVU_FN(KAVU_User_Dict_Create)("main", KAVU_USER_MAIN), 0);
  ASSERT_EQ(1, Load("main", "中国\n"));
  EXPECT_EQ(1000, KAVU_FN(KAVU_User_Dict_Frequency)("main", "中国"));
  EXPECT_EQ("4/20 $", Tagged("中国", Handle("main"))) << "\"n\", not the default's 22";
}

TEST_F(MainDictApiTest, UserWordsOverAMainDictionaryBorrowFromIt) {
  ASSERT_GE(KAVU_FN(KAVU_User_Dict_Create)("main", KAVU_USER_MAIN), 0);
  ASSERT_EQ(2, Load("main", "国人 50 PRODUCT\n中国 20 v\n"));
  ASSERT_GE(KAVU_FN(KAVU_User_Dict_Create)("my", 0), 0);
  ASSERT_TRUE(KAVU_FN(KAVU_User_Dict_Set_Base)("my", "main"));
  ASSERT_TRUE(KAVU_FN(KAVU_User_Dict_Add_Word)("my", "中国", -1, nullptr));   // changes nothing
  ASSERT_TRUE(KAVU_FN(KAVU_User_Dict_Add_Word)("my", "国人", -1, "a"));      // main's frequency
  ASSERT_TRUE(KAVU_FN(KAVU_User_Dict_Add_Word)("my", "人中", 7, nullptr));   // new: "n"
  ASSERT_TRUE(KAVU_FN(KAVU_User_Dict_Commit)("my"));
  EXPECT_EQ(-1, KAVU_FN(KAVU_User_Dict_Frequency)("my", "中国"));
  EXPECT_EQ(50, KAVU_FN(KAVU_User_Dict_Frequency)("my", "国人"));
  const std::vector<std::string> mine = {"人中\t7\t-1", "国人\t50\t1"};
  EXPECT_EQ(mine, Word_List("my"));
  const int32_t handle = Handle("my,main");
  EXPECT_EQ("2/20 6/1 $", Tagged("中国人", handle)) << "国人 as the user gave it, over main";
  EXPECT_EQ("4/38 $", Tagged("中国", handle));
  // Back on the default dictionary, 中国 takes its tags again.
  ASSERT_TRUE(KAVU_FN(KAVU_User_Dict_Set_Base)("my", ""));
  ASSERT_TRUE(KAVU_FN(KAVU_User_Dict_Commit)("my"));
  EXPECT_EQ(-1, KAVU_FN(KAVU_User_Dict_Frequency)("my", "中国"));
  EXPECT_EQ("4/22 $", Tagged("中国", Handle("my")));
}

TEST_F(MainDictApiTest, UserWordsCountInTheScaleOfTheirBase) {
  ASSERT_GE(KAVU_FN(KAVU_User_Dict_Create)("main", KAVU_USER_MAIN), 0);
  // Each frequency times 230 / 80 in the lattice.
  ASSERT_EQ(4, Load("main", "中 5 v\n国人 50 v\n中国 20 v\n人 5 v\n"));
  ASSERT_GE(KAVU_FN(KAVU_User_Dict_Create)("my", 0), 0);
  ASSERT_TRUE(KAVU_FN(KAVU_User_Dict_Set_Base)("my", "main"));
  const int32_t handle = Handle("my,main");
  EXPECT_EQ("2/38 6/38 $", Tagged("中国人", handle)) << "中 14 (11) + 国人 144 (21) beats 中国 57 (17) + 人 14 (11)";
  // 700 becomes 2012 (33) and beats 32; taken as it is (28), it would not.
  ASSERT_TRUE(KAVU_FN(KAVU_User_Dict_Add_Word)("my", "中国人", 700, nullptr));
  ASSERT_TRUE(KAVU_FN(KAVU_User_Dict_Commit)("my"));
  EXPECT_EQ("6/20 $", Tagged("中国人", handle));
  EXPECT_EQ(700, KAVU_FN(KAVU_User_Dict_Frequency)("my", "中国人"));
}

TEST_F(MainDictApiTest, BaseMustBeAnotherUserDictionary) {
  ASSERT_GE(KAVU_FN(KAVU_User_Dict_Create)("my", 0), 0);
  EXPECT_FALSE(KAVU_FN(KAVU_User_Dict_Set_Base)("my", "my"));
  EXPECT_FALSE(KAVU_FN(KAVU_User_Dict_Set_Base)("my", "sys_general_dic"));
  EXPECT_FALSE(KAVU_FN(KAVU_User_Dict_Set_Base)("nobody", ""));
  EXPECT_FALSE(KAVU_FN(KAVU_User_Dict_Set_Base)(nullptr, ""));
}

TEST_F(MainDictApiTest, WordListGivesEveryWordOnce) {
  ASSERT_GE(KAVU_FN(Dict_Load_New)("sys_general_dic", ""), 0);
  // The frequencies back from the scaled values (10 and 20).
  const std::vector<std::string> general = {"中\t10\t1", "中国\t100\t22", "人\t100\t20",
                                            "国\t10\t2", "国人\t10\t21"};
  EXPECT_EQ(general, Word_List("sys_general_dic"));
  ASSERT_GE(KAVU_FN(KAVU_User_Dict_Create)("my", 0), 0);
  ASSERT_EQ(3, Load("my", "国人 5 PRODUCT\n人中 9\n中国 0\n"));
  const std::string user_tag = std::to_string(KAVU_USER_TAG_FIRST);
  const std::vector<std::string> mine = {"中国\t0\t-1", "人中\t9\t-1", "国人\t5\t" + user_tag};
  EXPECT_EQ(mine, Word_List("my"));
  EXPECT_EQ(std::vector<std::string>{"-1"}, Word_List("nobody"));
  char small[4] = "abc";
  EXPECT_GT(KAVU_FN(KAVU_Dict_Word_List)("my", small, 3), 3);
  EXPECT_STREQ("abc", small) << "a list that does not fit is not written";
  EXPECT_EQ(-1, KAVU_FN(KAVU_Dict_Word_List)("my", nullptr, 5));
}

}  // namespace
