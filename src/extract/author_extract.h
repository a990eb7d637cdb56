// Author and affiliation extraction: segments the text, retags punctuation,
// hands everything to the recogniser and copies the fields it reports into
// the host's buffers, normalising provinces (type 20). Résumé extraction
// (resume_extract.h) shares the copying.
// Thread safety: no lock of its own; the dictionary loading is guarded by
// ExtractDictionaries, segmentation takes its own locks.
#ifndef KAVU_EXTRACT_AUTHOR_EXTRACT_H_
#define KAVU_EXTRACT_AUTHOR_EXTRACT_H_

#include <cstdint>

#include "extract/extract_backend.h"
#include "extract/extract_dictionaries.h"

namespace kavu {

// The status stored when the recogniser finds no field.
inline constexpr uint16_t kNoFieldStatus = 20;

// Returns the number of fields written to fields/types/scores (n buffers of
// 1024 bytes, n entries each); 0 when a dictionary cannot be loaded, for an
// empty text, n <= 0 or missing arrays, or when segmentation fails. When the
// recogniser reports no field, stores 20 in *status and returns its
// candidate count.
int32_t Author_Info_Extract_All(const ExtractBackend& backend, ExtractDictionaries* dictionaries,
                                const char* text, int32_t n, char** fields, uint16_t* types,
                                uint16_t* scores, uint16_t* status);

// Loads the dictionaries and segments like Author_Info_Extract_All, extracts
// nothing: *count (when given) is 0 and the result is always 0.
int32_t Author_Info_Extract(const ExtractBackend& backend, ExtractDictionaries* dictionaries,
                            const char* text, int32_t n, int32_t* count);

// Sets the code of every punctuation word of the segmentation (at most n
// words, up to the end mark) to 41.
void Retag_Punctuation(const char* text, const int32_t* end_pos, int16_t* pos, int32_t n);

}  // namespace kavu

#endif  // KAVU_EXTRACT_AUTHOR_EXTRACT_H_
