#include "recognize/body_chars.h"

namespace kavu {

namespace {

constexpr uint8_t kWideLead = 0xA3;
constexpr uint8_t kWideFirst = 0xA1;

uint8_t Wide_Trail(uint8_t ascii) { return static_cast<uint8_t>(kWideFirst + (ascii - 0x21)); }

}  // namespace

void BodyChars::Build(const UnitWindow& window) {
  count_ = window.count;
  const auto n = static_cast<size_t>(count_);
  if (codes_.size() < n) {
    codes_.resize(n);
    kinds_.resize(n);
    folded_.resize(n);
    wide_ends_.resize(n);
    narrow_ends_.resize(n);
  }
  has_wide_ = false;
  has_narrow_ = false;
  const auto* text = reinterpret_cast<const uint8_t*>(window.text);
  for (int32_t i = 0; i < count_; ++i) {
    const int32_t len = window.End(i) - window.End(i - 1);
    const uint8_t* bytes = text + window.End(i - 1);
    const uint32_t code = Narrow_Code(bytes, len);
    codes_[static_cast<size_t>(i)] = code;
    const bool folded = len == 2 && code < 0x80;
    const CharKind kind = Kind_Of_Code(code);
    kinds_[static_cast<size_t>(i)] = static_cast<uint8_t>(kind);
    folded_[static_cast<size_t>(i)] = folded ? 1 : 0;
    // Only a body with digits or letters is spelled again: dictionary words
    // that differ by the width of punctuation alone are not looked for.
    if (kind == CharKind::kDigit || kind == CharKind::kLetter) {
      if (len == 1) has_wide_ = true;
      if (folded) has_narrow_ = true;
    }
  }
  if (has_wide_) Spell(window, true);
  if (has_narrow_) Spell(window, false);
}

// Writes the body spelled wide or narrow, with offsets from 0: the bytes
// between the characters it changes are copied whole.
void BodyChars::Spell(const UnitWindow& window, bool wide) {
  std::string& out = wide ? wide_text_ : narrow_text_;
  std::vector<int32_t>& ends = wide ? wide_ends_ : narrow_ends_;
  int32_t& first_changed = wide ? wide_first_changed_ : narrow_first_changed_;
  int32_t& last_changed = wide ? wide_last_changed_ : narrow_last_changed_;
  first_changed = -1;
  last_changed = -1;
  out.clear();
  const int32_t base = window.End(-1);
  int32_t copied = base;  // the body's bytes before this one are in `out`
  for (int32_t i = 0; i < count_; ++i) {
    const int32_t from = window.End(i - 1);
    const auto* bytes = reinterpret_cast<const uint8_t*>(window.text + from);
    const int32_t len = window.End(i) - from;
    const bool changes = wide ? len == 1 && Foldable_Ascii(bytes[0]) : len == 2 && codes_[static_cast<size_t>(i)] < 0x80;
    if (changes) {
      out.append(window.text + copied, static_cast<size_t>(from - copied));
      if (wide) {
        out.push_back(static_cast<char>(kWideLead));
        out.push_back(static_cast<char>(Wide_Trail(bytes[0])));
      } else {
        out.push_back(static_cast<char>(codes_[static_cast<size_t>(i)]));
      }
      copied = from + len;
      if (first_changed < 0) first_changed = i;
      last_changed = i;
    }
    ends[static_cast<size_t>(i)] = static_cast<int32_t>(out.size()) + (window.End(i) - copied);
  }
  out.append(window.text + copied, static_cast<size_t>(window.Last_End() - copied));
  (wide ? wide_ : narrow_) = UnitWindow{out.data(), ends.data(), count_, 0};
}

}  // namespace kavu
