// Author and affiliation extraction through libKAVU.so and the linked
// libOrgFind.so, over the shipped "org" and "sheng" dictionaries. Cases that
// depend on segmentation need the default dictionaries of the data pipeline.
#include <string>
#include <vector>

#include "api/extract/extract_api_fixture.h"

namespace {

using kavu::test_util::Gbk;

#define REQUIRE_DEFAULT_DICTIONARIES()                                                       \
  if (!Has_Default_Dictionaries())                                                           \
  GTEST_SKIP() << "build/lib/sys_general_dic.dic is absent: the default dictionaries are " \
                  "built by the data pipeline (configure with KAVU_BUILD_DATA=ON)"

TEST_F(ExtractApiTest, TypeTablesAndLookups) {
  auto types = KAVU_DATA(AUTHOR_INFO_TYPE_KAVU);
  auto suffixes = KAVU_DATA(ORG_INFO_TYPE_KAVU);
  EXPECT_EQ(Gbk("姓名"), (*types)[0]);
  EXPECT_EQ(Gbk("单位所在省"), (*types)[20]);
  EXPECT_EQ(Gbk("机构全称"), (*types)[29]);
  EXPECT_EQ(Gbk("大学"), (*suffixes)[0]);
  EXPECT_EQ(Gbk("机构全称"), (*suffixes)[14]);
  EXPECT_STREQ(" ", (*suffixes)[23]);
  EXPECT_EQ(Gbk("毕业年份"), KAVU_FN(Get_Author_Type_Name)(28));
  EXPECT_EQ(nullptr, KAVU_FN(Get_Author_Type_Name)(29));
  EXPECT_EQ(-1, KAVU_FN(Get_Author_Type_Index)(Gbk("机构全称").c_str()));
  EXPECT_EQ(20, KAVU_FN(Get_Author_Type_Index)(Gbk("单位所在省").c_str()));
}

TEST_F(ExtractApiTest, MissingShengIsLoggedOnEveryCallAndOrgStaysLoaded) {
  Init_Bank({"org"});
  EXPECT_EQ(0, Author("北京大学，北京 100871").value);
  EXPECT_EQ(0, Author("清华大学").value);
  int32_t count = 5;
  EXPECT_EQ(0, KAVU_FN(Author_Info_Extract)(Gbk("清华大学").c_str(), 20, nullptr, nullptr, nullptr, &count));
  EXPECT_EQ(0, count);
  int32_t missing = 0;
  for (const std::string& line : Log_Messages()) missing += line == Gbk("无法加载省名词典");
  EXPECT_EQ(3, missing);
  EXPECT_TRUE(KAVU_FN(Dict_Search)("org"));
  EXPECT_FALSE(KAVU_FN(Dict_Search)("sheng"));
}

TEST_F(ExtractApiTest, MissingOrgIsLogged) {
  Init_Bank({"sheng"});
  EXPECT_EQ(0, Author("北京大学").value);
  const std::vector<std::string> log = Log_Messages();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(Gbk("无法加载机构名词典"), log.back());
}

TEST_F(ExtractApiTest, AffiliationOfAUniversityInstitute) {
  REQUIRE_DEFAULT_DICTIONARIES();
  Init_Bank();
  const Result r = Author("北京大学计算机科学技术研究所，北京 100871");
  ASSERT_GT(r.value, 0);
  EXPECT_EQ((Field{16, 90, "北京大学"}), Of_Type(r, 16));
  EXPECT_TRUE(Of_Type(r, 17).text.ends_with("研究所")) << Of_Type(r, 17).text;
  EXPECT_EQ((Field{20, 100, "北京"}), Of_Type(r, 20));
  EXPECT_EQ((Field{23, 80, "100871"}), Of_Type(r, 23));
  EXPECT_EQ(1, r.status);
}

TEST_F(ExtractApiTest, ProvincesAreNormalised) {
  REQUIRE_DEFAULT_DICTIONARIES();
  Init_Bank();
  EXPECT_EQ((Field{20, 100, "北京"}), Of_Type(Author("清华大学化学系，北京市 100084"), 20));
  EXPECT_EQ((Field{20, 100, "江苏"}), Of_Type(Author("东南大学，江苏省 南京 210096"), 20));
  // Not one of the 62 names: score 50, text unchanged.
  EXPECT_EQ((Field{20, 50, "香港"}), Of_Type(Author("香港大学医学院，香港"), 20));
}

TEST_F(ExtractApiTest, AuthorsContactsAndTwoAffiliations) {
  REQUIRE_DEFAULT_DICTIONARIES();
  Init_Bank();
  const Result r = Author(
      "王小明1，李华2（1. 南京大学化学化工学院，南京 210093；2. 中国科学院计算技术研究所，北京 100190）"
      "E-mail: wangxm@nju.edu.cn 电话：025-83592345");
  EXPECT_EQ((Field{9, 95, "wangxm@nju.edu.cn"}), Of_Type(r, 9));
  EXPECT_EQ((Field{12, 90, "025-83592345"}), Of_Type(r, 12));
  EXPECT_EQ((Field{21, 90, "南京"}), Of_Type(r, 21));
  // Whatever the segmenter makes of 中国科学院计算技术研究所 (one word or several),
  // the institute is a part of the academy.
  std::vector<std::string> units, parts;
  for (const Field& f : r.fields) {
    if (f.type == 16) units.push_back(f.text);
    if (f.type == 17) parts.push_back(f.text);
  }
  EXPECT_EQ((std::vector<std::string>{"南京大学", "中国科学院"}), units);
  EXPECT_EQ((std::vector<std::string>{"化学化工学院", "计算技术研究所"}), parts);
  EXPECT_EQ(2, r.status);
}

TEST_F(ExtractApiTest, BadInputGivesTheDocumentedResults) {
  Init_Bank();
  // Empty text and n = 0: nothing, status untouched.
  Result r = Author("");
  EXPECT_EQ(0, r.value);
  EXPECT_EQ(0xAAAA, r.status);
  EXPECT_EQ(0, Author("北京大学", 0).value);
  EXPECT_EQ(0, KAVU_FN(Author_Info_Extract_All)(nullptr, 4, nullptr, nullptr, nullptr, nullptr));
  // n smaller than the number of words: at most n fields, all within the text.
  r = Author("北京大学物理学院，北京 100871，清华大学，北京 100084", 3);
  EXPECT_LE(static_cast<int32_t>(r.fields.size()), 3);
  // 100 KB of affiliations.
  std::string big;
  while (big.size() < 100 * 1024) big += "南京大学物理学院，南京 210093；";
  r = Author(big);
  EXPECT_GE(r.value, 0);
  if (Has_Default_Dictionaries()) {
    EXPECT_GT(r.fields.size(), 1000u);
    EXPECT_EQ((Field{16, 90, "南京大学"}), r.fields.front());
  }
}

}  // namespace
