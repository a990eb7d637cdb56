// The items of one table as they were when a query opened it, in delivery
// order, packed into one byte string as "word\0info\0" records. Reading item k
// is O(1), so sequential and random reads cost the same and no database lock
// is held while a caller walks the items.
// Thread safety: none; the service guards every snapshot with its mutex.
#ifndef KAVU_SERVICES_MOSSDICT_ITEM_SNAPSHOT_H_
#define KAVU_SERVICES_MOSSDICT_ITEM_SNAPSHOT_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kavu::mossdict {

class ItemSnapshot {
 public:
  explicit ItemSnapshot(std::string_view table_name) : table_name_(table_name) {}

  // Appends an item. False when the snapshot would exceed its limits
  // (INT32_MAX items or 4 GiB of text); the snapshot is then unchanged.
  bool Add(std::string_view word, std::string_view info);

  int32_t size() const { return static_cast<int32_t>(ends_.size()); }
  const std::string& table_name() const { return table_name_; }

  // Copies item k into `buffer` as word, zero byte, info, zero byte. False,
  // with `buffer` untouched, when k is out of range or the record needs more
  // than `capacity` bytes.
  bool Copy_Item(int32_t k, char* buffer, int32_t capacity) const;

 private:
  std::string table_name_;
  std::string records_;        // "word\0info\0" for every item, back to back
  std::vector<uint32_t> ends_;  // ends_[k]: offset just past item k's record
};

}  // namespace kavu::mossdict

#endif  // KAVU_SERVICES_MOSSDICT_ITEM_SNAPSHOT_H_
