// Turns one input line of `kavu seg` into the GBK text the engine segments,
// and maps the engine's byte offsets back onto the line as it is printed.
//
// UTF-8 lines are checked by hand (so that the first bad byte can be named)
// and converted to GB18030 with one iconv descriptor kept for the life of the
// codec; characters outside GBK become four-byte codes. Words are printed as
// slices of the UTF-8 line itself, so nothing is converted back.
//
// Thread safety: one codec per thread.
#ifndef KAVU_TOOLS_KAVU_SEG_LINE_CODEC_H_
#define KAVU_TOOLS_KAVU_SEG_LINE_CODEC_H_

#include <iconv.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kavu::cli {

// Why a line was refused, and where (byte offset in the input line).
struct LineProblem {
  size_t offset = 0;
  const char* what = "";
};

class LineCodec {
 public:
  // `gbk`: lines are GBK/GB18030 already. `lossy`: bad bytes become U+FFFD.
  LineCodec(bool gbk, bool lossy);
  ~LineCodec();
  LineCodec(const LineCodec&) = delete;
  LineCodec& operator=(const LineCodec&) = delete;

  // False when the UTF-8 converter could not be opened.
  bool ok() const;

  // Prepares `line` (no line end). False, with *problem set, for invalid
  // UTF-8 or a NUL byte, unless the codec is lossy.
  // The views below stay valid until the next call, and output_text() only
  // while `line` does.
  bool Prepare(std::string_view line, LineProblem* problem);

  // The GBK text for the engine: NUL-free, engine_text().size() bytes.
  const std::string& engine_text() const { return engine_; }
  // The text words are printed from, in the output encoding.
  std::string_view output_text() const { return output_; }

  // For every byte offset g of engine_text() (0 to size, inclusive), the
  // offset in output_text() and the character index of the character that
  // starts at or contains g. Built on first use after Prepare().
  const std::vector<int32_t>& output_offsets();
  const std::vector<int32_t>& char_offsets();

 private:
  bool Prepare_Utf8(std::string_view line, LineProblem* problem);
  bool Prepare_Gbk(std::string_view line, LineProblem* problem);
  void Build_Maps();

  const bool gbk_;
  const bool lossy_;
  iconv_t cd_;
  std::string clean_;   // the UTF-8 line with bad bytes replaced (lossy only)
  std::string engine_;
  std::string_view output_;
  std::vector<int32_t> output_offsets_;
  std::vector<int32_t> char_offsets_;
  bool maps_ready_ = false;
};

// Length of the well-formed UTF-8 character at p (left > 0 bytes), or 0 when
// the bytes there are not one; *bad_length is then the number of bytes that
// form the bad sequence (at least 1), to be replaced as one unit.
size_t Utf8_Char_Length(const unsigned char* p, size_t left, size_t* bad_length);

// Length of the GB18030 character at p (left > 0): 1, 2 or 4; a stray byte is 1.
size_t Gb_Char_Length(const unsigned char* p, size_t left);

}  // namespace kavu::cli

#endif  // KAVU_TOOLS_KAVU_SEG_LINE_CODEC_H_
