// The sequence searches of the unit trie: extend, replace and insert.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "dyndict/unit_trie.h"
#include "dyndict/unit_trie_level.h"

namespace kavu {
namespace {

constexpr size_t kMatchTextBytes = sizeof(Dyn_Match_Record::text) - 1;

std::string_view Word_Of(const Dyn_Word_Record& record) {
  return std::string_view(record.word, strnlen(record.word, sizeof(record.word)));
}

// Fills the host's match records; results beyond the capacity are dropped.
class MatchWriter {
 public:
  MatchWriter(Dyn_Match_Record* out, int32_t capacity) : out_(out), capacity_(capacity) {}

  void Write(std::string_view text, DynInfoString* info) {
    if (written_ >= capacity_) return;
    Dyn_Match_Record& record = out_[written_++];
    const size_t n = std::min(text.size(), kMatchTextBytes);
    std::memcpy(record.text, text.data(), n);
    record.text[n] = '\0';
    record.info = Info_Handle(info);
  }
  void Write_If_Item(const UnitTrieNode& node, std::string_view text) {
    if (node.item) Write(text, *node.info_place);
  }
  int32_t written() const { return written_; }

 private:
  Dyn_Match_Record* out_;
  int32_t capacity_;
  int32_t written_ = 0;
};

// The path text of a search: units joined in reading order; a reverse
// search puts every new unit in front.
class PathText {
 public:
  explicit PathText(bool reverse) : reverse_(reverse) {}
  void Push(std::string_view unit) { units_.push_back(unit); }
  void Pop() { units_.pop_back(); }
  std::string Text() const {
    std::string text;
    if (reverse_) {
      for (auto it = units_.rbegin(); it != units_.rend(); ++it) text += *it;
    } else {
      for (std::string_view unit : units_) text += unit;
    }
    return text;
  }

 private:
  bool reverse_;
  std::vector<std::string_view> units_;
};

ItemEntry* Root_Of(const ItemTable& table, std::string_view word, int32_t* slot) {
  if (word.empty()) return nullptr;
  if (!table.Find_Slot(word.data(), static_cast<int32_t>(word.size()), slot)) return nullptr;
  return table.entry(*slot);
}

// The starts of a replace or insert search: the root of the first record's
// word when its flag is 0 (`search` is told the record was consumed), else
// every other occupied root in slot order, whose key stands for that word.
template <typename F>
void For_Each_Start(const ItemTable& table, const Dyn_Word_Record* records, F&& search) {
  int32_t first_slot = -1;
  ItemEntry* first = Root_Of(table, Word_Of(records[0]), &first_slot);
  std::string path;
  if (records[0].flag == 0) {
    if (first == nullptr) return;
    path = Word_Of(records[0]);
    search(UnitTrieNode::Of(first), &path, true);
    return;
  }
  for (int32_t slot = 0; slot < table.slot_count(); ++slot) {
    ItemEntry* entry = table.entry(slot);
    if (entry == nullptr || slot == first_slot) continue;
    path = entry->key;
    search(UnitTrieNode::Of(entry), &path, false);
  }
}

// Extend, limit -1: every item below `level`, depth first.
void Collect_All(const UnitTrieLevel* level, PathText* path, MatchWriter* out) {
  for (int32_t i = 0; i < level->count; ++i) {
    path->Push(level->key(i));
    if (level->item(i)) out->Write(path->Text(), level->info(i));
    if (level->sub(i) != nullptr) Collect_All(level->sub(i), path, out);
    path->Pop();
  }
}

// Extend, limit L >= 1: the items exactly `depth` levels below `level`.
void Collect_At(const UnitTrieLevel* level, int32_t depth, PathText* path, MatchWriter* out) {
  for (int32_t i = 0; i < level->count; ++i) {
    path->Push(level->key(i));
    if (depth == 1) {
      if (level->item(i)) out->Write(path->Text(), level->info(i));
    } else if (level->sub(i) != nullptr) {
      Collect_At(level->sub(i), depth - 1, path, out);
    }
    path->Pop();
  }
}

// Replace from `node` with records[next..] still to match.
void Replace_From(const UnitTrieNode& node, const Dyn_Word_Record* records, int32_t next,
                  int32_t count, std::string* path, MatchWriter* out) {
  if (next == count) {
    out->Write_If_Item(node, *path);
    return;
  }
  if (node.level == nullptr) return;
  const Dyn_Word_Record& record = records[next];
  const std::string_view word = Word_Of(record);
  for (int32_t i = 0; i < node.level->count; ++i) {
    const std::string_view key = node.level->key(i);
    const bool equal = key == word;
    if (equal != (record.flag == 0)) continue;
    const size_t mark = path->size();
    *path += key;
    Replace_From(UnitTrieNode::Of(*node.level, i), records, next + 1, count, path, out);
    path->resize(mark);
    if (record.flag == 0) return;
  }
}

// Insert from `node`; `open` while no word was inserted yet.
void Insert_From(const UnitTrieNode& node, const Dyn_Word_Record* records, int32_t next,
                 int32_t count, bool open, int32_t tail, std::string* path, MatchWriter* out) {
  if (next == count) {
    out->Write_If_Item(node, *path);
    if (tail != 0 && node.level != nullptr) {
      for (int32_t i = 0; i < node.level->count; ++i) {
        const size_t mark = path->size();
        *path += node.level->key(i);
        out->Write_If_Item(UnitTrieNode::Of(*node.level, i), *path);
        path->resize(mark);
      }
    }
    return;
  }
  if (node.level == nullptr) return;
  const Dyn_Word_Record& record = records[next];
  const std::string_view word = Word_Of(record);
  const bool insertion = record.flag != 0 && (record.flag != 1 || open);
  for (int32_t i = 0; i < node.level->count; ++i) {
    const std::string_view key = node.level->key(i);
    const bool equal = key == word;
    if (insertion == equal) continue;
    const size_t mark = path->size();
    *path += key;
    const UnitTrieNode child = UnitTrieNode::Of(*node.level, i);
    if (insertion) {
      if (child.level != nullptr) {
        Insert_From(child, records, next, count, false, tail, path, out);
      }
    } else {
      Insert_From(child, records, next + 1, count, open, tail, path, out);
    }
    path->resize(mark);
    if (!insertion) return;
  }
}

}  // namespace

int32_t Unit_Trie_Extend(const ItemTable& table, const Dyn_Word_Record* records, int32_t count,
                         ExtendDirection direction, Dyn_Match_Record* out, int32_t capacity,
                         int32_t limit) {
  if (records == nullptr || count < 1) return 0;
  const bool reverse = direction == ExtendDirection::kReverse;
  auto record_at = [&](int32_t i) -> const Dyn_Word_Record& {
    return records[reverse ? count - 1 - i : i];
  };
  int32_t slot = 0;
  ItemEntry* root = Root_Of(table, Word_Of(record_at(0)), &slot);
  if (root == nullptr) return 0;
  PathText path(reverse);
  path.Push(Word_Of(record_at(0)));
  const UnitTrieLevel* level = root->level;
  for (int32_t i = 1; i < count; ++i) {
    const std::string_view word = Word_Of(record_at(i));
    const int32_t at = Level_Find(level, word);
    if (at < 0) return 0;
    path.Push(word);
    level = level->sub(at);
  }
  if (level == nullptr) return 0;
  MatchWriter writer(out, capacity);
  if (limit >= 1) {
    Collect_At(level, limit, &path, &writer);
  } else {
    Collect_All(level, &path, &writer);
  }
  return writer.written();
}

int32_t Unit_Trie_Replace(const ItemTable& table, const Dyn_Word_Record* records, int32_t count,
                          Dyn_Match_Record* out, int32_t capacity) {
  if (records == nullptr || count < 1) return 0;
  MatchWriter writer(out, capacity);
  // A flagged first record is replaced by the root's key: consumed either way.
  For_Each_Start(table, records, [&](const UnitTrieNode& node, std::string* path, bool) {
    Replace_From(node, records, 1, count, path, &writer);
  });
  return writer.written();
}

int32_t Unit_Trie_Insert(const ItemTable& table, const Dyn_Word_Record* records, int32_t count,
                         Dyn_Match_Record* out, int32_t capacity, int32_t tail) {
  if (records == nullptr || count < 1) return 0;
  MatchWriter writer(out, capacity);
  // From another root, that root is the inserted word: the first record is
  // still to be matched and no further insertion is open.
  For_Each_Start(table, records, [&](const UnitTrieNode& node, std::string* path, bool consumed) {
    Insert_From(node, records, consumed ? 1 : 0, count, consumed, tail, path, &writer);
  });
  return writer.written();
}

}  // namespace kavu
