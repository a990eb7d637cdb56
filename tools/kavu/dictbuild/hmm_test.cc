/*
 * Runs two small literals through the parsers and then through the conversion to word-level tag
 * probabilities. The logarithms are chosen so that the expected values are simple fractions, and
 * the tolerance of 1e-3 leaves room for the small unigram share mixed into each row.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "dictbuild/hmm_tables.h"
#include "dictbuild/hmm_word_tags.h"
#include "dictbuild/tag_codes.h"

namespace kavu::dictbuild {
namespace {

// -0.693147 is ln 0.5, so the two possible starts get half each. The line breaks and the trailing
// comma test the parser too.
constexpr char kStart[] =
    "P={('B', 'a'): -0.693147,\n ('B', 'nrt'): -3.14e+100,\n ('S', 'n'): -0.693147,\n}\n";
// Words of tag a (two-character) are followed by n or by a; single-character
// n words only by a. nr and nrt both fold onto nr.
constexpr char kTrans[] =
    "P={('E', 'a'): {('B', 'a'): -1.386294, ('S', 'n'): -0.287682},\n"
    " ('S', 'n'): {('B', 'a'): 0.0},\n"
    " ('B', 'a'): {('E', 'a'): 0.0},\n"
    " ('E', 'nr'): {}, ('E', 'nrt'): {('S', 'n'): 0.0}}";

TEST(HmmTablesTest, ParsesBothShapes) {
  HmmTables t;
  std::string error;
  ASSERT_TRUE(Parse_Hmm_Start(kStart, &t, &error)) << error;
  ASSERT_TRUE(Parse_Hmm_Trans(kTrans, &t, &error)) << error;
  EXPECT_EQ(3u, t.start.size());
  EXPECT_NEAR(-0.693147, (t.start[{'B', "a"}]), 1e-9);
  EXPECT_DOUBLE_EQ(-3.14e+100, (t.start[{'B', "nrt"}]));
  EXPECT_EQ(5u, t.trans.size());
  EXPECT_EQ(2u, (t.trans[{'E', "a"}].size()));
  EXPECT_TRUE((t.trans[{'E', "nr"}].empty()));
}

TEST(HmmTablesTest, RejectsOtherText) {
  // In order: no brace, a list, a missing number, an unknown position letter, an unclosed brace,
  // and text after the literal.
  const char* bad[] = {"", "P=[1, 2]", "P={('B', 'a'): }", "P={('X', 'a'): 1}", "P={('B', 'a'): 1",
                       "P={('B', 'a'): 1} trailing"};
  for (const char* b : bad) {
    HmmTables t;
    std::string error;
    EXPECT_FALSE(Parse_Hmm_Start(b, &t, &error)) << b;
  }
  HmmTables t;
  std::string error;
  EXPECT_FALSE(Parse_Hmm_Trans(kStart, &t, &error));  // numbers where rows belong
}

TEST(HmmWordTagsTest, DerivesWordTransitions) {
  HmmTables t;
  std::string error;
  ASSERT_TRUE(Parse_Hmm_Start(kStart, &t, &error));
  ASSERT_TRUE(Parse_Hmm_Trans(kTrans, &t, &error));
  // All n words are single characters and no a or nrt word is, which matches the end states that
  // have transitions above.
  std::map<std::string, JiebaTagMass> mass = {{"a", {100, 0}}, {"n", {100, 100}}, {"nrt", {10, 0}}};
  TagVector<int64_t> totals{};
  totals[Tag_Code("a")] = 100;
  totals[Tag_Code("n")] = 100;
  const TagProbabilities p = Word_Tag_Probabilities(t, mass, totals);
  const int a = Tag_Code("a"), n = Tag_Code("n"), nr = Tag_Code("nr");
  EXPECT_NEAR(0.5, p.start[a], 1e-3);
  EXPECT_NEAR(0.5, p.start[n], 1e-3);
  EXPECT_LT(p.start[nr], 1e-3);  // impossible in the HMM: only the unigram share
  EXPECT_GT(p.start[nr], 0);
  // exp(-1.386294) is 0.25 and exp(-0.287682) is 0.75; both come from the same source row, so its
  // weight cancels out when the row is normalised.
  EXPECT_NEAR(0.25, p.follow[a][a], 1e-3);
  EXPECT_NEAR(0.75, p.follow[a][n], 1e-3);
  EXPECT_NEAR(1.0, p.follow[n][a], 1e-3);
  EXPECT_NEAR(1.0, p.follow[nr][n], 1e-3);  // from nrt
  // Tags without any transition are checked as well; their row is the unigram distribution alone.
  for (int u = 0; u < kTagCount; ++u) {
    double sum = 0;
    for (double v : p.follow[u]) sum += v;
    EXPECT_NEAR(1.0, sum, 1e-9) << u;
  }
}

}  // namespace
}  // namespace kavu::dictbuild
