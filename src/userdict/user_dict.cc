#include "userdict/user_dict.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "diag/write_log.h"
#include "dictapi/dict_registry.h"
#include "dictapi/handle_table.h"
#include "dictstore/edge_candidates.h"
#include "dictstore/dictionary.h"
#include "dictstore/matching.h"
#include "dictstore/word_walk.h"
#include "text/pos_tags.h"
#include "segment/segment_entry.h"
#include "segment/segment_sentence.h"
#include "userdict/memory_dict.h"
#include "userdict/messages.h"
#include "userdict/user_tags.h"

namespace kavu {
namespace {

namespace msg = userdict::msg;

struct WordEntry {
  int32_t frequency = -1;  // -1: none given
  std::string tag;         // UTF-8; empty: none given
};

// One registered dictionary of a user dictionary: its slot and the object
// put there, to tell whether the slot still holds it.
struct Registered {
  int32_t index = -1;
  const Dictionary* dict = nullptr;
  bool Live() const { return index >= 0 && Registry_Get(index) == dict; }
};

struct UserDict {
  bool reversed = false;
  bool main = false;
  // Lattice frequency per published one: a main dictionary's own (see
  // Main_Scale), that of the base for the words over it, else 1.
  double scale = 1.0;
  std::string base;  // the user dictionary that lends; empty: the default dictionary
  std::unordered_map<std::string, int32_t> frequencies;  // word -> published frequency
  std::unordered_map<std::string, WordEntry> published;
  std::unordered_map<std::string, WordEntry> staged;
  std::unordered_map<std::string, int32_t> user_tags;  // word -> user tag code
  Registered forward;
  Registered backward;
};

std::map<std::string, std::unique_ptr<UserDict>>& User_Dicts() {
  static std::map<std::string, std::unique_ptr<UserDict>> dicts;
  return dicts;
}

UserDict* Find(const std::string& name) {
  auto& dicts = User_Dicts();
  const auto found = dicts.find(name);
  return found == dicts.end() ? nullptr : found->second.get();
}

void Log_With(const char* message, std::string_view data) {
  Write_Log_Text((std::string(message) + std::string(data)).c_str());
}

int32_t Clamped(int64_t frequency) { return static_cast<int32_t>(std::min<int64_t>(frequency, INT32_MAX)); }

// `frequency` in the lattice's units: times `scale`, at least 1 (0 and none
// stay as they are).
int32_t Rescaled(int32_t frequency, double scale) {
  if (frequency <= 0 || scale == 1.0) return frequency;
  return Clamped(std::max<int64_t>(1, std::llround(frequency * scale)));
}

// The sum of the default dictionary's word frequencies: the number of words
// its tag model was counted over.
int64_t Default_Total() {
  Ensure_Resources(false);
  const Dictionary* general = Registry_Get(Registry_Find(kGeneralDict));
  int64_t total = 0;
  if (general != nullptr) {
    For_Each_Word(*general, [&total](std::string_view, const ItemInfo* info) {
      if (info != nullptr) total += Item_Frequency(*info);
    });
  }
  return total;
}

// The factor that brings frequencies counted in a main dictionary's words
// to the default dictionary's counts, which the tag model's scores match.
double Main_Scale(const std::unordered_map<std::string, WordEntry>& words) {
  int64_t total = 0;
  for (const auto& [word, entry] : words) total += entry.frequency < 0 ? kDefaultUserFrequency : entry.frequency;
  const int64_t default_total = total > 0 ? Default_Total() : 0;
  return default_total > 0 ? static_cast<double>(default_total) / static_cast<double>(total) : 1.0;
}

void Append_Pair(std::string* info, int32_t code, int32_t frequency) {
  *info += std::to_string(code);
  *info += '\t';
  *info += std::to_string(frequency);
  *info += '\t';
}

// The engine tags of `known` (the default dictionary's information of the
// word) as (code, frequency) pairs.
std::vector<std::pair<int32_t, int32_t>> Known_Tags(const ItemInfo* known) {
  std::vector<std::pair<int32_t, int32_t>> tags;
  if (known == nullptr || known->codes == nullptr || known->values == nullptr) return tags;
  for (int32_t i = 0; i < known->count; ++i) {
    if (known->codes[i] < kPosTagCount) tags.emplace_back(known->codes[i], Clamped(Unscaled_Frequency(known->values[i])));
  }
  return tags;
}

// The mode-11 information of `word`, or "" when the entry changes nothing
// (no frequency and no tag for a word the default dictionary has).
// *user_code is the word's user tag code, or -1; *chosen its frequency.
std::string Info_Of(std::string_view word, const WordEntry& entry, const Dictionary* general,
                    int32_t* user_code, int32_t* chosen) {
  *user_code = -1;
  // The default dictionary's tags matter only for what the entry leaves open.
  const bool open = entry.tag.empty() || entry.frequency < 0;
  const std::vector<std::pair<int32_t, int32_t>> known =
      open && general != nullptr ? Known_Tags(Get_Table_Info(*general, word)) : decltype(Known_Tags(nullptr)){};
  if (entry.frequency < 0 && entry.tag.empty() && !known.empty()) return "";
  int64_t known_total = 0;
  for (const auto& [code, frequency] : known) known_total += frequency;
  int32_t frequency = entry.frequency;
  if (frequency < 0) {
    frequency = known_total > 0 ? static_cast<int32_t>(std::min<int64_t>(known_total, INT32_MAX))
                                : kDefaultUserFrequency;
  }
  *chosen = frequency;
  std::string info = std::to_string(frequency) + "\t";
  if (frequency == 0) {
    Append_Pair(&info, kDefaultTag, 0);
  } else if (!entry.tag.empty()) {
    int32_t code = Find_Pos_Index(entry.tag.c_str());
    if (code < 0) {
      *user_code = Intern_User_Tag(entry.tag);
      code = kUserTagLatticeCode;
    }
    Append_Pair(&info, code, frequency);
  } else if (!known.empty()) {
    // The default dictionary's tags, sharing the frequency as they did.
    for (const auto& [code, share] : known) {
      Append_Pair(&info, code, static_cast<int32_t>(std::max<int64_t>(
                                   1, static_cast<int64_t>(frequency) * share / known_total)));
    }
  } else {
    Append_Pair(&info, kDefaultTag, frequency);
  }
  return info;
}

// `word` with its characters in reverse order.
std::string Reversed(std::string_view word) {
  const WordUnits units(word);
  const UnitWindow& w = units.window();
  std::string reversed;
  reversed.reserve(word.size());
  for (int32_t i = w.count - 1; i >= 0; --i) {
    reversed.append(word.substr(static_cast<size_t>(w.End(i - 1)),
                                static_cast<size_t>(w.End(i) - w.End(i - 1))));
  }
  return reversed;
}

// Puts `dict` where `at` is registered (or registers it); false when the
// registry has no slot.
bool Publish(std::unique_ptr<Dictionary> dict, Registered* at) {
  const Dictionary* object = dict.get();
  if (at->Live()) {
    Dict_Registry().Replace(at->index, std::move(dict));
  } else {
    const int32_t index = Dict_Registry().Adopt(std::move(dict));
    if (index < 0) return false;
    at->index = index;
  }
  at->dict = object;
  return true;
}

// Fills what `entry` leaves open from the word as `base` published it;
// false when `base` has the word and the entry changes nothing of it.
bool Lend_From(const UserDict& base, const std::string& word, WordEntry* entry) {
  const auto known = base.published.find(word);
  const auto frequency = base.frequencies.find(word);
  if (known == base.published.end() || frequency == base.frequencies.end()) return true;
  if (entry->frequency < 0 && entry->tag.empty()) return false;
  if (entry->frequency < 0) entry->frequency = frequency->second;
  if (entry->tag.empty()) entry->tag = known->second.tag;
  return true;
}

bool Name_Free_For(const std::string& name, const Registered& ours) {
  const int32_t found = Registry_Find(name);
  return found < 0 || (ours.Live() && found == ours.index);
}

}  // namespace

int32_t Create_User_Dict(const std::string& name, int32_t options) {
  const bool reversed = (options & kUserDictReversed) != 0;
  if (UserDict* existing = Find(name)) {
    if (existing->forward.Live()) {
      if (!reversed || existing->reversed) return existing->forward.index;
      // The twin is asked for now: built with the next commit, here.
      if (Registry_Find(name + kReversedSuffix) >= 0) {
        Log_With(msg::kNameTaken, name + kReversedSuffix);
        return -1;
      }
      existing->reversed = true;
      if (!Commit_User_Dict(name)) {
        existing->reversed = false;
        return -1;
      }
      return existing->forward.index;
    }
    User_Dicts().erase(name);  // unloaded through its handle: start afresh
  }
  for (const std::string& taken : {name, name + kReversedSuffix}) {
    if ((taken == name || reversed) && Registry_Find(taken) >= 0) {
      Log_With(msg::kNameTaken, taken);
      return -1;
    }
  }
  auto dict = std::make_unique<UserDict>();
  dict->reversed = reversed;
  dict->main = (options & kUserDictMain) != 0;
  UserDict* added = User_Dicts().emplace(name, std::move(dict)).first->second.get();
  if (!Commit_User_Dict(name)) {
    User_Dicts().erase(name);
    return -1;
  }
  return added->forward.index;
}

bool Stage_User_Word(const std::string& name, std::string_view word, int32_t frequency,
                     std::string_view tag) {
  UserDict* dict = Find(name);
  if (dict == nullptr) {
    Log_With(msg::kNoSuchDict, name);
    return false;
  }
  if (word.empty() || word.size() > kMaxUserWordBytes || word.find('\0') != std::string_view::npos) {
    return false;
  }
  dict->staged[std::string(word)] = WordEntry{frequency < 0 ? -1 : frequency, std::string(tag)};
  return true;
}

bool Commit_User_Dict(const std::string& name) {
  UserDict* dict = Find(name);
  if (dict == nullptr) {
    Log_With(msg::kNoSuchDict, name);
    return false;
  }
  std::unordered_map<std::string, WordEntry> words = dict->published;
  for (const auto& [word, entry] : dict->staged) words[word] = entry;
  if (!Name_Free_For(name, dict->forward) ||
      (dict->reversed && !Name_Free_For(name + kReversedSuffix, dict->backward))) {
    Log_With(msg::kNameTaken, name);
    return false;
  }

  // What a word leaves open comes from the base, or from the default
  // dictionary when there is none; a main dictionary borrows nothing.
  const UserDict* base = dict->base.empty() ? nullptr : Find(dict->base);
  const bool lend_default = !dict->main && dict->base.empty();
  bool any_untagged = false;
  for (const auto& [word, entry] : words) any_untagged |= entry.tag.empty() || entry.frequency < 0;
  if (any_untagged && lend_default) Ensure_Resources(false);
  const Dictionary* general = lend_default ? Registry_Get(Registry_Find(kGeneralDict)) : nullptr;
  const double scale = dict->main ? Main_Scale(words) : base != nullptr ? base->scale : 1.0;

  std::vector<MemoryItem> items;
  std::vector<MemoryItem> reversed_items;
  std::unordered_map<std::string, int32_t> user_tags;
  std::unordered_map<std::string, int32_t> frequencies;
  items.reserve(words.size());
  for (const auto& [word, given] : words) {
    WordEntry entry = given;
    if (base != nullptr && !Lend_From(*base, word, &entry)) continue;
    if (entry.frequency < 0 && general == nullptr) entry.frequency = kDefaultUserFrequency;
    const int32_t published = entry.frequency;
    entry.frequency = Rescaled(entry.frequency, scale);
    int32_t user_code = -1;
    int32_t frequency = 0;
    std::string info = Info_Of(word, entry, general, &user_code, &frequency);
    if (info.empty()) continue;
    if (user_code >= 0) user_tags.emplace(word, user_code);
    frequencies.emplace(word, published >= 0 ? published : frequency);
    if (dict->reversed) reversed_items.push_back({Reversed(word), info});
    items.push_back({word, std::move(info)});
  }
  std::unique_ptr<Dictionary> built = Build_Memory_Dictionary(name, items);
  std::unique_ptr<Dictionary> built_reversed;
  if (dict->reversed && built != nullptr) {
    built_reversed = Build_Memory_Dictionary(name + kReversedSuffix, reversed_items);
  }
  if (built == nullptr || (dict->reversed && built_reversed == nullptr)) {
    Log_With(msg::kBuildFailed, name);
    return false;
  }
  built->set_whole_vocabulary(dict->main);
  if (!Publish(std::move(built), &dict->forward) ||
      (dict->reversed && !Publish(std::move(built_reversed), &dict->backward))) {
    return false;
  }
  dict->published = std::move(words);
  dict->scale = scale;
  dict->staged.clear();
  dict->user_tags = std::move(user_tags);
  dict->frequencies = std::move(frequencies);
  return true;
}

bool Set_User_Dict_Base(const std::string& name, const std::string& base) {
  UserDict* dict = Find(name);
  for (const std::string& wanted : {name, base}) {
    if (!wanted.empty() && Find(wanted) == nullptr) {
      Log_With(msg::kNoSuchDict, wanted);
      return false;
    }
  }
  if (dict == nullptr || base == name) return false;
  dict->base = base;
  return true;
}

void Discard_Staged_Words(const std::string& name) {
  if (UserDict* dict = Find(name)) dict->staged.clear();
}

bool Free_User_Dict(const std::string& name) {
  UserDict* dict = Find(name);
  if (dict == nullptr) {
    Log_With(msg::kNoSuchDict, name);
    return false;
  }
  for (const Registered* at : {&dict->forward, &dict->backward}) {
    if (at->Live() && at->dict->user_count() > 0) {
      Log_With(msg::kStillUsed, name);
      return false;
    }
  }
  for (const Registered* at : {&dict->forward, &dict->backward}) {
    if (at->Live()) Registry_Unload(at->index);
  }
  User_Dicts().erase(name);
  return true;
}

int32_t User_Dict_Size(const std::string& name) {
  const UserDict* dict = Find(name);
  return dict == nullptr ? -1 : static_cast<int32_t>(dict->published.size());
}

int32_t User_Word_Frequency(const std::string& name, std::string_view word) {
  const UserDict* dict = Find(name);
  if (dict == nullptr) return -1;
  const auto found = dict->frequencies.find(std::string(word));
  return found == dict->frequencies.end() ? -1 : found->second;
}

bool For_Each_User_Word(const std::string& name,
                        const std::function<void(std::string_view, int32_t, int32_t)>& visit) {
  const UserDict* dict = Find(name);
  if (dict == nullptr) return false;
  for (const auto& [word, entry] : dict->published) {
    const auto frequency = dict->frequencies.find(word);
    if (frequency == dict->frequencies.end()) continue;  // lent everything: not a word of its own
    int32_t code = -1;
    if (!entry.tag.empty()) {
      const auto user_tag = dict->user_tags.find(word);
      code = user_tag != dict->user_tags.end() ? user_tag->second : Find_Pos_Index(entry.tag.c_str());
    }
    visit(word, frequency->second, code);
  }
  return true;
}

int32_t Apply_User_Tags(int32_t handle, const char* text, const int32_t* end_pos, int16_t* pos,
                        int32_t count) {
  const std::shared_ptr<const DictHandle> list = Handle_Get(handle);
  if (list == nullptr || text == nullptr || end_pos == nullptr || pos == nullptr) return 0;
  std::vector<const UserDict*> tagged;
  for (const int32_t index : list->indices()) {
    for (const auto& [name, dict] : User_Dicts()) {
      if (!dict->user_tags.empty() && dict->forward.index == index && dict->forward.Live()) {
        tagged.push_back(dict.get());
      }
    }
  }
  if (tagged.empty()) return 0;
  int32_t changed = 0;
  std::string word;
  for (int32_t k = 0, start = 0; k < count; start = end_pos[k++]) {
    if (pos[k] != kUserTagLatticeCode || end_pos[k] <= start) continue;
    word.assign(text + start, static_cast<size_t>(end_pos[k] - start));
    for (const UserDict* dict : tagged) {
      if (dict->published.count(word) == 0) continue;  // not its word: look further
      const auto found = dict->user_tags.find(word);
      if (found != dict->user_tags.end()) {
        pos[k] = static_cast<int16_t>(found->second);
        ++changed;
      }
      break;  // the first dictionary with the word made its edge
    }
  }
  return changed;
}

}  // namespace kavu
