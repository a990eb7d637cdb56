#include "dyndict/info_string.h"

#include <cstring>
#include <limits>
#include <new>

namespace kavu {
namespace {

char* Copy_Text(std::string_view text) {
  char* copy = new char[text.size() + 1];
  if (!text.empty()) std::memcpy(copy, text.data(), text.size());  // an empty view may be null
  copy[text.size()] = '\0';
  return copy;
}

// The first text of an info string lives in the object's own block, right
// after it; a text set later is a block of its own.
char* Inline_Text(DynInfoString* info) { return reinterpret_cast<char*>(info + 1); }

void Free_Text(DynInfoString* info) {
  if (info->text != Inline_Text(info)) delete[] info->text;
}

}  // namespace

DynInfoString* New_Info_String(std::string_view text) {
  char* block = new char[sizeof(DynInfoString) + text.size() + 1];
  auto* info = new (block) DynInfoString;
  info->text = Inline_Text(info);
  info->self = info;
  if (!text.empty()) std::memcpy(info->text, text.data(), text.size());
  info->text[text.size()] = '\0';
  return info;
}

void Set_Info_Text(DynInfoString* info, std::string_view text) {
  char* copy = Copy_Text(text);
  Free_Text(info);
  info->text = copy;
}

void Free_Info_String(DynInfoString* info) {
  if (info == nullptr) return;
  Free_Text(info);
  info->~DynInfoString();
  delete[] reinterpret_cast<char*>(info);
}

int32_t Info_Frequency(const DynInfoString& info) {
  const char* p = info.text;
  // The C locale's white space, tested inline: this runs on every find.
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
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
