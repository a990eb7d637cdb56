#include "recognize/lexicon_words.h"

#include <algorithm>
#include <bit>

namespace kavu {

namespace {

// The hash of a word grows by one multiply per character, so that the
// words from one start are hashed in one pass; Spread mixes it for a probe,
// off the chain of the next character's hash.
inline uint64_t Extend(uint64_t hash, uint32_t code) { return (hash ^ code) * 0x9E3779B97F4A7C15ull; }
inline uint64_t Spread(uint64_t hash) { return (hash ^ (hash >> 29)) * 0xBF58476D1CE4E5B9ull; }
constexpr uint64_t kSeed = 0x6C78C0DEu;

// The lexicon keeps words of two-byte characters only: ASCII (and the
// full-width forms, read as ASCII) is the number and Latin recognisers'
// business, and jieba has 67 such words of 330,000.
inline bool Kept(uint32_t code) { return code >= 0x8140; }

// Bit k (0 to 2) of the three a probe sets inside its word: three 6-bit
// fields below the ones that choose the word.
inline uint32_t Bit_At(uint64_t probe, int k) { return static_cast<uint32_t>((probe >> (6 * k)) & 63); }

}  // namespace

bool LexiconWords::Add(const uint32_t* codes, int32_t n) {
  if (n < kMinChars || n > kMaxChars || !std::all_of(codes, codes + n, Kept)) return false;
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
  if (size != 0 && (!std::has_single_bit(size) || size < kMinWords || size > kMaxWords)) return false;
  shift_ = size == 0 ? 64 : 64 - static_cast<uint32_t>(std::countr_zero(size));
  blocks_ = std::move(blocks);
  return true;
}

void LexiconWords::Insert(uint64_t hash) {
  const uint64_t probe = Spread(hash);
  for (int k = 0; k < 3; ++k) blocks_[probe >> shift_] |= uint64_t{1} << Bit_At(probe, k);
}

bool LexiconWords::Probe(uint64_t hash) const {
  const uint64_t probe = Spread(hash);
  const uint64_t block = blocks_[probe >> shift_];
  // Tested one by one: fewer steps than building their mask.
  return (block >> Bit_At(probe, 0) & 1) != 0 && (block >> Bit_At(probe, 1) & 1) != 0 &&
         (block >> Bit_At(probe, 2) & 1) != 0;
}

void LexiconWords::Mark_From(const uint32_t* codes, int32_t n, int32_t first, DictContext* context) const {
  if (blocks_.empty() || !Kept(codes[first])) return;
  uint64_t hash = Extend(kSeed, codes[first]);
  int32_t longest = -1;  // the last character of the longest word found
  for (int32_t last = first + 1; last < n && last - first < kMaxChars && Kept(codes[last]); ++last) {
    hash = Extend(hash, codes[last]);
    if (!Probe(hash)) continue;
    if (longest >= 0) context->Add_End(first, longest);
    longest = last;
  }
  if (longest >= 0) context->Add_Word(first, longest);
}

void LexiconWords::Mark(const uint32_t* codes, int32_t n, DictContext* context) const {
  context->Reset(n);
  for (int32_t first = 0; first < n; ++first) Mark_From(codes, n, first, context);
}

void LexiconMarks::Reset(const LexiconWords& lexicon, const uint32_t* codes, int32_t n) {
  lexicon_ = &lexicon;
  codes_ = codes;
  n_ = n;
  context_.Reset(n);
  started_.assign(static_cast<size_t>(n), 0);
}

void LexiconMarks::Cover(int32_t first, int32_t end) {
  if (lexicon_->empty()) return;
  // A word that holds character first begins at most kMaxChars - 1 before it.
  for (int32_t s = std::max(0, first - (LexiconWords::kMaxChars - 1)); s < end; ++s) {
    if (started_[static_cast<size_t>(s)] != 0) continue;
    started_[static_cast<size_t>(s)] = 1;
    lexicon_->Mark_From(codes_, n_, s, &context_);
  }
}

}  // namespace kavu
