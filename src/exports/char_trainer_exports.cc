// extern "C" wrappers of the training of the unknown-word model.
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "KAVU.h"
#include "diag/write_log.h"
#include "exports/guard.h"
#include "recognize/char_model_store.h"
#include "recognize/char_model_trainer.h"

struct KAVU_Char_Trainer {
  kavu::CharModelTrainer trainer;
  std::vector<std::string_view> words;  // of the sentence being added
  std::vector<int> tags;
};

extern "C" {

KAVU_EXPORT KAVU_Char_Trainer* KAVU_Char_Trainer_New(void) {
  return kavu::Guard<KAVU_Char_Trainer*>(
      nullptr, [] { return new KAVU_Char_Trainer; },
      [] { kavu::Write_Log_Text("character model trainer: out of memory"); });
}

KAVU_EXPORT bool KAVU_Char_Trainer_Add(KAVU_Char_Trainer* trainer, const char* const* words,
                                       const int32_t* lengths, const int32_t* tags, int32_t count) {
  return kavu::Guard(
      false,
      [&] {
        bool valid = trainer != nullptr && count > 0 && words != nullptr && lengths != nullptr && tags != nullptr;
        for (int32_t i = 0; valid && i < count; ++i) valid = words[i] != nullptr && lengths[i] > 0;
        if (!valid) {
          kavu::Write_Log_Text("character model trainer: a sentence needs a trainer and words of at least one byte");
          return false;
        }
        trainer->words.assign(static_cast<size_t>(count), {});
        trainer->tags.assign(tags, tags + count);
        for (int32_t i = 0; i < count; ++i) {
          trainer->words[static_cast<size_t>(i)] = std::string_view(words[i], static_cast<size_t>(lengths[i]));
        }
        trainer->trainer.Add_Sentence(trainer->words, trainer->tags);
        return true;
      },
      [] { kavu::Write_Log_Text("character model trainer: out of memory; the sentence is not added"); });
}

KAVU_EXPORT bool KAVU_Char_Trainer_Add_Lexicon(KAVU_Char_Trainer* trainer, const char* word, int32_t length) {
  return kavu::Guard(
      false,
      [&] {
        return trainer != nullptr && word != nullptr && length > 0 &&
               trainer->trainer.Add_Lexicon_Word(std::string_view(word, static_cast<size_t>(length)));
      },
      [] { kavu::Write_Log_Text("character model trainer: out of memory; the lexicon word is not added"); });
}

KAVU_EXPORT void KAVU_Char_Trainer_Counts(const KAVU_Char_Trainer* trainer, int64_t* sentences,
                                          int64_t* characters) {
  if (sentences != nullptr) *sentences = trainer != nullptr ? trainer->trainer.sentences() : 0;
  if (characters != nullptr) *characters = trainer != nullptr ? trainer->trainer.characters() : 0;
}

KAVU_EXPORT bool KAVU_Char_Trainer_Write(KAVU_Char_Trainer* trainer, const char* path, int64_t* bytes) {
  return kavu::Guard(
      false,
      [&] {
        if (trainer == nullptr || path == nullptr) {
          kavu::Write_Log_Text("character model trainer: no trainer or no path to write to");
          return false;
        }
        int64_t size = 0;
        if (!kavu::Write_Trained_Model(trainer->trainer, path, &size)) return false;
        if (bytes != nullptr) *bytes = size;
        return true;
      },
      [&] {
        kavu::Write_Log_Text(("character model " + std::string(path) + " not written: out of memory").c_str());
      });
}

KAVU_EXPORT void KAVU_Char_Trainer_Free(KAVU_Char_Trainer* trainer) { delete trainer; }

}  // extern "C"
