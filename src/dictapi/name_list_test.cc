#include "dictapi/name_list.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <string>
#include <vector>

namespace kavu::dictapi {
namespace {

std::vector<std::string> Collect(const char* first, ...) {
  va_list rest;
  va_start(rest, first);
  std::vector<std::string> names = Collect_Name_Args(first, rest);
  va_end(rest);
  return names;
}

std::vector<std::string> Split(std::string_view joined) {
  std::vector<std::string> pieces;
  for (std::string_view piece : Split_Names(joined)) pieces.emplace_back(piece);
  return pieces;
}

using Names = std::vector<std::string>;

TEST(NameListTest, CollectsArgumentsUpToTheEmptyOne) {
  EXPECT_EQ((Names{"a", "b"}), Collect("a", "b", "", "never read"));
  EXPECT_EQ((Names{"a,b"}), Collect("a,b", ""));
  EXPECT_EQ((Names{"a"}), Collect("a", static_cast<const char*>(nullptr)));
  EXPECT_EQ((Names{""}), Collect("", "b", ""));  // an empty first name stays alone
  EXPECT_EQ(Names{}, Collect(nullptr, "b", ""));
}

TEST(NameListTest, JoinsWithSingleCommas) {
  EXPECT_EQ("a,b,c", Join_Names({"a", "b", "c"}));
  EXPECT_EQ("a", Join_Names({"a"}));
  EXPECT_EQ("", Join_Names({}));
}

TEST(NameListTest, SplitsAtCommas) {
  struct Case {
    std::string joined;
    Names pieces;
  };
  const Case kCases[] = {
      {"a,b", {"a", "b"}},
      {"a,b,", {"a", "b"}},        // a trailing comma adds nothing
      {"a,,b", {"a", "", "b"}},    // adjacent commas give an empty piece
      {",a", {"", "a"}},
      {",", {""}},
      {"", {}},
      {"dir\\a,/x/b", {"dir\\a", "/x/b"}},
      // The GBK unit 81 2C is not a character (trail below 40): its comma counts.
      {"\x81,b", {"\x81", "b"}},
      {"\xD6\xD0,\xB9\xFA", {"\xD6\xD0", "\xB9\xFA"}},
  };
  for (const Case& c : kCases) EXPECT_EQ(c.pieces, Split(c.joined)) << c.joined;
}

TEST(NameListTest, SeparatorsAreGbkAware) {
  EXPECT_TRUE(Has_Separator("dir/a"));
  EXPECT_TRUE(Has_Separator("C:\\dir\\a"));
  EXPECT_FALSE(Has_Separator("plain"));
  EXPECT_FALSE(Has_Separator("ab\x81\x5C" "c"));  // 0x5C is the trail byte of a character
}

}  // namespace
}  // namespace kavu::dictapi
