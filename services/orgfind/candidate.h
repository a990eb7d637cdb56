// Candidate: one typed field found by a rule, a byte range of the text, and
// the field types and scores the rules give (README.md lists them).
#ifndef ORGFIND_CANDIDATE_H_
#define ORGFIND_CANDIDATE_H_

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kavu::orgfind {

// Field types: indexes of AUTHOR_INFO_TYPE_KAVU.
enum FieldType : uint16_t {
  kName = 0,
  kSex = 1,
  kNativePlace = 2,
  kNativePlace2 = 3,
  kEducation = 4,
  kDegree = 5,
  kBirthDate = 6,
  kResearchField = 7,
  kContact = 8,
  kEmail = 9,
  kAddress = 10,
  kPostcode = 11,
  kPhone = 12,
  kSchool = 13,
  kParty = 14,
  kNation = 15,
  kUnit1 = 16,
  kUnit2 = 17,
  kUnit3 = 18,
  kUnit4 = 19,
  kProvince = 20,
  kCity = 21,
  kWebsite = 22,
  kUnitPostcode = 23,
  kTitle = 24,
  kPost = 25,
  kSpecialPost = 27,
  kGraduationYear = 28,
};

struct Candidate {
  size_t start = 0;
  size_t end = 0;
  uint16_t type = 0;
  uint16_t score = 0;
  uint16_t segment = 0;
  uint16_t group = 0;
};

// Keeps, of overlapping candidates, the one whose type ranks first in the
// order e-mail, web address, telephone, contact, postal codes, units, name,
// then the rest; ties go to the earlier and then the longer candidate.
// Returns the kept ones in text order.
std::vector<Candidate> Drop_Overlaps(std::vector<Candidate> candidates);

}  // namespace kavu::orgfind

#endif  // ORGFIND_CANDIDATE_H_
