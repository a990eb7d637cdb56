#include "recognize/latin_spans.h"

#include <cstdint>
#include <string_view>

namespace kavu {

namespace {

uint32_t Lower(uint32_t code) { return code >= 'A' && code <= 'Z' ? code + ('a' - 'A') : code; }

// Whether the characters from i spell `word` (ASCII, any letter case).
bool Spells(const BodyChars& c, int32_t i, std::string_view word) {
  if (i + static_cast<int32_t>(word.size()) > c.size()) return false;
  for (size_t k = 0; k < word.size(); ++k) {
    if (Lower(c.code(i + static_cast<int32_t>(k))) != static_cast<uint8_t>(word[k])) return false;
  }
  return true;
}

// Characters an address may hold: printable ASCII but for quotes and
// brackets; full-width punctuation ends it (a ， after a URL).
bool Address_Char(const BodyChars& c, int32_t i) {
  if (i >= c.size() || (c.folded(i) && c.kind(i) == CharKind::kPunct)) return false;
  const uint32_t code = c.code(i);
  if (code <= 0x20 || code >= 0x7F) return false;
  switch (code) {
    case '"': case '\'': case '<': case '>': case '(': case ')': case '[': case ']':
    case '{': case '}': case '`': case '\\': case '|': case '^':
      return false;
    default:
      return true;
  }
}

// Punctuation that ends a sentence rather than an address.
bool Closing_Punct(uint32_t code) {
  return code == '.' || code == ',' || code == ';' || code == ':' || code == '!' || code == '?';
}

// The last character of the address-like run from i, without closing punctuation.
int32_t Address_Run_Last(const BodyChars& c, int32_t i) {
  int32_t j = i;
  while (Address_Char(c, j)) ++j;
  while (j - 1 > i && Closing_Punct(c.code(j - 1))) --j;
  return j - 1;
}

bool Starts_Url(const BodyChars& c, int32_t i) {
  for (std::string_view scheme : {"http://", "https://", "ftp://", "www."}) {
    if (Spells(c, i, scheme) && c.Alnum_At(i + static_cast<int32_t>(scheme.size()))) return true;
  }
  return false;
}

// ASCII punctuation (not a folded full-width form) among `marks`.
bool Ascii_Mark(const BodyChars& c, int32_t k, std::string_view marks) {
  return k >= 0 && k < c.size() && !c.folded(k) && c.code(k) < 0x80 &&
         marks.find(static_cast<char>(c.code(k))) != std::string_view::npos;
}

bool Local_Char(const BodyChars& c, int32_t k) { return c.Alnum_At(k) || Ascii_Mark(c, k, "._-+"); }

bool Domain_Char(const BodyChars& c, int32_t k) { return c.Alnum_At(k) || Ascii_Mark(c, k, ".-"); }

// An e-mail address whose local part runs from i up to the '@' at `at`: a
// domain with an inner dot after it. Its last character, or -1.
int32_t Email_Last(const BodyChars& c, int32_t at) {
  int32_t end = at + 1;
  while (Domain_Char(c, end)) ++end;
  int32_t last = end - 1;
  while (last > at && !c.Alnum_At(last)) --last;
  for (int32_t k = at + 2; k < last; ++k) {
    if (c.code(k) == '.' && c.Alnum_At(k - 1) && c.Alnum_At(k + 1)) return last;
  }
  return -1;
}

// A word of letters and digits from i, joined by inner - . _; its last
// character, and whether it holds a letter.
int32_t Word_Last(const BodyChars& c, int32_t i, bool* has_letter) {
  int32_t j = i;
  *has_letter = false;
  for (;;) {
    while (c.Alnum_At(j)) {
      *has_letter = *has_letter || c.kind(j) == CharKind::kLetter;
      ++j;
    }
    const bool joiner = j < c.size() && (c.code(j) == '-' || c.code(j) == '.' || c.code(j) == '_');
    if (!joiner || !c.Alnum_At(j + 1)) break;
    ++j;
  }
  return j - 1;
}

}  // namespace

void Find_Latin_Spans(const BodyChars& chars, std::vector<RecognisedSpan>* out) {
  // Every start inside one run of local-part characters reaches the same
  // end: it is looked at once, so a long run costs linear time.
  int32_t local_end = -1;
  bool local_at = false;
  for (int32_t i = 0; i < chars.size();) {
    if (!chars.Alnum_At(i) || chars.Alnum_At(i - 1)) {
      ++i;
      continue;
    }
    if (Starts_Url(chars, i)) {
      const int32_t last = Address_Run_Last(chars, i);
      out->push_back({i, last, kTagLatin, kAddressScore});
      i = last + 1;
      continue;
    }
    if (i >= local_end) {
      for (local_end = i; Local_Char(chars, local_end);) ++local_end;
      local_at = Ascii_Mark(chars, local_end, "@");
    }
    const int32_t email = local_at ? Email_Last(chars, local_end) : -1;
    if (email >= 0) {
      out->push_back({i, email, kTagLatin, kAddressScore});
      i = email + 1;
      continue;
    }
    local_at = false;  // the domain does not change with the start
    bool has_letter = false;
    const int32_t last = Word_Last(chars, i, &has_letter);
    if (has_letter) out->push_back({i, last, kTagLatin, kLatinScore});
    i = last + 1;
  }
}

}  // namespace kavu
