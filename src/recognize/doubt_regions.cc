#include "recognize/doubt_regions.h"

#include <algorithm>
#include <cstring>

namespace kavu {

void Mark_Dictionary_Words(const WordLattice& lattice, int32_t n, DictContext* context,
                           std::vector<uint8_t>* doubt) {
  context->Reset(n);
  doubt->assign(static_cast<size_t>(n), 0);
  // The farthest end of the dictionary words that begin before `first`: a
  // word from `first` that ends beyond it while first <= reach overlaps that
  // one partly.
  int32_t reach = -1;
  for (int32_t first = 0; first < n - 1; ++first) {
    const WordLattice::Row row = lattice.Row_Of(first - 1);
    // The words of two or more characters from here (most characters begin
    // only the one-character word).
    int32_t left = lattice.Out_Degree(first - 1) - (row.State(first) != WordLattice::kNoEdge ? 1 : 0);
    if (left == 0) continue;
    // Each word but the longest from here adds only its end (Add_End).
    int32_t longest = -1;
    for (int32_t e = first + 1; left > 0 && e < n; ++e) {
      if (row.State(e) == WordLattice::kNoEdge) continue;
      --left;
      if (longest >= 0) context->Add_End(first, longest);
      longest = e;
    }
    if (longest < 0) continue;
    context->Add_Word(first, longest);
    // Every word from here that ends beyond reach overlaps; the longest
    // holds the characters of all of them.
    if (first <= reach && reach < longest) {
      std::fill(doubt->begin() + first, doubt->begin() + longest + 1, uint8_t{1});
    }
    reach = std::max(reach, longest);
  }
}

void Doubt_Regions(const DictContext& context, const uint8_t* doubt, int32_t n,
                   std::vector<int32_t>* regions) {
  regions->clear();
  // Doubt is rare (0 or 1 per character): memchr skips to it.
  for (int32_t i = 0; i < n; ++i) {
    const void* next = std::memchr(doubt + i, 1, static_cast<size_t>(n - i));
    if (next == nullptr) break;
    i = static_cast<int32_t>(static_cast<const uint8_t*>(next) - doubt);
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
