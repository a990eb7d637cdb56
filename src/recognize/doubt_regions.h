// Which characters of a sentence body the character model decodes. Its
// words enter the lattice only where no dictionary word lies, and they
// change the segmentation only where the dictionaries leave it open: at a
// character no dictionary word of two or more characters touches (unless
// the model's own scores make it a word of its own whatever its
// neighbours), and where two dictionary words overlap without one holding
// the other. Elsewhere the model, which sees the dictionary words in its
// features, follows them. So only the stretches around such characters are
// decoded, each widened to cuts that no dictionary word crosses, where the
// model starts and ends words as the dictionaries do.
//
// Thread safety: pure functions of their arguments.
#ifndef KAVU_RECOGNIZE_DOUBT_REGIONS_H_
#define KAVU_RECOGNIZE_DOUBT_REGIONS_H_

#include <cstdint>
#include <vector>

#include "dictstore/word_lattice.h"
#include "recognize/char_features.h"

namespace kavu {

// Sets `context` to the dictionary words of the lattice of a body of n
// characters (before the recognisers add theirs: every edge is a dictionary
// word), and doubt[0 .. n) to 1 at the characters of a dictionary word that
// overlaps an earlier one partly, else 0.
void Mark_Dictionary_Words(const WordLattice& lattice, int32_t n, DictContext* context,
                           std::vector<uint8_t>* doubt);

// The stretches to decode, as [first, end) pairs in order into `regions`:
// each run of characters with doubt[i] == 1 (doubt holds 0 or 1), widened on either side by one
// character and on to the next cut that no dictionary word of `context`
// crosses (or the body's edge), merged where they meet.
void Doubt_Regions(const DictContext& context, const uint8_t* doubt, int32_t n,
                   std::vector<int32_t>* regions);

}  // namespace kavu

#endif  // KAVU_RECOGNIZE_DOUBT_REGIONS_H_
