#include "dictbuild/scaled_frequency.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kavu::dictbuild {

int32_t Scaled_Value(int64_t f) {
  if (f <= 0) return kImpossibleScore;
  // The nudge settles exact powers of ten, where log10 may fall just short.
  return static_cast<int32_t>(std::floor(10.0 * std::log10(static_cast<double>(f)) + 1e-9));
}

int32_t Frequency_For_Scaled(int32_t v) {
  constexpr int64_t kMaxFrequency = std::numeric_limits<int32_t>::max();
  for (v = std::clamp(v, 0, kMaxScaled); v > 0; --v) {
    const int64_t f =
        std::min<int64_t>(kMaxFrequency, std::llround(std::pow(10.0, (v + 0.5) / 10.0)));
    if (Scaled_Value(f) == v) return static_cast<int32_t>(f);
  }
  return 1;
}

}  // namespace kavu::dictbuild
