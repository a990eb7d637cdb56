#include "dictbuild/corpus_counter.h"

#include <gtest/gtest.h>

#include "test_util/gbk.h"

namespace kavu::dictbuild {
namespace {

using test_util::Gbk;

void Add(CorpusCounter* counter, const char* utf8) {
  CorpusLine line;
  std::string error;
  ASSERT_TRUE(Parse_Corpus_Line(Gbk(utf8), &line, &error)) << error;
  counter->Add_Line(line);
}

int T(const char* tag) { return Tag_Code(tag); }

TEST(CorpusCounterTest, CountsWordsTagsAndCompoundsApart) {
  CorpusCounter c;
  Add(&c, "1-1/m  [中央/n  人民/n]nt  人民/n  好/a  好/d");
  EXPECT_EQ(5, c.token_count());
  const std::vector<TagCount> renmin = c.words().Tags_Of(Gbk("人民"));
  ASSERT_EQ(1u, renmin.size());
  EXPECT_EQ(2, renmin[0].count);
  EXPECT_EQ(2u, c.words().Tags_Of(Gbk("好")).size());
  // The compound is not a word of the general lexicon, only of the compounds.
  EXPECT_TRUE(c.words().Tags_Of(Gbk("中央人民")).empty());
  const std::vector<TagCount> compound = c.compounds().Tags_Of(Gbk("中央人民"));
  ASSERT_EQ(1u, compound.size());
  EXPECT_EQ(T("nt"), compound[0].code);
  EXPECT_EQ(3, c.words().tag_total(T("n")));
}

TEST(CorpusCounterTest, TagSequencesFollowSentenceBodies) {
  CorpusCounter c;
  // Start n; n->v; 。 ends the body; v starts again; ２０/m is a digit run:
  // q after it is a start and also follows m.
  Add(&c, "我们/n  走/v  。/w  走/v  ２０/m  个/q  ，/w  好/a");
  const TagBigramCounts& b = c.bigrams();
  EXPECT_EQ(1, b.start[T("n")]);
  EXPECT_EQ(1, b.start[T("v")]);
  EXPECT_EQ(1, b.start[T("q")]);
  EXPECT_EQ(0, b.start[T("w")]);
  EXPECT_EQ(1, b.follow[T("n")][T("v")]);
  EXPECT_EQ(0, b.follow[T("v")][T("w")]);  // the full stop is in no body
  EXPECT_EQ(1, b.follow[T("v")][T("m")]);
  EXPECT_EQ(1, b.follow[T("m")][T("q")]);
  EXPECT_EQ(1, b.follow[T("q")][T("w")]);  // a comma stays inside the body
  EXPECT_EQ(1, b.follow[T("w")][T("a")]);
  // Every line starts a body.
  Add(&c, "好/a");
  EXPECT_EQ(1, c.bigrams().start[T("a")]);
}

TEST(CorpusCounterTest, AlnumRunsAndSeparators) {
  EXPECT_TRUE(Is_Alnum_Run("abc123"));
  EXPECT_TRUE(Is_Alnum_Run(Gbk("１９９８ＡＢｘ")));
  EXPECT_FALSE(Is_Alnum_Run(Gbk("１９９８年")));
  EXPECT_FALSE(Is_Alnum_Run("3.5"));
  EXPECT_FALSE(Is_Alnum_Run(""));
  EXPECT_TRUE(Is_Sentence_Separator(Gbk("。")));
  EXPECT_TRUE(Is_Sentence_Separator(Gbk("？")));
  EXPECT_TRUE(Is_Sentence_Separator("!"));
  EXPECT_FALSE(Is_Sentence_Separator(Gbk("，")));
}

}  // namespace
}  // namespace kavu::dictbuild
