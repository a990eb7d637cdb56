/*
 * Checks the order of the fixed tables and the binary search that depends on it. The table list
 * drives two sweeps, one over neighbouring entries and one over lookups of each entry, and
 * separate rows then try misses, compare widths and shortened counts.
 */
#include "textclass/char_tables.h"

#include <cstring>
#include <iterator>

#include <gtest/gtest.h>

namespace kavu {
namespace {

struct Table {
  const char* name;
  const char* const* entries;
  int32_t count;
};

// The ASCII and GBK parts are listed beside the full tables they point into, so a wrong offset or
// count for a part shows up in the sweeps.
const Table kTables[] = {
    {"all separators", kAllSentenceSeparators, 8},
    {"ASCII separators", kAsciiSentenceSeparators, kAsciiSentenceSeparatorCount},
    {"GBK separators", kGbkSentenceSeparators, kGbkSentenceSeparatorCount},
    {"ASCII punctuation", kAsciiPunctuation, kAsciiPunctuationCount},
    {"GBK punctuation", kGbkPunctuation, kGbkPunctuationCount},
    {"all punctuation", kAllPunctuation, 84},
};

// Strict order also rules out duplicates, which would leave the index of a match dependent on
// where the search happens to land.
TEST(CharTablesTest, TablesAreStrictlySortedUnsigned) {
  for (const Table& t : kTables) {
    for (int32_t i = 1; i < t.count; ++i) {
      EXPECT_LT(std::strcmp(t.entries[i - 1], t.entries[i]), 0) << t.name << " at " << i;
    }
  }
}

TEST(CharTablesTest, EveryEntryIsFoundAtItsIndex) {
  for (const Table& t : kTables) {
    for (int32_t i = 0; i < t.count; ++i) {
      // Starting from -1 exposes a match that stores no index, even for entry 0.
      int32_t index = -1;
      EXPECT_TRUE(Find_In_Table(t.entries[i], t.entries, t.count, &index, 0)) << t.name << " " << i;
      EXPECT_EQ(i, index) << t.name;
    }
  }
}

TEST(CharTablesTest, AsciiPunctuationLeavesOutPercentAndUnderscore) {
  EXPECT_FALSE(Find_In_Table("%", kAsciiPunctuation, kAsciiPunctuationCount, nullptr, 1));
  EXPECT_FALSE(Find_In_Table("_", kAsciiPunctuation, kAsciiPunctuationCount, nullptr, 1));
  EXPECT_EQ(2u, std::size(kParagraphSeparators));
}

struct FindCase {
  const char* s;
  const char* const* table;
  int32_t count;
  int32_t width;
  bool found;
  int32_t index;
};

// With count 49 the entry A3 FD, at index 49, is outside the searched part and must be missed,
// while count 50 finds it.
TEST(CharTablesTest, FindCases) {
  const FindCase kCases[] = {
      {"!", kAllSentenceSeparators, 8, 0, true, 3},
      {"!x", kAllSentenceSeparators, 8, 0, false, -1},        // whole string
      {"!x", kAsciiSentenceSeparators, 5, 1, true, 3},        // first byte only
      {"\x01", kAllSentenceSeparators, 8, 0, false, -1},      // below the first entry
      {"\xA3\xC0", kAllSentenceSeparators, 8, 0, false, -1},  // above the last entry
      {"\xA3\xBF", kAllSentenceSeparators, 8, 0, true, 7},    // unsigned compare
      {"\xA3\xBF\xD6\xD0", kGbkSentenceSeparators, 3, 2, true, 2},
      {"\xA3\xBF\xD6\xD0", kGbkSentenceSeparators, 3, 0, false, -1},
      {"\xA1\x43", kGbkPunctuation, 50, 2, true, 0},
      {"\xA3\xFD", kGbkPunctuation, 50, 2, true, 49},
      {"\xA3\xFD", kGbkPunctuation, 49, 2, false, -1},        // beyond the count
      {"\xA3", kGbkPunctuation, 50, 2, false, -1},            // stops at the zero byte
      {"", kAsciiPunctuation, 34, 1, false, -1},
      {"x", kAllPunctuation, 84, 0, false, -1},               // between entries
      {"a", kAllPunctuation, 0, 0, false, -1},
  };
  for (const FindCase& c : kCases) {
    int32_t index = -1;
    EXPECT_EQ(c.found, Find_In_Table(c.s, c.table, c.count, &index, c.width)) << c.s;
    // A miss must leave the caller's index untouched, so those rows expect the initial -1.
    EXPECT_EQ(c.index, index) << c.s;
  }
}

}  // namespace
}  // namespace kavu
