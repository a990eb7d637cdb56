// Person names (type 0): runs of words tagged nr within one segment, two to
// four characters long; and, in author lists, segments of two or three
// double-byte characters that begin with a common surname.
#ifndef ORGFIND_PERSON_NAMES_H_
#define ORGFIND_PERSON_NAMES_H_

#include <cstdint>
#include <vector>

#include "candidate.h"
#include "tagged_text.h"

namespace kavu::orgfind {

inline constexpr uint16_t kScoreTaggedName = 90;
inline constexpr uint16_t kScoreSurnameName = 60;

// Runs of nr words.
void Find_Tagged_Names(const TaggedText& text, std::vector<Candidate>* out);

// Segments that hold nothing but a surname and one or two more double-byte
// characters (ASCII marks such as author numbers around them are allowed),
// with `score`.
void Find_Surname_Segments(const TaggedText& text, uint16_t score, std::vector<Candidate>* out);

// The character at pos is one of the built-in surnames.
bool Is_Surname_At(const TaggedText& text, size_t pos);

}  // namespace kavu::orgfind

#endif  // ORGFIND_PERSON_NAMES_H_
