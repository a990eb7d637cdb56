// Training of the character model (char_model.h) from segmented, tagged
// sentences: an averaged structured perceptron over the B M E S labels of
// the characters, and the naive-Bayes tag guesser counted over the rare
// words (those seen once), which stand in for the words no dictionary
// holds.
//
// The dictionary features of a training sentence come from the words of
// the other sentences only: the sentences are cut into kFolds runs, and a
// sentence sees the words of the other runs. So the model learns how far to
// trust the dictionary from as many unknown words as a dictionary built
// from the whole corpus leaves in new text. Deterministic: the same sentences in the same order give the same
// model bytes.
//
// Thread safety: one caller at a time.
#ifndef KAVU_RECOGNIZE_CHAR_MODEL_TRAINER_H_
#define KAVU_RECOGNIZE_CHAR_MODEL_TRAINER_H_

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "recognize/char_model.h"

namespace kavu {

class CharModelTrainer {
 public:
  struct Options {
    uint32_t bucket_bits = 18;
    uint32_t tagger_bits = 19;
    int32_t epochs = 5;
  };

  CharModelTrainer() : CharModelTrainer(Options{}) {}
  explicit CharModelTrainer(Options options) : options_(options) {}

  // One sentence: its words (GBK, non-empty) and their tag codes (0 to 46;
  // another code counts the word for the labels only).
  void Add_Sentence(const std::vector<std::string_view>& words, const std::vector<int>& tags);

  // A word of another lexicon (GBK), whose words the model's features read
  // beside the dictionary's (lexicon_words.h); false when its length in
  // characters is not one the lexicon keeps.
  bool Add_Lexicon_Word(std::string_view word);

  int64_t characters() const { return static_cast<int64_t>(codes_.size()); }
  int64_t sentences() const { return static_cast<int64_t>(starts_.size()); }

  CharModel Train() const;

 private:
  static constexpr int32_t kFolds = 10;
  static constexpr int32_t kMaxDictionaryChars = 8;

  // The dictionary context of every training character (char_features.h).
  std::vector<uint8_t> Held_Out_Contexts() const;
  void Train_Labels(CharModel* model) const;
  void Train_Tagger(CharModel* model) const;
  // The tags word token t may get in training: those its word has in the
  // corpus, or every tag for a word seen once (as the engine offers every
  // tag for a word no one knows).
  std::vector<int16_t> Training_Candidates(size_t t, const std::vector<int16_t>& all_tags) const;
  void Count_Tags(CharModel* model) const;
  void Count_Names(CharModel* model) const;

  Options options_;
  LexiconWords lexicon_;
  std::vector<uint32_t> codes_;
  std::vector<uint8_t> labels_;
  std::vector<size_t> starts_;  // of each sentence in codes_
  std::vector<size_t> word_starts_;  // of each sentence in word_ends_
  std::vector<size_t> word_ends_;    // index in codes_ after each word token
  std::vector<int16_t> word_tags_;   // of each word token, -1 for none
  std::map<std::u32string, std::map<int16_t, int64_t>> token_tags_;  // word codes -> tag -> count
  std::map<std::string, std::map<int, int64_t>> words_;  // word -> tag -> count
};

}  // namespace kavu

#endif  // KAVU_RECOGNIZE_CHAR_MODEL_TRAINER_H_
