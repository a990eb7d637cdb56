// One loaded dictionary: its names, mode, length limits, user count and the
// structures that answer lookups (the ItemTable for every mode but 9 and 10,
// the pattern tree for the pattern dictionaries of modes 9 and 10).
//
// Modes (DictMode): kLoaded for every dictionary a loader fills (lookups use
// the ItemTable); 1, 2, 3, 6 during index building; 4, 5 (and 6) for dynamic
// dictionaries; 9 and 10 for pattern dictionaries.
//
// Lifecycle: construct (cannot fail, no I/O); Set_Dict_Mode (index building,
// dynamic dictionaries) or a loader; Init_Tables or Init_Pattern_Tree; place
// items; look up any number of times; Unload_Tables; destroy.
// Ownership: the dictionary owns its arena (taken from and given back to the
// process-wide ArenaCache) and everything reachable from its tables.
// Thread safety: const members may run on many threads at once; everything
// else runs under the dictionary lock or before the object is shared.
#ifndef KAVU_DICTSTORE_DICTIONARY_H_
#define KAVU_DICTSTORE_DICTIONARY_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "dictstore/dict_mode.h"
#include "dictstore/item_record.h"
#include "dictstore/item_table.h"
#include "dictstore/pattern_tree.h"

namespace kavu {

class Arena;

class Dictionary {
 public:
  // Previous-word buffer sizes (Check_Item_Line) for mode 3 and the others.
  static constexpr size_t kLongPreviousWord = 103425;
  static constexpr size_t kShortPreviousWord = 511;
  // Slot counts chosen by Init_Tables from the item count.
  static constexpr int32_t kSmallSlots = 524288;
  static constexpr int32_t kMediumSlots = 4194304;
  static constexpr int32_t kLargeSlots = 16777216;
  static constexpr size_t kPatternArenaBlock = 2621440;

  Dictionary() = default;
  // Unloads tables the caller left loaded (callers normally call
  // Unload_Tables first) and releases the names.
  ~Dictionary();
  Dictionary(const Dictionary&) = delete;
  Dictionary& operator=(const Dictionary&) = delete;

  // Whether a table of `slot_count` slots (a power of two, at most
  // kLargeSlots) and first-level keys of at most `key_limit` bytes (1 to
  // ItemTable::kMaxKeyLimit) can be made: the bounds of an index header.
  static bool Table_Shape_Allowed(int32_t slot_count, int32_t key_limit) {
    return slot_count >= 1 && slot_count <= kLargeSlots && (slot_count & (slot_count - 1)) == 0 &&
           key_limit >= 1 && key_limit <= ItemTable::kMaxKeyLimit;
  }

  // The slot count for `count` items with at most `distinct_keys`
  // first-level keys: Choose_Slot_Count(count), or more, so that the keys
  // fill at most half of the table (a probe sequence then stays short); a
  // power of two, at most kLargeSlots, the most an index header may say.
  static int32_t Slots_For_Keys(int32_t count, size_t distinct_keys) {
    int64_t slots = Choose_Slot_Count(count);
    while (slots < kLargeSlots && slots < 2 * static_cast<int64_t>(distinct_keys)) slots *= 2;
    return static_cast<int32_t>(slots);
  }

  // The slot count Init_Tables chooses for `count` items.
  static int32_t Choose_Slot_Count(int32_t count) {
    return count <= 2000000 ? kSmallSlots : count < 10000000 ? kMediumSlots : kLargeSlots;
  }

  // Modes 1, 2, 6: limits 255 / 255. Modes 3, 4, 5: limits 1024 / 102400.
  // Modes 9, 10: mode only. Any other value changes nothing.
  void Set_Dict_Mode(DictMode mode);

  // Makes the tables ready for `count` items (slot_count 0: chosen from
  // count; key_limit: longest first-level key in bytes). Takes an arena from
  // the cache when the dictionary has none and prepares it. With count -1
  // only the arena is set up. A table that is already initialised is kept
  // (and its arena left as it is): writes "Item Hash Table already
  // initialized!". Then the previous-word buffer starts empty. False when the
  // shape is not allowed (Table_Shape_Allowed) or the arena or the slot
  // array cannot be had.
  bool Init_Tables(int32_t count, int32_t key_limit, int32_t slot_count);

  // Sets up a pattern dictionary of `mode` 9 or 10: arena prepared with a
  // first block of 2621440 bytes and a fresh tree. False when out of memory.
  bool Init_Pattern_Tree(DictMode mode);

  // See ItemTable::First_Level_Key and ItemTable::Find_Slot.
  bool First_Level_Key(std::string_view word, char* key, int32_t key_capacity,
                       int32_t* ends = nullptr, int32_t ends_capacity = 0,
                       int32_t* end_count = nullptr) const {
    return table_.First_Level_Key(word, key, key_capacity, ends, ends_capacity, end_count);
  }
  bool Find_Slot(const char* key, int32_t n, int32_t* slot) const {
    return table_.Find_Slot(key, n, slot);
  }

  // Inserts a word of a pattern dictionary (see Pattern_Insert).
  // REQUIRES: Init_Pattern_Tree succeeded.
  bool Pattern_Insert(std::string_view word, std::string_view info);

  // Index building: releases what hangs below the entry of `key` (its child
  // tree and, when it is a word, its information). Always true.
  bool Clear_Entry(const char* key);

  // Releases the tables: arena dictionaries (index files, patterns) drop
  // their objects with the arena; others release every heap entry first
  // (`release_unit_trie`: see ItemTable::Release_Heap_Entries). The arena
  // goes back to the cache (freed when it is full). Always true.
  bool Unload_Tables(void (*release_unit_trie)(ItemEntry*) = nullptr);

  // Index building and dynamic dictionaries: mode and dynamic flag 0,
  // previous-word buffer released, heap entries released, table
  // uninitialised. The arena stays for the next Init_Tables. Always true.
  bool Clear_Tables(void (*release_unit_trie)(ItemEntry*) = nullptr);

  // Mode, limits and previous-word buffer for Check_Item_Line.
  ItemLineRules Item_Line_Rules();

  DictMode mode() const { return mode_; }
  // Pattern dictionaries (modes 9 and 10) answer from the pattern tree.
  bool Is_Pattern() const {
    return mode_ == DictMode::kPatternText || mode_ == DictMode::kPatternFields;
  }
  int32_t max_word_length() const { return max_word_length_; }
  int32_t max_info_length() const { return max_info_length_; }
  ItemTable& table() { return table_; }
  const ItemTable& table() const { return table_; }
  int32_t user_count() const { return user_count_; }
  void Add_User() { ++user_count_; }
  void Remove_User() { --user_count_; }
  const std::string& name() const { return name_; }
  const std::string& short_name() const { return short_name_; }
  void set_name(std::string_view name) { name_ = name; }
  void set_short_name(std::string_view name) { short_name_ = name; }
  uint8_t dynamic_flag() const { return dynamic_flag_; }
  void set_dynamic_flag(uint8_t flag) { dynamic_flag_ = flag; }
  const PatternNode* pattern_root() const { return pattern_root_; }
  Arena* arena() const { return arena_; }
  bool from_index_files() const { return from_index_files_; }
  void set_from_index_files(bool value) { from_index_files_ = value; }
  // A whole vocabulary: tagged segmentation with a handle that lists it
  // leaves the default dictionary out of the lattice.
  bool whole_vocabulary() const { return whole_vocabulary_; }
  void set_whole_vocabulary(bool value) { whole_vocabulary_ = value; }
  const char* previous_word() const { return previous_word_.get(); }

 private:
  // Gives the arena back to the cache (the cache frees it when full).
  void Release_Arena_Now();

  std::string name_;
  DictMode mode_ = DictMode::kLoaded;
  int32_t max_word_length_ = 0;
  int32_t max_info_length_ = 0;
  ItemTable table_;
  int32_t user_count_ = 0;
  std::unique_ptr<char[]> previous_word_;
  size_t previous_capacity_ = 0;
  uint8_t dynamic_flag_ = 0;
  PatternNode* pattern_root_ = nullptr;
  std::string short_name_;
  Arena* arena_ = nullptr;
  bool from_index_files_ = false;
  bool whole_vocabulary_ = false;
};

// The text after the last separator ('/' or '\\', GBK-aware) of `path`, or
// the whole path when it has none.
std::string_view Short_Name_Of(std::string_view path);

}  // namespace kavu

#endif  // KAVU_DICTSTORE_DICTIONARY_H_
