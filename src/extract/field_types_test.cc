#include "extract/field_types.h"

#include <gtest/gtest.h>

#include "test_util/gbk.h"

namespace kavu {
namespace {

using kavu::test_util::Gbk;

TEST(FieldTypesTest, NamesCoverTheIndexesUpTo28) {
  EXPECT_EQ(Gbk("姓名"), Get_Author_Type_Name(0));
  EXPECT_EQ(Gbk("毕业年份"), Get_Author_Type_Name(28));
  EXPECT_EQ(nullptr, Get_Author_Type_Name(29));
  EXPECT_EQ(nullptr, Get_Author_Type_Name(-1));
  EXPECT_EQ(Gbk("机构全称"), kAuthorTypeNames[29]);  // in the table, never returned
}

TEST(FieldTypesTest, IndexOfANameIsByteEquality) {
  EXPECT_EQ(20, Get_Author_Type_Index(Gbk("单位所在省").c_str()));
  EXPECT_EQ(9, Get_Author_Type_Index("E-mail"));
  EXPECT_EQ(-1, Get_Author_Type_Index("e-mail"));
  EXPECT_EQ(-1, Get_Author_Type_Index(Gbk("机构全称").c_str()));
  EXPECT_EQ(-1, Get_Author_Type_Index(""));
  EXPECT_EQ(-1, Get_Author_Type_Index(nullptr));
}

}  // namespace
}  // namespace kavu
