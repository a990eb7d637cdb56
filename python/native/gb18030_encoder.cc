#include "gb18030_encoder.h"

namespace kavu_python {
namespace {

constexpr uint32_t kSurrogateFirst = 0xD800;
constexpr uint32_t kSurrogateLast = 0xDFFF;
constexpr uint32_t kPlaneSize = 0x10000;

}  // namespace

bool Gb18030Encoder::Load_Bmp(std::string_view encoded) {
  std::vector<uint32_t> table(kPlaneSize, 0);
  const auto* p = reinterpret_cast<const unsigned char*>(encoded.data());
  const unsigned char* const end = p + encoded.size();
  for (uint32_t code = 0; code < kPlaneSize; ++code) {
    if (code >= kSurrogateFirst && code <= kSurrogateLast) continue;
    if (p >= end) return false;
    // Two bytes are there before the length can be read from the second.
    const int bytes = p[0] < 0x80 ? 1 : end - p >= 2 ? Gb18030_Char_Bytes(p) : 0;
    if (bytes == 0 || end - p < bytes) return false;
    uint32_t packed = 0;
    for (int i = bytes - 1; i >= 0; --i) packed = (packed << 8) | p[i];
    table[code] = packed;
    p += bytes;
  }
  if (p != end) return false;
  bmp_.swap(table);
  return true;
}

void Gb18030Encoder::Encode_Supplementary(uint32_t code_point, char* out) {
  // U+10000 is 0x90 0x30 0x81 0x30; the code counts up from there with
  // digits of 10, 126 (0x81..0xFE) and 10 below the first byte.
  uint32_t index = code_point - kPlaneSize;
  out[3] = static_cast<char>(0x30 + index % 10);
  index /= 10;
  out[2] = static_cast<char>(0x81 + index % 126);
  index /= 126;
  out[1] = static_cast<char>(0x30 + index % 10);
  index /= 10;
  out[0] = static_cast<char>(0x90 + index);
}

void Gb18030Encoder::Encode(std::string_view utf8, std::string* out) const {
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const unsigned char* const end = p + utf8.size();
  out->reserve(out->size() + utf8.size() + utf8.size() / 2);
  while (p < end) {
    const unsigned char lead = *p;
    if (lead < 0x80) {
      out->push_back(static_cast<char>(lead));
      ++p;
      continue;
    }
    uint32_t code;
    if (lead < 0xE0) {
      code = (lead & 0x1Fu) << 6 | (p[1] & 0x3Fu);
      p += 2;
    } else if (lead < 0xF0) {
      code = (lead & 0x0Fu) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu);
      p += 3;
    } else {
      code = (lead & 0x07u) << 18 | (p[1] & 0x3Fu) << 12 | (p[2] & 0x3Fu) << 6 | (p[3] & 0x3Fu);
      p += 4;
    }
    if (code >= kPlaneSize) {
      char bytes[4];
      Encode_Supplementary(code, bytes);
      out->append(bytes, 4);
      continue;
    }
    uint32_t packed = bmp_[code];
    do {
      out->push_back(static_cast<char>(packed & 0xFF));
      packed >>= 8;
    } while (packed != 0);
  }
}

}  // namespace kavu_python
