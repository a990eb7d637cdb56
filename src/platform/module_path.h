// Where the engine and its host live on disk.
#ifndef KAVU_PLATFORM_MODULE_PATH_H_
#define KAVU_PLATFORM_MODULE_PATH_H_

#include <string>
#include <string_view>

namespace kavu::platform {

// Full path of the loaded libKAVU.so (found through one of its own functions),
// or "" when it cannot be obtained.
std::string Own_Module_Path();

// Directory of Own_Module_Path() without the trailing separator, or "".
std::string Own_Module_Dir();

// Directory of the running executable (/proc/self/exe), or "".
std::string Host_Exe_Dir();

// Offset of the last path separator ('/' or '\\') in GBK text `path`, or npos.
// A GBK trail byte equal to '\\' inside a double-byte character never counts.
size_t Last_Separator(std::string_view path);

}  // namespace kavu::platform

#endif  // KAVU_PLATFORM_MODULE_PATH_H_
