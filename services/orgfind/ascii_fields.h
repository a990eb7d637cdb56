// Fields written in ASCII inside a GBK text: e-mail addresses, web
// addresses, telephone and fax numbers and six-digit postal codes. Only
// single-byte characters take part, so trail bytes of double-byte characters
// never match.
#ifndef ORGFIND_ASCII_FIELDS_H_
#define ORGFIND_ASCII_FIELDS_H_

#include <vector>

#include "candidate.h"
#include "tagged_text.h"

namespace kavu::orgfind {

// Appends the e-mail (9), web address (22), telephone (12), fax (8) and
// postal code (11) candidates of `text`, in text order per kind.
void Find_Ascii_Fields(const TaggedText& text, std::vector<Candidate>* out);

}  // namespace kavu::orgfind

#endif  // ORGFIND_ASCII_FIELDS_H_
