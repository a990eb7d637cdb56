#include "dictbuild/punctuation.h"

#include <string_view>

#include "dictbuild/tag_codes.h"

namespace kavu::dictbuild {
namespace {

// The two-byte marks (the ideographic space A1A1 left out: it is a blank).
constexpr std::string_view kGbkMarks[] = {
    "\xA1\xA2", "\xA1\xA3", "\xA1\xA4", "\xA1\xAA", "\xA1\xAB", "\xA1\xAD", "\xA1\xAE",
    "\xA1\xAF", "\xA1\xB0", "\xA1\xB1", "\xA1\xB2", "\xA1\xB3", "\xA1\xB4", "\xA1\xB5", "\xA1\xB6",
    "\xA1\xB7", "\xA1\xB8", "\xA1\xB9", "\xA1\xBA", "\xA1\xBB", "\xA1\xBC", "\xA1\xBD", "\xA1\xBE",
    "\xA1\xBF", "\xA1\xC1", "\xA1\xC3", "\xA1\xC9", "\xA1\xD9", "\xA1\xDC", "\xA1\xDD", "\xA1\xE3",
    "\xA1\xF0", "\xA3\xA1", "\xA3\xA7", "\xA3\xA8", "\xA3\xA9", "\xA3\xAC", "\xA3\xAD", "\xA3\xAE",
    "\xA3\xBA", "\xA3\xBB", "\xA3\xBC", "\xA3\xBE", "\xA3\xBF", "\xA3\xDB", "\xA3\xDD", "\xA3\xFB",
    "\xA3\xFD",
};
constexpr std::string_view kAsciiMarks = "!\"#$&'()*+,-./:;<=>?@[\\]^`{|}~";

}  // namespace

int Add_Missing_Punctuation(LexiconCounts* words) {
  const int w = Tag_Code("w");
  int added = 0;
  auto add = [&](std::string_view mark) {
    if (!words->Tags_Of(mark).empty()) return;
    words->Add(mark, w, kPunctuationCount);
    ++added;
  };
  for (std::string_view mark : kGbkMarks) add(mark);
  for (size_t i = 0; i < kAsciiMarks.size(); ++i) add(kAsciiMarks.substr(i, 1));
  return added;
}

}  // namespace kavu::dictbuild
