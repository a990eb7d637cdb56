#include "dictapi/init_calls.h"

#include <atomic>

#include "diag/write_log.h"
#include "dictapi/dict_registry.h"
#include "dictapi/dictionary_lock.h"
#include "dictapi/handle_table.h"
#include "dictapi/init_hooks.h"
#include "dictapi/messages.h"
#include "dictstore/arena.h"
#include "dictstore/item_record.h"
#include "mossdict/MossDict.h"

namespace kavu {

namespace {

std::atomic<bool> g_initialised{false};

// Creates the registry and the handle table (each kept when it exists).
bool Create_Tables(int32_t dict_capacity, int32_t handle_capacity) {
  return Dict_Registry().Create(dict_capacity) && Handle_Table().Create(handle_capacity);
}

void Log_Init_Exception(const char* db_path) {
  Write_Log(dictapi::msg::kInitFailed, db_path != nullptr ? db_path : "");
}

}  // namespace

bool Is_Initialised() { return g_initialised.load(std::memory_order_acquire); }

bool Dict_Init(const char* db_path, int32_t dict_capacity, int32_t handle_capacity) {
  if (Is_Initialised()) return true;
  try {
    if (db_path == nullptr || Dict_Initialize(db_path) == 0) return false;
    if (!Create_Tables(dict_capacity, handle_capacity)) return false;
    const bool ready = Init_Segmentation();
    g_initialised.store(ready, std::memory_order_release);
    return ready;
  } catch (...) {
    Log_Init_Exception(db_path);
    return false;
  }
}

bool Dict_Init_New(const char* db_path, int32_t dict_capacity, int32_t handle_capacity) {
  platform::RecursiveLock lock(Dictionary_Lock());
  try {
    Arena_Cache().Create();
    if (!Init_Worker_Pool()) return false;
    if (Is_Initialised()) return true;
    if (db_path != nullptr && Dict_Initialize(db_path) == 0) return false;
    const bool ready = Create_Tables(dict_capacity, handle_capacity);
    g_initialised.store(ready, std::memory_order_release);
    return ready;
  } catch (...) {
    Log_Init_Exception(db_path);
    return false;
  }
}

void Set_Load_Mode(int32_t mode) { Set_Process_Load_Mode(mode); }

bool Reset_Threadnum(int32_t threads) {
  Reset_Thread_Limit(threads);
  return true;
}

int32_t Free_All_Space() { return Close_Thread_Limit(); }

}  // namespace kavu
