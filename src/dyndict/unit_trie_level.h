// The levels of a unit trie: the children of one node, kept sorted by key in
// ascending order of unsigned bytes (a key sorts before its extensions), keys
// unique within a level. Children form one linked list from the head; child
// i is reached by walking i links, and every child stays where it was made,
// so the address of its info pointer is stable until the trie is cleared.
//
// Ownership: a level owns its children, their keys, sub-levels and info
// strings; Release_Level frees all of it.
// Thread safety: none; the caller serialises changes.
#ifndef KAVU_DYNDICT_UNIT_TRIE_LEVEL_H_
#define KAVU_DYNDICT_UNIT_TRIE_LEVEL_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "dictstore/item_table.h"
#include "dyndict/info_string.h"

namespace kavu {

struct UnitTrieChild {
  std::string key;                 // the child's unit
  uint8_t item = 0;                // 1: the key ending with this child is stored
  UnitTrieLevel* sub = nullptr;    // the level below, or none
  DynInfoString* info = nullptr;   // always set; empty text while not an item
  UnitTrieChild* next = nullptr;
};

struct UnitTrieLevel {
  UnitTrieChild* head = nullptr;
  int32_t count = 0;  // >= 1: a level exists only with a child
};

// Unsigned byte order of two units.
int Compare_Units(std::string_view a, std::string_view b);

// The child whose key equals `unit`, or nullptr. Every child is compared (the
// order is not used to stop early); `position` receives its index.
UnitTrieChild* Level_Find(const UnitTrieLevel* level, std::string_view unit,
                          int32_t* position = nullptr);

// The child of `*level` with key `unit`, made (at its sorted place, with an
// empty info string) when there is none; a missing level is created.
// `*created` tells which. Throws std::bad_alloc.
UnitTrieChild* Level_Insert(UnitTrieLevel** level, std::string_view unit, bool* created);

// Frees the level, every child below it and their info strings. Accepts nullptr.
void Release_Level(UnitTrieLevel* level);

// A node of the trie seen the same way whether it is a root (an ItemEntry)
// or a child in a level.
struct UnitTrieNode {
  std::string_view key;
  bool item = false;
  UnitTrieLevel* level = nullptr;
  DynInfoString** info_place = nullptr;

  static UnitTrieNode Of(ItemEntry* entry) {
    return {entry->key, entry->word != 0, entry->level, &entry->dynamic_text};
  }
  static UnitTrieNode Of(UnitTrieChild* child) {
    return {child->key, child->item != 0, child->sub, &child->info};
  }
};

}  // namespace kavu

#endif  // KAVU_DYNDICT_UNIT_TRIE_LEVEL_H_
