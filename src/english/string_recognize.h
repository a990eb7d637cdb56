// Repairing a dictionary segmentation after the fact: a run of English
// letters (or of digits) that starts with a one-character word is joined into
// one word tagged "n" (or "m"). The host calls these after segmentation.
//
// Arrays: end_pos and char_ends hold len entries each, increasing and ended
// by 0 when shorter; pos (may be null) is parallel to end_pos. Offsets beyond
// len, or characters that do not lie inside the first len bytes of text, are
// never read from the text (such a character does not qualify).
// Thread safety: only the arguments and a private per-call heap; any thread.
#ifndef KAVU_ENGLISH_STRING_RECOGNIZE_H_
#define KAVU_ENGLISH_STRING_RECOGNIZE_H_

#include <cstdint>

namespace kavu {

// Joins letter runs (IsEnglishLetter: ASCII or full-width) into words tagged
// "n". False, nothing changed, when char_ends[0] is 0, len <= 0 or an array
// or the text is null; true otherwise.
bool English_String_Recognize(const char* text, int32_t* end_pos, const int32_t* char_ends,
                              int32_t len, int16_t* pos);

// The same for digit runs (IsNumber), tagged "m".
bool Number_String_Recognize(const char* text, int32_t* end_pos, const int32_t* char_ends,
                             int32_t len, int16_t* pos);

// Writes into out the boundaries of `a` that do not lie inside a word of
// `b` (both increasing, ended by 0 when shorter than len). Reads a while its
// values are non-zero and at most len. Always true.
// REQUIRES: a, b and out hold len entries; out is zeroed.
bool Merge_Ends(const int32_t* a, const int32_t* b, int32_t* out, int32_t len);

}  // namespace kavu

#endif  // KAVU_ENGLISH_STRING_RECOGNIZE_H_
