#include "dictbuild/lexicon_counts.h"

#include <algorithm>
#include <cmath>

namespace kavu::dictbuild {
namespace {

void Order_Tags(std::vector<TagCount>* tags) {
  std::sort(tags->begin(), tags->end(), [](const TagCount& a, const TagCount& b) {
    return a.count != b.count ? a.count > b.count : a.code < b.code;
  });
}

}  // namespace

void LexiconCounts::Add(std::string_view word, int code, int64_t count) {
  if (code < 0 || code >= kTagCount || count <= 0) return;
  std::vector<TagCount>& tags = words_[std::string(word)];
  tag_totals_[code] += count;
  for (TagCount& t : tags) {
    if (t.code == code) {
      t.count += count;
      return;
    }
  }
  tags.push_back({code, count});
}

void LexiconCounts::Merge(const LexiconCounts& other, double scale) {
  for (const auto& [word, tags] : other.words_) {
    for (const TagCount& t : tags) {
      Add(word, t.code, std::max<int64_t>(1, std::llround(static_cast<double>(t.count) * scale)));
    }
  }
}

int64_t LexiconCounts::total() const {
  int64_t sum = 0;
  for (int64_t t : tag_totals_) sum += t;
  return sum;
}

std::vector<TagCount> LexiconCounts::Tags_Of(std::string_view word) const {
  const auto it = words_.find(std::string(word));
  if (it == words_.end()) return {};
  std::vector<TagCount> tags = it->second;
  Order_Tags(&tags);
  return tags;
}

std::vector<std::pair<std::string, std::vector<TagCount>>> LexiconCounts::Sorted() const {
  std::vector<std::pair<std::string, std::vector<TagCount>>> all(words_.begin(), words_.end());
  for (auto& entry : all) Order_Tags(&entry.second);
  std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
    return std::string_view(a.first) < std::string_view(b.first);
  });
  return all;
}

}  // namespace kavu::dictbuild
