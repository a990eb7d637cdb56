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

// How many of the `n` (>= 1) prefixes, sorted, have a head below `head`.
int32_t Heads_Below(const UnitTriePrefix* prefixes, int32_t n, uint64_t head) {
  if (n <= kScanLimit) {
    int32_t below = 0;
    for (int32_t i = 0; i < n; ++i) below += prefixes[i].head() < head ? 1 : 0;
    return below;
  }
  const UnitTriePrefix* base = prefixes;
  while (n > 1) {
    const int32_t half = n / 2;
    base = base[half].head() < head ? base + half : base;
    n -= half;
  }
  return static_cast<int32_t>(base - prefixes) + (base->head() < head ? 1 : 0);
}

// Whether `slot`, whose head equals the unit's, holds the unit itself: a
// unit of up to eight bytes is all in its head, a longer one is compared
// whole with a key that is longer too.
bool Holds(const UnitTrieSlot& slot, std::string_view unit) {
  constexpr size_t kPrefix = sizeof(UnitTriePrefix::bytes);
  if (unit.size() < kPrefix) return true;  // then the key is short too
  if (unit.size() == kPrefix) return slot.long_key == nullptr;
  return slot.long_key != nullptr && std::strncmp(slot.long_key, unit.data(), unit.size()) == 0 &&
         slot.long_key[unit.size()] == '\0';
}

// Room for one more child in `*level` (made when missing); the block may move.
void Make_Room(UnitTrieLevel** level) {
  UnitTrieLevel* old = *level;
  if (old != nullptr && old->count < old->capacity) return;
  const int32_t capacity = old == nullptr ? 1 : old->capacity * 2;
  const size_t bytes = sizeof(UnitTrieLevel) + static_cast<size_t>(capacity) *
                                                  (sizeof(UnitTriePrefix) + sizeof(UnitTrieSlot));
  auto* grown = static_cast<UnitTrieLevel*>(std::realloc(old, bytes));
  if (grown == nullptr) throw std::bad_alloc();  // the old block is still whole
  if (old == nullptr) {
    grown->count = 0;
    grown->capacity = capacity;
  } else {
    // The slots move up behind the longer prefix array.
    const UnitTrieSlot* from = grown->slots();
    grown->capacity = capacity;
    std::memmove(static_cast<void*>(grown->slots()), from,
                 static_cast<size_t>(grown->count) * sizeof(UnitTrieSlot));
  }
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
  const UnitTriePrefix* prefixes = level->prefixes();
  for (int32_t i = Heads_Below(prefixes, level->count, head);
       i < level->count && prefixes[i].head() == head; ++i) {
    if (Holds(level->slots()[i], unit)) return i;
  }
  return -1;
}

int32_t Level_Insert(UnitTrieLevel** level, std::string_view unit, bool* created) {
  char prefix[8];
  Unit_Prefix(unit, prefix);
  const uint64_t head = Head_Of(prefix);
  int32_t at = 0;
  if (*level != nullptr) {
    const UnitTrieLevel& l = **level;
    const UnitTriePrefix* prefixes = l.prefixes();
    // Units sharing the head sort by their whole keys.
    for (at = Heads_Below(prefixes, l.count, head); at < l.count && prefixes[at].head() == head;
         ++at) {
      if (Holds(l.slots()[at], unit)) {
        *created = false;
        return at;
      }
      if (Compare_Units(unit, l.key(at)) < 0) break;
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
  UnitTriePrefix* to_prefix = l.prefixes() + at;
  UnitTrieSlot* slot = l.slots() + at;
  const size_t after = static_cast<size_t>(l.count - at);
  std::memmove(static_cast<void*>(to_prefix + 1), to_prefix, after * sizeof(UnitTriePrefix));
  std::memmove(static_cast<void*>(slot + 1), slot, after * sizeof(UnitTrieSlot));
  std::memcpy(to_prefix->bytes, prefix, sizeof prefix);
  new (slot) UnitTrieSlot{nullptr, nullptr, long_key.release()};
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
