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

struct Unit {
  size_t start;
  size_t end;
  SuffixHit suffix;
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
      if (Add_Suffixed(word, unit_start) || Add_Tagged(word, unit_start)) unit_start = word.end;
    }
  }

 private:
  // The units that end with `word` at a unit suffix, from unit_start on.
  bool Add_Suffixed(const Word& word, size_t unit_start) {
    const SuffixHit hit = Longest_Suffix(word.end, unit_start);
    if (hit.level == 0 || !Suffix_Fits(word, word.end, hit)) return false;
    std::vector<Unit> wholes;
    if (hit.level == 2) wholes = Whole_Units_Before(unit_start, hit.start);
    const size_t part = wholes.empty() ? unit_start : wholes.back().end;
    size_t start = Skip_Leading(part, hit.start, word.end);
    if (!wholes.empty() && start >= hit.start) {  // nothing left of the part: no split
      wholes.clear();
      start = Skip_Leading(unit_start, hit.start, word.end);
    }
    if (start >= hit.start && !hit.full_name) return false;
    for (const Unit& whole : wholes) Add(whole.start, whole.end, whole.suffix);
    Add(start, word.end, hit);
    return true;
  }

  // A word tagged nt without a suffix is a whole unit of its own.
  bool Add_Tagged(const Word& word, size_t unit_start) {
    if (word.tag != kTagUnit || word.end - word.start < 4 || word.start < unit_start) return false;
    Add(word.start, word.end, {word.start, 1, false, false}, kScoreTagged);
    return true;
  }

  // The longest suffix that ends at `end` and starts at or after `lower`.
  SuffixHit Longest_Suffix(size_t end, size_t lower) const {
    SuffixHit best;
    std::vector<std::string> info;
    size_t p = end;
    for (size_t chars = 0; chars < kMaxSuffixChars && p > lower; ++chars) {
      p = t_.Prev_Char(p);
      if (p < lower) break;
      const std::string_view s = t_.text().substr(p, end - p);
      if (org_.Find(s, &info) && !info.empty() && (info[0] == "1" || info[0] == "2")) {
        best = {p, info[0] == "1" ? 1 : 2, info.size() > 1 && info[1] == "name", true};
      } else if (const int level = Built_In_Level(s); level != 0) {
        best = {p, level, false, false};
      }
    }
    return best;
  }

  // A one-character suffix inside a longer word counts only when the word is
  // a noun of some kind and, up to the suffix, not one of the words that
  // merely end that way.
  bool Suffix_Fits(const Word& word, size_t end, const SuffixHit& hit) const {
    if (end - hit.start > 2 || hit.start == word.start) return true;
    const std::string_view text = t_.text().substr(word.start, end - word.start);
    if (Is_Not_Unit(text)) return false;
    return word.tag < 0 || word.tag == kTagNoun || word.tag == kTagUnit || word.tag == 24 ||
           word.tag == 25 || word.tag == 46;
  }

  // The word that holds the byte before `end`. REQUIRES: some word ends at or after it.
  const Word& Word_Ending_After(size_t end) const {
    return *std::lower_bound(t_.words().begin(), t_.words().end(), end,
                             [](const Word& w, size_t e) { return w.end < e; });
  }

  // The whole units inside the text of a part of a unit, which runs from
  // `start` to its level-2 suffix at `suffix`: each ends at a level-1 suffix
  // with text before it (or a full name), and some text of the part follows
  // the last one. So 中国科学院计算技术研究所, even as one word, holds 中国科学院.
  std::vector<Unit> Whole_Units_Before(size_t start, size_t suffix) const {
    std::vector<Unit> wholes;
    size_t head = start;
    for (size_t p = head + t_.Char_Length(head); p < suffix;
         p += std::max<size_t>(t_.Char_Length(p), 1)) {
      if (!t_.Is_Char_Start(p)) continue;
      const SuffixHit hit = Longest_Suffix(p, head);
      if (hit.level != 1 || !Suffix_Fits(Word_Ending_After(p), p, hit)) continue;
      const size_t unit = Skip_Leading(head, hit.start, p);
      if (unit < hit.start || hit.full_name) {
        wholes.push_back({unit, p, hit});
        head = p;
      }
    }
    return wholes;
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

  void Add(size_t start, size_t end, const SuffixHit& hit) {
    Add(start, end, hit, hit.from_dictionary ? kScoreDictionary : kScoreBuiltIn);
  }

  void Add(size_t start, size_t end, const SuffixHit& hit, uint16_t score) {
    out_->push_back({start, end, hit.level == 1 ? kUnit1 : kUnit2, score, t_.Segment_Of(start),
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
