// GBK checks and the strict UTF-8 -> GBK conversion of lexicon entries.
// Unlike the CLI's terminal conversion (GB18030, which encodes every
// character), a dictionary entry must be plain GBK: an entry with a
// character outside GBK is dropped and counted, not written as a four-byte
// code the dictionaries were not made for.
#ifndef KAVU_TOOLS_KAVU_DICTBUILD_GBK_CODEC_H_
#define KAVU_TOOLS_KAVU_DICTBUILD_GBK_CODEC_H_

#include <iconv.h>

#include <string>
#include <string_view>

namespace kavu::dictbuild {

// True when `s` is ASCII and complete GBK double-byte codes (lead 81-FE,
// trail 40-7E or 80-FE) only.
bool Is_Gbk(std::string_view s);

// UTF-8 -> GBK through iconv. Not copyable; one per reader.
class GbkEncoder {
 public:
  GbkEncoder();
  ~GbkEncoder();
  GbkEncoder(const GbkEncoder&) = delete;
  GbkEncoder& operator=(const GbkEncoder&) = delete;

  // False when iconv has no UTF-8 -> GBK conversion.
  bool ok() const;

  // GBK bytes of `utf8` into *out; false when `utf8` is not valid UTF-8 or
  // holds a character that GBK cannot encode.
  bool Convert(std::string_view utf8, std::string* out);

 private:
  iconv_t cd_;
};

}  // namespace kavu::dictbuild

#endif  // KAVU_TOOLS_KAVU_DICTBUILD_GBK_CODEC_H_
