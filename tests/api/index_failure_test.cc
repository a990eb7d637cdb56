// createIndex on bad input: the messages and results of each failure, and
// no partial index: a failed build leaves no file of its own behind and any
// earlier index as it was.
#include <unistd.h>

#include <string>
#include <vector>

#include "api/index_api_fixture.h"

namespace {

using kavu::test_util::Gbk;
using Messages = std::vector<std::string>;

TEST_F(IndexApiTest, UnsortedOrEmptyLinesOfMode3FailTheWholeBuild) {
  Write_File("dict.txt", "a\r\nb\r\n");
  ASSERT_TRUE(Create(Path("dict.txt"), 3));
  const std::string earlier = Read_File("dict.ndi");
  const std::vector<std::string> before = Files();

  Write_File("dict.txt", "a\r\nc\r\nb\r\n\r\nd\r\n");
  EXPECT_FALSE(Create(Path("dict.txt"), 3));
  EXPECT_EQ((Messages{Gbk("词“b”比上一个词“c”小，不满足增序排列的要求！"), Gbk("第 2 个词条格式不正确！"),
                      Gbk("词长度不能为0！"), Gbk("第 3 个词条格式不正确！")}),
            Log_Messages());
  EXPECT_EQ(earlier, Read_File("dict.ndi"));
  EXPECT_EQ(before, Files());
}

TEST_F(IndexApiTest, SourcesThatCannotBeReadAreReported) {
  EXPECT_FALSE(Create(Path("missing.txt"), 3));
  EXPECT_FALSE(Create("no_table", 1));
  Write_File("empty.txt", "");
  EXPECT_FALSE(Create(Path("empty.txt"), 3));
  EXPECT_FALSE(Create(Path("empty.txt"), 11));
  EXPECT_FALSE(Create(Path("missing.txt"), 7));  // no message for modes 7, 9, 10, 11
  EXPECT_FALSE(Create(Path("missing.txt"), 9));
  EXPECT_EQ((Messages{Gbk("词典文件") + Path("missing.txt") + Gbk("不存在或无法初始化！"),
                      "Dict no_table doesn't exist in Mossbank!", Gbk("词条数为0，无法建立索引"),
                      Gbk("词条数为0，无法建立索引")}),
            Log_Messages());
  EXPECT_FALSE(File_Exists("empty.dic"));
}

TEST_F(IndexApiTest, OtherModesAndShortNamesAreRefused) {
  Write_File("abc", "a\n");
  for (int32_t mode : {0, 4, 5, 8, 12, -1}) EXPECT_FALSE(Create(Path("x.txt"), mode)) << mode;
  EXPECT_EQ(Messages(6, "dict mode should be 1, 2, 3 or 6!"), Log_Messages());
  // Modes 7, 9, 10, 11 replace the last four characters of the name.
  ASSERT_EQ(0, chdir(dir().c_str()));
  for (int32_t mode : {7, 9, 10, 11}) EXPECT_FALSE(Create("abc", mode)) << mode;
  EXPECT_FALSE(KAVU_FN(createIndex)(nullptr, 9));
  EXPECT_FALSE(KAVU_FN(createIndex)(nullptr, 3));
  EXPECT_EQ(6u, Log_Messages().size());
}

TEST_F(IndexApiTest, ModesWithLimitsValidateTableItems) {
  // Mode 2 needs the part-of-speech form; mode 6 information; mode 1 255-byte words.
  Import("pos", "a\t10\tn\t0\t\nb\t\n");
  EXPECT_FALSE(Create("pos", 2));
  Import("long", std::string(256, 'x') + "\n");
  EXPECT_FALSE(Create("long", 1));
  EXPECT_EQ((Messages{"pos_fre wrong", Gbk("第 0 个词条格式不正确！"), Gbk("附加信息长度不能为0！"),
                      Gbk("第 1 个词条格式不正确！"), Gbk("词长度超过标准规定长度！"),
                      Gbk("第 0 个词条格式不正确！")}),
            Log_Messages());
  EXPECT_FALSE(File_Exists("pos.ndi"));
  EXPECT_FALSE(File_Exists("long.ndi"));
}

TEST_F(IndexApiTest, AnOverlongRecordFailsAndKeepsTheEarlierIndex) {
  Write_File("big.txt", "a\t1\n");
  ASSERT_TRUE(Create(Path("big.txt"), 7));
  const std::string dic = Read_File("big.dic");
  const std::string ndx = Read_File("big.ndx");
  const std::vector<std::string> before = Files();
  // 103416 bytes give L = 103424, above the limit of 103423.
  const std::string line = "b\t" + std::string(103414, 'y');
  Write_File("big.txt", "a\t1\n" + line + "\nc\n");
  EXPECT_FALSE(Create(Path("big.txt"), 7));
  EXPECT_EQ((Messages{Gbk("词条太长，加密失败"), line.substr(0, 10239)}), Log_Messages());  // log lines are cut
  EXPECT_EQ(dic, Read_File("big.dic"));
  EXPECT_EQ(ndx, Read_File("big.ndx"));
  EXPECT_EQ(before, Files());

  // Pattern lines: 10232 bytes give L = 10240, above 10239.
  Write_File("pat.txt", "ok\n" + std::string(10232, 'p') + "\n");
  EXPECT_FALSE(Create(Path("pat.txt"), 9));
  EXPECT_FALSE(File_Exists("pat.ptd"));
  Write_File("pat.txt", "ok\n" + std::string(10231, 'p') + "\n");
  EXPECT_TRUE(Create(Path("pat.txt"), 9));
}

TEST_F(IndexApiTest, BinaryGarbageBuildsAnIndexThatLoads) {
  std::string garbage;
  uint32_t state = 12345;
  for (int i = 0; i < 20000; ++i) {
    state = state * 1103515245u + 12345u;
    garbage.push_back(static_cast<char>(state >> 24));
  }
  Write_File("junk.txt", garbage);
  ASSERT_TRUE(Create(Path("junk.txt"), 7));
  EXPECT_GE(KAVU_FN(Dict_Load_New)("junk", ""), 0);
  ASSERT_TRUE(Create(Path("junk.txt"), 10));
  EXPECT_GE(KAVU_FN(Dict_Load_New)(Path("junk.ptn").c_str(), ""), 0);
  // The same bytes as a sorted text file: rejected, nothing written.
  EXPECT_FALSE(Create(Path("junk.txt"), 3));
  EXPECT_FALSE(File_Exists("junk.ndi"));
}

}  // namespace
