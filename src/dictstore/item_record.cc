#include "dictstore/item_record.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "diag/write_log.h"
#include "dictstore/arena.h"
#include "dictstore/item_messages.h"
#include "text/pos_tags.h"

namespace kavu {
namespace {

std::atomic<int32_t> g_load_mode{0};

constexpr char kTab = '\t';
// floor(10 * log10(INT32_MAX)): the largest scaled frequency.
constexpr int32_t kMaxScaledFrequency = 93;

// Little-endian base-2^32 number, enough for 10^99 and (2^31)^10.
struct BigNumber {
  // Twelve limbs hold 384 bits; (2^31)^10 is 2^310 and 10^99 is below 2^329.
  uint32_t limbs[12] = {};
  int used = 1;

  void Multiply(uint32_t factor) {
    uint64_t carry = 0;
    for (int i = 0; i < used; ++i) {
      const uint64_t product = static_cast<uint64_t>(limbs[i]) * factor + carry;
      limbs[i] = static_cast<uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs[used++] = static_cast<uint32_t>(carry);
  }
};

BigNumber Power(uint32_t base, int exponent) {
  BigNumber n;
  n.limbs[0] = 1;
  for (int i = 0; i < exponent; ++i) n.Multiply(base);
  return n;
}

bool Less_Or_Equal(const BigNumber& a, const BigNumber& b) {
  if (a.used != b.used) return a.used < b.used;
  for (int i = a.used - 1; i >= 0; --i) {
    if (a.limbs[i] != b.limbs[i]) return a.limbs[i] < b.limbs[i];
  }
  return true;
}

// 10^k <= f^10, exactly.
bool Power_Of_Ten_Fits(int32_t f, int32_t k) {
  // 10 * log10(f) >= k is the same as f^10 >= 10^k. For f = 2, 1024 reaches 10^3 but not 10^4, so
  // its scaled value is 3.
  return Less_Or_Equal(Power(10, k), Power(static_cast<uint32_t>(f), 10));
}

}  // namespace

int32_t Parse_Number(const char* text, size_t length) {
  if (text == nullptr || length == 0) return -1;
  int64_t value = 0;
  for (size_t i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
    // Tested after each digit, so the 64-bit value cannot overflow however long the field is.
    // 2147483648 gives -1, and 007 gives 7.
    if (value > INT32_MAX) return -1;
  }
  return static_cast<int32_t>(value);
}

int64_t Unscaled_Frequency(int32_t value) {
  if (value <= kZeroFrequencyScore) return 0;
  return std::max<int64_t>(1, std::llround(std::pow(10.0, value / 10.0)));
}

int64_t Item_Frequency(const ItemInfo& info) {
  if (info.codes == nullptr || info.values == nullptr) return 0;
  int64_t total = 0;
  for (int32_t i = 0; i < info.count; ++i) {
    if (info.codes[i] == kPosWordFrequency) return Unscaled_Frequency(info.values[i]);
    total += Unscaled_Frequency(info.values[i]);
  }
  return total;
}

int32_t Scaled_Frequency(int32_t frequency) {
  if (frequency <= 0) return kZeroFrequencyScore;
  // thresholds[k]: the smallest f with 10^k <= f^10, so that the scaled value
  // of f is the number of thresholds at or below f, less one. Exact, as the
  // table is settled with whole numbers once; no logarithm per call.
  static const std::array<int32_t, kMaxScaledFrequency + 1> thresholds = [] {
    std::array<int32_t, kMaxScaledFrequency + 1> t{};
    for (int32_t k = 0; k <= kMaxScaledFrequency; ++k) {
      int32_t lo = 1, hi = INT32_MAX;  // Power_Of_Ten_Fits(hi, k) holds for every k here
      while (lo < hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        // The test fails up to some f and holds from there on, so halving the range finds the
        // first f that fits.
        if (Power_Of_Ten_Fits(mid, k)) {
          hi = mid;
        } else {
          lo = mid + 1;
        }
      }
      t[static_cast<size_t>(k)] = lo;
    }
    return t;
  }();
  // Thresholds can repeat: the table starts 1, 2, 2, 2, 3. For a frequency of 2, upper_bound stops
  // at index 4, and one less gives 3. The first threshold of 1 keeps the result at 0 or more.
  return static_cast<int32_t>(std::upper_bound(thresholds.begin(), thresholds.end(), frequency) -
                              thresholds.begin()) - 1;
}

bool Check_Item_Line(ItemLineRules* rules, std::string_view line, int32_t* order_flag) {
  const size_t tab = line.find(kTab);
  const std::string_view word = line.substr(0, tab);
  if (word.empty()) {
    Write_Log(item_msg::kWordEmpty);
    return false;
  }
  const char* previous = rules->previous_word != nullptr ? rules->previous_word : "";
  const size_t capacity = rules->previous_word != nullptr ? rules->previous_capacity : 0;
  if (rules->max_word_length < 0 || word.size() > static_cast<size_t>(rules->max_word_length) ||
      word.size() >= capacity) {
    Write_Log(item_msg::kWordTooLong);
    return false;
  }
  const std::string_view previous_word(previous);
  const size_t common = std::min(word.size(), previous_word.size());
  const int order = std::memcmp(previous_word.data(), word.data(), common);
  if (order > 0 || (order == 0 && previous_word.size() > word.size())) {
    const std::string word_text(word);
    Write_Log(item_msg::kWordOutOfOrder, word_text.c_str(), previous);
    if (order_flag != nullptr) *order_flag = 1;
    return false;
  }
  std::memcpy(rules->previous_word, word.data(), word.size());
  rules->previous_word[word.size()] = '\0';

  const std::string_view info =
      tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
  const DictMode mode = rules->mode;
  if (mode == DictMode::kBankPosLists || mode == DictMode::kBankFields) {
    if (info.empty()) {
      Write_Log(item_msg::kInfoEmpty);
      return false;
    }
    if (rules->max_info_length < 0 || info.size() > static_cast<size_t>(rules->max_info_length)) {
      Write_Log(item_msg::kInfoTooLong);
      return false;
    }
  }
  if (mode != DictMode::kBankPosLists) return true;

  const size_t fre_end = info.find(kTab);
  if (fre_end == std::string_view::npos) {
    const std::string info_text(info);
    Write_Log(item_msg::kNoTabForWordFre, info_text.c_str());
    return false;
  }
  if (Parse_Number(info.substr(0, fre_end)) < 0) {
    Write_Log(item_msg::kWordFreWrong);
    return false;
  }
  for (size_t p = fre_end + 1; p < info.size();) {
    const size_t tag_end = info.find(kTab, p);
    const size_t pair_end =
        tag_end == std::string_view::npos ? tag_end : info.find(kTab, tag_end + 1);
    if (pair_end == std::string_view::npos) {
      Write_Log(item_msg::kNoTabForPos);
      return false;
    }
    if (Parse_Number(info.substr(tag_end + 1, pair_end - tag_end - 1)) < 1) {
      Write_Log(item_msg::kPosFreWrong);
      return false;
    }
    p = pair_end + 1;
  }
  return true;
}

void* Item_Alloc(Arena* arena, size_t bytes, size_t align) {
  if (arena != nullptr) return align == 1 ? arena->Request_Bytes(bytes) : arena->Request(bytes, align);
  // One byte for an empty request keeps nullptr a sign of failure alone; Prepare_Pos_List with n =
  // 0 relies on this.
  return std::malloc(bytes == 0 ? 1 : bytes);
}

char* Item_Copy_Text(Arena* arena, std::string_view text) {
  char* copy = static_cast<char*>(Item_Alloc(arena, text.size() + 1, 1));
  if (copy == nullptr) return nullptr;
  if (!text.empty()) std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = '\0';
  return copy;
}

ItemInfo* New_Item_Info(Arena* arena) {
  void* memory = Item_Alloc(arena, sizeof(ItemInfo), alignof(ItemInfo));
  return memory == nullptr ? nullptr : new (memory) ItemInfo;
}

bool Prepare_Pos_List(ItemInfo* info, int32_t n, Arena* arena) {
  info->count = 0;
  if (n < 0 || n > INT16_MAX) return false;
  info->codes = static_cast<uint8_t*>(Item_Alloc(arena, static_cast<size_t>(n), 1));
  info->values = static_cast<int32_t*>(
      Item_Alloc(arena, sizeof(int32_t) * static_cast<size_t>(n), alignof(int32_t)));
  if (info->codes == nullptr || info->values == nullptr) return false;
  std::memset(info->codes, 0, static_cast<size_t>(n));
  std::memset(info->values, 0, sizeof(int32_t) * static_cast<size_t>(n));
  info->count = static_cast<int16_t>(n);
  return true;
}

ItemInfo* New_Pos_List(Arena* arena, int32_t n) {
  if (n < 0 || n > INT16_MAX) return nullptr;
  if (arena == nullptr) {
    ItemInfo* info = New_Item_Info(nullptr);
    if (info != nullptr && !Prepare_Pos_List(info, n, nullptr)) {
      Release_Item_Info(info);
      return nullptr;
    }
    return info;
  }
  const size_t entries = static_cast<size_t>(n);
  // The values start right behind the record, which works because ItemInfo is aligned at least as
  // strictly as int32_t. The heap path cannot do this, as Release_Item_Info frees the values as a
  // block of their own.
  void* memory = arena->Request(sizeof(ItemInfo) + sizeof(int32_t) * entries, alignof(ItemInfo));
  uint8_t* codes = reinterpret_cast<uint8_t*>(arena->Request_Bytes(entries));
  if (memory == nullptr || codes == nullptr) return nullptr;
  auto* info = new (memory) ItemInfo;
  info->values = reinterpret_cast<int32_t*>(info + 1);
  info->codes = codes;
  std::memset(info->values, 0, sizeof(int32_t) * entries);
  std::memset(info->codes, 0, entries);
  info->count = static_cast<int16_t>(n);
  return info;
}

void Release_Item_Info(ItemInfo* info) {
  if (info == nullptr) return;
  if (info->strings != nullptr) {
    // Frees the first count strings, so count has to cover each stored one; free accepts the
    // nullptr of unnamed entries.
    for (int32_t i = 0; i < info->count; ++i) std::free(info->strings[i]);
    std::free(info->strings);
  }
  std::free(info->codes);
  std::free(info->values);
  std::free(info);
}

int32_t Process_Load_Mode() { return g_load_mode.load(std::memory_order_relaxed); }

void Set_Process_Load_Mode(int32_t mode) { g_load_mode.store(mode, std::memory_order_relaxed); }

}  // namespace kavu
