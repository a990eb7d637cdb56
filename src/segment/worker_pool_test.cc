#include "segment/worker_pool.h"

#include <gtest/gtest.h>

#include <vector>

namespace kavu {
namespace {

bool Empty(const WorkerContext& ctx) {
  return ctx.scanner == nullptr && ctx.lattice == nullptr && ctx.workspace == nullptr;
}

TEST(WorkerPoolTest, APoolNeverCreatedHandsOutNothing) {
  WorkerPool pool;
  WorkerContext ctx;
  EXPECT_EQ(-1, pool.Acquire(&ctx));
  EXPECT_TRUE(Empty(ctx));
  WorkerContext spare{std::make_unique<TextScanner>(), std::make_unique<WordLattice>(),
                      std::make_unique<DpWorkspace>()};
  EXPECT_EQ(-1, pool.Release(&spare));
  EXPECT_NE(nullptr, spare.scanner);  // not taken
}

TEST(WorkerPoolTest, AcquiresLowestFreeSlotUntilAllAreTaken) {
  WorkerPool pool;
  ASSERT_EQ(0, pool.Create(3));
  std::vector<WorkerContext> taken(3);
  for (WorkerContext& ctx : taken) {
    ASSERT_EQ(1, pool.Acquire(&ctx));
    EXPECT_FALSE(Empty(ctx));
  }
  WorkerContext none;
  EXPECT_EQ(0, pool.Acquire(&none));
  EXPECT_TRUE(Empty(none));
  // The same objects come back in the order they are released.
  TextScanner* second = taken[1].scanner.get();
  EXPECT_EQ(1, pool.Release(&taken[1]));
  EXPECT_TRUE(Empty(taken[1]));
  WorkerContext again;
  ASSERT_EQ(1, pool.Acquire(&again));
  EXPECT_EQ(second, again.scanner.get());
}

TEST(WorkerPoolTest, ReleaseNeedsAllThreePartsAndATakenSlot) {
  WorkerPool pool;
  ASSERT_EQ(0, pool.Create(1));
  WorkerContext ctx;
  ASSERT_EQ(1, pool.Acquire(&ctx));
  WorkerContext partial{std::move(ctx.scanner), std::move(ctx.lattice), nullptr};
  EXPECT_EQ(-1, pool.Release(&partial));
  partial.workspace = std::move(ctx.workspace);
  EXPECT_EQ(1, pool.Release(&partial));
  WorkerContext extra{std::make_unique<TextScanner>(), std::make_unique<WordLattice>(),
                      std::make_unique<DpWorkspace>()};
  EXPECT_EQ(0, pool.Release(&extra));  // every slot is full
  EXPECT_FALSE(Empty(extra));
}

TEST(WorkerPoolTest, GrowKeepsTakenSlotsAndNeverShrinks) {
  WorkerPool pool;
  ASSERT_EQ(0, pool.Create(2));
  WorkerContext held;
  ASSERT_EQ(1, pool.Acquire(&held));
  EXPECT_EQ(2, pool.Grow(2));
  EXPECT_EQ(2, pool.Grow(1));
  EXPECT_EQ(2, pool.count());
  EXPECT_EQ(1, pool.Grow(5));
  EXPECT_EQ(5, pool.count());
  std::vector<WorkerContext> rest(4);
  for (WorkerContext& ctx : rest) ASSERT_EQ(1, pool.Acquire(&ctx));
  WorkerContext none;
  EXPECT_EQ(0, pool.Acquire(&none));
  // Slot 0 stayed taken through the grow: the held context goes back there
  // and is the only one to be had.
  TextScanner* first = held.scanner.get();
  EXPECT_EQ(1, pool.Release(&held));
  WorkerContext again;
  ASSERT_EQ(1, pool.Acquire(&again));
  EXPECT_EQ(first, again.scanner.get());
  EXPECT_EQ(0, pool.Acquire(&none));
}

TEST(WorkerPoolTest, DestroyLeavesNoSlots) {
  WorkerPool pool;
  ASSERT_EQ(0, pool.Create(8));
  pool.Destroy();
  EXPECT_EQ(0, pool.count());
  WorkerContext ctx;
  EXPECT_EQ(-1, pool.Acquire(&ctx));
  // Create again after a grow undoes the grow.
  ASSERT_EQ(0, pool.Create(2));
  EXPECT_EQ(1, pool.Grow(12));
  ASSERT_EQ(0, pool.Create(8));
  EXPECT_EQ(8, pool.count());
}

}  // namespace
}  // namespace kavu
