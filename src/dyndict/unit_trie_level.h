// The levels of a unit trie: the children of one node, kept sorted by key in
// ascending order of unsigned bytes (a key sorts before its extensions), keys
// unique within a level.
//
// A level is one heap block: a small header, then two arrays with one
// element per child, in key order. The first holds each child's first eight
// key bytes (all of a key of up to eight bytes, which then needs no block of
// its own), compared as one number (Head_Of): a search finds its child in a
// cache line or two of them. The second holds what a search goes on with
// (the level below, the info string) and the rest of a longer key. The block
// moves when the level grows; info strings never do, and an info string
// holds its own handle (DynInfoString::self), which is the stable place a
// find hands out for a child.
//
// Units never contain a zero byte (they come from zero-terminated text),
// which the prefixes rely on: equal heads of a unit shorter than eight bytes
// mean equal units, and the zero padding ends a short key.
//
// Ownership: a level owns its keys, sub-levels and info strings;
// Release_Level frees all of it.
// Thread safety: none; the caller serialises changes.
#ifndef KAVU_DYNDICT_UNIT_TRIE_LEVEL_H_
#define KAVU_DYNDICT_UNIT_TRIE_LEVEL_H_

#include <cstdint>
#include <cstring>
#include <string_view>

#include "dictstore/item_table.h"
#include "dyndict/info_string.h"

namespace kavu {

// The first eight bytes of a unit, zero-padded, read as a big-endian number:
// heads order as their units do, up to ties between units sharing the bytes.
inline uint64_t Head_Of(const char (&bytes)[8]) {
  uint64_t head = 0;
  std::memcpy(&head, bytes, sizeof head);
  return __builtin_bswap64(head);
}

// A child's first eight key bytes, zero-padded.
struct UnitTriePrefix {
  char bytes[8];
  uint64_t head() const { return Head_Of(bytes); }
};

struct UnitTrieSlot {
  UnitTrieLevel* sub = nullptr;   // the level below the child, or none
  DynInfoString* info = nullptr;  // the item's info string; none while not an item
  char* long_key = nullptr;       // a key of more than eight bytes: an owned copy
};

struct UnitTrieLevel {
  int32_t count = 0;     // >= 1: a level exists only with a child
  int32_t capacity = 0;  // children the block has room for

  // Two arrays of `capacity` elements follow the header in the same block:
  // the prefixes, then the slots.
  UnitTriePrefix* prefixes() { return reinterpret_cast<UnitTriePrefix*>(this + 1); }
  const UnitTriePrefix* prefixes() const { return reinterpret_cast<const UnitTriePrefix*>(this + 1); }
  UnitTrieSlot* slots() { return reinterpret_cast<UnitTrieSlot*>(prefixes() + capacity); }
  const UnitTrieSlot* slots() const {
    return reinterpret_cast<const UnitTrieSlot*>(prefixes() + capacity);
  }

  std::string_view key(int32_t i) const {
    const char* long_key = slots()[i].long_key;
    const char* bytes = prefixes()[i].bytes;
    return long_key != nullptr ? std::string_view(long_key) : std::string_view(bytes, strnlen(bytes, 8));
  }
  UnitTrieLevel* sub(int32_t i) const { return slots()[i].sub; }
  DynInfoString* info(int32_t i) const { return slots()[i].info; }
  bool item(int32_t i) const { return slots()[i].info != nullptr; }
};
static_assert(sizeof(UnitTrieLevel) % alignof(UnitTrieSlot) == 0);

// The first eight bytes of `unit`, zero-padded: a slot's prefix.
inline void Unit_Prefix(std::string_view unit, char (&prefix)[8]) {
  const size_t n = unit.size() < sizeof prefix ? unit.size() : sizeof prefix;
  for (size_t i = 0; i < sizeof prefix; ++i) prefix[i] = i < n ? unit[i] : '\0';
}

// Unsigned byte order of two units.
int Compare_Units(std::string_view a, std::string_view b);

// The index of the child whose key equals `unit`, or -1 (also for no level).
int32_t Level_Find(const UnitTrieLevel* level, std::string_view unit);

// The index of the child of `*level` with key `unit`, made at its sorted
// place (not an item) when there is none; a missing level is created, and
// `*level` follows the block when it moves. `*created` tells which.
// Throws std::bad_alloc.
int32_t Level_Insert(UnitTrieLevel** level, std::string_view unit, bool* created);

// Frees the level, every level below it, their keys and info strings.
// Accepts nullptr.
void Release_Level(UnitTrieLevel* level);

// A node of the trie seen the same way whether it is a root (an ItemEntry)
// or a child in a level.
struct UnitTrieNode {
  std::string_view key;
  bool item = false;
  UnitTrieLevel* level = nullptr;
  DynInfoString** info_place = nullptr;  // set for items

  static UnitTrieNode Of(ItemEntry* entry) {
    return {entry->key, entry->word != 0, entry->level, &entry->dynamic_text};
  }
  static UnitTrieNode Of(const UnitTrieLevel& level, int32_t i) {
    DynInfoString* info = level.info(i);
    return {level.key(i), info != nullptr, level.sub(i), info != nullptr ? &info->self : nullptr};
  }
};

}  // namespace kavu

#endif  // KAVU_DYNDICT_UNIT_TRIE_LEVEL_H_
