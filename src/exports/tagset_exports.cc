// extern "C" wrappers and data of the part-of-speech tag set and the timing
// statistics.
#include <cstdint>

#include "KAVU.h"
#include "segment/pos_tags.h"
#include "segment/timing_stats.h"

#define KAVU_POS_CODE(code, name) code,
#define KAVU_POS_NAME(code, name) name,
#define KAVU_PHRASE_CODE(code) code,

extern "C" {

KAVU_EXPORT extern const char* const FST_POS[2][48] = {
    {KAVU_POS_TAGS(KAVU_POS_CODE) nullptr},
    {KAVU_POS_TAGS(KAVU_POS_NAME) nullptr},
};

KAVU_EXPORT extern const char* const SPEECH_POS[64] = {
    KAVU_POS_TAGS(KAVU_POS_CODE) KAVU_PHRASE_TAGS(KAVU_PHRASE_CODE)};

KAVU_EXPORT const char* Get_POS(int32_t code) { return kavu::Get_POS(code); }

// Composing the report allocates; a failure drops the report, nothing else.
KAVU_EXPORT void Show_Time(void) {
  try {
    kavu::Show_Time();
  } catch (...) {
  }
}

KAVU_EXPORT void Set_Show_Time(int32_t value) { kavu::Set_Show_Time(value); }

KAVU_EXPORT void Set_ShowProgress(bool show) { kavu::Set_ShowProgress(show); }

}  // extern "C"
