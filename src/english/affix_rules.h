// Base-form candidates of an English token: the token itself, then the token
// without an English prefix ("a", "un"), or, when no prefix matched, the stems
// that the inflection suffixes (".", "ed", "ing", "s" and the "es" forms,
// "'s") leave. Candidates are described, not copied: each is a span of the
// token followed by a short tail, so building a list never allocates.
// Thread safety: pure.
#ifndef KAVU_ENGLISH_AFFIX_RULES_H_
#define KAVU_ENGLISH_AFFIX_RULES_H_

#include <cstdint>
#include <string_view>

namespace kavu {

// The bytes token[from, from + length) followed by tail.
struct Candidate {
  int32_t from = 0;
  int32_t length = 0;
  char tail[3] = {};

  int32_t size() const;
  // Writes the candidate (no terminator) to buffer and returns its size.
  // REQUIRES: buffer holds size() bytes; token is the one it was made from.
  int32_t Write(std::string_view token, char* buffer) const;
};

// The candidates of one token, in generation order. A candidate is never
// longer than its token.
class CandidateList {
 public:
  // The token, a prefix candidate or else at most four stems.
  static constexpr int32_t kMaxCandidates = 5;

  void Clear() { count_ = 0; }
  // Adds token[from, from + length) + tail (at most two bytes).
  void Add(int32_t from, int32_t length, const char* tail = "");
  int32_t size() const { return count_; }
  const Candidate& operator[](int32_t i) const { return items_[i]; }

 private:
  Candidate items_[kMaxCandidates];
  int32_t count_ = 0;
};

// Adds the token without the prefix it begins with, unless that leaves
// nothing. True when it added a candidate.
bool Prefix_Rule(std::string_view token, CandidateList* list);

// Adds the stems of the suffix the token ends with, if any.
void Suffix_Rules(std::string_view token, CandidateList* list);

// Clears list, then adds the token, the prefix rule's candidate or, when
// there is none, the suffix rules' candidates.
void Build_Candidates(std::string_view token, CandidateList* list);

}  // namespace kavu

#endif  // KAVU_ENGLISH_AFFIX_RULES_H_
