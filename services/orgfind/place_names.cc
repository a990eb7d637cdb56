/*
 * Goes through the words once, asking the dictionary first and falling back to the built-in names,
 * then to the tag, when no entry starts at the current word. Each step yields at most one
 * candidate and moves past the words it used, so the candidates of one call do not overlap.
 */
#include "place_names.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "gbk_terms.h"

namespace kavu::orgfind {
namespace {

constexpr uint16_t kScoreDictionary = 90;
constexpr uint16_t kScoreBuiltIn = 80;
constexpr uint16_t kScoreTagged = 60;
constexpr size_t kMaxJoinedWords = 3;

bool Is_Province_Form(std::string_view word) {
  for (const Term& term : kProvinceForms) {
    if (word == term.text) return true;
  }
  return false;
}

}  // namespace

size_t Province_Form_At(const TaggedText& text, size_t pos) {
  size_t best = 0;
  for (const Term& term : kProvinceForms) {
    const std::string_view form = term.text;
    if (form.size() > best && text.Has_At(pos, form)) best = form.size();
  }
  return best;
}

void Find_Places(const TaggedText& text, const Lexicon& sheng, std::vector<Candidate>* out) {
  const std::vector<Word>& words = text.words();
  std::vector<std::string> info;
  for (size_t i = 0; i < words.size();) {
    const Word& first = words[i];
    if (text.Is_Separator_At(first.start)) {
      ++i;
      continue;
    }
    const uint16_t segment = text.Segment_Of(first.start);
    size_t taken = 0;
    // Longest run first: with three words left, three joined are tried before two and one, so a
    // full name beats its own first word.
    for (size_t j = std::min(kMaxJoinedWords, words.size() - i); j > 0 && taken == 0; --j) {
      const Word& last = words[i + j - 1];
      // Segment numbers never fall along the text, so checking the last word also covers the words
      // between.
      if (text.Segment_Of(last.start) != segment) continue;
      const std::string_view name = text.text().substr(first.start, last.end - first.start);
      if (!sheng.Find(name, &info)) continue;
      // Empty information, or a level other than 2, counts as a province.
      const uint16_t type = !info.empty() && info[0] == "2" ? kCity : kProvince;
      out->push_back({first.start, last.end, type, kScoreDictionary, segment, text.Group_Of(first.start)});
      taken = j;
    }
    if (taken == 0) {
      const std::string_view word = text.text().substr(first.start, first.end - first.start);
      if (Is_Province_Form(word)) {
        out->push_back({first.start, first.end, kProvince, kScoreBuiltIn, segment, text.Group_Of(first.start)});
      } else if (first.tag == kTagPlace && word.size() >= 6 && text.Has_Before(first.end, kCityMark)) {
        // For double-byte characters, six bytes mean two characters before a two-byte city mark.
        out->push_back({first.start, first.end, kCity, kScoreTagged, segment, text.Group_Of(first.start)});
      }
      taken = 1;
    }
    i += taken;
  }
}

}  // namespace kavu::orgfind
