#include "dictbuild/dict_builder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "dictbuild/item_lines.h"
#include "dictbuild/scaled_frequency.h"
#include "test_util/gbk.h"
#include "test_util/temp_dir.h"

namespace kavu::dictbuild {
namespace {

using test_util::Gbk;

class DictBuilderTest : public ::testing::Test {
 protected:
  std::vector<std::string> Lines(const std::string& path) {
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
    // vector, not an error.
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
  }

  // The item line of `word` (GBK) in `lines`, or "".
  static std::string Line_Of(const std::vector<std::string>& lines, const std::string& word) {
    for (const std::string& l : lines) {
      // The tab closes the word, so 中央 does not match the line of 中央人民.
      if (l.starts_with(word + "\t")) return l;
    }
    return "";
  }

  test_util::TempDir temp_{"dictbuild_test"};
  const std::string dir_ = temp_.path();
};

TEST_F(DictBuilderTest, TheCharacterModelLearnsFromTheWellFormedLinesOnly) {
  DictBuilder builder(nullptr);
  EXPECT_FALSE(builder.has_char_model_source());
  EXPECT_FALSE(builder.Write_Char_Model(dir_ + "/none.bin"));
  builder.Read_Corpus_Text("mini", Gbk("1-1/m  中国/ns  人民/n  。/w\r\n"
                                       "1-2/m  坏/zzz  行\r\n"
                                       "1-3/m  人民/n  好/a\r\n"));
  EXPECT_EQ(1, builder.corpus_stats().malformed);
  ASSERT_TRUE(builder.has_char_model_source());
  // The same sentences without the malformed line give the same model.
  DictBuilder clean(nullptr);
  clean.Read_Corpus_Text("clean", Gbk("1-1/m  中国/ns  人民/n  。/w\r\n"
                                      "1-3/m  人民/n  好/a\r\n"));
  ASSERT_TRUE(builder.Write_Char_Model(dir_ + "/a.bin"));
  ASSERT_TRUE(clean.Write_Char_Model(dir_ + "/b.bin"));
  const auto bytes = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  EXPECT_FALSE(bytes(dir_ + "/a.bin").empty());
  EXPECT_EQ(bytes(dir_ + "/a.bin"), bytes(dir_ + "/b.bin"));
  EXPECT_FALSE(builder.Write_Char_Model(dir_ + "/no/such/dir/c.bin"));
}

TEST_F(DictBuilderTest, CorpusGivesThreeItemFiles) {
  DictBuilder builder(nullptr);
  builder.Read_Corpus_Text(
      "mini", Gbk("1-1/m  [中央/n  人民/n]nt  人民/n  好/a  。/w\r\n"
                  "1-2/m  人民/n  好/d  走/v\r\n"
                  "\r\n"
                  "1-3/m  坏/zzz  行\r\n"));
  // The empty third line counts as read but neither as accepted nor as malformed: 4 = 2 + 1 + 1
  // empty.
  EXPECT_EQ(4, builder.corpus_stats().lines);
  EXPECT_EQ(2, builder.corpus_stats().accepted);
  EXPECT_EQ(1, builder.corpus_stats().malformed);
  std::vector<ItemFile> files;
  ASSERT_TRUE(builder.Write_Item_Files(dir_, "t_", &files));
  ASSERT_EQ(3u, files.size());
  EXPECT_EQ(dir_ + "/t_sys_general_dic.txt", files[0].path);

  const std::vector<std::string> general = Lines(files[0].path);
  EXPECT_EQ(5u, general.size());  // 中央 人民 好 。 走, no compound; 坏 was skipped
  EXPECT_EQ(general.size(), files[0].items);
  // 人民 is seen three times as n (code 20): inside the bracket, right after it, and on the second
  // line.
  EXPECT_EQ(Gbk("人民") + "\t3\t20\t3\t", Line_Of(general, Gbk("人民")));
  EXPECT_EQ(Gbk("好") + "\t2\t1\t1\t8\t1\t", Line_Of(general, Gbk("好")));  // tie: lower code first
  EXPECT_EQ("", Line_Of(general, Gbk("中央人民")));
  EXPECT_TRUE(std::is_sorted(general.begin(), general.end()));

  const std::vector<std::string> search = Lines(files[1].path);
  EXPECT_EQ(general.size() + 1, search.size());
  // The bracket occurs once, so its joined parts get count 1 under the bracket's own tag nt, code
  // 23. This is the one line the general dictionary lacks.
  EXPECT_EQ(Gbk("中央人民") + "\t1\t23\t1\t", Line_Of(search, Gbk("中央人民")));

  const std::vector<std::string> model = Lines(files[2].path);
  EXPECT_EQ(files[2].items, model.size());
  const std::string total = Line_Of(model, "46-47");
  // Stops here when the key is missing, because substr(6) on an empty string would throw.
  ASSERT_FALSE(total.empty());
  // key TAB f TAB 47 TAB f TAB
  const std::string f = total.substr(6, total.find('\t', 6) - 6);
  EXPECT_EQ("46-47\t" + f + "\t47\t" + f + "\t", total);
  EXPECT_FALSE(Line_Of(model, "-1-20").empty());
  EXPECT_FALSE(Line_Of(model, "20-1").empty());  // 人民 -> 好 (a) was seen
}

TEST_F(DictBuilderTest, LexiconIsConvertedAndMergedWithTheCorpus) {
  DictBuilder builder(nullptr);
  builder.Read_Corpus_Text("mini", Gbk("人民/n  好/a\n人民/n  走/v\n"));
  builder.Read_Lexicon_Text("lex",
                            "人民 400 n\n"
                            "走 200 v\n"
                            "😀 5 n\n"         // not GBK: dropped
                            "东西 x5 n\n"       // bad frequency
                            "东西 7 ###\n"      // tag without code
                            "北京 100 ns\n"
                            "未知 300\n"        // no tag: a noun
                            "张三 100 nrfg\n");
  const SourceStats& s = builder.lexicon_stats();
  // Each of the eight lines lands in exactly one counter: 5 accepted, 1 not GBK, 1 malformed, 1
  // unmapped.
  EXPECT_EQ(8, s.lines);
  EXPECT_EQ(5, s.accepted);
  EXPECT_EQ(1, s.not_gbk);
  EXPECT_EQ(1, s.malformed);
  EXPECT_EQ(1, s.unmapped);
  std::vector<ItemFile> files;
  ASSERT_TRUE(builder.Write_Item_Files(dir_, "", &files));
  const std::vector<std::string> general = Lines(files[0].path);
  // Lexicon total 1100 scaled to the corpus's 4 tokens: 人民 400 -> 1 (+2 counted).
  EXPECT_EQ(Gbk("人民") + "\t3\t20\t3\t", Line_Of(general, Gbk("人民")));
  // 100 of 1100 scaled to 4 tokens is about 0.36, which the minimum of 1 lifts; nrfg comes out as
  // code 21.
  EXPECT_EQ(Gbk("张三") + "\t1\t21\t1\t", Line_Of(general, Gbk("张三")));
  EXPECT_EQ(Gbk("未知") + "\t1\t20\t1\t", Line_Of(general, Gbk("未知")));
  EXPECT_EQ("", Line_Of(general, Gbk("东西")));
  EXPECT_EQ("", Line_Of(general, Gbk("，")));  // a corpus brings its own punctuation
}

TEST_F(DictBuilderTest, LexiconAloneKeepsItsFrequencies) {
  DictBuilder builder(nullptr);
  builder.Read_Lexicon_Text("lex", "人民 400 n\n走 200 v\n");
  EXPECT_TRUE(builder.Read_Hmm_Text("P={('B', 'n'): -0.7, ('S', 'v'): -0.7}",
                                    "P={('E', 'n'): {('S', 'v'): 0.0}, ('S', 'v'): {('B', 'n'): 0.0}}"));
  std::vector<ItemFile> files;
  ASSERT_TRUE(builder.Write_Item_Files(dir_, "", &files));
  // Without a corpus there is no token count to scale to, so 400 is written unchanged.
  EXPECT_EQ(Gbk("人民") + "\t400\t20\t400\t", Line_Of(Lines(files[0].path), Gbk("人民")));
  // The lexicon has no punctuation; the marks come in as words tagged w.
  EXPECT_EQ(Gbk("，") + "\t1000\t41\t1000\t", Line_Of(Lines(files[0].path), Gbk("，")));
  EXPECT_EQ(",\t1000\t41\t1000\t", Line_Of(Lines(files[0].path), ","));
  // v after n was the only transition of row n: its key carries the top value.
  const std::string nv = Line_Of(Lines(files[2].path), "20-38");
  ASSERT_FALSE(nv.empty());
  const size_t tab = nv.find('\t');
  EXPECT_EQ(kMaxScaled, Scaled_Value(std::stoll(nv.substr(tab + 1, nv.find('\t', tab + 1) - tab - 1))));
}

TEST_F(DictBuilderTest, ReportsWhatItDid) {
  char* buffer = nullptr;
  size_t size = 0;
  FILE* report = open_memstream(&buffer, &size);
  ASSERT_NE(nullptr, report);
  {
    DictBuilder builder(report);
    builder.Read_Corpus_Text("mini", Gbk("人民/n\n坏/zzz\n"));
    // A failed read leaves the corpus text read before it usable, as the successful write below
    // shows.
    EXPECT_FALSE(builder.Read_Corpus_File(dir_ + "/missing.txt"));
    std::vector<ItemFile> files;
    ASSERT_TRUE(builder.Write_Item_Files(dir_, "", &files));
  }
  // open_memstream makes buffer and size valid only on a flush or close, so the stream is closed
  // before they are read. The builder holds the same FILE pointer and has already gone out of
  // scope. The buffer then belongs to the test, which frees it.
  std::fclose(report);
  const std::string text(buffer, size);
  std::free(buffer);
  EXPECT_NE(std::string::npos, text.find("corpus line 2: unknown tag, skipped")) << text;
  EXPECT_NE(std::string::npos, text.find("cannot be read")) << text;
  EXPECT_NE(std::string::npos, text.find("sys_dynamicprg_dic.txt")) << text;
}

// The model lexicon's words reach the character model only: no dictionary
// gets them, the model file carries their filter, bad lines are reported.
TEST_F(DictBuilderTest, TheModelLexiconGoesToTheCharacterModelOnly) {
  char* buffer = nullptr;
  size_t size = 0;
  FILE* report = open_memstream(&buffer, &size);
  ASSERT_NE(nullptr, report);
  const std::string corpus = Gbk("人民/n  日报/n\n");
  std::vector<ItemFile> files;
  {
    DictBuilder plain(nullptr);
    plain.Read_Corpus_Text("mini", corpus);
    ASSERT_TRUE(plain.Write_Char_Model(dir_ + "/plain.bin"));
    DictBuilder builder(report);
    builder.Read_Corpus_Text("mini", corpus);
    builder.Read_Model_Lexicon_Text("lex", "深圳 100 ns\nbad\n北京 x ns\n杭州 4 ns\n");
    ASSERT_TRUE(builder.Write_Item_Files(dir_, "", &files));
    ASSERT_TRUE(builder.Write_Char_Model(dir_ + "/lexicon.bin"));
  }
  std::fclose(report);
  const std::string text(buffer, size);
  std::free(buffer);
  EXPECT_NE(std::string::npos, text.find("model lexicon line 2:")) << text;
  EXPECT_NE(std::string::npos, text.find("model lexicon line 3:")) << text;
  EXPECT_NE(std::string::npos, text.find("read 1 words (1 rarer than 5 left out), 2 lines skipped")) << text;
  for (const ItemFile& file : files) EXPECT_EQ("", Line_Of(Lines(file.path), Gbk("深圳"))) << file.path;
  const auto bytes = [](const std::string& path) { return std::filesystem::file_size(path); };
  EXPECT_EQ(bytes(dir_ + "/plain.bin") + 8 * 32768, bytes(dir_ + "/lexicon.bin"));
}

TEST_F(DictBuilderTest, WriteFailsIntoAMissingDirectory) {
  DictBuilder builder(nullptr);
  builder.Read_Corpus_Text("mini", Gbk("人民/n\n"));
  std::vector<ItemFile> files;
  // The corpus is valid, so only the path can cause this failure.
  EXPECT_FALSE(builder.Write_Item_Files(dir_ + "/no/such/dir", "", &files));
}

}  // namespace
}  // namespace kavu::dictbuild
