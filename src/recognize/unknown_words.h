// Unknown words from the character model: the model labels the characters
// of a sentence body (seeing where the lattice's dictionary words lie), and
// every word of two to kMaxUnknownChars characters it finds that no
// dictionary put into the lattice enters it, with the part-of-speech tags
// the model guesses. The search then weighs them against the dictionary's
// words.
//
// Thread safety: the scratch serves one call at a time; the model is only read.
#ifndef KAVU_RECOGNIZE_UNKNOWN_WORDS_H_
#define KAVU_RECOGNIZE_UNKNOWN_WORDS_H_

#include <cstdint>
#include <vector>

#include "dictstore/edge_candidates.h"
#include "dictstore/word_lattice.h"
#include "recognize/body_chars.h"
#include "recognize/char_features.h"
#include "recognize/char_model.h"
#include "recognize/lexicon_words.h"

namespace kavu {

// The score of an unknown word with a certain tag: that of a word seen once.
inline constexpr int32_t kUnknownWordScore = 0;
inline constexpr int32_t kMaxUnknownChars = 8;
inline constexpr int32_t kMaxTagGuesses = 3;

struct UnknownWordScratch {
  DictContext dictionary;
  LexiconMarks lexicon;  // the words of the model's lexicon
  FeatureText text;
  std::vector<uint8_t> doubt;    // doubt_regions.h
  std::vector<int32_t> regions;  // the stretches decoded
  std::vector<int32_t> emit;     // label scores, where scored[i] or decoded
  std::vector<uint8_t> scored;   // characters scored before the stretches are chosen
  std::vector<int32_t> decode;    // the search's own arrays
  std::vector<uint8_t> labels;
  std::vector<EdgeCandidate> candidates;
};

// Reads the dictionaries' words of a body of n characters from `lattice`,
// before any recogniser adds its own.
void Read_Dictionary_Words(const WordLattice& lattice, int32_t n, UnknownWordScratch* scratch);

// Adds the unknown words `model` finds in `chars` to `lattice`, whose
// dictionary words the last Read_Dictionary_Words read.
void Add_Unknown_Words(const CharModel& model, const BodyChars& chars, UnknownWordScratch* scratch,
                       WordLattice* lattice);

}  // namespace kavu

#endif  // KAVU_RECOGNIZE_UNKNOWN_WORDS_H_
