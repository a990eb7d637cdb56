/*
 * Runs the résumé rules on hand-made texts and compares the complete list of rendered fields, so a
 * missing, extra or misplaced field fails as much as a wrong score. Two texts come with words and
 * tags; the last has none and exercises the rules that work on characters alone.
 */
#include "resume_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orgfind_test_util.h"

namespace kavu::orgfind {
namespace {

using testing::Show;
using testing::Tagged;
namespace tag = testing::tag;

// TaggedText views the string inside tagged, and the offsets it yields are cut from that same
// string. n() is only an upper bound, as the end mark stops the words earlier.
std::vector<std::string> Fields(const Tagged& tagged) {
  const TaggedText text(tagged.text.c_str(), tagged.n(), tagged.ends.data(), tagged.tags.data());
  return Show(tagged.text, Find_Resume_Fields(text));
}

TEST(ResumeFieldsTest, ParagraphOfAResume) {
  const Tagged tagged({{"张三", tag::nr},   {"，", tag::w},     {"男", tag::n},      {"，", tag::w},
                       {"1965", tag::m},    {"年", tag::q},     {"3", tag::m},       {"月", tag::q},
                       {"出生", tag::v},    {"，", tag::w},     {"江苏", tag::ns},   {"南京", tag::ns},
                       {"人", tag::n},      {"，", tag::w},     {"汉族", tag::n},    {"，", tag::w},
                       {"中共党员", tag::n}, {"。", tag::w},    {"1988", tag::m},    {"年", tag::q},
                       {"毕业", tag::v},    {"于", tag::p},     {"南京大学", tag::nt}, {"，", tag::w},
                       {"获", tag::v},      {"博士", tag::n},   {"学位", tag::n},    {"，", tag::w},
                       {"现", tag::t},      {"为", tag::v},     {"东南大学", tag::nt}, {"教授", tag::n},
                       {"、", tag::w},      {"博士生导师", tag::n}, {"，", tag::w}, {"研究方向", tag::n},
                       {"：", tag::w},      {"人工智能", tag::n}, {"。", tag::w}});
  // One date gives "1965年3月" with its units because 出生 follows; the other gives a bare "1988"
  // because 毕业 follows. 人工智能 scores 95 as the value of a label.
  EXPECT_EQ((std::vector<std::string>{"0:张三:85", "1:男:90", "6:1965年3月:90", "2:江苏:85", "3:南京:80",
                                      "15:汉族:85", "14:中共党员:85", "28:1988:85", "13:南京大学:85",
                                      "5:博士学位:85", "24:教授:85", "27:博士生导师:85",
                                      "7:人工智能:95"}),
            Fields(tagged));
}

TEST(ResumeFieldsTest, LabelledFieldsWinOverTerms) {
  const Tagged tagged({{"姓名", tag::n}, {"：", tag::w}, {"李四", tag::nr}, {"；", tag::w},
                       {"性别", tag::n}, {"：", tag::w}, {"女", tag::n}, {"；", tag::w},
                       {"籍贯", tag::n}, {"：", tag::w}, {"江苏省", tag::ns}, {"南京市", tag::ns},
                       {"；", tag::w}, {"学历", tag::n}, {"：", tag::w}, {"研究生", tag::n},
                       {"；", tag::w}, {"职称", tag::n}, {"：", tag::w}, {"副教授", tag::n},
                       {"；", tag::w}, {"生于", tag::v}, {"1970", tag::m}, {"年", tag::q}});
  // 女 is proposed twice, at 95 by its label and at 90 as a whole segment, and only the labelled
  // field remains. A labelled native place gives both halves 95, and 生于 before the year is enough
  // for a birth date.
  EXPECT_EQ((std::vector<std::string>{"0:李四:95", "1:女:95", "2:江苏省:95", "3:南京市:95", "4:研究生:95",
                                      "24:副教授:95", "6:1970年:90"}),
            Fields(tagged));
}

TEST(ResumeFieldsTest, NoWordsStillFindsTextRules) {
  const std::string text = kavu::test_util::Gbk("王五，女，浙江杭州人，教授级高级工程师");
  const TaggedText tagged(text.c_str(), 0, nullptr, nullptr);
  // With no tags, 王五 is found by surname in the first segment and scores 70 instead of 85. The
  // last title stays one field although 教授 at its start is a term too, since the longest term
  // wins.
  EXPECT_EQ((std::vector<std::string>{"0:王五:70", "1:女:90", "2:浙江:85", "3:杭州:80",
                                      "24:教授级高级工程师:85"}),
            Show(text, Find_Resume_Fields(tagged)));
}

}  // namespace
}  // namespace kavu::orgfind
