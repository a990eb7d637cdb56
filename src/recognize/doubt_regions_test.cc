#include "recognize/doubt_regions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace kavu {
namespace {

using Words = std::vector<std::pair<int32_t, int32_t>>;  // first and last character

struct Marks {
  DictContext context;
  std::vector<uint8_t> doubt;
};

// What Mark_Dictionary_Words reads from a lattice of n characters with
// every character a word and the words given.
Marks Mark(const Words& words, int32_t n) {
  WordLattice lattice;
  lattice.Reset(n);
  for (int32_t i = 0; i < n; ++i) lattice.Add_Edge(i - 1, i, nullptr, 0);
  for (const auto& [first, last] : words) lattice.Add_Edge(first - 1, last, nullptr, 0);
  Marks marks;
  Mark_Dictionary_Words(lattice, n, &marks.context, &marks.doubt);
  return marks;
}

TEST(DoubtRegionsTest, TheContextSaysWhereWordsJoinAndWhatTheyLeaveUncovered) {
  // 0 [1 2] 3 [4 5 6] 7, and [6 7] over the end of the second word.
  const Marks marks = Mark({{1, 2}, {4, 6}, {6, 7}}, 9);
  const DictContext& context = marks.context;
  const bool uncovered[9] = {true, false, false, true, false, false, false, false, true};
  const bool joins[9] = {false, false, true, false, false, true, true, true, false};  // p - 1 and p
  const uint8_t overlapped[9] = {0, 0, 0, 0, 0, 0, 1, 1, 0};
  for (int32_t i = 0; i < 9; ++i) {
    EXPECT_EQ(uncovered[i], context.Uncovered(i)) << i;
    if (i > 0) {
      EXPECT_EQ(joins[i], context.Joins(i)) << i;
    }
    EXPECT_EQ(overlapped[i], marks.doubt[static_cast<size_t>(i)]) << i;
  }
}

TEST(DoubtRegionsTest, ANestedWordIsNoOverlap) {
  EXPECT_EQ(std::vector<uint8_t>(5, 0), Mark({{0, 3}, {1, 2}, {2, 3}}, 5).doubt);
}

// Against the definitions, word by word: the context of Add_Word for every
// word, and doubt at each character of a word that begins inside the
// earlier words and ends beyond all of them (one inside a longer word is
// left to that word's cut).
TEST(DoubtRegionsTest, MarksAsEveryWordOnItsOwnWould) {
  const Words cases[] = {
      {{0, 1}, {0, 2}, {0, 4}},          // several from one character
      {{1, 3}, {2, 5}, {2, 3}, {4, 6}},  // chains of partial overlaps
      {{0, 7}, {1, 2}, {3, 6}, {5, 7}},  // inside a long word
      {{2, 4}, {0, 3}, {3, 5}, {6, 7}},  // added out of order
      {},
  };
  constexpr int32_t n = 8;
  for (const Words& words : cases) {
    const Marks marks = Mark(words, n);
    DictContext expected;
    expected.Reset(n);
    std::vector<uint8_t> doubt(n, 0);
    for (const auto& [first, last] : words) {
      expected.Add_Word(first, last);
      int32_t reach = -1;
      for (const auto& [other_first, other_last] : words) {
        if (other_first < first) reach = std::max(reach, other_last);
      }
      if (first <= reach && reach < last) std::fill(doubt.begin() + first, doubt.begin() + last + 1, uint8_t{1});
    }
    const std::string label = words.empty() ? "none" : std::to_string(words[0].first) + ".." +
                                                           std::to_string(words[0].second);
    EXPECT_EQ(std::vector<uint8_t>(expected.data(), expected.data() + n),
              std::vector<uint8_t>(marks.context.data(), marks.context.data() + n))
        << label;
    EXPECT_EQ(doubt, marks.doubt) << label;
  }
}

TEST(DoubtRegionsTest, StretchesWidenToCutsNoWordCrosses) {
  // Words [2 3] and [5 6] in 9 characters.
  const Marks marks = Mark({{2, 3}, {5, 6}}, 9);
  const struct Case {
    std::vector<int32_t> doubtful;
    std::vector<int32_t> regions;  // [first, end) pairs
  } cases[] = {
      {{}, {}},
      {{0}, {0, 2}},                // one character on, at a cut
      {{4}, {2, 7}},                // on over the words beside it
      {{8}, {7, 9}},
      {{0, 4}, {0, 7}},             // regions that meet merge
      {{0, 1}, {0, 4}},             // a run of doubt is one region
      {{0, 8}, {0, 2, 7, 9}},
      {{3}, {2, 5}},                // inside a word: widened to its start
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> doubt(9, 0);
    for (const int32_t i : c.doubtful) doubt[static_cast<size_t>(i)] = 1;
    std::vector<int32_t> regions = {42};
    Doubt_Regions(marks.context, doubt.data(), 9, &regions);
    EXPECT_EQ(c.regions, regions) << "first doubt " << (c.doubtful.empty() ? -1 : c.doubtful[0]);
  }
}

}  // namespace
}  // namespace kavu
