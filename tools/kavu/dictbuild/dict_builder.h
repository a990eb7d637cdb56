// The data pipeline of the default dictionaries: reads a tagged corpus
// and/or a jieba lexicon (with its HMM tables), counts, and writes the item
// files of "sys_general_dic", "sys_search_dic" and "sys_dynamicprg_dic" for
// index building (createIndex mode 11).
//
// Sources combine as follows. A corpus gives word/tag counts and the tag
// model. A lexicon alone gives the words with their frequencies and, from
// its HMM tables, the tag model (without the tables: unigram tag
// probabilities). Both together: the lexicon's frequencies are scaled so
// that they add up to the corpus's token count (each at least 1) and added to
// the corpus counts; the tag model comes from the corpus alone. Without a
// corpus the punctuation marks are added as words (punctuation.h).
//
// The general dictionary holds the words; the search dictionary holds the
// same words plus the corpus's bracketed compounds under their own tags.
//
// The corpus also trains the character model of unknown words
// (KAVU_Char_Trainer of the library), written beside the dictionaries.
//
// Everything it does is reported, line by line, to the report stream:
// what was read, what was dropped and why (with line numbers), what was written.
#ifndef KAVU_TOOLS_KAVU_DICTBUILD_DICT_BUILDER_H_
#define KAVU_TOOLS_KAVU_DICTBUILD_DICT_BUILDER_H_

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dictbuild/corpus_counter.h"
#include "dictbuild/corpus_line.h"
#include "dictbuild/hmm_tables.h"
#include "dictbuild/hmm_word_tags.h"
#include "dictbuild/lexicon_counts.h"
#include "KAVU.h"

namespace kavu::dictbuild {

inline constexpr char kGeneralDict[] = "sys_general_dic";
inline constexpr char kSearchDict[] = "sys_search_dic";
inline constexpr char kTagModelDict[] = "sys_dynamicprg_dic";

// What happened to the lines of one source.
struct SourceStats {
  int64_t lines = 0;      // lines read, empty ones included
  int64_t accepted = 0;   // lines that gave words
  int64_t malformed = 0;  // skipped: not in the source's format
  int64_t not_gbk = 0;    // skipped: a character GBK cannot encode
  int64_t unmapped = 0;   // skipped: a tag without a code
  int64_t too_long = 0;   // words longer than kMaxWordBytes, left out
  std::map<std::string, int64_t> mapped_tags;  // lexicon tag -> entries, off the table
};

struct ItemFile {
  std::string dictionary;  // e.g. "sys_general_dic"
  std::string path;        // the item-line file written
  size_t items = 0;
};

class DictBuilder {
 public:
  // `report` receives the report lines; nullptr keeps quiet.
  explicit DictBuilder(FILE* report) : report_(report) {}

  // Each reader takes a file name, or the text itself (`name` then only
  // labels the report). False only when the file cannot be read.
  bool Read_Corpus_File(const std::string& path);
  void Read_Corpus_Text(std::string_view name, std::string_view text);
  bool Read_Lexicon_File(const std::string& path);
  void Read_Lexicon_Text(std::string_view name, std::string_view text);
  // A jieba-format lexicon whose words the character model's features read
  // beside the corpus's dictionary (its frequencies and tags are not used,
  // and its words enter no dictionary).
  bool Read_Model_Lexicon_File(const std::string& path);
  void Read_Model_Lexicon_Text(std::string_view name, std::string_view text);
  // The HMM tables prob_start.py and prob_trans.py of `dir`. False when
  // either is missing or unreadable (the tag model then falls back).
  bool Read_Hmm_Dir(const std::string& dir);
  bool Read_Hmm_Text(std::string_view start, std::string_view trans);

  bool has_source() const { return corpus_read_ || lexicon_read_; }

  // Whether a character model of unknown words can be trained: a corpus was read.
  bool has_char_model_source() const;
  // Trains the character model on the corpus sentences and writes the model
  // file to `path`. False when there is nothing to train on or it cannot be written.
  bool Write_Char_Model(const std::string& path);

  // Writes the three item files into `dir` as <prefix><dictionary>.txt.
  bool Write_Item_Files(const std::string& dir, const std::string& prefix, std::vector<ItemFile>* files);

  const SourceStats& corpus_stats() const { return corpus_stats_; }
  const SourceStats& lexicon_stats() const { return lexicon_stats_; }
  const CorpusCounter& corpus() const { return corpus_; }
  const LexiconCounts& lexicon() const { return lexicon_; }

 private:
  bool Read_Source_File(const char* kind, const std::string& path,
                        void (DictBuilder::*read)(std::string_view, std::string_view));
  void Note_Skipped(std::string_view source, int64_t line, std::string_view why, int64_t* counter);
  void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void Add_Training_Sentence(const CorpusLine& line);
  // The merged words and the tag probabilities that go with them.
  LexiconCounts General_Words() const;
  TagProbabilities Tag_Model(const LexiconCounts& general) const;
  bool Write_Words(const LexiconCounts& words, const LexiconCounts* extra, const std::string& path,
                   size_t* items);

  FILE* report_;
  bool corpus_read_ = false;
  bool lexicon_read_ = false;
  bool hmm_read_ = false;
  SourceStats corpus_stats_;
  SourceStats lexicon_stats_;
  CorpusCounter corpus_;
  LexiconCounts lexicon_;
  std::map<std::string, JiebaTagMass> jieba_mass_;
  HmmTables hmm_;
  struct FreeTrainer {
    void operator()(KAVU_Char_Trainer* trainer) const { KAVU_Char_Trainer_Free(trainer); }
  };
  std::unique_ptr<KAVU_Char_Trainer, FreeTrainer> char_trainer_{KAVU_Char_Trainer_New()};
  std::vector<const char*> words_;  // of the sentence being added
  std::vector<int32_t> lengths_;
  std::vector<int32_t> tags_;
  int64_t skipped_printed_ = 0;
};

}  // namespace kavu::dictbuild

#endif  // KAVU_TOOLS_KAVU_DICTBUILD_DICT_BUILDER_H_
