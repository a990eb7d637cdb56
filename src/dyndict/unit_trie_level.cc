#include "dyndict/unit_trie_level.h"

#include <cstring>
#include <memory>

namespace kavu {

int Compare_Units(std::string_view a, std::string_view b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  const int order = n == 0 ? 0 : std::memcmp(a.data(), b.data(), n);
  if (order != 0) return order;
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

UnitTrieChild* Level_Find(const UnitTrieLevel* level, std::string_view unit, int32_t* position) {
  if (level == nullptr) return nullptr;
  int32_t index = 0;
  for (UnitTrieChild* child = level->head; child != nullptr; child = child->next, ++index) {
    if (child->key == unit) {
      if (position != nullptr) *position = index;
      return child;
    }
  }
  return nullptr;
}

UnitTrieChild* Level_Insert(UnitTrieLevel** level, std::string_view unit, bool* created) {
  if (*level == nullptr) *level = new UnitTrieLevel();
  UnitTrieChild** link = &(*level)->head;
  while (*link != nullptr) {
    const int order = Compare_Units(unit, (*link)->key);
    if (order == 0) {
      *created = false;
      return *link;
    }
    if (order < 0) break;
    link = &(*link)->next;
  }
  auto made = std::make_unique<UnitTrieChild>();
  made->key.assign(unit.data(), unit.size());
  made->info = New_Info_String("");
  UnitTrieChild* child = made.release();
  child->next = *link;
  *link = child;
  ++(*level)->count;
  *created = true;
  return child;
}

void Release_Level(UnitTrieLevel* level) {
  if (level == nullptr) return;
  UnitTrieChild* child = level->head;
  while (child != nullptr) {
    UnitTrieChild* next = child->next;
    Release_Level(child->sub);
    Free_Info_String(child->info);
    delete child;
    child = next;
  }
  delete level;
}

}  // namespace kavu
