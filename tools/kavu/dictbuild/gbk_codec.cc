#include "dictbuild/gbk_codec.h"

namespace kavu::dictbuild {

bool Is_Gbk(std::string_view s) {
  for (size_t i = 0; i < s.size(); ++i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    if (lead < 0x80) continue;
    if (lead == 0x80 || lead == 0xFF || i + 1 >= s.size()) return false;
    const auto trail = static_cast<unsigned char>(s[++i]);
    if (trail < 0x40 || trail == 0x7F || trail == 0xFF) return false;
  }
  return true;
}

GbkEncoder::GbkEncoder() : cd_(iconv_open("GBK", "UTF-8")) {}

GbkEncoder::~GbkEncoder() {
  if (ok()) iconv_close(cd_);
}

bool GbkEncoder::ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

bool GbkEncoder::Convert(std::string_view utf8, std::string* out) {
  out->clear();
  if (!ok()) return false;
  iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // reset the shift state
  // A GBK text is never longer than its UTF-8 form (2 bytes for 3, 1 for 1),
  // except for 2-byte UTF-8 characters that GBK writes in 2 bytes too.
  out->resize(utf8.size() + 4);
  char* in = const_cast<char*>(utf8.data());
  size_t in_left = utf8.size();
  char* dst = out->data();
  size_t room = out->size();
  if (iconv(cd_, &in, &in_left, &dst, &room) == static_cast<size_t>(-1)) return false;
  out->resize(out->size() - room);
  return Is_Gbk(*out);
}

}  // namespace kavu::dictbuild
