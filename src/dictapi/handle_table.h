// HandleTable: the process-wide table of handles. The slot number is the
// handle number; a deleted handle's number is reused by the next handle. At
// most capacity - 1 handles exist at a time (creating the one that would take
// the last free slot fails). Every handle holds one user count on each
// dictionary occurrence it lists.
//
// Thread safety: creating and deleting handles and listing them take the
// handle lock. Handle_Get takes no lock and hands out a shared reference, so
// a handle read by a lookup stays intact even if another thread deletes it
// meanwhile. The name look-ups of Handle_Create run before the lock, on the
// registry, which is not locked here.
#ifndef KAVU_DICTAPI_HANDLE_TABLE_H_
#define KAVU_DICTAPI_HANDLE_TABLE_H_

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "dictapi/dict_handle.h"
#include "dictapi/slot_cursor.h"

namespace kavu {

class DictRegistry;

class HandleTable {
 public:
  // Handles resolve their names and user counts in `registry`.
  explicit HandleTable(DictRegistry* registry) : registry_(registry) {}
  HandleTable(const HandleTable&) = delete;
  HandleTable& operator=(const HandleTable&) = delete;

  // Makes `capacity` empty slots (none usable when capacity < 1) and sets the
  // default handle to -1. A table that exists already is kept. Always true.
  bool Create(int32_t capacity);
  bool created() const;

  // A handle for the comma-separated names of `joined` (each a name or a
  // path: its key is the text after its last separator). -1 with "Dict %s
  // doesn't exist!" (the piece) when a name is not registered, or with "Dict
  // handles are full!" (after "Dict Handle Array is full!" when this handle
  // took the last slot); then nothing changes.
  int32_t Handle_Create(std::string_view joined);

  // Deletes a handle and gives back the user counts of its dictionaries that
  // are still registered. False for an out-of-range or empty slot.
  bool Handle_Delete(int32_t handle);

  // The handle in slot `handle`, or nullptr (empty or out of range).
  std::shared_ptr<const DictHandle> Handle_Get(int32_t handle) const;

  // Writes the live handle numbers, in increasing order, while fewer than
  // `max` were written; returns how many are live.
  int32_t Get_All(int32_t* handles, int32_t max) const;

  // Writes each live handle with its dictionaries, then the registry, to the log.
  void Output_Info() const;

  int32_t default_handle() const { return default_handle_.load(std::memory_order_relaxed); }
  void set_default_handle(int32_t handle) {
    default_handle_.store(handle, std::memory_order_relaxed);
  }

  int32_t capacity() const;
  int32_t next_free() const;
  int32_t last_used() const;

 private:
  using Slot = std::atomic<std::shared_ptr<const DictHandle>>;

  // Adds `delta` to the user count of each listed dictionary still registered.
  void Count_Users(const DictHandle& handle, int32_t delta) const;
  bool Occupied(int32_t slot) const;

  DictRegistry* const registry_;
  mutable std::mutex mutex_;  // the handle lock
  std::unique_ptr<Slot[]> slots_;
  int32_t slot_count_ = 0;  // slots allocated (capacity, or 0 when below 1)
  SlotCursor cursor_;       // guarded by mutex_
  bool created_ = false;
  std::atomic<int32_t> default_handle_{-1};
};

// The process-wide table, over the process-wide registry.
HandleTable& Handle_Table();

// The handle operations of the load, search and segmentation calls, on the
// process-wide table.
int32_t Handle_Create(std::string_view joined);
bool Handle_Delete(int32_t handle);
std::shared_ptr<const DictHandle> Handle_Get(int32_t handle);
int32_t Default_Handle();
void Set_Default_Handle(int32_t handle);

}  // namespace kavu

#endif  // KAVU_DICTAPI_HANDLE_TABLE_H_
