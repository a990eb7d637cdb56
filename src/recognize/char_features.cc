#include "recognize/char_features.h"

#include "recognize/char_codes.h"

namespace kavu {

namespace {

constexpr uint32_t kBefore = 0xFFFFFF01;  // the positions before the sentence
constexpr uint32_t kAfter = 0xFFFFFF02;   // the positions after it
constexpr uint8_t kPadKind = 7;
// Char_Features reads the kinds as three bits each.
static_assert(kPadKind < 8 && static_cast<uint8_t>(CharKind::kSpace) < 8);

}  // namespace

void FeatureText::Assign(const uint32_t* codes, const uint8_t* kinds, int32_t n) {
  n_ = n;
  const auto size = static_cast<size_t>(n + 2 * kPad);
  codes_.resize(size);
  kinds_.resize(size);
  mixed_.resize(size);
  for (int32_t k = 0; k < kPad; ++k) {
    codes_[static_cast<size_t>(k)] = kBefore;
    codes_[size - 1 - static_cast<size_t>(k)] = kAfter;
    kinds_[static_cast<size_t>(k)] = kinds_[size - 1 - static_cast<size_t>(k)] = kPadKind;
  }
  for (int32_t k = 0; k < kPad; ++k) {
    mixed_[static_cast<size_t>(k)] = Mix64(kBefore);
    mixed_[size - 1 - static_cast<size_t>(k)] = Mix64(kAfter);
  }
  // Raw pointers: a byte stored through a vector's element may alias
  // anything, which would reload every vector's data at each character.
  uint32_t* out_codes = codes_.data() + kPad;
  uint8_t* out_kinds = kinds_.data() + kPad;
  uint64_t* out_mixed = mixed_.data() + kPad;
  for (int32_t i = 0; i < n; ++i) {
    const CharKind kind = kinds != nullptr ? static_cast<CharKind>(kinds[i]) : Kind_Of_Code(codes[i]);
    const uint32_t code = kind == CharKind::kDigit ? '0' : kind == CharKind::kLetter ? 'a' : codes[i];
    out_kinds[i] = static_cast<uint8_t>(kind);
    out_codes[i] = code;
    out_mixed[i] = Mix64(code);
  }
}

uint64_t Feature_Hash(uint32_t feature, uint64_t a, uint64_t b) {
  uint64_t x = (feature + 1) * 0x9E3779B97F4A7C15ull;
  x ^= a * 0xC2B2AE3D27D4EB4Full;
  x = (x ^ (x >> 31)) * 0xBF58476D1CE4E5B9ull;
  x ^= b * 0x165667B19E3779F9ull;
  x ^= x >> 33;
  x *= 0xFF51AFD7ED558CCDull;
  x ^= x >> 33;
  x *= 0xC4CEB9FE1A85EC53ull;
  x ^= x >> 33;
  return x;
}

void DictContext::Reset(int32_t n) { context_.assign(static_cast<size_t>(n), 0); }

bool DictContext::Joins(int32_t p) const {
  const uint8_t before = context_[static_cast<size_t>(p - 1)];
  const uint8_t at = context_[static_cast<size_t>(p)];
  // A word across the cut runs across one side of it, or begins just before
  // it, or ends just after it.
  return ((before | at) & kInsideBit) != 0 || (before & 7) >= 2 || ((at >> kEndShift) & 7) >= 2;
}

}  // namespace kavu
