// Conversions between the terminal's UTF-8 and the engine's GBK, for the CLI.
// UTF-8 goes through GB18030, whose two-byte codes are GBK's, so characters
// outside GBK reach the engine as four-byte codes and come back unchanged.
#ifndef KAVU_TOOLS_KAVU_GBK_TEXT_H_
#define KAVU_TOOLS_KAVU_GBK_TEXT_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace kavu::cli {

// Converts UTF-8 `in` to GB18030 into *out. On invalid UTF-8 returns false and
// sets *bad_offset to the byte offset of the first bad sequence, unless
// `lossy`, in which case each bad byte becomes '?' and the result is true.
bool Utf8_To_Gbk(std::string_view in, std::string* out, size_t* bad_offset, bool lossy = false);

// Converts GB18030/GBK `in` to UTF-8; bytes that do not decode become U+FFFD.
std::string Gbk_To_Utf8(std::string_view in);

}  // namespace kavu::cli

#endif  // KAVU_TOOLS_KAVU_GBK_TEXT_H_
