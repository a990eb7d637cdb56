#include "dictstore/arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

namespace kavu {
namespace {

constexpr size_t kMb = ArenaBlock::kDefaultSize;

std::vector<size_t> Block_Sizes(const Arena& arena) {
  std::vector<size_t> sizes;
  for (const ArenaBlock* b = arena.first(); b != nullptr; b = b->next()) sizes.push_back(b->size());
  return sizes;
}

TEST(ArenaBlock, LastTwoBytesAreNeverHandedOut) {
  ArenaBlock block;
  ASSERT_TRUE(block.Set_Up(16));
  EXPECT_EQ(16u, block.size());
  EXPECT_NE(nullptr, block.Request(13));
  EXPECT_NE(nullptr, block.Request(1));
  EXPECT_EQ(nullptr, block.Request(1));  // 14 + 1 would reach the last byte
  EXPECT_EQ(14u, block.used());
  block.Reset();
  EXPECT_EQ(0u, block.used());
  EXPECT_EQ(nullptr, block.Request(15));
  EXPECT_NE(nullptr, block.Request(14));
  EXPECT_EQ(nullptr, block.Request(SIZE_MAX));
}

TEST(ArenaBlock, AlignedRequestsPadTheCursor) {
  ArenaBlock block;
  ASSERT_TRUE(block.Set_Up(0));
  EXPECT_EQ(kMb, block.size());
  char* a = static_cast<char*>(block.Request(1));
  char* b = static_cast<char*>(block.Request(8, 8));
  EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(b) % 8);
  EXPECT_GT(b, a);
  char* c = static_cast<char*>(block.Request(1));
  EXPECT_EQ(b + 8, c);  // byte-exact requests follow right after
}

TEST(Arena, FirstBlockHoldsTwoBytesLessThanItsSize) {
  Arena arena;
  EXPECT_EQ(0, arena.Prepare(0));
  EXPECT_EQ(std::vector<size_t>{kMb}, Block_Sizes(arena));
  char* first = static_cast<char*>(arena.Request(kMb - 100));
  char* second = static_cast<char*>(arena.Request(98));
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(first + kMb - 100, second);
  EXPECT_EQ(1, arena.Block_Count());
  ASSERT_NE(nullptr, arena.Request(1));
  EXPECT_EQ((std::vector<size_t>{kMb, kMb}), Block_Sizes(arena));
  EXPECT_EQ(2 * kMb, arena.Memory_Usage());
}

TEST(Arena, AppendedBlockIsTwiceALargeRequest) {
  Arena arena;
  arena.Prepare(0);
  ASSERT_NE(nullptr, arena.Request(kMb - 2));
  ASSERT_NE(nullptr, arena.Request(kMb / 2 + 1));  // more than half: exactly 2n
  ASSERT_NE(nullptr, arena.Request(kMb + 10));
  EXPECT_EQ((std::vector<size_t>{kMb, kMb + 2, 2 * kMb + 20}), Block_Sizes(arena));
  Arena small;
  small.Prepare(100);
  EXPECT_EQ(std::vector<size_t>{100}, Block_Sizes(small));
  ASSERT_NE(nullptr, small.Request(1000));  // small requests get the default size
  EXPECT_EQ((std::vector<size_t>{100, kMb}), Block_Sizes(small));
}

TEST(Arena, ResetWalksTheOldBlocksWithoutNewMemory) {
  Arena arena;
  arena.Prepare(0);
  std::vector<void*> first_pass;
  for (int i = 0; i < 5; ++i) first_pass.push_back(arena.Request(600000));
  const std::vector<size_t> sizes = Block_Sizes(arena);
  EXPECT_EQ(1, arena.Prepare(12345));  // size ignored on reset
  std::vector<void*> second_pass;
  for (int i = 0; i < 5; ++i) second_pass.push_back(arena.Request(600000));
  EXPECT_EQ(first_pass, second_pass);
  EXPECT_EQ(sizes, Block_Sizes(arena));
}

TEST(Arena, AfterResetAnOversizedRequestIsInsertedBeforeTheNextBlock) {
  Arena arena;
  arena.Prepare(0);
  arena.Request(kMb - 2);
  arena.Request(1000);  // appends a default block
  EXPECT_EQ(1, arena.Prepare(0));
  ASSERT_NE(nullptr, arena.Request(kMb - 1000));
  const size_t n = kMb + 1;  // fits neither the current nor the next block
  char* p = static_cast<char*>(arena.Request(n));
  ASSERT_NE(nullptr, p);
  EXPECT_EQ((std::vector<size_t>{kMb, 2 * n, kMb}), Block_Sizes(arena));
  EXPECT_EQ(arena.first()->next(), arena.current());
  // The inserted block keeps serving; the old second block waits behind it.
  arena.Request(1000);
  EXPECT_EQ(arena.first()->next(), arena.current());
  EXPECT_EQ(0u, arena.current()->next()->used());
}

TEST(Arena, TinyRequestsOnAFullBlockAreServed) {
  Arena arena;
  arena.Prepare(0);
  arena.Request(kMb - 2);
  EXPECT_NE(nullptr, arena.Request(0));  // 0 < the one byte left
  EXPECT_NE(nullptr, arena.Request(1));
  EXPECT_EQ((std::vector<size_t>{kMb, kMb}), Block_Sizes(arena));
}

TEST(Arena, EmptyArenaPreparesItselfAndFreeReleasesAll) {
  Arena arena;
  EXPECT_EQ(0u, arena.Memory_Usage());
  int32_t* values = arena.Request_Array<int32_t>(10);
  ASSERT_NE(nullptr, values);
  EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(values) % alignof(int32_t));
  EXPECT_EQ(kMb, arena.Memory_Usage());
  EXPECT_EQ(nullptr, arena.Request(SIZE_MAX / 2 + 1));
  EXPECT_EQ(nullptr, arena.Request_Array<int64_t>(SIZE_MAX / 4));
  arena.Free();
  EXPECT_EQ(0, arena.Block_Count());
  EXPECT_EQ(nullptr, arena.first());
  EXPECT_EQ(0, arena.Prepare(0));  // usable again
}

TEST(Arena, BlockMemoryFollowsItsRecord) {
  // One heap allocation per block: the record, then its memory.
  Arena arena;
  arena.Prepare(4096);
  const char* first = static_cast<char*>(arena.Request(16));
  EXPECT_EQ(reinterpret_cast<const char*>(arena.first()) + sizeof(ArenaBlock), first);
  const char* second = static_cast<char*>(arena.Request(4096));  // a new block
  EXPECT_EQ(reinterpret_cast<const char*>(arena.current()) + sizeof(ArenaBlock), second);
  EXPECT_EQ((std::vector<size_t>{4096, kMb}), Block_Sizes(arena));
}

TEST(Arena, ByteRequestsShareRunsBesideAlignedObjects) {
  Arena arena;
  arena.Prepare(0);
  char* a = arena.Request_Bytes(3);
  auto* object = arena.Request_Array<int64_t>(1);  // after the whole run
  char* b = arena.Request_Bytes(5);
  ASSERT_NE(nullptr, a);
  ASSERT_NE(nullptr, object);
  EXPECT_EQ(a + 3, b);  // no gap between bytes
  EXPECT_EQ(reinterpret_cast<char*>(object), a + Arena::kByteRun);
  EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(object) % alignof(int64_t));
  // The rest of the run is 4088 bytes: a request of 1024 bytes fits three
  // times, the fourth starts a new run after the run before.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(b + 5 + 1024 * i, arena.Request_Bytes(1024));
  char* next_run = arena.Request_Bytes(1024);
  EXPECT_EQ(reinterpret_cast<char*>(object) + sizeof(int64_t), next_run);
  // A larger request that the run cannot hold is an ordinary request, and
  // the run goes on serving.
  char* large = arena.Request_Bytes(Arena::kByteRun - 1024 + 1);
  EXPECT_EQ(next_run + Arena::kByteRun, large);
  EXPECT_EQ(next_run + 1024, arena.Request_Bytes(1));
  // Prepare forgets the run: the first bytes are again at the block start.
  EXPECT_EQ(1, arena.Prepare(0));
  EXPECT_EQ(a, arena.Request_Bytes(1));
}

TEST(ArenaCache, DoesNothingBeforeCreate) {
  ArenaCache cache;
  EXPECT_FALSE(cache.exists());
  EXPECT_EQ(nullptr, cache.Take());
  Arena arena;
  EXPECT_FALSE(cache.Give_Back(&arena));
}

TEST(ArenaCache, TenPlacesLowestFirst) {
  ArenaCache cache;
  cache.Create();
  std::vector<Arena*> arenas;
  for (int i = 0; i < ArenaCache::kPlaces; ++i) {
    arenas.push_back(new Arena);
    EXPECT_TRUE(cache.Give_Back(arenas.back()));
  }
  Arena eleventh;
  EXPECT_FALSE(cache.Give_Back(&eleventh));  // refused: the owner frees it
  EXPECT_EQ(10, cache.Cached_Count());
  Arena* taken0 = cache.Take();
  Arena* taken1 = cache.Take();
  EXPECT_EQ(arenas[0], taken0);
  EXPECT_EQ(arenas[1], taken1);
  EXPECT_TRUE(cache.Give_Back(taken1));  // into place 0
  EXPECT_EQ(taken1, cache.Take());
  delete taken0;
  delete taken1;
  cache.Create();  // a second Create keeps the cached arenas
  EXPECT_EQ(8, cache.Cached_Count());
  cache.Destroy();
  EXPECT_FALSE(cache.exists());
  EXPECT_EQ(nullptr, cache.Take());
}

TEST(ArenaCache, ReleasedArenaIsReusedWithItsBlocks) {
  Arena_Cache().Create();
  Arena* arena = Acquire_Arena();
  arena->Prepare(0);
  arena->Request(3 * kMb);
  const size_t usage = arena->Memory_Usage();
  Release_Arena(arena);
  Arena* again = Acquire_Arena();
  EXPECT_EQ(arena, again);
  EXPECT_EQ(usage, again->Memory_Usage());
  EXPECT_EQ(1, again->Prepare(0));
  Arena* fresh = Acquire_Arena();  // the cache is empty now
  EXPECT_NE(again, fresh);
  EXPECT_EQ(0u, fresh->Memory_Usage());
  Release_Arena(again);
  Release_Arena(fresh);
  EXPECT_EQ(2, Arena_Cache().Cached_Count());
  Arena_Cache().Destroy();
  Release_Arena(new Arena);  // no cache: freed by Release_Arena
  Release_Arena(nullptr);
}

TEST(ArenaCache, ThreadsTakeAndGiveBackUnderTheLock) {
  ArenaCache cache;
  cache.Create();
  for (int i = 0; i < 4; ++i) cache.Give_Back(new Arena);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&cache] {
      for (int i = 0; i < 2000; ++i) {
        if (Arena* arena = cache.Take()) {
          if (!cache.Give_Back(arena)) delete arena;
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(4, cache.Cached_Count());  // nothing lost, nothing duplicated
}

}  // namespace
}  // namespace kavu
