// English segmentation over a dictionary built by createIndex (mode 7), and
// the English and number string recognisers, through the loaded library.
#include <string>
#include <vector>

#include "api/index_api_fixture.h"

namespace {

using kavu::test_util::Gbk;

class EnglishApiTest : public IndexApiTest {
 protected:
  void SetUp() override {
    IndexApiTest::SetUp();
    Write_File("english.txt",
               "new york\tns\ncity\tn\nknife\tn knife\nhappy\ta\n" + Gbk("中国") +
                   "\tns\n");
    ASSERT_TRUE(Create(Path("english.txt"), 7));
    handle_ = KAVU_FN(Dict_Load_New)("english", "");
    ASSERT_GE(handle_, 0);
  }

  struct Segments {
    bool ok = false;
    std::vector<int32_t> ends;  // up to the first entry left alone
    std::vector<std::string> infos;
  };

  Segments Sect(const std::string& text, int32_t len) {
    std::vector<int32_t> ends(static_cast<size_t>(len), -7);
    std::vector<std::string> buffers(static_cast<size_t>(len), std::string(32, '?'));
    std::vector<char*> info;
    for (std::string& b : buffers) info.push_back(b.data());
    Segments out;
    out.ok = KAVU_FN(XQ_EN_Sect)(text.c_str(), ends.data(), info.data(), len, handle_);
    for (size_t k = 0; k < ends.size() && ends[k] != -7; ++k) {
      out.ends.push_back(ends[k]);
      out.infos.push_back(info[k]);
    }
    return out;
  }
  Segments Sect(const std::string& text) { return Sect(text, static_cast<int32_t>(text.size())); }

  int32_t handle_ = -1;
};

TEST_F(EnglishApiTest, SegmentsEnglishWithStems) {
  struct Case {
    std::string text;
    std::vector<int32_t> ends;
    std::vector<std::string> infos;
  };
  const Case cases[] = {
      {"new york city", {8, 9, 13}, {"ns", "", "n"}},
      {"Cities", {6}, {"n"}},
      {"knives", {6}, {"n knife"}},
      {"unhappy", {7}, {"a"}},
      {"3.14 3d", {4, 5, 7}, {"", "", ""}},
      {"knife   city", {5, 6, 7, 8, 12}, {"n knife", "", "", "", "n"}},
      {Gbk("中国") + "3 city", {4, 5, 6, 10}, {"ns", "", "", "n"}},
      {"1.2.3", {5}, {""}},
  };
  for (const Case& c : cases) {
    const Segments s = Sect(c.text);
    EXPECT_TRUE(s.ok) << c.text;
    EXPECT_EQ(c.ends, s.ends) << c.text;
    EXPECT_EQ(c.infos, s.infos) << c.text;
  }
  EXPECT_EQ(std::vector<std::string>{}, Log_Messages());
}

TEST_F(EnglishApiTest, BadInput) {
  std::vector<int32_t> ends(16, -7);
  std::vector<char*> info(16, nullptr);
  auto sect = KAVU_FN(XQ_EN_Sect);
  EXPECT_FALSE(sect("city", nullptr, info.data(), 4, handle_));
  EXPECT_FALSE(sect("city", ends.data(), info.data(), 4, -1));
  EXPECT_FALSE(sect("", ends.data(), info.data(), 4, handle_));
  EXPECT_FALSE(sect("city", ends.data(), info.data(), 0, handle_));
  EXPECT_EQ((std::vector<std::string>{Gbk("EndPos不能为空！"), Gbk("句柄不能为-1！")}), Log_Messages());
  EXPECT_EQ(std::vector<int32_t>(16, -7), ends);

  EXPECT_TRUE(Sect("     ").ends.empty());
  EXPECT_EQ((std::vector<int32_t>{3}), Sect("new york", 3).ends);  // len shorter than the text
  const std::string word(100 * 1024, 'q');
  const Segments s = Sect(word);
  ASSERT_TRUE(s.ok);
  ASSERT_FALSE(s.ends.empty());
  EXPECT_EQ(static_cast<int32_t>(word.size()), s.ends.back());
  for (size_t k = 1; k < s.ends.size(); ++k) EXPECT_LE(s.ends[k] - s.ends[k - 1], 1000) << k;
}

TEST_F(EnglishApiTest, RecognisersJoinRuns) {
  const std::string text = "abc" + Gbk("中国") + "19";
  const auto len = static_cast<int32_t>(text.size());
  std::vector<int32_t> chars(text.size());
  std::vector<char> classes(text.size());
  KAVU_FN(Code_Determine)(text.c_str(), chars.data(), classes.data(), len, nullptr, true, false);
  std::vector<int32_t> ends = {1, 2, 3, 7, 8, 9, 0, 0, 0};
  std::vector<int16_t> pos = {38, 38, 38, 22, 18, 18, -1, -1, -1};
  ASSERT_TRUE(KAVU_FN(English_String_Recognize)(text.c_str(), ends.data(), chars.data(), nullptr,
                                                len, pos.data()));
  EXPECT_EQ((std::vector<int32_t>{3, 7, 8, 9, 0, 0, 0, 0, 0}), ends);
  EXPECT_EQ((std::vector<int16_t>{20, 22, 18, 18, -1, -1, -1, -1, -1}), pos);
  ASSERT_TRUE(KAVU_FN(Number_String_Recognize)(text.c_str(), ends.data(), chars.data(), nullptr,
                                               len, nullptr));
  EXPECT_EQ((std::vector<int32_t>{3, 7, 9, 0, 0, 0, 0, 0, 0}), ends);

  EXPECT_TRUE(KAVU_FN(Set_Buf)("kept"));
  EXPECT_FALSE(KAVU_FN(Set_Buf)(""));
}

}  // namespace
