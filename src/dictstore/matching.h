// How one Dictionary answers a lookup. Table dictionaries (every mode but 9
// and 10) hash the first-level key of the text and walk the TrieNodes below
// it; the text is seen as a window of text units (characters of the text
// scanner), so keys and segments end only at unit ends. Pattern
// dictionaries (modes 9 and 10) walk their crit-bit tree over bytes.
//
// Lookups never write messages and never allocate for texts of up to
// kInlineUnits characters.
// Thread safety: read-only on the dictionary; any number of threads.
#ifndef KAVU_DICTSTORE_MATCHING_H_
#define KAVU_DICTSTORE_MATCHING_H_

#include <cstdint>
#include <string_view>

#include "dictstore/item_record.h"
#include "dictstore/width_forms.h"
#include "text/unit_window.h"

namespace kavu {

class Dictionary;
class WordLattice;
struct ItemEntry;

// Information found for a word: an ItemInfo (table dictionaries and mode 10)
// or a text (mode 9); both nullptr for none. Valid while the dictionary is
// loaded.
struct InfoRef {
  const ItemInfo* info = nullptr;
  const char* text = nullptr;
  bool empty() const { return info == nullptr && text == nullptr; }
};

// Whether the whole window is a word of the dictionary.
bool Find_Word(const Dictionary& dict, const UnitWindow& word);

// Writes the information of `word` into buffer[0 .. capacity). Mode 9: the
// text, mode 10: the first field, only when it fits with its terminator.
// Table dictionaries: rendered with Render_Item_Info; false when it does not
// fit at the first level, but below it true once the word is found (a word
// without information leaves the buffer untouched).
bool Get_Info_Text(const Dictionary& dict, std::string_view word, char* buffer, size_t capacity);

// The information of `word` by the dictionary's mode, or none.
InfoRef Get_Info(const Dictionary& dict, std::string_view word);

// The table variant, for any mode: the ItemInfo of `word` in the ItemTable.
const ItemInfo* Get_Table_Info(const Dictionary& dict, std::string_view word);

// Longest word at the start of the window. Table dictionaries: its length in
// bytes (0 for none) with *info set to its information; pattern
// dictionaries: 1 when the longest word has information (then in *info),
// else 0. *info is left alone when nothing matches.
int32_t Longest_Word(const Dictionary& dict, const UnitWindow& text, InfoRef* info);

// Adds to `lattice` an edge (s, e, information, tag) for every word of the
// dictionary made of window units s + 1 .. e with first_start <= s + 1 <=
// last_start (by default every word); in order of increasing start, then
// first-level end, then depth. `window` is a sentence body.
void All_Matches(const Dictionary& dict, const UnitWindow& window, WordLattice* lattice,
                 int16_t tag, int32_t first_start = 0, int32_t last_start = INT32_MAX);

// A bound on the length in text units of the dictionary's words, as
// All_Matches finds them: its first-level key limit and the deepest descent
// of its match trie; INT32_MAX when it has no match trie that answers every
// first-level key.
int32_t Longest_Word_Units(const Dictionary& dict);

// Which characters of the other width the words All_Matches finds in the
// dictionary may hold: every form unless its match trie sees all of them.
WidthForms Word_Width_Forms(const Dictionary& dict);

// From `entry`, found for the bytes from the match start to position p of
// `text` (the whole scanned text): the farthest position where a word ends,
// p when only the entry's own word ends there, -1 when none.
int32_t Longest_End(const ItemEntry& entry, const UnitWindow& text, int32_t p);

}  // namespace kavu

#endif  // KAVU_DICTSTORE_MATCHING_H_
