// Where the engine and its host live on disk.
#ifndef KAVU_PLATFORM_MODULE_PATH_H_
#define KAVU_PLATFORM_MODULE_PATH_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace kavu::platform {

// Absolute path of the loaded module that holds the engine (libKAVU.so; the
// test executable for unit tests, which link the engine statically), found
// through the address of one of its own functions; "" when it cannot be had.
std::string Own_Module_Path();

// Directory of Own_Module_Path() without the trailing separator, or "".
std::string Own_Module_Dir();

// Directory of the running executable (/proc/self/exe) without the trailing
// separator, or "".
std::string Host_Exe_Dir();

// Offset of the last path separator ('/' or '\\') in GBK text `path`, or npos.
// Bytes inside a double-byte character (lead 0x81-0xFE, trail 0x40-0xFE) or a
// four-byte GB18030 character never count, so a trail byte 0x5C is no separator.
size_t Last_Separator(std::string_view path);

// The text of `path` before its last separator; "" when there is none.
std::string Directory_Of(std::string_view path);

}  // namespace kavu::platform

#endif  // KAVU_PLATFORM_MODULE_PATH_H_
