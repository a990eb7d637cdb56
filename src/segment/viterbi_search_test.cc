#include "segment/viterbi_search.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "dictstore/item_record.h"

namespace kavu {
namespace {

// An ItemInfo over vectors the test keeps.
class TestItem {
 public:
  TestItem(std::vector<uint8_t> codes, std::vector<int32_t> values)
      : codes_(std::move(codes)), values_(std::move(values)) {
    info_.codes = codes_.data();
    info_.values = values_.data();
    info_.count = static_cast<int16_t>(codes_.size());
  }
  explicit TestItem(std::vector<std::string> fields, int32_t kind = 0) : fields_(std::move(fields)) {
    for (std::string& f : fields_) field_ptrs_.push_back(f.data());
    info_.strings = field_ptrs_.data();
    info_.count = static_cast<int16_t>(fields_.size());
    info_.kind = kind;
  }
  const ItemInfo* info() const { return &info_; }

 private:
  std::vector<uint8_t> codes_;
  std::vector<int32_t> values_;
  std::vector<std::string> fields_;
  std::vector<char*> field_ptrs_;
  ItemInfo info_;
};

// A model with every start score `start` and every transition `trans`
// (padded as TagModel::Fill pads it).
void Flat_Model(TagModel* model, int32_t start, int32_t trans) {
  model->Fill([&](const char* key) {
    (void)key;
    return 0;
  });
  for (int32_t t = 0; t < kModelTagCount; ++t) model->start[t] = start;
  for (int32_t u = 0; u < kModelTagCount; ++u) {
    for (int32_t t = 0; t < kModelTagCount; ++t) model->transition[u][t] = trans;
  }
}

struct Word {
  int32_t end;
  int16_t tag;
  bool operator==(const Word&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Word& w) { return os << w.end << "/" << w.tag; }

// Body characters of two bytes each: character p ends at 2 * (p + 1).
std::vector<Word> Search(const WordLattice& lattice, int32_t n, const TagModel& model,
                         DpWorkspace* w) {
  w->Reserve(n);
  Viterbi_Search(lattice, n, model, w);
  std::vector<int32_t> ends(static_cast<size_t>(n));
  for (int32_t p = 0; p < n; ++p) ends[static_cast<size_t>(p)] = 2 * (p + 1);
  std::vector<int32_t> end_pos(static_cast<size_t>(n) + 1, -7);
  std::vector<int16_t> pos(static_cast<size_t>(n) + 1, -7);
  const int32_t k = Walk_Back(w, n, ends.data(), end_pos.data(), pos.data(), 0);
  std::vector<Word> words;
  for (int32_t i = 0; i < k; ++i) words.push_back({end_pos[static_cast<size_t>(i)], pos[static_cast<size_t>(i)]});
  EXPECT_EQ(-7, end_pos[static_cast<size_t>(k)]) << "wrote past its words";
  return words;
}

TEST(EdgeCandidatesTest, ListsTheUsableTagsOfAnEdge) {
  const TestItem pos_list({38, 50, 20, 60, 1}, {11, 12, 13, 14, 15});
  const TestItem named({3, 255, 4}, {5, 6, 7});
  const TestItem fields({"a", "b"});
  const TestItem scored({"3.79", "x"}, kScoreLoadMode);
  const TestItem scored_negative({"-1.25"}, kScoreLoadMode);
  const TestItem scored_text({"abc"}, kScoreLoadMode);
  const TestItem empty_list({}, std::vector<int32_t>{});
  struct Case {
    const char* name;
    uint8_t state;
    const ItemInfo* item;
    std::vector<int16_t> tags;
    std::vector<int32_t> scores;
  } const cases[] = {
      {"tag 50 skipped, above 50 ends", WordLattice::kItemEdge, pos_list.info(), {38, 20}, {11, 13}},
      {"a named tag ends the list", WordLattice::kItemEdge, named.info(), {3}, {5}},
      {"bare edge", WordLattice::kBareEdge, nullptr, {20}, {10}},
      {"field list without tags", WordLattice::kItemEdge, fields.info(), {20}, {10}},
      {"empty list", WordLattice::kItemEdge, empty_list.info(), {20}, {10}},
      {"kind 8 first field", WordLattice::kItemEdge, scored.info(), {20}, {37}},
      {"kind 8 rounds down", WordLattice::kItemEdge, scored_negative.info(), {20}, {-13}},
      {"kind 8 not a number", WordLattice::kItemEdge, scored_text.info(), {20}, {0}},
  };
  for (const Case& c : cases) {
    int16_t tags[kCandidateSlots];
    int32_t scores[kCandidateSlots];
    const int32_t count = Edge_Candidates(c.state, c.item, tags, scores);
    ASSERT_EQ(static_cast<int32_t>(c.tags.size()), count) << c.name;
    EXPECT_EQ(c.tags, std::vector<int16_t>(tags, tags + count)) << c.name;
    EXPECT_EQ(c.scores, std::vector<int32_t>(scores, scores + count)) << c.name;
    EXPECT_EQ(-1, tags[count]) << c.name;
  }
}

TEST(EdgeCandidatesTest, StopsWhereTheBuffersEnd) {
  const TestItem many(std::vector<uint8_t>(60, 7), std::vector<int32_t>(60, 1));
  int16_t tags[kCandidateSlots];
  int32_t scores[kCandidateSlots];
  EXPECT_EQ(kCandidateSlots - 1, Edge_Candidates(WordLattice::kItemEdge, many.info(), tags, scores));
  EXPECT_EQ(-1, tags[kCandidateSlots - 1]);
}

class ViterbiTest : public ::testing::Test {
 protected:
  void SetUp() override { Flat_Model(&model_, 0, 0); }
  const ItemInfo* Item(std::vector<uint8_t> codes, std::vector<int32_t> values) {
    return items_.emplace_back(std::move(codes), std::move(values)).info();
  }
  std::vector<Word> Run(int32_t n) { return Search(lattice_, n, model_, &w_); }

  TagModel model_;
  WordLattice lattice_;
  DpWorkspace w_;
  std::deque<TestItem> items_;
};

TEST_F(ViterbiTest, EqualScoresGoToTheLongerLastWord) {
  lattice_.Reset(2);
  lattice_.Add_Edge(-1, 0, Item({1}, {5}), 0);
  lattice_.Add_Edge(0, 1, Item({2}, {5}), 0);
  lattice_.Add_Edge(-1, 1, Item({3}, {10}), 0);
  EXPECT_EQ((std::vector<Word>{{4, 3}}), Run(2));
  // One point more for the short words: they win.
  lattice_.Reset(2);
  lattice_.Add_Edge(-1, 0, Item({1}, {5}), 0);
  lattice_.Add_Edge(0, 1, Item({2}, {6}), 0);
  lattice_.Add_Edge(-1, 1, Item({3}, {10}), 0);
  EXPECT_EQ((std::vector<Word>{{2, 1}, {4, 2}}), Run(2));
}

TEST_F(ViterbiTest, WithinAnEdgeTheEarlierOfEqualCandidatesStays) {
  lattice_.Reset(1);
  lattice_.Add_Edge(-1, 0, Item({4, 9}, {6, 6}), 0);
  EXPECT_EQ((std::vector<Word>{{2, 4}}), Run(1));
}

TEST_F(ViterbiTest, AnImpossibleStartTagNeverBeginsTheBody) {
  model_.start[7] = kImpossibleScore;
  lattice_.Reset(1);
  lattice_.Add_Edge(-1, 0, Item({7}, {50}), 0);
  EXPECT_EQ((std::vector<Word>{{2, 20}}), Run(1));
  // Another candidate of the same edge qualifies.
  lattice_.Reset(1);
  lattice_.Add_Edge(-1, 0, Item({7, 8}, {50, 1}), 0);
  EXPECT_EQ((std::vector<Word>{{2, 8}}), Run(1));
}

TEST_F(ViterbiTest, AnUnreachedStartFallsBackBelowTheLowestScore) {
  model_.start[7] = kImpossibleScore;
  lattice_.Reset(2);
  lattice_.Add_Edge(-1, 0, Item({7}, {50}), 0);
  lattice_.Add_Edge(0, 1, Item({5}, {7}), 0);
  EXPECT_EQ((std::vector<Word>{{2, 20}, {4, 5}}), Run(2));
  EXPECT_EQ(kImpossibleScore, w_.best[0]);
  EXPECT_EQ(7 + 0 - 300, w_.best[1]);
  EXPECT_EQ(0, w_.back[1]);
}

TEST_F(ViterbiTest, AnImpossibleTransitionFallsBackToTheLowAtItsStart) {
  model_.start[1] = -10;
  model_.transition[1][2] = kImpossibleScore;
  model_.transition[1][3] = -4;
  lattice_.Reset(3);
  lattice_.Add_Edge(-1, 0, Item({1}, {3}), 0);   // best[0] = -7, low = -7
  lattice_.Add_Edge(0, 1, Item({2}, {4}), 0);    // 4 + (-7) - 300
  lattice_.Add_Edge(0, 2, Item({3}, {1}), 0);    // 1 + (-7) + (-4) = -10
  EXPECT_EQ((std::vector<Word>{{2, 1}, {6, 3}}), Run(3));
  EXPECT_EQ(-7, w_.best[0]);
  EXPECT_EQ(-303, w_.best[1]);
  EXPECT_EQ(-10, w_.best[2]);
}

TEST_F(ViterbiTest, TagsTheModelDoesNotCoverUseTheFallback) {
  lattice_.Reset(2);
  lattice_.Add_Edge(-1, 0, Item({48}, {2}), 0);  // no start score: 2 + 0 - 300
  lattice_.Add_Edge(0, 1, Item({3}, {1}), 0);    // no transition from 48: 1 + (-298) - 300
  EXPECT_EQ((std::vector<Word>{{2, 48}, {4, 3}}), Run(2));
  EXPECT_EQ(-298, w_.best[0]);
  EXPECT_EQ(-597, w_.best[1]);
}

TEST_F(ViterbiTest, ABodyNoWordCoversIsSingleCharactersTaggedN) {
  lattice_.Reset(3);
  EXPECT_EQ((std::vector<Word>{{2, 20}, {4, 20}, {6, 20}}), Run(3));
}

TEST_F(ViterbiTest, ABareEdgeIsANounScoredTen) {
  lattice_.Reset(2);
  lattice_.Add_Edge(-1, 1, nullptr, 0);
  EXPECT_EQ((std::vector<Word>{{4, 20}}), Run(2));
  EXPECT_EQ(10, w_.best[1]);
}

// The words of a later body follow those already written, in text order,
// and nothing before them moves.
TEST_F(ViterbiTest, TheWalkBackAppendsAfterEarlierWords) {
  lattice_.Reset(4);
  lattice_.Add_Edge(-1, 1, Item({3}, {10}), 0);
  lattice_.Add_Edge(1, 3, Item({4}, {10}), 0);
  w_.Reserve(4);
  Viterbi_Search(lattice_, 4, model_, &w_);
  const int32_t ends[] = {101, 102, 103, 104};
  std::vector<int32_t> end_pos = {7, 8, -1, -1, -1};
  std::vector<int16_t> pos = {1, 2, -1, -1, -1};
  std::vector<int32_t> char_ends(5, -1);  // of this body's words only
  EXPECT_EQ(4, Walk_Back(&w_, 4, ends, end_pos.data(), pos.data(), 2, char_ends.data()));
  EXPECT_EQ((std::vector<int32_t>{7, 8, 102, 104, -1}), end_pos);
  EXPECT_EQ((std::vector<int16_t>{1, 2, 3, 4, -1}), pos);
  EXPECT_EQ((std::vector<int32_t>{2, 4, -1, -1, -1}), char_ends);
  // Unreached positions between words come out one by one, still in order.
  lattice_.Reset(4);
  lattice_.Add_Edge(-1, 0, Item({5}, {10}), 0);
  Viterbi_Search(lattice_, 4, model_, &w_);
  EXPECT_EQ(5, Walk_Back(&w_, 4, ends, end_pos.data(), pos.data(), 1, char_ends.data()));
  EXPECT_EQ((std::vector<int32_t>{7, 101, 102, 103, 104}), end_pos);
  EXPECT_EQ((std::vector<int16_t>{1, 5, 20, 20, 20}), pos);
  EXPECT_EQ((std::vector<int32_t>{1, 2, 3, 4, -1}), char_ends);
}

// Brute force over every path of a lattice, for a model whose transition
// score depends on the new tag only: the best path score is then the
// maximum over all segmentations and tag choices, which the search must hit.
TEST(ViterbiDifferentialTest, MatchesBruteForceOnRandomLattices) {
  std::mt19937 rnd(20240611);
  TagModel model;
  std::deque<TestItem> items;
  WordLattice lattice;
  DpWorkspace w;
  for (int32_t round = 0; round < 400; ++round) {
    std::uniform_int_distribution<int32_t> score(-40, 40);
    std::uniform_int_distribution<int32_t> tag(0, 46);
    Flat_Model(&model, 0, 0);
    int32_t column[kModelTagCount];
    for (int32_t t = 0; t < kModelTagCount; ++t) {
      model.start[t] = score(rnd) - 20;
      column[t] = score(rnd) - 20;
    }
    for (int32_t u = 0; u < kModelTagCount; ++u) {
      for (int32_t t = 0; t < kModelTagCount; ++t) model.transition[u][t] = column[t];
    }
    const int32_t n = std::uniform_int_distribution<int32_t>(1, 7)(rnd);
    lattice.Reset(n);
    items.clear();
    // (s, e) -> candidates, as the lattice holds them.
    std::vector<std::vector<std::vector<std::pair<int32_t, int32_t>>>> cands(
        static_cast<size_t>(n + 1), std::vector<std::vector<std::pair<int32_t, int32_t>>>(static_cast<size_t>(n)));
    for (int32_t s = -1; s <= n - 2; ++s) {
      for (int32_t e = s + 1; e <= n - 1; ++e) {
        // Every single character is a word, so every position is reached.
        if (e != s + 1 && std::uniform_int_distribution<int32_t>(0, 2)(rnd) != 0) continue;
        std::vector<uint8_t> codes;
        std::vector<int32_t> values;
        const int32_t count = std::uniform_int_distribution<int32_t>(1, 3)(rnd);
        for (int32_t i = 0; i < count; ++i) {
          codes.push_back(static_cast<uint8_t>(tag(rnd)));
          values.push_back(score(rnd));
          cands[static_cast<size_t>(s + 1)][static_cast<size_t>(e)].emplace_back(codes.back(), values.back());
        }
        lattice.Add_Edge(s, e, items.emplace_back(codes, values).info(), 0);
      }
    }
    // Best score of a path over characters 0 .. e that begins the body.
    std::function<int32_t(int32_t)> brute = [&](int32_t e) {
      int32_t best = INT32_MIN;
      for (int32_t s = -1; s < e; ++s) {
        for (const auto& [c, q] : cands[static_cast<size_t>(s + 1)][static_cast<size_t>(e)]) {
          if (s == -1) {
            best = std::max(best, q + model.start[c]);
          } else {
            best = std::max(best, brute(s) + q + column[c]);
          }
        }
      }
      return best;
    };
    w.Reserve(n);
    Viterbi_Search(lattice, n, model, &w);
    ASSERT_EQ(brute(n - 1), w.best[n - 1]) << "round " << round << " n " << n;
    // The path walked back is a path of the lattice with that score.
    int32_t total = 0;
    for (int32_t e = n - 1; e >= 0;) {
      const int32_t s = w.back[e];
      const int32_t c = w.tag[e];
      int32_t q = INT32_MIN;
      for (const auto& [tc, tq] : cands[static_cast<size_t>(s + 1)][static_cast<size_t>(e)]) {
        if (tc == c) q = std::max(q, tq);
      }
      ASSERT_NE(INT32_MIN, q) << "round " << round << ": no edge (" << s << ", " << e << ") tagged " << c;
      total += q + (s == -1 ? model.start[c] : column[c]);
      e = s;
    }
    EXPECT_EQ(w.best[n - 1], total) << "round " << round;
  }
}

// Candidates made in advance (CandidatePool) must steer the search exactly
// as those computed from the items while it runs: random lattices with tag
// lists (tag 50, tags above 50, tags the model lacks), kind-8 items, field
// lists and bare edges, searched both ways.
TEST(ViterbiDifferentialTest, PrecomputedCandidatesSearchAsComputedOnes) {
  std::mt19937 rnd(20240612);
  std::uniform_int_distribution<int32_t> score(-40, 40);
  TagModel model;
  Flat_Model(&model, 0, 0);
  for (int32_t t = 0; t < kModelTagCount; ++t) {
    model.start[t] = t % 9 == 0 ? kImpossibleScore : score(rnd);
    for (int32_t u = 0; u < kModelTagCount; ++u) {
      model.transition[u][t] = (u + t) % 7 == 0 ? kImpossibleScore : score(rnd);
    }
  }
  std::deque<TestItem> items;
  for (int32_t i = 0; i < 60; ++i) {
    switch (i % 5) {
      case 0:
        items.emplace_back(std::vector<std::string>{std::to_string(score(rnd)) + ".5"}, kScoreLoadMode);
        break;
      case 1:
        items.emplace_back(std::vector<std::string>{"field"});
        break;
      default: {
        std::vector<uint8_t> codes;
        std::vector<int32_t> values;
        for (int32_t k = 0, count = 1 + i % 4; k < count; ++k) {
          const int32_t pick = std::uniform_int_distribution<int32_t>(0, 60)(rnd);
          codes.push_back(static_cast<uint8_t>(pick > 52 ? 50 : pick));
          values.push_back(score(rnd));
        }
        items.emplace_back(codes, values);
      }
    }
  }
  CandidatePool pool;
  WordLattice computed;
  WordLattice made;
  DpWorkspace w;
  for (int32_t round = 0; round < 400; ++round) {
    const int32_t n = std::uniform_int_distribution<int32_t>(1, 9)(rnd);
    computed.Reset(n);
    made.Reset(n);
    for (int32_t s = -1; s <= n - 2; ++s) {
      for (int32_t e = s + 1; e <= n - 1; ++e) {
        if (std::uniform_int_distribution<int32_t>(0, 2)(rnd) == 0) continue;
        const size_t which = std::uniform_int_distribution<size_t>(0, items.size())(rnd);
        const ItemInfo* item = which < items.size() ? items[which].info() : nullptr;  // or bare
        computed.Add_Edge(s, e, item, 0);
        made.Add_Edge(s, e, item, 0, pool.Make(item));
      }
    }
    w.Reserve(n);
    Viterbi_Search(computed, n, model, &w);
    const std::vector<int32_t> best(w.best.get(), w.best.get() + n);
    const std::vector<int32_t> back(w.back.get(), w.back.get() + n);
    const std::vector<int32_t> tag(w.tag.get(), w.tag.get() + n);
    Viterbi_Search(made, n, model, &w);
    ASSERT_EQ(best, std::vector<int32_t>(w.best.get(), w.best.get() + n)) << "round " << round;
    for (int32_t p = 0; p < n; ++p) {
      if (best[static_cast<size_t>(p)] == kImpossibleScore) continue;
      EXPECT_EQ(back[static_cast<size_t>(p)], w.back[p]) << "round " << round << " at " << p;
      EXPECT_EQ(tag[static_cast<size_t>(p)], w.tag[p]) << "round " << round << " at " << p;
    }
  }
}

}  // namespace
}  // namespace kavu
