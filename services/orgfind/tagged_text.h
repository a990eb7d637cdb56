// TaggedText: a GBK text cut into characters, its tagged words as the
// segmenter gave them, and its segments and groups. A segment runs between
// separators (blanks, commas, semicolons, colons, brackets, full stops and
// their double-byte forms); a group runs between group breaks (semicolons,
// line ends and brackets), so one affiliation usually is one group.
// Thread safety: immutable after construction.
#ifndef ORGFIND_TAGGED_TEXT_H_
#define ORGFIND_TAGGED_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kavu::orgfind {

// Part-of-speech codes the rules read (indexes of FST_POS).
inline constexpr int16_t kTagNumber = 18;      // m
inline constexpr int16_t kTagNoun = 20;        // n
inline constexpr int16_t kTagPerson = 21;      // nr
inline constexpr int16_t kTagPlace = 22;       // ns
inline constexpr int16_t kTagUnit = 23;        // nt
inline constexpr int16_t kTagPunctuation = 41; // w

struct Word {
  size_t start;
  size_t end;
  int16_t tag;  // -1 when the caller gave no tags
};

class TaggedText {
 public:
  // `text` is zero-terminated. Words are read from word_ends/pos while fewer
  // than n are taken, the end offset is not 0 and offsets grow within the
  // text; the first bad entry ends the list. word_ends may be null (no words).
  TaggedText(const char* text, int32_t n, const int32_t* word_ends, const int16_t* pos);

  std::string_view text() const { return text_; }
  size_t size() const { return text_.size(); }
  const std::vector<Word>& words() const { return words_; }

  // Character structure. REQUIRES: pos <= size().
  bool Is_Char_Start(size_t pos) const { return pos == size() || char_len_[pos] != 0; }
  // Byte length of the character starting at pos (0 if none starts there).
  size_t Char_Length(size_t pos) const { return pos < size() ? char_len_[pos] : 0; }
  // Start of the character that ends at pos. REQUIRES: 0 < pos <= size().
  size_t Prev_Char(size_t pos) const;
  // The character at pos is a single ASCII byte.
  bool Is_Ascii_At(size_t pos) const { return pos < size() && char_len_[pos] == 1; }
  bool Is_Double_Byte_At(size_t pos) const { return pos < size() && char_len_[pos] == 2; }

  // The character at pos separates segments.
  bool Is_Separator_At(size_t pos) const { return pos < size() && separator_[pos]; }
  uint16_t Segment_Of(size_t pos) const { return segment_[pos < size() ? pos : size() - 1]; }
  uint16_t Group_Of(size_t pos) const { return group_[pos < size() ? pos : size() - 1]; }
  // First byte of the segment holding pos.
  size_t Segment_Start(size_t pos) const;

  // text[pos ..) starts with s, and pos is a character start.
  bool Has_At(size_t pos, std::string_view s) const;
  // text[.. end) ends with s on a character boundary.
  bool Has_Before(size_t end, std::string_view s) const;

  // Index of the word that starts exactly at pos, or -1.
  int32_t Word_Starting_At(size_t pos) const;

 private:
  std::string_view text_;
  std::vector<uint8_t> char_len_;   // per byte: length of the character starting here, else 0
  std::vector<bool> separator_;     // per byte: a separator character starts here
  std::vector<uint16_t> segment_;   // per byte
  std::vector<uint16_t> group_;     // per byte
  std::vector<Word> words_;
};

}  // namespace kavu::orgfind

#endif  // ORGFIND_TAGGED_TEXT_H_
