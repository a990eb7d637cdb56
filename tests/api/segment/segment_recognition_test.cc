// Recognition beyond the dictionaries (KAVU_Set_Recognition,
// KAVU_Word_Sect_Flags) over the tiny dictionaries: off by default, numbers
// and Latin tokens whole in either width, dictionary words found in either
// width, unknown words from a character model beside the library, and a
// missing or damaged model reported once.
#include <string>
#include <thread>
#include <vector>

#include "api/segment/segment_fixture.h"
#include "dictstore/testing/index_writer.h"
#include "recognize/testing/tiny_model.h"

namespace {

using kavu::test_util::Gbk;

constexpr uint32_t kAll = KAVU_RECOGNIZE_ALL;
constexpr uint32_t kRuns = KAVU_RECOGNIZE_NUMBERS | KAVU_RECOGNIZE_LATIN;

class SegmentRecognitionTest : public SegmentApiTest {
 protected:
  void SetUp() override {
    SegmentApiTest::SetUp();
    // Words written in one width only: C++ in ASCII, the year full-width.
    kavu::testing::Write_Index_Pair(
        Path("rec_dic"), kavu::testing::Place_Items({{"C++", "", "24 100 50 100 "},
                                                     {Gbk("１９９８年"), "", "34 100 50 100 "},
                                                     {Gbk("Ｂ站"), "", "20 100 50 100 "},
                                                     {Gbk("北京市海淀区中关村Ｘ"), "", "25 100 50 100 "}},
                                                    64));
  }

  // Segments with KAVU_Word_Sect_Flags and renders as Seg does.
  std::string Seg_Flags(const std::string& text, int32_t mode, uint32_t flags, int32_t handle = -1) {
    const size_t n = text.size();
    std::vector<int32_t> ends(n + 1, -7);
    std::vector<int16_t> pos(n + 1, -7);
    if (!KAVU_FN(KAVU_Word_Sect_Flags)(text.c_str(), ends.data(), -1, handle, mode, pos.data(), 2048,
                                       false, false, false, flags)) {
      return "false";
    }
    return Render(ends, pos, true);
  }

  // A character model trained on a few sentences where 小明 is a name.
  std::string Model_Bytes() const {
    return kavu::testing::Train_Tiny_Model({
                                               {{"小明", 21}, {"中国", 22}, {"人", 20}},
                                               {{"中国", 22}, {"人", 20}, {"小明", 21}},
                                               {{"大伟", 21}, {"人", 20}},
                                           })
        .Serialize();
  }

  // Tagged calls with every flag work as without the character model, and
  // the log says why once.
  void Expect_Segmented_Without_Model() {
    const std::string text = Gbk("小明中国人");
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ("2/20 4/20 8/22 10/20 $", Seg_Flags(text, 1, kAll));
      EXPECT_EQ("2/20 4/20 8/22 10/20 $", Seg_Flags(text, 3, kAll));
    }
    EXPECT_EQ(1u, Model_Messages());
  }

  // The log lines that mention the character model.
  size_t Model_Messages() const {
    size_t n = 0;
    for (const std::string& line : Log_Messages()) n += line.find("character model") != std::string::npos;
    return n;
  }
};

TEST_F(SegmentRecognitionTest, FlagsAreOffByDefaultAndSetGivesThePreviousOnes) {
  EXPECT_EQ(0u, KAVU_FN(KAVU_Get_Recognition)());
  EXPECT_EQ(0u, KAVU_FN(KAVU_Set_Recognition)(kAll));
  EXPECT_EQ(kAll, KAVU_FN(KAVU_Get_Recognition)());
  EXPECT_EQ(kAll, KAVU_FN(KAVU_Set_Recognition)(0xFFFFFFF0u | KAVU_RECOGNIZE_LATIN));
  EXPECT_EQ(KAVU_RECOGNIZE_LATIN, KAVU_FN(KAVU_Get_Recognition)());  // other bits are dropped
}

TEST_F(SegmentRecognitionTest, TheProcessFlagsApplyToXqWordSect) {
  Init();
  const std::string text = "ABC2010" + Gbk("。");
  EXPECT_EQ("3/20 7/18 9/41 $", Seg(text, 1));  // the exact engine: runs split off
  KAVU_FN(KAVU_Set_Recognition)(kAll);
  EXPECT_EQ("7/24 9/41 $", Seg(text, 1));  // one Latin token
  EXPECT_EQ("7/24 9/41 $", Seg(text, 3));
  EXPECT_EQ("3/20 7/18 9/41 $", Seg_Flags(text, 1, 0));  // the call's own flags win
}

TEST_F(SegmentRecognitionTest, NumbersAndLatinTokensComeOutWholeInEitherWidth) {
  Init();
  struct Case {
    const char* text;
    uint32_t flags;
    const char* words;
  } const cases[] = {
      {"5.2%", kRuns, "4/18 $"},
      {"５．２％", kRuns, "8/18 $"},
      {"5.2%", KAVU_RECOGNIZE_LATIN, "1/18 2/20 3/18 4/20"},  // digit runs only, no number
      {"1998年", kRuns, "6/34 $"},
      {"iPhone15", kRuns, "8/24 $"},
      {"iPhone15", KAVU_RECOGNIZE_NUMBERS, "6/20 8/18 $"},  // letter and digit runs as today
      {"a@example.com", kRuns, "13/24 $"},
      {"中国2010", kRuns, "4/22 8/18 $"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.words, Seg_Flags(Gbk(c.text), 1, c.flags)) << c.text;
    EXPECT_EQ(c.words, Seg_Flags(Gbk(c.text), 3, c.flags)) << c.text;
  }
}

TEST_F(SegmentRecognitionTest, DictionaryWordsAreFoundInEitherWidth) {
  Init();
  const int32_t handle = KAVU_FN(Dict_Load_New)("rec_dic", "");
  ASSERT_GE(handle, 0);
  struct Case {
    const char* text;
    const char* words;
  } const cases[] = {
      {"C++", "3/24 $"},
      {"Ｃ＋＋", "6/24 $"},     // full-width text, ASCII word
      {"1998年", "6/34 $"},     // ASCII text, full-width word: the dictionary's tag
      {"１９９８年", "10/34 $"},
      {"B站", "3/20 $"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.words, Seg_Flags(Gbk(c.text), 1, kRuns, handle)) << c.text;
  // A long word whose only other-width character is its last, after more
  // text than the dictionary's longest word: the lookup in the other width
  // still starts early enough.
  const std::string before = Gbk("我们今天上午在这里看见了");
  const std::string text = before + Gbk("北京市海淀区中关村") + "X";
  const std::string words = Seg_Flags(text, 1, kRuns, handle);
  const std::string want = std::to_string(before.size()) + "/20 " + std::to_string(text.size()) + "/25 $";
  EXPECT_EQ(want, words.substr(words.size() - std::min(words.size(), want.size()))) << words;
  // The exact engine finds only the word's own spelling.
  EXPECT_EQ("1/20 2/20 3/20", Seg_Flags("C++", 1, 0, handle));
}

TEST_F(SegmentRecognitionTest, UnknownWordsComeFromTheCharacterModel) {
  Write_File("sys_char_model.bin", Model_Bytes());
  Init();
  const std::string text = Gbk("小明中国人");
  EXPECT_EQ("2/20 4/20 8/22 10/20 $", Seg_Flags(text, 1, 0));
  EXPECT_EQ("4/21 8/22 10/20 $", Seg_Flags(text, 1, KAVU_RECOGNIZE_UNKNOWN));
  EXPECT_EQ("4/21 8/22 10/20 $", Seg_Flags(text, 3, KAVU_RECOGNIZE_UNKNOWN));
  EXPECT_EQ(0u, Model_Messages());
}

// A blank parts words: the model joins no word across it, and blanks, which
// its tagger never saw, change no tag of the words around them.
TEST_F(SegmentRecognitionTest, BlanksPartUnknownWordsAndKeepTheTagsAroundThem) {
  Write_File("sys_char_model.bin", Model_Bytes());
  Init();
  EXPECT_EQ("2/21 3/20 5/21 $", Seg_Flags(Gbk("小 明"), 1, KAVU_RECOGNIZE_UNKNOWN));
  const std::string alone = Seg_Flags(Gbk("小明中国人"), 1, KAVU_RECOGNIZE_UNKNOWN);
  ASSERT_EQ("4/21 8/22 10/20 $", alone);
  const struct {
    const char* blanks;
    const char* words;
  } cases[] = {
      {" ", "1/20 5/21 9/22 11/20 $"},
      {"  ", "1/20 2/20 6/21 10/22 12/20 $"},
      {"   ", "1/20 2/20 3/20 7/21 11/22 13/20 $"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("blanks: '") + c.blanks + "'");
    EXPECT_EQ(c.words, Seg_Flags(c.blanks + Gbk("小明中国人"), 1, KAVU_RECOGNIZE_UNKNOWN));
  }
}

// A surname and a given name are two words, as the corpus writes them, also
// where the character model would join them.
TEST_F(SegmentRecognitionTest, PersonNamesAreASurnameAndAGivenName) {
  Write_File("sys_char_model.bin", kavu::testing::Train_Tiny_Model({
                                                                      {{"王", 21}, {"大伟", 21}, {"说", 38}},
                                                                      {{"李", 21}, {"小明", 21}, {"说", 38}},
                                                                      {{"王小明", 21}, {"说", 38}},
                                                                  })
                                       .Serialize());
  Init();
  const std::string text = Gbk("李大伟");
  EXPECT_EQ("2/20 4/20 6/20 $", Seg_Flags(text, 1, 0));
  EXPECT_EQ("2/21 6/21 $", Seg_Flags(text, 1, KAVU_RECOGNIZE_UNKNOWN));
  EXPECT_EQ("2/21 6/21 $", Seg_Flags(text, 3, KAVU_RECOGNIZE_UNKNOWN));
  // A dictionary's word of the whole name stays one word.
  kavu::testing::Write_Index_Pair(Path("name_dic"),
                                  kavu::testing::Place_Items({{text, "", "21 100 50 100 "}}, 64));
  const int32_t handle = KAVU_FN(Dict_Load_New)("name_dic", "");
  ASSERT_GE(handle, 0);
  EXPECT_EQ("6/21 $", Seg_Flags(text, 1, 0, handle));
  EXPECT_EQ("6/21 $", Seg_Flags(text, 1, KAVU_RECOGNIZE_UNKNOWN, handle));
}

// The model is read once per process, so each file is a test of its own.
TEST_F(SegmentRecognitionTest, AMissingModelIsReportedOnceAndLeftOut) {
  Init();
  Expect_Segmented_Without_Model();
}

TEST_F(SegmentRecognitionTest, ATruncatedModelIsReportedOnceAndLeftOut) {
  const std::string bytes = Model_Bytes();
  Write_File("sys_char_model.bin", bytes.substr(0, bytes.size() / 2));
  Init();
  Expect_Segmented_Without_Model();
}

TEST_F(SegmentRecognitionTest, BadTextStillTilesIntoWords) {
  Write_File("sys_char_model.bin", Model_Bytes());
  Init();
  std::string unbroken;
  while (unbroken.size() < 200000) unbroken += Gbk("小明中国人");  // 100 000 characters
  const std::string four_byte = Gbk("\xF0\x9F\x98\x80\xF0\x9F\x98\x81") + "1" + Gbk("\xF0\x9F\x98\x82");
  const std::string invalid = Gbk("中") + "\x81" + "\xFF\x80" + "a\x7F" + Gbk("人") + "5\xA1";
  const struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"only digits", std::string(5000, '7')},
      {"only letters", std::string(5000, 'x')},
      {"only punctuation", std::string(3000, '.') + Gbk("，，，……")},
      {"joiners", [] {
         std::string s;
         for (int i = 0; i < 2000; ++i) s += "a+1.";
         return s;
       }()},
      {"100 000 characters without a break", unbroken},
      {"four-byte characters", four_byte},
      {"invalid bytes", invalid},
  };
  for (const Case& c : cases) {
    const auto length = static_cast<int32_t>(c.text.size());
    for (const int32_t mode : {1, 3}) {
      std::vector<int32_t> ends(static_cast<size_t>(length), -7);
      std::vector<int16_t> pos(static_cast<size_t>(length), -7);
      ASSERT_TRUE(KAVU_FN(KAVU_Word_Sect_Flags)(c.text.c_str(), ends.data(), -1, -1, mode, pos.data(),
                                                2048, false, false, false, kAll))
          << c.name << " mode " << mode;
      Expect_Tiling(ends, pos, length, mode, c.name);
    }
  }
}

TEST_F(SegmentRecognitionTest, ConcurrentCallsKeepTheirOwnFlags) {
  Write_File("sys_char_model.bin", Model_Bytes());
  Init();
  auto sect = KAVU_FN(KAVU_Word_Sect_Flags);
  const std::string text = Gbk("小明中国人") + "5.2%";
  const struct Expected {
    uint32_t flags;
    std::string words;
  } expected[] = {{0, "2/20 4/20 8/22 10/20 11/18 12/20 13/18 14/20 $"},
                  {kAll, "4/21 8/22 10/20 14/18 $"}};
  std::vector<std::thread> threads;
  std::vector<int> failures(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      const Expected& e = expected[t % 2];
      for (int i = 0; i < 200; ++i) {
        std::vector<int32_t> ends(text.size() + 1, -7);
        std::vector<int16_t> pos(text.size() + 1, -7);
        if (!sect(text.c_str(), ends.data(), -1, -1, 3, pos.data(), 2048, false, false, false, e.flags) ||
            Render(ends, pos, true) != e.words) {
          ++failures[static_cast<size_t>(t)];
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(std::vector<int>(4, 0), failures);
}

}  // namespace
