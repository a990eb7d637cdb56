// The words of another lexicon than the corpus's own, as the character model
// reads them: a set of character-code sequences of kMinChars to kMaxChars
// characters, kept as a blocked Bloom filter (one 64-bit word per probe, three
// bits of it per entry), so that a lexicon of 350,000 words costs 512 KB and a
// lookup one cache line. A word not added is taken for one about once in a
// hundred probes; training and decoding read the same filter, so the model
// learns what its answers are worth.
//
// Thread safety: Add and Assign on one thread; Mark only reads.
#ifndef KAVU_RECOGNIZE_LEXICON_WORDS_H_
#define KAVU_RECOGNIZE_LEXICON_WORDS_H_

#include <cstdint>
#include <vector>

#include "recognize/char_features.h"

namespace kavu {

class LexiconWords {
 public:
  static constexpr int32_t kMinChars = 2;
  static constexpr int32_t kMaxChars = 6;
  // 2^16 words of 64 bits.
  static constexpr uint32_t kDefaultBits = 16;

  bool empty() const { return blocks_.empty(); }
  const std::vector<uint64_t>& blocks() const { return blocks_; }

  // Adds the word codes[0 .. n); false (and left out) for a word of another length.
  bool Add(const uint32_t* codes, int32_t n);
  // Takes the filter words of a model file; false unless their number is a
  // power of two of at most 2^24 (or zero: no lexicon).
  bool Assign(std::vector<uint64_t> blocks);

  // Marks in `context` (reset to n characters) every word of the lexicon
  // among codes[0 .. n), as DictContext marks dictionary words.
  void Mark(const uint32_t* codes, int32_t n, DictContext* context) const;

 private:
  bool Probe(uint64_t hash) const;
  void Insert(uint64_t hash);

  uint32_t shift_ = 64;
  std::vector<uint64_t> blocks_;
};

}  // namespace kavu

#endif  // KAVU_RECOGNIZE_LEXICON_WORDS_H_
