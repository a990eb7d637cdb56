// Training of the unknown-word model through the library (the
// KAVU_Char_Trainer calls): the file is the model the engine's trainer makes
// of the same sentences, byte for byte; bad arguments and failed writes are
// refused with a log line, and nothing of a refused sentence is counted.
#include <string>
#include <vector>

#include "api/api_fixture.h"
#include "recognize/char_model_trainer.h"

namespace {

using kavu::test_util::Gbk;

class CharTrainerTest : public ApiTest {
 protected:
  bool Copy_Dictionaries() const override { return false; }

  void SetUp() override {
    ApiTest::SetUp();
    trainer_ = KAVU_FN(KAVU_Char_Trainer_New)();
    ASSERT_NE(nullptr, trainer_);
  }
  void TearDown() override {
    KAVU_FN(KAVU_Char_Trainer_Free)(trainer_);
    ApiTest::TearDown();
  }

  // Adds a sentence of GBK words with tags.
  bool Add(const std::vector<std::string>& words, const std::vector<int32_t>& tags) {
    std::vector<const char*> pointers;
    std::vector<int32_t> lengths;
    for (const std::string& w : words) {
      pointers.push_back(w.data());
      lengths.push_back(static_cast<int32_t>(w.size()));
    }
    return KAVU_FN(KAVU_Char_Trainer_Add)(trainer_, pointers.data(), lengths.data(), tags.data(),
                                          static_cast<int32_t>(words.size()));
  }

  int64_t Sentences() {
    int64_t sentences = -1;
    KAVU_FN(KAVU_Char_Trainer_Counts)(trainer_, &sentences, nullptr);
    return sentences;
  }

  KAVU_Char_Trainer* trainer_ = nullptr;
};

TEST_F(CharTrainerTest, TheFileIsTheTrainersModelOfTheSameSentences) {
  const std::vector<std::vector<std::string>> sentences = {
      {Gbk("张"), Gbk("小明"), Gbk("在"), Gbk("上海市"), Gbk("学习")},
      {Gbk("１９９８年"), Gbk("我们"), Gbk("工作"), "C++"},
  };
  const std::vector<std::vector<int32_t>> tags = {{21, 21, 27, 22, 38}, {34, 31, 38, 99}};
  kavu::CharModelTrainer direct;
  for (const std::string& word : {Gbk("上海市"), Gbk("深圳")}) {
    ASSERT_TRUE(KAVU_FN(KAVU_Char_Trainer_Add_Lexicon)(trainer_, word.data(), static_cast<int32_t>(word.size())));
    direct.Add_Lexicon_Word(word);
  }
  for (size_t s = 0; s < sentences.size(); ++s) {
    ASSERT_TRUE(Add(sentences[s], tags[s]));
    direct.Add_Sentence(std::vector<std::string_view>(sentences[s].begin(), sentences[s].end()),
                        std::vector<int>(tags[s].begin(), tags[s].end()));
  }
  int64_t counts[2] = {-1, -1};
  KAVU_FN(KAVU_Char_Trainer_Counts)(trainer_, &counts[0], &counts[1]);
  EXPECT_EQ(2, counts[0]);
  EXPECT_EQ(direct.characters(), counts[1]);
  int64_t bytes = -1;
  ASSERT_TRUE(KAVU_FN(KAVU_Char_Trainer_Write)(trainer_, Path("model.bin").c_str(), &bytes));
  const std::string expected = direct.Train().Serialize();
  EXPECT_EQ(static_cast<int64_t>(expected.size()), bytes);
  EXPECT_TRUE(Read_File("model.bin") == expected) << "the library's model differs from the trainer's";
  // Written again: the same bytes.
  ASSERT_TRUE(KAVU_FN(KAVU_Char_Trainer_Write)(trainer_, Path("again.bin").c_str(), nullptr));
  EXPECT_TRUE(Read_File("again.bin") == expected);
}

TEST_F(CharTrainerTest, BadSentencesAreRefusedAndNotCounted) {
  const std::string word = Gbk("我们");
  const char* words[] = {word.c_str(), nullptr};
  const int32_t lengths[] = {static_cast<int32_t>(word.size()), 0};
  const int32_t tags[] = {31, 31};
  auto add = KAVU_FN(KAVU_Char_Trainer_Add);
  const struct Case {
    const char* name;
    bool ok;
  } cases[] = {
      {"no trainer", add(nullptr, words, lengths, tags, 1)},
      {"no words", add(trainer_, words, lengths, tags, 0)},
      {"a null word", add(trainer_, words, lengths, tags, 2)},
      {"no word array", add(trainer_, nullptr, lengths, tags, 1)},
      {"no lengths", add(trainer_, words, nullptr, tags, 1)},
      {"no tags", add(trainer_, words, lengths, nullptr, 1)},
  };
  for (const Case& c : cases) EXPECT_FALSE(c.ok) << c.name;
  EXPECT_EQ(0, Sentences());
  const std::vector<std::string> log = Log_Messages();
  ASSERT_EQ(std::size(cases), log.size());
  for (const std::string& line : log) EXPECT_NE(std::string::npos, line.find("character model trainer")) << line;
  EXPECT_TRUE(add(trainer_, words, lengths, tags, 1));
  EXPECT_EQ(1, Sentences());
}

TEST_F(CharTrainerTest, LexiconWordsTheModelCannotKeepAreRefused) {
  auto add = KAVU_FN(KAVU_Char_Trainer_Add_Lexicon);
  const std::string word = Gbk("深圳");
  const struct Case {
    const char* name;
    bool ok;
  } cases[] = {
      {"no trainer", add(nullptr, word.data(), 4)},
      {"no word", add(trainer_, nullptr, 4)},
      {"no bytes", add(trainer_, word.data(), 0)},
      {"one character", add(trainer_, word.data(), 2)},
      {"ASCII", add(trainer_, "C++", 3)},
      {"five characters", add(trainer_, Gbk("中华人民共").c_str(), 10)},
  };
  for (const Case& c : cases) EXPECT_FALSE(c.ok) << c.name;
  EXPECT_TRUE(add(trainer_, word.data(), 4));
}

TEST_F(CharTrainerTest, AFailedWriteSaysWhy) {
  auto write = KAVU_FN(KAVU_Char_Trainer_Write);
  EXPECT_FALSE(write(trainer_, Path("empty.bin").c_str(), nullptr));
  EXPECT_FALSE(File_Exists("empty.bin"));
  ASSERT_TRUE(Add({Gbk("我们"), Gbk("工作")}, {31, 38}));
  int64_t bytes = -1;
  EXPECT_FALSE(write(trainer_, Path("no/such/dir/model.bin").c_str(), &bytes));
  EXPECT_EQ(-1, bytes);
  EXPECT_FALSE(write(trainer_, nullptr, nullptr));
  const std::vector<std::string> log = Log_Messages();
  ASSERT_EQ(3u, log.size());
  EXPECT_NE(std::string::npos, log[0].find("no training sentence")) << log[0];
  EXPECT_NE(std::string::npos, log[1].find("cannot be written")) << log[1];
  EXPECT_NE(std::string::npos, log[2].find("no path")) << log[2];
}

}  // namespace
