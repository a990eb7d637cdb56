#include "rules/split_pieces.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kavu::rules {
namespace {

struct SplitCase {
  std::string text;
  std::string separator;
  std::vector<std::string> want;
};

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string_view> views;
  Split_Pieces(text, separator, &views);
  return {views.begin(), views.end()};
}

TEST(SplitPiecesTest, CutsAtWholeSeparatorCharacters) {
  const SplitCase kCases[] = {
      {"A+B=C", "+", {"A", "B", "C"}},
      {"A,B=C", ",", {"A", "B", "C"}},
      {"A+B=C", ",", {"A+B", "C"}},          // "=" separates whatever the separator
      {"a=b", "", {"a", "b"}},               // an empty separator equals no character
      {"xaby=z", "ab", {"xaby", "z"}},       // nor does one of two characters
      {"ABC", "+", {"ABC"}},
      {"A++B", "+", {"A", "", "B"}},
      {"A+", "+", {"A", ""}},
      {"A=B=", "+", {"A", "B", ""}},
      {"A+=+B", "+", {"A", "", "", "B"}},
      // No pieces: empty, or opening with a separator.
      {"", "+", {}},
      {"+A", "+", {}},
      {"=A", "+", {}},
      {"+", "+", {}},
      {"=", ",", {}},
      {"++=", "+", {}},
      // 中+国, and the full-width comma as separator: 甲，乙
      {"\xD6\xD0+\xB9\xFA", "+", {"\xD6\xD0", "\xB9\xFA"}},
      {"\xBC\xD7\xA3\xAC\xD2\xD2", "\xA3\xAC", {"\xBC\xD7", "\xD2\xD2"}},
      // A trail byte equal to the separator is part of its character.
      {"\x81|x|y", "|", {"\x81|x", "y"}},
      {"\x81@@b", "@", {"\x81@", "b"}},
      {"\xB9\xFA\xA3", "\xFA\xA3", {"\xB9\xFA\xA3"}},  // a separator straddling two characters
      // Four-byte code 81 30 81 30: its '0' bytes are not separators ...
      {"\x81\x30\x81\x30", "0", {"\x81\x30\x81\x30"}},
      // ... but three bytes 81 30 81 are three characters.
      {"\x81\x30\x81", "0", {"\x81", "\x81"}},
      // A lead byte without a trail stands alone; the '+' after it separates.
      {"\x81+a", "+", {"\x81", "a"}},
      {"a\x81", "\x81", {"a", ""}},
  };
  for (const SplitCase& c : kCases) {
    EXPECT_EQ(c.want, Split(c.text, c.separator)) << "text=" << c.text << " sep=" << c.separator;
  }
}

TEST(SplitPiecesTest, PiecesPointIntoTheText) {
  const std::string text = "ab+cd";
  std::vector<std::string_view> views = {"stale"};
  Split_Pieces(text, "+", &views);
  ASSERT_EQ(2u, views.size());
  EXPECT_EQ(text.data(), views[0].data());
  EXPECT_EQ(text.data() + 3, views[1].data());
}

TEST(SplitPiecesTest, TwoHundredPieces) {
  std::string text = "p0";
  for (int i = 1; i < 200; ++i) text += "+p" + std::to_string(i);
  const std::vector<std::string> pieces = Split(text, "+");
  ASSERT_EQ(200u, pieces.size());
  EXPECT_EQ("p0", pieces.front());
  EXPECT_EQ("p199", pieces.back());
}

}  // namespace
}  // namespace kavu::rules
