#include "service.h"

#include <limits>

#include "MossDict.h"

namespace kavu::mossdict {

Service& Service::Instance() {
  static Service service;
  return service;
}

bool Service::Initialize(const char* path) {
  std::lock_guard lock(mutex_);
  return bank_.Open(path);
}

int32_t Service::Create(std::string_view name, int32_t option) {
  std::lock_guard lock(mutex_);
  return bank_.Create_Table(name, option);
}

int32_t Service::Get_Table_Handle(std::string_view name) {
  std::lock_guard lock(mutex_);
  return bank_.Find_Table(name);
}

int32_t Service::Import_Table(const char* path) {
  std::lock_guard lock(mutex_);
  return bank_.Import_Table(path);
}

bool Service::List_Tables(std::vector<TableInfo>* tables) {
  std::lock_guard lock(mutex_);
  return bank_.List_Tables(tables);
}

int32_t Service::Open_Query(std::string_view name) {
  std::lock_guard lock(mutex_);
  std::unique_ptr<ItemSnapshot> items = bank_.Read_Table(name);
  if (items == nullptr) return 0;
  // Handles count up and wrap past INT32_MAX, skipping those still open.
  do {
    last_query_ = last_query_ == std::numeric_limits<int32_t>::max() ? 1 : last_query_ + 1;
  } while (queries_.count(last_query_) != 0);
  queries_.emplace(last_query_, std::move(items));
  return last_query_;
}

const ItemSnapshot* Service::Find_Query(int32_t query) const {
  const auto it = queries_.find(query);
  return it == queries_.end() ? nullptr : it->second.get();
}

int32_t Service::Item_Count(int32_t query) {
  std::lock_guard lock(mutex_);
  const ItemSnapshot* items = Find_Query(query);
  return items == nullptr ? 0 : items->size();
}

bool Service::Is_Query_Of(int32_t query, const char* name) {
  std::lock_guard lock(mutex_);
  const ItemSnapshot* items = Find_Query(query);
  return items != nullptr && (name == nullptr || items->table_name() == name);
}

bool Service::Copy_Item(int32_t query, int32_t k, char* buffer, int32_t capacity) {
  std::lock_guard lock(mutex_);
  const ItemSnapshot* items = Find_Query(query);
  return items != nullptr && items->Copy_Item(k, buffer, capacity);
}

bool Service::Close_Query(int32_t query) {
  std::lock_guard lock(mutex_);
  return queries_.erase(query) != 0;
}

}  // namespace kavu::mossdict
