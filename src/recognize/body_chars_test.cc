#include "recognize/body_chars.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "recognize/recognize_test_util.h"
#include "test_util/gbk.h"

namespace kavu {
namespace {

using test_util::Gbk;
using testing::SampleBody;

std::string Spelled(const UnitWindow* w) {
  if (w == nullptr) return "(own)";
  return test_util::Utf8(std::string(w->text, static_cast<size_t>(w->Last_End())));
}

TEST(BodyCharsTest, BothWidthsGiveTheSameCodesAndKinds) {
  const SampleBody ascii("A1.%中");
  const SampleBody wide("Ａ１．％中");
  ASSERT_EQ(5, ascii.chars().size());
  ASSERT_EQ(5, wide.chars().size());
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(ascii.chars().code(i), wide.chars().code(i)) << i;
    EXPECT_EQ(ascii.chars().kind(i), wide.chars().kind(i)) << i;
  }
  EXPECT_EQ(CharKind::kLetter, ascii.chars().kind(0));
  EXPECT_EQ(CharKind::kDigit, ascii.chars().kind(1));
  EXPECT_EQ(CharKind::kPunct, ascii.chars().kind(2));
  EXPECT_EQ(CharKind::kOther, ascii.chars().kind(4));
}

TEST(BodyCharsTest, TheOtherSpellingsKeepEveryCharacter) {
  struct Case {
    const char* text;
    const char* wide;
    const char* narrow;
    int32_t wide_last;    // the last character the spelling changes
    int32_t narrow_last;  // (-1: no such spelling)
  } const cases[] = {
      {"C++网", "Ｃ＋＋网", "(own)", 2, -1},
      {"１９９８年", "(own)", "1998年", -1, 3},
      {"G２0", "Ｇ２０", "G20", 2, 1},
      {"中国", "(own)", "(own)", -1, -1},
      // $ and ~ have no full-width form in GBK: the yuan sign stays.
      {"$5￥", "$５￥", "(own)", 1, -1},
      // Punctuation changes too, though it alone asks for no spelling.
      {"A中,国", "Ａ中，国", "(own)", 2, -1},
  };
  for (const Case& c : cases) {
    const SampleBody body(c.text);
    EXPECT_EQ(c.wide, Spelled(body.chars().wide())) << c.text;
    EXPECT_EQ(c.narrow, Spelled(body.chars().narrow())) << c.text;
    if (body.chars().wide() != nullptr) {
      EXPECT_EQ(c.wide_last, body.chars().wide_last_changed()) << c.text;
    }
    if (body.chars().narrow() != nullptr) {
      EXPECT_EQ(c.narrow_last, body.chars().narrow_last_changed()) << c.text;
    }
    for (const UnitWindow* w : {body.chars().wide(), body.chars().narrow()}) {
      if (w != nullptr) {
        EXPECT_EQ(body.chars().size(), w->count) << c.text;
      }
    }
  }
}

TEST(BodyCharsTest, KindsOfCodes) {
  const std::set<uint32_t> numerals = [] {
    std::vector<uint32_t> codes;
    Append_Char_Codes(Gbk("〇零一二三四五六七八九十百千万亿两"), &codes);
    return std::set<uint32_t>(codes.begin(), codes.end());
  }();
  ASSERT_EQ(17u, numerals.size());
  // Every two-byte code and a four-byte one.
  for (uint32_t code = 0x8140; code <= 0xFEFE; ++code) {
    const CharKind want = numerals.count(code) != 0                                  ? CharKind::kHanNumeral
                          : code == 0xA1A1                                           ? CharKind::kSpace
                          : code >= 0xA1A1 && code <= 0xA9FE                         ? CharKind::kPunct
                                                                                     : CharKind::kOther;
    ASSERT_EQ(want, Kind_Of_Code(code)) << std::hex << code;
  }
  EXPECT_EQ(CharKind::kOther, Kind_Of_Code(0x8139EF30));
  const struct {
    uint32_t code;
    CharKind kind;
  } ascii[] = {{'0', CharKind::kDigit}, {'9', CharKind::kDigit}, {'a', CharKind::kLetter},
               {'Z', CharKind::kLetter}, {' ', CharKind::kSpace}, {'\t', CharKind::kSpace},
               {'%', CharKind::kPunct},  {0x7F, CharKind::kPunct}};
  for (const auto& c : ascii) EXPECT_EQ(c.kind, Kind_Of_Code(c.code)) << c.code;
}

TEST(BodyCharsTest, FourByteAndStrayBytesAreCharactersOfTheirOwn) {
  // A four-byte GB18030 character, an ASCII letter, a lead byte at the end.
  const std::string text = Gbk("\xF0\x9F\x98\x80") + "a" + "\x81";
  WordUnits units(text);
  BodyChars chars;
  chars.Build(units.window());
  ASSERT_EQ(3, chars.size());
  EXPECT_EQ(CharKind::kOther, chars.kind(0));
  EXPECT_EQ(CharKind::kLetter, chars.kind(1));
  ASSERT_NE(nullptr, chars.wide());
  EXPECT_EQ(3, chars.wide()->count);
  EXPECT_EQ(static_cast<int32_t>(text.size()) + 1, chars.wide()->Last_End());
}

}  // namespace
}  // namespace kavu
