#include "recognize/lexicon_words.h"

#include <bit>

namespace kavu {

namespace {

// The hash of a word grows by one mix per character, so that the words
// from one start are hashed in one pass.
inline uint64_t Extend(uint64_t hash, uint32_t code) { return Mix64(hash ^ code); }
constexpr uint64_t kSeed = 0x6C78C0DEu;

// The three bits of a hash inside its word: three 6-bit fields below the
// ones that choose the word.
inline uint64_t Bits_Of(uint64_t hash) {
  return uint64_t{1} << (hash & 63) | uint64_t{1} << ((hash >> 6) & 63) | uint64_t{1} << ((hash >> 12) & 63);
}

}  // namespace

bool LexiconWords::Add(const uint32_t* codes, int32_t n) {
  if (n < kMinChars || n > kMaxChars) return false;
  if (blocks_.empty()) {
    blocks_.assign(size_t{1} << kDefaultBits, 0);
    shift_ = 64 - kDefaultBits;
  }
  uint64_t hash = kSeed;
  for (int32_t i = 0; i < n; ++i) hash = Extend(hash, codes[i]);
  Insert(hash);
  return true;
}

bool LexiconWords::Assign(std::vector<uint64_t> blocks) {
  const size_t size = blocks.size();
  if (size != 0 && (!std::has_single_bit(size) || size > (size_t{1} << 24))) return false;
  shift_ = size == 0 ? 64 : 64 - static_cast<uint32_t>(std::countr_zero(size));
  blocks_ = std::move(blocks);
  return true;
}

void LexiconWords::Insert(uint64_t hash) { blocks_[hash >> shift_] |= Bits_Of(hash); }

bool LexiconWords::Probe(uint64_t hash) const {
  const uint64_t bits = Bits_Of(hash);
  return (blocks_[hash >> shift_] & bits) == bits;
}

void LexiconWords::Mark(const uint32_t* codes, int32_t n, DictContext* context) const {
  context->Reset(n);
  if (blocks_.empty()) return;
  for (int32_t first = 0; first + kMinChars <= n; ++first) {
    uint64_t hash = Extend(kSeed, codes[first]);
    for (int32_t last = first + 1; last < n && last - first < kMaxChars; ++last) {
      hash = Extend(hash, codes[last]);
      if (Probe(hash)) context->Add_Word(first, last);
    }
  }
}

}  // namespace kavu
