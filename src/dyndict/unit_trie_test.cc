#include "dyndict/unit_trie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "dictstore/dict_hash.h"
#include "dyndict/unit_trie_test_util.h"
#include "test_util/gbk.h"

namespace kavu::testing {
namespace {

using test_util::Gbk;

TEST_F(UnitTrieTest, AddRewritesTheKeyAndFindsOnlyStoredKeys) {
  std::string key = "A&+&B&+&C";
  ASSERT_TRUE(Unit_Trie_Add(&table(), key.data(), "7"));
  EXPECT_STREQ("ABC", key.c_str());
  EXPECT_TRUE(Find("A&+&B&+&C"));
  EXPECT_FALSE(Find("A"));
  EXPECT_FALSE(Find("A&+&B"));
  EXPECT_FALSE(Find("A&+&B&+&C&+&D"));
  EXPECT_TRUE(Add("A&+&B", "3"));
  std::string info;
  EXPECT_TRUE(Find("A&+&B", &info));
  EXPECT_EQ("3", info);
  EXPECT_FALSE(Add("A&+&B&+&C", "9"));  // duplicate at the deepest level
  EXPECT_FALSE(Add("A&+&B", "9"));      // duplicate at a middle level
  EXPECT_TRUE(Add("A", "1"));
  EXPECT_FALSE(Add("A", "9"));          // duplicate at the root
  EXPECT_TRUE(Find("A&+&B&+&C", &info));
  EXPECT_EQ("7", info);
}

TEST_F(UnitTrieTest, EmptyKeysAndEmptyPiecesAreNeverStored) {
  EXPECT_FALSE(Add(""));
  EXPECT_FALSE(Add("&+&"));
  EXPECT_FALSE(Find(""));
  ASSERT_TRUE(Add("A&+&&+&B&+&", "1"));  // empty pieces are skipped
  EXPECT_TRUE(Find("A&+&B"));
}

TEST_F(UnitTrieTest, FindGivesTheInfoPlaceAndTheFrequency) {
  ASSERT_TRUE(Add("ab&+&cd", "  -42x"));
  ASSERT_TRUE(Add("ab", "17"));
  std::string key = "ab&+&cd";
  DynInfoString** place = nullptr;
  int32_t frequency = 0;
  ASSERT_TRUE(Unit_Trie_Find(table(), key.data(), &place, &frequency));
  EXPECT_EQ(-42, frequency);
  // The handle stays the same when its text changes; the next find sees it.
  DynInfoString* handle = *place;
  Set_Info_Text(handle, "99");
  key = "ab&+&cd";
  ASSERT_TRUE(Unit_Trie_Find(table(), key.data(), &place, &frequency));
  EXPECT_EQ(handle, *place);
  EXPECT_EQ(99, frequency);
  EXPECT_STREQ("99", *Info_Handle(handle));
  key = "ab";
  ASSERT_TRUE(Unit_Trie_Find(table(), key.data(), &place, &frequency));
  EXPECT_EQ(17, frequency);
}

TEST_F(UnitTrieTest, WordsAreOneUnitEachAndGetEmptyHandles) {
  const char* words[] = {"the", "big", "dog"};
  DynInfoString* added = nullptr;
  ASSERT_TRUE(Unit_Trie_Add_Words(&table(), words, 3, &added));
  ASSERT_NE(nullptr, added);
  EXPECT_STREQ("", added->text);
  DynInfoString* found = nullptr;
  EXPECT_TRUE(Unit_Trie_Find_Words(table(), words, 3, &found));
  EXPECT_EQ(added, found);
  EXPECT_FALSE(Unit_Trie_Find_Words(table(), words, 2, &found));
  EXPECT_FALSE(Unit_Trie_Add_Words(&table(), words, 3, &found));
  const char* with_empty[] = {"the", ""};
  EXPECT_FALSE(Unit_Trie_Add_Words(&table(), with_empty, 2, &found));
  EXPECT_FALSE(Unit_Trie_Add_Words(&table(), words, 0, &found));
  // The string key with separators names the same sequence.
  EXPECT_TRUE(Find("the&+&big&+&dog"));
}

TEST_F(UnitTrieTest, SaveWritesSortedChildrenDepthFirstWithCrLf) {
  ASSERT_TRUE(Add("X&+&c", "3"));
  ASSERT_TRUE(Add("X&+&a", "1"));
  ASSERT_TRUE(Add("X&+&b", "2"));
  ASSERT_TRUE(Add("X&+&a&+&z", "4"));
  ASSERT_TRUE(Add("X", "0"));
  EXPECT_EQ("X\t0\r\nXa\t1\r\nXaz\t4\r\nXb\t2\r\nXc\t3\r\n", Saved());
}

// A level compares the first eight bytes of its units at once: units that
// share them are told apart, and ordered, by the bytes after them.
TEST_F(UnitTrieTest, UnitsSharingTheirFirstEightBytesStayApartAndSorted) {
  const std::vector<std::string> units = {"ABCDEFGHb", "ABCDEFGH", "ABCDEFGHa", "ABCDEFG",
                                          "ABCDEFGHab", "ABCDEFGI", "\xB0\xA1", "z"};
  for (size_t i = 0; i < units.size(); ++i) {
    ASSERT_TRUE(Add("X&+&" + units[i], std::to_string(i))) << units[i];
  }
  for (size_t i = 0; i < units.size(); ++i) {
    std::string info;
    EXPECT_TRUE(Find("X&+&" + units[i], &info)) << units[i];
    EXPECT_EQ(std::to_string(i), info) << units[i];
  }
  for (const char* absent : {"X&+&ABCDEFGHc", "X&+&ABCDEFGHa&+&b", "X&+&ABCDEF", "X&+&ABCDEFGHI"}) {
    EXPECT_FALSE(Find(absent)) << absent;
  }
  EXPECT_FALSE(Add("X&+&ABCDEFGHab", "9"));
  EXPECT_EQ(
      "XABCDEFG\t3\r\nXABCDEFGH\t1\r\nXABCDEFGHa\t2\r\nXABCDEFGHab\t4\r\nXABCDEFGHb\t0\r\n"
      "XABCDEFGI\t5\r\nXz\t7\r\nX\xB0\xA1\t6\r\n",
      Saved());
}

// Hundreds of children under one node, added in no order: each is found,
// nothing else is, and they are saved in byte order.
TEST_F(UnitTrieTest, LargeLevelsStaySortedAndSearchable) {
  std::vector<std::string> words;
  for (int i = 0; i < 300; ++i) {
    words.push_back({static_cast<char>(0xB0 + i / 94), static_cast<char>(0xA1 + i % 94)});
  }
  std::vector<std::string> shuffled = words;
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(11));
  for (const std::string& word : shuffled) ASSERT_TRUE(Add("R&+&" + word + "&+&t", word));
  std::string expected;
  for (const std::string& word : words) {
    std::string info;
    EXPECT_TRUE(Find("R&+&" + word + "&+&t", &info));
    EXPECT_EQ(word, info);
    EXPECT_FALSE(Find("R&+&" + word));
    EXPECT_FALSE(Find("R&+&" + word + "&+&u"));
    expected += "R" + word + "t\t" + word + "\r\n";
  }
  EXPECT_FALSE(Find("R&+&\xB4\xA1&+&t"));  // sorts after every child
  EXPECT_FALSE(Find("R&+&\xB0\xA0&+&t"));  // sorts before every child
  EXPECT_EQ(expected, Saved());
}

// The place a find gives for an item below the root keeps holding the
// item's handle while the level around the item grows.
TEST_F(UnitTrieTest, InfoPlacesOutliveGrowingLevels) {
  ASSERT_TRUE(Add("P&+&m", "5"));
  std::string key = "P&+&m";
  DynInfoString** place = nullptr;
  ASSERT_TRUE(Unit_Trie_Find(table(), key.data(), &place, nullptr));
  DynInfoString* handle = *place;
  for (char c = 'A'; c <= 'z'; ++c) {
    if (c != 'm') {
      ASSERT_TRUE(Add(std::string("P&+&") + c, "1"));
    }
  }
  EXPECT_EQ(handle, *place);
  Set_Info_Text(*place, "8");
  std::string info;
  EXPECT_TRUE(Find("P&+&m", &info));
  EXPECT_EQ("8", info);
}

TEST_F(UnitTrieTest, EndsListsStoredPrefixesShortestFirst) {
  ASSERT_TRUE(Add("A", "5"));
  ASSERT_TRUE(Add("A&+&B&+&C", "7"));
  int32_t ends[4] = {};
  int32_t frequencies[4] = {};
  std::string text = "A&+&B&+&C";
  EXPECT_EQ(2, Unit_Trie_Ends(table(), text.data(), 0, ends, frequencies, 4));
  EXPECT_STREQ("ABC", text.c_str());
  EXPECT_EQ(1, ends[0]);
  EXPECT_EQ(3, ends[1]);
  EXPECT_EQ(5, frequencies[0]);
  EXPECT_EQ(7, frequencies[1]);

  text = "A&+&B&+&C";
  int32_t one_end = -9, one_frequency = -9;
  EXPECT_EQ(-1, Unit_Trie_Ends(table(), text.data(), 0, &one_end, &one_frequency, 1));
  EXPECT_EQ(1, one_end);
  EXPECT_EQ(5, one_frequency);

  // From an offset: the bytes before it stay, offsets count from the start.
  text = "zz&+&A&+&B&+&C&+&D";
  EXPECT_EQ(2, Unit_Trie_Ends(table(), text.data(), 5, ends, frequencies, 4));
  EXPECT_STREQ("zz&+&ABCD", text.c_str());
  EXPECT_EQ(6, ends[0]);
  EXPECT_EQ(8, ends[1]);

  text = "Q&+&A";
  EXPECT_EQ(0, Unit_Trie_Ends(table(), text.data(), 0, ends, frequencies, 4));
}

TEST_F(UnitTrieTest, ClearEmptiesEverySlotAndKeepsTheTableUsable) {
  ASSERT_TRUE(Add("A&+&B", "1"));
  ASSERT_TRUE(Add("C", "2"));
  EXPECT_EQ(1024, Unit_Trie_Clear(&table()));
  EXPECT_FALSE(Find("A&+&B"));
  EXPECT_FALSE(Find("C"));
  for (int32_t slot = 0; slot < table().slot_count(); ++slot) ASSERT_EQ(nullptr, table().entry(slot));
  EXPECT_TRUE(Add("A&+&B", "3"));
  EXPECT_TRUE(Find("A&+&B"));
}

TEST(UnitTrieWithoutSlots, FindsNothing) {
  ItemTable table;
  std::string key = "A&+&B";
  EXPECT_FALSE(Unit_Trie_Add(&table, key.data(), "1"));
  key = "A&+&B";
  EXPECT_FALSE(Unit_Trie_Find(table, key.data(), nullptr, nullptr));
  int32_t ends[2], frequencies[2];
  key = "A";
  EXPECT_EQ(0, Unit_Trie_Ends(table, key.data(), 0, ends, frequencies, 2));
  std::string path;
  Unit_Trie_Path_Text(table, "A", &path);
  EXPECT_EQ("1 -1 ", path);  // the unit is cut, but no slot can be had
}

class CharacterTrieTest : public UnitTrieTest {
 protected:
  void SetUp() override { Make_Table(7, 524288); }
};

TEST_F(CharacterTrieTest, FirstUnitIsTheLongestRunWithinTheLimit) {
  const std::string word = Gbk("中国人民");
  ASSERT_TRUE(Add(word));
  EXPECT_EQ(word, Gbk("中国人民"));  // character keys are not rewritten
  EXPECT_TRUE(Find(Gbk("中国人民")));
  EXPECT_FALSE(Find(Gbk("中国人")));
  std::string path;
  Unit_Trie_Path_Text(table(), word, &path);
  // 中国 (4 bytes, slot 518826), then a chain of two single non-items 人, 民.
  EXPECT_EQ("4 518826 3 1 0 4 2 ", path);
  path.clear();
  Unit_Trie_Path_Text(table(), "abc", &path);
  EXPECT_EQ("3 58670 ", path);
  ASSERT_TRUE(Add("abcde"));  // first unit abcd, then e
  path.clear();
  Unit_Trie_Path_Text(table(), "abcde", &path);
  EXPECT_EQ("4 " + std::to_string(Hash_Initial("abcd", 4, 524287)) + " 3 1 0 1 1 ", path);
}

TEST_F(CharacterTrieTest, PathTextTellsLevelsWithSeveralChildrenByPosition) {
  // Below ab: a single non-item child c, then the three children x, y, z.
  for (const char* word : {"abcdx", "abcdy", "abcdz"}) ASSERT_TRUE(Add(word));
  const std::string prefix = "4 " + std::to_string(Hash_Initial("abcd", 4, 524287)) + " ";
  std::string path;
  Unit_Trie_Path_Text(table(), "abcdy", &path);
  EXPECT_EQ(prefix + "3 3 1 1 1 ", path);
  // Under a key limit of 2: ab, then c (single, non-item) joins the step to
  // the three-child level: segments of 2 bytes over 2 levels.
  dict_.Clear_Tables(&Unit_Trie_Release_Entry);
  Make_Table(7, 524288, 2);
  for (const char* word : {"abcx", "abcy", "abcz"}) ASSERT_TRUE(Add(word));
  const std::string ab = "2 " + std::to_string(Hash_Initial("ab", 2, 524287)) + " ";
  path.clear();
  Unit_Trie_Path_Text(table(), "abcz", &path);
  EXPECT_EQ(ab + "3 3 2 2 2 ", path);
  // A second child beside c: c is told at a two-child level of its own.
  ASSERT_TRUE(Add("abq"));
  path.clear();
  Unit_Trie_Path_Text(table(), "abcz", &path);
  EXPECT_EQ(ab + "3 2 0 1 1 3 3 2 1 1 ", path);
  // A single child that is an item is a step of its own.
  dict_.Clear_Tables(&Unit_Trie_Release_Entry);
  Make_Table(7, 524288, 2);
  for (const char* word : {"abc", "abcdx", "abcdy", "abcdz"}) ASSERT_TRUE(Add(word));
  path.clear();
  Unit_Trie_Path_Text(table(), "abcdz", &path);
  EXPECT_EQ(ab + "3 1 0 1 1 3 3 2 2 2 ", path);
  path.clear();
  Unit_Trie_Path_Text(table(), "abc", &path);
  EXPECT_EQ(ab + "3 1 0 1 1 ", path);
}

TEST_F(CharacterTrieTest, LongChainsAreToldInStepsOfAtMost255Levels) {
  const std::string word = "abcd" + std::string(300, 'x');
  ASSERT_TRUE(Add(word));
  std::string path;
  Unit_Trie_Path_Text(table(), word, &path);
  const std::string slot = std::to_string(Hash_Initial("abcd", 4, 524287));
  EXPECT_EQ("4 " + slot + " 3 1 0 255 255 3 1 0 45 45 ", path);
}

TEST_F(CharacterTrieTest, ReleasingARootKeepsItsSlotTaken) {
  ASSERT_TRUE(Add(Gbk("中国人")));
  Unit_Trie_Release_Root(&table(), Gbk("中国"));
  EXPECT_FALSE(Find(Gbk("中国人")));
  ASSERT_NE(nullptr, table().entry(518826));
  EXPECT_EQ(Gbk("中国"), table().entry(518826)->key);
  EXPECT_TRUE(Add(Gbk("中国人")));
}

}  // namespace
}  // namespace kavu::testing
