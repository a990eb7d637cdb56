// Test helpers of the recogniser: texts built from hand-tagged words, the
// shipped "org" and "sheng" sources as an in-memory look-up, and fields
// rendered as "type:text:score" in UTF-8.
#ifndef ORGFIND_ORGFIND_TEST_UTIL_H_
#define ORGFIND_ORGFIND_TEST_UTIL_H_

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "candidate.h"
#include "test_util/gbk.h"

namespace kavu::orgfind::testing {

// A GBK text with its segmentation: word ends and tags, then the end mark.
struct Tagged {
  std::string text;
  std::vector<int32_t> ends;
  std::vector<int16_t> tags;

  // words: UTF-8 word and tag code pairs.
  explicit Tagged(const std::vector<std::pair<std::string, int16_t>>& words) {
    for (const auto& [word, tag] : words) {
      text += kavu::test_util::Gbk(word);
      ends.push_back(static_cast<int32_t>(text.size()));
      tags.push_back(tag);
    }
    ends.push_back(0);
    tags.push_back(-1);
  }
  int32_t n() const { return static_cast<int32_t>(text.size()) + 1; }
};

// Tags used by the hand segmentations.
namespace tag {
inline constexpr int16_t n = 20, nr = 21, ns = 22, nt = 23, m = 18, w = 41, v = 38, p = 27, t = 34,
                         a = 1, q = 29, vn = 40, f = 10;
}  // namespace tag

// Handles of the fake dictionaries.
inline constexpr int32_t kOrgHandle = 3;
inline constexpr int32_t kShengHandle = 5;

// The item lines of a shipped dictionary source (GBK, built by the build).
inline std::map<std::string, std::string> Load_Table(const std::string& name) {
  std::ifstream in(std::string(ORGFIND_DATA_DIR) + "/" + name, std::ios::binary);
  std::map<std::string, std::string> items;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t tab = line.find('\t');
    items[line.substr(0, tab)] = tab == std::string::npos ? "" : line.substr(tab + 1);
  }
  return items;
}

// A look-up with the OrgFind_Lookup signature over the two shipped tables.
inline int32_t Fake_Lookup(const char* word, int32_t handle, char* info, int32_t size) {
  static const std::map<std::string, std::string> org = Load_Table("org");
  static const std::map<std::string, std::string> sheng = Load_Table("sheng");
  const auto* table = handle == kOrgHandle ? &org : handle == kShengHandle ? &sheng : nullptr;
  if (table == nullptr) return 0;
  auto it = table->find(word);
  if (it == table->end() || static_cast<int32_t>(it->second.size()) >= size) return 0;
  std::memcpy(info, it->second.c_str(), it->second.size() + 1);
  return 1;
}

inline std::string Show(const std::string& gbk_text, size_t start, size_t end, uint16_t type,
                        uint16_t score) {
  return std::to_string(type) + ":" + kavu::test_util::Utf8(gbk_text.substr(start, end - start)) +
         ":" + std::to_string(score);
}

inline std::vector<std::string> Show(const std::string& gbk_text, const std::vector<Candidate>& fields) {
  std::vector<std::string> shown;
  for (const Candidate& f : fields) shown.push_back(Show(gbk_text, f.start, f.end, f.type, f.score));
  return shown;
}

}  // namespace kavu::orgfind::testing

#endif  // ORGFIND_ORGFIND_TEST_UTIL_H_
