/*
 * Splits a lexicon line into blank-separated fields and checks the frequency before storing word
 * and tag, so a refused line leaves those two untouched.
 */
#include "dictbuild/jieba_lexicon.h"

#include <vector>

#include "dictbuild/blank_fields.h"

namespace kavu::dictbuild {
namespace {

bool Parse_Count(std::string_view s, int64_t* value) {
  // Fifteen digits stay below 10^15, so v cannot overflow 64 bits. Signs and decimal points fail
  // the digit test, and zero is refused at the end.
  if (s.empty() || s.size() > 15) return false;
  int64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  *value = v;
  return v > 0;
}

}  // namespace

bool Parse_Lexicon_Line(std::string_view line, LexiconEntry* out, std::string* error) {
  const std::vector<std::string_view> fields = Blank_Fields(line);
  if (fields.size() < 2 || fields.size() > 3) {
    *error = fields.size() < 2 ? "word or frequency missing" : "more than three fields";
    return false;
  }
  if (!Parse_Count(fields[1], &out->frequency)) {
    *error = "frequency is not a positive number";
    return false;
  }
  out->word = std::string(fields[0]);
  out->tag = fields.size() == 3 ? std::string(fields[2]) : std::string("n");
  return true;
}

}  // namespace kavu::dictbuild
