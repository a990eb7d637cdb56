// High-resolution clock and raw tick counter for the timing statistics.
// Thread safety: both functions may be called from any thread.
#ifndef KAVU_PLATFORM_COUNTER_H_
#define KAVU_PLATFORM_COUNTER_H_

#include <cstdint>

namespace kavu::platform {

// Monotonic time in seconds since an arbitrary origin.
double Now_Seconds();

// Raw ticks: the CPU time-stamp counter on x86, else steady-clock nanoseconds.
// Only differences of two readings on the same machine mean anything.
uint64_t Read_Ticks();

}  // namespace kavu::platform

#endif  // KAVU_PLATFORM_COUNTER_H_
