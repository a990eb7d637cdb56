// Punctuation marks as dictionary words. A lexicon such as jieba's has no
// punctuation, yet the engine segments commas, quotes and brackets inside
// sentences: without entries they would be uncovered characters (tagged n
// and breaking the tag chain). Lexicon-only builds add them with tag w.
#ifndef KAVU_TOOLS_KAVU_DICTBUILD_PUNCTUATION_H_
#define KAVU_TOOLS_KAVU_DICTBUILD_PUNCTUATION_H_

#include <cstdint>

#include "dictbuild/lexicon_counts.h"

namespace kavu::dictbuild {

// Count given to each added mark: only the marks carry tag w then, so every
// mark gets the same emission probability whatever the value.
inline constexpr int64_t kPunctuationCount = 1000;

// Adds every ASCII and GBK punctuation mark that `words` lacks, tagged w.
// Returns how many were added.
int Add_Missing_Punctuation(LexiconCounts* words);

}  // namespace kavu::dictbuild

#endif  // KAVU_TOOLS_KAVU_DICTBUILD_PUNCTUATION_H_
