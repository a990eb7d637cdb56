#include "dictstore/matching.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <set>
#include <tuple>

#include "dictstore/dictionary.h"
#include "dictstore/edge_candidates.h"
#include "dictstore/index_loader.h"
#include "dictstore/item_table.h"
#include "dictstore/testing/index_writer.h"
#include "dictstore/text_loader.h"
#include "dictstore/word_lattice.h"
#include "test_util/gbk.h"
#include "test_util/log_capture.h"
#include "text/text_scanner.h"

namespace kavu {
namespace {

using test_util::Gbk;
using testing::FixtureItem;

// Loads `items` from index files (arena objects) or from a text file (heap
// objects): the lookups must not see the difference.
class Loaded {
 public:
  Loaded(const std::vector<FixtureItem>& items, bool from_index_files, int32_t slots = 524288,
         int32_t key_limit = 4) {
    index_ = testing::Place_Items(items, slots, key_limit);
    if (from_index_files) {
      testing::Write_Index_Pair(log_.dir() + "/d", index_);
      ok_ = Load_Index_Files(&dict_, log_.dir() + "/d");
    } else {
      std::string text;
      for (const std::string& line : index_.item_lines) text += line + "\r\n";
      testing::Write_File(log_.dir() + "/d.txt", text);
      testing::Write_File(log_.dir() + "/d.ndi", testing::Placement_Text(index_));
      ok_ = Load_Text_Dict_From(&dict_, log_.dir() + "/d.txt", log_.dir());
    }
  }
  bool ok() const { return ok_; }
  const Dictionary& dict() const { return dict_; }
  Dictionary& dict() { return dict_; }
  const testing::PlacedIndex& index() const { return index_; }

 private:
  test_util::LogCapture log_;
  testing::PlacedIndex index_;
  Dictionary dict_;
  bool ok_ = false;
};

bool Has_Word(const Dictionary& dict, const std::string& word) {
  const WordUnits units(word);
  return Find_Word(dict, units.window());
}

// Longest_Word over `text`: the length and the first field or tag code of
// its information ("-" for none).
std::pair<int32_t, std::string> Longest(const Dictionary& dict, const std::string& text) {
  const WordUnits units(text);
  InfoRef info;
  const int32_t length = Longest_Word(dict, units.window(), &info);
  std::string what = "-";
  if (info.info != nullptr && info.info->strings != nullptr) what = info.info->strings[0];
  if (info.info != nullptr && info.info->codes != nullptr) what = std::to_string(info.info->codes[0]);
  return {length, what};
}

class MatchingTest : public ::testing::TestWithParam<bool> {
 protected:
  MatchingTest()
      : loaded_({{Gbk("中国"), "", "3 100 "},
                 {Gbk("中国人"), "people", ""},
                 {Gbk("中国人民银行"), "", ""},
                 {Gbk("人民"), "", "5 10 "},
                 {Gbk("民"), "", ""},
                 {"abcdef", "long", ""}},
                GetParam()) {}
  const Dictionary& dict() const { return loaded_.dict(); }

  Loaded loaded_;
};

TEST_P(MatchingTest, FindWordFollowsTheTrie) {
  ASSERT_TRUE(loaded_.ok());
  for (const char* word : {"中国", "中国人", "中国人民银行", "人民", "民"}) {
    EXPECT_TRUE(Has_Word(dict(), Gbk(word))) << word;
  }
  for (const char* word : {"中国人民", "中", "国", "中国人民银", "人民银行", ""}) {
    EXPECT_FALSE(Has_Word(dict(), Gbk(word))) << word;
  }
  EXPECT_TRUE(Has_Word(dict(), "abcdef"));
  EXPECT_FALSE(Has_Word(dict(), "abcd"));  // key without a word of its own
  EXPECT_FALSE(Has_Word(dict(), "abcdefg"));
}

TEST_P(MatchingTest, GetInfoOfWordsAndNonWords) {
  const ItemInfo* zhongguoren = Get_Info(dict(), Gbk("中国人")).info;
  ASSERT_NE(nullptr, zhongguoren);
  EXPECT_STREQ("people", zhongguoren->strings[0]);
  EXPECT_EQ(zhongguoren, Get_Table_Info(dict(), Gbk("中国人")));
  EXPECT_TRUE(Get_Info(dict(), "abcd").empty());
  EXPECT_TRUE(Get_Info(dict(), Gbk("中国人民")).empty());
  EXPECT_TRUE(Get_Info(dict(), "").empty());
  EXPECT_TRUE(Get_Info(dict(), Gbk("民")).empty());  // a bare word
}

TEST_P(MatchingTest, GetInfoTextCapacity) {
  // "1 3 20 " is 7 bytes with its terminator 8; it ends at the first level.
  char buffer[16] = "untouched";
  EXPECT_FALSE(Get_Info_Text(dict(), Gbk("中国"), buffer, 7));
  ASSERT_TRUE(Get_Info_Text(dict(), Gbk("中国"), buffer, 8));
  EXPECT_STREQ("1 3 20 ", buffer);
  // Below the first level the word is found even when its text does not fit.
  EXPECT_TRUE(Get_Info_Text(dict(), Gbk("中国人"), buffer, 3));
  std::strcpy(buffer, "untouched");
  EXPECT_TRUE(Get_Info_Text(dict(), Gbk("中国人民银行"), buffer, sizeof buffer));
  EXPECT_STREQ("untouched", buffer);  // a word without information
  EXPECT_FALSE(Get_Info_Text(dict(), Gbk("民"), buffer, sizeof buffer));
  EXPECT_FALSE(Get_Info_Text(dict(), Gbk("中国人民"), buffer, sizeof buffer));
}

TEST_P(MatchingTest, LongestWordAtTheStart) {
  using Result = std::pair<int32_t, std::string>;
  EXPECT_EQ(Result(6, "people"), Longest(dict(), Gbk("中国人民")));
  EXPECT_EQ(Result(4, "3"), Longest(dict(), Gbk("中国")));
  EXPECT_EQ(Result(4, "3"), Longest(dict(), Gbk("中国家")));
  EXPECT_EQ(Result(12, "-"), Longest(dict(), Gbk("中国人民银行行长")));
  EXPECT_EQ(Result(4, "5"), Longest(dict(), Gbk("人民")));
  EXPECT_EQ(Result(0, "-"), Longest(dict(), Gbk("国家")));
  EXPECT_EQ(Result(2, "-"), Longest(dict(), Gbk("民国")));  // the shorter key is tried
  EXPECT_EQ(Result(0, "-"), Longest(dict(), "abcdx"));
  EXPECT_EQ(Result(6, "long"), Longest(dict(), "abcdefgh"));
}

TEST_P(MatchingTest, AllMatchesAddsEveryWordShortestFirst) {
  const std::string body = Gbk("中国人民银行");
  const WordUnits units(body);
  WordLattice lattice;
  lattice.Reset(units.window().count);
  All_Matches(dict(), units.window(), &lattice, 7);
  std::set<std::pair<int32_t, int32_t>> edges;
  for (int32_t s = -1; s < 5; ++s) {
    for (int32_t e = s + 1; e < 6; ++e) {
      if (lattice.State(s, e) != WordLattice::kNoEdge) {
        edges.insert({s, e});
        EXPECT_EQ(7, lattice.Tag(s, e));
      }
    }
  }
  const std::set<std::pair<int32_t, int32_t>> want{{-1, 1}, {-1, 2}, {-1, 5}, {1, 3}, {2, 3}};
  EXPECT_EQ(want, edges);
  EXPECT_EQ(3, lattice.Out_Degree(-1));
  EXPECT_EQ(WordLattice::kBareEdge, lattice.State(2, 3));  // 民 has no information
  EXPECT_EQ(WordLattice::kItemEdge, lattice.State(-1, 2));
  EXPECT_STREQ("people", lattice.Item(-1, 2)->strings[0]);
}

TEST_P(MatchingTest, AllMatchesKeepsToTheStartsGiven) {
  const std::string body = Gbk("中国人民银行");
  const WordUnits units(body);
  using Edges = std::set<std::pair<int32_t, int32_t>>;
  const struct Case {
    int32_t first_start;
    int32_t last_start;
    Edges want;
  } cases[] = {
      {0, -1, {}},
      {0, 0, {{-1, 1}, {-1, 2}, {-1, 5}}},
      {0, 2, {{-1, 1}, {-1, 2}, {-1, 5}, {1, 3}}},
      {0, 5, {{-1, 1}, {-1, 2}, {-1, 5}, {1, 3}, {2, 3}}},
      {-4, 5, {{-1, 1}, {-1, 2}, {-1, 5}, {1, 3}, {2, 3}}},
      {1, 5, {{1, 3}, {2, 3}}},
      {3, 3, {{2, 3}}},
      {4, 5, {}},
  };
  for (const Case& c : cases) {
    WordLattice lattice;
    lattice.Reset(units.window().count);
    All_Matches(dict(), units.window(), &lattice, 7, c.first_start, c.last_start);
    Edges edges;
    for (int32_t s = -1; s < 5; ++s) {
      for (int32_t e = s + 1; e < 6; ++e) {
        if (lattice.State(s, e) != WordLattice::kNoEdge) edges.insert({s, e});
      }
    }
    EXPECT_EQ(c.want, edges) << "starts " << c.first_start << " to " << c.last_start;
  }
}

TEST_P(MatchingTest, NoWordIsLongerThanTheBound) {
  // Without the match trie of a registered dictionary there is no bound.
  EXPECT_EQ(INT32_MAX, Longest_Word_Units(dict()));
  loaded_.dict().table().Build_Key_Index();
  // 中国人民银行 and abcdef are six units long; the bound may be above.
  const int32_t longest = Longest_Word_Units(dict());
  EXPECT_GE(longest, 6);
  EXPECT_LE(longest, dict().table().key_limit() + 6);
}

// Which characters of the other width the words hold, in their keys and in
// the segments below: the lookups of a body spelled in that width are left
// out for a dictionary without them.
TEST_P(MatchingTest, WidthFormsOfTheWords) {
  const struct {
    std::vector<std::string> words;
    bool ascii;
    bool full_width;
  } cases[] = {
      {{Gbk("中国"), Gbk("人民")}, false, false},
      {{Gbk("中国"), "C++"}, true, false},
      {{Gbk("１９９８年")}, false, true},
      {{Gbk("中国人民ＡＢ")}, false, true},   // below the first-level key
      {{Gbk("中国人民AB")}, true, false},
      {{Gbk("B站"), Gbk("５Ｇ")}, true, true},
      // The trail byte 46 of 镕 (E946) is no ASCII character.
      {{Gbk("朱镕基"), Gbk("镕")}, false, false},
  };
  for (const auto& c : cases) {
    std::vector<FixtureItem> items;
    for (const std::string& word : c.words) items.push_back({word, "", ""});
    Loaded loaded(items, GetParam());
    ASSERT_TRUE(loaded.ok());
    // Without a match trie nothing is known.
    EXPECT_TRUE(Word_Width_Forms(loaded.dict()).ascii);
    EXPECT_TRUE(Word_Width_Forms(loaded.dict()).full_width);
    loaded.dict().table().Build_Key_Index();
    const WidthForms forms = Word_Width_Forms(loaded.dict());
    EXPECT_EQ(c.ascii, forms.ascii) << test_util::Utf8(c.words[0]);
    EXPECT_EQ(c.full_width, forms.full_width) << test_util::Utf8(c.words[0]);
  }
}

TEST_P(MatchingTest, LongestEndOverTheWholeText) {
  const std::string text = Gbk("是中国人民银行");
  TextScanner scanner;
  scanner.Set_Text(text.c_str(), -1, false, 0, false);
  const UnitWindow window = Text_Window(scanner);
  int32_t slot = 0;
  const std::string key = Gbk("中国");
  ASSERT_TRUE(dict().table().Find_Slot(key.data(), 4, &slot));
  const ItemEntry* entry = dict().table().entry(slot);
  ASSERT_NE(nullptr, entry);
  EXPECT_EQ(6, Longest_End(*entry, window, 2));  // 中国人民银行 ends at unit 6
  // Text cut after 中国人民: only 中国人 (unit 3) lies beyond the key.
  scanner.Set_Text(text.c_str(), 10, false, 0, false);
  EXPECT_EQ(3, Longest_End(*entry, Text_Window(scanner), 2));
  // Starting at 人 (key 人民): only the entry's own word.
  const std::string renmin = Gbk("人民");
  ASSERT_TRUE(dict().table().Find_Slot(renmin.data(), 4, &slot));
  EXPECT_EQ(4, Longest_End(*dict().table().entry(slot), window, 4));
}

INSTANTIATE_TEST_SUITE_P(IndexFilesAndTextFile, MatchingTest, ::testing::Bool());

TEST(BodyWindowTest, FollowsTheScannerBody) {
  const std::string text = Gbk("你好。中国人");
  TextScanner scanner;
  scanner.Set_Text(text.c_str(), -1, true, 0, false);
  ASSERT_EQ(TextScanner::kSentence, scanner.Next_Item(ScanKind::kSimple, 1024, false));
  ASSERT_EQ(TextScanner::kSentence, scanner.Next_Item(ScanKind::kSimple, 1024, false));
  const UnitWindow body = Body_Window(scanner);
  EXPECT_EQ(3, body.count);
  EXPECT_EQ(6, body.start);
  EXPECT_EQ(12, body.Last_End());
  Loaded loaded({{Gbk("中国"), "", ""}, {Gbk("国人"), "", ""}}, true);
  WordLattice lattice;
  lattice.Reset(body.count);
  All_Matches(loaded.dict(), body, &lattice, 1);
  EXPECT_EQ(WordLattice::kBareEdge, lattice.State(-1, 1));
  EXPECT_EQ(WordLattice::kBareEdge, lattice.State(0, 2));
  EXPECT_EQ(1, lattice.Out_Degree(-1));
}

class PatternMatchingTest : public ::testing::Test {
 protected:
  void Load(const std::string& name, const std::vector<std::string>& lines) {
    const std::string path = log_.dir() + "/" + name;
    testing::Write_File(path, testing::Pattern_Records(lines));
    ASSERT_TRUE(Load_Index_Files(&dict_, path));
  }
  test_util::LogCapture log_;
  Dictionary dict_;
};

TEST_F(PatternMatchingTest, Mode9LookupsAndInfoText) {
  Load("p.ptd", {"ab\tx", "abc", "b\ty"});
  char buffer[8];
  ASSERT_TRUE(Get_Info_Text(dict_, "ab", buffer, sizeof buffer));
  EXPECT_STREQ("x", buffer);
  EXPECT_FALSE(Get_Info_Text(dict_, "ab", buffer, 1));
  EXPECT_FALSE(Get_Info_Text(dict_, "ac", buffer, sizeof buffer));
  EXPECT_FALSE(Get_Info_Text(dict_, "abc", buffer, sizeof buffer));
  EXPECT_TRUE(Has_Word(dict_, "ab"));
  EXPECT_TRUE(Has_Word(dict_, "abc"));
  EXPECT_FALSE(Has_Word(dict_, ""));
  EXPECT_STREQ("y", Get_Info(dict_, "b").text);
  EXPECT_EQ(nullptr, Get_Table_Info(dict_, "b"));
}

TEST_F(PatternMatchingTest, LongestWordCountsOnlyWordsWithInformation) {
  Load("p.ptd", {"ab\tx", "abc"});
  const auto longest = [&](const std::string& text, InfoRef* info) {
    const WordUnits units(text);
    return Longest_Word(dict_, units.window(), info);
  };
  InfoRef info;
  EXPECT_EQ(1, longest("abd", &info));
  EXPECT_STREQ("x", info.text);
  EXPECT_EQ(0, longest("abcd", &info));  // abc matches but has no information
  EXPECT_TRUE(info.empty());
  info.text = "kept";
  EXPECT_EQ(0, longest("zz", &info));
  EXPECT_STREQ("kept", info.text);
}

TEST_F(PatternMatchingTest, Mode10GivesTheFirstField) {
  Load("p.ptn", {"ab\tf1\tf2", "cd"});
  char buffer[8];
  ASSERT_TRUE(Get_Info_Text(dict_, "ab", buffer, sizeof buffer));
  EXPECT_STREQ("f1", buffer);
  EXPECT_FALSE(Get_Info_Text(dict_, "cd", buffer, sizeof buffer));
  ASSERT_NE(nullptr, Get_Info(dict_, "ab").info);
  EXPECT_EQ(2, Get_Info(dict_, "ab").info->count);
}

// Random GBK and ASCII dictionaries against a std::map reference.
class DifferentialTest : public ::testing::TestWithParam<bool> {};

const std::vector<std::string>& Alphabet() {
  static const std::vector<std::string> letters{Gbk("中"), Gbk("国"), Gbk("人"), "a", "b", "\x81\x30\x81\x30"};
  return letters;
}

std::string Random_Text(std::mt19937* random, int max_chars) {
  std::string text;
  const int n = 1 + static_cast<int>((*random)() % static_cast<unsigned>(max_chars));
  for (int i = 0; i < n; ++i) text += Alphabet()[(*random)() % Alphabet().size()];
  return text;
}

// The first-level key Longest_Word and Find_Word use: whole characters, 4 bytes at most.
std::string Key_Of(const std::string& text) {
  const WordUnits units(text);
  int32_t end = 0;
  for (int32_t i = 0; i < units.window().count && units.window().End(i) <= 4; ++i) end = units.window().End(i);
  return text.substr(0, static_cast<size_t>(end));
}

TEST_P(DifferentialTest, FindWordLongestWordAndAllMatchesAgreeWithAMap) {
  std::mt19937 random(GetParam() ? 11 : 12);
  std::map<std::string, std::string> reference;
  while (reference.size() < 400) {
    const std::string word = Random_Text(&random, 6);
    if (Key_Of(word).empty()) continue;
    reference.emplace(word, std::to_string(reference.size()));
  }
  std::vector<FixtureItem> items;
  for (const auto& [word, info] : reference) items.push_back({word, info, ""});
  Loaded loaded(items, GetParam());
  ASSERT_TRUE(loaded.ok());
  std::set<std::string> keys;
  for (const auto& entry : reference) keys.insert(Key_Of(entry.first));

  for (int round = 0; round < 2000; ++round) {
    const std::string text = Random_Text(&random, 8);
    const bool in_map = reference.count(text) != 0;
    ASSERT_EQ(in_map, Has_Word(loaded.dict(), text)) << test_util::Utf8(text);

    // Longest_Word: the longest word below the longest first-level key of a
    // prefix that the table holds.
    const WordUnits units(text);
    const UnitWindow& w = units.window();
    int32_t want = 0;
    std::string want_info = "-";
    for (int32_t k = w.count - 1; k >= 0; --k) {
      const std::string key = text.substr(0, static_cast<size_t>(w.End(k)));
      if (w.End(k) > 4 || keys.count(key) == 0) continue;
      for (int32_t e = w.count - 1; e >= k; --e) {
        const std::string prefix = text.substr(0, static_cast<size_t>(w.End(e)));
        if (reference.count(prefix) != 0 && Key_Of(prefix) == key) {
          want = w.End(e);
          want_info = reference[prefix];
          break;
        }
      }
      break;
    }
    ASSERT_EQ(std::make_pair(want, want_info), Longest(loaded.dict(), text)) << test_util::Utf8(text);

    WordLattice lattice;
    lattice.Reset(w.count);
    All_Matches(loaded.dict(), w, &lattice, 0);
    for (int32_t s = -1; s < w.count - 1; ++s) {
      for (int32_t e = s + 1; e < w.count; ++e) {
        const std::string piece = text.substr(static_cast<size_t>(w.End(s)),
                                              static_cast<size_t>(w.End(e) - w.End(s)));
        const auto found = reference.find(piece);
        ASSERT_EQ(found != reference.end(), lattice.State(s, e) == WordLattice::kItemEdge)
            << test_util::Utf8(text) << " " << s << " " << e;
        if (found != reference.end()) {
          EXPECT_EQ(found->second, lattice.Item(s, e)->strings[0]);
        }
      }
    }
  }
}

// The candidates of an edge as the lattice gives them; unknown ones are
// computed from its state and item.
std::vector<std::pair<int32_t, int32_t>> Edge_Pairs(const WordLattice& lattice, int32_t s, int32_t e) {
  std::vector<std::pair<int32_t, int32_t>> pairs;
  const CandidateRef ref = lattice.Candidates(s, e);
  if (ref.is_one()) {
    pairs.emplace_back(ref.tag(), ref.score());
  } else if (ref.known()) {
    for (const EdgeCandidate* c = ref.list(); c->tag >= 0; ++c) pairs.emplace_back(c->tag, c->score);
  } else {
    int16_t tags[kCandidateSlots];
    int32_t scores[kCandidateSlots];
    const int32_t count = Edge_Candidates(lattice.State(s, e), lattice.Item(s, e), tags, scores);
    for (int32_t i = 0; i < count; ++i) pairs.emplace_back(tags[i], scores[i]);
  }
  return pairs;
}

// Through the key index, All_Matches walks its match trie instead of the
// table: the lattice must come out the same, cell for cell, with the
// candidates the items give. Crowded slot arrays make short keys find longer
// entries; long segments, texts with zero and stray bytes and keys of other
// lengths than two and four bytes take the ways around the integer compare.
TEST_P(DifferentialTest, AllMatchesThroughTheKeyIndexAgreesWithProbing) {
  const std::vector<std::string> alphabet{Gbk("中"), Gbk("国"), Gbk("人"), Gbk("民"), "a", "b",
                                          "\x81\x30\x81\x30"};
  const std::vector<std::string> noise{std::string(1, '\0'), "\x80", "\xFF", "\xB0"};
  for (const int32_t key_limit : {4, 6}) {
    std::mt19937 random(GetParam() ? 21 + key_limit : 31 + key_limit);
    const auto pick = [&](const std::vector<std::string>& from) { return from[random() % from.size()]; };
    std::map<std::string, FixtureItem> words;
    while (words.size() < 300) {
      std::string word;
      const int32_t chars = 1 + static_cast<int32_t>(random() % 9);
      for (int32_t i = 0; i < chars; ++i) word += pick(alphabet);
      FixtureItem item{word, "", ""};
      switch (random() % 4) {
        case 0:
          break;  // a word without information
        case 1:
          item.info = "f" + std::to_string(words.size());
          break;
        default:
          for (int32_t i = 0, n = 1 + static_cast<int32_t>(random() % 4); i < n; ++i) {
            const uint32_t tag = random() % 6 == 0 ? 50 + random() % 3 : random() % 50;
            item.pos_pairs += std::to_string(tag) + " " + std::to_string(random() % 1000) + " ";
          }
      }
      words.emplace(word, item);
    }
    std::vector<FixtureItem> items;
    for (const auto& entry : words) items.push_back(entry.second);
    Loaded probed(items, GetParam(), 512, key_limit);
    Loaded indexed(items, GetParam(), 512, key_limit);
    ASSERT_TRUE(probed.ok() && indexed.ok());
    ASSERT_EQ(key_limit, indexed.dict().table().key_limit());
    indexed.dict().table().Build_Key_Index();
    ASSERT_NE(nullptr, indexed.dict().table().key_index());
    ASSERT_NE(nullptr, indexed.dict().table().key_index()->match_trie());

    for (int32_t round = 0; round < 1500; ++round) {
      std::string text;
      for (int32_t i = 0, n = 1 + static_cast<int32_t>(random() % 14); i < n; ++i) {
        text += random() % 8 == 0 ? pick(noise) : pick(alphabet);
      }
      const WordUnits units(text);
      const UnitWindow& w = units.window();
      WordLattice want;
      WordLattice got;
      want.Reset(w.count);
      got.Reset(w.count);
      All_Matches(probed.dict(), w, &want, 3);
      All_Matches(indexed.dict(), w, &got, 3);
      for (int32_t s = -1; s < w.count - 1; ++s) {
        ASSERT_EQ(want.Out_Degree(s), got.Out_Degree(s)) << test_util::Utf8(text) << " " << s;
        for (int32_t e = s + 1; e < w.count; ++e) {
          ASSERT_EQ(want.State(s, e), got.State(s, e)) << test_util::Utf8(text) << " " << s << " " << e;
          if (want.State(s, e) == WordLattice::kNoEdge) continue;
          EXPECT_EQ(want.Tag(s, e), got.Tag(s, e));
          // Same item: the two loads hold equal copies, so compare what they say.
          const ItemInfo* a = want.Item(s, e);
          const ItemInfo* b = got.Item(s, e);
          ASSERT_EQ(a == nullptr, b == nullptr);
          if (a != nullptr && a->strings != nullptr && a->codes == nullptr) {
            EXPECT_STREQ(a->strings[0], b->strings[0]);
          }
          EXPECT_EQ(Edge_Pairs(want, s, e), Edge_Pairs(got, s, e))
              << test_util::Utf8(text) << " " << s << " " << e;
          EXPECT_TRUE(got.Candidates(s, e).known());
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(IndexFilesAndTextFile, DifferentialTest, ::testing::Bool());

}  // namespace
}  // namespace kavu
