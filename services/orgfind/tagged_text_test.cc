#include "tagged_text.h"

#include <gtest/gtest.h>

#include <string>

#include "test_util/gbk.h"

namespace kavu::orgfind {
namespace {

using kavu::test_util::Gbk;

TEST(TaggedTextTest, ReadsWordsUntilTheEndMarkOrABadOffset) {
  const std::string text = Gbk("北京大学物理系");
  const int32_t ends[] = {8, 12, 14, 0, 99};
  const int16_t pos[] = {23, 20, 20, -1, 5};
  const TaggedText tagged(text.c_str(), 5, ends, pos);
  ASSERT_EQ(3u, tagged.words().size());
  EXPECT_EQ(8u, tagged.words()[1].start);
  EXPECT_EQ(20, tagged.words()[2].tag);

  // Offsets that go backwards, repeat or pass the text end stop the list.
  const int32_t backwards[] = {8, 4, 14};
  EXPECT_EQ(1u, TaggedText(text.c_str(), 3, backwards, pos).words().size());
  const int32_t beyond[] = {8, 15};
  EXPECT_EQ(1u, TaggedText(text.c_str(), 2, beyond, pos).words().size());
  // n bounds the words read even without an end mark.
  const int32_t no_mark[] = {8, 12, 14};
  EXPECT_EQ(2u, TaggedText(text.c_str(), 2, no_mark, pos).words().size());
  EXPECT_EQ(0u, TaggedText(text.c_str(), 3, nullptr, nullptr).words().size());
}

TEST(TaggedTextTest, CharactersNeverSplitDoubleAndFourByteCodes) {
  // 0xB0 0x40 is a double-byte code whose trail byte is the ASCII '@'.
  const std::string text = std::string("a\xB0\x40") + "\x81\x30\x81\x30" + "b\xB0";
  const TaggedText tagged(text.c_str(), 0, nullptr, nullptr);
  EXPECT_TRUE(tagged.Is_Ascii_At(0));
  EXPECT_TRUE(tagged.Is_Double_Byte_At(1));
  EXPECT_FALSE(tagged.Is_Ascii_At(2));
  EXPECT_EQ(4u, tagged.Char_Length(3));
  EXPECT_EQ(1u, tagged.Char_Length(8));  // a lead byte at the very end stands alone
  EXPECT_EQ(3u, tagged.Prev_Char(7));
  EXPECT_FALSE(tagged.Has_Before(3, "@"));
}

TEST(TaggedTextTest, SeparatorsCutSegmentsAndBreaksCutGroups) {
  const std::string text = Gbk("王明，北京大学 北京；清华大学(上海)");
  const TaggedText tagged(text.c_str(), 0, nullptr, nullptr);
  const size_t beijing_univ = Gbk("王明，").size();
  const size_t beijing = Gbk("王明，北京大学 ").size();
  const size_t qinghua = Gbk("王明，北京大学 北京；").size();
  EXPECT_TRUE(tagged.Is_Separator_At(4));
  EXPECT_NE(tagged.Segment_Of(0), tagged.Segment_Of(beijing_univ));
  EXPECT_NE(tagged.Segment_Of(beijing_univ), tagged.Segment_Of(beijing));
  EXPECT_EQ(tagged.Group_Of(0), tagged.Group_Of(beijing));
  EXPECT_NE(tagged.Group_Of(beijing), tagged.Group_Of(qinghua));
  EXPECT_EQ(beijing_univ, tagged.Segment_Start(beijing_univ + 4));
  EXPECT_NE(tagged.Group_Of(qinghua), tagged.Group_Of(text.size() - 2));
}

}  // namespace
}  // namespace kavu::orgfind
