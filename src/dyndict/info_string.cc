#include "dyndict/info_string.h"

#include <cctype>
#include <cstring>
#include <limits>
#include <new>

namespace kavu {
namespace {

char* Copy_Text(std::string_view text) {
  char* copy = new char[text.size() + 1];
  std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = '\0';
  return copy;
}

}  // namespace

DynInfoString* New_Info_String(std::string_view text) {
  char* copy = Copy_Text(text);
  return new DynInfoString{copy};
}

void Set_Info_Text(DynInfoString* info, std::string_view text) {
  char* copy = Copy_Text(text);
  delete[] info->text;
  info->text = copy;
}

void Free_Info_String(DynInfoString* info) {
  if (info == nullptr) return;
  delete[] info->text;
  delete info;
}

int32_t Info_Frequency(const DynInfoString& info) {
  const char* p = info.text;
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  int64_t value = 0;
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    if (value > kLimit) value = kLimit;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max()) value = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

}  // namespace kavu
