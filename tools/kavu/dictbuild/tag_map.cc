#include "dictbuild/tag_map.h"

#include <array>
#include <cctype>

#include "dictbuild/tag_codes.h"

namespace kavu::dictbuild {
namespace {

// Codes by name, so that the table below reads like the documentation.
int C(std::string_view code) { return Tag_Code(code); }

// Every tag of jieba's dictionary and HMM tables. Tags without a code of
// their own go to the nearest one: the person-name variants to nr, the
// auxiliary variants to u, the idiom/abbreviation/phrase "n" variants to i, j
// and l, numeral-classifier compounds to m, English to nx, and zg (single
// characters of unclear use) to the generic morpheme g.
const std::array<JiebaTag, 65>& Table() {
  static const std::array<JiebaTag, 65> table = {{
      {"a", C("a")},     {"ad", C("ad")},   {"ag", C("Ag")},   {"an", C("an")},
      {"b", C("b")},     {"bg", C("Bg")},   {"c", C("c")},     {"d", C("d")},
      {"df", C("d")},    {"dg", C("Dg")},   {"e", C("e")},     {"en", C("nx")},
      {"eng", C("nx")},  {"f", C("f")},     {"g", C("g")},     {"h", C("h")},
      {"i", C("i")},     {"in", C("i")},    {"j", C("j")},     {"jn", C("j")},
      {"k", C("k")},     {"l", C("l")},     {"ln", C("l")},    {"m", C("m")},
      {"mg", C("Mg")},   {"mq", C("m")},    {"n", C("n")},     {"ng", C("Ng")},
      {"nr", C("nr")},   {"nrfg", C("nr")}, {"nrt", C("nr")},  {"ns", C("ns")},
      {"nt", C("nt")},   {"nz", C("nz")},   {"o", C("o")},     {"p", C("p")},
      {"q", C("q")},     {"qe", C("q")},    {"qg", C("Qg")},   {"r", C("r")},
      {"rg", C("Rg")},   {"rr", C("r")},    {"rz", C("r")},    {"s", C("s")},
      {"t", C("t")},     {"tg", C("Tg")},   {"u", C("u")},     {"ud", C("u")},
      {"ug", C("u")},    {"uj", C("u")},    {"ul", C("u")},    {"uv", C("u")},
      {"uz", C("u")},    {"v", C("v")},     {"vd", C("vd")},   {"vg", C("Vg")},
      {"vi", C("v")},    {"vn", C("vn")},   {"vq", C("v")},    {"w", C("w")},
      {"x", C("x")},     {"y", C("y")},     {"yg", C("Yg")},   {"z", C("z")},
      {"zg", C("g")},
  }};
  return table;
}

int Code_Ignoring_Case(std::string_view tag) {
  for (int code = 0; code < kTagCount; ++code) {
    const std::string_view text = Tag_Text(code);
    if (text.size() != tag.size()) continue;
    bool same = true;
    for (size_t i = 0; i < text.size() && same; ++i) {
      same = std::tolower(static_cast<unsigned char>(text[i])) ==
             std::tolower(static_cast<unsigned char>(tag[i]));
    }
    if (same) return code;
  }
  return -1;
}

}  // namespace

int Corpus_Tag_Code(std::string_view tag) {
  if (tag == "vvn") return Tag_Code("vn");
  if (tag == "na") return Tag_Code("ns");
  return Tag_Code(tag);
}

std::span<const JiebaTag> Jieba_Tag_Table() { return Table(); }

int Map_Jieba_Tag(std::string_view tag, TagRule* rule) {
  for (const JiebaTag& t : Jieba_Tag_Table()) {
    if (t.tag == tag) {
      *rule = TagRule::kTable;
      return t.code;
    }
  }
  int code = Code_Ignoring_Case(tag);
  if (code >= 0) {
    *rule = TagRule::kSameCode;
    return code;
  }
  if (!tag.empty()) {
    code = Code_Ignoring_Case(tag.substr(0, 1));
    if (code >= 0) {
      *rule = TagRule::kFirstLetter;
      return code;
    }
  }
  *rule = TagRule::kUnmapped;
  return -1;
}

}  // namespace kavu::dictbuild
