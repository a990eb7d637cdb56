#include "test_util/gbk.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kavu::test_util {
namespace {

TEST(GbkTest, ConvertsBothWays) {
  EXPECT_EQ("\xD6\xD0\xB9\xFA", Gbk("中国"));
  EXPECT_EQ("a\xA3\xAC" "1", Gbk("a，1"));
  EXPECT_EQ("\x81\x30\x81\x30", Gbk("\u0080"));  // a four-byte code
  EXPECT_EQ("中国", Utf8("\xD6\xD0\xB9\xFA"));
  EXPECT_EQ("", Gbk(""));
}

TEST(GbkTest, RejectsInvalidInput) {
  EXPECT_THROW(Gbk("\xFF\xFE"), std::runtime_error);
  EXPECT_THROW(Utf8("\xD6"), std::runtime_error);
}

}  // namespace
}  // namespace kavu::test_util
