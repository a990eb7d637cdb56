#include "recognize/doubt_regions.h"

#include <algorithm>

namespace kavu {

void Mark_Dictionary_Words(const WordLattice& lattice, int32_t n, DictContext* context,
                           std::vector<uint8_t>* doubt) {
  context->Reset(n);
  doubt->assign(static_cast<size_t>(n), 0);
  // The farthest end of the dictionary words that begin before s + 1: a
  // word from s + 1 that ends beyond it while s + 1 <= reach overlaps that
  // one partly.
  int32_t reach = -1;
  for (int32_t s = -1; s <= n - 2; ++s) {
    int32_t left = lattice.Out_Degree(s);
    if (left == 0) continue;
    const WordLattice::Row row = lattice.Row_Of(s);
    int32_t longest = -1;
    for (int32_t e = s + 1; left > 0 && e <= n - 1; ++e) {
      const uint8_t state = row.State(e);
      if (state == WordLattice::kNoEdge) continue;
      --left;
      if (e == s + 1) continue;
      context->Add_Word(s + 1, e);
      if (s + 1 <= reach && reach < e) {
        for (int32_t i = s + 1; i <= e; ++i) (*doubt)[static_cast<size_t>(i)] = 1;
      }
      longest = e;
    }
    reach = std::max(reach, longest);
  }
}

void Doubt_Regions(const DictContext& context, const uint8_t* doubt, int32_t n,
                   std::vector<int32_t>* regions) {
  regions->clear();
  for (int32_t i = 0; i < n; ++i) {
    if (doubt[i] == 0) continue;
    int32_t first = i;
    int32_t last = i;
    while (last + 1 < n && doubt[last + 1] != 0) ++last;
    i = last;
    if (first > 0) {
      --first;
      while (first > 0 && context.Joins(first)) --first;
    }
    if (last + 1 < n) {
      ++last;
      while (last + 1 < n && context.Joins(last + 1)) ++last;
    }
    if (!regions->empty() && regions->back() >= first) {
      regions->back() = last + 1;
    } else {
      regions->push_back(first);
      regions->push_back(last + 1);
    }
  }
}

}  // namespace kavu
