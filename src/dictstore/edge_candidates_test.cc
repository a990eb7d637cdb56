#include "dictstore/edge_candidates.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "dictstore/item_record.h"
#include "dictstore/word_lattice.h"

namespace kavu {
namespace {

using Pairs = std::vector<std::pair<int32_t, int32_t>>;

Pairs Listed(CandidateRef ref) {
  Pairs pairs;
  if (ref.is_one()) {
    pairs.emplace_back(ref.tag(), ref.score());
  } else {
    for (const EdgeCandidate* c = ref.list(); c->tag >= 0; ++c) pairs.emplace_back(c->tag, c->score);
  }
  return pairs;
}

Pairs Computed(uint8_t state, const ItemInfo* item) {
  int16_t tags[kCandidateSlots];
  int32_t scores[kCandidateSlots];
  const int32_t count = Edge_Candidates(state, item, tags, scores);
  Pairs pairs;
  for (int32_t i = 0; i < count; ++i) pairs.emplace_back(tags[i], scores[i]);
  return pairs;
}

// An ItemInfo over vectors it keeps.
struct Item {
  std::vector<uint8_t> codes;
  std::vector<int32_t> values;
  std::vector<std::string> fields;
  std::vector<char*> field_ptrs;
  ItemInfo info;

  static Item Tags(std::vector<uint8_t> codes, std::vector<int32_t> values) {
    Item item;
    item.codes = std::move(codes);
    item.values = std::move(values);
    return item;
  }
  static Item Fields(std::vector<std::string> fields, int32_t kind) {
    Item item;
    item.fields = std::move(fields);
    item.info.kind = kind;
    return item;
  }
  // Points the record at the vectors once the item has its final place.
  const ItemInfo* Wire() {
    info.codes = codes.empty() ? nullptr : codes.data();
    info.values = values.empty() ? nullptr : values.data();
    field_ptrs.clear();
    for (std::string& f : fields) field_ptrs.push_back(f.data());
    info.strings = field_ptrs.empty() ? nullptr : field_ptrs.data();
    info.count = static_cast<int16_t>(codes.empty() ? fields.size() : codes.size());
    return &info;
  }
};

TEST(CandidateRefTest, HoldsOneCandidateWithAnyScore) {
  for (const auto& [tag, score] : Pairs{{0, 0}, {20, 10}, {49, -600000}, {7, INT32_MIN},
                                        {46, INT32_MAX}, {3, -1}}) {
    const CandidateRef ref = CandidateRef::One(tag, score);
    ASSERT_TRUE(ref.known());
    ASSERT_TRUE(ref.is_one());
    EXPECT_EQ(tag, ref.tag());
    EXPECT_EQ(score, ref.score());
  }
  EXPECT_FALSE(CandidateRef().known());
  EXPECT_EQ(CandidateRef::One(kDefaultTag, kDefaultTagScore), CandidateRef::Default());
}

// The pool must list exactly what Edge_Candidates lists for an item edge.
TEST(CandidatePoolTest, ListsWhatEdgeCandidatesLists) {
  std::vector<Item> items;
  items.push_back(Item::Tags({38, 50, 20, 60, 1}, {11, 12, 13, 14, 15}));  // 50 skipped, 60 ends
  items.push_back(Item::Tags({50, 9}, {-600000, 4}));                      // tag 50 first
  items.push_back(Item::Tags({9, 50}, {4, 2}));                            // the usual word
  items.push_back(Item::Tags({61, 2}, {1, 2}));                            // nothing listed
  items.push_back(Item::Tags({3, 255, 4}, {5, 6, 7}));                     // a named tag ends it
  items.push_back(Item::Tags({47, 48, 49}, {1, 2, 3}));                    // tags the model lacks
  std::vector<uint8_t> many_codes;
  std::vector<int32_t> many_values;
  for (int32_t i = 0; i < 60; ++i) {
    many_codes.push_back(static_cast<uint8_t>(i % 50));
    many_values.push_back(-i);
  }
  items.push_back(Item::Tags(many_codes, many_values));  // capped at 46
  items.push_back(Item::Tags({}, {}));                   // no tag data
  items.push_back(Item::Fields({"a", "b"}, 0));          // a field list
  items.push_back(Item::Fields({"3.79", "x"}, kScoreLoadMode));
  items.push_back(Item::Fields({"-1.25"}, kScoreLoadMode));
  items.push_back(Item::Fields({"abc"}, kScoreLoadMode));
  items.push_back(Item::Fields({"1e12"}, kScoreLoadMode));
  items.push_back(Item::Fields({}, kScoreLoadMode));

  CandidatePool pool;
  std::vector<CandidateRef> refs;
  for (Item& item : items) refs.push_back(pool.Make(item.Wire()));
  // Every run stays where it was made while the pool grows.
  for (int32_t i = 0; i < 3000; ++i) pool.Make(items[0].Wire());
  for (size_t i = 0; i < items.size(); ++i) {
    const Pairs want = Computed(WordLattice::kItemEdge, &items[i].info);
    EXPECT_EQ(want, Listed(refs[i])) << "item " << i;
    EXPECT_EQ(want.size() == 1, refs[i].is_one()) << "item " << i;
  }
  EXPECT_EQ(Computed(WordLattice::kBareEdge, nullptr), Listed(pool.Make(nullptr)));
}

}  // namespace
}  // namespace kavu
