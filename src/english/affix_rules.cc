#include "english/affix_rules.h"

#include <cstring>

namespace kavu {

namespace {

// Sorted; no entry is a prefix of another, so at most one matches.
constexpr std::string_view kPrefixes[] = {"a", "un"};
// Sorted by reversed entries (".", "de", "gni", "s"); they end in different
// bytes, so at most one matches.
constexpr std::string_view kSuffixes[] = {".", "ed", "ing", "s"};

// Ends with `suffix` but not with any of `vowel` + suffix.
bool Ends_Without_Vowel_Before(std::string_view token, std::string_view suffix) {
  if (!token.ends_with(suffix)) return false;
  if (token.size() == suffix.size()) return true;
  const char before = token[token.size() - suffix.size() - 1];
  return std::strchr("aoeiu", before) == nullptr;
}

// The "es" forms of a token that ends with "s" (first rule that applies).
void Es_Rules(std::string_view token, int32_t n, CandidateList* list) {
  if (n <= 2 || !token.ends_with("es")) return;
  if (n >= 4 && (token.ends_with("ses") || token.ends_with("xes") || token.ends_with("zes"))) {
    list->Add(0, n - 2);
  } else if (n > 4 && (token.ends_with("ches") || token.ends_with("shes"))) {
    list->Add(0, n - 2);
  } else if (n >= 4 && Ends_Without_Vowel_Before(token, "ies")) {
    list->Add(0, n - 3, "y");
  } else if (n >= 4 && token.ends_with("ves")) {
    list->Add(0, n - 3, "f");
    list->Add(0, n - 3, "fe");
  } else if (n >= 4 && Ends_Without_Vowel_Before(token, "oes")) {
    list->Add(0, n - 2);
  }
}

}  // namespace

int32_t Candidate::size() const { return length + static_cast<int32_t>(std::strlen(tail)); }

int32_t Candidate::Write(std::string_view token, char* buffer) const {
  std::memcpy(buffer, token.data() + from, static_cast<size_t>(length));
  const size_t tail_size = std::strlen(tail);
  std::memcpy(buffer + length, tail, tail_size);
  return length + static_cast<int32_t>(tail_size);
}

void CandidateList::Add(int32_t from, int32_t length, const char* tail) {
  if (count_ == kMaxCandidates) return;
  Candidate& c = items_[count_++];
  c.from = from;
  c.length = length;
  const size_t n = strnlen(tail, sizeof c.tail - 1);
  std::memcpy(c.tail, tail, n);
  c.tail[n] = '\0';
}

bool Prefix_Rule(std::string_view token, CandidateList* list) {
  for (std::string_view prefix : kPrefixes) {
    if (!token.starts_with(prefix)) continue;
    const auto rest = static_cast<int32_t>(token.size() - prefix.size());
    if (rest == 0) return false;
    list->Add(static_cast<int32_t>(prefix.size()), rest);
    return true;
  }
  return false;
}

void Suffix_Rules(std::string_view token, CandidateList* list) {
  const auto n = static_cast<int32_t>(token.size());
  for (std::string_view suffix : kSuffixes) {
    if (!token.ends_with(suffix)) continue;
    const int32_t stem = n - static_cast<int32_t>(suffix.size());
    if (stem == 0) return;
    list->Add(0, stem);
    if (suffix == "ed" || suffix == "ing") {
      list->Add(0, stem, "e");
    } else if (suffix == "s") {
      Es_Rules(token, n, list);
      if (n >= 3 && token.ends_with("'s")) list->Add(0, n - 2);
    }
    return;
  }
}

void Build_Candidates(std::string_view token, CandidateList* list) {
  list->Clear();
  list->Add(0, static_cast<int32_t>(token.size()));
  if (!Prefix_Rule(token, list)) Suffix_Rules(token, list);
}

}  // namespace kavu
