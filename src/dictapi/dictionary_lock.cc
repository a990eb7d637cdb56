#include "dictapi/dictionary_lock.h"

namespace kavu {

platform::RecursiveMutex& Dictionary_Lock() {
  static platform::RecursiveMutex mutex;
  return mutex;
}

}  // namespace kavu
