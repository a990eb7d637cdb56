#include "dictapi/handle_table.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "diag/write_log.h"
#include "dictapi/dict_registry.h"
#include "dictapi/messages.h"
#include "dictapi/name_list.h"

namespace kavu {

namespace msg = dictapi::msg;

namespace {

// Longest dictionary name Output_Info writes; a longer one is written empty.
constexpr size_t kMaxInfoName = 259;

}  // namespace

bool HandleTable::Create(int32_t capacity) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (created_) return true;
  slot_count_ = std::max(capacity, 0);
  slots_ = std::make_unique<Slot[]>(static_cast<size_t>(slot_count_));
  cursor_.Reset(capacity);
  created_ = true;
  set_default_handle(-1);
  return true;
}

bool HandleTable::created() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return created_;
}

int32_t HandleTable::Handle_Create(std::string_view joined) {
  std::vector<int32_t> indices;
  for (std::string_view piece : dictapi::Split_Names(joined)) {
    const int32_t index = registry_->Find(Short_Name_Of(piece));
    if (index < 0) {
      Write_Log(msg::kDictMissing, std::string(piece).c_str());
      return -1;
    }
    indices.push_back(index);
  }
  auto handle = std::make_shared<const DictHandle>(std::move(indices));

  std::lock_guard<std::mutex> lock(mutex_);
  const int32_t h = cursor_.next_free();
  if (h < 0) {
    Write_Log(msg::kHandlesFull);
    return -1;
  }
  Count_Users(*handle, +1);
  slots_[h].store(handle);
  if (!cursor_.Advance(h, [this](int32_t i) { return Occupied(i); })) {
    Write_Log(msg::kHandleArrayFull);
    slots_[h].store(nullptr);
    Count_Users(*handle, -1);
    cursor_.Restore_Next_Free(h);
    Write_Log(msg::kHandlesFull);
    return -1;
  }
  return h;
}

bool HandleTable::Handle_Delete(int32_t handle) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (handle < 0 || handle >= slot_count_) return false;
  std::shared_ptr<const DictHandle> old = slots_[handle].exchange(nullptr);
  if (old == nullptr) return false;
  Count_Users(*old, -1);
  cursor_.Release(handle, [this](int32_t i) { return Occupied(i); });
  return true;
}

std::shared_ptr<const DictHandle> HandleTable::Handle_Get(int32_t handle) const {
  if (handle < 0 || handle >= slot_count_) return nullptr;
  return slots_[handle].load();
}

int32_t HandleTable::Get_All(int32_t* handles, int32_t max) const {
  std::lock_guard<std::mutex> lock(mutex_);
  int32_t count = 0;
  for (int32_t h = 0; h <= cursor_.last_used() && h < slot_count_; ++h) {
    if (!Occupied(h)) continue;
    if (handles != nullptr && count < max) handles[count] = h;
    ++count;
  }
  return count;
}

void HandleTable::Output_Info() const {
  int32_t top;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    top = std::min(cursor_.last_used(), slot_count_ - 1);
  }
  char line[512];
  for (int32_t h = 0; h <= top; ++h) {
    const std::shared_ptr<const DictHandle> handle = Handle_Get(h);
    if (handle == nullptr) continue;
    Write_Log(msg::kHandleInfoLive, static_cast<long>(h));
    Write_Log(msg::kHandleInfoCount, static_cast<long>(handle->size()));
    for (int32_t i = 0; i < handle->size(); ++i) {
      const Dictionary* dict = registry_->Get((*handle)[i]);
      if (dict == nullptr) continue;
      const std::string& name = dict->name();
      // The name is data: the line is composed first and written as text.
      std::snprintf(line, sizeof(line), msg::kHandleInfoDict, static_cast<long>(i),
                    name.size() > kMaxInfoName ? "" : name.c_str(),
                    static_cast<long>(dict->user_count()));
      Write_Log_Text(line);
    }
  }
  registry_->Dump();
}

void HandleTable::Count_Users(const DictHandle& handle, int32_t delta) const {
  for (int32_t index : handle.indices()) {
    Dictionary* dict = registry_->Get(index);
    if (dict == nullptr) continue;
    if (delta > 0) {
      dict->Add_User();
    } else {
      dict->Remove_User();
    }
  }
}

bool HandleTable::Occupied(int32_t slot) const { return slots_[slot].load() != nullptr; }

int32_t HandleTable::capacity() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return cursor_.capacity();
}

int32_t HandleTable::next_free() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return cursor_.next_free();
}

int32_t HandleTable::last_used() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return cursor_.last_used();
}

HandleTable& Handle_Table() {
  static HandleTable table(&Dict_Registry());
  return table;
}

int32_t Handle_Create(std::string_view joined) { return Handle_Table().Handle_Create(joined); }

bool Handle_Delete(int32_t handle) { return Handle_Table().Handle_Delete(handle); }

std::shared_ptr<const DictHandle> Handle_Get(int32_t handle) {
  return Handle_Table().Handle_Get(handle);
}

int32_t Default_Handle() { return Handle_Table().default_handle(); }

void Set_Default_Handle(int32_t handle) { Handle_Table().set_default_handle(handle); }

}  // namespace kavu
