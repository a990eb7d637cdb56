#include "english/query_units.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "english/english_token.h"
#include "test_util/gbk.h"

namespace kavu {
namespace {

using test_util::Gbk;

// The unit ends counted from the window's start.
std::vector<int32_t> Ends(const UnitWindow& w) {
  std::vector<int32_t> ends;
  for (int32_t i = 0; i < w.count; ++i) ends.push_back(w.End(i) - w.start);
  return ends;
}

// For every token of `text` and each of its candidates, the query must be the
// candidate then the following bytes, cut exactly as a lookup of those bytes
// on their own would cut them.
void Check_Against_Whole_Cut(const std::string& text) {
  TextScanner scanner;
  scanner.Set_Text(text.c_str(), -1, true, 0, false);
  char token_text[kMaxEnglishToken + 1];
  EnglishToken token;
  CandidateList candidates;
  QueryUnits query;
  for (int32_t end = 0; Next_English_Token(&scanner, end, token_text, sizeof token_text, &token);
       end = token.start + token.length) {
    const std::string_view t(token_text, static_cast<size_t>(token.length));
    const int32_t after = token.start + token.length;
    query.Start(scanner, token);
    EXPECT_LE(query.follow_bytes(), kEnglishFollowBytes);
    Build_Candidates(t, &candidates);
    for (int32_t i = 0; i < candidates.size(); ++i) {
      std::string want(static_cast<size_t>(candidates[i].size()), '\0');
      candidates[i].Write(t, want.data());
      want += text.substr(static_cast<size_t>(after), static_cast<size_t>(query.follow_bytes()));
      const UnitWindow& w = query.Build(candidates[i], t);
      EXPECT_EQ(want, std::string(w.text + w.start, static_cast<size_t>(w.Last_End() - w.start)));
      const WordUnits whole(want);
      EXPECT_EQ(Ends(whole.window()), Ends(w)) << test_util::Utf8(text) << " candidate " << i;
    }
  }
}

TEST(QueryUnitsTest, CutsLikeALookupOfTheWholeQuery) {
  const std::string texts[] = {
      "new york city",
      "again unhappy apples",
      "walked in " + Gbk("中国") + " now",
      // 81 73 is one character whose trail byte is "s": its stem is a lone
      // lead byte, which joins the next byte into a character.
      "\x81s" + Gbk("国") + "x",
      "\x81s\x81\x30\x81\x30 z",  // ... or begins a four-byte code
      "\x81" "ed" "\xB0\xA1",
      std::string(300, 'a') + " tail",
      "3.14 " + std::string(150, 'b'),
  };
  for (const std::string& text : texts) Check_Against_Whole_Cut(text);
}

TEST(QueryUnitsTest, FollowingTextEndsAtACharacterWithin100Bytes) {
  struct Case {
    std::string text;
    int32_t follow;
  };
  const Case cases[] = {
      {"a " + std::string(98, 'x') + Gbk("中"), 99},  // 中 would end at byte 102
      {"a " + std::string(97, 'x') + Gbk("中"), 100},
      {"ab", 0},
  };
  for (const Case& c : cases) {
    TextScanner scanner;
    scanner.Set_Text(c.text.c_str(), -1, true, 0, false);
    char buffer[16];
    EnglishToken token;
    ASSERT_TRUE(Next_English_Token(&scanner, 0, buffer, sizeof buffer, &token));
    QueryUnits query;
    query.Start(scanner, token);
    EXPECT_EQ(c.follow, query.follow_bytes()) << c.text.size();
  }
}

}  // namespace
}  // namespace kavu
