#include "recognize/char_model.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "recognize/char_codes.h"
#include "recognize/char_model_store.h"
#include "recognize/testing/tiny_model.h"
#include "test_util/gbk.h"
#include "test_util/temp_dir.h"
#include "text/unit_window.h"

namespace kavu {
namespace {

using test_util::Gbk;

// Sentences of (word, tag) pairs, UTF-8.
using Sentence = testing::TinySentence;

const std::vector<Sentence>& Corpus() {
  static const std::vector<Sentence> corpus = {
      {{"我们", 31}, {"在", 27}, {"北京", 22}, {"工作", 38}},
      {{"张", 21}, {"小明", 21}, {"在", 27}, {"上海市", 22}, {"学习", 38}},
      {{"他们", 31}, {"去", 38}, {"广州市", 22}},
      {{"李", 21}, {"大伟", 21}, {"说", 38}},
      {{"１９９８年", 34}, {"我们", 31}, {"工作", 38}},
      {{"１９９９年", 34}, {"他们", 31}, {"学习", 38}},
  };
  return corpus;
}

CharModel Train(int epochs = 10, const std::vector<std::string>& lexicon = {}) {
  std::vector<testing::TinySentence> sentences(Corpus().begin(), Corpus().end());
  return testing::Train_Tiny_Model(sentences, epochs, lexicon);
}

// Words of another lexicon, so that its filter is in the file too.
const std::vector<std::string> kLexicon = {"北京", "上海市", "深圳"};

// The words the model cuts UTF-8 `text` into, joined by blanks.
std::string Cut(const CharModel& model, const std::string& text) {
  const std::string gbk = Gbk(text);
  std::vector<uint32_t> codes;
  Append_Char_Codes(gbk, &codes);
  const auto n = static_cast<int32_t>(codes.size());
  std::vector<uint8_t> labels(codes.size());
  std::vector<int32_t> emit(codes.size() * kCharLabels);
  std::vector<int32_t> scratch;
  const std::vector<uint8_t> no_dictionary(codes.size(), 0);
  DictContext lexicon;
  model.lexicon.Mark(codes.data(), n, &lexicon);
  FeatureText features;
  features.Assign(codes.data(), nullptr, n);
  model.Emissions(features, no_dictionary.data(), lexicon.data(), 0, n, emit.data());
  Best_Labels(emit.data(), n, model.start, model.transition, &scratch, labels.data());
  const WordUnits units(gbk);
  const UnitWindow& w = units.window();
  std::string out;
  for (int32_t i = 0; i < w.count; ++i) {
    out += test_util::Utf8(gbk.substr(static_cast<size_t>(w.End(i - 1)),
                                      static_cast<size_t>(w.End(i) - w.End(i - 1))));
    if ((labels[static_cast<size_t>(i)] == kLabelE || labels[static_cast<size_t>(i)] == kLabelS) &&
        i + 1 < w.count) {
      out += " ";
    }
  }
  return out;
}

TEST(CharModelTest, TrainingIsDeterministic) {
  EXPECT_EQ(Train().Serialize(), Train().Serialize());
  EXPECT_NE(Train(10).Serialize(), Train(1).Serialize());
}

TEST(CharModelTest, TheTrainedModelCutsItsTrainingSentences) {
  const CharModel model = Train();
  EXPECT_EQ("我们 在 北京 工作", Cut(model, "我们在北京工作"));
  EXPECT_EQ("张 小明 在 上海市 学习", Cut(model, "张小明在上海市学习"));
  EXPECT_EQ("１９９８年 我们 工作", Cut(model, "１９９８年我们工作"));
  // Digits are one character to the features: ASCII and other years alike.
  EXPECT_EQ("2001年 我们 工作", Cut(model, "2001年我们工作"));
}

// Sentences of one-character words and place names: the characters alone
// do not tell a new name from two new one-character words, the lexicon does.
TEST(CharModelTest, ALexiconsWordsAreFoundWhereTheyStand) {
  const std::vector<testing::TinySentence> sentences = {
      {{"我", 31}, {"看", 38}, {"书", 20}, {"北京", 22}, {"好", 1}},
      {{"你", 31}, {"写", 38}, {"上海", 22}, {"字", 20}, {"多", 1}},
      {{"他", 31}, {"天津", 22}, {"买", 38}, {"菜", 20}, {"少", 1}},
      {{"广州", 22}, {"她", 31}, {"吃", 38}, {"饭", 20}, {"香", 1}},
  };
  const CharModel plain = testing::Train_Tiny_Model(sentences);
  const CharModel with_lexicon =
      testing::Train_Tiny_Model(sentences, 10, {"北京", "上海", "天津", "广州", "深圳", "杭州"});
  const struct Case {
    const char* text;
    const char* plain;
    const char* with_lexicon;
  } cases[] = {
      {"她看深圳", "她 看 深 圳", "她 看 深圳"},
      {"深圳他买", "深 圳 他 买", "深圳 他 买"},
      {"你买杭州菜", "你 买 杭 州 菜", "你 买 杭州 菜"},
      {"他买米面", "他 买 米 面", "他 买 米 面"},  // not in the lexicon
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.plain, Cut(plain, c.text)) << c.text;
    EXPECT_EQ(c.with_lexicon, Cut(with_lexicon, c.text)) << c.text;
  }
}

TEST(CharModelTest, TagsAreGuessedFromTheRareWords) {
  const CharModel model = Train();
  std::vector<uint32_t> codes;
  Append_Char_Codes(Gbk("深圳市"), &codes);  // unseen, ends like 上海市 and 广州市
  TagGuess guesses[3];
  const int32_t n = model.Guess_Tags(codes.data(), static_cast<int32_t>(codes.size()), guesses, 3);
  ASSERT_GE(n, 1);
  EXPECT_EQ(22, guesses[0].tag);
  EXPECT_LE(guesses[0].score, 0);
  for (int32_t k = 1; k < n; ++k) EXPECT_LE(guesses[k].score, guesses[k - 1].score);
}

// The best label sequence among all well-formed ones, by trying each.
int32_t Brute_Force_Best(const std::vector<int32_t>& emit, int32_t n, const CharModel& m) {
  int32_t best = -2000000000;
  std::vector<int32_t> y(static_cast<size_t>(n));
  for (int32_t code = 0; code < (1 << (2 * n)); ++code) {
    for (int32_t i = 0; i < n; ++i) y[static_cast<size_t>(i)] = (code >> (2 * i)) & 3;
    bool ok = Label_Starts(y[0]) && (y.back() == kLabelE || y.back() == kLabelS);
    int32_t score = m.start[y[0]] + emit[static_cast<size_t>(y[0])];
    for (int32_t i = 1; ok && i < n; ++i) {
      const int32_t a = y[static_cast<size_t>(i - 1)];
      const int32_t b = y[static_cast<size_t>(i)];
      ok = (a == kLabelE || a == kLabelS) == Label_Starts(b);
      score += m.transition[a][b] + emit[static_cast<size_t>(i * kCharLabels + b)];
    }
    if (ok && score > best) best = score;
  }
  return best;
}

TEST(CharModelTest, BestLabelsFindsTheBestWellFormedSequence) {
  CharModel m;
  uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int32_t>((seed >> 16) % 2001) - 1000;
  };
  std::vector<int32_t> scratch;
  for (int32_t round = 0; round < 200; ++round) {
    const int32_t n = 1 + round % 6;
    for (int32_t& s : m.start) s = next();
    for (auto& row : m.transition) {
      for (int32_t& t : row) t = next();
    }
    std::vector<int32_t> emit(static_cast<size_t>(n * kCharLabels));
    for (int32_t& e : emit) e = next();
    std::vector<uint8_t> labels(static_cast<size_t>(n));
    Best_Labels(emit.data(), n, m.start, m.transition, &scratch, labels.data());
    int32_t score = m.start[labels[0]] + emit[labels[0]];
    for (int32_t i = 1; i < n; ++i) {
      score += m.transition[labels[static_cast<size_t>(i - 1)]][labels[static_cast<size_t>(i)]] +
               emit[static_cast<size_t>(i * kCharLabels + labels[static_cast<size_t>(i)])];
    }
    ASSERT_EQ(Brute_Force_Best(emit, n, m), score) << "round " << round;
  }
}

TEST(CharModelTest, EmissionsAreTheSumsOfTheFeatureWeights) {
  CharModel model = Train();
  // Extreme weights as well: the sums must not wrap at 16 bits.
  for (size_t b = 0; b < model.weights.size(); b += 7) model.weights[b] = b % 2 == 0 ? 32767 : -32768;
  std::vector<uint32_t> codes;
  Append_Char_Codes(Gbk("张小明在上海市学习２００１年"), &codes);
  const auto n = static_cast<int32_t>(codes.size());
  std::vector<uint8_t> dict(codes.size());
  std::vector<uint8_t> lexicon(codes.size());
  for (size_t i = 0; i < dict.size(); ++i) {
    dict[i] = static_cast<uint8_t>(i * 37 % 128);
    lexicon[i] = static_cast<uint8_t>(i * 11 % 128);
  }
  FeatureText text;
  text.Assign(codes.data(), nullptr, n);
  std::vector<int32_t> emit(static_cast<size_t>(n * kCharLabels), -1);
  model.Emissions(text, dict.data(), lexicon.data(), 0, n, emit.data());
  for (int32_t i = 0; i < n; ++i) {
    uint32_t buckets[kCharFeatureCount];
    Char_Features(text, dict.data(), lexicon.data(), i, model.bucket_bits, buckets);
    for (int32_t y = 0; y < kCharLabels; ++y) {
      int32_t sum = 0;
      for (const uint32_t b : buckets) sum += model.weights[static_cast<size_t>(b) * kCharLabels + static_cast<size_t>(y)];
      EXPECT_EQ(sum, emit[static_cast<size_t>(i * kCharLabels + y)]) << "character " << i << ", label " << y;
    }
  }
  // A stretch alone: the same scores in their places, nothing else written.
  std::vector<int32_t> part(emit.size(), -1);
  model.Emissions(text, dict.data(), lexicon.data(), 3, 7, part.data());
  for (size_t k = 0; k < part.size(); ++k) {
    const bool inside = k >= 3 * kCharLabels && k < 7 * kCharLabels;
    EXPECT_EQ(inside ? emit[k] : -1, part[k]) << "score " << k;
  }
}

TEST(CharModelTest, TheSureSingleMarginIsTheSpreadOfTheLabelScores) {
  CharModel model;
  EXPECT_EQ(0, model.Sure_Single_Margin());
  model.start[kLabelB] = 300;
  model.transition[kLabelE][kLabelS] = -1200;
  model.transition[kLabelM][kLabelE] = 700;
  EXPECT_EQ(1900, model.Sure_Single_Margin());
}

TEST(CharModelTest, ParseReadsBackWhatSerializeWrote) {
  const std::string bytes = Train(10, kLexicon).Serialize();
  CharModel parsed;
  std::string why;
  ASSERT_TRUE(parsed.Parse(bytes, &why)) << why;
  EXPECT_EQ(bytes, parsed.Serialize());
}

TEST(CharModelTest, IncompleteOrDamagedFilesAreRefused) {
  const std::string bytes = Train(10, kLexicon).Serialize();
  std::string flipped = bytes;
  flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x20);
  std::string wrong_magic = bytes;
  wrong_magic[0] = 'X';
  std::string previous_format = bytes;  // features hashed otherwise: its weights mean nothing now
  previous_format[7] = '6';
  const struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"magic only", bytes.substr(0, 8)},
      {"truncated", bytes.substr(0, bytes.size() / 2)},
      {"one byte short", bytes.substr(0, bytes.size() - 1)},
      {"a byte changed", flipped},
      {"another format", wrong_magic},
      {"the previous format", previous_format},
  };
  for (const Case& c : cases) {
    CharModel model = Train(1);
    const std::string before = model.Serialize();
    std::string why;
    EXPECT_FALSE(model.Parse(c.bytes, &why)) << c.name;
    EXPECT_FALSE(why.empty()) << c.name;
    EXPECT_EQ(before, model.Serialize()) << c.name << ": nothing of a refused file is kept";
  }
}

TEST(CharModelTest, ReadCharModelSaysWhyAFileIsNotUsed) {
  const test_util::TempDir dir("char_model_test");
  const std::string path = dir.File("char_model_test.bin");
  std::string why;
  EXPECT_EQ(nullptr, Read_Char_Model(path, &why));
  EXPECT_EQ("cannot be read", why);
  const std::string bytes = Train().Serialize();
  std::ofstream(path, std::ios::binary) << bytes.substr(0, bytes.size() - 3);
  EXPECT_EQ(nullptr, Read_Char_Model(path, &why));
  EXPECT_NE(std::string::npos, why.find("truncated")) << why;
  std::ofstream(path, std::ios::binary) << bytes;
  EXPECT_NE(nullptr, Read_Char_Model(path, &why));
}

}  // namespace
}  // namespace kavu
