#include "dyndict/unit_trie.h"

#include <cstring>
#include <new>
#include <vector>

#include "dyndict/unit_trie_level.h"
#include "textclass/code_determine.h"

namespace kavu {
namespace {

constexpr std::string_view kUnitSeparator = "&+&";
// Most levels one step of a path text may span.
constexpr int64_t kMaxStep = 255;

using Units = std::vector<std::string_view>;

bool Cuts_Characters(int32_t unit_mode) {
  return unit_mode == 1 || unit_mode == 2 || unit_mode == 3 || unit_mode == 6 || unit_mode == 7;
}

// Characters: the first unit is the longest run of whole characters within
// the key limit, then one unit per character.
bool Cut_Characters(const ItemTable& table, std::string_view text, Units* units) {
  const auto* p = reinterpret_cast<const uint8_t*>(text.data());
  const auto* end = p + text.size();
  size_t first = 0;
  while (first < text.size()) {
    int length = 1;
    Classify_At(p + first, end, &length);
    if (first + static_cast<size_t>(length) > static_cast<size_t>(table.key_limit())) break;
    first += static_cast<size_t>(length);
  }
  if (first == 0) return false;
  units->push_back(text.substr(0, first));
  for (size_t at = first; at < text.size();) {
    int length = 1;
    Classify_At(p + at, end, &length);
    units->push_back(text.substr(at, static_cast<size_t>(length)));
    at += static_cast<size_t>(length);
  }
  return true;
}

// Pieces between separators, moved together in place (the text shrinks by
// the separators and stays zero-terminated).
bool Cut_Pieces(char* text, Units* units) {
  const size_t n = std::strlen(text);
  std::string_view whole(text, n);
  std::vector<std::pair<size_t, size_t>> pieces;  // offset, length in the rewritten text
  size_t read = 0, write = 0;
  while (read <= n) {
    size_t sep = whole.find(kUnitSeparator, read);
    if (sep == std::string_view::npos) sep = n;
    const size_t length = sep - read;
    if (length > 0) {
      std::memmove(text + write, text + read, length);
      pieces.emplace_back(write, length);
      write += length;
    }
    read = sep + kUnitSeparator.size();
  }
  text[write] = '\0';
  for (const auto& [offset, length] : pieces) units->push_back(std::string_view(text + offset, length));
  return !units->empty();
}

bool Cut_Key(const ItemTable& table, char* key, Units* units) {
  if (key == nullptr) return false;
  if (Cuts_Characters(table.unit_mode())) return Cut_Characters(table, key, units);
  return Cut_Pieces(key, units);
}

bool Word_Units(const char* const* words, int32_t count, Units* units) {
  if (words == nullptr || count < 1) return false;
  for (int32_t i = 0; i < count; ++i) {
    if (words[i] == nullptr || words[i][0] == '\0') return false;
    units->push_back(words[i]);
  }
  return true;
}

// The root entry of the first unit, or nullptr when it has none.
ItemEntry* Find_Root(const ItemTable& table, std::string_view unit, int32_t* slot_out = nullptr) {
  int32_t slot = 0;
  if (!table.Find_Slot(unit.data(), static_cast<int32_t>(unit.size()), &slot)) return nullptr;
  if (slot_out != nullptr) *slot_out = slot;
  return table.entry(slot);
}

// Marks a node an item with a fresh info string holding `info`.
DynInfoString* Make_Item(uint8_t* item, DynInfoString** place, std::string_view info) {
  DynInfoString* fresh = New_Info_String(info);
  Free_Info_String(*place);
  *place = fresh;
  *item = 1;
  return fresh;
}

// Unit_Trie_Add over units; `info_out` receives the new item's info string.
bool Add_Units(ItemTable* table, const Units& units, std::string_view info,
               DynInfoString** info_out) {
  if (units.empty()) return false;
  int32_t slot = 0;
  const std::string_view first = units[0];
  if (!table->Find_Slot(first.data(), static_cast<int32_t>(first.size()), &slot)) return false;
  ItemEntry*& entry = table->slots()[slot];
  if (entry == nullptr) {
    entry = New_Item_Entry(nullptr, first);
    if (entry == nullptr) throw std::bad_alloc();
  }
  DynInfoString* made = nullptr;
  if (units.size() == 1) {
    if (entry->word != 0) return false;
    made = Make_Item(&entry->word, &entry->dynamic_text, info);
  } else {
    UnitTrieLevel** level = &entry->level;
    for (size_t i = 1; i < units.size(); ++i) {
      bool created = false;
      UnitTrieChild* child = Level_Insert(level, units[i], &created);
      if (i + 1 == units.size()) {
        if (child->item != 0) return false;
        made = Make_Item(&child->item, &child->info, info);
      }
      level = &child->sub;
    }
  }
  if (info_out != nullptr) *info_out = made;
  return true;
}

// The info place of the stored item of `units`, or nullptr.
DynInfoString** Find_Units(const ItemTable& table, const Units& units) {
  if (units.empty()) return nullptr;
  ItemEntry* entry = Find_Root(table, units[0]);
  if (entry == nullptr) return nullptr;
  if (units.size() == 1) return entry->word != 0 ? &entry->dynamic_text : nullptr;
  const UnitTrieLevel* level = entry->level;
  for (size_t i = 1; i < units.size(); ++i) {
    UnitTrieChild* child = Level_Find(level, units[i]);
    if (child == nullptr) return nullptr;
    if (i + 1 == units.size()) return child->item != 0 ? &child->info : nullptr;
    level = child->sub;
  }
  return nullptr;
}

void Write_Line(std::FILE* out, const std::string& text, const DynInfoString* info) {
  std::string line = text;
  line += '\t';
  line += info->text;
  line += "\r\n";
  std::fwrite(line.data(), 1, line.size(), out);
}

void Save_Level(const UnitTrieLevel* level, std::string* prefix, std::FILE* out) {
  for (const UnitTrieChild* child = level->head; child != nullptr; child = child->next) {
    const size_t mark = prefix->size();
    *prefix += child->key;
    if (child->item != 0) Write_Line(out, *prefix, child->info);
    if (child->sub != nullptr) Save_Level(child->sub, prefix, out);
    prefix->resize(mark);
  }
}

void Append_Number(std::string* out, int64_t value) {
  *out += std::to_string(value);
  *out += ' ';
}

}  // namespace

bool Unit_Trie_Add(ItemTable* table, char* key, std::string_view info) {
  Units units;
  if (!Cut_Key(*table, key, &units)) return false;
  return Add_Units(table, units, info, nullptr);
}

bool Unit_Trie_Find(const ItemTable& table, char* key, DynInfoString*** place,
                    int32_t* frequency) {
  Units units;
  if (!Cut_Key(table, key, &units)) return false;
  DynInfoString** found = Find_Units(table, units);
  if (found == nullptr) return false;
  if (place != nullptr) *place = found;
  if (frequency != nullptr) *frequency = Info_Frequency(**found);
  return true;
}

bool Unit_Trie_Add_Words(ItemTable* table, const char* const* words, int32_t count,
                         DynInfoString** info) {
  Units units;
  if (!Word_Units(words, count, &units)) return false;
  return Add_Units(table, units, "", info);
}

bool Unit_Trie_Find_Words(const ItemTable& table, const char* const* words, int32_t count,
                          DynInfoString** info) {
  Units units;
  if (!Word_Units(words, count, &units)) return false;
  DynInfoString** found = Find_Units(table, units);
  if (found == nullptr) return false;
  if (info != nullptr) *info = *found;
  return true;
}

int32_t Unit_Trie_Ends(const ItemTable& table, char* text, int32_t start, int32_t* ends,
                       int32_t* frequencies, int32_t capacity) {
  if (text == nullptr || start < 0 || static_cast<size_t>(start) > std::strlen(text)) return 0;
  Units units;
  if (!Cut_Key(table, text + start, &units)) return 0;
  ItemEntry* entry = Find_Root(table, units[0]);
  if (entry == nullptr) return 0;
  int32_t count = 0;
  int32_t position = start;
  // Records one more matched key; false when the arrays are full.
  auto record = [&](const DynInfoString* info) {
    if (count >= capacity) return false;
    ends[count] = position;
    frequencies[count] = Info_Frequency(*info);
    ++count;
    return true;
  };
  position += static_cast<int32_t>(units[0].size());
  if (entry->word != 0 && !record(entry->dynamic_text)) return -1;
  const UnitTrieLevel* level = entry->level;
  for (size_t i = 1; i < units.size() && level != nullptr; ++i) {
    const UnitTrieChild* child = Level_Find(level, units[i]);
    if (child == nullptr) break;
    position += static_cast<int32_t>(units[i].size());
    if (child->item != 0 && !record(child->info)) return -1;
    level = child->sub;
  }
  return count;
}

void Unit_Trie_Save(const ItemTable& table, std::FILE* out) {
  if (!table.initialised()) return;
  std::string prefix;
  for (int32_t slot = 0; slot < table.slot_count(); ++slot) {
    const ItemEntry* entry = table.entry(slot);
    if (entry == nullptr) continue;
    prefix = entry->key;
    if (entry->word != 0 && entry->dynamic_text != nullptr) Write_Line(out, prefix, entry->dynamic_text);
    if (entry->level != nullptr) Save_Level(entry->level, &prefix, out);
  }
}

int32_t Unit_Trie_Clear(ItemTable* table) {
  table->Release_Heap_Entries(&Unit_Trie_Release_Entry);
  return table->slot_count();
}

void Unit_Trie_Path_Text(const ItemTable& table, std::string_view key, std::string* out) {
  std::string text(key);
  Units units;
  if (!Cut_Key(table, text.data(), &units)) {
    *out += "0 -1 ";
    return;
  }
  Append_Number(out, static_cast<int64_t>(units[0].size()));
  int32_t slot = 0;
  if (!table.Find_Slot(units[0].data(), static_cast<int32_t>(units[0].size()), &slot)) {
    Append_Number(out, -1);
    return;
  }
  Append_Number(out, slot);
  const ItemEntry* entry = table.entry(slot);
  const UnitTrieLevel* level = entry != nullptr ? entry->level : nullptr;
  int64_t length = 0;  // bytes of the chain of single non-item children so far
  int64_t depth = 0;   // levels in that chain
  for (size_t i = 1; i < units.size() && level != nullptr; ++i) {
    const bool last = i + 1 == units.size();
    const int64_t n = static_cast<int64_t>(units[i].size());
    if (level->count > 1) {
      int32_t position = 0;
      const UnitTrieChild* child = Level_Find(level, units[i], &position);
      if (child == nullptr) return;
      *out += "3 ";
      Append_Number(out, level->count);
      Append_Number(out, position);
      Append_Number(out, n + length);
      Append_Number(out, depth + 1);
      level = child->sub;
      length = depth = 0;
      continue;
    }
    const UnitTrieChild* child = level->head;
    ++depth;
    level = child->sub;
    if (child->item == 0) {
      length += n;
      // A step is one byte in the index format: longer chains are told in parts.
      if (depth == kMaxStep) {
        *out += "3 1 0 ";
        Append_Number(out, length);
        Append_Number(out, depth);
        length = depth = 0;
      }
      continue;
    }
    *out += "3 1 0 ";
    Append_Number(out, n + length);
    Append_Number(out, depth);
    if (last) return;
    length = depth = 0;
  }
}

void Unit_Trie_Release_Entry(ItemEntry* entry) {
  Release_Level(entry->level);
  entry->level = nullptr;
  Free_Info_String(entry->dynamic_text);
  entry->dynamic_text = nullptr;
  entry->word = 0;
}

void Unit_Trie_Release_Root(ItemTable* table, std::string_view unit) {
  ItemEntry* entry = Find_Root(*table, unit);
  if (entry != nullptr) Unit_Trie_Release_Entry(entry);
}

}  // namespace kavu
