#include "dictbuild/tag_codes.h"

#include <array>

namespace kavu::dictbuild {
namespace {

constexpr std::array<std::string_view, kTagCount> kTags = {
    "Ag", "a",  "ad", "an", "Bg", "b", "c",  "Dg", "d",  "e",  "f",  "g",  "h",  "i",  "j",  "k",
    "l",  "Mg", "m",  "Ng", "n",  "nr", "ns", "nt", "nx", "nz", "o", "p",  "Qg", "q",  "Rg", "r",
    "s",  "Tg", "t",  "Ug", "u",  "Vg", "v",  "vd", "vn", "w",  "x", "Yg", "y",  "z",  "zz"};

}  // namespace

int Tag_Code(std::string_view tag) {
  for (int i = 0; i < kTagCount; ++i) {
    if (kTags[i] == tag) return i;
  }
  return -1;
}

std::string_view Tag_Text(int code) {
  if (code < 0 || code >= kTagCount) return {};
  return kTags[code];
}

}  // namespace kavu::dictbuild
