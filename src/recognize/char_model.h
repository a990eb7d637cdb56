// The character model of unknown words: a first-order tagger of the labels
// B M E S (first, middle, last character of a word; a word of one
// character) whose scores are the sums of feature weights (char_features.h)
// with label transition scores, decoded by Viterbi; a part-of-speech
// guesser for the words it finds, naive Bayes over their first and last
// characters, length and kinds; the person-name table (person_names.h); and
// the weights of the word tagger (word_tagger.h).
//
// The model file: "KAVUCHM9", then little-endian fields (see Serialize),
// then an FNV-1a 64 checksum of everything before it. Parse accepts a file
// only when it is complete and its checksum holds.
//
// Thread safety: a parsed model is only read; Emissions and Guess_Tags use
// the caller's memory.
#ifndef KAVU_RECOGNIZE_CHAR_MODEL_H_
#define KAVU_RECOGNIZE_CHAR_MODEL_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "recognize/char_features.h"
#include "recognize/lexicon_words.h"
#include "recognize/person_names.h"
#include "platform/cache_line.h"
#include "recognize/word_tagger.h"

namespace kavu {

enum CharLabel : uint8_t { kLabelB = 0, kLabelM = 1, kLabelE = 2, kLabelS = 3 };
inline constexpr int32_t kCharLabels = 4;
inline constexpr int32_t kGuessTagCount = 47;
// Features of the tag guesser: first character, last character, length,
// kinds of the first and last characters.
inline constexpr int32_t kTagFeatureCount = 4;

// One entry of the tag guesser: the score of `tag` given the feature `key`.
struct TagFeatureScore {
  uint32_t key = 0;
  uint16_t tag = 0;
  int32_t score = 0;  // 100 log10 P(feature | tag)
};

// A tag guessed for a word: the tag and 10 log10 of its probability.
struct TagGuess {
  int16_t tag = 0;
  int32_t score = 0;
};

struct CharModel {
  uint32_t bucket_bits = 0;
  std::vector<int16_t> weights;       // bucket * kCharLabels + label
  int32_t start[kCharLabels] = {};    // label of the first character
  int32_t transition[kCharLabels][kCharLabels] = {};
  // Tag guesser: scores in 100 log10 units; a tag with prior 0 never guessed
  // (kNoTag marks it).
  int32_t tag_prior[kGuessTagCount] = {};
  int32_t tag_unseen[kTagFeatureCount][kGuessTagCount] = {};
  std::vector<TagFeatureScore> tag_scores;  // sorted by key, then tag
  // Surnames and given names (person_names.h).
  PersonNames names;
  // The word tagger (word_tagger.h): 2^tagger_bits 8-bit weights, none for
  // 0, from a cache line on, so that each row of kTaggerRowSlots is one line.
  uint32_t tagger_bits = 0;
  std::vector<int8_t, platform::CacheLineAllocator<int8_t>> tagger_weights;
  // The words of another lexicon the features read (empty: none).
  LexiconWords lexicon;

  static constexpr int32_t kNoTag = -2000000000;

  // The model file's bytes.
  std::string Serialize() const;
  // Reads a model file's bytes; false, with the reason in *why, when they
  // are not one complete model.
  bool Parse(std::string_view bytes, std::string* why);
  // The same for the file at `path`, read straight into the tables.
  bool Read_File(const std::string& path, std::string* why);

  // The label scores of characters first .. end - 1 of `text`, with their
  // dictionary context dict[] and the context of the lexicon's words
  // lexicon[] (char_features.h): emit[i * kCharLabels + label]; the rest of
  // emit is left alone.
  void Emissions(const FeatureText& text, const uint8_t* dict, const uint8_t* lexicon, int32_t first,
                 int32_t end, int32_t* emit) const;

  // How far the score of S must lead those of B, M and E at a character for
  // the model to take it as a word of its own without decoding around it:
  // the spread of the start and transition scores, what a change of the
  // labels before it could win back. (Twice that decodes a tenth more
  // characters and does not score better on held-out text.)
  int32_t Sure_Single_Margin() const;

  // Among tags[0 .. count), the one the word tagger scores highest for the
  // feature keys (first of equals); tags[0] without a tagger.
  int32_t Best_Tag(const uint64_t* keys, const int16_t* tags, int32_t count) const;

  // Up to `max` tags for the word codes[0 .. n), most likely first, each at
  // least a tenth as likely as the first; returns how many.
  int32_t Guess_Tags(const uint32_t* codes, int32_t n, TagGuess* out, int32_t max) const;
};

// The best well-formed label sequence for n characters whose label scores
// are emit[i * kCharLabels + label], with the start and transition scores
// given; into labels[0 .. n). `scratch` grows as needed. Shared by decoding
// and training.
void Best_Labels(const int32_t* emit, int32_t n, const int32_t* start,
                 const int32_t (*transition)[kCharLabels], std::vector<int32_t>* scratch,
                 uint8_t* labels);

// The keys of the tag guesser's features of a word (shared with training).
void Tag_Feature_Keys(const uint32_t* codes, int32_t n, uint32_t* keys);

// Whether label b may start a sentence, and so follow E or S (B and M are
// followed by M or E).
inline bool Label_Starts(int32_t b) { return b == kLabelB || b == kLabelS; }

}  // namespace kavu

#endif  // KAVU_RECOGNIZE_CHAR_MODEL_H_
