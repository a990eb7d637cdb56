#include "test_util/gbk.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>
#include <string>

namespace kavu::test_util {
namespace {

std::string Convert(std::string_view in, const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open failed");
  std::string out(in.size() * 4 + 8, '\0');
  char* src = const_cast<char*>(in.data());
  size_t src_left = in.size();
  char* dst = out.data();
  size_t dst_left = out.size();
  size_t rc = iconv(cd, &src, &src_left, &dst, &dst_left);
  iconv_close(cd);
  if (rc == static_cast<size_t>(-1)) {
    throw std::runtime_error(std::string("cannot convert text from ") + from + " to " + to);
  }
  out.resize(out.size() - dst_left);
  return out;
}

}  // namespace

std::string Gbk(std::string_view utf8) { return Convert(utf8, "GB18030", "UTF-8"); }

std::string Utf8(std::string_view gbk) { return Convert(gbk, "UTF-8", "GB18030"); }

}  // namespace kavu::test_util
