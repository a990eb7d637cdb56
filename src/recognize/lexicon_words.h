// The words of another lexicon than the corpus's own, as the character model
// reads them: a set of character-code sequences of kMinChars to kMaxChars
// characters, kept as a blocked Bloom filter (one 64-bit word per probe, three
// bits of it per entry), so that a lexicon of 120,000 words costs 256 KB and a
// lookup one cache line. A word not added is taken for one in fewer than one
// probe in a hundred; training and decoding read the same filter, so the
// model learns what its answers are worth.
//
// Thread safety: Add and Assign on one thread; Mark only reads.
#ifndef KAVU_RECOGNIZE_LEXICON_WORDS_H_
#define KAVU_RECOGNIZE_LEXICON_WORDS_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "recognize/char_features.h"

namespace kavu {

class LexiconWords {
 public:
  static constexpr int32_t kMinChars = 2;
  static constexpr int32_t kMaxChars = 4;
  // 2^15 words of 64 bits.
  static constexpr uint32_t kDefaultBits = 15;
  static constexpr size_t kMinWords = size_t{1} << 8;
  static constexpr size_t kMaxWords = size_t{1} << 24;

  bool empty() const { return blocks_.empty(); }
  const std::vector<uint64_t>& blocks() const { return blocks_; }

  // Adds the word codes[0 .. n); false (and left out) for a word of another
  // length or with a one-byte character (ASCII, or a full-width form of it).
  bool Add(const uint32_t* codes, int32_t n);
  // Takes the filter words of a model file; false unless their number is a
  // power of two from kMinWords to kMaxWords (or zero: no lexicon).
  bool Assign(std::vector<uint64_t> blocks);

  // Marks in `context` (reset to n characters) every word of the lexicon
  // among codes[0 .. n), as DictContext marks dictionary words.
  void Mark(const uint32_t* codes, int32_t n, DictContext* context) const;
  // Marks the words that begin at character `first` of codes[0 .. n).
  void Mark_From(const uint32_t* codes, int32_t n, int32_t first, DictContext* context) const;

 private:
  bool Probe(uint64_t hash) const;
  void Insert(uint64_t hash);

  uint32_t shift_ = 64;
  std::vector<uint64_t> blocks_;
};

// The lexicon context of one sentence, worked out only for the characters
// asked for: the character model reads it only where it labels characters.
class LexiconMarks {
 public:
  // Starts a sentence of n characters; `lexicon` and `codes` must outlive
  // the calls up to the next Reset.
  void Reset(const LexiconWords& lexicon, const uint32_t* codes, int32_t n);
  // Completes the context of characters first .. end - 1.
  // REQUIRES: 0 <= first <= end <= n.
  void Cover(int32_t first, int32_t end);
  const uint8_t* data() const { return context_.data(); }

 private:
  const LexiconWords* lexicon_ = nullptr;
  const uint32_t* codes_ = nullptr;
  int32_t n_ = 0;
  DictContext context_;
  std::vector<uint8_t> started_;  // per character: its words are marked
};

}  // namespace kavu

#endif  // KAVU_RECOGNIZE_LEXICON_WORDS_H_
