// Province (20) and city (21) names among the words of a text: words and
// runs of up to three words of one segment that are entries of the "sheng"
// dictionary (information: level 1 province or 2 city, TAB, the province's
// short name), then the built-in province names, then words tagged ns that
// end in 市.
#ifndef ORGFIND_PLACE_NAMES_H_
#define ORGFIND_PLACE_NAMES_H_

#include <cstddef>
#include <vector>

#include "candidate.h"
#include "lexicon.h"
#include "tagged_text.h"

namespace kavu::orgfind {

void Find_Places(const TaggedText& text, const Lexicon& sheng, std::vector<Candidate>* out);

// Byte length of the longest built-in province name (short or full form) at
// pos, or 0.
size_t Province_Form_At(const TaggedText& text, size_t pos);

}  // namespace kavu::orgfind

#endif  // ORGFIND_PLACE_NAMES_H_
