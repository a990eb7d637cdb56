// The tag set tables, Get_POS and the timing statistics through the loaded library.
#include <string>
#include <vector>

#include "api/api_fixture.h"

using kavu::test_util::Gbk;

class TagsetApiTest : public ApiTest {
 protected:
  bool Copy_Dictionaries() const override { return false; }
};

TEST_F(TagsetApiTest, TablesAndGetPos) {
  auto fst = KAVU_DATA(FST_POS);
  EXPECT_STREQ("Ag", (*fst)[0][0]);
  EXPECT_STREQ("zz", (*fst)[0][46]);
  EXPECT_EQ(nullptr, (*fst)[0][47]);
  EXPECT_EQ(Gbk("标点符号"), (*fst)[1][41]);
  EXPECT_EQ(Gbk("未登录词"), (*fst)[1][46]);
  EXPECT_EQ(nullptr, (*fst)[1][47]);

  auto speech = KAVU_DATA(SPEECH_POS);
  for (int i = 0; i < 47; ++i) EXPECT_STREQ((*fst)[0][i], (*speech)[i]) << i;
  EXPECT_STREQ("nbar", (*speech)[47]);
  EXPECT_STREQ("mz", (*speech)[63]);

  auto get_pos = KAVU_FN(Get_POS);
  EXPECT_STREQ("zz", get_pos(46));
  EXPECT_EQ((*fst)[0][20], get_pos(20));  // the table's own pointer
  EXPECT_EQ(Gbk("未知词性"), get_pos(47));
  EXPECT_EQ(Gbk("未知词性"), get_pos(-1));
}

TEST_F(TagsetApiTest, ShowTimeWritesFourZeroLinesTwice) {
  KAVU_FN(Set_Show_Time)(5);
  KAVU_FN(Set_ShowProgress)(true);
  KAVU_FN(Show_Time)();
  KAVU_FN(Show_Time)();
  const std::vector<std::string> once = {
      Gbk("初始化文本 0.000000 秒，查找下一个句子 0.000000 秒，分词 0.000000 秒，共 0 个句子，总长度 0 个字"),
      Gbk("有向图初始化 0.000000 秒，查找词条 0.000000 秒，动态规划 0.000000 秒"),
      Gbk("初始化 0.000000 秒，计算最大值 0.000000 秒，反向推导 0.000000 秒"),
      Gbk("动态规划共计算 0 次，有效路径共 0 条"),
  };
  std::vector<std::string> twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(twice, Log_Messages());
}
