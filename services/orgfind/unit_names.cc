#include "unit_names.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "gbk_terms.h"

namespace kavu::orgfind {
namespace {

constexpr uint16_t kScoreDictionary = 90;
constexpr uint16_t kScoreBuiltIn = 75;
constexpr uint16_t kScoreTagged = 70;
constexpr size_t kMaxSuffixChars = 8;
constexpr size_t kMaxUnitBytes = 80;

struct SuffixHit {
  size_t start = 0;
  int level = 0;  // 0: none
  bool full_name = false;
  bool from_dictionary = false;
};

int Built_In_Level(std::string_view s) {
  for (const Term& term : kUnitSuffixes) {
    if (s == term.text) return term.value;
  }
  return 0;
}

bool Is_Not_Unit(std::string_view word) {
  for (const Term& term : kNotUnits) {
    if (word == term.text) return true;
  }
  return false;
}

class UnitFinder {
 public:
  UnitFinder(const TaggedText& text, const Lexicon& org, const std::vector<Candidate>& places,
             std::vector<Candidate>* out)
      : t_(text), org_(org), places_(places), out_(out) {}

  void Run() {
    size_t unit_start = 0;
    uint16_t segment = UINT16_MAX;
    for (const Word& word : t_.words()) {
      if (t_.Is_Separator_At(word.start)) continue;
      if (t_.Segment_Of(word.start) != segment) {
        segment = t_.Segment_Of(word.start);
        unit_start = t_.Segment_Start(word.start);
      }
      const SuffixHit hit = Longest_Suffix(word, unit_start);
      if (hit.level != 0 && Suffix_Fits(word, hit)) {
        const size_t start = Skip_Leading(unit_start, hit.start, word.end);
        if (start < hit.start || hit.full_name) {
          Add(start, word.end, hit.level, hit.from_dictionary ? kScoreDictionary : kScoreBuiltIn);
          unit_start = word.end;
          continue;
        }
      }
      if (word.tag == kTagUnit && word.end - word.start >= 4 && word.start >= unit_start) {
        Add(word.start, word.end, 1, kScoreTagged);
        unit_start = word.end;
      }
    }
  }

 private:
  SuffixHit Longest_Suffix(const Word& word, size_t unit_start) const {
    SuffixHit best;
    std::vector<std::string> info;
    size_t p = word.end;
    for (size_t chars = 0; chars < kMaxSuffixChars && p > unit_start; ++chars) {
      p = t_.Prev_Char(p);
      if (p < unit_start) break;
      const std::string_view s = t_.text().substr(p, word.end - p);
      if (org_.Find(s, &info) && !info.empty() && (info[0] == "1" || info[0] == "2")) {
        best = {p, info[0] == "1" ? 1 : 2, info.size() > 1 && info[1] == "name", true};
      } else if (const int level = Built_In_Level(s); level != 0) {
        best = {p, level, false, false};
      }
    }
    return best;
  }

  // A one-character suffix inside a longer word counts only when the word is
  // a noun of some kind and not one of the words that merely end that way.
  bool Suffix_Fits(const Word& word, const SuffixHit& hit) const {
    if (word.end - hit.start > 2 || hit.start == word.start) return true;
    const std::string_view text = t_.text().substr(word.start, word.end - word.start);
    if (Is_Not_Unit(text)) return false;
    return word.tag < 0 || word.tag == kTagNoun || word.tag == kTagUnit || word.tag == 24 ||
           word.tag == 25 || word.tag == 46;
  }

  bool Is_Full_Form_Place(const Candidate& place) const {
    for (const char* mark : {kProvinceMark, kCityMark, kDistrict, kCounty}) {
      if (t_.Has_Before(place.end, mark)) return true;
    }
    return false;
  }

  // Moves the unit's start past ASCII characters, separators, person names and
  // full-form place names, never past the suffix; then keeps at most kMaxUnitBytes.
  size_t Skip_Leading(size_t start, size_t suffix, size_t end) const {
    while (start < suffix) {
      if (t_.Is_Ascii_At(start) || t_.Is_Separator_At(start)) {
        start += t_.Char_Length(start);
        continue;
      }
      const int32_t w = t_.Word_Starting_At(start);
      if (w >= 0 && t_.words()[w].tag == kTagPerson && t_.words()[w].end < suffix) {
        start = t_.words()[w].end;
        continue;
      }
      auto place = std::lower_bound(places_.begin(), places_.end(), start,
                                    [](const Candidate& c, size_t s) { return c.start < s; });
      if (place != places_.end() && place->start == start && place->end < suffix &&
          Is_Full_Form_Place(*place)) {
        start = place->end;
        continue;
      }
      break;
    }
    while (end - start > kMaxUnitBytes && start < suffix) start += std::max<size_t>(t_.Char_Length(start), 1);
    return start;
  }

  void Add(size_t start, size_t end, int level, uint16_t score) {
    out_->push_back({start, end, level == 1 ? kUnit1 : kUnit2, score, t_.Segment_Of(start),
                     t_.Group_Of(start)});
  }

  const TaggedText& t_;
  const Lexicon& org_;
  const std::vector<Candidate>& places_;
  std::vector<Candidate>* out_;
};

}  // namespace

void Find_Units(const TaggedText& text, const Lexicon& org, const std::vector<Candidate>& places,
                std::vector<Candidate>* out) {
  UnitFinder(text, org, places, out).Run();
}

}  // namespace kavu::orgfind
