#include "lexicon.h"

#include <atomic>

namespace kavu::orgfind {
namespace {

std::atomic<OrgFind_Lookup> g_lookup{nullptr};

// Entries of both dictionaries are short; longer words are never looked up.
constexpr size_t kMaxWordBytes = 64;
constexpr int32_t kInfoCapacity = 256;

}  // namespace

OrgFind_Lookup Registered_Lookup() { return g_lookup.load(std::memory_order_acquire); }

void Register_Lookup(OrgFind_Lookup lookup) { g_lookup.store(lookup, std::memory_order_release); }

bool Lexicon::Find(std::string_view word, std::vector<std::string>* fields) const {
  if (lookup_ == nullptr || handle_ < 0 || word.empty() || word.size() > kMaxWordBytes) return false;
  const std::string key(word);
  char info[kInfoCapacity + 1] = {};
  if (lookup_(key.c_str(), handle_, info, kInfoCapacity) != 1) return false;
  info[kInfoCapacity] = '\0';
  fields->clear();
  std::string_view rest(info);
  while (true) {
    const size_t tab = rest.find('\t');
    fields->emplace_back(rest.substr(0, tab));
    if (tab == std::string_view::npos) break;
    rest.remove_prefix(tab + 1);
  }
  return true;
}

}  // namespace kavu::orgfind
