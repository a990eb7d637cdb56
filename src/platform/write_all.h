// Writing a whole buffer to a file descriptor.
#ifndef KAVU_PLATFORM_WRITE_ALL_H_
#define KAVU_PLATFORM_WRITE_ALL_H_

#include <string_view>

namespace kavu::platform {

// Writes every byte of `bytes` to `fd`, going on after short writes and
// interrupted calls. False when a write fails (the rest is not written).
bool Write_All(int fd, std::string_view bytes);

}  // namespace kavu::platform

#endif  // KAVU_PLATFORM_WRITE_ALL_H_
