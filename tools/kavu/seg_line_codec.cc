#include "seg_line_codec.h"

#include <cerrno>

namespace kavu::cli {
namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);  // what iconv_open fails with
constexpr char kReplacementUtf8[] = "\xEF\xBF\xBD";
constexpr char kReplacementGb[] = "\x84\x31\xA4\x37";  // U+FFFD in GB18030
constexpr const char* kInvalidUtf8 = "invalid UTF-8";
constexpr const char* kNulByte = "NUL byte";

}  // namespace

LineCodec::LineCodec(bool gbk, bool lossy)
    : gbk_(gbk), lossy_(lossy), cd_(gbk ? kNoConverter : iconv_open("GB18030", "UTF-8")) {}

LineCodec::~LineCodec() {
  if (cd_ != kNoConverter) iconv_close(cd_);
}

bool LineCodec::ok() const { return gbk_ || cd_ != kNoConverter; }

bool LineCodec::Prepare(std::string_view line, LineProblem* problem) {
  maps_ready_ = false;
  return gbk_ ? Prepare_Gbk(line, problem) : Prepare_Utf8(line, problem);
}

bool LineCodec::Prepare_Gbk(std::string_view line, LineProblem* problem) {
  // The engine takes any bytes but NUL, which would end its text early.
  const size_t nul = line.find('\0');
  if (nul != std::string_view::npos && !lossy_) {
    *problem = {nul, kNulByte};
    return false;
  }
  if (nul == std::string_view::npos) {
    engine_.assign(line);
  } else {
    engine_.clear();
    for (const char c : line) {
      if (c == '\0') {
        engine_ += kReplacementGb;
      } else {
        engine_ += c;
      }
    }
  }
  output_ = engine_;
  return true;
}

bool LineCodec::Prepare_Utf8(std::string_view line, LineProblem* problem) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
  bool replaced = false;  // clean_ holds the line so far, with replacements
  for (size_t i = 0; i < line.size();) {
    size_t bad = 1;
    size_t length = 1;
    if (bytes[i] >= 0x80) {
      length = Utf8_Char_Length(bytes + i, line.size() - i, &bad);
    } else if (bytes[i] == 0) {
      length = 0;
    }
    if (length > 0) {
      if (replaced) clean_.append(line.substr(i, length));
      i += length;
      continue;
    }
    if (!lossy_) {
      *problem = {i, bytes[i] == 0 ? kNulByte : kInvalidUtf8};
      return false;
    }
    if (!replaced) clean_.assign(line.substr(0, i));
    replaced = true;
    clean_ += kReplacementUtf8;
    i += bad;
  }
  output_ = replaced ? std::string_view(clean_) : line;

  // Every character is well formed now, so iconv stops only for want of room,
  // and GB18030 never needs more than twice the UTF-8 bytes.
  engine_.resize(output_.size() * 2);
  char* in = const_cast<char*>(output_.data());
  size_t in_left = output_.size();
  char* out = engine_.data();
  size_t out_left = engine_.size();
  iconv(cd_, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd_, &in, &in_left, &out, &out_left) == static_cast<size_t>(-1)) {
    *problem = {output_.size() - in_left, kInvalidUtf8};
    return false;
  }
  engine_.resize(engine_.size() - out_left);
  return true;
}

void LineCodec::Build_Maps() {
  const size_t n = engine_.size();
  output_offsets_.resize(n + 1);
  char_offsets_.resize(n + 1);
  const auto* gb = reinterpret_cast<const unsigned char*>(engine_.data());
  const auto* utf = reinterpret_cast<const unsigned char*>(output_.data());
  size_t u = 0;
  int32_t c = 0;
  for (size_t g = 0; g < n;) {
    const size_t gb_length = Gb_Char_Length(gb + g, n - g);
    // output_ is well-formed UTF-8 here: its lead bytes give the lengths.
    const size_t utf_length = gbk_ || u >= output_.size() ? gb_length : Utf8_Lead_Length(utf[u]);
    for (size_t k = 0; k < gb_length; ++k) {
      output_offsets_[g + k] = static_cast<int32_t>(u);
      char_offsets_[g + k] = c;
    }
    g += gb_length;
    u += utf_length;
    ++c;
  }
  output_offsets_[n] = static_cast<int32_t>(output_.size());
  char_offsets_[n] = c;
  maps_ready_ = true;
}

const std::vector<int32_t>& LineCodec::output_offsets() {
  if (!maps_ready_) Build_Maps();
  return output_offsets_;
}

const std::vector<int32_t>& LineCodec::char_offsets() {
  if (!maps_ready_) Build_Maps();
  return char_offsets_;
}

}  // namespace kavu::cli
