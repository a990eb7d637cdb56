#include "recognize/reduplication_spans.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recognize/recognize_test_util.h"

namespace kavu {
namespace {

TEST(ReduplicationSpansTest, FindsAABBWordsOfHanCharacters) {
  const struct Case {
    const char* text;
    std::vector<std::string> words;
  } cases[] = {
      {"圆圆满满", {"圆圆满满/45"}},
      {"他匆匆忙忙地走了", {"匆匆忙忙/45"}},
      // Overlapping ones too: the lattice chooses.
      {"圆圆满满匆匆忙忙", {"圆圆满满/45", "满满匆匆/45", "匆匆忙忙/45"}},
      {"圆圆圆圆", {}},   // one character four times
      {"圆圆满", {}},
      {"圆满圆满", {}},   // ABAB
      {"ａａｂｂ", {}},   // letters
      {"１１２２", {}},   // digits
      {"，，。。", {}},   // punctuation
  };
  for (const Case& c : cases) {
    testing::SampleBody body(c.text);
    std::vector<RecognisedSpan> spans;
    Find_Reduplication_Spans(body.chars(), &spans);
    EXPECT_EQ(c.words, body.Render(spans)) << c.text;
  }
}

}  // namespace
}  // namespace kavu
