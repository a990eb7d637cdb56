// Every word of a table dictionary, for hosts that list a dictionary's
// vocabulary: the first-level entries in slot order, each followed by the
// words below it in trie order.
// Thread safety: reads the table only, as lookups do.
#ifndef KAVU_DICTSTORE_WORD_WALK_H_
#define KAVU_DICTSTORE_WORD_WALK_H_

#include <functional>
#include <string_view>

namespace kavu {

class Dictionary;
struct ItemInfo;

// Calls visit(word, info) for each word of `dict` (engine text; info may be
// nullptr). Pattern dictionaries and uninitialised tables have no words.
void For_Each_Word(const Dictionary& dict,
                   const std::function<void(std::string_view word, const ItemInfo* info)>& visit);

}  // namespace kavu

#endif  // KAVU_DICTSTORE_WORD_WALK_H_
