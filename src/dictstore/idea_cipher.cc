// IDEA after its published description: the 128-bit key is rotated left by 25
// bits to yield 52 16-bit subkeys (six per round, four for the output
// transformation); each round mixes multiplication modulo 2^16 + 1 (where the
// word 0 stands for 2^16), addition modulo 2^16 and XOR. Deciphering runs the
// same rounds with the inverted subkeys in reverse order.
#include "dictstore/idea_cipher.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kavu {
namespace {

constexpr int kRounds = 8;
constexpr uint32_t kModulus = 0x10001;

// a * b modulo 2^16 + 1, with 0 standing for 2^16, without a division and
// without a branch (padding makes zero words common, so a branch on them
// mispredicts): as 2^16 = -1 (mod 2^16 + 1), hi * 2^16 + lo = lo - hi. A zero
// product means a factor is the word 0, that is -1, and then the result is
// the negated other factor, 1 - a - b in 16 bits (1 when both are 0).
inline uint16_t Mul(uint16_t a, uint16_t b) {
  const uint32_t product = static_cast<uint32_t>(a) * b;
  const uint32_t lo = product & 0xFFFF;
  const uint32_t hi = product >> 16;
  const uint32_t reduced = lo - hi + (lo < hi ? 1u : 0u);
  const uint32_t with_zero = 1u - a - b;
  return static_cast<uint16_t>(product != 0 ? reduced : with_zero);  // 2^16 becomes 0
}

// Multiplicative inverse modulo 2^16 + 1 (a prime), by Fermat: a^(p-2).
uint16_t Mul_Inverse(uint16_t a) {
  uint64_t base = a == 0 ? 0x10000 : a;
  uint64_t result = 1;
  for (uint32_t e = kModulus - 2; e != 0; e >>= 1) {
    if (e & 1) result = result * base % kModulus;
    base = base * base % kModulus;
  }
  return static_cast<uint16_t>(result);
}

uint16_t Add_Inverse(uint16_t a) { return static_cast<uint16_t>(0x10000 - a); }

uint16_t Load_Word(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void Store_Word(uint8_t* p, uint16_t w) {
  p[0] = static_cast<uint8_t>(w);
  p[1] = static_cast<uint8_t>(w >> 8);
}

#if defined(__SSE2__)
// Eight multiplications at once, one per 16-bit lane, by the rule of Mul.
inline __m128i Mul8(__m128i a, __m128i b) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i one = _mm_set1_epi16(1);
  const __m128i lo = _mm_mullo_epi16(a, b);
  const __m128i hi = _mm_mulhi_epu16(a, b);
  // lo < hi exactly where hi - lo, saturated at 0, is not 0.
  const __m128i no_carry = _mm_cmpeq_epi16(_mm_subs_epu16(hi, lo), zero);
  const __m128i reduced = _mm_add_epi16(_mm_sub_epi16(lo, hi), _mm_andnot_si128(no_carry, one));
  const __m128i zero_product = _mm_cmpeq_epi16(_mm_or_si128(lo, hi), zero);
  const __m128i with_zero = _mm_sub_epi16(_mm_sub_epi16(one, a), b);
  return _mm_or_si128(_mm_and_si128(zero_product, with_zero), _mm_andnot_si128(zero_product, reduced));
}

inline __m128i Key8(uint16_t subkey) { return _mm_set1_epi16(static_cast<int16_t>(subkey)); }

// Crypt_Block on eight blocks: lane i of x1 .. x4 holds the words of block i
// (words are stored least significant byte first, as the lanes are).
void Crypt_Eight(const uint16_t* key, uint8_t* const* blocks) {
  __m128i v[4];
  for (int i = 0; i < 4; ++i) {
    v[i] = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(blocks[2 * i])),
                              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(blocks[2 * i + 1])));
  }
  const __m128i t0 = _mm_unpacklo_epi16(v[0], v[1]);  // blocks 0 and 2, word by word
  const __m128i t1 = _mm_unpackhi_epi16(v[0], v[1]);  // blocks 1 and 3
  const __m128i t2 = _mm_unpacklo_epi16(v[2], v[3]);
  const __m128i t3 = _mm_unpackhi_epi16(v[2], v[3]);
  const __m128i u0 = _mm_unpacklo_epi16(t0, t1);  // words 0 and 1 of blocks 0-3
  const __m128i u1 = _mm_unpackhi_epi16(t0, t1);  // words 2 and 3 of blocks 0-3
  const __m128i u2 = _mm_unpacklo_epi16(t2, t3);
  const __m128i u3 = _mm_unpackhi_epi16(t2, t3);
  __m128i x1 = _mm_unpacklo_epi64(u0, u2);
  __m128i x2 = _mm_unpackhi_epi64(u0, u2);
  __m128i x3 = _mm_unpacklo_epi64(u1, u3);
  __m128i x4 = _mm_unpackhi_epi64(u1, u3);
  for (int round = 0; round < kRounds; ++round, key += 6) {
    x1 = Mul8(x1, Key8(key[0]));
    x2 = _mm_add_epi16(x2, Key8(key[1]));
    x3 = _mm_add_epi16(x3, Key8(key[2]));
    x4 = Mul8(x4, Key8(key[3]));
    const __m128i t = Mul8(_mm_xor_si128(x1, x3), Key8(key[4]));
    const __m128i s = Mul8(_mm_add_epi16(t, _mm_xor_si128(x2, x4)), Key8(key[5]));
    const __m128i ts = _mm_add_epi16(t, s);
    x1 = _mm_xor_si128(x1, s);
    x4 = _mm_xor_si128(x4, ts);
    const __m128i swap = _mm_xor_si128(x2, ts);
    x2 = _mm_xor_si128(x3, s);
    x3 = swap;
  }
  const __m128i o1 = Mul8(x1, Key8(key[0]));
  const __m128i o2 = _mm_add_epi16(x3, Key8(key[1]));
  const __m128i o3 = _mm_add_epi16(x2, Key8(key[2]));
  const __m128i o4 = Mul8(x4, Key8(key[3]));
  const __m128i a = _mm_unpacklo_epi16(o1, o2);  // words 0 and 1 of blocks 0-3
  const __m128i b = _mm_unpackhi_epi16(o1, o2);  // of blocks 4-7
  const __m128i c = _mm_unpacklo_epi16(o3, o4);  // words 2 and 3 of blocks 0-3
  const __m128i d = _mm_unpackhi_epi16(o3, o4);
  v[0] = _mm_unpacklo_epi32(a, c);
  v[1] = _mm_unpackhi_epi32(a, c);
  v[2] = _mm_unpacklo_epi32(b, d);
  v[3] = _mm_unpackhi_epi32(b, d);
  for (int i = 0; i < 4; ++i) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(blocks[2 * i]), v[i]);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(blocks[2 * i + 1]), _mm_unpackhi_epi64(v[i], v[i]));
  }
}
#endif

}  // namespace

void IdeaCipher::Set_Key(const Key& key) {
  // The key as a 128-bit big number of its eight words, first word highest.
  uint16_t words[8];
  for (int i = 0; i < 8; ++i) words[i] = Load_Word(&key[2 * i]);
  for (int i = 0; i < kSubkeys; ++i) {
    // Subkey i is bits [16 * (i % 8), +16) of the key rotated left 25 * (i / 8).
    const int bit = (16 * (i % 8) + 25 * (i / 8)) % 128;
    const int word = bit / 16;
    const int shift = bit % 16;
    const uint32_t hi = words[word];
    const uint32_t lo = words[(word + 1) % 8];
    encipher_keys_[i] =
        static_cast<uint16_t>(shift == 0 ? hi : ((hi << shift) | (lo >> (16 - shift))));
  }
  // Round r of deciphering uses the inverted output/round keys of round 8 - r.
  const Schedule& e = encipher_keys_;
  Schedule& d = decipher_keys_;
  for (int r = 0; r <= kRounds; ++r) {
    const int from = 6 * (kRounds - r);  // multiplication/addition keys applied before round r
    const int to = 6 * r;
    d[to] = Mul_Inverse(e[from]);
    // The middle additions swap places except in the first and last groups.
    const bool outer = r == 0 || r == kRounds;
    d[to + 1] = Add_Inverse(e[from + (outer ? 1 : 2)]);
    d[to + 2] = Add_Inverse(e[from + (outer ? 2 : 1)]);
    d[to + 3] = Mul_Inverse(e[from + 3]);
    if (r < kRounds) {
      d[to + 4] = e[from - 2];
      d[to + 5] = e[from - 1];
    }
  }
}

void IdeaCipher::Crypt_Block(const Schedule& k, uint8_t* block) {
  uint16_t x1 = Load_Word(block);
  uint16_t x2 = Load_Word(block + 2);
  uint16_t x3 = Load_Word(block + 4);
  uint16_t x4 = Load_Word(block + 6);
  const uint16_t* key = k.data();
  for (int round = 0; round < kRounds; ++round, key += 6) {
    x1 = Mul(x1, key[0]);
    x2 = static_cast<uint16_t>(x2 + key[1]);
    x3 = static_cast<uint16_t>(x3 + key[2]);
    x4 = Mul(x4, key[3]);
    const uint16_t t0 = Mul(static_cast<uint16_t>(x1 ^ x3), key[4]);
    const uint16_t t1 = Mul(static_cast<uint16_t>(t0 + (x2 ^ x4)), key[5]);
    const uint16_t t2 = static_cast<uint16_t>(t0 + t1);
    x1 = static_cast<uint16_t>(x1 ^ t1);
    x4 = static_cast<uint16_t>(x4 ^ t2);
    const uint16_t swap = static_cast<uint16_t>(x2 ^ t2);
    x2 = static_cast<uint16_t>(x3 ^ t1);
    x3 = swap;
  }
  // Output transformation; it undoes the swap of the last round.
  Store_Word(block, Mul(x1, key[0]));
  Store_Word(block + 2, static_cast<uint16_t>(x3 + key[1]));
  Store_Word(block + 4, static_cast<uint16_t>(x2 + key[2]));
  Store_Word(block + 6, Mul(x4, key[3]));
}

void IdeaCipher::Crypt_Blocks(const Schedule& subkeys, uint8_t* const* blocks, size_t count) {
  size_t i = 0;
#if defined(__SSE2__)
  for (; i + 8 <= count; i += 8) Crypt_Eight(subkeys.data(), blocks + i);
#endif
  for (; i < count; ++i) Crypt_Block(subkeys, blocks[i]);
}

bool IdeaCipher::Crypt(const Schedule& subkeys, uint8_t* data, size_t length) {
  if (data == nullptr || length == 0 || length % kBlockBytes != 0) return false;
  constexpr size_t kGroup = 64;
  uint8_t* blocks[kGroup];
  for (size_t offset = 0; offset < length;) {
    size_t n = 0;
    for (; n < kGroup && offset < length; ++n, offset += kBlockBytes) blocks[n] = data + offset;
    Crypt_Blocks(subkeys, blocks, n);
  }
  return true;
}

void IdeaCipher::Decipher_Blocks(uint8_t* const* blocks, size_t count) const {
  Crypt_Blocks(decipher_keys_, blocks, count);
}

bool IdeaCipher::Encipher(uint8_t* data, size_t length) const {
  return Crypt(encipher_keys_, data, length);
}

bool IdeaCipher::Decipher(uint8_t* data, size_t length) const {
  return Crypt(decipher_keys_, data, length);
}

}  // namespace kavu
