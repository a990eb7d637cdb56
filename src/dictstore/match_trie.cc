#include "dictstore/match_trie.h"

#include <algorithm>
#include <new>
#include <unordered_map>

#include "dictstore/item_table.h"
#include "dictstore/key_index.h"

namespace kavu {
namespace {

// Numbers given to pointers: open addressing over a table kept at most half
// full, one allocation per growth instead of one per pointer.
class PointerNumbers {
 public:
  // The number of p, or 0 when it has none.
  uint32_t Find(const void* p) const {
    if (slots_.empty()) return 0;
    for (size_t at = Home(p);; at = (at + 1) & (slots_.size() - 1)) {
      if (slots_[at].pointer == p) return slots_[at].number;
      if (slots_[at].pointer == nullptr) return 0;
    }
  }
  // REQUIRES: p not nullptr and without a number; number not 0.
  void Add(const void* p, uint32_t number) {
    if (2 * (count_ + 1) > slots_.size()) Grow();
    Place(p, number);
    ++count_;
  }

 private:
  struct Slot {
    const void* pointer = nullptr;
    uint32_t number = 0;
  };
  size_t Home(const void* p) const {
    const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p));
    return static_cast<size_t>((bits * 0x9E3779B97F4A7C15u) >> 32) & (slots_.size() - 1);
  }
  void Place(const void* p, uint32_t number) {
    size_t at = Home(p);
    while (slots_[at].pointer != nullptr) at = (at + 1) & (slots_.size() - 1);
    slots_[at] = Slot{p, number};
  }
  void Grow() {
    std::vector<Slot> old(std::max<size_t>(64, 2 * slots_.size()));
    old.swap(slots_);
    for (const Slot& slot : old) {
      if (slot.pointer != nullptr) Place(slot.pointer, slot.number);
    }
  }

  std::vector<Slot> slots_;
  size_t count_ = 0;
};

}  // namespace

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
    if (const uint32_t made = nodes_.Find(source); made != 0) return made;
    const auto number = static_cast<uint32_t>(trie_->nodes_.size());
    nodes_.Add(source, number);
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
      if (segment != nullptr) Note_Width_Forms(segment, &trie_->width_forms_);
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
  PointerNumbers nodes_;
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
      if (entry.key != nullptr) Note_Width_Forms(entry.key, &trie->width_forms_);
    }
    std::vector<int32_t> depths(trie->nodes_.size(), -1);
    for (uint32_t r = 1; r < count; ++r) {
      trie->longest_descent_ = std::max(trie->longest_descent_, trie->Descent(trie->records_[r], &depths));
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

int32_t MatchTrie::Descent(const Link& link, std::vector<int32_t>* depths) const {
  const uint32_t number = link.child();
  if (number == 0) return 0;
  int32_t& depth = (*depths)[number];
  if (depth < 0) {
    const Node& node = nodes_[number];
    int32_t below = 0;
    for (int32_t i = 0; i < node.count; ++i) below = std::max(below, Descent(Position(node, i), depths));
    depth = node.step + below;
  }
  return depth;
}

int32_t MatchTrie::Find_In_Source(const Node& node, const char* text, int32_t length) const {
  return Find_Segment(*sources_[static_cast<size_t>(&node - nodes_.data())], text, length);
}

}  // namespace kavu
