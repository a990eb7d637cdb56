#include "dictstore/dict_hash.h"

#include <gtest/gtest.h>

#include "test_util/gbk.h"

namespace kavu {
namespace {

constexpr uint32_t kMask = 524288 - 1;

TEST(DictHashTest, AbcMatchesTheIndexFormat) {
  EXPECT_EQ(0x7308E52Eu, Hash_Core("abc", 3, 0, false));
  EXPECT_EQ(58670u, Hash_Initial("abc", 3, kMask));
  EXPECT_EQ(193037u, Hash_Probe("abc", 3, 58670, kMask));
}

TEST(DictHashTest, GbkBytesAreTakenAsSigned) {
  const std::string zhongguo = test_util::Gbk("中国");
  ASSERT_EQ("\xD6\xD0\xB9\xFA", zhongguo);
  EXPECT_EQ(518826u, Hash_Initial(zhongguo.data(), 4, kMask));
  EXPECT_EQ(472296u, Hash_Probe(zhongguo.data(), 4, 518826, kMask));
}

TEST(DictHashTest, OnlyTheGivenLengthCounts) {
  EXPECT_EQ(Hash_Initial("abc", 3, kMask), Hash_Initial("abcdef", 3, kMask));
  EXPECT_NE(Hash_Initial("abc", 3, kMask), Hash_Initial("abc", 2, kMask));
  // Keys of 12 bytes and more go through the rounds: every byte matters.
  EXPECT_NE(Hash_Core("abcdefghijklm", 13, 0, false), Hash_Core("abcdefghijklM", 13, 0, false));
  EXPECT_NE(Hash_Core("abcdefghijklm", 13, 0, false), Hash_Core("Abcdefghijklm", 13, 0, false));
}

}  // namespace
}  // namespace kavu
