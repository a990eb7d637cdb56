// The second look at the tags of a segmented sentence body: an averaged
// perceptron over word features (the word, its neighbours, its first and
// last characters, its length, the tag before it), applied greedily from
// left to right, choosing for each word among its candidate tags: those the
// dictionaries or the recognisers gave its lattice edge, or every tag for a
// word no one knows. The tag model of the lattice sees only the tag before;
// the word features see the words around, which is where most tagging
// errors lie. Its weights are part of the character model (char_model.h).
//
// Thread safety: pure functions; the caller owns the scratch.
#ifndef KAVU_RECOGNIZE_WORD_TAGGER_H_
#define KAVU_RECOGNIZE_WORD_TAGGER_H_

#include <cstdint>
#include <vector>

#include "recognize/char_features.h"

namespace kavu {

inline constexpr int32_t kTaggerFeatureCount = 9;
inline constexpr int32_t kNoPreviousTag = 63;

// A sentence's words for the tagger: the characters of a FeatureText cut at
// the word ends (the index after each word's last character), and a key per
// word. Grows and is reused.
struct TaggerWords {
  std::vector<int32_t> ends;
  std::vector<uint64_t> keys;

  // Works out the keys of the words that `ends` cuts `text` into.
  void Key_Words(const FeatureText& text);
};

// The feature keys of word k of `words` (of `text`); prev_tag is the tag of
// word k - 1 (kNoPreviousTag for the first).
void Tagger_Features(const FeatureText& text, const TaggerWords& words, int32_t k, int32_t prev_tag,
                     uint64_t* keys);

// The weights of one feature key lie in a row of kTaggerRowSlots buckets,
// one per tag at an offset the key chooses, so that weighing every
// candidate tag of a word reads one row per feature instead of one bucket
// per feature and tag. The tags of one key never share a bucket.
inline constexpr uint32_t kTaggerRowBits = 6;
inline constexpr int32_t kTaggerRowSlots = 1 << kTaggerRowBits;  // of one byte: a cache line

// The bucket of feature `key` (a full 64-bit hash) with tag `tag`
// (0 <= tag < kTaggerRowSlots) in a table of 2^bits (bits > kTaggerRowBits):
// the row from the key's top bits, the tag's slot shifted by the next ones.
inline uint32_t Tagger_Bucket(uint64_t key, int32_t tag, uint32_t bits) {
  const auto top = static_cast<uint32_t>(key >> (64 - bits));
  const uint32_t row = top & ~static_cast<uint32_t>(kTaggerRowSlots - 1);
  return row | ((top + static_cast<uint32_t>(tag)) & static_cast<uint32_t>(kTaggerRowSlots - 1));
}

}  // namespace kavu

#endif  // KAVU_RECOGNIZE_WORD_TAGGER_H_
