#include "extract/province_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "test_util/gbk.h"

namespace kavu {
namespace {

using kavu::test_util::Gbk;
using kavu::test_util::Utf8;

TEST(ProvinceTableTest, NamesAscendByUnsignedBytesAndPairShortWithFull) {
  for (int32_t i = 1; i < kProvinceCount; ++i) {
    EXPECT_LT(std::strcmp(kProvinceNames[i - 1], kProvinceNames[i]), 0) << Utf8(kProvinceNames[i]);
  }
  for (int32_t i = 0; i < kProvinceCount; i += 2) {
    EXPECT_STREQ(kProvinceNames[i], kProvinceShortNames[i]);
    EXPECT_STREQ(kProvinceNames[i], kProvinceShortNames[i + 1]);
    EXPECT_EQ(0, std::strncmp(kProvinceNames[i], kProvinceNames[i + 1], std::strlen(kProvinceNames[i])));
  }
  EXPECT_EQ(Gbk("新疆维吾尔自治区"), kProvinceNames[55]);
}

TEST(ProvinceTableTest, NormalisesEqualNamesAndScoresTheRest) {
  struct Case {
    std::string field;  // GBK
    std::string want;   // GBK
    uint16_t score;
  };
  const Case cases[] = {
      {Gbk("北京市"), Gbk("北京"), 100},
      {Gbk("北京"), Gbk("北京"), 100},
      {Gbk("广西壮族自治区"), Gbk("广西"), 100},
      {Gbk("重庆市"), Gbk("重庆"), 100},
      {Gbk("香港"), Gbk("香港"), 50},  // between two entries
      {Gbk("江苏省南京"), Gbk("江苏省南京"), 50},
      {"", "", 50},                    // before the first entry
      {Gbk("齄"), Gbk("齄"), 7},          // F7FE sorts after every entry: the score stays
  };
  for (const Case& c : cases) {
    std::string buffer = c.field;
    buffer.resize(1024, '\0');
    uint16_t score = 7;
    Normalise_Province(buffer.data(), &score);
    EXPECT_EQ(c.want, buffer.c_str()) << Utf8(c.field);
    EXPECT_EQ(c.score, score) << Utf8(c.field);
  }
}

}  // namespace
}  // namespace kavu
