#include "recognize/name_edges.h"

#include "recognize/person_names.h"
#include "text/pos_tags.h"

namespace kavu {

// The name table learned from the words of the tag its edges carry.
static_assert(kPersonTag == kPosPersonName);

void Add_Name_Edges(const PersonNames& names, const BodyChars& chars, NameScratch* scratch, WordLattice* lattice) {
  scratch->dotted.clear();
  names.Find_Dotted(chars.codes(), chars.size(), &scratch->dotted);
  // Every extent: the search weighs its ends against the words around.
  for (const WholeNameSpan& name : scratch->dotted) {
    for (int32_t first = name.first; first <= name.shortest_first; ++first) {
      for (int32_t last = name.shortest_last; last <= name.last; ++last) {
        lattice->Add_Recognised_Edge(first - 1, last, 0, CandidateRef::One(kPersonTag, kDottedNameScore));
      }
    }
  }
  std::vector<NameSpan>* found = &scratch->names;
  found->clear();
  names.Find(chars.codes(), chars.size(), found);
  for (const NameSpan& name : *found) {
    // A dictionary that has the whole name as a word (a user's, say) is
    // followed.
    if (lattice->Item(name.surname - 1, name.last) != nullptr) continue;
    lattice->Add_Recognised_Edge(name.surname - 1, name.surname, 0, CandidateRef::One(kPersonTag, kSurnameScore));
    lattice->Add_Recognised_Edge(name.surname, name.last, 0, CandidateRef::One(kPersonTag, kGivenNameScore));
    lattice->Add_Recognised_Edge(name.surname - 1, name.last, 0, CandidateRef::One(kPersonTag, kWholeNameScore));
  }
}

}  // namespace kavu
