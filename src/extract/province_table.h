// The province tables of information extraction: the 31 provincial divisions,
// each as its short form followed by its full form, sorted ascending by
// unsigned bytes, and the short form of every entry; and the normalisation
// of a province field against them. Thread safety: constant data, pure.
#ifndef KAVU_EXTRACT_PROVINCE_TABLE_H_
#define KAVU_EXTRACT_PROVINCE_TABLE_H_

#include <cstdint>

namespace kavu {

inline constexpr int32_t kProvinceCount = 62;

extern const char* const kProvinceNames[kProvinceCount];
extern const char* const kProvinceShortNames[kProvinceCount];

// Walks the names in table order: at the first entry that sorts after
// `field`, sets *score to 50; at an entry equal to it, sets *score to 100 and
// replaces the field by the entry's short name (never longer). A field that
// sorts after every entry keeps its score.
// REQUIRES: field is zero-terminated and writable.
void Normalise_Province(char* field, uint16_t* score);

}  // namespace kavu

#endif  // KAVU_EXTRACT_PROVINCE_TABLE_H_
