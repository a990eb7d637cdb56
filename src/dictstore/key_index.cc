#include "dictstore/key_index.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <new>
#include <vector>

#include "dictstore/item_table.h"

namespace kavu {
namespace {

// Sorts and drops repeats.
template <typename T>
void Sort_Unique(std::vector<T>* keys) {
  std::sort(keys->begin(), keys->end());
  keys->erase(std::unique(keys->begin(), keys->end()), keys->end());
}

}  // namespace

std::unique_ptr<KeyIndex> KeyIndex::Build(const ItemTable& table) {
  if (!table.initialised()) return nullptr;
  try {
    // Every byte prefix of up to kMaxKeyBytes bytes of every entry key, by
    // kind: one double-byte character (by code), two (first and second code
    // in one number, which orders them by first, then second code), other.
    std::vector<bool> single_prefix(kPairCodes);
    std::vector<uint32_t> pair_prefixes;
    std::vector<uint64_t> other_prefixes;
    pair_prefixes.reserve(static_cast<size_t>(table.slot_count()) / 2);
    for (int32_t slot = 0; slot < table.slot_count(); ++slot) {
      const ItemEntry* entry = table.entry(slot);
      if (entry == nullptr || entry->key == nullptr) continue;
      const char* key = entry->key;
      const auto* bytes = reinterpret_cast<const uint8_t*>(key);
      const auto length = static_cast<int32_t>(::strnlen(key, kMaxKeyBytes));
      const int32_t first = length >= 2 ? Char_Code(bytes) : -1;
      const int32_t second = length >= 4 && first >= 0 ? Char_Code(bytes + 2) : -1;
      for (int32_t n = 1; n <= length; ++n) {
        if (n == 2 && first >= 0) {
          single_prefix[static_cast<size_t>(first)] = true;
        } else if (n == 4 && second >= 0) {
          pair_prefixes.push_back(static_cast<uint32_t>(first * kPairCodes + second));
        } else {
          other_prefixes.push_back(Pack(key, n));
        }
      }
    }
    Sort_Unique(&pair_prefixes);
    Sort_Unique(&other_prefixes);

    std::unique_ptr<KeyIndex> index(new KeyIndex());
    const auto singles = static_cast<size_t>(std::count(single_prefix.begin(), single_prefix.end(), true));
    const size_t most = 1 + singles + pair_prefixes.size() + other_prefixes.size();
    index->entries_ = std::make_unique<const ItemEntry*[]>(most);
    uint32_t next = 1;
    // The entry Find_Slot finds for the packed key, or nullptr.
    const auto probe = [&table](uint64_t packed) -> const ItemEntry* {
      char key[8];
      std::memcpy(key, &packed, sizeof(key));
      int32_t slot = 0;
      if (!table.Find_Slot(key, static_cast<int32_t>(packed >> 56), &slot)) return nullptr;
      return table.entry(slot);
    };
    const auto code_bytes = [](int32_t code) {
      return std::array<char, 2>{static_cast<char>(0x81 + code / kTrails),
                                 static_cast<char>(0x40 + code % kTrails)};
    };

    index->codes_ = std::make_unique<CodeEntry[]>(kPairCodes + 1);
    for (int32_t code = 0; code < kPairCodes; ++code) {
      if (!single_prefix[static_cast<size_t>(code)]) continue;
      const std::array<char, 2> key = code_bytes(code);
      if (const ItemEntry* entry = probe(Pack(key.data(), 2))) {
        index->codes_[code].single = next;
        index->entries_[next++] = entry;
      }
    }

    std::vector<uint16_t> seconds;
    seconds.reserve(pair_prefixes.size());
    index->pair_records_ = next;
    size_t at = 0;
    for (int32_t code = 0; code <= kPairCodes; ++code) {
      index->codes_[code].group_begin = static_cast<uint32_t>(seconds.size());
      const std::array<char, 2> lead = code_bytes(code);
      for (; at < pair_prefixes.size() && pair_prefixes[at] / kPairCodes == static_cast<uint32_t>(code);
           ++at) {
        const auto second = static_cast<int32_t>(pair_prefixes[at] % kPairCodes);
        const std::array<char, 2> trail = code_bytes(second);
        const char key[4] = {lead[0], lead[1], trail[0], trail[1]};
        if (const ItemEntry* entry = probe(Pack(key, 4))) {
          seconds.push_back(static_cast<uint16_t>(second));
          index->entries_[next++] = entry;
        }
      }
    }
    index->seconds_ = std::make_unique<uint16_t[]>(seconds.size());
    std::copy(seconds.begin(), seconds.end(), index->seconds_.get());

    std::vector<std::pair<uint64_t, const ItemEntry*>> others;
    for (const uint64_t packed : other_prefixes) {
      if (const ItemEntry* entry = probe(packed)) others.emplace_back(packed, entry);
    }
    // At most half full, so that a miss meets an empty bucket soon.
    const uint64_t buckets = std::bit_ceil(std::max<uint64_t>(2 * others.size(), 16));
    index->buckets_ = std::make_unique<Bucket[]>(buckets);
    index->mask_ = buckets - 1;
    index->shift_ = 64 - std::countr_zero(buckets);
    for (const auto& [packed, entry] : others) {
      index->Insert_Packed(packed, next);
      index->entries_[next++] = entry;
    }
    if (next < most) {  // some prefixes found a free slot
      auto exact = std::make_unique<const ItemEntry*[]>(next);
      std::copy_n(index->entries_.get(), next, exact.get());
      index->entries_ = std::move(exact);
    }
    index->key_count_ = static_cast<int32_t>(next - 1);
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
