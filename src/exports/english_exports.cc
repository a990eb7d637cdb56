// extern "C" wrappers of English and number recognition: call one internal
// function and let no exception out.
#include <cstdint>

#include "KAVU.h"
#include "english/en_sect.h"
#include "english/kept_buffer.h"
#include "english/string_recognize.h"

extern "C" {

// The recognisers write no message; an allocation failure of their private
// heap is the one exception they can meet, and it reports failure.
KAVU_EXPORT bool English_String_Recognize(const char* text, int32_t* EndPos,
                                          const int32_t* charEnds, int16_t* /*ignored*/,
                                          int32_t len, int16_t* POS) {
  try {
    return kavu::English_String_Recognize(text, EndPos, charEnds, len, POS);
  } catch (...) {
    return false;
  }
}

KAVU_EXPORT bool Number_String_Recognize(const char* text, int32_t* EndPos,
                                         const int32_t* charEnds, int16_t* /*ignored*/,
                                         int32_t len, int16_t* POS) {
  try {
    return kavu::Number_String_Recognize(text, EndPos, charEnds, len, POS);
  } catch (...) {
    return false;
  }
}

KAVU_EXPORT bool Set_Buf(const char* s) {
  try {
    return kavu::Set_Buf(s);
  } catch (...) {
    return false;
  }
}

// Catches its own exceptions with the "异常：" line; the guard is a backstop.
KAVU_EXPORT bool XQ_EN_Sect(const char* text, int32_t* EndPos, char** Info, int32_t len,
                            int32_t handle) {
  try {
    return kavu::XQ_EN_Sect(text, EndPos, Info, len, handle);
  } catch (...) {
    return false;
  }
}

}  // extern "C"
