#include "dictapi/dict_registry.h"

#include <algorithm>
#include <cstdio>

#include "diag/write_log.h"
#include "dictapi/messages.h"
#include "dictstore/arena.h"
#include "dictstore/bank_loader.h"
#include "dictstore/index_loader.h"

namespace kavu {

namespace msg = dictapi::msg;

bool DictRegistry::Create(int32_t capacity) {
  if (created_) return true;
  const int32_t usable = std::max(capacity, 0);
  slots_.clear();
  slots_.resize(static_cast<size_t>(usable));
  capacity_ = capacity;
  next_free_ = usable > 0 ? 0 : -1;
  last_used_ = 0;
  created_ = true;
  return true;
}

int32_t DictRegistry::Load(const std::string& path, Loader loader, bool* newly_loaded) {
  if (newly_loaded != nullptr) *newly_loaded = false;
  const int32_t existing = Find(Short_Name_Of(path));
  if (existing >= 0) return existing;
  if (next_free_ < 0) {
    Write_Log(msg::kDictsFull);
    return -1;
  }
  const int32_t s = next_free_;
  slots_[s] = std::make_unique<Dictionary>();
  if (!loader(slots_[s].get(), path)) {
    Discard(s);
    return -1;
  }
  if (!Advance_Next_Free(s)) {
    Discard(s);
    next_free_ = s;
    Write_Log(msg::kDictsFull);
    return -1;
  }
  if (newly_loaded != nullptr) *newly_loaded = true;
  return s;
}

bool DictRegistry::Advance_Next_Free(int32_t s) {
  for (int32_t i = s + 1; i <= last_used_; ++i) {
    if (slots_[i] == nullptr) {
      next_free_ = i;
      return true;
    }
  }
  const int32_t top = std::max(s, last_used_);
  if (top + 1 >= capacity_) {
    Write_Log(msg::kDictArrayFull);
    next_free_ = -1;
    return false;
  }
  last_used_ = top;
  next_free_ = top + 1;
  return true;
}

void DictRegistry::Discard(int32_t s) {
  slots_[s]->Unload_Tables();
  slots_[s].reset();
}

int32_t DictRegistry::Find(std::string_view key) const {
  if (slots_.empty()) return -1;
  for (int32_t i = 0; i <= last_used_; ++i) {
    const Dictionary* dict = slots_[i].get();
    if (dict != nullptr && (dict->name() == key || dict->short_name() == key)) return i;
  }
  return -1;
}

Dictionary* DictRegistry::Get(int32_t index) const {
  if (index < 0 || index > last_used_ || index >= static_cast<int32_t>(slots_.size())) {
    return nullptr;
  }
  return slots_[index].get();
}

bool DictRegistry::Unload(int32_t index) {
  Dictionary* dict = Get(index);
  if (dict == nullptr || !dict->Unload_Tables()) return false;
  slots_[index].reset();
  if (next_free_ < 0 || index < next_free_) next_free_ = index;
  last_used_ = Highest_Occupied(last_used_);
  return true;
}

int32_t DictRegistry::Highest_Occupied(int32_t from) const {
  for (int32_t i = from; i > 0; --i) {
    if (slots_[i] != nullptr) return i;
  }
  return 0;
}

void DictRegistry::Dump() const {
  if (slots_.empty()) return;
  for (int32_t i = 0; i <= last_used_; ++i) {
    const Dictionary* dict = slots_[i].get();
    if (dict == nullptr) continue;
    Write_Log(msg::kDumpIndex, i);
    // The name is data: the line is composed here and written as text.
    std::string line = msg::kDumpNamePrefix + dict->name();
    char users[64];
    std::snprintf(users, sizeof(users), msg::kDumpUsers, dict->user_count());
    line += users;
    Write_Log_Text(line.c_str());
  }
}

DictRegistry& Dict_Registry() {
  // The arena cache is made first so that it outlives the registry, whose
  // destructor gives the arenas of the remaining dictionaries back.
  Arena_Cache();
  static DictRegistry registry;
  return registry;
}

int32_t Registry_Load_From_Bank(const std::string& path, bool* newly_loaded) {
  return Dict_Registry().Load(path, &Load_From_Bank, newly_loaded);
}

int32_t Registry_Load_From_File(const std::string& path, bool* newly_loaded) {
  return Dict_Registry().Load(path, &Load_Index_Files, newly_loaded);
}

int32_t Registry_Find(std::string_view key) { return Dict_Registry().Find(key); }

Dictionary* Registry_Get(int32_t index) { return Dict_Registry().Get(index); }

bool Registry_Unload(int32_t index) { return Dict_Registry().Unload(index); }

void Registry_Dump() { Dict_Registry().Dump(); }

}  // namespace kavu
