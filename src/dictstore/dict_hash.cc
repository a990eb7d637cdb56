#include "dictstore/dict_hash.h"

namespace kavu {
namespace {

// A key byte as the index format takes it: signed, sign-extended to 32 bits.
inline uint32_t Byte(const char* k, int i) {
  return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(k[i])));
}

// Right shift of the value taken as signed (sign bits shift in).
inline uint32_t Sar(uint32_t x, int bits) {
  return static_cast<uint32_t>(static_cast<int32_t>(x) >> bits);
}

inline uint32_t Word(const char* k) {
  return Byte(k, 0) + (Byte(k, 1) << 8) + (Byte(k, 2) << 16) + (Byte(k, 3) << 24);
}

inline void Mix(uint32_t& a, uint32_t& b, uint32_t& c) {
  a -= b; a -= c; a ^= Sar(c, 13);
  b -= c; b -= a; b ^= a << 8;
  c -= a; c -= b; c ^= Sar(b, 13);
  a -= b; a -= c; a ^= Sar(c, 12);
  b -= c; b -= a; b ^= a << 16;
  c -= a; c -= b; c ^= Sar(b, 5);
  a -= b; a -= c; a ^= Sar(c, 3);
  b -= c; b -= a; b ^= a << 10;
  c -= a; c -= b; c ^= Sar(b, 15);
}

inline uint32_t Finish(uint32_t x) {
  x += x << 12; x ^= Sar(x, 22);
  x += x << 4;  x ^= Sar(x, 9);
  x += x << 10; x ^= Sar(x, 2);
  x += x << 7;  x ^= Sar(x, 12);
  return x;
}

}  // namespace

uint32_t Hash_Core(const char* key, int32_t n, uint32_t start, bool finish) {
  uint32_t a = 0x9E3779B9u;
  uint32_t b = 0x9E3779B9u;
  uint32_t c = start;
  const char* k = key;
  int32_t left = n;
  while (left >= 12) {
    a += Word(k);
    b += Word(k + 4);
    c += Word(k + 8);
    Mix(a, b, c);
    k += 12;
    left -= 12;
  }
  c += static_cast<uint32_t>(n);
  switch (left) {  // every case falls through to the ones below it
    case 11: c += Byte(k, 10) << 24; [[fallthrough]];
    case 10: c += Byte(k, 9) << 16; [[fallthrough]];
    case 9: c += Byte(k, 8) << 8; [[fallthrough]];
    case 8: b += Byte(k, 7) << 24; [[fallthrough]];
    case 7: b += Byte(k, 6) << 16; [[fallthrough]];
    case 6: b += Byte(k, 5) << 8; [[fallthrough]];
    case 5: b += Byte(k, 4); [[fallthrough]];
    case 4: a += Byte(k, 3) << 24; [[fallthrough]];
    case 3: a += Byte(k, 2) << 16; [[fallthrough]];
    case 2: a += Byte(k, 1) << 8; [[fallthrough]];
    case 1: a += Byte(k, 0); break;
    default: break;
  }
  if (finish) {
    a = Finish(a);
    b = Finish(b);
    c = Finish(c);
  }
  Mix(a, b, c);
  return c;
}

}  // namespace kavu
