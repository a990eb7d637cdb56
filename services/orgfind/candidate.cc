#include "candidate.h"

#include <algorithm>

namespace kavu::orgfind {
namespace {

int Rank(uint16_t type) {
  switch (type) {
    case kEmail: return 0;
    case kWebsite: return 1;
    case kPhone: return 2;
    case kContact: return 3;
    case kPostcode:
    case kUnitPostcode: return 4;
    case kUnit1:
    case kUnit2:
    case kUnit3:
    case kUnit4:
    case kSchool: return 5;
    case kName: return 6;
    default: return 7;
  }
}

}  // namespace

std::vector<Candidate> Drop_Overlaps(std::vector<Candidate> candidates) {
  std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    if (Rank(a.type) != Rank(b.type)) return Rank(a.type) < Rank(b.type);
    if (a.start != b.start) return a.start < b.start;
    return a.end > b.end;
  });
  // Kept ranges stay sorted by start, so each test is one binary search.
  std::vector<Candidate> kept;
  for (const Candidate& c : candidates) {
    if (c.end <= c.start) continue;
    auto it = std::lower_bound(kept.begin(), kept.end(), c.start,
                               [](const Candidate& k, size_t start) { return k.end <= start; });
    if (it != kept.end() && it->start < c.end) continue;
    kept.insert(it, c);
  }
  return kept;
}

}  // namespace kavu::orgfind
