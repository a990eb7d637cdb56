/*
 * Turns one slot line into entries, trie nodes and item information in an ItemTable. Insert reads
 * the key length and slot, finds or makes the first-level entry and acts on the type; type 3 goes
 * on through Ensure_Child and Place_Groups, which walk down one node per level group. A single
 * Fields cursor is handed along the whole way, so a helper must consume exactly its own fields, in
 * line order. A null arena means heap objects, released when they are replaced. With an arena,
 * equal part-of-speech lists are found through a hash table that lives as long as the placer.
 */
#include "dictstore/slot_line.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "dictstore/item_record.h"
#include "dictstore/item_table.h"

namespace kavu {
namespace {

// A slot field that is not a number reads as this value too, so such a line also counts as done.
constexpr int32_t kNotPlaced = -1;

}  // namespace

// Number fields of a slot line, each ended by exactly one blank.
class SlotLinePlacer::Fields {
 public:
  explicit Fields(std::string_view line) : rest_(line) {}

  // False when the field has no blank after it.
  bool Next(int32_t* value) {
    // The result is the number of bytes used, blank included; 0 means a missing blank and leaves
    // the cursor where it was.
    const size_t taken = Take_Number_Field(rest_, ' ', value);
    rest_.remove_prefix(taken);
    return taken != 0;
  }
  std::string_view rest() const { return rest_; }

 private:
  std::string_view rest_;
};

namespace {

using Fields = SlotLinePlacer::Fields;

// Replaces the information at `place` by a new empty ItemInfo (a heap one it
// held is released). nullptr when out of memory.
ItemInfo* Renew_Info(ItemInfo** place, Arena* arena) {
  // The old heap object must go before the pointer to it is overwritten; arena objects are not
  // freed one by one.
  if (arena == nullptr) Release_Item_Info(*place);
  *place = New_Item_Info(arena);
  return *place;
}

void Drop_Info(ItemInfo** place, Arena* arena) {
  if (arena == nullptr) Release_Item_Info(*place);
  *place = nullptr;
}

// The field list after the first TAB of `text`; false when it has none.
bool Fill_Info_Fields(ItemInfo** place, std::string_view text, Arena* arena) {
  const size_t tab = text.find('\t');
  // On failure the place ends up null, which tells Place_Groups to take back the segment it has
  // just added.
  if (tab == std::string_view::npos || Renew_Info(place, arena) == nullptr) {
    Drop_Info(place, arena);
    return false;
  }
  Parse_Info_Fields(*place, text.substr(tab + 1), arena);
  return true;
}

// A child node with the count read from `fields`, made when `*child` has none.
bool Ensure_Child(TrieNode** child, Fields* fields, int32_t max_count, Arena* arena) {
  int32_t count = 0;
  // The count is read even when the child exists, because the cursor has to move past it to the
  // next group. An existing node keeps the size it was made with.
  if (!fields->Next(&count)) return false;
  if (*child != nullptr) return true;
  if (count < 1 || count > max_count) return false;
  *child = New_Trie_Node(arena, count);
  return *child != nullptr;
}

}  // namespace

// Lists with tag names never count as equal, so they are not shared. The arrays of empty lists are
// not looked at.
bool SlotLinePlacer::Same_List(const ItemInfo& a, const ItemInfo& b) {
  const size_t n = static_cast<size_t>(a.count);
  if (a.count != b.count || a.kind != b.kind || a.strings != nullptr || b.strings != nullptr) {
    return false;
  }
  return n == 0 || (std::memcmp(a.codes, b.codes, n) == 0 &&
                    std::memcmp(a.values, b.values, n * sizeof(int32_t)) == 0);
}

uint64_t SlotLinePlacer::Hash_List(const ItemInfo& info) {
  uint64_t h = static_cast<uint64_t>(info.count) * 0x9E3779B97F4A7C15u;
  for (int32_t i = 0; i < info.count; ++i) {
    h = (h ^ info.codes[i]) * 0x100000001B3u;
    h = (h ^ static_cast<uint32_t>(info.values[i])) * 0x100000001B3u;
  }
  // Shared_List keeps only the low bits of the hash, so the high bits are folded into them.
  return h ^ (h >> 29);
}

// The names are not duplicated: the copy takes over the pointer to names that parsing made in the
// same arena.
ItemInfo* SlotLinePlacer::Copy_List(const ItemInfo& scratch) {
  ItemInfo* info = New_Pos_List(arena_, scratch.count);
  if (info == nullptr) return nullptr;
  const size_t n = static_cast<size_t>(scratch.count);
  if (n > 0) {
    std::memcpy(info->codes, scratch.codes, n);
    std::memcpy(info->values, scratch.values, n * sizeof(int32_t));
  }
  info->strings = scratch.strings;
  return info;
}

ItemInfo* SlotLinePlacer::Shared_List(const ItemInfo& scratch) {
  // At least half of the places stay empty, so the probe loops end. 4096 places take 2048 lists;
  // the next call doubles them, which keeps the size a power of two for the mask.
  if (lists_.size() < 2 * (list_count_ + 1)) {
    std::vector<const ItemInfo*> grown(lists_.empty() ? 4096 : 2 * lists_.size(), nullptr);
    for (const ItemInfo* info : lists_) {
      if (info == nullptr) continue;
      size_t at = Hash_List(*info) & (grown.size() - 1);
      while (grown[at] != nullptr) at = (at + 1) & (grown.size() - 1);
      grown[at] = info;
    }
    lists_ = std::move(grown);
  }
  size_t at = Hash_List(scratch) & (lists_.size() - 1);
  // Stops at an equal list or at the first empty place, which is where the new list then goes. A
  // returned list may belong to several items, so it must not be written to.
  for (; lists_[at] != nullptr; at = (at + 1) & (lists_.size() - 1)) {
    if (Same_List(*lists_[at], scratch)) return const_cast<ItemInfo*>(lists_[at]);
  }
  ItemInfo* info = Copy_List(scratch);
  if (info != nullptr) {
    lists_[at] = info;
    ++list_count_;
  }
  return info;
}

// On false, a null `*place` means nothing was stored, while a set one holds the pairs read before
// the fault.
bool SlotLinePlacer::Fill_Pos_List(ItemInfo** place, Fields* fields) {
  int32_t n = 0;
  if (arena_ == nullptr) {
    ItemInfo* info = Renew_Info(place, nullptr);
    if (info == nullptr || !fields->Next(&n) || !Prepare_Pos_List(info, n, nullptr)) {
      Drop_Info(place, nullptr);
      return false;
    }
    return Parse_Pos_List(info, fields->rest(), nullptr);
  }
  // Parsed into scratch arrays first: a list equal to one placed before is
  // shared (nothing writes to the lists of a loaded dictionary), any other
  // is copied into the arena as one run.
  *place = nullptr;
  // Checked before the cast below, where 32768 would wrap to a negative count.
  if (!fields->Next(&n) || n < 0 || n > INT16_MAX) return false;
  // Zeros stand in for whatever is not parsed: "3 3 10 4 100 5 " lacks the last frequency and
  // leaves code 5 with value 0.
  scratch_codes_.assign(static_cast<size_t>(n), 0);
  scratch_values_.assign(static_cast<size_t>(n), 0);
  ItemInfo scratch;
  scratch.codes = scratch_codes_.data();
  scratch.values = scratch_values_.data();
  scratch.count = static_cast<int16_t>(n);
  const bool parsed = Parse_Pos_List(&scratch, fields->rest(), arena_);
  *place = parsed && scratch.strings == nullptr ? Shared_List(scratch) : Copy_List(scratch);
  return parsed && *place != nullptr;
}

// Each turn handles one group and moves down a level on type 3. For "abde" TAB "f1" with groups "1
// 1 1 3 2 0 1 1 4 ", segment "d" goes to position 1, the child count 2 is read, then "e" goes to
// position 0 below and takes "f1" as its information.
bool SlotLinePlacer::Place_Groups(TrieNode* node, std::string_view rest, Fields* fields) {
  Arena* arena = arena_;
  for (;;) {
    int32_t index = 0, length = 0, step = 0, type = 0;
    if (!fields->Next(&index) || !fields->Next(&length) || !fields->Next(&step) ||
        !fields->Next(&type)) {
      return false;
    }
    // Tested before the node is touched, since index goes into its arrays and step is stored in
    // one byte.
    if (index < 0 || index >= node->count || length < 1 ||
        static_cast<size_t>(length) > rest.size() || step < 1 || step > 255) {
      return false;
    }
    const bool new_segment = node->segments[index] == nullptr;
    if (new_segment) {
      node->segments[index] = Item_Copy_Text(arena, rest.substr(0, static_cast<size_t>(length)));
      if (node->segments[index] == nullptr) return false;
    }
    // Undoes only what this group added; a segment from an earlier item stays. It sees `node` by
    // reference, so it has to run before `node` moves to the child.
    auto drop_segment = [&] {
      if (!new_segment) return;
      if (arena == nullptr) std::free(node->segments[index]);
      node->segments[index] = nullptr;
    };
    node->step = static_cast<uint8_t>(step);

    if (type == 3) {
      // The item ends with this segment, so it is a word and no child count follows.
      if (rest.size() == static_cast<size_t>(length)) {
        node->words[index] = 1;
        return true;
      }
      if (!Ensure_Child(&node->children[index], fields, max_count_, arena)) {
        drop_segment();
        return false;
      }
      node = node->children[index];
      rest.remove_prefix(static_cast<size_t>(length));
      continue;
    }
    if (type != 1 && type != 4) {
      node->words[index] = 1;
      return true;
    }
    node->words[index] = 1;
    ItemInfo** place = &node->infos[index];
    const bool placed = type == 1 ? Fill_Pos_List(place, fields) : Fill_Info_Fields(place, rest, arena);
    // A list that parsed only partly keeps its segment and its entries.
    if (!placed && *place == nullptr) drop_segment();
    return placed;
  }
}


SlotLinePlacer::SlotLinePlacer(ItemTable* table, Arena* arena)
    : table_(table), arena_(arena), max_count_(std::max(table->item_count(), 1)) {}

bool SlotLinePlacer::Insert(std::string_view item, std::string_view slot_line) {
  Fields fields(slot_line);
  int32_t key_length = 0, slot = 0;
  if (!fields.Next(&key_length) || !fields.Next(&slot)) return false;
  // Must precede the range check, which would reject -1 as malformed.
  if (slot == kNotPlaced) return true;
  if (slot < 0 || slot >= table_->slot_count() || !table_->initialised()) return false;
  if (key_length < 1 || static_cast<size_t>(key_length) > item.size()) return false;

  ItemEntry*& entry = table_->slots()[slot];
  if (entry == nullptr) {
    entry = New_Item_Entry(arena_, item.substr(0, static_cast<size_t>(key_length)));
    if (entry == nullptr) return false;
  }
  int32_t type = 0;
  if (!fields.Next(&type)) return false;
  switch (type) {
    case 4:
      entry->word = 1;
      return Fill_Info_Fields(&entry->info, item, arena_);
    case 1:
      entry->word = 1;
      return Fill_Pos_List(&entry->info, &fields);
    case 2:
      entry->word = 1;
      return true;
    case 3:
      // Unlike the same case in Place_Groups, a key that is the whole item is not marked as a word
      // here.
      if (item.size() == static_cast<size_t>(key_length)) return true;
      if (!Ensure_Child(&entry->child, &fields, max_count_, arena_)) return false;
      return Place_Groups(entry->child, item.substr(static_cast<size_t>(key_length)), &fields);
    default:
      return true;
  }
}

// The placer lives for this one call, so no list is shared between calls; a load that wants
// sharing keeps one SlotLinePlacer.
bool Insert_Slot_Line(ItemTable* table, std::string_view item, std::string_view slot_line,
                      Arena* arena) {
  SlotLinePlacer placer(table, arena);
  return placer.Insert(item, slot_line);
}

}  // namespace kavu
