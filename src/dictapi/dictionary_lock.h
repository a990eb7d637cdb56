// The dictionary lock: re-entrant for its owning thread, held for the whole
// of Dict_Init_New, Dict_Load_New, Dict_Unload_New and createIndex, so that
// these exclude each other. Take it with platform::RecursiveLock.
#ifndef KAVU_DICTAPI_DICTIONARY_LOCK_H_
#define KAVU_DICTAPI_DICTIONARY_LOCK_H_

#include "platform/locks.h"

namespace kavu {

platform::RecursiveMutex& Dictionary_Lock();

}  // namespace kavu

#endif  // KAVU_DICTAPI_DICTIONARY_LOCK_H_
