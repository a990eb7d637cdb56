#include "platform/counter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace kavu::platform {
namespace {

TEST(CounterTest, SecondsAndTicksAdvanceWithTime) {
  const double s0 = Now_Seconds();
  const uint64_t t0 = Read_Ticks();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const double s1 = Now_Seconds();
  const uint64_t t1 = Read_Ticks();
  EXPECT_GE(s1 - s0, 0.019);
  EXPECT_LT(s1 - s0, 10.0);  // seconds, not milli- or nanoseconds
  EXPECT_GT(t1, t0);
}

}  // namespace
}  // namespace kavu::platform
