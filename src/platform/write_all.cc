/*
 * Loops over write(2), advancing past the bytes each call accepted.
 */
#include "platform/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace kavu::platform {

bool Write_All(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    // Zero counts as failure too, since retrying it might never end.
    if (n <= 0) return false;
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace kavu::platform
