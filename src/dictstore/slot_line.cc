#include "dictstore/slot_line.h"

#include <algorithm>
#include <cstdlib>

#include "dictstore/item_record.h"
#include "dictstore/item_table.h"

namespace kavu {
namespace {

constexpr int32_t kNotPlaced = -1;

// Number fields of a slot line, each ended by exactly one blank.
class Fields {
 public:
  explicit Fields(std::string_view line) : rest_(line) {}

  // False when the field has no blank after it.
  bool Next(int32_t* value) {
    const size_t taken = Take_Number_Field(rest_, ' ', value);
    rest_.remove_prefix(taken);
    return taken != 0;
  }
  std::string_view rest() const { return rest_; }

 private:
  std::string_view rest_;
};

// Replaces the information at `place` by a new empty ItemInfo (a heap one it
// held is released). nullptr when out of memory.
ItemInfo* Renew_Info(ItemInfo** place, Arena* arena) {
  if (arena == nullptr) Release_Item_Info(*place);
  *place = New_Item_Info(arena);
  return *place;
}

void Drop_Info(ItemInfo** place, Arena* arena) {
  if (arena == nullptr) Release_Item_Info(*place);
  *place = nullptr;
}

// Reads a pair count and fills `info` from the pairs that follow.
bool Fill_Pos_List(ItemInfo** place, Fields* fields, Arena* arena) {
  ItemInfo* info = *place;
  int32_t n = 0;
  if (info == nullptr || !fields->Next(&n) || !Prepare_Pos_List(info, n, arena)) {
    Drop_Info(place, arena);
    return false;
  }
  return Parse_Pos_List(info, fields->rest(), arena);
}

// The field list after the first TAB of `text`; false when it has none.
bool Fill_Info_Fields(ItemInfo** place, std::string_view text, Arena* arena) {
  const size_t tab = text.find('\t');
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
  if (!fields->Next(&count)) return false;
  if (*child != nullptr) return true;
  if (count < 1 || count > max_count) return false;
  *child = New_Trie_Node(arena, count);
  return *child != nullptr;
}

// Places the level groups that start `fields` into `node`, walking down one
// node per group; `rest` is the item text from the first byte of the group's
// segment on.
bool Place_Groups(TrieNode* node, std::string_view rest, Fields* fields, int32_t max_count,
                  Arena* arena) {
  for (;;) {
    int32_t index = 0, length = 0, step = 0, type = 0;
    if (!fields->Next(&index) || !fields->Next(&length) || !fields->Next(&step) ||
        !fields->Next(&type)) {
      return false;
    }
    if (index < 0 || index >= node->count || length < 1 ||
        static_cast<size_t>(length) > rest.size() || step < 1 || step > 255) {
      return false;
    }
    const bool new_segment = node->segments[index] == nullptr;
    if (new_segment) {
      node->segments[index] = Item_Copy_Text(arena, rest.substr(0, static_cast<size_t>(length)));
      if (node->segments[index] == nullptr) return false;
    }
    auto drop_segment = [&] {
      if (!new_segment) return;
      if (arena == nullptr) std::free(node->segments[index]);
      node->segments[index] = nullptr;
    };
    node->step = static_cast<uint8_t>(step);

    if (type == 3) {
      if (rest.size() == static_cast<size_t>(length)) {
        node->words[index] = 1;
        return true;
      }
      if (!Ensure_Child(&node->children[index], fields, max_count, arena)) {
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
    const bool placed = type == 1 ? Renew_Info(place, arena) != nullptr &&
                                        Fill_Pos_List(place, fields, arena)
                                  : Fill_Info_Fields(place, rest, arena);
    // A list that parsed only partly keeps its segment and its entries.
    if (!placed && *place == nullptr) drop_segment();
    return placed;
  }
}

}  // namespace

bool Insert_Slot_Line(ItemTable* table, std::string_view item, std::string_view slot_line,
                      Arena* arena) {
  Fields fields(slot_line);
  int32_t key_length = 0, slot = 0;
  if (!fields.Next(&key_length) || !fields.Next(&slot)) return false;
  if (slot == kNotPlaced) return true;
  if (slot < 0 || slot >= table->slot_count() || !table->initialised()) return false;
  if (key_length < 1 || static_cast<size_t>(key_length) > item.size()) return false;

  ItemEntry*& entry = table->slots()[slot];
  if (entry == nullptr) {
    entry = New_Item_Entry(arena, item.substr(0, static_cast<size_t>(key_length)));
    if (entry == nullptr) return false;
  }
  int32_t type = 0;
  if (!fields.Next(&type)) return false;
  const int32_t max_count = std::max(table->item_count(), 1);
  switch (type) {
    case 4:
      entry->word = 1;
      return Fill_Info_Fields(&entry->info, item, arena);
    case 1:
      entry->word = 1;
      return Renew_Info(&entry->info, arena) != nullptr && Fill_Pos_List(&entry->info, &fields, arena);
    case 2:
      entry->word = 1;
      return true;
    case 3:
      if (item.size() == static_cast<size_t>(key_length)) return true;
      if (!Ensure_Child(&entry->child, &fields, max_count, arena)) return false;
      return Place_Groups(entry->child, item.substr(static_cast<size_t>(key_length)), &fields,
                          max_count, arena);
    default:
      return true;
  }
}

}  // namespace kavu
