// The text classification exports through the loaded library.
#include <string>

#include "api/api_fixture.h"

using kavu::test_util::Gbk;

class TextclassApiTest : public ApiTest {
 protected:
  bool Copy_Dictionaries() const override { return false; }
};

TEST_F(TextclassApiTest, CodeDetermineWritesClassesAndTheEndMark) {
  auto code_determine = KAVU_FN(Code_Determine);
  const std::string text = Gbk("中") + "a" + Gbk("，");
  int32_t ends[5] = {-7, -7, -7, -7, -7};
  char classes[5] = {'#', '#', '#', '#', '#'};
  int32_t count = -1;
  EXPECT_TRUE(code_determine(text.c_str(), ends, classes, 5, &count, true, false));
  EXPECT_EQ(3, count);
  EXPECT_EQ(2, ends[0]);
  EXPECT_EQ(3, ends[1]);
  EXPECT_EQ(5, ends[2]);
  EXPECT_EQ(0, ends[3]);
  EXPECT_EQ(2, classes[0]);
  EXPECT_EQ(9, classes[1]);
  EXPECT_EQ(10, classes[2]);
  EXPECT_EQ(255, static_cast<unsigned char>(classes[3]));
  EXPECT_EQ(-7, ends[4]);
  EXPECT_EQ('#', classes[4]);

  EXPECT_TRUE(code_determine(text.c_str(), ends, classes, 0, &count, true, false));
  EXPECT_EQ(0, count);
  EXPECT_TRUE(code_determine(text.c_str(), ends, classes, 3, nullptr, false, false));
  EXPECT_EQ(1, classes[1]);  // simple classification: the letter is plain ASCII
}

TEST_F(TextclassApiTest, PredicatesAndCapitalWords) {
  EXPECT_TRUE(KAVU_FN(IsSentenceSep)("!", 0, false));
  EXPECT_FALSE(KAVU_FN(IsSentenceSep)("!x", 0, false));
  EXPECT_TRUE(KAVU_FN(IsPunctuation)("\xA1\x43", 2));
  EXPECT_TRUE(KAVU_FN(GB18030_Determine)("\x81\x30\x81\x30"));
  EXPECT_TRUE(KAVU_FN(IsEnglishCapitalLetter)(Gbk("Ａ").c_str()));
  EXPECT_TRUE(KAVU_FN(IsNumber)(Gbk("９").c_str(), 0));
  EXPECT_FALSE(KAVU_FN(IsWordInStopDict)(Gbk("的").c_str()));
  EXPECT_TRUE(KAVU_FN(HasEnglishLetter)(Gbk("中国ａ").c_str()));
  EXPECT_TRUE(KAVU_FN(AllEnglishCapitalWord)("ABC def"));
  EXPECT_FALSE(KAVU_FN(HasEnglishCapitalWord)("abc DEF"));

  const std::string in = Gbk("aｂ中");
  std::string out(in.size() + 1, '#');
  KAVU_FN(ConvertEnglishCapitalWord)(in.c_str(), out.data(), static_cast<int32_t>(in.size()));
  EXPECT_EQ(Gbk("AＢ中"), std::string(out.c_str()));
}

TEST_F(TextclassApiTest, NullArgumentsGiveTheEmptyAnswer) {
  int32_t count = -1;
  EXPECT_TRUE(KAVU_FN(Code_Determine)(nullptr, nullptr, nullptr, 10, &count, true, false));
  EXPECT_EQ(0, count);
  EXPECT_FALSE(KAVU_FN(IsPunctuation)(nullptr, 0));
  EXPECT_FALSE(KAVU_FN(HasEnglishLetter)(nullptr));
  KAVU_FN(ConvertEnglishCapitalWord)(nullptr, nullptr, 3);
  EXPECT_EQ(std::vector<std::string>{}, Log_Messages());
}
