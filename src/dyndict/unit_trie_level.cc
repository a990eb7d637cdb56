#include "dyndict/unit_trie_level.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace kavu {
namespace {

// Up to this many children every head is compared: a few cache lines read
// at once cost less than the dependent reads and mispredicted branches of a
// bisection.
constexpr int32_t kScanLimit = 32;

// How many of the `n` (>= 1) slots, sorted by head, have a head below `head`.
int32_t Heads_Below(const UnitTrieSlot* slots, int32_t n, uint64_t head) {
  if (n <= kScanLimit) {
    int32_t below = 0;
    for (int32_t i = 0; i < n; ++i) below += slots[i].head() < head ? 1 : 0;
    return below;
  }
  const UnitTrieSlot* base = slots;
  while (n > 1) {
    const int32_t half = n / 2;
    base = base[half].head() < head ? base + half : base;
    n -= half;
  }
  return static_cast<int32_t>(base - slots) + (base->head() < head ? 1 : 0);
}

// Whether `slot`, whose head equals the unit's, holds the unit itself: a
// unit of up to eight bytes is all in its head, a longer one is compared
// whole with a key that is longer too.
bool Holds(const UnitTrieSlot& slot, std::string_view unit) {
  if (unit.size() < sizeof slot.prefix) return true;  // then the key is short too
  if (unit.size() == sizeof slot.prefix) return slot.long_key == nullptr;
  return slot.long_key != nullptr && std::strncmp(slot.long_key, unit.data(), unit.size()) == 0 &&
         slot.long_key[unit.size()] == '\0';
}

// Room for one more child in `*level` (made when missing); the block may move.
void Make_Room(UnitTrieLevel** level) {
  UnitTrieLevel* old = *level;
  if (old != nullptr && old->count < old->capacity) return;
  const int32_t capacity = old == nullptr ? 1 : old->capacity * 2;
  const size_t bytes = sizeof(UnitTrieLevel) + static_cast<size_t>(capacity) * sizeof(UnitTrieSlot);
  auto* grown = static_cast<UnitTrieLevel*>(std::realloc(old, bytes));
  if (grown == nullptr) throw std::bad_alloc();  // the old block is still whole
  if (old == nullptr) grown->count = 0;
  grown->capacity = capacity;
  *level = grown;
}

}  // namespace

int Compare_Units(std::string_view a, std::string_view b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  const int order = n == 0 ? 0 : std::memcmp(a.data(), b.data(), n);
  if (order != 0) return order;
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

int32_t Level_Find(const UnitTrieLevel* level, std::string_view unit) {
  if (level == nullptr) return -1;
  char prefix[8];
  Unit_Prefix(unit, prefix);
  const uint64_t head = Head_Of(prefix);
  const UnitTrieSlot* slots = level->slots();
  for (int32_t i = Heads_Below(slots, level->count, head);
       i < level->count && slots[i].head() == head; ++i) {
    if (Holds(slots[i], unit)) return i;
  }
  return -1;
}

int32_t Level_Insert(UnitTrieLevel** level, std::string_view unit, bool* created) {
  char prefix[8];
  Unit_Prefix(unit, prefix);
  const uint64_t head = Head_Of(prefix);
  int32_t at = 0;
  if (*level != nullptr) {
    const UnitTrieSlot* slots = (*level)->slots();
    const int32_t count = (*level)->count;
    // Units sharing the head sort by their whole keys.
    for (at = Heads_Below(slots, count, head); at < count && slots[at].head() == head; ++at) {
      if (Holds(slots[at], unit)) {
        *created = false;
        return at;
      }
      if (Compare_Units(unit, slots[at].key()) < 0) break;
    }
  }
  std::unique_ptr<char[]> long_key;
  if (unit.size() > sizeof prefix) {
    long_key.reset(new char[unit.size() + 1]);
    std::memcpy(long_key.get(), unit.data(), unit.size());
    long_key[unit.size()] = '\0';
  }
  Make_Room(level);
  UnitTrieLevel& l = **level;
  UnitTrieSlot* slot = l.slots() + at;
  std::memmove(static_cast<void*>(slot + 1), slot,
               static_cast<size_t>(l.count - at) * sizeof(UnitTrieSlot));
  new (slot) UnitTrieSlot{};
  std::memcpy(slot->prefix, prefix, sizeof prefix);
  slot->long_key = long_key.release();
  ++l.count;
  *created = true;
  return at;
}

void Release_Level(UnitTrieLevel* level) {
  if (level == nullptr) return;
  for (int32_t i = 0; i < level->count; ++i) {
    const UnitTrieSlot& slot = level->slots()[i];
    Release_Level(slot.sub);
    Free_Info_String(slot.info);
    delete[] slot.long_key;
  }
  std::free(level);
}

}  // namespace kavu
