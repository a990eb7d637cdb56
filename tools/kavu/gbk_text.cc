#include "gbk_text.h"

#include <iconv.h>

#include <cerrno>

namespace kavu::cli {
namespace {

// One iconv conversion descriptor, closed on scope exit.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts as much of [*in, *in + *left) as it can, appending to *out.
  // Returns false when it stopped at an invalid or incomplete sequence.
  bool Run(const char** in, size_t* left, std::string* out) {
    char chunk[4096];
    while (*left > 0) {
      char* dst = chunk;
      size_t room = sizeof(chunk);
      size_t r = iconv(cd_, const_cast<char**>(in), left, &dst, &room);
      out->append(chunk, dst - chunk);
      if (r != static_cast<size_t>(-1)) continue;
      if (errno == E2BIG) continue;
      return false;
    }
    return true;
  }

 private:
  iconv_t cd_;
};

}  // namespace

bool Utf8_To_Gbk(std::string_view in, std::string* out, size_t* bad_offset, bool lossy) {
  out->clear();
  Converter conv("GB18030", "UTF-8");
  if (!conv.ok()) return false;
  const char* p = in.data();
  size_t left = in.size();
  while (!conv.Run(&p, &left, out)) {
    if (!lossy) {
      if (bad_offset != nullptr) *bad_offset = static_cast<size_t>(p - in.data());
      return false;
    }
    out->push_back('?');
    ++p;
    --left;
  }
  return true;
}

std::string Gbk_To_Utf8(std::string_view in) {
  std::string out;
  Converter conv("UTF-8", "GB18030");
  if (!conv.ok()) return std::string(in);
  const char* p = in.data();
  size_t left = in.size();
  while (!conv.Run(&p, &left, &out)) {
    out.append("\xEF\xBF\xBD");
    ++p;
    --left;
  }
  return out;
}

}  // namespace kavu::cli
