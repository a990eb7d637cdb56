#include "english/kept_buffer.h"

#include <gtest/gtest.h>

#include <string>

namespace kavu {
namespace {

TEST(KeptBufferTest, KeepsACopyAndForgetsItOnEmpty) {
  std::string s = "first";
  EXPECT_TRUE(Set_Buf(s.c_str()));
  s[0] = 'X';  // a copy, not the caller's string
  EXPECT_STREQ("first", Kept_Buf());
  EXPECT_TRUE(Set_Buf("second"));
  EXPECT_STREQ("second", Kept_Buf());
  EXPECT_FALSE(Set_Buf(""));
  EXPECT_EQ(nullptr, Kept_Buf());
  EXPECT_TRUE(Set_Buf("third"));
  EXPECT_FALSE(Set_Buf(nullptr));
  EXPECT_EQ(nullptr, Kept_Buf());
}

}  // namespace
}  // namespace kavu
