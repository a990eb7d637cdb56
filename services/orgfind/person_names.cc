/*
 * Appends name candidates to the caller's list in two separate ways. One joins neighbouring words
 * by their person tag; the other ignores words and tags, cuts the text at separators and judges
 * each segment by its characters. Neither clears the list or compares its finds with what is
 * already there.
 */
#include "person_names.h"

#include <string_view>

#include "gbk_terms.h"

namespace kavu::orgfind {
namespace {

constexpr size_t kMinNameBytes = 4;
constexpr size_t kMaxNameBytes = 8;

}  // namespace

void Find_Tagged_Names(const TaggedText& text, std::vector<Candidate>* out) {
  const std::vector<Word>& words = text.words();
  for (size_t i = 0; i < words.size();) {
    if (words[i].tag != kTagPerson) {
      ++i;
      continue;
    }
    // The size limit ends a run early, and the word that did not fit opens the next one: words of
    // 6 and 4 bytes would make 10, above 8, so they give two names. A first word longer than 8
    // bytes fails the check below.
    size_t j = i + 1;
    while (j < words.size() && words[j].tag == kTagPerson &&
           text.Segment_Of(words[j].start) == text.Segment_Of(words[i].start) &&
           words[j].end - words[i].start <= kMaxNameBytes) {
      ++j;
    }
    const size_t start = words[i].start;
    const size_t end = words[j - 1].end;
    if (end - start >= kMinNameBytes && end - start <= kMaxNameBytes) {
      out->push_back({start, end, kName, kScoreTaggedName, text.Segment_Of(start), text.Group_Of(start)});
    }
    i = j;
  }
}

bool Is_Surname_At(const TaggedText& text, size_t pos) {
  if (!text.Is_Double_Byte_At(pos)) return false;
  const std::string_view ch = text.text().substr(pos, 2);
  const std::string_view surnames = kSurnames;
  // The list is packed two-byte characters; a step of 2 keeps a match from straddling two of them.
  for (size_t k = 0; k + 1 < surnames.size(); k += 2) {
    if (surnames.substr(k, 2) == ch) return true;
  }
  return false;
}

void Find_Surname_Segments(const TaggedText& text, uint16_t score, std::vector<Candidate>* out) {
  size_t pos = 0;
  while (pos < text.size()) {
    // One segment: [pos, end).
    size_t end = pos;
    while (end < text.size() && !text.Is_Separator_At(end)) end += text.Char_Length(end);
    size_t start = pos;
    size_t stop = end;
    while (start < stop && text.Is_Ascii_At(start)) ++start;
    while (stop > start && text.Is_Ascii_At(stop - 1)) --stop;
    bool all_double = true;
    for (size_t p = start; p < stop; p += text.Char_Length(p)) {
      all_double = all_double && text.Is_Double_Byte_At(p);
    }
    const size_t bytes = stop - start;
    // An empty segment leaves all_double true, so the lower bound is what rejects it.
    if (all_double && bytes >= 4 && bytes <= 6 && Is_Surname_At(text, start)) {
      out->push_back({start, stop, kName, score, text.Segment_Of(start), text.Group_Of(start)});
    }
    pos = end < text.size() ? end + text.Char_Length(end) : end;
  }
}

}  // namespace kavu::orgfind
