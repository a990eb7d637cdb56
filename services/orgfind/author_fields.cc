#include "author_fields.h"

#include <algorithm>
#include <map>
#include <set>

#include "ascii_fields.h"
#include "person_names.h"
#include "place_names.h"
#include "unit_names.h"

namespace kavu::orgfind {
namespace {

bool Is_Unit(uint16_t type) { return type >= kUnit1 && type <= kUnit4; }

bool Overlaps_Any(const Candidate& c, const std::vector<Candidate>& others) {
  return std::any_of(others.begin(), others.end(),
                     [&](const Candidate& o) { return o.start < c.end && c.start < o.end; });
}

}  // namespace

std::vector<Candidate> Find_Author_Candidates(const TaggedText& text, const Lexicon& org,
                                              const Lexicon& sheng) {
  std::vector<Candidate> found;
  Find_Ascii_Fields(text, &found);
  std::vector<Candidate> places;
  Find_Places(text, sheng, &places);
  Find_Units(text, org, places, &found);
  found.insert(found.end(), places.begin(), places.end());
  Find_Tagged_Names(text, &found);
  // A bare surname segment is a name only where no other rule saw anything.
  std::vector<Candidate> surnamed;
  Find_Surname_Segments(text, kScoreSurnameName, &surnamed);
  for (const Candidate& c : surnamed) {
    if (!Overlaps_Any(c, found)) found.push_back(c);
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const Candidate& a, const Candidate& b) { return a.start < b.start; });
  return found;
}

std::vector<Candidate> Resolve_Author_Fields(std::vector<Candidate> candidates, int32_t* units) {
  struct Chain {
    int depth = -1;  // -1: no unit yet in the group
    uint16_t segment = 0;
  };
  std::vector<Candidate> fields = Drop_Overlaps(std::move(candidates));
  std::map<uint16_t, Chain> chains;
  std::set<uint16_t> groups_with_units;
  int32_t chain_count = 0;
  for (Candidate& f : fields) {
    if (!Is_Unit(f.type)) continue;
    Chain& chain = chains[f.group];
    const bool new_chain = chain.depth < 0 || (f.type == kUnit1 && f.segment != chain.segment);
    chain.depth = new_chain ? 0 : std::min(chain.depth + 1, kUnit4 - kUnit1);
    if (new_chain) ++chain_count;
    chain.segment = f.segment;
    f.type = static_cast<uint16_t>(kUnit1 + chain.depth);
    groups_with_units.insert(f.group);
  }
  for (Candidate& f : fields) {
    if (f.type == kPostcode && groups_with_units.count(f.group) != 0) f.type = kUnitPostcode;
  }
  if (units != nullptr) *units = chain_count;
  return fields;
}

}  // namespace kavu::orgfind
