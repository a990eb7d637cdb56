#include "english/kept_buffer.h"

#include <cstring>
#include <memory>

namespace kavu {

namespace {

// Released when the library is unloaded.
std::unique_ptr<char[]>& Kept() {
  static std::unique_ptr<char[]> kept;
  return kept;
}

}  // namespace

bool Set_Buf(const char* s) {
  Kept().reset();
  if (s == nullptr || s[0] == '\0') return false;
  const size_t size = std::strlen(s) + 1;
  auto copy = std::make_unique<char[]>(size);
  std::memcpy(copy.get(), s, size);
  Kept() = std::move(copy);
  return true;
}

const char* Kept_Buf() { return Kept().get(); }

}  // namespace kavu
