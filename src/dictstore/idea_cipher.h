// The IDEA block cipher (64-bit blocks, 128-bit key, 8 rounds and the output
// transformation) in ECB mode, as the enciphered dictionary records use it.
//
// Byte order (part of the file formats): every 8-byte block is four 16-bit
// words and the 16-byte key eight 16-bit words, each word stored least
// significant byte first.
// Thread safety: a set-up cipher is immutable; Encipher/Decipher are const.
#ifndef KAVU_DICTSTORE_IDEA_CIPHER_H_
#define KAVU_DICTSTORE_IDEA_CIPHER_H_

#include <array>
#include <cstddef>
#include <cstdint>

namespace kavu {

class IdeaCipher {
 public:
  static constexpr size_t kBlockBytes = 8;
  static constexpr size_t kKeyBytes = 16;
  using Key = std::array<uint8_t, kKeyBytes>;

  // An all-zero key until Set_Key.
  IdeaCipher() { Set_Key(Key{}); }
  explicit IdeaCipher(const Key& key) { Set_Key(key); }

  // Computes the 52 enciphering subkeys and their deciphering inverses.
  void Set_Key(const Key& key);

  // Enciphers / deciphers `length` bytes in place, block by block. A buffer
  // whose length is 0 or not a multiple of 8 is left unchanged: false.
  bool Encipher(uint8_t* data, size_t length) const;
  bool Decipher(uint8_t* data, size_t length) const;
  bool Encipher(char* data, size_t length) const {
    return Encipher(reinterpret_cast<uint8_t*>(data), length);
  }
  bool Decipher(char* data, size_t length) const {
    return Decipher(reinterpret_cast<uint8_t*>(data), length);
  }

  // Deciphers `count` blocks of 8 bytes in place, each where its pointer
  // says (they may lie apart), as Decipher would one by one. Blocks are
  // worked on eight at a time where the processor has 128-bit vectors.
  void Decipher_Blocks(uint8_t* const* blocks, size_t count) const;

 private:
  static constexpr int kSubkeys = 52;
  using Schedule = std::array<uint16_t, kSubkeys>;

  static void Crypt_Block(const Schedule& subkeys, uint8_t* block);
  static void Crypt_Blocks(const Schedule& subkeys, uint8_t* const* blocks, size_t count);
  static bool Crypt(const Schedule& subkeys, uint8_t* data, size_t length);

  Schedule encipher_keys_{};
  Schedule decipher_keys_{};
};

}  // namespace kavu

#endif  // KAVU_DICTSTORE_IDEA_CIPHER_H_
