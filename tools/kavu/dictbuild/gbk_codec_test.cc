#include "dictbuild/gbk_codec.h"

#include <gtest/gtest.h>

#include "test_util/gbk.h"

namespace kavu::dictbuild {
namespace {

TEST(GbkCodecTest, ConvertsAndDropsWhatGbkCannotEncode) {
  GbkEncoder encoder;
  ASSERT_TRUE(encoder.ok());
  std::string out;
  ASSERT_TRUE(encoder.Convert("中国abc", &out));
  EXPECT_EQ(test_util::Gbk("中国abc"), out);
  EXPECT_FALSE(encoder.Convert("\xF0\x9F\x98\x80", &out));  // an emoji: not in GBK
  EXPECT_FALSE(encoder.Convert("\xE3\x90\x80", &out));      // U+3400: GB18030 only (4 bytes)
  EXPECT_FALSE(encoder.Convert("a\xFF", &out));             // not UTF-8
  // The encoder recovers after a failure.
  ASSERT_TRUE(encoder.Convert("人", &out));
  EXPECT_EQ(test_util::Gbk("人"), out);
}

TEST(GbkCodecTest, IsGbk) {
  EXPECT_TRUE(Is_Gbk(""));
  EXPECT_TRUE(Is_Gbk("ab\xD6\xD0"));
  EXPECT_TRUE(Is_Gbk("\x81\x40"));
  EXPECT_FALSE(Is_Gbk("\xD6"));        // lead byte at the end
  EXPECT_FALSE(Is_Gbk("\x81\x7F"));    // 7F is no trail byte
  EXPECT_FALSE(Is_Gbk("\x81\x30"));    // a four-byte GB18030 lead-in
  EXPECT_FALSE(Is_Gbk("\x80\x40"));
}

}  // namespace
}  // namespace kavu::dictbuild
