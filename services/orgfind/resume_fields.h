// The résumé rules: labelled fields ("性别：男"), the person's name, sex,
// birth date, native place ("江苏南京人"), graduation school and year, and
// terms for education, degree, professional title, party and nation.
#ifndef ORGFIND_RESUME_FIELDS_H_
#define ORGFIND_RESUME_FIELDS_H_

#include <vector>

#include "candidate.h"
#include "tagged_text.h"

namespace kavu::orgfind {

// The fields of a résumé text, without overlaps, in text order.
std::vector<Candidate> Find_Resume_Fields(const TaggedText& text);

}  // namespace kavu::orgfind

#endif  // ORGFIND_RESUME_FIELDS_H_
