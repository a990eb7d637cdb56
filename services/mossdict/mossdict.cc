// The exported operations of libMossDict.so: thin extern "C" wrappers over
// the process-wide Service. No exception leaves the library; an operation
// that throws (out of memory) reports failure.
#include "MossDict.h"

#include <string_view>
#include <vector>

#include "mossdict_admin.h"
#include "service.h"

namespace {

using kavu::mossdict::Service;

// Runs fn and turns any exception into failure, since C callers cannot handle one; each caller
// passes the value its own contract reserves for errors.
template <typename Fn>
int32_t Guarded(int32_t failure, Fn&& fn) noexcept {
  try {
    return fn();
  } catch (...) {
    return failure;
  }
}

}  // namespace

extern "C" {

int32_t Dict_Initialize(const char* path) {
  return Guarded(0, [&] { return Service::Instance().Initialize(path) ? 1 : 0; });
}

int32_t Dict_Create(const char* name, int32_t option, int32_t /*reserved*/) {
  if (name == nullptr) return 0;
  return Guarded(0, [&] { return Service::Instance().Create(name, option); });
}

int32_t Dict_GetTableHandle(const char* name) {
  if (name == nullptr) return 0;
  return Guarded(0, [&] { return Service::Instance().Get_Table_Handle(name); });
}

// The fallback is a negative code because 0 is the result of importing a file without items.
int32_t Dict_ImportTable(const char* path) {
  return Guarded(MOSSDICT_IMPORT_DB_ERROR, [&] { return Service::Instance().Import_Table(path); });
}

int32_t Dict_OpenQueryItem(const char* name, int32_t /*reserved*/) {
  if (name == nullptr) return 0;
  return Guarded(0, [&] { return Service::Instance().Open_Query(name); });
}

int32_t Dict_GetItemCount(int32_t query) {
  return Guarded(0, [&] { return Service::Instance().Item_Count(query); });
}

int32_t Dict_GetItemBegin(int32_t query, const char* name) {
  return Guarded(0, [&] { return Service::Instance().Is_Query_Of(query, name) ? 1 : 0; });
}

int32_t Dict_GetItem(int32_t query, char* buffer, int32_t* capacity, int32_t k) {
  if (buffer == nullptr || capacity == nullptr) return 0;
  // *capacity goes on by value, so the caller's variable is not written.
  return Guarded(0, [&] {
    return Service::Instance().Copy_Item(query, k, buffer, *capacity) ? 1 : 0;
  });
}

// Releases nothing: a null name reduces the check to whether the query is open.
int32_t Dict_GetItemEnd(int32_t query) {
  return Guarded(0, [&] { return Service::Instance().Is_Query_Of(query, nullptr) ? 1 : 0; });
}

int32_t Dict_CloseQueryHandle(int32_t query) {
  if (query == 0) return 0;
  return Guarded(0, [&] { return Service::Instance().Close_Query(query) ? 1 : 0; });
}

// An exception thrown by fn also ends the walk here and gives -1; 0 is kept for a database without
// tables.
int32_t MossDict_ListTables(MossDict_TableFn fn, void* context) {
  return Guarded(-1, [&] {
    std::vector<kavu::mossdict::TableInfo> tables;
    if (!Service::Instance().List_Tables(&tables)) return -1;
    for (const auto& table : tables) {
      // The name belongs to the local vector, so fn must copy it to keep it past the call. With a
      // null fn the tables are just counted.
      if (fn != nullptr) fn(table.name.c_str(), table.option, table.item_count, context);
    }
    return static_cast<int32_t>(tables.size());
  });
}

}  // extern "C"
