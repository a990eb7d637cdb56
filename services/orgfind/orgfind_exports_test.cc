// The C entry points of libOrgFind.so: capacities, bad arguments, the
// registered look-up, the status and the result slot.
#include "OrgFind.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orgfind_test_util.h"

namespace kavu::orgfind {
namespace {

using testing::Fake_Lookup;
using testing::kOrgHandle;
using testing::kShengHandle;
using testing::Tagged;
namespace tag = testing::tag;

// The per-call arrays, sized for n, as the engine hands them over.
struct Arrays {
  explicit Arrays(int32_t n)
      : starts(n, -1), ends(n, -1), types(n, 0xFFFF), scores(n, 0), work1(n), work2(n) {}
  std::vector<int32_t> starts, ends;
  std::vector<uint16_t> types, scores, work1, work2;
};

const Tagged& Affiliation() {
  static const Tagged tagged({{"北京大学", tag::nt}, {"计算机", tag::n}, {"科学", tag::n},
                              {"技术", tag::n}, {"研究所", tag::n}, {"，", tag::w},
                              {"北京", tag::ns}, {" ", tag::w}, {"100871", tag::m}});
  return tagged;
}

int32_t Index_And_Resolve(const Tagged& t, int32_t n, Arrays* a, uint16_t* status) {
  const int32_t count = AuthorOrgIndexing_822(t.text.c_str(), n, t.ends.data(), t.tags.data(), a->starts.data(),
                                              a->ends.data(), a->types.data(), a->work1.data(), a->work2.data(),
                                              kOrgHandle, a->scores.data(), kShengHandle);
  if (count <= 0) return count;
  return AuthorOrgInfo(t.text.c_str(), n, count, a->starts.data(), a->ends.data(), a->types.data(),
                       a->work1.data(), a->work2.data(), a->scores.data(), kOrgHandle, status);
}

TEST(OrgFindExportsTest, ReadsDictionariesThroughTheRegisteredLookup) {
  const Tagged& t = Affiliation();
  Arrays a(t.n());
  uint16_t status = 77;
  OrgFind_Set_Lookup(nullptr);
  ASSERT_EQ(4, Index_And_Resolve(t, t.n(), &a, &status));
  EXPECT_EQ(75, a.scores[0]);  // built-in suffix only
  OrgFind_Set_Lookup(&Fake_Lookup);
  ASSERT_EQ(4, Index_And_Resolve(t, t.n(), &a, &status));
  EXPECT_EQ(1, status);
  EXPECT_EQ((std::vector<uint16_t>{16, 17, 20, 23}), std::vector<uint16_t>(a.types.begin(), a.types.begin() + 4));
  EXPECT_EQ((std::vector<uint16_t>{90, 90, 90, 80}), std::vector<uint16_t>(a.scores.begin(), a.scores.begin() + 4));
  EXPECT_EQ(0, a.starts[0]);
  EXPECT_EQ(8, a.ends[0]);
  EXPECT_EQ(static_cast<int32_t>(t.text.size()), a.ends[3]);
  OrgFind_Set_Lookup(nullptr);
}

TEST(OrgFindExportsTest, NeverWritesMoreThanNFields) {
  const Tagged& t = Affiliation();
  Arrays a(t.n());
  uint16_t status = 0;
  // n = 2: two words read, two candidates at most, nothing written past them.
  EXPECT_EQ(2, Index_And_Resolve(t, 2, &a, &status));
  EXPECT_EQ(-1, a.starts[2]);
  EXPECT_EQ(0xFFFF, a.types[2]);
  EXPECT_EQ(0, AuthorOrgIndexing_822(t.text.c_str(), 0, t.ends.data(), t.tags.data(), a.starts.data(),
                                     a.ends.data(), a.types.data(), a.work1.data(), a.work2.data(), -1,
                                     a.scores.data(), -1));
  EXPECT_EQ(0, AuthorOrgIndexing_822(nullptr, 5, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, -1, nullptr, -1));
}

TEST(OrgFindExportsTest, ResolutionDropsCandidatesOutsideTheText) {
  const std::string text = kavu::test_util::Gbk("北京 100871");
  std::vector<int32_t> starts = {0, 5, 3, 40};
  std::vector<int32_t> ends = {4, 11, 2, 44};
  std::vector<uint16_t> types = {20, 11, 0, 0}, scores = {90, 80, 1, 1}, work1(4), work2(4);
  uint16_t status = 9;
  ASSERT_EQ(2, AuthorOrgInfo(text.c_str(), 4, 4, starts.data(), ends.data(), types.data(), work1.data(),
                             work2.data(), scores.data(), -1, &status));
  EXPECT_EQ(0, status);
  EXPECT_EQ(11, types[1]);  // no unit in the group: a plain postal code
  EXPECT_EQ(5, starts[1]);
}

TEST(OrgFindExportsTest, ResumeResultSlotHoldsTheFieldCount) {
  const Tagged t({{"李四", tag::nr}, {"，", tag::w}, {"女", tag::n}});
  Arrays a(t.n());
  int32_t slot = -5;
  EXPECT_EQ(2, AuthorResumeIndexing(t.text.c_str(), t.n(), t.ends.data(), t.tags.data(), a.starts.data(),
                                    a.ends.data(), a.types.data(), a.scores.data(), &slot, nullptr));
  EXPECT_EQ(2, slot);
  EXPECT_EQ(1, a.types[1]);
  EXPECT_EQ(1, AuthorResumeIndexing(t.text.c_str(), 1, t.ends.data(), t.tags.data(), a.starts.data(),
                                    a.ends.data(), a.types.data(), a.scores.data(), nullptr, nullptr));
}

}  // namespace
}  // namespace kavu::orgfind

namespace kavu::orgfind {
namespace {

TEST(OrgFindExportsTest, LongTextsWithoutSeparators) {
  // 100 000 characters in one segment, then an address: every rule stays
  // linear in the text.
  std::string text;
  for (int i = 0; i < 50000; ++i) text += kavu::test_util::Gbk("教授");
  text += " li@seu.edu.cn";
  const int32_t n = static_cast<int32_t>(text.size()) + 1;
  Arrays a(n);
  int32_t slot = 0;
  ASSERT_EQ(50001, AuthorResumeIndexing(text.c_str(), n, nullptr, nullptr, a.starts.data(), a.ends.data(),
                                        a.types.data(), a.scores.data(), &slot, nullptr));
  EXPECT_EQ(24, a.types[49999]);
  EXPECT_EQ(9, a.types[50000]);
  uint16_t status = 0;
  const int32_t count = AuthorOrgIndexing_822(text.c_str(), n, nullptr, nullptr, a.starts.data(),
                                              a.ends.data(), a.types.data(), a.work1.data(),
                                              a.work2.data(), -1, a.scores.data(), -1);
  ASSERT_EQ(1, count);
  EXPECT_EQ(1, AuthorOrgInfo(text.c_str(), n, count, a.starts.data(), a.ends.data(), a.types.data(),
                             a.work1.data(), a.work2.data(), a.scores.data(), -1, &status));
  EXPECT_EQ(9, a.types[0]);
}

}  // namespace
}  // namespace kavu::orgfind
