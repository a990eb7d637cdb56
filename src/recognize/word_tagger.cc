#include "recognize/word_tagger.h"

#include <algorithm>

namespace kavu {

namespace {

constexpr uint64_t kNoWord = 0x5A5A5A5A5A5A5A5Aull;

// The characters first .. end - 1 as one key (FNV-1a: it ends on a multiply).
uint64_t Word_Key(const FeatureText& text, int32_t first, int32_t end) {
  uint64_t h = 0xCBF29CE484222325ull;
  for (int32_t i = first; i < end; ++i) {
    h ^= text.code(i);
    h *= 0x100000001B3ull;
  }
  return h;
}

// The mixed values of the small features, worked out once: the length (up
// to 5) with the kind of the last character (below 8), and the previous tag.
struct SmallValues {
  uint64_t length[6][8];
  uint64_t previous[kNoPreviousTag + 1];
};

const SmallValues& Small_Values() {
  static const SmallValues values = [] {
    SmallValues v;
    for (uint64_t n = 0; n < 6; ++n) {
      for (uint64_t kind = 0; kind < 8; ++kind) v.length[n][kind] = Mix64(n << 4 | kind);
    }
    for (uint32_t tag = 0; tag <= kNoPreviousTag; ++tag) v.previous[tag] = Mix64(0x200u | tag);
    return v;
  }();
  return values;
}

}  // namespace

void TaggerWords::Key_Words(const FeatureText& text) {
  keys.resize(ends.size());
  for (size_t k = 0; k < ends.size(); ++k) keys[k] = Word_Key(text, k == 0 ? 0 : ends[k - 1], ends[k]);
}

void Tagger_Features(const FeatureText& text, const TaggerWords& words, int32_t k, int32_t prev_tag,
                     uint64_t* keys) {
  const auto at = static_cast<size_t>(k);
  const int32_t first = k == 0 ? 0 : words.ends[at - 1];
  const int32_t end = words.ends[at];
  // Every value is a full 64-bit mix (the word keys end on a multiply, the
  // characters are mixed by FeatureText), so a feature is its value salted
  // by the template and spread by one multiply, as Char_Features does.
  const uint64_t word = words.keys[at];
  const uint64_t before = k == 0 ? kNoWord : words.keys[at - 1];
  const uint64_t after = at + 1 >= words.keys.size() ? kNoWord : words.keys[at + 1];
  const SmallValues& small = Small_Values();
  const uint64_t length = small.length[std::min(end - first, 5)][text.kind(end - 1) & 7];  // kinds are below 8
  const auto tag = static_cast<uint32_t>(prev_tag);
  const uint64_t previous = tag <= kNoPreviousTag ? small.previous[tag] : Mix64(0x200u | tag);
  const uint64_t values[kTaggerFeatureCount] = {
      0,  // the tag alone
      word,
      before,
      after,
      text.mixed(first),  // first character
      text.mixed(end - 1),
      previous,
      previous ^ (word << 23 | word >> 41),
      length};
  for (int32_t f = 0; f < kTaggerFeatureCount; ++f) {
    const uint64_t salt = static_cast<uint64_t>(f + 1) * 0xA0761D6478BD642Full;
    keys[f] = (values[f] ^ salt) * 0xE7037ED1A0B428DBull;
  }
}

}  // namespace kavu
