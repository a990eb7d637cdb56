#include "extract/field_types.h"

#include <cstring>

namespace kavu {

#define KAVU_AUTHOR_TYPE_ENTRY(name) name,
const char* const kAuthorTypeNames[kAuthorTypeCount] = {KAVU_AUTHOR_TYPES(KAVU_AUTHOR_TYPE_ENTRY)};
#undef KAVU_AUTHOR_TYPE_ENTRY

const char* Get_Author_Type_Name(int32_t index) {
  return index >= 0 && index <= kLastNamedAuthorType ? kAuthorTypeNames[index] : nullptr;
}

int32_t Get_Author_Type_Index(const char* name) {
  if (name == nullptr) return -1;
  for (int32_t i = 0; i <= kLastNamedAuthorType; ++i) {
    if (std::strcmp(name, kAuthorTypeNames[i]) == 0) return i;
  }
  return -1;
}

}  // namespace kavu
