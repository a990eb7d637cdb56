#include "dictbuild/scorer.h"

namespace kavu::dictbuild {
namespace {

double Ratio(int64_t a, int64_t b) { return b > 0 ? static_cast<double>(a) / static_cast<double>(b) : 0; }

bool Covers(const Segmentation& s, size_t length) {
  int32_t previous = 0;
  for (int32_t end : s.ends) {
    if (end <= previous) return false;
    previous = end;
  }
  if (!s.tags.empty() && s.tags.size() != s.ends.size()) return false;
  return static_cast<size_t>(previous) == length;
}

int Tag_At(const Segmentation& s, size_t i) { return s.tags.empty() ? -1 : s.tags[i]; }

constexpr int kTagNumeral = 18;  // m
constexpr int kTagName = 21;     // nr
constexpr int kTagTime = 34;     // t

// Whether GBK `word` holds a digit (ASCII or full-width) or a Chinese numeral.
bool Has_Numeral(std::string_view word) {
  static constexpr std::string_view kNumerals[] = {
      "\xA9\x96", "\xC1\xE3", "\xD2\xBB", "\xB6\xFE", "\xC8\xFD", "\xCB\xC4", "\xCE\xE5",
      "\xC1\xF9", "\xC6\xDF", "\xB0\xCB", "\xBE\xC5", "\xCA\xAE", "\xB0\xD9", "\xC7\xA7",
      "\xCD\xF2", "\xD2\xDA", "\xC1\xBD"};  // 〇 零 一 ... 九 十 百 千 万 亿 两
  for (size_t i = 0; i < word.size();) {
    const auto b = static_cast<unsigned char>(word[i]);
    if (b < 0x80) {
      if (b >= '0' && b <= '9') return true;
      ++i;
      continue;
    }
    if (i + 1 >= word.size()) break;
    const std::string_view unit = word.substr(i, 2);
    const auto trail = static_cast<unsigned char>(word[i + 1]);
    if (b == 0xA3 && trail >= 0xB0 && trail <= 0xB9) return true;
    for (std::string_view n : kNumerals) {
      if (unit == n) return true;
    }
    i += 2;
  }
  return false;
}

}  // namespace

double ScoreTotals::Precision() const { return Ratio(correct, system_words); }
double ScoreTotals::Recall() const { return Ratio(correct, gold_words); }
double ScoreTotals::F1() const {
  const double p = Precision();
  const double r = Recall();
  return p + r > 0 ? 2 * p * r / (p + r) : 0;
}
double ScoreTotals::Oov_Recall() const { return Ratio(oov_correct, oov_words); }
double ScoreTotals::Pos_Accuracy() const { return Ratio(tag_correct, tagged); }
double ScoreTotals::Iv_Recall() const { return Ratio(correct - oov_correct, gold_words - oov_words); }
double ScoreTotals::Number_Recall() const { return Ratio(number_correct, number_words); }
double ScoreTotals::Name_Recall() const { return Ratio(name_correct, name_words); }

bool Scorer::Add(std::string_view text, const Segmentation& gold, const Segmentation& system) {
  if (!Covers(gold, text.size()) || !Covers(system, text.size())) return false;
  totals_.gold_words += static_cast<int64_t>(gold.ends.size());
  totals_.system_words += static_cast<int64_t>(system.ends.size());
  // Walk both boundary lists; a gold word is matched when the system has a
  // word with the same start and end.
  size_t j = 0;
  int32_t gold_start = 0;
  int32_t system_start = 0;
  for (size_t i = 0; i < gold.ends.size(); ++i) {
    const int32_t gold_end = gold.ends[i];
    while (j < system.ends.size() && system.ends[j] < gold_end) system_start = system.ends[j++];
    const bool matched = j < system.ends.size() && system.ends[j] == gold_end && system_start == gold_start;
    const std::string_view word = text.substr(gold_start, gold_end - gold_start);
    const bool oov = in_lexicon_ && !in_lexicon_(word);
    const int gold_tag = Tag_At(gold, i);
    const bool tag_counted = gold_tag >= 0 && gold_tag < kScoredTags;
    if (oov) {
      ++totals_.oov_words;
      if (tag_counted) ++totals_.oov_by_tag[static_cast<size_t>(gold_tag)];
    }
    const bool number = (gold_tag == kTagNumeral || gold_tag == kTagTime) && Has_Numeral(word);
    const bool name = gold_tag == kTagName;
    totals_.number_words += number ? 1 : 0;
    totals_.name_words += name ? 1 : 0;
    if (matched) {
      ++totals_.correct;
      if (oov) {
        ++totals_.oov_correct;
        if (tag_counted) ++totals_.oov_correct_by_tag[static_cast<size_t>(gold_tag)];
      }
      totals_.number_correct += number ? 1 : 0;
      totals_.name_correct += name ? 1 : 0;
      const int system_tag = Tag_At(system, j);
      if (gold_tag >= 0 && system_tag >= 0) {
        ++totals_.tagged;
        if (gold_tag == system_tag) ++totals_.tag_correct;
      }
    }
    gold_start = gold_end;
  }
  return true;
}

}  // namespace kavu::dictbuild
