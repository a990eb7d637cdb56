#include "recognize/person_names.h"

#include <algorithm>
#include <cmath>

#include "recognize/char_codes.h"

namespace kavu {

namespace {

constexpr uint32_t kTwoByteCodes = 0x10000;

bool Bit(const std::vector<uint64_t>& bits, uint32_t code) {
  return code < kTwoByteCodes && (bits[code >> 6] >> (code & 63) & 1) != 0;
}

// 10 log10 of `part` of `total`, kNoRole for none.
int16_t Share(int64_t part, int64_t total) {
  if (part <= 0) return NameChar::kNoRole;
  const double share = static_cast<double>(part) / static_cast<double>(total + 1);
  return static_cast<int16_t>(std::lround(10 * std::log10(share)));
}

bool Han(uint32_t code) { return code < kTwoByteCodes && Is_Han_Code(code); }

}  // namespace

bool PersonNames::Assign(std::vector<NameChar> chars) {
  chars_.clear();
  index_.clear();
  surname_bits_.clear();
  given_bits_.clear();
  const bool sorted = std::adjacent_find(chars.begin(), chars.end(), [](const NameChar& a, const NameChar& b) {
                        return a.code >= b.code;
                      }) == chars.end();
  if (!sorted || chars.size() >= kTwoByteCodes || (!chars.empty() && chars.back().code >= kTwoByteCodes)) return false;
  chars_ = std::move(chars);
  index_.assign(kTwoByteCodes, 0);
  int32_t best_first = NameChar::kNoRole;
  int32_t best_last = NameChar::kNoRole;
  int32_t best_single = NameChar::kNoRole;
  for (size_t k = 0; k < chars_.size(); ++k) {
    const NameChar& c = chars_[k];
    index_[c.code] = static_cast<uint16_t>(k + 1);
    best_first = std::max<int32_t>(best_first, c.given_first);
    best_last = std::max<int32_t>(best_last, c.given_last);
    best_single = std::max<int32_t>(best_single, c.given_single);
  }
  surname_bits_.assign(kTwoByteCodes / 64, 0);
  given_bits_.assign(kTwoByteCodes / 64, 0);
  const auto set = [](std::vector<uint64_t>* bits, uint32_t code) { (*bits)[code >> 6] |= uint64_t{1} << (code & 63); };
  for (const NameChar& c : chars_) {
    if (c.surname + best_first + best_last >= kMinTwoCharScore || c.surname + best_single >= kMinOneCharScore) {
      set(&surname_bits_, c.code);
    }
    if (c.given_first != NameChar::kNoRole || c.given_single != NameChar::kNoRole) set(&given_bits_, c.code);
  }
  return true;
}

const NameChar* PersonNames::Lookup(uint32_t code) const {
  const uint16_t k = code < kTwoByteCodes ? index_[code] : uint16_t{0};
  return k != 0 ? &chars_[k - 1] : nullptr;
}

void PersonNames::Find(const uint32_t* codes, int32_t n, std::vector<NameSpan>* out) const {
  if (chars_.empty()) return;
  for (int32_t i = 0; i + 1 < n; ++i) {
    if (!Bit(surname_bits_, codes[i]) || !Bit(given_bits_, codes[i + 1])) continue;
    const int32_t surname = Lookup(codes[i])->surname;
    const NameChar* first = Lookup(codes[i + 1]);
    if (surname + first->given_single >= kMinOneCharScore) out->push_back({i, i + 1});
    if (i + 2 >= n) continue;
    const NameChar* last = Lookup(codes[i + 2]);
    if (last != nullptr && surname + first->given_first + last->given_last >= kMinTwoCharScore) {
      out->push_back({i, i + 2});
    }
  }
}

bool PersonNames::Foreign(uint32_t code) const {
  const NameChar* c = Lookup(code);
  return c != nullptr && c->foreign >= kMinForeignShare;
}

void PersonNames::Find_Dotted(const uint32_t* codes, int32_t n, std::vector<WholeNameSpan>* out) const {
  if (chars_.empty()) return;
  const auto dot_between_han = [&](int32_t d) {
    return d > 0 && d + 1 < n && codes[d] == kMiddleDot && Han(codes[d - 1]) && Han(codes[d + 1]);
  };
  for (int32_t d = 1; d + 1 < n; ++d) {
    if (!dot_between_han(d)) continue;
    int32_t first = d - 1;
    while (first > 0 && d - first < kMaxForeignPart && Han(codes[first - 1]) && Foreign(codes[first - 1])) --first;
    const int32_t shortest_first = d - 1;
    int32_t shortest_last = d + 1;
    int32_t last = d + 1;
    for (;;) {
      const int32_t part = last;
      while (last + 1 < n && last + 1 - part < kMaxForeignPart && Han(codes[last + 1]) && Foreign(codes[last + 1])) {
        ++last;
      }
      if (!dot_between_han(last + 1)) break;
      last += 2;  // over the next dot
      shortest_last = last;
    }
    out->push_back({first, shortest_first, shortest_last, last});
    d = last;
  }
}

void PersonNameCounter::Add_Word(const uint32_t* codes, size_t n, int tag) {
  for (size_t k = 0; k < n; ++k) ++counts_[codes[k]].total;
  if (tag == kPersonTag && std::find(codes, codes + n, PersonNames::kMiddleDot) != codes + n) {
    for (size_t k = 0; k < n; ++k) {
      if (Han(codes[k])) ++counts_[codes[k]].foreign;
    }
  }
  const bool name = tag == kPersonTag && std::all_of(codes, codes + n, Han);
  if (name && surname_ != 0 && (n == 1 || n == 2)) {
    ++counts_[surname_].surname;
    if (n == 1) {
      ++counts_[codes[0]].given_single;
    } else {
      ++counts_[codes[0]].given_first;
      ++counts_[codes[1]].given_last;
    }
    surname_ = 0;  // a name is two words: the next starts afresh
    return;
  }
  surname_ = name && n == 1 ? codes[0] : 0;
}

std::vector<NameChar> PersonNameCounter::Table() const {
  std::vector<NameChar> table;
  for (const auto& [code, c] : counts_) {
    if (c.surname + c.given_first + c.given_last + c.given_single + c.foreign == 0) continue;
    NameChar entry;
    entry.code = code;
    entry.surname = Share(c.surname, c.total);
    entry.given_first = Share(c.given_first, c.total);
    entry.given_last = Share(c.given_last, c.total);
    entry.given_single = Share(c.given_single, c.total);
    entry.foreign = Share(c.foreign, c.total);
    table.push_back(entry);
  }
  std::sort(table.begin(), table.end(), [](const NameChar& a, const NameChar& b) { return a.code < b.code; });
  return table;
}

}  // namespace kavu
