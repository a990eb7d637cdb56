#include "recognize/number_spans.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recognize/recognize_test_util.h"

namespace kavu {
namespace {

using testing::SampleBody;
using Words = std::vector<std::string>;

std::vector<std::string> Numbers(const std::string& text) {
  SampleBody body(text);
  std::vector<RecognisedSpan> spans;
  Find_Number_Spans(body.chars(), &spans);
  return body.Render(spans);
}

TEST(NumberSpansTest, NumbersDatesAndQuantitiesInEitherWidth) {
  struct Case {
    const char* text;
    Words words;
  } const cases[] = {
      {"１９９８年", {"１９９８/18", "１９９８年/34"}},
      {"1998年", {"1998/18", "1998年/34"}},
      {"３年", {"３/18"}},  // a duration: the year stays a word of its own
      {"12月31日", {"12/18", "12月/34", "31/18", "31日/34"}},
      {"13月", {"13/18"}},
      {"20时30分", {"20/18", "20时/34", "30/18", "30分/34"}},
      {"30分", {"30/18"}},  // minutes only after an hour
      {"5.2%", {"5.2/18", "5.2%/18"}},
      {"５．２％", {"５．２/18", "５．２％/18"}},
      {"２５０万", {"２５０/18", "２５０万/18"}},
      {"1.5万亿", {"1.5/18", "1.5万亿/18"}},
      {"1,234,567", {"1,234,567/18"}},
      {"１／３", {"１／３/18"}},
      {"４８·６２", {"４８·６２/18"}},  // a middle dot as the decimal point
      // Prices of a table without column breaks: two decimals each.
      {"１２１５·４１１２２４·１２", {"１２１５·４１/18", "１２２４·１２/18"}},
      {"１２·３４５６·７８９", {"１２·３４/18", "５６·７８/18", "９/18"}},
      {"１·２·３", {"１·２·３/18"}},  // not such a table: one number
      {"-3.5e-10", {"-3.5e-10/18"}},
      {"+42", {"+42/18"}},
      {"3-4", {"3/18", "4/18"}},  // a range, not a negative number
      {"一九九八年", {"一九九八/18", "一九九八年/34"}},
      {"三千五百万", {"三千五百万/18"}},
      {"百分之五十", {"百分之五十/18"}},
      {"十二月", {"十二/18", "十二月/34"}},
      {"一个", {}},  // one numeral alone is the dictionary's
      {"G20", {}},   // digits of a Latin token
      {"5G", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.words, Numbers(c.text)) << c.text;
}

TEST(NumberSpansTest, ALongRunIsOneNumber) {
  const std::string digits(3000, '7');
  SampleBody body(digits);
  std::vector<RecognisedSpan> spans;
  Find_Number_Spans(body.chars(), &spans);
  ASSERT_EQ(1u, spans.size());
  EXPECT_EQ(0, spans[0].first);
  EXPECT_EQ(2999, spans[0].last);
}

}  // namespace
}  // namespace kavu
