#include "dictstore/word_walk.h"

#include <string>

#include "dictstore/dictionary.h"

namespace kavu {
namespace {

using Visit = std::function<void(std::string_view, const ItemInfo*)>;

// The words below `node`, each the text so far (*word) and its segments.
void Walk_Node(const TrieNode& node, std::string* word, const Visit& visit) {
  const size_t length = word->size();
  for (int32_t i = 0; i < node.count; ++i) {
    if (node.segments == nullptr || node.segments[i] == nullptr) continue;  // not loaded
    word->append(node.segments[i]);
    if (node.words != nullptr && node.words[i] != 0) {
      visit(*word, node.infos != nullptr ? node.infos[i] : nullptr);
    }
    if (node.children != nullptr && node.children[i] != nullptr) Walk_Node(*node.children[i], word, visit);
    word->resize(length);
  }
}

}  // namespace

void For_Each_Word(const Dictionary& dict, const Visit& visit) {
  const ItemTable& table = dict.table();
  if (dict.Is_Pattern() || !table.initialised()) return;
  std::string word;
  for (int32_t slot = 0; slot < table.slot_count(); ++slot) {
    const ItemEntry* entry = table.entry(slot);
    if (entry == nullptr || entry->key == nullptr) continue;
    word.assign(entry->key);
    if (entry->word != 0) visit(word, entry->info);
    if (entry->child != nullptr) Walk_Node(*entry->child, &word, visit);
  }
}

}  // namespace kavu
