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

#include "dictstore/edge_candidates.h"
#include "dictstore/word_lattice.h"
#include "segment/dp_workspace.h"
#include "segment/tag_model.h"

namespace kavu {

// Fills w->best, w->back and w->tag for a body of n characters whose edges
// are in `lattice`. REQUIRES: n == lattice.width() >= 1; w->capacity >= n.
void Viterbi_Search(const WordLattice& lattice, int32_t n, const TagModel& model, DpWorkspace* w);

// Walks the result of Viterbi_Search back from position n - 1 and appends the
// words in text order at end_pos[k], pos[k], ...: a word's end is
// body_ends[p], the byte offset of body character p in the whole text; an
// unreached position becomes a one-character word tagged 20. Returns the new k.
// With char_ends, the words' ends as character counts of the body go to
// char_ends[0], [1], ... too.
int32_t Walk_Back(DpWorkspace* w, int32_t n, const int32_t* body_ends, int32_t* end_pos,
                  int16_t* pos, int32_t k, int32_t* char_ends = nullptr);

}  // namespace kavu

#endif  // KAVU_SEGMENT_VITERBI_SEARCH_H_
