/*
 * Pulls typed, scored fields out of one text by letting separate rules append to one list and
 * leaving their conflicts to a final overlap pass. Explicit labels are read before the name
 * search, because a labelled name switches that search off. Sex, native place, dates and schools
 * are found in one walk over the characters, fixed terms in another. Names and native places can
 * be found from characters as well as from tags, so a text without words still gives fields.
 */
#include "resume_fields.h"

#include <algorithm>
#include <string_view>

#include "ascii_fields.h"
#include "gbk_terms.h"
#include "person_names.h"
#include "place_names.h"

namespace kavu::orgfind {
namespace {

constexpr uint16_t kScoreLabelled = 95;
constexpr uint16_t kScoreSex = 90;
constexpr uint16_t kScoreDate = 90;
constexpr uint16_t kScoreTerm = 85;
constexpr uint16_t kScoreNativePlace = 85;
constexpr uint16_t kScoreNativePlace2 = 80;
constexpr uint16_t kScoreTaggedPlace = 70;
constexpr uint16_t kScoreNameInResume = 85;
constexpr uint16_t kScoreSurnameInResume = 70;
constexpr size_t kMaxValueBytes = 100;
constexpr size_t kMaxNativePlaceBytes = 16;

bool Is_Digit(const TaggedText& t, size_t pos) {
  return t.Is_Ascii_At(pos) && t.text()[pos] >= '0' && t.text()[pos] <= '9';
}

// Counts at most max digits, so a caller that must rule out a longer number asks for one more than
// it wants.
size_t Digits_At(const TaggedText& t, size_t pos, size_t max) {
  size_t n = 0;
  while (n < max && Is_Digit(t, pos + n)) ++n;
  return n;
}

// Serves a single run: Run() moves the list out, and named_ is not reset. It keeps a reference, so
// the text must outlive it.
class ResumeRules {
 public:
  explicit ResumeRules(const TaggedText& text) : t_(text) {}

  std::vector<Candidate> Run() {
    Find_Ascii_Fields(t_, &found_);
    Labelled_Fields();
    Name();
    bool segment_start = true;
    // The step is at least one byte, so a position where no character starts cannot stall the
    // loop.
    for (size_t pos = 0; pos < t_.size(); pos += std::max<size_t>(t_.Char_Length(pos), 1)) {
      if (segment_start && !t_.Is_Separator_At(pos)) Segment_Rules(pos);
      segment_start = t_.Is_Separator_At(pos);
      Dates_At(pos);
      if (t_.Has_At(pos, kGraduatedFrom)) School_After(pos + std::string_view(kGraduatedFrom).size());
    }
    Terms();
    return Drop_Overlaps(std::move(found_));
  }

 private:
  // Dropping empty ranges here lets callers pass a remainder without checking it, as Native_Place
  // does when the value is just a province.
  void Add(size_t start, size_t end, uint16_t type, uint16_t score) {
    if (end > start) found_.push_back({start, end, type, score, t_.Segment_Of(start), t_.Group_Of(start)});
  }

  // End of the segment that starts at pos (the next separator or the end).
  size_t Segment_End(size_t pos) const {
    while (pos < t_.size() && !t_.Is_Separator_At(pos)) pos += t_.Char_Length(pos);
    return pos;
  }

  // A province-form prefix becomes native place one, the rest native place two.
  void Native_Place(size_t start, size_t end, uint16_t score, uint16_t score2) {
    // The form is matched against the whole text and may run past end, so it is cut to the range.
    const size_t province = std::min(Province_Form_At(t_, start), end - start);
    if (province == 0) {
      Add(start, end, kNativePlace, score);
      return;
    }
    Add(start, start + province, kNativePlace, score);
    Add(start + province, end, kNativePlace2, score2);
  }

  void Labelled_Fields() {
    for (size_t pos = 0; pos < t_.size(); pos += std::max<size_t>(t_.Char_Length(pos), 1)) {
      const Term* label = nullptr;
      for (const Term& term : kResumeLabels) {
        if (t_.Has_At(pos, term.text) &&
            (label == nullptr || std::string_view(term.text).size() > std::string_view(label->text).size())) {
          label = &term;
        }
      }
      // A label counts only at the start of the text or right after a separator, which keeps the
      // same characters inside a sentence from being read as one.
      if (label == nullptr || (pos > 0 && !t_.Is_Separator_At(t_.Prev_Char(pos)))) continue;
      // The colon is itself a separator, so it must be skipped before Segment_End, or every value
      // after a colon would be empty. A label followed directly by its value is accepted too.
      size_t value = pos + std::string_view(label->text).size();
      while (value < t_.size() && (t_.Has_At(value, kFullColon) || t_.text()[value] == ':' || t_.text()[value] == ' ')) {
        value += t_.Char_Length(value);
      }
      const size_t end = Segment_End(value);
      if (end == value || end - value > kMaxValueBytes) continue;
      if (label->value == kNativePlace) {
        Native_Place(value, end, kScoreLabelled, kScoreLabelled);
      } else {
        Add(value, end, label->value, kScoreLabelled);
      }
      // Set only once a value was accepted, so a name label with nothing after it still leaves the
      // search to Name().
      if (label->value == kName) named_ = true;
      // Resume on the last character of the value, so that the loop step lands on the separator
      // and labels inside the value are not read. In "性别：女；" the value is bytes 6 to 8, pos
      // becomes 6 and the step takes it to 8.
      pos = end > pos ? t_.Prev_Char(end) : pos;
    }
  }

  void Name() {
    // Falls back from tags to surnames. A surname is weaker evidence, so it counts only in the
    // first segment, where the name of the person is expected to stand.
    if (named_) return;
    std::vector<Candidate> names;
    Find_Tagged_Names(t_, &names);
    if (!names.empty()) {
      Add(names.front().start, names.front().end, kName, kScoreNameInResume);
      return;
    }
    Find_Surname_Segments(t_, kScoreSurnameInResume, &names);
    if (!names.empty() && names.front().segment == t_.Segment_Of(0)) {
      found_.push_back(names.front());
    }
  }

  void Segment_Rules(size_t start) {
    size_t end = Segment_End(start);
    while (start < end && t_.Is_Ascii_At(start)) ++start;
    while (end > start && t_.Is_Ascii_At(end - 1)) --end;
    const std::string_view content = t_.text().substr(start, end - start);
    // The whole segment must be the word, so the same character inside a longer phrase does not
    // give a sex.
    if (content == kMale || content == kFemale) {
      Add(start, end, kSex, kScoreSex);
    } else if (end - start > 2 && end - start <= kMaxNativePlaceBytes + 2 && t_.Has_Before(end, kPerson)) {
      // The closing 人 takes 2 bytes and is left out of the field. "江苏南京人" is 10 bytes: the
      // province form covers 4, and the 4 left become native place two. Without a province form,
      // the first word must be tagged as a place.
      const int32_t first = t_.Word_Starting_At(start);
      if (Province_Form_At(t_, start) > 0) {
        Native_Place(start, end - 2, kScoreNativePlace, kScoreNativePlace2);
      } else if (first >= 0 && t_.words()[first].tag == kTagPlace) {
        Add(start, end - 2, kNativePlace, kScoreTaggedPlace);
      }
    }
  }

  // 1965年, 1965年3月, 1965年3月12日, then 生 or 出生 (or 生于 / 出生于 before
  // it): a birth date; a year right before 毕业: the graduation year.
  void Dates_At(size_t pos) {
    // Asking for five digits and getting four proves the number ends there; the look back proves
    // it starts here.
    if (Digits_At(t_, pos, 5) != 4 || (pos > 0 && Is_Digit(t_, pos - 1))) return;
    const std::string_view century = t_.text().substr(pos, 2);
    if (century != "19" && century != "20") return;
    size_t end = pos + 4;
    if (!t_.Has_At(end, kYear)) return;
    const size_t year_end = end;
    end += 2;
    // The day is tried only after a month was read. For "1965年3月出生" the end moves from 4 to 6 to
    // 9, then stops as no digit follows.
    for (const char* unit : {kMonth, kDay}) {
      const size_t digits = Digits_At(t_, end, 2);
      if (digits == 0 || !t_.Has_At(end + digits, unit)) break;
      end += digits + 2;
    }
    if (t_.Has_At(end, kBorn) || t_.Has_At(end, kBornAt) || t_.Has_Before(pos, kBornIn)) {
      Add(pos, end, kBirthDate, kScoreDate);
    } else if (t_.Has_At(year_end + 2, kGraduated)) {
      // The graduation year keeps the digits alone, while a birth date keeps its units.
      Add(pos, year_end, kGraduationYear, kScoreTerm);
    }
  }

  // The school after 毕业于 ends where the first unit suffix with text before
  // it ends, within the segment.
  void School_After(size_t start) {
    const size_t limit = Segment_End(start);
    for (size_t end = start; end < limit;) {
      end += t_.Char_Length(end);
      for (const Term& suffix : kUnitSuffixes) {
        const std::string_view s = suffix.text;
        // The strict comparison demands text before the suffix, so a suffix standing directly
        // after the phrase is not a school by itself.
        if (end - start > s.size() && t_.Has_Before(end, s)) {
          Add(start, end, kSchool, kScoreTerm);
          return;
        }
      }
    }
  }

  void Terms() {
    for (size_t pos = 0; pos < t_.size();) {
      const Term* best = nullptr;
      for (const Term& term : kResumeTerms) {
        if (t_.Has_At(pos, term.text) &&
            (best == nullptr || std::string_view(term.text).size() > std::string_view(best->text).size())) {
          best = &term;
        }
      }
      if (best == nullptr) {
        pos += std::max<size_t>(t_.Char_Length(pos), 1);
        continue;
      }
      const size_t end = pos + std::string_view(best->text).size();
      // A term with kNoField adds nothing but still uses up its text, which hides shorter terms
      // inside it.
      if (best->value != kNoField) Add(pos, end, best->value, kScoreTerm);
      pos = end;
    }
  }

  const TaggedText& t_;
  std::vector<Candidate> found_;
  bool named_ = false;
};

}  // namespace

std::vector<Candidate> Find_Resume_Fields(const TaggedText& text) { return ResumeRules(text).Run(); }

}  // namespace kavu::orgfind
