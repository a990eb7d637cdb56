/*
 * Checks Code_Determine against a second classifier that spells out the rules one branch at a
 * time. Expect_Same runs both over the same bytes and compares their Cut values, and it is fed
 * with every two-byte code and with random strings. Hand-written cases then fix the expected
 * output without the second classifier, and the last tests cover lengths of zero or less and the
 * functions that classify one character at a time.
 */
#include "textclass/code_determine.h"

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "textclass/char_class.h"
#include "textclass/char_predicates.h"
#include "textclass/char_tables.h"

namespace kavu {
namespace {

// The vectors include the end mark when there is one, but count does not. D6 D0 followed by a
// gives ends 2, 3, 0 and count 2.
struct Cut {
  std::vector<int32_t> ends;
  std::vector<int> classes;
  int32_t count = 0;
  bool operator==(const Cut&) const = default;
};

std::string Hex(const std::string& s) {
  std::string out;
  char buf[4];
  // The loop variable is unsigned so that D6 prints as two digits and is not sign-extended, which
  // would overflow the three characters that buf can hold besides its zero.
  for (unsigned char c : s) {
    std::snprintf(buf, sizeof buf, "%02X ", c);
    out += buf;
  }
  return out;
}

// Runs the fast path over exactly len + 1 slots; the extra slot catches a
// write past the len entries the caller provides.
Cut Fast(const std::string& text, int32_t len, bool detailed, bool punct_breaks) {
  // A negative len would become a huge size_t, so it is mapped to zero slots.
  const size_t slots = len > 0 ? static_cast<size_t>(len) : 0;
  // The fillers -7 and 77 are values that Code_Determine does not write: its ends are zero or
  // positive, and 77 is no class.
  std::vector<int32_t> ends(slots + 1, -7);
  std::vector<uint8_t> classes(slots + 1, 77);
  Cut cut;
  cut.count = Code_Determine(text.data(), len, ends.data(), classes.data(), detailed, punct_breaks);
  EXPECT_EQ(-7, ends[slots]) << "write past len: " << Hex(text);
  EXPECT_EQ(77, classes[slots]) << "write past len: " << Hex(text);
  // The end mark exists only if a slot is left: "a." gives 2 characters in 2 slots and no mark,
  // while three bytes holding 2 characters show 3 entries.
  const int32_t shown = cut.count < len ? cut.count + 1 : cut.count;  // with the end mark
  for (int32_t i = 0; i < shown; ++i) {
    cut.ends.push_back(ends[i]);
    cut.classes.push_back(classes[i]);
  }
  return cut;
}

// The classification rules written out one by one, over the fixed tables.
Cut Reference(const std::string& text, int32_t len, bool detailed, bool punct_breaks) {
  Cut cut;
  auto add = [&](int32_t end, int cls) {
    cut.ends.push_back(end);
    cut.classes.push_back(cls);
  };
  auto in = [](unsigned char b, int low, int high) { return b >= low && b <= high; };
  // Cleared at the first byte of 80 or above and not set again, which switches the period rule off
  // for the rest of the text.
  bool all_ascii = true;
  int32_t pos = 0;
  while (pos < len) {
    const char* p = text.data() + pos;
    const unsigned char b = p[0];
    // A missing trail becomes 0, which lies in none of the trail ranges. The test is against len,
    // not the size of text, because a caller may pass a shorter len.
    const unsigned char t = pos + 1 < len ? p[1] : 0;
    const int32_t r = len - pos;
    if (b < 0x80) {
      if (!detailed) {
        add(++pos, 1);
      } else if (all_ascii && b == '.' && pos < len - 1 && p[1] == ' ') {
        // One step adds two characters: ". " gives ends 1, 2 with classes 7, 10. This branch must
        // precede the punct_breaks test below, which would give the space class 7.
        add(pos + 1, 7);
        add(pos + 2, 10);
        pos += 2;
      } else {
        const char one[2] = {p[0], 0};
        int cls = 1;
        if (IsEnglishLetter(one, 1)) {
          cls = 9;
        } else if (IsNumber(one, 1)) {
          cls = 8;
        } else if (Find_In_Table(p, kAsciiSentenceSeparators, 5, nullptr, 1) ||
                   (punct_breaks && Find_In_Table(p, kAsciiPunctuation, 34, nullptr, 1))) {
          // Tab, LF, CR, ! and ? are in both ASCII tables, so separators have to be tried before
          // the other marks.
          cls = 7;
        } else if (Find_In_Table(p, kAsciiPunctuation, 34, nullptr, 1)) {
          cls = 10;
        }
        add(++pos, cls);
      }
      continue;
    }
    all_ascii = false;
    // This range lies inside the wider one tested next, so it must come first: D6 D0 gets class 2
    // here, and only pairs such as 81 40 fall through to class 3.
    if (r >= 2 && in(b, 0xA1, 0xFE) && in(t, 0xA1, 0xFE)) {
      int cls = 2;
      if (detailed) {
        const char two[3] = {p[0], p[1], 0};
        if (b == 0xA3 && (in(t, 0xE1, 0xFA) || in(t, 0xC1, 0xDA))) {
          cls = 9;
        } else if (b == 0xA3 && in(t, 0xB0, 0xB9)) {
          cls = 8;
        } else if (Find_In_Table(two, kGbkSentenceSeparators, 3, nullptr, 2)) {
          cls = 7;
        } else if (Find_In_Table(two, kGbkPunctuation, 50, nullptr, 2)) {
          cls = 10;
        }
      }
      add(pos += 2, cls);
    } else if (r >= 2 && in(b, 0x81, 0xFE) && in(t, 0x40, 0xFE)) {
      // A1 43 is in the punctuation table but ends here even in detailed mode, since its trail is
      // below A1 and the table is not consulted.
      add(pos += 2, 3);
    } else if (r >= 4 && GB18030_Determine(p)) {
      // ASCII bytes and double-byte pairs are already handled, so GB18030_Determine can succeed
      // here only through its four-byte form. The check on r keeps that form from reaching past
      // len.
      add(pos += 4, 4);
    } else {
      add(++pos, 5);
    }
  }
  // The count is taken before the end mark is added, so the mark is left out of it.
  cut.count = static_cast<int32_t>(cut.ends.size());
  if (cut.count < len) add(0, 255);
  return cut;
}

void Expect_Same(const std::string& text, int32_t len) {
  for (bool detailed : {false, true}) {
    for (bool breaks : {false, true}) {
      // A failed ASSERT leaves only this helper, which is why the looping tests ask
      // HasFatalFailure before they go on.
      ASSERT_EQ(Reference(text, len, detailed, breaks), Fast(text, len, detailed, breaks))
          << Hex(text) << " len " << len << " detailed " << detailed << " breaks " << breaks;
    }
  }
}

TEST(CodeDetermineTest, MatchesReferenceOnEveryTwoByteCode) {
  std::string text(4, '\0');
  for (int code = 0; code < 0x10000; ++code) {
    text[0] = static_cast<char>(code >> 8);
    text[1] = static_cast<char>(code & 0xFF);
    // From the second round on, 81 35 from the round before still follows the code, so this call
    // also checks that len is respected: 81 30 must be a stray byte and a digit here, but a
    // four-byte code in the call with len 4.
    Expect_Same(text, 2);
    // The same code after a high byte (period rule off) and before a tail
    // that may complete a four-byte code.
    text[2] = '\x81';
    text[3] = '\x35';
    Expect_Same(text, 4);
    if (HasFatalFailure()) return;
  }
}

TEST(CodeDetermineTest, MatchesReferenceOnRandomBytes) {
  // The fixed seed gives the same strings on each run, so a failure can be repeated.
  std::mt19937 rng(20240601);
  // About half of the bytes come from this list of range edges and period-rule characters, because
  // uniform bytes would seldom form ". " or a four-byte code.
  const unsigned char kBiased[] = {'.', ' ', '!', ',', '%', '_', 'a', 'Z', '5', '\t', 0x00, 0x30,
                                   0x39, 0x40, 0x7F, 0x80, 0x81, 0xA1, 0xA3, 0xB0, 0xC1, 0xE1,
                                   0xFE, 0xFF};
  for (int round = 0; round < 20000; ++round) {
    std::string text(rng() % 24, '\0');
    for (char& c : text) {
      c = static_cast<char>(rng() % 2 ? rng() % 256 : kBiased[rng() % sizeof kBiased]);
    }
    const int32_t size = static_cast<int32_t>(text.size());
    Expect_Same(text, size);
    // A random shorter len can cut through a double-byte or four-byte character. The + 1 lets the
    // full size be drawn and avoids a modulo by zero for the empty string.
    Expect_Same(text, static_cast<int32_t>(rng() % (size + 1)));
    if (HasFatalFailure()) return;
  }
}

struct Case {
  const char* name;
  std::string text;
  bool detailed;
  bool punct_breaks;
  std::vector<int32_t> ends;  // with the end mark 0 when there is room
  std::vector<int> classes;
};

TEST(CodeDetermineTest, Cases) {
  const Case kCases[] = {
      {"zhong then a", "\xD6\xD0" "a", false, false, {2, 3, 0}, {2, 1, 255}},
      {"period then space", "Hi. Yes", true, false, {1, 2, 3, 4, 5, 6, 7}, {9, 9, 7, 10, 9, 9, 9}},
      {"period rule off after a high byte", "\xD6\xD0" ". a", true, false, {2, 3, 4, 5, 0},
       {2, 10, 10, 9, 255}},
      {"period rule beats punct breaks", ". ", true, true, {1, 2}, {7, 10}},
      {"period last byte", "a.", true, false, {1, 2}, {9, 10}},
      {"percent and underscore", "%_", true, false, {1, 2}, {1, 1}},
      {"full-width letters and digit", "\xA3\xC1\xA3\xC2\xA3\xB1", true, false, {2, 4, 6, 0},
       {9, 9, 8, 255}},
      {"full-width as simple", "\xA3\xC1\xA3\xB1", false, false, {2, 4, 0}, {2, 2, 255}},
      {"ideographic full stop and comma", "\xA1\xA3\xA3\xAC", true, false, {2, 4, 0}, {7, 10, 255}},
      {"A1 43 is class 3", "\xA1\x43", true, false, {2, 0}, {3, 255}},
      {"lone lead at the end", "a\xD6", true, false, {1, 2}, {9, 5}},
      {"four-byte code", "\x81\x30\x81\x30", true, false, {4, 0}, {4, 255}},
      {"truncated four-byte, detailed", "\x81\x30\x81", true, false, {1, 2, 3}, {5, 8, 5}},
      {"truncated four-byte, simple", "\x81\x30\x81", false, false, {1, 2, 3}, {5, 1, 5}},
      {"comma with punct breaks", ",", true, true, {1}, {7}},
      {"comma without", ",", true, false, {1}, {10}},
      {"separators", "\t!?\n", true, false, {1, 2, 3, 4}, {7, 7, 7, 7}},
      {"stray 80 and FF", "\x80\xFF", true, false, {1, 2}, {5, 5}},
      {"trail 7F is class 3", "\x81\x7F", true, false, {2, 0}, {3, 255}},
  };
  for (const Case& c : kCases) {
    const int32_t len = static_cast<int32_t>(c.text.size());
    Cut want{c.ends, c.classes, static_cast<int32_t>(c.classes.size())};
    // The size of classes counts the end mark as well, so it is taken off again: classes 2, 1, 255
    // mean 2 characters.
    if (want.classes.back() == 255) --want.count;
    EXPECT_EQ(want, Fast(c.text, len, c.detailed, c.punct_breaks)) << c.name;
  }
}

TEST(CodeDetermineTest, NonPositiveLengthWritesNothing) {
  for (int32_t len : {0, -1, -100}) {
    int32_t end = -7;
    uint8_t cls = 77;
    EXPECT_EQ(0, Code_Determine("abc", len, &end, &cls, true, false));
    EXPECT_EQ(-7, end);
    EXPECT_EQ(77, cls);
  }
}

TEST(CodeDetermineTest, ClassifyAtAgreesWithCodeDetermine) {
  // The text holds no period followed by a space, because Code_Determine would apply a rule there
  // that Classify_Detailed_At ignores.
  const std::string text = "Hi\xD6\xD0\xA3\xC1,\x81\x30\x81\x30\xA1\xA3\xFF" "5\xD6";
  const auto* begin = reinterpret_cast<const uint8_t*>(text.data());
  const auto* end = begin + text.size();
  const Cut simple = Fast(text, static_cast<int32_t>(text.size()), false, false);
  const Cut detailed = Fast(text, static_cast<int32_t>(text.size()), true, true);
  const uint8_t* p = begin;
  for (int32_t i = 0; i < simple.count; ++i) {
    int width = 0;
    EXPECT_EQ(simple.classes[i], Classify_At(p, end, &width)) << i;
    int detailed_width = 0;
    EXPECT_EQ(detailed.classes[i], Classify_Detailed_At(p, end, &detailed_width, true)) << i;
    // Detailed mode changes classes but not cuts, which is what lets one index and one pointer
    // serve both results.
    EXPECT_EQ(width, detailed_width);
    p += width;
    EXPECT_EQ(simple.ends[i], p - begin) << i;
  }
  // The last byte is a lead without a trail. It must count as one stray byte, so that the walk
  // stops exactly at the end.
  EXPECT_EQ(end, p);
}

}  // namespace
}  // namespace kavu
