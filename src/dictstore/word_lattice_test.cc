#include "dictstore/word_lattice.h"

#include <gtest/gtest.h>

#include "dictstore/item_record.h"

namespace kavu {
namespace {

TEST(WordLatticeTest, ResetGivesEmptyCells) {
  WordLattice lattice;
  lattice.Reset(4);
  EXPECT_EQ(4, lattice.capacity());
  for (int32_t s = -1; s < 3; ++s) {
    EXPECT_EQ(0, lattice.Out_Degree(s));
    for (int32_t e = s + 1; e < 4; ++e) {
      EXPECT_EQ(WordLattice::kNoEdge, lattice.State(s, e));
      EXPECT_EQ(nullptr, lattice.Item(s, e));
      EXPECT_EQ(0, lattice.Tag(s, e));
    }
  }
}

TEST(WordLatticeTest, FirstItemEdgeOfACellStays) {
  static const ItemInfo first, second;
  WordLattice lattice;
  lattice.Reset(3);
  lattice.Add_Edge(-1, 1, nullptr, 4);  // bare edge
  EXPECT_EQ(WordLattice::kBareEdge, lattice.State(-1, 1));
  EXPECT_EQ(4, lattice.Tag(-1, 1));
  lattice.Add_Edge(-1, 1, &first, 5);   // an item replaces it
  lattice.Add_Edge(-1, 1, &second, 6);  // ignored
  lattice.Add_Edge(-1, 1, nullptr, 7);  // ignored
  EXPECT_EQ(WordLattice::kItemEdge, lattice.State(-1, 1));
  EXPECT_EQ(&first, lattice.Item(-1, 1));
  EXPECT_EQ(5, lattice.Tag(-1, 1));
  // Counted while the cell held no item: the bare edge and the item edge.
  EXPECT_EQ(2, lattice.Out_Degree(-1));
  lattice.Add_Edge(0, 2, &second, 1);
  EXPECT_EQ(1, lattice.Out_Degree(0));
  EXPECT_EQ(&second, lattice.Item(0, 2));
}

TEST(WordLatticeTest, TheCandidatesGoWithTheEdgeThatStays) {
  static const ItemInfo first, second;
  const CandidateRef first_ref = CandidateRef::One(3, -7);
  WordLattice lattice;
  lattice.Reset(3);
  lattice.Add_Edge(-1, 1, nullptr, 4, CandidateRef::One(9, 9));  // bare: always (20, 10)
  EXPECT_EQ(CandidateRef::Default(), lattice.Candidates(-1, 1));
  lattice.Add_Edge(-1, 1, &first, 5, first_ref);
  lattice.Add_Edge(-1, 1, &second, 6, CandidateRef::One(8, 8));  // ignored with its item
  EXPECT_EQ(first_ref, lattice.Candidates(-1, 1));
  lattice.Add_Edge(0, 2, &second, 1);  // not given: left to the search
  EXPECT_FALSE(lattice.Candidates(0, 2).known());
  // A cell reused by the next body holds what its new edge brought.
  lattice.Reset(3);
  lattice.Add_Edge(-1, 1, nullptr, 2);
  EXPECT_EQ(CandidateRef::Default(), lattice.Candidates(-1, 1));
}

TEST(WordLatticeTest, EdgesOutsideTheLatticeAreIgnored) {
  static const ItemInfo item;
  WordLattice lattice;
  lattice.Reset(3);
  lattice.Add_Edge(-2, 1, &item, 1);
  lattice.Add_Edge(1, 3, &item, 1);
  lattice.Add_Edge(2, 2, &item, 1);
  lattice.Add_Edge(2, 1, &item, 1);
  for (int32_t s = -1; s < 2; ++s) EXPECT_EQ(0, lattice.Out_Degree(s));
}

TEST(WordLatticeTest, ResetClearsTheUsedCornerAndKeepsTheBuffers) {
  static const ItemInfo item;
  WordLattice lattice;
  lattice.Reset(6);
  for (int32_t s = -1; s < 5; ++s) {
    for (int32_t e = s + 1; e < 6; ++e) lattice.Add_Edge(s, e, &item, 9);
  }
  lattice.Reset(3);
  EXPECT_EQ(6, lattice.capacity());  // not reallocated for a shorter body
  for (int32_t s = -1; s < 2; ++s) {
    EXPECT_EQ(0, lattice.Out_Degree(s));
    for (int32_t e = s + 1; e < 3; ++e) EXPECT_EQ(WordLattice::kNoEdge, lattice.State(s, e));
  }
  lattice.Reset(8);
  EXPECT_EQ(8, lattice.capacity());
  EXPECT_EQ(WordLattice::kNoEdge, lattice.State(4, 5));
  lattice.Release();
  EXPECT_EQ(0, lattice.capacity());
}

TEST(WordLatticeTest, EdgesPastAShorterBodyAreIgnored) {
  static const ItemInfo item;
  WordLattice lattice;
  lattice.Reset(6);
  lattice.Reset(3);
  ASSERT_EQ(6, lattice.capacity());
  for (int32_t s = -1; s < 3; ++s) {
    for (int32_t e = 3; e < 6; ++e) lattice.Add_Edge(s, e, &item, 1);
  }
  // Rows are three cells wide now: nothing may land in another cell.
  for (int32_t s = -1; s < 2; ++s) {
    EXPECT_EQ(0, lattice.Out_Degree(s));
    for (int32_t e = s + 1; e < 3; ++e) EXPECT_EQ(WordLattice::kNoEdge, lattice.State(s, e));
  }
}

TEST(WordLatticeTest, ManyEdgesFromOneStartAreAllCounted) {
  static const ItemInfo item;
  WordLattice lattice;
  lattice.Reset(400);
  for (int32_t e = 0; e < 400; ++e) lattice.Add_Edge(-1, e, &item, 0);
  EXPECT_EQ(400, lattice.Out_Degree(-1));
}

}  // namespace
}  // namespace kavu
