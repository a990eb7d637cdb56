// Placing one item into an ItemTable as its slot line says: which slot holds
// its first-level key and at which TrieNode position each further segment
// goes. Shared by the loaders of index files, of the database service and of
// text dictionaries; no hashing happens here.
//
// Slot line: number fields each followed by exactly one blank:
//   key-length slot type [...]
// type 1: count, then count "tag freq" pairs; 2: a bare word; 3: child count
// and a level group "index segment-length step level-type [...]" (level
// types as the first-level types, 3 continuing with another group); 4: the
// information is the field list after the item text's first TAB.
// Thread safety: changes the table; the caller holds the dictionary lock.
#ifndef KAVU_DICTSTORE_SLOT_LINE_H_
#define KAVU_DICTSTORE_SLOT_LINE_H_

#include <string_view>

namespace kavu {

class Arena;
class ItemTable;

// Places `item` (the item line, line end removed) as `slot_line` says;
// objects are cut from `arena`, or taken from the heap when it is nullptr.
// True when the line was placed, or places nothing (slot -1 or not a
// number). False for a malformed or out-of-range line (a missing blank, a
// slot outside the table, a key or segment longer than the rest of the
// item, a position outside its node, a child count below 1 or above the
// table's item count, a step outside 1..255, type 4 without a TAB) or when
// memory runs out; what was placed before the fault stays.
// REQUIRES: the table is initialised.
bool Insert_Slot_Line(ItemTable* table, std::string_view item, std::string_view slot_line,
                      Arena* arena);

}  // namespace kavu

#endif  // KAVU_DICTSTORE_SLOT_LINE_H_
