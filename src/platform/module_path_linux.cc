/*
 * Finds files on disk from inside the running process. The module path comes from dladdr on a
 * function of this file, with /proc/self/maps as the fallback, while the host's path comes from
 * the /proc/self/exe link. Both directory functions then pass through Directory_Of, which cuts at
 * the offset Last_Separator finds. Failure travels as an empty string along the whole chain.
 */
#include "platform/module_path.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

namespace kavu::platform {
namespace {

bool Is_Lead(uint8_t b) { return b >= 0x81 && b <= 0xFE; }
bool Is_Trail(uint8_t b) { return b >= 0x40 && b <= 0xFE && b != 0x7F; }
bool Is_Four_Byte_Digit(uint8_t b) { return b >= 0x30 && b <= 0x39; }

// The pathname of the /proc/self/maps line whose range holds `address`, or "".
// Used when dladdr gives a relative name (the main program, or a library
// opened by a relative path), which would go wrong after a chdir.
std::string Mapped_File_Of(uintptr_t address) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    uintptr_t begin = 0, end = 0;
    if (std::sscanf(line.c_str(), "%" SCNxPTR "-%" SCNxPTR, &begin, &end) != 2) continue;
    if (address < begin || address >= end) continue;
    // The fields before the pathname (range, permissions, offset, device, inode) hold no slash, so
    // the first one starts the path, and spaces inside the path survive.
    size_t slash = line.find('/');
    if (slash == std::string::npos) return "";
    std::string path = line.substr(slash);
    // The kernel appends this mark once the mapped file has been unlinked.
    constexpr std::string_view kDeleted = " (deleted)";
    if (path.ends_with(kDeleted)) path.resize(path.size() - kDeleted.size());
    return path;
  }
  return "";
}

}  // namespace

std::string Own_Module_Path() {
  void* self = reinterpret_cast<void*>(&Own_Module_Path);
  Dl_info info{};
  if (dladdr(self, &info) != 0 && info.dli_fname != nullptr && info.dli_fname[0] == '/') {
    return info.dli_fname;
  }
  return Mapped_File_Of(reinterpret_cast<uintptr_t>(self));
}

std::string Own_Module_Dir() { return Directory_Of(Own_Module_Path()); }

std::string Host_Exe_Dir() {
  std::string path(4096, '\0');
  ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
  // readlink adds no terminator and cuts silently, so a completely filled buffer may hold a
  // truncated path and counts as failure.
  if (n <= 0 || static_cast<size_t>(n) >= path.size()) return "";
  path.resize(static_cast<size_t>(n));
  return Directory_Of(path);
}

size_t Last_Separator(std::string_view path) {
  size_t last = std::string_view::npos;
  size_t i = 0;
  const size_t n = path.size();
  // The scan must run forward from the start: whether 0x5C is a separator depends on how the bytes
  // before it pair up. In "/d", 0xD5, 0x5C, "x" the pair at offset 2 is skipped whole and the
  // result stays 0.
  while (i < n) {
    const uint8_t b = static_cast<uint8_t>(path[i]);
    if (Is_Lead(b) && i + 3 < n && Is_Four_Byte_Digit(static_cast<uint8_t>(path[i + 1])) &&
        Is_Lead(static_cast<uint8_t>(path[i + 2])) &&
        Is_Four_Byte_Digit(static_cast<uint8_t>(path[i + 3]))) {
      i += 4;
    } else if (Is_Lead(b) && i + 1 < n && Is_Trail(static_cast<uint8_t>(path[i + 1]))) {
      i += 2;
    } else {
      if (b == '/' || b == '\\') last = i;
      ++i;
    }
  }
  return last;
}

std::string Directory_Of(std::string_view path) {
  size_t sep = Last_Separator(path);
  // A separator at offset 0 gives "" as well, so a file in the root directory looks the same as a
  // bare name.
  if (sep == std::string_view::npos) return "";
  return std::string(path.substr(0, sep));
}

}  // namespace kavu::platform
