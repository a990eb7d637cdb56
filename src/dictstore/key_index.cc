#include "dictstore/key_index.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <vector>

#include "dictstore/item_table.h"

namespace kavu {
namespace {

struct Answer {
  uint64_t packed;
  const ItemEntry* entry;
};

// Every byte prefix of up to max_bytes bytes of every entry key, once, with
// the entry Find_Slot finds for it; prefixes that find none are left out.
std::vector<Answer> Prefix_Answers(const ItemTable& table, int32_t max_bytes,
                                   uint64_t (*pack)(const char*, int32_t)) {
  std::vector<uint64_t> prefixes;
  for (int32_t slot = 0; slot < table.slot_count(); ++slot) {
    const ItemEntry* entry = table.entry(slot);
    if (entry == nullptr || entry->key == nullptr) continue;
    const auto length = static_cast<int32_t>(::strnlen(entry->key, static_cast<size_t>(max_bytes)));
    for (int32_t n = 1; n <= length; ++n) prefixes.push_back(pack(entry->key, n));
  }
  std::sort(prefixes.begin(), prefixes.end());
  prefixes.erase(std::unique(prefixes.begin(), prefixes.end()), prefixes.end());
  std::vector<Answer> answers;
  for (const uint64_t packed : prefixes) {
    char key[8];
    std::memcpy(key, &packed, sizeof(key));
    int32_t slot = 0;
    if (!table.Find_Slot(key, static_cast<int32_t>(packed >> 56), &slot)) continue;
    if (const ItemEntry* entry = table.entry(slot)) answers.push_back(Answer{packed, entry});
  }
  return answers;
}

}  // namespace

std::unique_ptr<KeyIndex> KeyIndex::Build(const ItemTable& table) {
  if (!table.initialised()) return nullptr;
  try {
    const std::vector<Answer> answers = Prefix_Answers(table, kMaxKeyBytes, &Pack);
    struct Pair {
      int32_t first;
      uint16_t second;
      const ItemEntry* entry;
    };
    std::vector<Answer> singles;
    std::vector<Pair> pairs;
    std::vector<Answer> others;
    for (const Answer& answer : answers) {
      char key[8];
      std::memcpy(key, &answer.packed, sizeof(key));
      const auto* bytes = reinterpret_cast<const uint8_t*>(key);
      const auto n = static_cast<int32_t>(answer.packed >> 56);
      const int32_t first = n == 2 || n == 4 ? Pair_Code(bytes) : -1;
      const int32_t second = n == 4 && first >= 0 ? Pair_Code(bytes + 2) : -1;
      if (n == 2 && first >= 0) {
        singles.push_back(Answer{static_cast<uint64_t>(first), answer.entry});
      } else if (second >= 0) {
        pairs.push_back(Pair{first, static_cast<uint16_t>(second), answer.entry});
      } else {
        others.push_back(answer);
      }
    }

    std::unique_ptr<KeyIndex> index(new KeyIndex());
    index->entries_ = std::make_unique<const ItemEntry*[]>(1 + answers.size());
    uint32_t next = 1;
    const auto add_record = [&](const ItemEntry* entry) {
      index->entries_[next] = entry;
      return next++;
    };

    index->codes_ = std::make_unique<CodeEntry[]>(kPairCodes + 1);
    for (const Answer& single : singles) index->codes_[single.packed].single = add_record(single.entry);

    std::sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) {
      return a.first != b.first ? a.first < b.first : a.second < b.second;
    });
    index->seconds_ = std::make_unique<uint16_t[]>(pairs.size());
    index->pair_records_ = next;
    size_t at = 0;
    for (int32_t code = 0; code <= kPairCodes; ++code) {
      index->codes_[code].group_begin = static_cast<uint32_t>(at);
      for (; at < pairs.size() && pairs[at].first == code; ++at) {
        index->seconds_[at] = pairs[at].second;
        add_record(pairs[at].entry);
      }
    }

    // At most half full, so that a miss meets an empty bucket soon.
    const uint64_t buckets = std::bit_ceil(std::max<uint64_t>(2 * others.size(), 16));
    index->buckets_ = std::make_unique<Bucket[]>(buckets);
    index->mask_ = buckets - 1;
    index->shift_ = 64 - std::countr_zero(buckets);
    for (const Answer& other : others) index->Insert_Packed(other.packed, add_record(other.entry));
    index->key_count_ = static_cast<int32_t>(answers.size());
    index->match_trie_ = MatchTrie::Build(index->entries_.get(), next);
    return index;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void KeyIndex::Insert_Packed(uint64_t packed, uint32_t record) {
  uint64_t at = Bucket_Of(packed);
  while (buckets_[at].packed != 0) at = (at + 1) & mask_;
  buckets_[at] = Bucket{packed, record};
}

}  // namespace kavu
