// The lookup calls of libKAVU.so over index and pattern files, and the two
// temporary dictionaries over text dictionaries.
#include <cstdint>
#include <string>
#include <vector>

#include "api/dictapi/dictapi_fixture.h"

namespace {

using kavu::test_util::Gbk;

class DictSearchTest : public DictApiTest {
 protected:
  void SetUp() override {
    DictApiTest::SetUp();
    Write_Index("first", {{Gbk("中国"), "one", ""}, {Gbk("人"), "", ""}});
    Write_Index("second", {{Gbk("中国"), "two", ""}, {Gbk("中国人"), "three", ""}});
    Init_Files();
    first_ = KAVU_FN(Dict_Load_New)("first", "");
    second_ = KAVU_FN(Dict_Load_New)("second", "");
    both_ = KAVU_FN(Dict_Get_Handle)("first", "second", "");
    ASSERT_GE(first_, 0);
    ASSERT_GE(second_, 0);
    ASSERT_GE(both_, 0);
  }

  int32_t first_ = -1;
  int32_t second_ = -1;
  int32_t both_ = -1;
};

TEST_F(DictSearchTest, InfoOnlyFromAOneDictionaryHandle) {
  const std::string word = Gbk("中国");
  char info[8] = "";
  EXPECT_EQ(1, KAVU_FN(Dict_Search_Get_Info)(word.c_str(), first_, info, 8));
  EXPECT_STREQ("one", info);
  EXPECT_EQ(-2, KAVU_FN(Dict_Search_Get_Info)(word.c_str(), both_, info, 8));
  EXPECT_EQ(0, KAVU_FN(Dict_Search_Get_Info)(Gbk("美国").c_str(), first_, info, 8));
  EXPECT_EQ(0, KAVU_FN(Dict_Search_Get_Info)(word.c_str(), first_, info, 3));  // "one" needs 4
  EXPECT_EQ(0, KAVU_FN(Dict_Search_Get_Info)("", first_, info, 8));
  EXPECT_EQ(0, KAVU_FN(Dict_Search_Get_Info)(nullptr, both_, info, 8));

  EXPECT_NE(nullptr, KAVU_FN(Dict_Search_Word_Get_Pointer)(word.c_str(), first_));
  EXPECT_EQ(nullptr, KAVU_FN(Dict_Search_Word_Get_Pointer)(word.c_str(), both_));
  EXPECT_EQ(nullptr, KAVU_FN(Dict_Search_Word_Get_Pointer)(Gbk("中").c_str(), first_));
}

TEST_F(DictSearchTest, WordSearchUsesTheFirstDictionary) {
  EXPECT_TRUE(KAVU_FN(Dict_Search_Word)(Gbk("人").c_str(), both_));
  EXPECT_FALSE(KAVU_FN(Dict_Search_Word)(Gbk("中国人").c_str(), both_));
  EXPECT_TRUE(KAVU_FN(Dict_Search_Word)(Gbk("中国人").c_str(), second_));
  EXPECT_FALSE(KAVU_FN(Dict_Search_Word)("", first_));
  EXPECT_FALSE(KAVU_FN(Dict_Search_Word)(nullptr, first_));
  EXPECT_EQ(Messages{}, Log_Messages());
}

TEST_F(DictSearchTest, MaxWordKeepsTheFirstOfEqualResults) {
  const void* one = KAVU_FN(Dict_Search_Word_Get_Pointer)(Gbk("中国").c_str(), first_);
  const void* three = KAVU_FN(Dict_Search_Word_Get_Pointer)(Gbk("中国人").c_str(), second_);
  ASSERT_NE(nullptr, one);
  ASSERT_NE(nullptr, three);
  auto max_word = KAVU_FN(Dict_Search_Max_Word);
  void* info = nullptr;
  EXPECT_EQ(4, max_word(Gbk("中国").c_str(), both_, &info));  // both give 4: the first's info
  EXPECT_EQ(one, info);
  EXPECT_EQ(6, max_word(Gbk("中国人民").c_str(), both_, &info));
  EXPECT_EQ(three, info);
  info = nullptr;
  EXPECT_EQ(0, max_word(Gbk("美国").c_str(), both_, &info));
  EXPECT_EQ(nullptr, info);
  EXPECT_EQ(0, max_word("", both_, &info));
  EXPECT_EQ(6, max_word(Gbk("中国人").c_str(), both_, nullptr));
}

TEST_F(DictSearchTest, PatternDictionary) {
  Write_File("words.ptd", kavu::testing::Pattern_Records({"ab\tx", "abc"}));
  const int32_t h = KAVU_FN(Dict_Load_New)("words.ptd", "");
  ASSERT_GE(h, 0) << Read_Log();
  EXPECT_TRUE(KAVU_FN(Dict_Search_Word)("ab", h));
  EXPECT_FALSE(KAVU_FN(Dict_Search_Word)("a", h));
  char info[8] = "";
  EXPECT_EQ(1, KAVU_FN(Dict_Search_Get_Info)("ab", h, info, 8));
  EXPECT_STREQ("x", info);
  EXPECT_EQ(1, KAVU_FN(Dict_Search_Max_Word)("abd", h, nullptr));  // ab has information
  EXPECT_EQ(0, KAVU_FN(Dict_Search_Max_Word)("abcd", h, nullptr));  // abc has none
}

TEST_F(DictSearchTest, RegisteredNamesAndHashTimes) {
  EXPECT_TRUE(KAVU_FN(Dict_Search)("first"));
  EXPECT_TRUE(KAVU_FN(Dict_Search)(Path("second").c_str()));
  EXPECT_FALSE(KAVU_FN(Dict_Search)("First"));
  EXPECT_FALSE(KAVU_FN(Dict_Search)(nullptr));
  for (int i = 0; i < 5; ++i) KAVU_FN(Dict_Search_Word)(Gbk("中国").c_str(), first_);
  EXPECT_EQ(0, KAVU_FN(Dict_Get_Hash_Times)(first_));
  EXPECT_EQ(0, KAVU_FN(Dict_Get_Hash_Times)(both_));
}

TEST_F(DictSearchTest, TemporaryDictionariesAnswerByFileName) {
  Write_Text_Dict("one.txt", "one", {{"k", "x\ty", ""}, {"m", "z", ""}});
  Write_Text_Dict("two.txt", "two", {{"k", "other", ""}});
  const std::string one = Path("one.txt");
  const std::string two = Path("two.txt");
  ASSERT_TRUE(KAVU_FN(Temp_Dict_LoadByFile)(one.c_str(), two.c_str())) << Read_Log();
  std::vector<char> result(1024000, '#');
  auto names = KAVU_FN(GetFileNamesByNode);
  ASSERT_TRUE(names(one.c_str(), "k", result.data()));
  EXPECT_STREQ("x,y,", result.data());
  ASSERT_TRUE(names(two.c_str(), "k", result.data()));
  EXPECT_STREQ("other,", result.data());
  EXPECT_FALSE(names(two.c_str(), "m", result.data()));
  EXPECT_EQ(Messages{}, Log_Messages());
  EXPECT_FALSE(names("one.txt", "k", result.data()));
  // 词典名与已加载词典名不符
  EXPECT_EQ(Messages{"\xB4\xCA\xB5\xE4\xC3\xFB\xD3\xEB\xD2\xD1\xBC\xD3\xD4\xD8\xB4\xCA\xB5\xE4"
                     "\xC3\xFB\xB2\xBB\xB7\xFB"},
            Log_Messages());
}

TEST_F(DictSearchTest, FailedTemporaryLoadKeepsTheRememberedNames) {
  Write_Text_Dict("one.txt", "one", {{"k", "x", ""}});
  Write_Text_Dict("two.txt", "two", {{"k", "y", ""}});
  const std::string one = Path("one.txt");
  const std::string two = Path("two.txt");
  ASSERT_TRUE(KAVU_FN(Temp_Dict_LoadByFile)(one.c_str(), two.c_str()));
  EXPECT_FALSE(KAVU_FN(Temp_Dict_LoadByFile)(two.c_str(), Path("none.txt").c_str()));
  const Messages lines = Log_Messages();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ("\xCE\xDE\xB7\xA8\xBC\xD3\xD4\xD8\xB5\xDA\xB6\xFE\xB8\xF6\xB4\xCA\xB5\xE4",
            lines.back());  // 无法加载第二个词典
  EXPECT_FALSE(KAVU_FN(Temp_Dict_LoadByFile)(nullptr, two.c_str()));
  EXPECT_EQ("\xCE\xDE\xB7\xA8\xBC\xD3\xD4\xD8\xB5\xDA\xD2\xBB\xB8\xF6\xB4\xCA\xB5\xE4",
            Log_Messages().back());  // 无法加载第一个词典
  std::vector<char> result(1024000, '#');
  ASSERT_TRUE(KAVU_FN(GetFileNamesByNode)(two.c_str(), "k", result.data()));
  EXPECT_STREQ("y,", result.data());
}

}  // namespace
