#include "candidate.h"

#include <algorithm>
#include <iterator>
#include <map>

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
  // Kept ranges do not overlap, so ordered by start they are ordered by end
  // too: only the neighbours of a new range can overlap it.
  std::map<size_t, Candidate> by_start;
  for (const Candidate& c : candidates) {
    if (c.end <= c.start) continue;
    auto next = by_start.lower_bound(c.start);
    if (next != by_start.end() && next->second.start < c.end) continue;
    if (next != by_start.begin() && std::prev(next)->second.end > c.start) continue;
    by_start.emplace_hint(next, c.start, c);
  }
  std::vector<Candidate> kept;
  kept.reserve(by_start.size());
  for (const auto& [start, c] : by_start) kept.push_back(c);
  return kept;
}

}  // namespace kavu::orgfind
