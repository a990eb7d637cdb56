// The first extraction calls may come from several threads at once: each
// dictionary must still be loaded exactly once.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "extract/extract_dictionaries.h"

namespace kavu {
namespace {

std::atomic<int32_t> g_org_loads{0};
std::atomic<int32_t> g_sheng_loads{0};
std::atomic<int32_t> g_inside{0};
std::atomic<int32_t> g_most_inside{0};

// A slow load, so that racing callers overlap with it.
int32_t Slow_Load(const char* name) {
  const int32_t inside = ++g_inside;
  int32_t most = g_most_inside.load();
  while (inside > most && !g_most_inside.compare_exchange_weak(most, inside)) {
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  --g_inside;
  if (std::strcmp(name, "org") == 0) {
    ++g_org_loads;
    return 11;
  }
  ++g_sheng_loads;
  return 12;
}

TEST(ExtractDictionariesConcurrencyTest, RacingFirstCallsLoadEachDictionaryOnce) {
  ExtractDictionaries dicts;
  std::atomic<bool> go{false};
  std::atomic<int32_t> loaded{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([&] {
      while (!go.load()) std::this_thread::yield();
      if (dicts.Ensure_Loaded(&Slow_Load) && dicts.org() == 11 && dicts.sheng() == 12) ++loaded;
    });
  }
  go = true;
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(8, loaded.load());
  EXPECT_EQ(1, g_org_loads.load());
  EXPECT_EQ(1, g_sheng_loads.load());
  EXPECT_EQ(1, g_most_inside.load());
}

}  // namespace
}  // namespace kavu
