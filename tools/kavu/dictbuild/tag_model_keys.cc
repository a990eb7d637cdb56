#include "dictbuild/tag_model_keys.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "dictbuild/scaled_frequency.h"

namespace kavu::dictbuild {
namespace {

constexpr int32_t kEngineOffset = 60;  // the constant the engine subtracts
constexpr int32_t kMinStart = 3;       // lowest carried value above 0

double Decibels(double x) { return 10.0 * std::log10(x); }

int32_t Rounded(double x) { return static_cast<int32_t>(std::lround(x)); }

// The carried value closest below v, and whether that changed v.
int32_t Carry(int32_t v, int32_t low, int* clamped) {
  const int32_t carried = std::max(low, Scaled_Value(Frequency_For_Scaled(std::max(v, low))));
  if (carried != v) ++*clamped;
  return carried;
}

// Largest carried value <= v, at least 0.
int32_t Carried_Total(int32_t v) { return Scaled_Value(Frequency_For_Scaled(v)); }

void Add_Key(TagModelEncoding* e, int row, int column, int32_t value) {
  std::string key = row < 0 ? "-1-" + std::to_string(column)
                            : std::to_string(row) + "-" + std::to_string(column);
  e->keys.push_back({std::move(key), column, Frequency_For_Scaled(value)});
}

}  // namespace

TagModelEncoding Encode_Tag_Model(const TagProbabilities& p, const TagVector<int64_t>& tag_totals) {
  TagModelEncoding e;
  TagVector<double> norm{};
  for (int t = 0; t < kTagCount; ++t) norm[t] = Decibels(std::max<double>(1, tag_totals[t]));

  int32_t max_trans = std::numeric_limits<int32_t>::min();
  int32_t max_start = std::numeric_limits<int32_t>::min();
  for (int t = 0; t < kTagCount; ++t) {
    e.start_target[t] = Rounded(Decibels(p.start[t]) - norm[t]);
    max_start = std::max(max_start, e.start_target[t]);
    for (int u = 0; u < kTagCount; ++u) {
      e.trans_target[u][t] = Rounded(Decibels(p.follow[u][t]) - norm[t]);
      max_trans = std::max(max_trans, e.trans_target[u][t]);
    }
  }
  // f("u-t") = target + Z + 60 with the largest target at the top of the scale.
  e.row_total = Carried_Total(std::clamp(kMaxScaled - max_trans - kEngineOffset, kMinStart, kMaxScaled));
  e.start_total = Carried_Total(std::clamp(kMaxScaled - max_start - kEngineOffset, 0, kMaxScaled));

  for (int u = 0; u < kTagCount; ++u) {
    Add_Key(&e, u, kTotalColumn, e.row_total);
    for (int t = 0; t < kTagCount; ++t) {
      const int32_t v = Carry(e.trans_target[u][t] + e.row_total + kEngineOffset, 0, &e.clamped);
      if (v > 0) Add_Key(&e, u, t, v);
    }
  }
  if (e.start_total > 0) Add_Key(&e, -1, kTotalColumn, e.start_total);
  for (int t = 0; t < kTagCount; ++t) {
    Add_Key(&e, -1, t, Carry(e.start_target[t] + e.start_total + kEngineOffset, kMinStart, &e.clamped));
  }
  return e;
}

}  // namespace kavu::dictbuild
