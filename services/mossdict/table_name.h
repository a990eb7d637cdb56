// The table name of an import path: the text after the path's last '/' or
// '\'. The scan is GBK-aware: a lead byte 0x81-0xFE takes the next byte with
// it, so a trail byte 0x5C ('\') inside a double-byte character is no
// separator. Header-only so that the CLI names tables the way the service does.
#ifndef KAVU_SERVICES_MOSSDICT_TABLE_NAME_H_
#define KAVU_SERVICES_MOSSDICT_TABLE_NAME_H_

#include <cstddef>
#include <string_view>

namespace kavu::mossdict {

// Returns the part of `path` after its last separator, or `path` when it has
// none. The result views `path`.
inline std::string_view Table_Name_Of_Path(std::string_view path) {
  size_t start = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(path[i]);
    if (c >= 0x81 && c <= 0xFE && i + 1 < path.size()) {
      ++i;  // the trail byte belongs to the character
    } else if (c == '/' || c == '\\') {
      start = i + 1;
    }
  }
  return path.substr(start);
}

}  // namespace kavu::mossdict

#endif  // KAVU_SERVICES_MOSSDICT_TABLE_NAME_H_
