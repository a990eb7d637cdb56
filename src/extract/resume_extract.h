// Résumé extraction: segments the text, hands it to the recogniser, copies
// the fields it reports into the host's buffers and normalises native
// places (type 2). Loads no dictionary and keeps punctuation tags as the
// segmenter gave them. Thread safety: no lock of its own.
#ifndef KAVU_EXTRACT_RESUME_EXTRACT_H_
#define KAVU_EXTRACT_RESUME_EXTRACT_H_

#include <cstdint>

#include "extract/extract_backend.h"

namespace kavu {

// Writes the fields into fields/types/scores (n buffers of 1024 bytes, n
// entries each) and returns the value the recogniser left in its result
// slot (0 unless it set one); 0 for an empty text, n <= 0, missing arrays or
// a failed segmentation. `extra` is passed on.
int32_t Resume_Info_Extract_All(const ExtractBackend& backend, const char* text, int32_t n,
                                char** fields, uint16_t* types, uint16_t* scores, void* extra);

// Segments like Resume_Info_Extract_All, extracts nothing: *count (when
// given) is 0 and the result is always 0.
int32_t Resume_Info_Extract(const ExtractBackend& backend, const char* text, int32_t n, int32_t* count);

}  // namespace kavu

#endif  // KAVU_EXTRACT_RESUME_EXTRACT_H_
