// Dictionaries from the database service: Dict_Load, XQ_LoadDict and the
// table calls, over tables imported into the service that the loaded copy of
// libKAVU.so links, placed by ".ndi" files beside it.
#include <cstdint>
#include <string>
#include <vector>

#include "api/dictapi/dictapi_fixture.h"

namespace {

using kavu::test_util::Gbk;

class DictBankTest : public DictApiTest {
 protected:
  void SetUp() override {
    DictApiTest::SetUp();
    Init_Bank();
    Write_Bank_Table("tbl", {{Gbk("中国"), "f1\tf2", ""}, {Gbk("人民"), "", ""}, {"ab", "x", ""}});
  }

  std::string Info(const std::string& word, int32_t handle) {
    char info[64] = "";
    const int32_t found = KAVU_FN(Dict_Search_Get_Info)(word.c_str(), handle, info, sizeof(info));
    return found == 1 ? info : "<" + std::to_string(found) + ">";
  }
};

TEST_F(DictBankTest, LoadsItemsWithTheirInformation) {
  const int32_t h = KAVU_FN(Dict_Load)("tbl", "");
  ASSERT_GE(h, 0) << Read_Log();
  EXPECT_TRUE(KAVU_FN(Dict_Search_Word)(Gbk("中国").c_str(), h));
  EXPECT_TRUE(KAVU_FN(Dict_Search_Word)(Gbk("人民").c_str(), h));
  EXPECT_TRUE(KAVU_FN(Dict_Search_Word)("ab", h));
  EXPECT_FALSE(KAVU_FN(Dict_Search_Word)("a", h));
  EXPECT_EQ("f1\tf2", Info(Gbk("中国"), h));
  EXPECT_EQ("x", Info("ab", h));
  EXPECT_EQ(std::vector<std::string>{"tbl"}, Handle_Names(h));
  EXPECT_EQ(h, KAVU_FN(Dict_Get_Handle)("", ""));
  // Given as a path, the table is the text after the last separator.
  const int32_t by_path = KAVU_FN(Dict_Load)("C:\\bank\\tbl", "");
  EXPECT_EQ(Handle_Names(h), Handle_Names(by_path));
  EXPECT_EQ(Messages{}, Log_Messages());
}

TEST_F(DictBankTest, FailedLoadKeepsEarlierDictionaries) {
  Write_Bank_Table("t2", {{"zz", "", ""}});
  const int32_t h = KAVU_FN(Dict_Load)("tbl", "");
  ASSERT_GE(h, 0);
  EXPECT_EQ(-1, KAVU_FN(Dict_Load)("tbl", "t2", "nope", ""));
  EXPECT_EQ(Messages{"Dict nope doesn't exist in Mossbank!"}, Log_Messages());
  EXPECT_TRUE(KAVU_FN(Dict_Search)("tbl"));
  EXPECT_FALSE(KAVU_FN(Dict_Search)("t2"));
  EXPECT_TRUE(KAVU_FN(Dict_Search_Word)("ab", h));
  EXPECT_EQ(h, KAVU_FN(Dict_Get_Handle)("", ""));
}

TEST_F(DictBankTest, MissingPlacementOrItems) {
  Write_Bank_Table("short", {{"a1", "", ""}, {"a2", "", ""}});
  Write_File("short.ndi", Placement_Of({{"a1", "", ""}, {"a2", "", ""}, {"a3", "", ""}}));
  Write_Bank_Table("bare", {{"b1", "", ""}});
  std::remove(Path("bare.ndi").c_str());
  EXPECT_EQ(-1, KAVU_FN(Dict_Load)("short", ""));
  EXPECT_EQ(-1, KAVU_FN(Dict_Load)("dir/bare", ""));
  EXPECT_EQ((Messages{"Couldn't get 2-th item!", "Couldn't open index file of dict dir/bare!"}),
            Log_Messages());
  EXPECT_FALSE(KAVU_FN(Dict_Search)("short"));
  EXPECT_FALSE(KAVU_FN(Dict_Search)("bare"));
}

TEST_F(DictBankTest, LoadDictMakesTheDefaultHandle) {
  EXPECT_TRUE(KAVU_FN(XQ_LoadDict)("tbl"));
  const int32_t h = KAVU_FN(Dict_Get_Handle)("", "");
  ASSERT_GE(h, 0);
  EXPECT_EQ(std::vector<std::string>{"tbl"}, Handle_Names(h));
  EXPECT_FALSE(KAVU_FN(XQ_LoadDict)("nope"));
  EXPECT_FALSE(KAVU_FN(XQ_LoadDict)(nullptr));
  EXPECT_EQ((Messages{"Dict nope doesn't exist in Mossbank!", "Can't unload nope"}), Log_Messages());
  EXPECT_EQ(h, KAVU_FN(Dict_Get_Handle)("", ""));
}

TEST_F(DictBankTest, CreatesAndImportsTables) {
  auto create = KAVU_FN(Dict_Create_New);
  EXPECT_TRUE(create("fresh", 3));
  EXPECT_FALSE(create("fresh", 3));
  EXPECT_EQ(Messages{"Can't create fresh, maybe some dict with same name already exists"},
            Log_Messages());
  Write_File("tbl2", "w1\r\nw2\tinfo\r\n");
  EXPECT_EQ(2, KAVU_FN(Dict_Import)(Path("tbl2").c_str()));
  EXPECT_EQ(-2, KAVU_FN(Dict_Import)(Path("tbl2").c_str()));
  EXPECT_EQ(-2, KAVU_FN(Dict_Import)(Path("tbl").c_str()));
  EXPECT_EQ(-2, KAVU_FN(Dict_Import)("fresh"));  // the table exists: nothing is read
  EXPECT_EQ(-1, KAVU_FN(Dict_Import)(nullptr));
}

}  // namespace
