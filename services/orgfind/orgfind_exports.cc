// extern "C" entry points of libOrgFind.so: wrap the caller's arrays, run the
// rules, write the fields back. Nothing throws out of them: a failure inside
// gives 0 fields.
#include <cstring>
#include <exception>

#include "OrgFind.h"
#include "author_fields.h"
#include "field_arrays.h"
#include "lexicon.h"
#include "resume_fields.h"
#include "tagged_text.h"

using kavu::orgfind::Candidate;
using kavu::orgfind::FieldArrays;
using kavu::orgfind::Lexicon;
using kavu::orgfind::TaggedText;

extern "C" {

ORGFIND_EXPORT void OrgFind_Set_Lookup(OrgFind_Lookup lookup) { kavu::orgfind::Register_Lookup(lookup); }

ORGFIND_EXPORT int32_t AuthorOrgIndexing_822(const char* text, int32_t n, const int32_t* word_ends,
                                             const int16_t* pos, int32_t* starts, int32_t* ends,
                                             uint16_t* types, uint16_t* work1, uint16_t* work2,
                                             int32_t org_handle, uint16_t* scores,
                                             int32_t sheng_handle) {
  if (text == nullptr || n <= 0) return 0;
  try {
    const TaggedText tagged(text, n, word_ends, pos);
    const OrgFind_Lookup lookup = kavu::orgfind::Registered_Lookup();
    const std::vector<Candidate> found = kavu::orgfind::Find_Author_Candidates(
        tagged, Lexicon(lookup, org_handle), Lexicon(lookup, sheng_handle));
    return kavu::orgfind::Write_Fields(found, n, {starts, ends, types, scores, work1, work2});
  } catch (...) {
    return 0;
  }
}

ORGFIND_EXPORT int32_t AuthorOrgInfo(const char* text, int32_t n, int32_t count, int32_t* starts,
                                     int32_t* ends, uint16_t* types, uint16_t* work1,
                                     uint16_t* work2, uint16_t* scores, int32_t /*org_handle*/,
                                     uint16_t* status) {
  if (text == nullptr || n <= 0) return 0;
  try {
    const FieldArrays arrays{starts, ends, types, scores, work1, work2};
    int32_t units = 0;
    const std::vector<Candidate> fields = kavu::orgfind::Resolve_Author_Fields(
        kavu::orgfind::Read_Fields(count, n, std::strlen(text), arrays), &units);
    if (status != nullptr) *status = static_cast<uint16_t>(units);
    return kavu::orgfind::Write_Fields(fields, n, arrays);
  } catch (...) {
    return 0;
  }
}

ORGFIND_EXPORT int32_t AuthorResumeIndexing(const char* text, int32_t n, const int32_t* word_ends,
                                            const int16_t* pos, int32_t* starts, int32_t* ends,
                                            uint16_t* types, uint16_t* scores, int32_t* result,
                                            void* /*extra*/) {
  if (text == nullptr || n <= 0) return 0;
  try {
    const TaggedText tagged(text, n, word_ends, pos);
    const int32_t written = kavu::orgfind::Write_Fields(kavu::orgfind::Find_Resume_Fields(tagged), n,
                                                        {starts, ends, types, scores, nullptr, nullptr});
    if (result != nullptr) *result = written;
    return written;
  } catch (...) {
    return 0;
  }
}

}  // extern "C"
