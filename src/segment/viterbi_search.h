// The dynamic-programming search of the tagged segmentation: over the word
// lattice of one sentence body, every edge offers candidate tags with scores,
// consecutive tags are scored by the TagModel, and the best path gives the
// words and their tags at once.
//
// Thread safety: the lattice and the model are only read; the workspace
// belongs to the caller.
#ifndef KAVU_SEGMENT_VITERBI_SEARCH_H_
#define KAVU_SEGMENT_VITERBI_SEARCH_H_

#include <cstdint>

#include "dictstore/word_lattice.h"
#include "segment/dp_workspace.h"
#include "segment/tag_model.h"

namespace kavu {

struct ItemInfo;

// Tag of a word no dictionary tags ("n"), and the score of such a candidate.
inline constexpr int16_t kDefaultTag = 20;
inline constexpr int32_t kDefaultTagScore = 10;

// The candidate list of an edge in state `state` (WordLattice) with `item`:
// a bare edge or an item without tag data gives (20, 10); an item of kind 8
// gives 20 with ten times its first field, rounded down; otherwise the
// item's (tag, scaled frequency) entries in order, skipping tag 50 and
// ending at the first tag above 50. Writes at most kCandidateSlots - 1
// pairs and a -1 tag after them; returns how many pairs.
int32_t Edge_Candidates(uint8_t state, const ItemInfo* item, int16_t* tags, int32_t* scores);

// Fills w->best, w->back and w->tag for a body of n characters whose edges
// are in `lattice`. REQUIRES: n == lattice.width() >= 1; w->capacity >= n.
void Viterbi_Search(const WordLattice& lattice, int32_t n, const TagModel& model, DpWorkspace* w);

// Walks the result of Viterbi_Search back from position n - 1 and appends the
// words in text order at end_pos[k], pos[k], ...: a word's end is
// body_ends[p], the byte offset of body character p in the whole text; an
// unreached position becomes a one-character word tagged 20. Returns the new k.
int32_t Walk_Back(DpWorkspace* w, int32_t n, const int32_t* body_ends, int32_t* end_pos,
                  int16_t* pos, int32_t k);

}  // namespace kavu

#endif  // KAVU_SEGMENT_VITERBI_SEARCH_H_
