// One sentence body as the recognisers see it: the narrow code and kind of
// each character (char_codes.h), and the body spelled wide (ASCII as
// full-width) and narrow, for dictionary lookup in either width. Positions are body-relative character indices, as in the lattice.
//
// The buffers grow and are reused: Build allocates only for a longer body.
// Thread safety: one caller at a time.
#ifndef KAVU_RECOGNIZE_BODY_CHARS_H_
#define KAVU_RECOGNIZE_BODY_CHARS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "text/unit_window.h"
#include "recognize/char_codes.h"

namespace kavu {

class BodyChars {
 public:
  BodyChars() = default;
  BodyChars(const BodyChars&) = delete;
  BodyChars& operator=(const BodyChars&) = delete;

  // Reads the body of `window` (a sentence body of the text scanner).
  void Build(const UnitWindow& window);

  int32_t size() const { return count_; }
  // REQUIRES for code and kind: 0 <= i < size().
  uint32_t code(int32_t i) const { return codes_[static_cast<size_t>(i)]; }
  CharKind kind(int32_t i) const { return static_cast<CharKind>(kinds_[static_cast<size_t>(i)]); }
  // Whether i lies in the body and its character is of kind `k` (the
  // recognisers look past either end of what they find).
  bool Kind_At(int32_t i, CharKind k) const { return i >= 0 && i < count_ && kind(i) == k; }
  bool Alnum_At(int32_t i) const { return Kind_At(i, CharKind::kDigit) || Kind_At(i, CharKind::kLetter); }
  // Whether character i is a full-width form folded to ASCII.
  bool folded(int32_t i) const { return folded_[static_cast<size_t>(i)] != 0; }
  const uint32_t* codes() const { return codes_.data(); }
  const uint8_t* kinds() const { return kinds_.data(); }  // CharKind values

  // The body spelled wide / narrow, over the same characters (every
  // foldable character changed); nullptr when that spelling would change no
  // digit or letter of the body.
  const UnitWindow* wide() const { return has_wide_ ? &wide_ : nullptr; }
  const UnitWindow* narrow() const { return has_narrow_ ? &narrow_ : nullptr; }
  // The first and the last character that the wide / narrow spelling
  // changes: only a word that holds one of them can differ from the body's
  // own words.
  int32_t wide_first_changed() const { return wide_first_changed_; }
  int32_t wide_last_changed() const { return wide_last_changed_; }
  int32_t narrow_first_changed() const { return narrow_first_changed_; }
  int32_t narrow_last_changed() const { return narrow_last_changed_; }

 private:
  void Spell(const UnitWindow& window, bool wide);

  int32_t count_ = 0;
  std::vector<uint32_t> codes_;
  std::vector<uint8_t> kinds_;
  std::vector<uint8_t> folded_;
  std::string wide_text_;
  std::string narrow_text_;
  std::vector<int32_t> wide_ends_;
  std::vector<int32_t> narrow_ends_;
  UnitWindow wide_;
  UnitWindow narrow_;
  bool has_wide_ = false;
  bool has_narrow_ = false;
  int32_t wide_first_changed_ = -1;
  int32_t wide_last_changed_ = -1;
  int32_t narrow_first_changed_ = -1;
  int32_t narrow_last_changed_ = -1;
};

}  // namespace kavu

#endif  // KAVU_RECOGNIZE_BODY_CHARS_H_
