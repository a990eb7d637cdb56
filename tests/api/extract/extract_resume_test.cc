// Résumé extraction through libKAVU.so and the linked libOrgFind.so.
#include <string>
#include <vector>

#include "api/extract/extract_api_fixture.h"

namespace {

using kavu::test_util::Gbk;

TEST_F(ExtractApiTest, ResumeParagraph) {
  if (!Has_Default_Dictionaries()) {
    GTEST_SKIP() << "build/lib/sys_general_dic.dic is absent: the default dictionaries are built by "
                    "the data pipeline (configure with KAVU_BUILD_DATA=ON)";
  }
  ASSERT_TRUE(KAVU_FN(Dict_Init)(Path("bank.db").c_str(), 100, 100, 0, 0));
  const Result r = Resume(
      "张三，男，1965年3月出生，江苏南京人，汉族，中共党员。1988年毕业于南京大学，获博士学位，"
      "现为东南大学教授、博士生导师。籍贯：江苏省南京市");
  ASSERT_GT(r.value, 0);
  EXPECT_EQ(static_cast<int32_t>(r.fields.size()), r.value);
  EXPECT_EQ((Field{1, 90, "男"}), Of_Type(r, 1));
  EXPECT_EQ((Field{6, 90, "1965年3月"}), Of_Type(r, 6));
  EXPECT_EQ((Field{2, 100, "江苏"}), Of_Type(r, 2));  // normalised
  EXPECT_EQ((Field{3, 80, "南京"}), Of_Type(r, 3));
  EXPECT_EQ((Field{5, 85, "博士学位"}), Of_Type(r, 5));
  EXPECT_EQ((Field{24, 85, "教授"}), Of_Type(r, 24));
  EXPECT_EQ((Field{13, 85, "南京大学"}), Of_Type(r, 13));
  EXPECT_EQ((Field{28, 85, "1988"}), Of_Type(r, 28));
  // The labelled native place comes later; 江苏省 is normalised as well.
  int32_t provinces = 0;
  for (const Field& f : r.fields) provinces += f.type == 2 && f == Field{2, 100, "江苏"};
  EXPECT_EQ(2, provinces);
  EXPECT_TRUE(Log_Messages().empty() || Log_Messages().back().find(Gbk("异常")) == std::string::npos);
}

TEST_F(ExtractApiTest, ResumeBadInputAndTheEmptyCall) {
  ASSERT_TRUE(KAVU_FN(Dict_Init)(Path("bank.db").c_str(), 100, 100, 0, 0));
  EXPECT_EQ(0, Resume("").value);
  EXPECT_EQ(0, Resume("张三，男", 0).value);
  EXPECT_EQ(0, KAVU_FN(Resume_Info_Extract_All)(nullptr, 4, nullptr, nullptr, nullptr, nullptr));
  int32_t count = 3;
  EXPECT_EQ(0, KAVU_FN(Resume_Info_Extract)(Gbk("张三，男").c_str(), 10, nullptr, nullptr, nullptr, &count));
  EXPECT_EQ(0, count);
  std::string big;
  while (big.size() < 100 * 1024) big += "李四，女，1970年生，浙江杭州人，副教授。";
  const Result r = Resume(big);
  EXPECT_GE(r.value, 0);
  if (Has_Default_Dictionaries()) {
    EXPECT_GT(r.value, 1000);
  }
  // No dictionaries are loaded for résumés.
  EXPECT_FALSE(KAVU_FN(Dict_Search)("org"));
}

}  // namespace
