// The author and affiliation rules: candidates from the ASCII, place, unit
// and name rules, and their resolution into the final fields.
#ifndef ORGFIND_AUTHOR_FIELDS_H_
#define ORGFIND_AUTHOR_FIELDS_H_

#include <cstdint>
#include <vector>

#include "candidate.h"
#include "lexicon.h"
#include "tagged_text.h"

namespace kavu::orgfind {

// Every candidate of the text, in text order.
std::vector<Candidate> Find_Author_Candidates(const TaggedText& text, const Lexicon& org,
                                              const Lexicon& sheng);

// Drops overlapping candidates and gives the final types: within a group the
// first unit is a first-level unit (16) and each later one a level deeper
// (17, 18, then 19), except that a unit with a level-1 suffix in a new
// segment starts a new unit chain; postal codes in a group with a unit
// become unit postal codes (23). *units receives the number of unit chains.
std::vector<Candidate> Resolve_Author_Fields(std::vector<Candidate> candidates, int32_t* units);

}  // namespace kavu::orgfind

#endif  // ORGFIND_AUTHOR_FIELDS_H_
