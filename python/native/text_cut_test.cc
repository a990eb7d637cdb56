// Cut_Text over a stand-in for the engine's KAVU_User_Sect_Text that cuts
// each line into words of two characters (the last may have one) tagged by
// their byte count: the words must come back as slices of the UTF-8 text,
// the same on any number of threads, with zero characters as words of
// their own; a failing or misbehaving engine call is reported.
#include "text_cut.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "gb18030_encoder.h"
#include "test_util/gbk.h"

namespace kavu_python {
namespace {

constexpr int16_t kZeroTag = 42;

std::string Utf8_Of(uint32_t code) {
  std::string out;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | code >> 6);
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | code >> 12);
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
  return out;
}

// A four-byte GB18030-shaped code for the first plane's code `code`.
std::string Four_Bytes(uint32_t code) {
  return {static_cast<char>(0x81 + code / 12600), static_cast<char>(0x30 + code / 1260 % 10),
          static_cast<char>(0x81 + code / 10 % 126), static_cast<char>(0x30 + code % 10)};
}

// The encoder with iconv's codes (the module takes Python's codec's), and
// codes of the same shape where iconv has none.
const Gb18030Encoder& Encoder() {
  static const Gb18030Encoder* encoder = [] {
    std::string plane;
    for (uint32_t code = 0; code < 0x10000; ++code) {
      if (code >= 0xD800 && code <= 0xDFFF) continue;
      try {
        plane += kavu::test_util::Gbk(Utf8_Of(code));
      } catch (const std::runtime_error&) {
        plane += Four_Bytes(code);
      }
    }
    auto* loaded = new Gb18030Encoder;
    EXPECT_TRUE(loaded->Load_Bmp(plane));
    return loaded;
  }();
  return *encoder;
}

int16_t Gb_Bytes(const std::string& utf8) {
  std::string gb;
  Encoder().Encode(utf8, &gb);
  return static_cast<int16_t>(gb.size());
}

// Words of two characters per line, as KAVU_User_Sect_Text reports words.
int32_t Pairs_Of_Characters(const char* text, int32_t length, int32_t, int32_t, uint32_t, char* words,
                            int32_t words_capacity, int32_t* ids, int16_t* pos, int32_t capacity,
                            int32_t* distinct, int32_t* used) {
  std::unordered_map<std::string, int32_t> numbers;
  int32_t count = 0;
  *distinct = 0;
  *used = 0;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  const unsigned char* const end = p + length;
  while (p < end) {
    const unsigned char* const start = p;
    for (int chars = 0; chars < 2 && p < end; ++chars) {
      const bool line_end = *p == '\n';
      p += Gb18030_Char_Bytes(p);
      if (line_end) break;
    }
    const std::string word(reinterpret_cast<const char*>(start), static_cast<size_t>(p - start));
    auto found = numbers.find(word);
    if (found == numbers.end()) {
      if (*used + static_cast<int32_t>(word.size()) + 1 > words_capacity) return -2;
      std::memcpy(words + *used, word.c_str(), word.size() + 1);
      *used += static_cast<int32_t>(word.size()) + 1;
      found = numbers.emplace(word, (*distinct)++).first;
    }
    if (count >= capacity) return -2;
    ids[count] = found->second;
    pos[count++] = static_cast<int16_t>(word.size());
  }
  return count;
}

int32_t Failing(const char*, int32_t, int32_t, int32_t, uint32_t, char*, int32_t, int32_t*, int16_t*, int32_t,
                int32_t*, int32_t*) {
  return -1;
}

// One word of the first byte alone: it ends inside a character.
int32_t Splitting(const char* text, int32_t, int32_t, int32_t, uint32_t, char* words, int32_t, int32_t* ids,
                  int16_t* pos, int32_t, int32_t* distinct, int32_t* used) {
  words[0] = text[0];
  words[1] = '\0';
  ids[0] = 0;
  pos[0] = 1;
  *distinct = 1;
  *used = 2;
  return 1;
}

CutResult Cut(SectTextCall call, std::string_view utf8, int threads) {
  CutRequest request;
  request.sect_text = call;
  request.encoder = &Encoder();
  request.zero_tag = kZeroTag;
  request.threads = threads;
  return Cut_Text(request, utf8);
}

// (word, tag) of each word, the words taken from the text by their slices.
std::vector<std::pair<std::string, int16_t>> Words(std::string_view utf8, const CutResult& result) {
  std::vector<std::pair<std::string, int16_t>> words;
  for (size_t k = 0; k < result.ids.size(); ++k) {
    const Slice slice = result.vocabulary[static_cast<size_t>(result.ids[k])];
    words.emplace_back(std::string(utf8.substr(slice.begin, slice.size)), result.tags[k]);
  }
  return words;
}

// Lines of different lengths with characters of one, two and four bytes in
// GB18030 ("𠀀" and "ÿ" have four) and zero characters, long enough for
// many pieces.
std::string Mixed_Text() {
  std::string text;
  for (int line = 0; line < 8000; ++line) {
    for (int k = 0; k < line % 11; ++k) text += "研究生命𠀀ÿ€a";
    if (line % 997 == 0) text += std::string(1, '\0') + "零" + std::string(2, '\0');
    text += line % 3 == 0 ? "\r\n" : "\n";
  }
  return text;
}

TEST(TextCutTest, WordsAreSlicesOfTheTextAndZerosWordsOfTheirOwn) {
  const std::string text = Mixed_Text();
  const CutResult result = Cut(Pairs_Of_Characters, text, 3);  // pieces whose words are merged
  ASSERT_EQ(result.status, CutStatus::kOk);
  std::string joined;
  for (const auto& [word, tag] : Words(text, result)) {
    joined += word;
    if (word == std::string(1, '\0')) {
      EXPECT_EQ(tag, kZeroTag);
    } else {
      EXPECT_EQ(tag, Gb_Bytes(word)) << word;
    }
  }
  EXPECT_EQ(joined, text);
  // A word that recurs across pieces is one entry of the vocabulary.
  std::unordered_map<std::string, int> seen;
  for (const Slice& slice : result.vocabulary) ++seen[text.substr(slice.begin, slice.size)];
  for (const auto& [word, times] : seen) EXPECT_EQ(times, 1) << word;
}

TEST(TextCutTest, ThreadsGiveWhatOneThreadGives) {
  const std::string text = Mixed_Text();
  const auto expected = Words(text, Cut(Pairs_Of_Characters, text, 1));
  for (const int threads : {2, 3, 8}) {
    const CutResult result = Cut(Pairs_Of_Characters, text, threads);
    ASSERT_EQ(result.status, CutStatus::kOk);
    EXPECT_EQ(Words(text, result), expected) << threads << " threads";
  }
}

TEST(TextCutTest, EmptyTextHasNoWords) {
  const CutResult result = Cut(Pairs_Of_Characters, "", 4);
  EXPECT_EQ(result.status, CutStatus::kOk);
  EXPECT_TRUE(result.ids.empty());
}

TEST(TextCutTest, EngineFailureAndWordsOffTheCharactersAreReported) {
  EXPECT_EQ(Cut(Failing, "研究\n生命\n", 1).status, CutStatus::kEngineFailed);
  EXPECT_EQ(Cut(Splitting, "研究", 1).status, CutStatus::kNotCovered);
  EXPECT_EQ(Cut(Splitting, "ab", 1).status, CutStatus::kNotCovered);  // words short of the text
}

TEST(TextCutTest, GroupByTagMakesEachWordAndTagOnce) {
  const std::string text = "研究生命研究生命\n研究\n";
  CutResult result = Cut(Pairs_Of_Characters, text, 1);
  const auto words = Words(text, result);
  const std::vector<TaggedWord> pairs = Group_By_Tag(&result);
  ASSERT_EQ(result.ids.size(), words.size());
  std::vector<std::pair<std::string, int16_t>> regrouped;
  for (const int32_t id : result.ids) {
    const TaggedWord pair = pairs[static_cast<size_t>(id)];
    const Slice slice = result.vocabulary[static_cast<size_t>(pair.word)];
    regrouped.emplace_back(text.substr(slice.begin, slice.size), pair.tag);
  }
  EXPECT_EQ(regrouped, words);
  EXPECT_EQ(pairs.size(), 3u);  // 研究 生命 研究 生命 \n 研究 \n
}

}  // namespace
}  // namespace kavu_python
