// Counting a tagged corpus for the default dictionaries.
//
// Words: every word of a line counts once with its tag; the inner words of a
// bracketed compound count like any other word. The compound itself (its
// inner words joined, with its own tag) is counted apart, in `compounds`:
// the general dictionary leaves compounds out, since the corpus segments
// them into their inner words, and the search dictionary adds them.
//
// Tag sequences follow the sentence bodies that the engine segments: a body
// begins at the start of a line and after a sentence separator (。！？ and the
// ASCII ! and ?), which belongs to no body and is neither a start nor a
// transition. A word made only of digits and letters is a run of its own
// when letters and digits are split off (the default): the word after it
// counts as a body start, and also as the follower of the run's tag, which
// is what the lattice sees when runs stay inside bodies.
#ifndef KAVU_TOOLS_KAVU_DICTBUILD_CORPUS_COUNTER_H_
#define KAVU_TOOLS_KAVU_DICTBUILD_CORPUS_COUNTER_H_

#include <string_view>

#include "dictbuild/corpus_line.h"
#include "dictbuild/lexicon_counts.h"
#include "dictbuild/tag_statistics.h"

namespace kavu::dictbuild {

// True for the characters that end a sentence body (GBK or ASCII).
bool Is_Sentence_Separator(std::string_view word);

// True when every character of `word` is an ASCII or full-width digit or letter.
bool Is_Alnum_Run(std::string_view word);

class CorpusCounter {
 public:
  void Add_Line(const CorpusLine& line);

  const LexiconCounts& words() const { return words_; }
  const LexiconCounts& compounds() const { return compounds_; }
  const TagBigramCounts& bigrams() const { return bigrams_; }
  int64_t token_count() const { return tokens_; }

 private:
  LexiconCounts words_;
  LexiconCounts compounds_;
  TagBigramCounts bigrams_;
  int64_t tokens_ = 0;
};

}  // namespace kavu::dictbuild

#endif  // KAVU_TOOLS_KAVU_DICTBUILD_CORPUS_COUNTER_H_
