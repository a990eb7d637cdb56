#include "dictapi/name_list.h"

#include <cstdint>

#include "platform/module_path.h"

namespace kavu::dictapi {

namespace {

// Bytes of the GBK unit at `i`: a lead 81-FE with a trail 40-FE is one unit
// of two bytes; everything else is taken byte by byte (a comma never appears
// inside a four-byte code).
size_t Unit_Length(std::string_view text, size_t i) {
  const auto lead = static_cast<uint8_t>(text[i]);
  if (lead < 0x81 || lead == 0xFF || i + 1 >= text.size()) return 1;
  const auto trail = static_cast<uint8_t>(text[i + 1]);
  return (trail >= 0x40 && trail <= 0xFE) ? 2 : 1;
}

}  // namespace

std::vector<std::string> Collect_Name_Args(const char* first, va_list rest) {
  std::vector<std::string> names;
  if (first == nullptr) return names;
  names.emplace_back(first);
  if (first[0] == '\0') return names;
  for (;;) {
    const char* next = va_arg(rest, const char*);
    if (next == nullptr || next[0] == '\0') break;
    names.emplace_back(next);
  }
  return names;
}

std::string Join_Names(const std::vector<std::string>& names) {
  std::string joined;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) joined += ',';
    joined += names[i];
  }
  return joined;
}

std::vector<std::string_view> Split_Names(std::string_view joined) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  size_t i = 0;
  while (start < joined.size()) {
    if (i >= joined.size() || joined[i] == ',') {
      pieces.push_back(joined.substr(start, i - start));
      start = ++i;
      continue;
    }
    i += Unit_Length(joined, i);
  }
  return pieces;
}

bool Has_Separator(std::string_view name) {
  return platform::Last_Separator(name) != std::string_view::npos;
}

}  // namespace kavu::dictapi
