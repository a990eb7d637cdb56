// Test helper: writes index, placement and pattern files from a list of
// items, placed the way index building places them (first-level keys hashed
// into the slots, one character per level below), enciphered with the same
// keys. Lets the loaders and lookups be tested before and apart from index
// building. Test code only.
#ifndef KAVU_DICTSTORE_TESTING_INDEX_WRITER_H_
#define KAVU_DICTSTORE_TESTING_INDEX_WRITER_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dictstore/idea_cipher.h"

namespace kavu::testing {

// One item. The item line is word, or word TAB info when info is not empty.
// Its placement type: 1 with `pos_pairs` ("tag freq tag freq ... ") when
// they are given, else 4 when info is not empty, else 2.
struct FixtureItem {
  std::string word;
  std::string info;
  std::string pos_pairs;

  std::string Item_Line() const { return info.empty() ? word : word + "\t" + info; }
};

// A placed dictionary: the ".dic"/".ndi" text is the header then the slot lines.
struct PlacedIndex {
  int32_t count = 0;
  int32_t slots = 0;
  int32_t key_limit = 0;
  std::vector<std::string> item_lines;  // one per item, in order
  std::vector<std::string> slot_lines;  // one per item, in order
  std::vector<int32_t> key_slots;       // slot of each item's first-level key, or -1
};

// Places `items` (words unique, any order; placed and listed in ascending
// byte order) into `slots` slots (a power of two) with first-level keys of
// at most `key_limit` bytes. An item whose key finds no slot within the
// probe bound gets the line "2 -1 " (placed nowhere).
PlacedIndex Place_Items(const std::vector<FixtureItem>& items, int32_t slots, int32_t key_limit = 4);

// The ".dic" / ".ndi" text: three header lines, then the slot lines, CR LF.
std::string Placement_Text(int32_t count, int32_t slots, int32_t key_limit,
                           const std::vector<std::string>& slot_lines);
std::string Placement_Text(const PlacedIndex& index);

// One enciphered record: L (4 bytes, little-endian) and L bytes, with
// L = 8 * floor(n / 8) + 8 for a text of n bytes.
std::string Enciphered_Record(std::string_view text, const IdeaCipher& cipher);

// The records of `texts` with the ".ndx" key of `count`, or the pattern key.
std::string Index_Records(const std::vector<std::string>& texts, int32_t count);
std::string Pattern_Records(const std::vector<std::string>& texts);

void Write_File(const std::string& path, std::string_view bytes);

// Writes base + ".dic" and base + ".ndx" for `index`.
void Write_Index_Pair(const std::string& base, const PlacedIndex& index);

}  // namespace kavu::testing

#endif  // KAVU_DICTSTORE_TESTING_INDEX_WRITER_H_
