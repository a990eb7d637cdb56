// The engine's frequency scale: a frequency f >= 1 is kept as
// floor(10 * log10 f), 0 as -600000. Dictionaries can only carry values
// that some 32-bit frequency produces: 0, 3, 4, 6, 7, ... 93.
#ifndef KAVU_TOOLS_KAVU_DICTBUILD_SCALED_FREQUENCY_H_
#define KAVU_TOOLS_KAVU_DICTBUILD_SCALED_FREQUENCY_H_

#include <cstdint>

namespace kavu::dictbuild {

inline constexpr int32_t kImpossibleScore = -600000;
inline constexpr int32_t kMaxScaled = 93;  // floor(10 * log10(INT32_MAX))

// floor(10 * log10 f), exact at powers of ten; -600000 for f <= 0.
int32_t Scaled_Value(int64_t f);

// A frequency whose scaled value is the largest carried value <= v (v is
// first clamped to 0..93). The frequency lies mid-way in its interval, so
// that any correct floor(10 * log10 f) gives the same value back.
int32_t Frequency_For_Scaled(int32_t v);

}  // namespace kavu::dictbuild

#endif  // KAVU_TOOLS_KAVU_DICTBUILD_SCALED_FREQUENCY_H_
