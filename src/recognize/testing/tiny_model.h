// Test helper: a character model trained on a few sentences of (word, tag)
// pairs given in UTF-8, with small tables. Test code only.
#ifndef KAVU_RECOGNIZE_TESTING_TINY_MODEL_H_
#define KAVU_RECOGNIZE_TESTING_TINY_MODEL_H_

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "recognize/char_model_trainer.h"
#include "test_util/gbk.h"

namespace kavu::testing {

using TinySentence = std::vector<std::pair<std::string, int>>;

// `lexicon`: words of another lexicon (UTF-8) for the model's features.
inline CharModel Train_Tiny_Model(const std::vector<TinySentence>& sentences, int32_t epochs = 10,
                                  const std::vector<std::string>& lexicon = {}) {
  CharModelTrainer::Options options;
  options.bucket_bits = 12;
  options.tagger_bits = 14;  // 256 rows of kTaggerRowSlots: few keys of the sentences share one
  options.epochs = epochs;
  CharModelTrainer trainer(options);
  for (const std::string& word : lexicon) trainer.Add_Lexicon_Word(test_util::Gbk(word));
  for (const TinySentence& sentence : sentences) {
    std::vector<std::string> words;
    std::vector<int> tags;
    for (const auto& [word, tag] : sentence) {
      words.push_back(test_util::Gbk(word));
      tags.push_back(tag);
    }
    trainer.Add_Sentence(std::vector<std::string_view>(words.begin(), words.end()), tags);
  }
  return trainer.Train();
}

}  // namespace kavu::testing

#endif  // KAVU_RECOGNIZE_TESTING_TINY_MODEL_H_
