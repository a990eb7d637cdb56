#include "dictstore/match_trie.h"

#include <new>
#include <unordered_map>

#include "dictstore/item_table.h"
#include "dictstore/key_index.h"

namespace kavu {

// Copies nodes and candidate lists once each, however many links lead to them.
class MatchTrie::Builder {
 public:
  explicit Builder(MatchTrie* trie) : trie_(trie) {}

  Link Link_For(uint8_t word, const ItemInfo* info, const TrieNode* child) {
    Link link;
    if (word != 0) {
      link.info = info;
      link.candidates = Candidates_For(info);
    }
    link.below = Node_For(child) | (word != 0 ? kWordBit : 0);
    return link;
  }

 private:
  CandidateRef Candidates_For(const ItemInfo* info) {
    const auto made = candidates_.find(info);
    if (made != candidates_.end()) return made->second;
    const CandidateRef ref = trie_->pool_.Make(info);
    candidates_.emplace(info, ref);
    return ref;
  }

  // The segment's first four bytes, big-endian; a shorter segment ends in zeros.
  static uint32_t Head(const char* segment) {
    uint32_t head = 0;
    for (int32_t i = 0; i < 4 && segment[i] != '\0'; ++i) {
      head |= static_cast<uint32_t>(static_cast<uint8_t>(segment[i])) << (24 - 8 * i);
    }
    return head;
  }

  uint32_t Node_For(const TrieNode* source) {
    if (source == nullptr || source->count < 1) return 0;
    const auto made = nodes_.find(source);
    if (made != nodes_.end()) return made->second;
    const auto number = static_cast<uint32_t>(trie_->nodes_.size());
    nodes_.emplace(source, number);
    Node node;
    node.first = static_cast<uint32_t>(trie_->positions_.size());
    node.count = source->count;
    node.step = source->step;
    const auto count = static_cast<size_t>(source->count);
    trie_->heads_.resize(node.first + count);
    trie_->positions_.resize(node.first + count);
    for (size_t i = 0; i < count; ++i) {
      const char* segment = source->segments[i];
      if (segment == nullptr) node.search_source = true;
      trie_->heads_[node.first + i] = segment == nullptr ? 0 : Head(segment);
    }
    trie_->nodes_.push_back(node);
    trie_->sources_.push_back(source);
    // Children are copied after the node's own positions were reserved, so the
    // positions of one node stay together.
    for (size_t i = 0; i < count; ++i) {
      const Link link = Link_For(source->words[i], source->infos[i], source->children[i]);
      trie_->positions_[node.first + i] = link;
    }
    return number;
  }

  MatchTrie* trie_;
  std::unordered_map<const TrieNode*, uint32_t> nodes_;
  std::unordered_map<const ItemInfo*, CandidateRef> candidates_;
};

std::unique_ptr<MatchTrie> MatchTrie::Build(const ItemEntry* const* entries, uint32_t count) {
  try {
    std::unique_ptr<MatchTrie> trie(new MatchTrie());
    trie->nodes_.emplace_back();
    trie->sources_.push_back(nullptr);
    trie->records_.resize(count);
    Builder builder(trie.get());
    for (uint32_t r = 1; r < count; ++r) {
      const ItemEntry& entry = *entries[r];
      trie->records_[r] = builder.Link_For(entry.word, entry.info, entry.child);
    }
    // The arrays grew by doubling; the trie lives as long as the dictionary.
    trie->nodes_.shrink_to_fit();
    trie->sources_.shrink_to_fit();
    trie->heads_.shrink_to_fit();
    trie->positions_.shrink_to_fit();
    return trie;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

int32_t MatchTrie::Find_In_Source(const Node& node, const char* text, int32_t length) const {
  return Find_Segment(*sources_[static_cast<size_t>(&node - nodes_.data())], text, length);
}

}  // namespace kavu
