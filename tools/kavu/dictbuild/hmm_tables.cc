/*
 * Parses the two dictionary literals into maps with one cursor that moves forward over the text.
 * Begin finds the opening brace, the table methods hand a value parser to the shared Dict loop,
 * and At_End refuses anything but blanks after the closing brace. The transition table reuses the
 * start-table parser for each of its rows. Results go straight into the caller's maps, which are
 * not cleared first and may be partly filled when parsing fails.
 */
#include "dictbuild/hmm_tables.h"

#include <cctype>
#include <cstdlib>

namespace kavu::dictbuild {
namespace {

// Recursive-descent reader of the two literal shapes: {state: number, ...}
// and {state: {state: number, ...}, ...}.
class LiteralReader {
 public:
  explicit LiteralReader(std::string_view text) : text_(text) {}

  // Skips the "P=" assignment in front of the literal.
  bool Begin() {
    pos_ = text_.find('{');
    return pos_ != std::string_view::npos;
  }

  // operator[] creates the entry before its number is parsed; a state that occurs twice keeps the
  // later number.
  bool Start_Table(std::map<HmmState, double>* out) {
    return Dict([&](const HmmState& s) { return Number(&(*out)[s]); });
  }

  // The row is created even for an empty {}, so a state without transitions still appears in the
  // table.
  bool Trans_Table(std::map<HmmState, std::map<HmmState, double>>* out) {
    return Dict([&](const HmmState& s) { return Start_Table(&(*out)[s]); });
  }

  bool At_End() {
    Skip_Space();
    return pos_ == text_.size();
  }

 private:
  // `value` runs just after the colon and must consume exactly one value, leaving the cursor at
  // the comma or closing brace.
  template <typename ValueFn>
  bool Dict(ValueFn value) {
    if (!Eat('{')) return false;
    if (Eat('}')) return true;
    for (;;) {
      HmmState state;
      if (!State(&state) || !Eat(':') || !value(state)) return false;
      if (Eat('}')) return true;
      if (!Eat(',')) return false;
      if (Eat('}')) return true;  // trailing comma
    }
  }

  bool State(HmmState* state) {
    std::string position;
    if (!Eat('(') || !Quoted(&position) || !Eat(',') || !Quoted(&state->second) || !Eat(')')) {
      return false;
    }
    // The size test comes first so that position[0] is never read from an empty string.
    if (position.size() != 1 || std::string_view("BMES").find(position[0]) == std::string_view::npos) {
      return false;
    }
    state->first = position[0];
    return true;
  }

  bool Quoted(std::string* out) {
    Skip_Space();
    if (pos_ >= text_.size() || (text_[pos_] != '\'' && text_[pos_] != '"')) return false;
    const char quote = text_[pos_++];
    // The string ends at the next quote of the kind that opened it; backslash escapes are not
    // interpreted.
    const size_t end = text_.find(quote, pos_);
    if (end == std::string_view::npos) return false;
    *out = std::string(text_.substr(pos_, end - pos_));
    pos_ = end + 1;
    return true;
  }

  bool Number(double* value) {
    Skip_Space();
    // strtod needs a terminated string, which a string_view does not promise, so at most 32
    // characters are copied. The cursor then advances only by what strtod used.
    const std::string rest(text_.substr(pos_, 32));
    char* end = nullptr;
    *value = std::strtod(rest.c_str(), &end);
    if (end == rest.c_str()) return false;
    pos_ += static_cast<size_t>(end - rest.c_str());
    return true;
  }

  // Moves past blanks in either case but takes `c` only on a match, so callers can try one
  // character after another.
  bool Eat(char c) {
    Skip_Space();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  void Skip_Space() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }

  std::string_view text_;
  size_t pos_ = 0;
};

bool Fail(std::string* error, const char* why) {
  *error = why;
  return false;
}

}  // namespace

bool Parse_Hmm_Start(std::string_view text, HmmTables* tables, std::string* error) {
  LiteralReader reader(text);
  if (!reader.Begin() || !reader.Start_Table(&tables->start) || !reader.At_End()) {
    return Fail(error, "not a {state: number} literal");
  }
  return true;
}

bool Parse_Hmm_Trans(std::string_view text, HmmTables* tables, std::string* error) {
  LiteralReader reader(text);
  if (!reader.Begin() || !reader.Trans_Table(&tables->trans) || !reader.At_End()) {
    return Fail(error, "not a {state: {state: number}} literal");
  }
  return true;
}

}  // namespace kavu::dictbuild
