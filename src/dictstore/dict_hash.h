// The two slot hashes of the item tables. Both are a variant of the lookup2
// hash in which every key byte is sign-extended and every right shift is
// arithmetic; the index files record slots computed this way, so the
// functions must stay bit-exact.
// Thread safety: pure functions.
#ifndef KAVU_DICTSTORE_DICT_HASH_H_
#define KAVU_DICTSTORE_DICT_HASH_H_

#include <cstdint>

namespace kavu {

// The full 32-bit hash of the n bytes at `key`, mixed from start value `start`;
// `finish` adds the avalanche step the probe hash uses.
uint32_t Hash_Core(const char* key, int32_t n, uint32_t start, bool finish);

// First slot of `key` in a table of `mask + 1` slots (a power of two).
inline uint32_t Hash_Initial(const char* key, int32_t n, uint32_t mask) {
  return Hash_Core(key, n, 0, false) & mask;
}

// Next slot after `previous` on the probe sequence of `key`.
inline uint32_t Hash_Probe(const char* key, int32_t n, uint32_t previous, uint32_t mask) {
  return Hash_Core(key, n, previous, true) & mask;
}

}  // namespace kavu

#endif  // KAVU_DICTSTORE_DICT_HASH_H_
