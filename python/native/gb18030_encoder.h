// UTF-8 to GB18030, the engine's text, by table: the same bytes as Python's
// "gb18030" codec gives, because the table of the Basic Multilingual Plane is
// taken from that codec (the planes above it are one linear range of
// four-byte codes in GB18030). Encoding needs no interpreter, so it runs
// with the interpreter lock released.
// Thread safety: Encode() and the free functions are const; Load_Bmp() once,
// before any Encode().
#ifndef KAVU_PYTHON_NATIVE_GB18030_ENCODER_H_
#define KAVU_PYTHON_NATIVE_GB18030_ENCODER_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kavu_python {

class Gb18030Encoder {
 public:
  // Takes the code of every character U+0000..U+FFFF but the surrogates,
  // in order, as the codec wrote them one after the other. False when
  // `encoded` is not exactly such a run of codes (the table stays empty).
  bool Load_Bmp(std::string_view encoded);
  bool loaded() const { return !bmp_.empty(); }

  // Appends the GB18030 code of `utf8` to *out. REQUIRES: loaded(), `utf8`
  // is well-formed UTF-8 without surrogates (as CPython hands out a str).
  void Encode(std::string_view utf8, std::string* out) const;

  // The code of one character above U+FFFF (4 bytes at out).
  static void Encode_Supplementary(uint32_t code_point, char* out);

 private:
  std::vector<uint32_t> bmp_;  // per code point: its bytes, first byte lowest
};

// Bytes of the GB18030 character that starts at p (1, 2 or 4). REQUIRES: p
// starts a well-formed code (the bytes after it are there).
inline int Gb18030_Char_Bytes(const unsigned char* p) {
  if (p[0] < 0x80) return 1;
  return p[1] >= 0x30 && p[1] <= 0x39 ? 4 : 2;
}

// Bytes of the UTF-8 character whose first byte is `lead`.
inline int Utf8_Char_Bytes(unsigned char lead) {
  return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

}  // namespace kavu_python

#endif  // KAVU_PYTHON_NATIVE_GB18030_ENCODER_H_
