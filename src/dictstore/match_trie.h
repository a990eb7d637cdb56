// MatchTrie: a compact copy of what All_Matches reads of a dictionary below
// the answers of its key index, built together with the key index.
//
// For every word end that matching can reach (an answer of the key index,
// a position of a TrieNode) it keeps, side by side, the word flag, the
// information, the candidates of the edge the word adds (computed once, see
// CandidateRef) and the node below. Each node keeps the first four bytes of
// its segments in one array, so the bisection of a short segment compares
// integers in a few cache lines instead of strings scattered over the arena.
//
// Exactness: the bisection visits the same positions and decides as
// Find_Segment does: for a text of at most four bytes without a zero byte,
// comparing the big-endian text with the segment's first bytes masked to the
// text's length orders them as a bounded strncmp does. Longer texts, texts
// with a zero byte and nodes with a position that has no segment are handed
// to Find_Segment on the node itself.
//
// Like the key index it is a snapshot of the table, dropped with it.
// Thread safety: immutable once built; any number of readers.
#ifndef KAVU_DICTSTORE_MATCH_TRIE_H_
#define KAVU_DICTSTORE_MATCH_TRIE_H_

#include <cstdint>
#include <memory>
#include <vector>

#include "dictstore/edge_candidates.h"
#include "dictstore/width_forms.h"

namespace kavu {

struct ItemEntry;
struct ItemInfo;
struct TrieNode;

class MatchTrie {
 public:
  // A word end and what hangs below it; the word flag is the top bit of the
  // child's number.
  struct Link {
    const ItemInfo* info = nullptr;
    CandidateRef candidates = CandidateRef::Unknown();  // of the edge a word adds
    uint32_t below = 0;  // kWordBit | child node number (0: none)

    bool word() const { return (below & kWordBit) != 0; }
    uint32_t child() const { return below & ~kWordBit; }
  };
  static constexpr uint32_t kWordBit = uint32_t{1} << 31;
  struct Node {
    uint32_t first = 0;  // of its positions in heads_ and positions_
    int32_t count = 0;
    uint8_t step = 0;
    bool search_source = false;  // some position has no segment (see sources_)
  };

  // The copy for the entries of the key-index records entries[1 .. count - 1]
  // (record 0 is none). nullptr when memory runs out; matching then walks the
  // table.
  static std::unique_ptr<MatchTrie> Build(const ItemEntry* const* entries, uint32_t count);

  MatchTrie(const MatchTrie&) = delete;
  MatchTrie& operator=(const MatchTrie&) = delete;

  // REQUIRES: 1 <= record < the count given to Build.
  const Link& Record(uint32_t record) const { return records_[record]; }
  // REQUIRES: 1 <= number, a child of some link.
  const Node& node(uint32_t number) const { return nodes_[number]; }
  // REQUIRES: 0 <= index < node.count.
  const Link& Position(const Node& node, int32_t index) const {
    return positions_[node.first + static_cast<uint32_t>(index)];
  }

  // The most text units below a record: a word is at most its first-level
  // key and that many units long.
  int32_t longest_descent() const { return longest_descent_; }

  // Which characters of the other width the keys of the records and the
  // segments below them hold.
  const WidthForms& width_forms() const { return width_forms_; }

  // The position of node's segment that Find_Segment finds for the `length`
  // bytes of `text`, or -1.
  int32_t Find(const Node& node, const char* text, int32_t length) const {
    if (length < 1 || length > 4 || node.search_source) return Find_In_Source(node, text, length);
    const auto* bytes = reinterpret_cast<const uint8_t*>(text);
    uint32_t key = 0;
    for (int32_t i = 0; i < length; ++i) {
      if (bytes[i] == 0) return Find_In_Source(node, text, length);
      key |= static_cast<uint32_t>(bytes[i]) << (24 - 8 * i);
    }
    const uint32_t mask = ~uint32_t{0} << (32 - 8 * length);
    const uint32_t* heads = heads_.data() + node.first;
    int32_t lo = 0;
    int32_t hi = node.count - 1;
    while (lo <= hi) {
      const int32_t mid = lo + (hi - lo) / 2;
      const uint32_t head = heads[mid] & mask;
      if (key == head) return mid;
      if (key < head) {
        hi = mid - 1;
      } else {
        lo = mid + 1;
      }
    }
    return -1;
  }

 private:
  class Builder;

  MatchTrie() = default;

  int32_t Find_In_Source(const Node& node, const char* text, int32_t length) const;
  // The most units below `link`, with the depths of nodes found so far in depths.
  int32_t Descent(const Link& link, std::vector<int32_t>* depths) const;

  std::vector<Link> records_;
  std::vector<Node> nodes_;  // node 0 is none
  std::vector<const TrieNode*> sources_;  // the TrieNode of each node
  // First four bytes of each segment, big-endian, zero-padded.
  std::vector<uint32_t> heads_;
  std::vector<Link> positions_;
  CandidatePool pool_;
  int32_t longest_descent_ = 0;
  WidthForms width_forms_{false, false};
};

}  // namespace kavu

#endif  // KAVU_DICTSTORE_MATCH_TRIE_H_
