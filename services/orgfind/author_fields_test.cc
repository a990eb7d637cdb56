#include "author_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orgfind_test_util.h"

namespace kavu::orgfind {
namespace {

using testing::Fake_Lookup;
using testing::kOrgHandle;
using testing::kShengHandle;
using testing::Show;
using testing::Tagged;
namespace tag = testing::tag;

std::vector<std::string> Fields(const Tagged& tagged, bool dictionaries = true, int32_t* units = nullptr) {
  const TaggedText text(tagged.text.c_str(), tagged.n(), tagged.ends.data(), tagged.tags.data());
  const OrgFind_Lookup lookup = dictionaries ? &Fake_Lookup : nullptr;
  int32_t ignored = 0;
  return Show(tagged.text,
              Resolve_Author_Fields(Find_Author_Candidates(text, Lexicon(lookup, kOrgHandle),
                                                           Lexicon(lookup, kShengHandle)),
                                    units == nullptr ? &ignored : units));
}

TEST(AuthorFieldsTest, UniversityInstituteCityAndPostcode) {
  const Tagged tagged({{"北京大学", tag::nt}, {"计算机", tag::n}, {"科学", tag::n}, {"技术", tag::n},
                       {"研究所", tag::n}, {"，", tag::w}, {"北京", tag::ns}, {" ", tag::w},
                       {"100871", tag::m}});
  int32_t units = -1;
  EXPECT_EQ((std::vector<std::string>{"16:北京大学:90", "17:计算机科学技术研究所:90", "20:北京:90",
                                      "23:100871:80"}),
            Fields(tagged, true, &units));
  EXPECT_EQ(1, units);
}

TEST(AuthorFieldsTest, AuthorListWithTwoNumberedAffiliations) {
  const Tagged tagged(
      {{"王小明", tag::nr}, {"1", tag::m},    {"，", tag::w},       {"李华", tag::nr},
       {"2", tag::m},       {"（", tag::w},   {"1", tag::m},        {".", tag::w},
       {" ", tag::w},       {"南京大学", tag::nt}, {"化学", tag::n}, {"化工", tag::n},
       {"学院", tag::n},    {"，", tag::w},   {"南京", tag::ns},    {" ", tag::w},
       {"210093", tag::m},  {"；", tag::w},   {"2", tag::m},        {".", tag::w},
       {" ", tag::w},       {"中国科学院", tag::nt}, {"计算", tag::v}, {"技术", tag::n},
       {"研究所", tag::n},  {"，", tag::w},   {"北京", tag::ns},    {" ", tag::w},
       {"100190", tag::m},  {"）", tag::w}});
  int32_t units = -1;
  EXPECT_EQ((std::vector<std::string>{"0:王小明:90", "0:李华:90", "16:南京大学:90", "17:化学化工学院:90",
                                      "21:南京:90", "23:210093:80", "16:中国科学院:90",
                                      "17:计算技术研究所:90", "20:北京:90", "23:100190:80"}),
            Fields(tagged, true, &units));
  EXPECT_EQ(2, units);
}

TEST(AuthorFieldsTest, PlacesBeforeAUnitAreFieldsOfTheirOwn) {
  const Tagged tagged({{"江苏省", tag::ns}, {"南京市", tag::ns}, {"东南大学", tag::nt},
                       {"信息", tag::n}, {"学院", tag::n}, {"，", tag::w},
                       {"E-mail", tag::n}, {":", tag::w}, {"li", tag::n}, {"@", tag::w},
                       {"seu", tag::n}, {".", tag::w}, {"edu", tag::n}, {".", tag::w}, {"cn", tag::n}});
  EXPECT_EQ((std::vector<std::string>{"20:江苏省:90", "21:南京市:90", "16:东南大学:90", "17:信息学院:90",
                                      "9:li@seu.edu.cn:95"}),
            Fields(tagged));
}

TEST(AuthorFieldsTest, BuiltInSuffixesServeWithoutDictionaries) {
  const Tagged tagged({{"张伟", tag::nr}, {"，", tag::w}, {"清华大学", tag::nt}, {"化学系", tag::n},
                       {"，", tag::w}, {"北京", tag::ns}, {"，", tag::w}, {"社会", tag::n},
                       {"关系", tag::n}});
  EXPECT_EQ((std::vector<std::string>{"0:张伟:90", "16:清华大学:75", "17:化学系:75", "20:北京:80"}),
            Fields(tagged, false));
}

TEST(AuthorFieldsTest, ANewUnitAfterACommaStartsANewChain) {
  const Tagged tagged({{"复旦大学", tag::nt}, {"物理系", tag::n}, {"，", tag::w}, {"上海", tag::ns},
                       {" ", tag::w}, {"200433", tag::m}, {"，", tag::w}, {"上海交通大学", tag::nt},
                       {"物理", tag::n}, {"与", tag::p}, {"天文", tag::n}, {"学院", tag::n},
                       {"激光", tag::n}, {"实验室", tag::n}});
  int32_t units = -1;
  EXPECT_EQ((std::vector<std::string>{"16:复旦大学:90", "17:物理系:90", "20:上海:90", "23:200433:80",
                                      "16:上海交通大学:90", "17:物理与天文学院:90", "18:激光实验室:90"}),
            Fields(tagged, true, &units));
  EXPECT_EQ(2, units);
}

TEST(AuthorFieldsTest, WholeUnitsInsideAPartOfAUnitAreSplitOff) {
  struct Case {
    std::vector<std::pair<std::string, int16_t>> words;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      // One word from the segmenter, a full name before the part.
      {{{"中国科学院计算技术研究所", tag::nt}, {"，", tag::w}, {"北京", tag::ns}},
       {"16:中国科学院:90", "17:计算技术研究所:90", "20:北京:90"}},
      // The whole unit ends inside a word of a run.
      {{{"清华大学计算机", tag::n}, {"系", tag::n}}, {"16:清华大学:90", "17:计算机系:90"}},
      // Two whole units and a part in one word, each a level deeper.
      {{{"北京大学医学院药学系", tag::nt}}, {"16:北京大学:90", "17:医学院:90", "18:药学系:90"}},
      // A one-character suffix inside the word; the place before it stays in the unit.
      {{{"北京市公安局刑侦处", tag::nt}}, {"16:北京市公安局:90", "17:刑侦处:90"}},
      // No text of the part after the whole unit: one unit.
      {{{"中国科学院研究生院", tag::nt}}, {"16:中国科学院研究生院:90"}},
      // A level-1 suffix with nothing before it in the part is no whole unit.
      {{{"武汉大学", tag::nt}, {"图书馆学系", tag::n}}, {"16:武汉大学:90", "17:图书馆学系:90"}},
      // Nor is a word that merely ends that way.
      {{{"全局优化研究室", tag::nt}}, {"16:全局优化研究室:90"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.fields, Fields(Tagged(c.words))) << c.fields.front();
  }
}

TEST(AuthorFieldsTest, SurnameSegmentsAreNamesOnlyWhereNothingElseMatched) {
  const Tagged tagged({{"刘", tag::n}, {"洋", tag::n}, {"，", tag::w}, {"江西", tag::ns}, {"，", tag::w},
                       {"南昌", tag::ns}});
  EXPECT_EQ((std::vector<std::string>{"0:刘洋:60", "20:江西:90", "21:南昌:90"}), Fields(tagged));
}

}  // namespace
}  // namespace kavu::orgfind
