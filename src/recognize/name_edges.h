// Person names in the word lattice: the given names that the person-name
// table (person_names.h) finds after a surname enter as words tagged "nr",
// and a surname that no dictionary knows as a word gets an edge of its own,
// so that the search can cut a name as the corpus does (张/nr 小明/nr). The
// whole name is never one word there: its cell gets an edge the search never
// takes, which keeps the character model's word out of it (recognisers do
// not replace an edge already in a cell). A name that a dictionary holds
// whole (a user's word, say) is left to the dictionary.
//
// Thread safety: the scratch serves one call at a time; the table is only read.
#ifndef KAVU_RECOGNIZE_NAME_EDGES_H_
#define KAVU_RECOGNIZE_NAME_EDGES_H_

#include <cstdint>
#include <vector>

#include "dictstore/word_lattice.h"
#include "recognize/body_chars.h"
#include "recognize/person_names.h"

namespace kavu {

// Names with middle dots (米歇尔·阿代希安) enter whole, with every extent
// that the name table allows, scoring as a word seen once so that the words
// of the dictionaries around them (and a dictionary's own name) decide
// where they end.
//
// The scores of a given name and of a surname the dictionaries lack.
inline constexpr int32_t kGivenNameScore = 30;
inline constexpr int32_t kSurnameScore = 10;
inline constexpr int32_t kWholeNameScore = -1000;
inline constexpr int32_t kDottedNameScore = 0;

struct NameScratch {
  std::vector<NameSpan> names;
  std::vector<WholeNameSpan> dotted;
};

// Adds the names `names` finds in `chars` to `lattice`.
void Add_Name_Edges(const PersonNames& names, const BodyChars& chars, NameScratch* scratch, WordLattice* lattice);

}  // namespace kavu

#endif  // KAVU_RECOGNIZE_NAME_EDGES_H_
