#include "dictstore/matching.h"

#include <algorithm>
#include <cstring>

#include "dictstore/dictionary.h"
#include "dictstore/item_table.h"
#include "dictstore/key_index.h"
#include "dictstore/match_trie.h"
#include "dictstore/pattern_tree.h"
#include "dictstore/word_lattice.h"

namespace kavu {
namespace {

// Longest word that Longest_Word takes from a pattern dictionary.
constexpr size_t kMaxPatternPrefixWord = 1023;

std::string_view Bytes(const UnitWindow& w, int32_t from, int32_t to) {
  return std::string_view(w.text + w.End(from), static_cast<size_t>(w.End(to) - w.End(from)));
}

// The last unit whose end lies at most `limit` bytes after the window start,
// or -1 (also for an empty window).
int32_t First_Level_Position(const UnitWindow& w, int32_t limit) {
  int32_t k = -1;
  while (k + 1 < w.count && w.End(k + 1) - w.start <= limit) ++k;
  return k;
}

// The occupied entry for the bytes of units 0 .. k, or nullptr.
const ItemEntry* Entry_For(const ItemTable& table, const UnitWindow& w, int32_t k) {
  if (k < 0) return nullptr;  // an empty key would match any entry
  const std::string_view key = Bytes(w, -1, k);
  return table.Find_Entry(key.data(), static_cast<int32_t>(key.size()));
}

// One level down from position p: the next segment of node's step units.
// Returns the node position found (and *q), or -1.
int32_t Descend(const TrieNode& node, const UnitWindow& w, int32_t p, int32_t* q) {
  const int32_t next = p + node.step;
  if (next > w.count - 1) return -1;
  const std::string_view segment = Bytes(w, p, next);
  const int32_t found = Find_Segment(node, segment.data(), static_cast<int32_t>(segment.size()));
  if (found >= 0) *q = next;
  return found;
}

// Where a descent ended: the node, the position in it and the unit reached.
struct Place {
  const TrieNode* node = nullptr;
  int32_t index = -1;
  int32_t q = -1;
};

// Descends from `node` at p until a segment ends at the window's last unit.
Place Descend_To_End(const TrieNode* node, const UnitWindow& w, int32_t p) {
  const int32_t end = w.Last_End();
  while (node != nullptr) {
    int32_t q = p;
    const int32_t index = Descend(*node, w, p, &q);
    if (index < 0) break;
    if (w.End(q) == end) return Place{node, index, q};
    node = node->children[index];
    p = q;
  }
  return Place{};
}

// The deepest word end on the descent path from `node` at p: its unit
// position (and *info), or -1.
int32_t Deepest_Word(const TrieNode* node, const UnitWindow& w, int32_t p, const ItemInfo** info) {
  int32_t deepest = -1;
  while (node != nullptr) {
    int32_t q = p;
    const int32_t index = Descend(*node, w, p, &q);
    if (index < 0) break;
    if (node->words[index] != 0) {
      deepest = q;
      *info = node->infos[index];
    }
    node = node->children[index];
    p = q;
  }
  return deepest;
}

// All_Matches for the first-level key of units s + 1 .. e, answered by
// `match`: the key's own word, then the words on the descent below it.
void Add_Table_Words(const KeyMatch& match, const UnitWindow& w, int32_t s, int32_t e,
                     WordLattice* lattice, int16_t tag) {
  if (match.entry == nullptr) return;
  if (match.word != 0) lattice->Add_Edge(s, e, match.info, tag);
  const TrieNode* node = match.child;
  int32_t p = e;
  while (node != nullptr) {
    int32_t q = p;
    const int32_t index = Descend(*node, w, p, &q);
    if (index < 0) break;
    if (node->words[index] != 0) lattice->Add_Edge(s, q, node->infos[index], tag);
    node = node->children[index];
    p = q;
  }
}

// The same walk over the match trie's copy, adding each edge with its
// candidates.
void Add_Copied_Words(const MatchTrie& trie, const MatchTrie::Link& key_link, const UnitWindow& w,
                      int32_t s, int32_t e, WordLattice* lattice, int16_t tag) {
  if (key_link.word()) lattice->Add_Edge(s, e, key_link.info, tag, key_link.candidates);
  int32_t p = e;
  for (uint32_t number = key_link.child(); number != 0;) {
    const MatchTrie::Node& node = trie.node(number);
    const int32_t q = p + node.step;
    if (q > w.count - 1) break;
    const int32_t from = w.End(p);
    const int32_t index = trie.Find(node, w.text + from, w.End(q) - from);
    if (index < 0) break;
    const MatchTrie::Link& link = trie.Position(node, index);
    if (link.word()) lattice->Add_Edge(s, q, link.info, tag, link.candidates);
    number = link.child();
    p = q;
  }
}

bool Copy_Text(const char* text, char* buffer, size_t capacity) {
  if (text == nullptr) return false;
  const size_t n = std::strlen(text);
  if (n + 1 > capacity) return false;
  std::memcpy(buffer, text, n + 1);
  return true;
}

InfoRef Pattern_Info(const PatternNode* leaf) {
  if (leaf == nullptr) return InfoRef{};
  return InfoRef{leaf->fields, leaf->text};
}

}  // namespace

bool Find_Word(const Dictionary& dict, const UnitWindow& word) {
  if (dict.Is_Pattern()) {
    if (word.count == 0) return false;
    return Pattern_Lookup(dict.pattern_root(), Bytes(word, -1, word.count - 1)) != nullptr;
  }
  const int32_t k = First_Level_Position(word, dict.table().key_limit());
  const ItemEntry* entry = Entry_For(dict.table(), word, k);
  if (entry == nullptr) return false;
  if (word.End(k) == word.Last_End() && entry->word != 0) return true;
  const Place place = Descend_To_End(entry->child, word, k);
  return place.node != nullptr && place.node->words[place.index] != 0;
}

const ItemInfo* Get_Table_Info(const Dictionary& dict, std::string_view word) {
  if (word.empty()) return nullptr;
  const WordUnits units(word);
  const UnitWindow& w = units.window();
  const int32_t k = First_Level_Position(w, dict.table().key_limit());
  const ItemEntry* entry = Entry_For(dict.table(), w, k);
  if (entry == nullptr) return nullptr;
  if (w.End(k) == w.Last_End() && entry->info != nullptr) return entry->info;
  const Place place = Descend_To_End(entry->child, w, k);
  if (place.node == nullptr || place.node->words[place.index] == 0) return nullptr;
  return place.node->infos[place.index];
}

InfoRef Get_Info(const Dictionary& dict, std::string_view word) {
  if (word.empty()) return InfoRef{};
  if (dict.Is_Pattern()) return Pattern_Info(Pattern_Lookup(dict.pattern_root(), word));
  return InfoRef{Get_Table_Info(dict, word), nullptr};
}

bool Get_Info_Text(const Dictionary& dict, std::string_view word, char* buffer, size_t capacity) {
  if (dict.mode() == DictMode::kPatternText) {
    const PatternNode* leaf = Pattern_Lookup(dict.pattern_root(), word);
    return leaf != nullptr && Copy_Text(leaf->text, buffer, capacity);
  }
  if (dict.mode() == DictMode::kPatternFields) {
    const PatternNode* leaf = Pattern_Lookup(dict.pattern_root(), word);
    if (leaf == nullptr || leaf->fields == nullptr || leaf->fields->count < 1 ||
        leaf->fields->strings == nullptr) {
      return false;
    }
    return Copy_Text(leaf->fields->strings[0], buffer, capacity);
  }
  const WordUnits units(word);
  const UnitWindow& w = units.window();
  const int32_t k = First_Level_Position(w, dict.table().key_limit());
  const ItemEntry* entry = Entry_For(dict.table(), w, k);
  if (entry == nullptr) return false;
  if (w.End(k) == w.Last_End() && entry->info != nullptr) {
    return Render_Item_Info(*entry->info, buffer, capacity);
  }
  const Place place = Descend_To_End(entry->child, w, k);
  if (place.node == nullptr || place.node->words[place.index] == 0) return false;
  const ItemInfo* info = place.node->infos[place.index];
  if (info != nullptr) Render_Item_Info(*info, buffer, capacity);
  return true;
}

int32_t Longest_Word(const Dictionary& dict, const UnitWindow& text, InfoRef* info) {
  if (dict.Is_Pattern()) {
    if (text.count == 0) return 0;
    const std::string_view bytes = Bytes(text, -1, text.count - 1);
    const int32_t length = Pattern_Longest_Prefix(dict.pattern_root(), bytes);
    if (length == 0) return 0;
    *info = Get_Info(dict, bytes.substr(0, std::min(static_cast<size_t>(length), kMaxPatternPrefixWord)));
    return info->empty() ? 0 : 1;
  }
  const ItemTable& table = dict.table();
  int32_t k = First_Level_Position(text, table.key_limit());
  const ItemEntry* entry = nullptr;
  while (k >= 0 && (entry = Entry_For(table, text, k)) == nullptr) --k;
  if (entry == nullptr) return 0;
  const int32_t key_end = text.End(k) - text.start;
  if (text.End(k) == text.Last_End()) {
    if (entry->word == 0) return 0;
    *info = InfoRef{entry->info, nullptr};
    return key_end;
  }
  const ItemInfo* deepest_info = nullptr;
  const int32_t q = Deepest_Word(entry->child, text, k, &deepest_info);
  if (q >= 0) {
    *info = InfoRef{deepest_info, nullptr};
    return text.End(q) - text.start;
  }
  if (entry->word == 0) return 0;
  *info = InfoRef{entry->info, nullptr};
  // The key bytes matched; an entry key that merely begins with them must not
  // report a word longer than the text.
  return key_end;
}

void All_Matches(const Dictionary& dict, const UnitWindow& window, WordLattice* lattice,
                 int16_t tag, int32_t first_start, int32_t last_start) {
  const ItemTable& table = dict.table();
  if (!table.initialised()) return;
  const KeyIndex* index = table.key_index();
  const MatchTrie* trie = index != nullptr ? index->match_trie() : nullptr;
  const int32_t limit = table.key_limit();
  const auto walk_record = [&](uint32_t record, int32_t s, int32_t e) {
    if (record != 0) Add_Copied_Words(*trie, trie->Record(record), window, s, e, lattice, tag);
  };
  // The first-level keys of units s + 1 .. e for e = first, first + 1, ...
  const auto walk_keys = [&](int32_t s, int32_t first) {
    const int32_t from = window.End(s);
    for (int32_t e = first; e <= window.count - 1 && window.End(e) - from <= limit; ++e) {
      const char* key = window.text + from;
      const int32_t length = window.End(e) - from;
      uint32_t record = 0;
      if (trie != nullptr && index->Find_Record(key, length, &record)) {
        walk_record(record, s, e);
      } else {
        Add_Table_Words(table.Find_Match(key, length), window, s, e, lattice, tag);
      }
    }
  };
  // With the usual limit of two double-byte characters, a unit of two bytes
  // starts keys of one and two characters only: both are answered by code,
  // and the code of each unit is worked out once.
  const bool by_code = trie != nullptr && limit == 4;
  const auto* bytes = reinterpret_cast<const uint8_t*>(window.text);
  const auto code_of = [&](int32_t unit) {
    const int32_t from = window.End(unit - 1);
    return window.End(unit) - from == 2 ? KeyIndex::Char_Code(bytes + from) : -1;
  };
  const int32_t first_s = std::max(-1, first_start - 1);
  const int32_t last_s = std::min(window.count - 2, last_start - 1);
  int32_t code = by_code && first_s + 1 <= window.count - 1 ? code_of(first_s + 1) : -1;  // of unit s + 1
  for (int32_t s = first_s; s <= last_s; ++s) {
    const int32_t next = by_code && s + 2 <= window.count - 1 ? code_of(s + 2) : -1;
    if (code >= 0) {
      walk_record(index->Single_Record(code), s, s + 1);
      if (next >= 0) {
        walk_record(index->Pair_Record(code, next), s, s + 2);
      } else {
        walk_keys(s, s + 2);
      }
    } else {
      walk_keys(s, s + 1);
    }
    code = next;
  }
}

int32_t Longest_Word_Units(const Dictionary& dict) {
  const ItemTable& table = dict.table();
  if (!table.initialised()) return 0;
  const KeyIndex* index = table.key_index();
  const MatchTrie* trie = index != nullptr ? index->match_trie() : nullptr;
  // Keys longer than the index answers go to the table, below which the
  // trie's depth says nothing.
  if (trie == nullptr || table.key_limit() > KeyIndex::kMaxKeyBytes) return INT32_MAX;
  return table.key_limit() + trie->longest_descent();
}

WidthForms Word_Width_Forms(const Dictionary& dict) {
  const ItemTable& table = dict.table();
  if (!table.initialised()) return WidthForms{false, false};  // All_Matches finds nothing
  const KeyIndex* index = table.key_index();
  const MatchTrie* trie = index != nullptr ? index->match_trie() : nullptr;
  // As for Longest_Word_Units: longer keys go to the table, unseen by the trie.
  if (trie == nullptr || table.key_limit() > KeyIndex::kMaxKeyBytes) return WidthForms{};
  return trie->width_forms();
}

int32_t Longest_End(const ItemEntry& entry, const UnitWindow& text, int32_t p) {
  const ItemInfo* ignored = nullptr;
  const int32_t deepest = Deepest_Word(entry.child, text, p, &ignored);
  if (deepest >= 0 && deepest != p) return deepest;
  return entry.word != 0 ? p : -1;
}

}  // namespace kavu
