#include "dictbuild/scorer.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <string>

namespace kavu::dictbuild {
namespace {

// Segmentation from words joined by '|', each optionally with ":tag".
Segmentation Seg(const std::string& line, std::string* text = nullptr) {
  Segmentation s;
  std::string joined;
  size_t start = 0;
  while (start <= line.size()) {
    size_t bar = line.find('|', start);
    if (bar == std::string::npos) bar = line.size();
    std::string word = line.substr(start, bar - start);
    const size_t colon = word.find(':');
    if (colon != std::string::npos) {
      s.tags.push_back(std::stoi(word.substr(colon + 1)));
      word.resize(colon);
    }
    joined += word;
    s.ends.push_back(static_cast<int32_t>(joined.size()));
    start = bar + 1;
  }
  if (text != nullptr) *text = joined;
  return s;
}

TEST(ScorerTest, Cases) {
  struct Case {
    const char* gold;
    const char* system;
    int64_t correct;
    int64_t gold_words;
    int64_t system_words;
  };
  const Case cases[] = {
      {"ab|c|de", "ab|c|de", 3, 3, 3},
      {"ab|c|de", "a|b|c|de", 2, 3, 4},   // split word: c and de still right
      {"ab|c|de", "abc|de", 1, 3, 2},     // merged words
      {"ab|c|de", "a|bc|d|e", 0, 3, 4},   // boundaries shifted everywhere
      {"abcde", "a|b|c|d|e", 0, 1, 5},
      {"a|b|c", "abc", 0, 3, 1},
      {"ab|cd", "a|bcd", 0, 2, 2},        // same end, different start: wrong
  };
  for (const Case& c : cases) {
    std::string text;
    const Segmentation gold = Seg(c.gold, &text);
    Scorer scorer;
    ASSERT_TRUE(scorer.Add(text, gold, Seg(c.system))) << c.gold << " / " << c.system;
    EXPECT_EQ(c.correct, scorer.totals().correct) << c.gold << " / " << c.system;
    EXPECT_EQ(c.gold_words, scorer.totals().gold_words) << c.gold;
    EXPECT_EQ(c.system_words, scorer.totals().system_words) << c.system;
  }
}

TEST(ScorerTest, RatesOverSeveralTexts) {
  Scorer scorer;
  std::string t1, t2;
  ASSERT_TRUE(scorer.Add((Seg("ab|c|de", &t1), t1), Seg("ab|c|de"), Seg("a|b|c|de")));
  ASSERT_TRUE(scorer.Add((Seg("xy", &t2), t2), Seg("xy"), Seg("xy")));
  const ScoreTotals& s = scorer.totals();
  EXPECT_DOUBLE_EQ(3.0 / 5.0, s.Precision());
  EXPECT_DOUBLE_EQ(3.0 / 4.0, s.Recall());
  EXPECT_DOUBLE_EQ(2 * 0.6 * 0.75 / 1.35, s.F1());
  EXPECT_EQ(0, ScoreTotals{}.F1());
}

TEST(ScorerTest, OovRecallAndPosAccuracy) {
  const std::set<std::string> lexicon = {"ab", "c"};
  Scorer scorer([&](std::string_view w) { return lexicon.count(std::string(w)) > 0; });
  std::string text;
  const Segmentation gold = Seg("ab:20|c:38|de:1|fg:20", &text);
  // ab right with the wrong tag, c right, de (OOV) right, fg (OOV) split.
  ASSERT_TRUE(scorer.Add(text, gold, Seg("ab:21|c:38|de:1|f:20|g:20")));
  const ScoreTotals& s = scorer.totals();
  EXPECT_EQ(2, s.oov_words);
  EXPECT_EQ(1, s.oov_correct);
  EXPECT_DOUBLE_EQ(0.5, s.Oov_Recall());
  // By gold tag: de (1) found, fg (20) missed; ab (20) is in the lexicon.
  EXPECT_EQ(1, s.oov_by_tag[1]);
  EXPECT_EQ(1, s.oov_correct_by_tag[1]);
  EXPECT_EQ(1, s.oov_by_tag[20]);
  EXPECT_EQ(0, s.oov_correct_by_tag[20]);
  EXPECT_EQ(2, std::accumulate(s.oov_by_tag.begin(), s.oov_by_tag.end(), int64_t{0}));
  EXPECT_EQ(3, s.tagged);
  EXPECT_EQ(2, s.tag_correct);
  EXPECT_DOUBLE_EQ(2.0 / 3.0, s.Pos_Accuracy());
}

TEST(ScorerTest, UntaggedSidesAreNotScoredForTags) {
  Scorer scorer;
  std::string text;
  const Segmentation gold = Seg("ab|c", &text);
  ASSERT_TRUE(scorer.Add(text, gold, Seg("ab:20|c:38")));
  EXPECT_EQ(0, scorer.totals().tagged);
  EXPECT_EQ(0, scorer.totals().Oov_Recall());  // no lexicon: no OOV words
}

TEST(ScorerTest, RejectsSegmentationsThatDoNotCoverTheText) {
  Scorer scorer;
  const std::string text = "abcd";
  const Segmentation gold = Seg("ab|cd");
  Segmentation short_cover;
  short_cover.ends = {2, 3};
  Segmentation not_growing;
  not_growing.ends = {2, 2, 4};
  Segmentation bad_tags;
  bad_tags.ends = {2, 4};
  bad_tags.tags = {1};
  EXPECT_FALSE(scorer.Add(text, gold, short_cover));
  EXPECT_FALSE(scorer.Add(text, gold, not_growing));
  EXPECT_FALSE(scorer.Add(text, gold, bad_tags));
  EXPECT_FALSE(scorer.Add(text, short_cover, gold));
  EXPECT_EQ(0, scorer.totals().gold_words);
}

}  // namespace
}  // namespace kavu::dictbuild
