// KeyIndex: a compact, exact memo of ItemTable::Find_Slot for short keys,
// built once a dictionary is loaded.
//
// Find_Slot costs a lookup2 hash per probe, a random read of the large slot
// array, then a read of each probed entry and of its key. Segmentation asks
// it for every one- and two-character span of every sentence, and those
// reads miss the caches. The index answers the same question from tables
// small enough to stay in the core's cache:
// - a key of one double-byte character: a direct table by character code;
// - a key of two double-byte characters: the second codes of all such keys,
//   grouped by first code and sorted, searched by bisection within the
//   group (hot groups stay cached, as the one-character lookup at the same
//   text position has just touched the group's bounds);
// - any other key of up to kMaxKeyBytes bytes: an open-addressing hash table
//   of the packed key bytes.
//
// Exactness: Find_Slot only ever finds an entry whose key begins with the
// looked-up bytes (a zero byte in them aside, see Find), so every key with an
// answer is a byte prefix of some entry key. The index holds the Find_Slot
// answer of each such prefix of up to kMaxKeyBytes bytes; any other key has
// none.
//
// What matching reads of an answer's entry (word flag, information, child)
// its MatchTrie keeps beside the answer's record, so that a match touches no
// entry: the index is a snapshot of the table. Every change of a table goes through
// ItemTable::slots() or Dictionary::Clear_Entry, which drop it. With it goes
// its MatchTrie, the copy of what All_Matches reads below the answers.
// Thread safety: immutable once built; any number of readers.
#ifndef KAVU_DICTSTORE_KEY_INDEX_H_
#define KAVU_DICTSTORE_KEY_INDEX_H_

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "dictstore/match_trie.h"

namespace kavu {

class ItemTable;
struct ItemEntry;
struct ItemInfo;
struct TrieNode;

// The entry Find_Slot finds for a first-level key, with the fields of it
// that matching reads (ItemTable::Find_Match).
struct KeyMatch {
  const ItemEntry* entry = nullptr;  // nullptr: none (then the rest is empty)
  const ItemInfo* info = nullptr;
  const TrieNode* child = nullptr;
  uint8_t word = 0;
};

class KeyIndex {
 public:
  // Longest key the index answers for; the packed form keeps the length in
  // the eighth byte.
  static constexpr int32_t kMaxKeyBytes = 7;

  // The answers of `table` (initialised) for the prefixes of its entry keys.
  // nullptr when memory runs out; the table then keeps probing.
  static std::unique_ptr<KeyIndex> Build(const ItemTable& table);

  KeyIndex(const KeyIndex&) = delete;
  KeyIndex& operator=(const KeyIndex&) = delete;

  // Whether the index answers for the n bytes of `key`; then *entry is the
  // entry Find_Slot finds, or nullptr when it finds a free slot or none.
  // Not answered: n outside 1 .. kMaxKeyBytes, or a zero byte in the key (it
  // matches entry keys that end there, whatever follows, so the key is not a
  // prefix and must be probed).
  bool Find(const char* key, int32_t n, const ItemEntry** entry) const {
    uint32_t record = 0;
    if (!Find_Record(key, n, &record)) return false;
    *entry = entries_[record];
    return true;
  }

  // The record numbers of Find_Record by character code (Char_Code), for
  // the keys of one double-byte character and of two.
  uint32_t Single_Record(int32_t code) const { return codes_[code].single; }
  uint32_t Pair_Record(int32_t first, int32_t second) const {
    return Find_Pair(first, static_cast<uint16_t>(second));
  }

  // As Find, with the number of the answer's record (0: none), which also
  // numbers the answer in match_trie().
  bool Find_Record(const char* key, int32_t n, uint32_t* record) const {
    const auto* bytes = reinterpret_cast<const uint8_t*>(key);
    if (n == 2 || n == 4) {
      const int32_t first = Char_Code(bytes);
      if (first >= 0) {
        if (n == 2) {
          *record = Single_Record(first);
          return true;
        }
        const int32_t second = Char_Code(bytes + 2);
        if (second >= 0) {
          *record = Pair_Record(first, second);
          return true;
        }
      }
    }
    if (n < 1 || n > kMaxKeyBytes) return false;
    const uint64_t packed = Pack(key, n);
    if (Has_Zero_Byte(packed, n)) return false;
    *record = Find_Packed(packed);
    return true;
  }

  // Code of the double-byte character at p, or -1 when the two bytes are not
  // one (the key's bytes alone decide, whatever the text scanner made of them).
  static int32_t Char_Code(const uint8_t* p) {
    const uint32_t lead = p[0] - 0x81u;
    const uint32_t trail = p[1] - 0x40u;
    if (lead > 0xFE - 0x81 || trail > 0xFE - 0x40) return -1;
    return static_cast<int32_t>(lead) * kTrails + static_cast<int32_t>(trail);
  }

  // What matching reads below the answers, or nullptr when it could not be
  // made (matching then walks the table).
  const MatchTrie* match_trie() const { return match_trie_.get(); }

  // Keys with an answer (for tests and statistics).
  int32_t key_count() const { return key_count_; }

 private:
  // Double-byte codes: lead byte 0x81-0xFE, trail byte 0x40-0xFE.
  static constexpr int32_t kTrails = 0xFE - 0x40 + 1;
  static constexpr int32_t kPairCodes = (0xFE - 0x81 + 1) * kTrails;

  struct Bucket {
    uint64_t packed = 0;  // 0: empty (a packed key has a length of 1 or more)
    uint32_t record = 0;
  };

  KeyIndex() = default;

  static uint64_t Pack(const char* key, int32_t n) {
    uint64_t packed = 0;
    std::memcpy(&packed, key, static_cast<size_t>(n));
    return packed | (static_cast<uint64_t>(n) << 56);
  }
  // Whether any of the first n bytes of the packed key is zero.
  static bool Has_Zero_Byte(uint64_t packed, int32_t n) {
    constexpr uint64_t kLow = 0x0101010101010101u;
    constexpr uint64_t kHigh = 0x8080808080808080u;
    const uint64_t used = (uint64_t{1} << (8 * n)) - 1;  // n <= 7
    const uint64_t bytes = (packed & used) | ~used;       // unused bytes never zero
    return ((bytes - kLow) & ~bytes & kHigh) != 0;
  }

  // Record numbers; 0 is none.
  // The bisection moves without branches: a common character has hundreds
  // of second codes, and a branch on each comparison would be mispredicted
  // half of the time.
  uint32_t Find_Pair(int32_t first, uint16_t second) const {
    const uint16_t* at = seconds_.get() + codes_[first].group_begin;
    uint32_t left = codes_[first + 1].group_begin - codes_[first].group_begin;
    if (left == 0) return 0;
    while (left > 1) {
      const uint32_t half = left / 2;
      at = at[half] <= second ? at + half : at;
      left -= half;
    }
    return *at == second ? pair_records_ + static_cast<uint32_t>(at - seconds_.get()) : 0;
  }
  uint32_t Find_Packed(uint64_t packed) const {
    for (uint64_t at = Bucket_Of(packed);; at = (at + 1) & mask_) {
      const Bucket& bucket = buckets_[at];
      if (bucket.packed == packed) return bucket.record;
      if (bucket.packed == 0) return 0;
    }
  }
  uint64_t Bucket_Of(uint64_t packed) const { return (packed * 0x9E3779B97F4A7C15u) >> shift_; }
  // Adds a key not yet present to the hash table.
  void Insert_Packed(uint64_t packed, uint32_t record);

  // Every answer's entry, one record each: record 0 (none, nullptr), then the
  // one-character keys, the two-character keys in group order, the other keys.
  std::unique_ptr<const ItemEntry*[]> entries_;
  // By character code c, side by side (one cache line serves both lookups of
  // a text position): the record number of the one-character key, and where
  // the two-character keys whose first code is c begin in seconds_ (their
  // second codes, ascending, up to the next code's group_begin); position i
  // there has record pair_records_ + i.
  struct CodeEntry {
    uint32_t single = 0;
    uint32_t group_begin = 0;
  };
  std::unique_ptr<CodeEntry[]> codes_;  // kPairCodes + 1: the last ends the groups
  std::unique_ptr<uint16_t[]> seconds_;
  uint32_t pair_records_ = 0;
  // Every other key.
  std::unique_ptr<Bucket[]> buckets_;
  uint64_t mask_ = 0;
  int32_t shift_ = 64;
  int32_t key_count_ = 0;
  std::unique_ptr<MatchTrie> match_trie_;
};

}  // namespace kavu

#endif  // KAVU_DICTSTORE_KEY_INDEX_H_
