// Segment_Sentence: one sentence body into tagged words. Builds the word
// lattice from the dictionaries of the handle, then the default dictionary
// ("sys_general_dic", or "sys_search_dic" for searchDict; resolved once per
// process), then the words of the recognisers switched on (looking the
// dictionaries up in both widths of digits and letters), runs the search
// and appends the best path.
//
// Thread safety: dictionaries and the tag model are only read; the scanner,
// lattice and workspace belong to the caller. Resolving the default
// dictionary takes the default-dictionary lock.
#ifndef KAVU_SEGMENT_SEGMENT_SENTENCE_H_
#define KAVU_SEGMENT_SEGMENT_SENTENCE_H_

#include <cstdint>
#include <memory>

#include "dictapi/dict_handle.h"
#include "dictstore/word_lattice.h"
#include "segment/dp_workspace.h"
#include "text/text_scanner.h"

namespace kavu {

class Dictionary;

// The names the default dictionaries are registered and loaded under.
inline constexpr char kGeneralDict[] = "sys_general_dic";
inline constexpr char kSearchDict[] = "sys_search_dic";

// The dictionaries of one segmentation call: those of its handle (none for
// -1 or a handle that is not live), whether the default dictionary joins
// them (not when the handle lists a whole vocabulary) and whether it is the
// search dictionary, and the recognisers that add words beyond them
// (recognize/recognition_flags.h). Made once per call.
struct SentenceDictionaries {
  std::shared_ptr<const DictHandle> handle;
  bool default_dict = true;
  bool search_dict = false;
  uint32_t recognition = 0;
};

// Makes the dictionaries of a call with `handle`, `search_dict` and the
// recognition flags.
SentenceDictionaries Call_Dictionaries(int32_t handle, bool search_dict, uint32_t recognition = 0);

// The default dictionary of the lattice and its index (16-bit, the edge tag),
// resolved by the first call and kept; resolved again only when that
// dictionary left its registry slot. nullptr when it cannot be resolved.
const Dictionary* Default_Dictionary(bool search_dict, int16_t* index);

// Appends the words and tags of the scanner's current (non-empty) body at
// end_pos[k], pos[k], ... and returns the new k.
int32_t Segment_Sentence(const TextScanner& scanner, int32_t* end_pos, int32_t k, int16_t* pos,
                         const SentenceDictionaries& dicts, WordLattice* lattice,
                         DpWorkspace* workspace);

}  // namespace kavu

#endif  // KAVU_SEGMENT_SEGMENT_SENTENCE_H_
