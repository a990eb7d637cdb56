#include "english/string_recognize.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_util/gbk.h"
#include "textclass/code_determine.h"

namespace kavu {
namespace {

using test_util::Gbk;

constexpr int16_t kN = 20;
constexpr int16_t kM = 18;
constexpr int16_t kV = 38;

using Recognizer = bool (*)(const char*, int32_t*, const int32_t*, int32_t, int16_t*);

struct Result {
  std::vector<int32_t> ends;
  std::vector<int16_t> pos;
};

// Runs `recognize` on `text` cut into `words` (their byte lengths), tagged
// with `tags` when given; the arrays have one entry per byte and end marks.
Result Recognize(Recognizer recognize, const std::string& text, const std::vector<int32_t>& words,
           const std::vector<int16_t>& tags, bool with_pos = true) {
  const auto len = static_cast<int32_t>(text.size());
  std::vector<int32_t> char_ends(text.size());
  std::vector<uint8_t> classes(text.size());
  Code_Determine(text.data(), len, char_ends.data(), classes.data(), true, false);
  Result r{std::vector<int32_t>(text.size(), 0), std::vector<int16_t>(text.size(), -1)};
  int32_t end = 0;
  for (size_t i = 0; i < words.size(); ++i) {
    end += words[i];
    r.ends[i] = end;
    r.pos[i] = i < tags.size() ? tags[i] : kV;
  }
  EXPECT_TRUE(recognize(text.data(), r.ends.data(), char_ends.data(), len,
                        with_pos ? r.pos.data() : nullptr));
  return r;
}

// The ends before the first 0.
std::vector<int32_t> Ends(const Result& r) {
  std::vector<int32_t> out;
  for (int32_t e : r.ends) {
    if (e == 0) break;
    out.push_back(e);
  }
  return out;
}
// The tags of those ends; checks that the rest are -1.
std::vector<int16_t> Tags(const Result& r) {
  std::vector<int16_t> out(r.pos.begin(), r.pos.begin() + static_cast<long>(Ends(r).size()));
  for (size_t i = out.size(); i < r.pos.size(); ++i) EXPECT_EQ(-1, r.pos[i]) << i;
  return out;
}

struct Case {
  const char* name;
  Recognizer recognize;
  std::string text;
  std::vector<int32_t> words;
  std::vector<int16_t> tags;
  std::vector<int32_t> want_ends;
  std::vector<int16_t> want_tags;
};

TEST(StringRecognizeTest, JoinsRunsStartedByOneCharacterWords) {
  const Case cases[] = {
      {"letters before chinese", &English_String_Recognize, "abc" + Gbk("中国"), {1, 1, 1, 4},
       {kV, kV, kV, 22}, {3, 7}, {kN, 22}},
      {"run absorbs later words", &English_String_Recognize, "abcde", {2, 1, 2}, {kV, kV, kV},
       {2, 5}, {kV, kN}},
      {"digits", &Number_String_Recognize, "1998" + Gbk("年"), {1, 1, 1, 1, 2},
       {kM, kM, kM, kM, 34}, {4, 6}, {kM, 34}},
      {"full-width letters", &English_String_Recognize, Gbk("ＡＢｃ中"), {2, 2, 2, 2},
       {kV, kV, kV, kV}, {6, 8}, {kN, kV}},
      {"full-width digits", &Number_String_Recognize, Gbk("１２") + "3x", {2, 2, 1, 1},
       {kV, kV, kV, kV}, {5, 6}, {kM, kV}},
      {"a letter word alone stays", &English_String_Recognize, "ab" + Gbk("中"), {2, 2},
       {kV, kV}, {2, 4}, {kV, kV}},
      {"a single letter is a run", &English_String_Recognize, Gbk("中") + "x" + Gbk("国"),
       {2, 1, 2}, {kV, kV, kV}, {2, 3, 5}, {kV, kN, kV}},
      {"digits are no letters", &English_String_Recognize, "a1b", {1, 1, 1}, {kV, kV, kV},
       {1, 2, 3}, {kN, kV, kN}},
      {"letters are no digits", &Number_String_Recognize, "1a23", {1, 1, 1, 1},
       {kV, kV, kV, kV}, {1, 2, 4}, {kM, kV, kM}},
      {"run stops inside a word", &English_String_Recognize, "ab" + Gbk("中"), {1, 3},
       {kV, 22}, {2, 4}, {kN, 22}},
  };
  for (const Case& c : cases) {
    const Result r = Recognize(c.recognize, c.text, c.words, c.tags);
    EXPECT_EQ(c.want_ends, Ends(r)) << c.name;
    EXPECT_EQ(c.want_tags, Tags(r)) << c.name;
  }
}

TEST(StringRecognizeTest, WithoutPosOnlyEndsChangeAlike) {
  const std::string texts[] = {"abc" + Gbk("中国"), "abcde", "xy" + Gbk("中") + "z"};
  const std::vector<int32_t> words[] = {{1, 1, 1, 4}, {2, 1, 2}, {1, 1, 2, 1}};
  for (size_t i = 0; i < std::size(texts); ++i) {
    const Result tagged = Recognize(&English_String_Recognize, texts[i], words[i], {});
    const Result plain = Recognize(&English_String_Recognize, texts[i], words[i], {}, false);
    EXPECT_EQ(Ends(tagged), Ends(plain)) << i;
    for (size_t k = 0; k < plain.pos.size(); ++k) {
      EXPECT_EQ(k < words[i].size() ? kV : -1, plain.pos[k]) << i << " " << k;  // untouched
    }
  }
}

TEST(StringRecognizeTest, RefusesWithoutCharacters) {
  std::vector<int32_t> ends = {1, 2, 0};
  const std::vector<int32_t> no_chars = {0, 0, 0};
  std::vector<int16_t> pos = {kV, kV, -1};
  EXPECT_FALSE(English_String_Recognize("ab", ends.data(), no_chars.data(), 3, pos.data()));
  EXPECT_EQ((std::vector<int32_t>{1, 2, 0}), ends);
  EXPECT_EQ((std::vector<int16_t>{kV, kV, -1}), pos);
  const std::vector<int32_t> chars = {1, 2, 0};
  EXPECT_FALSE(English_String_Recognize("ab", ends.data(), chars.data(), 0, pos.data()));
  EXPECT_FALSE(English_String_Recognize(nullptr, ends.data(), chars.data(), 3, pos.data()));
  EXPECT_FALSE(Number_String_Recognize("12", nullptr, chars.data(), 3, pos.data()));
  EXPECT_FALSE(Number_String_Recognize("12", ends.data(), nullptr, 3, pos.data()));
}

TEST(StringRecognizeTest, InconsistentArraysStayInBounds) {
  // A character that reaches past len is never read (the text is exactly len
  // bytes, so ASan sees any read beyond it) and never qualifies.
  const std::vector<char> text = {'a', 'b', 'c'};
  std::vector<int32_t> ends = {1, 2, 9};
  const std::vector<int32_t> chars = {1, 2, 7};
  std::vector<int16_t> pos = {kV, kV, kV};
  EXPECT_TRUE(English_String_Recognize(text.data(), ends.data(), chars.data(), 3, pos.data()));
  EXPECT_EQ(2, ends[0]);
  EXPECT_EQ(kN, pos[0]);
}

TEST(MergeEndsTest, DropsBoundariesInsideJoinedWords) {
  struct MergeCase {
    std::vector<int32_t> a;
    std::vector<int32_t> b;
    std::vector<int32_t> want;
  };
  const MergeCase cases[] = {
      {{1, 2, 3, 7, 0, 0, 0}, {3, 7, 0, 0, 0, 0, 0}, {3, 7, 0, 0, 0, 0, 0}},
      {{2, 3, 5, 0, 0}, {2, 5, 0, 0, 0}, {2, 5, 0, 0, 0}},
      {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}},
      {{1, 2, 3}, {3, 0, 0}, {3, 0, 0}},
      // b ends inside a word of a: a's ends are kept.
      {{1, 5, 0, 0, 0}, {3, 5, 0, 0, 0}, {1, 5, 0, 0, 0}},
      // b exhausted: the rest of a is copied.
      {{1, 2, 4, 0}, {1, 0, 0, 0}, {1, 2, 4, 0}},
      // a value beyond len stops the walk.
      {{1, 9, 3}, {1, 3, 0}, {1, 0, 0}},
  };
  for (const MergeCase& c : cases) {
    std::vector<int32_t> out(c.a.size(), 0);
    EXPECT_TRUE(Merge_Ends(c.a.data(), c.b.data(), out.data(), static_cast<int32_t>(c.a.size())));
    EXPECT_EQ(c.want, out) << ::testing::PrintToString(c.a) << " / " << ::testing::PrintToString(c.b);
  }
}

}  // namespace
}  // namespace kavu
