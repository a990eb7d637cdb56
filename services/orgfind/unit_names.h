// Units (organisations) of an affiliation text. A unit ends at the end of a
// word where a unit suffix ends: an entry of the "org" dictionary
// (information: level 1 whole unit or 2 part of one, optionally TAB "name"
// for a full unit name) or, failing that, a built-in suffix. It starts where
// its segment starts or the previous unit of the segment ended, after leading
// ASCII characters and full-form place names (ending in 省, 市, 区 or 县).
// A level-2 unit whose text holds a level-1 suffix with text on both sides
// is split there (中国科学院 | 计算技术研究所), within a word or across words.
// Candidates carry the suffix level as their type: 16 for level 1, 17 for 2;
// the final levels are given by Resolve_Author_Fields.
#ifndef ORGFIND_UNIT_NAMES_H_
#define ORGFIND_UNIT_NAMES_H_

#include <vector>

#include "candidate.h"
#include "lexicon.h"
#include "tagged_text.h"

namespace kavu::orgfind {

// `places` are the candidates of Find_Places, in text order.
void Find_Units(const TaggedText& text, const Lexicon& org, const std::vector<Candidate>& places,
                std::vector<Candidate>* out);

}  // namespace kavu::orgfind

#endif  // ORGFIND_UNIT_NAMES_H_
