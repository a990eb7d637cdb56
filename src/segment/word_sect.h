// XQ_WordSect: the forward longest-match segmentation of a text with the
// default handle, returned as one string: every word followed by a
// separator byte, then two zero bytes.
// Thread safety: as XQ_Word_Sect mode 0 (the segmentation lock).
#ifndef KAVU_SEGMENT_WORD_SECT_H_
#define KAVU_SEGMENT_WORD_SECT_H_

#include <cstdint>

namespace kavu {

// True when the words fit in out[0 .. out_size); otherwise out is all zero
// and the result false. False with "Don't have the default handle of dict,
// WordSect couldn't continue!" when there is no default handle, or "Sect
// fail!" when the segmentation fails.
bool XQ_WordSect(const char* text, char* out, int32_t out_size, int32_t separator);

}  // namespace kavu

#endif  // KAVU_SEGMENT_WORD_SECT_H_
