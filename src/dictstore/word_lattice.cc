#include "dictstore/word_lattice.h"

#include <algorithm>

namespace kavu {

void WordLattice::Reset(int32_t n) {
  if (n <= 0) return;
  if (n > capacity_) {
    Release();
    const size_t cells = static_cast<size_t>(n) * static_cast<size_t>(n);
    cells_ = std::make_unique_for_overwrite<Edge[]>(cells);
    tags_ = std::make_unique_for_overwrite<int16_t[]>(cells);
    states_ = std::make_unique_for_overwrite<uint8_t[]>(cells);
    out_degrees_ = std::make_unique_for_overwrite<uint16_t[]>(static_cast<size_t>(n));
    capacity_ = n;
  }
  width_ = n;
  const size_t width = static_cast<size_t>(n);
  std::fill_n(states_.get(), width * width, kNoEdge);
  std::fill_n(out_degrees_.get(), width, uint16_t{0});
}

void WordLattice::Release() {
  cells_.reset();
  tags_.reset();
  states_.reset();
  out_degrees_.reset();
  capacity_ = 0;
  width_ = 0;
}

}  // namespace kavu
