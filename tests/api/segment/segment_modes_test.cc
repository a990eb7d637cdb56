// The modes of XQ_Word_Sect over the fixture's dictionaries, whose best
// paths are worked out by hand beside each row.
#include <string>
#include <vector>

#include "api/segment/segment_fixture.h"
#include "dictstore/testing/index_writer.h"

namespace {

using kavu::test_util::Gbk;

struct SegCase {
  const char* text;  // UTF-8
  const char* want;
};

// Mode 1 and mode 3 with handle -1 (the default dictionary alone).
const SegCase kTagged[] = {
    // 中国 (20) ties 中 + 国 (10 + 10): the longer last word wins.
    {"中国", "4/22 $"},
    // 中国|人 = 40 beats 中|国人 = 20 and ties 中|国|人, where 中国 reached 国's end first.
    {"中国人", "4/22 6/20 $"},
    {"美丽", "2/20 4/20 $"},  // no word: single characters tagged n
    {"中国。人", "4/22 6/41 8/20 $"},
    {"ABC2010。", "3/20 7/18 9/41 $"},
    {"中", "2/1 $"},
    {"hello world 123", "5/20 6/20 11/20 12/20 15/18 $"},
    {"a", "1/20"},  // as many words as bytes: no end mark
};

TEST_F(SegmentApiTest, TaggedModesFollowTheBestPath) {
  Init();
  for (const SegCase& c : kTagged) {
    EXPECT_EQ(c.want, Seg(Gbk(c.text), 1)) << c.text;
    EXPECT_EQ(c.want, Seg(Gbk(c.text), 3)) << c.text;
  }
  EXPECT_EQ(Messages{}, Log_Messages());
}

TEST_F(SegmentApiTest, SegModeKeepsLettersAndDigitsInTheBody) {
  Init();
  KAVU_FN(Set_Seg_Mode)(true);
  EXPECT_EQ("1/20 2/20 3/20 4/20 5/20 6/20 7/20 9/41 $", Seg(Gbk("ABC2010。"), 1));
  EXPECT_EQ("1/20 2/20 3/20 4/20 5/20 6/20 7/20 9/41 $", Seg(Gbk("ABC2010。"), 3));
}

TEST_F(SegmentApiTest, PunctuationBreaksEndSentencesAtAsciiMarks) {
  Init();
  // The comma is an ordinary body character, or a separator tagged w.
  EXPECT_EQ("4/22 5/20 7/20 $", Seg(Gbk("中国,人"), 1));
  EXPECT_EQ("4/22 5/41 7/20 $", Seg(Gbk("中国,人"), 1, -1, 2048, -1, true));
  EXPECT_EQ("4/22 5/41 7/20 $", Seg(Gbk("中国,人"), 3, -1, 2048, -1, true));
}

class ImpossibleStartTest : public SegmentApiTest {
 protected:
  std::set<int> Impossible_Starts() const override { return {2}; }
};

TEST_F(ImpossibleStartTest, ATagThatCannotStartNeverBeginsABody) {
  Init();
  // 国 has tag 2 only: it cannot begin a body, so it stays unreached there.
  EXPECT_EQ("2/20 $", Seg(Gbk("国"), 1));
  // 国人 (21) from the start and 国|人 after it: 国 unreached, 人 falls back.
  EXPECT_EQ("4/21 $", Seg(Gbk("国人"), 1));
  // After 中 the transition to 2 is possible: 中|国 and 中国 tie, 中国 examined first.
  EXPECT_EQ("4/22 $", Seg(Gbk("中国"), 1));
}

TEST_F(SegmentApiTest, TheHandlesDictionaryWinsTheCell) {
  Init();
  const int32_t user = KAVU_FN(Dict_Load_New)("user_dic", "");
  ASSERT_GE(user, 0);
  EXPECT_EQ("4/23 $", Seg(Gbk("中国"), 1, user));
  EXPECT_EQ("4/23 6/20 $", Seg(Gbk("中国人"), 3, user));
  EXPECT_EQ("4/22 $", Seg(Gbk("中国"), 1, -1));
  // A handle that is not live has no dictionaries of its own.
  ASSERT_TRUE(KAVU_FN(Dict_Delete_Handle)(user));
  EXPECT_EQ("4/22 $", Seg(Gbk("中国"), 1, user));
  EXPECT_EQ("4/22 $", Seg(Gbk("中国"), 3, 999));
  EXPECT_EQ(Messages{}, Log_Messages());
}

TEST_F(SegmentApiTest, ForwardAndReverseLongestMatch) {
  Init();
  const int32_t general = KAVU_FN(Dict_Load_New)("sys_general_dic", "");
  const int32_t reverse = KAVU_FN(Dict_Load_New)("rev_dic", "");
  ASSERT_GE(general, 0);
  ASSERT_GE(reverse, 0);
  // Forward: 中国|人; mode 0 writes no end mark.
  EXPECT_EQ("4 6", Seg(Gbk("中国人"), 0, general));
  EXPECT_EQ("4 6 8", Seg(Gbk("中国。人"), 0, general));
  EXPECT_EQ("4 6 8 10", Seg(Gbk("中国人美丽"), 0, general));
  // Reverse over 人国中: 人国|中 gives 中|国人.
  EXPECT_EQ("2 6 $", Seg(Gbk("中国人"), 2, reverse));
  // The general dictionary holds no reversed words of two characters but 人.
  EXPECT_EQ("2 4 6 $", Seg(Gbk("中国人"), 2, general));
  // A handle that is not live matches nothing.
  ASSERT_TRUE(KAVU_FN(Dict_Delete_Handle)(reverse));
  EXPECT_EQ("2 4 6", Seg(Gbk("中国人"), 0, reverse));
  EXPECT_EQ("2 4 6", Seg(Gbk("中国人"), 0, 999));
  EXPECT_EQ(Messages{}, Log_Messages());
}

TEST_F(SegmentApiTest, OtherModesDoNothing) {
  Init();
  EXPECT_EQ("", Seg(Gbk("中国"), 5));
  EXPECT_EQ("", Seg(Gbk("中国"), -4));
}

TEST_F(SegmentApiTest, ALargerSentenceSizeIsTakenAndTheTextSegmented) {
  Init();
  int32_t* size = KAVU_DATA(sen_max_size);
  EXPECT_EQ(2048, *size);
  EXPECT_EQ("4/22 $", Seg(Gbk("中国"), 1, -1, 0));
  EXPECT_EQ(2048, *size);
  // Raised, and segmented in the same call.
  EXPECT_EQ("4/22 $", Seg(Gbk("中国"), 1, -1, 4096));
  EXPECT_EQ(4096, *size);
  EXPECT_EQ("4/22 $", Seg(Gbk("中国"), 1, -1, 3000));
  EXPECT_EQ(4096, *size);
  // Mode 3 ignores the request.
  EXPECT_EQ("4/22 $", Seg(Gbk("中国"), 3, -1, 9000));
  EXPECT_EQ(4096, *size);
}

// `count` times 人 and then 中国, all words but the last ones tagged n.
std::string People_Then_China(int32_t count) {
  std::string text;
  for (int32_t i = 0; i < count; ++i) text += Gbk("人");
  return text + Gbk("中国");
}

std::string People_Words(int32_t count) {
  std::string out;
  for (int32_t i = 1; i <= count; ++i) out += std::to_string(2 * i) + "/20 ";
  return out;
}

TEST_F(SegmentApiTest, ABodyOfSenMaxSizeMinusTenBytesStaysWhole) {
  Init();
  // 1017 x 人 + 中国 = 2038 bytes: one body, 中国 one word.
  EXPECT_EQ(People_Words(1017) + "2038/22 $", Seg(People_Then_China(1017), 1));
  // One character more: the body is cut after 1019 characters, between 中 and 国.
  EXPECT_EQ(People_Words(1018) + "2038/1 2040/2 $", Seg(People_Then_China(1018), 1));
  EXPECT_EQ(People_Words(1018) + "2038/1 2040/2 $", Seg(People_Then_China(1018), 3));
}

TEST_F(SegmentApiTest, LengthArgumentPicksThePrefix) {
  Init();
  const std::string text = Gbk("中国");
  EXPECT_EQ("4/22 $", Seg(text, 1, -1, 2048, -1));
  EXPECT_EQ("4/22 $", Seg(text, 1, -1, 2048, 100));
  EXPECT_EQ("2/1 $", Seg(text, 1, -1, 2048, 2));
  EXPECT_EQ("2", Seg(text, 0, 0, 2048, 2));
}

class SearchDictTest : public SegmentApiTest {
 protected:
  // "sys_search_dic": 中国 tagged 23.
  void Write_Search_Dict() const {
    kavu::testing::Write_Index_Pair(Path("sys_search_dic"),
                                    kavu::testing::Place_Items({{Gbk("中国"), "", "23 100 "}}, 64));
  }
};

TEST_F(SearchDictTest, TheFirstTaggedCallFixesTheDefaultDictionary) {
  Init();
  // Without the search dictionary a searchDict call fails; the others do not.
  EXPECT_EQ("false", Seg(Gbk("中国"), 1, -1, 2048, -1, false, true));
  Write_Search_Dict();
  EXPECT_EQ("4/23 $", Seg(Gbk("中国"), 3, -1, 2048, -1, false, true));
  EXPECT_EQ("4/23 $", Seg(Gbk("中国"), 1));  // still the search dictionary
}

TEST_F(SearchDictTest, AGeneralFirstCallKeepsTheGeneralDictionary) {
  Init();
  Write_Search_Dict();
  EXPECT_EQ("4/22 $", Seg(Gbk("中国"), 1));
  EXPECT_EQ("4/22 $", Seg(Gbk("中国"), 1, -1, 2048, -1, false, true));
  EXPECT_TRUE(KAVU_FN(Dict_Search)("sys_search_dic"));  // made ready all the same
}

}  // namespace
