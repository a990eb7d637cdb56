/*
 * Decodes the text once, in the constructor, into per-byte tables of character lengths,
 * separators, segments and groups, then reads the caller's word offsets. The query methods only
 * look these tables up, so they agree on where characters begin. The text is viewed, not copied,
 * so the caller's buffer must outlive the object.
 */
#include "tagged_text.h"

#include <algorithm>
#include <cstring>

#include "gbk_terms.h"

namespace kavu::orgfind {
namespace {

// GBK lead bytes 81-FE start a double-byte character, or a four-byte one when
// a digit follows; a lead at the very end is a stray byte of its own.
size_t Char_Length_At(std::string_view text, size_t pos) {
  // Where char is signed, a lead byte such as B0 would be negative and fall below 0x81 without
  // this cast.
  const auto c = static_cast<unsigned char>(text[pos]);
  if (c < 0x81 || c == 0xFF || pos + 1 >= text.size()) return 1;
  const auto next = static_cast<unsigned char>(text[pos + 1]);
  if (next >= 0x30 && next <= 0x39) return pos + 3 < text.size() ? 4 : 1;
  return 2;
}

bool Is_Ascii_Separator(char c) {
  // strchr also finds the terminating zero of its string, hence the extra test.
  return std::strchr(" \t\r\n,;:()[]", c) != nullptr && c != '\0';
}

bool Is_Ascii_Group_Break(char c) { return std::strchr(";\r\n()[]", c) != nullptr && c != '\0'; }

// Semicolon and the two brackets among the double-byte separators break groups.
bool Is_Gbk_Group_Break(std::string_view ch) {
  // The indexes depend on the order of kSeparators; reordering that table changes which characters
  // break groups.
  return ch == kSeparators[1].text || ch == kSeparators[3].text || ch == kSeparators[4].text;
}

}  // namespace

TaggedText::TaggedText(const char* text, int32_t n, const int32_t* word_ends, const int16_t* pos)
    : text_(text == nullptr ? "" : text) {
  const size_t size = text_.size();
  char_len_.assign(size, 0);
  separator_.assign(size, false);
  // At least one entry, even for an empty text.
  segment_.assign(std::max<size_t>(size, 1), 0);
  group_.assign(std::max<size_t>(size, 1), 0);
  uint16_t segment = 0;
  uint16_t group = 0;
  for (size_t i = 0; i < size;) {
    const size_t len = Char_Length_At(text_, i);
    char_len_[i] = static_cast<uint8_t>(len);
    const std::string_view ch = text_.substr(i, len);
    bool separator = false;
    bool group_break = false;
    if (len == 1) {
      separator = Is_Ascii_Separator(ch[0]);
      group_break = Is_Ascii_Group_Break(ch[0]);
    } else if (len == 2) {
      for (const Term& term : kSeparators) separator = separator || ch == term.text;
      group_break = separator && Is_Gbk_Group_Break(ch);
    }
    if (separator) {
      // A separator gets a segment number of its own and the text after it the next one: "a,b" is
      // numbered 0, 1, 2. A group break belongs to the group it opens, so "a;b" has groups 0, 1,
      // 1. Both counters stop at the maximum instead of wrapping round to numbers already used.
      if (segment < UINT16_MAX) ++segment;
      if (group_break && group < UINT16_MAX) ++group;
    }
    for (size_t b = i; b < i + len; ++b) {
      separator_[b] = separator && b == i;
      segment_[b] = segment;
      group_[b] = group;
    }
    // The byte after a separator starts the next segment.
    if (separator && segment < UINT16_MAX) ++segment;
    i += len;
  }

  if (word_ends == nullptr) return;
  size_t previous = 0;
  for (int32_t k = 0; k < n; ++k) {
    const int32_t end = word_ends[k];
    // Negative ends are caught before the cast, which would turn them into huge offsets.
    if (end <= 0 || static_cast<size_t>(end) <= previous || static_cast<size_t>(end) > size) break;
    // Each word starts where the one before it ended, so words leave no gaps and their starts
    // strictly grow.
    words_.push_back({previous, static_cast<size_t>(end), pos == nullptr ? int16_t{-1} : pos[k]});
    previous = static_cast<size_t>(end);
  }
}

size_t TaggedText::Prev_Char(size_t pos) const {
  size_t p = pos - 1;
  while (p > 0 && char_len_[p] == 0) --p;
  return p;
}

size_t TaggedText::Segment_Start(size_t pos) const {
  const uint16_t segment = Segment_Of(pos);
  // For pos at the text end this gives the start of the last segment.
  size_t p = std::min(pos, size());
  while (p > 0 && segment_[p - 1] == segment && !separator_[p - 1]) --p;
  return p;
}

bool TaggedText::Has_At(size_t pos, std::string_view s) const {
  // The bound comes first because substr throws when pos is past the end.
  return pos <= size() && Is_Char_Start(pos) && text_.substr(pos).starts_with(s);
}

bool TaggedText::Has_Before(size_t end, std::string_view s) const {
  // Checking the start of the match keeps a trail byte from passing as ASCII: after B0 40, "@"
  // does not match. The size test guards the subtraction.
  return end <= size() && end >= s.size() && Is_Char_Start(end - s.size()) &&
         text_.substr(0, end).ends_with(s);
}

int32_t TaggedText::Word_Starting_At(size_t pos) const {
  // Binary search relies on the growing word starts; a position inside a word finds the next word
  // and fails the equality test.
  auto it = std::lower_bound(words_.begin(), words_.end(), pos,
                             [](const Word& w, size_t p) { return w.start < p; });
  if (it == words_.end() || it->start != pos) return -1;
  return static_cast<int32_t>(it - words_.begin());
}

}  // namespace kavu::orgfind
