// The features of the character model at one position of a sentence: the
// characters around it (digits and letters each seen as one character), their
// pairs, the kinds of the three characters centred on it, and what the
// dictionaries say about it (DictContext), each hashed into a bucket of the
// weight table. Training and decoding share them, so a
// model always reads the features it was trained with.
//
// Thread safety: pure functions.
#ifndef KAVU_RECOGNIZE_CHAR_FEATURES_H_
#define KAVU_RECOGNIZE_CHAR_FEATURES_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kavu {

inline constexpr int32_t kCharFeatureCount = 15;

// What the dictionaries say about each character of a sentence: the length
// (up to 4) of the longest dictionary word of two or more characters that
// begins there and of the one that ends there, and whether such a word runs
// across it. One byte per character; 0 when no such word touches it.
class DictContext {
 public:
  // Clears n characters (the buffer grows as needed).
  void Reset(int32_t n);
  // A dictionary word of characters first .. last (last > first). Inline:
  // it runs for every dictionary word of every body.
  void Add_Word(int32_t first, int32_t last) {
    const auto length = static_cast<uint8_t>(std::min(last - first + 1, kLengthCap));
    uint8_t& begin = context_[static_cast<size_t>(first)];
    if ((begin & 7) < length) begin = static_cast<uint8_t>((begin & ~7) | length);
    Add_End(first, last);
    for (int32_t i = first + 1; i < last; ++i) context_[static_cast<size_t>(i)] |= kInsideBit;
  }
  // What Add_Word marks at the last character alone. The words from one
  // first character cost one Add_Word, of the longest, and an Add_End for
  // each shorter one: those lie inside the longest and begin where it does.
  void Add_End(int32_t first, int32_t last) {
    const auto length = static_cast<uint8_t>(std::min(last - first + 1, kLengthCap));
    uint8_t& end = context_[static_cast<size_t>(last)];
    if (((end >> kEndShift) & 7) < length) {
      end = static_cast<uint8_t>((end & ~(7 << kEndShift)) | length << kEndShift);
    }
  }
  const uint8_t* data() const { return context_.data(); }
  // REQUIRES for both: the positions lie inside the n of the last Reset.
  // Whether no such word touches character i.
  bool Uncovered(int32_t i) const { return context_[static_cast<size_t>(i)] == 0; }
  // Whether such a word holds both characters p - 1 and p (0 < p).
  bool Joins(int32_t p) const;

 private:
  static constexpr uint8_t kInsideBit = 0x40;
  static constexpr int32_t kEndShift = 3;
  static constexpr int32_t kLengthCap = 4;

  std::vector<uint8_t> context_;
};

// A sentence as the features read it: per character its code with every
// digit one code and every letter another, its kind, and a 64-bit mix of the
// code (worked out once per character, so that a feature costs one multiply),
// with two places of padding on either side.
class FeatureText {
 public:
  // Reads n narrow codes (char_codes.h) with their kinds (CharKind values;
  // nullptr: worked out from the codes).
  void Assign(const uint32_t* codes, const uint8_t* kinds, int32_t n);
  int32_t size() const { return n_; }
  // REQUIRES: -2 <= i < size() + 2.
  uint32_t code(int32_t i) const { return codes_[static_cast<size_t>(i + kPad)]; }
  uint32_t kind(int32_t i) const { return kinds_[static_cast<size_t>(i + kPad)]; }
  uint64_t mixed(int32_t i) const { return mixed_[static_cast<size_t>(i + kPad)]; }

 private:
  static constexpr int32_t kPad = 2;
  int32_t n_ = 0;
  std::vector<uint32_t> codes_;
  std::vector<uint8_t> kinds_;
  std::vector<uint64_t> mixed_;
};

// A 64-bit mix of a template number and up to two values, for hashing
// features.
uint64_t Feature_Hash(uint32_t feature, uint64_t a, uint64_t b);

// A 64-bit mix of one value, every bit depending on every bit of it.
constexpr uint64_t Mix64(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// Mix64 of the values of the features that read only small numbers, worked
// out in advance: a table read costs less than a mix for every character
// labelled. kKindMixes[a << 6 | b << 3 | c] = Mix64(a << 8 | b << 4 | c) for
// the kinds a, b, c (below 8) of three characters, kContextMixes[tag][x] =
// Mix64((tag + 1) << 8 | x) for a context byte x of the dictionaries (tag 0)
// or of the other lexicon (tag 1).
inline constexpr std::array<uint64_t, 512> kKindMixes = [] {
  std::array<uint64_t, 512> mixes{};
  for (uint64_t k = 0; k < mixes.size(); ++k) mixes[k] = Mix64((k >> 6) << 8 | ((k >> 3) & 7) << 4 | (k & 7));
  return mixes;
}();
inline constexpr std::array<std::array<uint64_t, 256>, 2> kContextMixes = [] {
  std::array<std::array<uint64_t, 256>, 2> mixes{};
  for (uint64_t tag = 0; tag < mixes.size(); ++tag) {
    for (uint64_t x = 0; x < 256; ++x) mixes[tag][x] = Mix64((tag + 1) << 8 | x);
  }
  return mixes;
}();

// Writes the buckets (below 2^bucket_bits) of the features of position i of
// `text` with its dictionary context dict[0 .. size) and the context of
// another lexicon's words lexicon[0 .. size) (lexicon_words.h) to
// out[0 .. kCharFeatureCount). Each feature is a mix of the values it reads
// (already mixed), salted by its template and spread by one multiply; inline,
// as it runs for every character the model labels.
// REQUIRES: 0 <= i < text.size(); 1 <= bucket_bits <= 30.
inline void Char_Features(const FeatureText& text, const uint8_t* dict, const uint8_t* lexicon, int32_t i,
                          uint32_t bucket_bits, uint32_t* out) {
  const uint64_t c[5] = {text.mixed(i - 2), text.mixed(i - 1), text.mixed(i), text.mixed(i + 1),
                         text.mixed(i + 2)};
  const auto pair = [](uint64_t a, uint64_t b) { return a ^ (b << 23 | b >> 41); };
  const uint64_t kinds = kKindMixes[(text.kind(i - 1) & 7) << 6 | (text.kind(i) & 7) << 3 | (text.kind(i + 1) & 7)];
  const uint64_t context = kContextMixes[0][dict[i]];
  const uint64_t other = kContextMixes[1][lexicon[i]];
  const uint64_t values[kCharFeatureCount] = {
      c[2], c[1], c[3], c[0], c[4],  // single characters
      pair(c[1], c[2]), pair(c[2], c[3]), pair(c[1], c[3]), pair(c[0], c[1]), pair(c[3], c[4]),
      kinds,
      context, pair(context, c[2]),  // the dictionaries' view, alone and with the character
      pair(other, context), pair(other, c[2])};  // the other lexicon's, with the dictionaries' and the character
  const uint32_t shift = 64 - bucket_bits;
  for (int32_t f = 0; f < kCharFeatureCount; ++f) {
    const uint64_t salt = static_cast<uint64_t>(f + 1) * 0xD6E8FEB86659FD93ull;
    out[f] = static_cast<uint32_t>(((values[f] ^ salt) * 0x9E3779B97F4A7C15ull) >> shift);
  }
}

}  // namespace kavu

#endif  // KAVU_RECOGNIZE_CHAR_FEATURES_H_
