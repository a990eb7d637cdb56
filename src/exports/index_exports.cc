// extern "C" wrapper of index building: no exception gets out.
#include "KAVU.h"
#include "diag/write_log.h"
#include "dictapi/index_builder.h"
#include "dictapi/index_messages.h"

extern "C" {

KAVU_EXPORT bool createIndex(const char* name, int32_t mode) {
  try {
    return kavu::Create_Index(name, mode);
  } catch (...) {
    kavu::Write_Log(kavu::dictapi::index_msg::kIndexException, name != nullptr ? name : "", mode);
    return false;
  }
}

}  // extern "C"
