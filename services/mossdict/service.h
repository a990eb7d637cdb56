// The process-wide state behind the exported operations: the one open
// database and the table of open queries. A query is a snapshot of its table
// taken when it opens; it stays readable until it is closed, also across a
// re-initialisation with another database.
// Thread safety: every method takes the service's mutex for its whole run.
#ifndef KAVU_SERVICES_MOSSDICT_SERVICE_H_
#define KAVU_SERVICES_MOSSDICT_SERVICE_H_

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "bank.h"
#include "item_snapshot.h"

namespace kavu::mossdict {

class Service {
 public:
  // The single instance, created on first use and destroyed when the
  // library is unloaded.
  static Service& Instance();

  bool Initialize(const char* path);
  int32_t Create(std::string_view name, int32_t option);
  int32_t Get_Table_Handle(std::string_view name);
  int32_t Import_Table(const char* path);
  bool List_Tables(std::vector<TableInfo>* tables);

  // A positive query handle, or 0 when the table does not exist.
  int32_t Open_Query(std::string_view name);
  // The query's item count, or 0 for an unknown handle.
  int32_t Item_Count(int32_t query);
  // True when `query` is open and, if `name` is given, reads table `name`.
  bool Is_Query_Of(int32_t query, const char* name);
  bool Copy_Item(int32_t query, int32_t k, char* buffer, int32_t capacity);
  bool Close_Query(int32_t query);

 private:
  Service() = default;
  const ItemSnapshot* Find_Query(int32_t query) const;  // REQUIRES: mutex_ held

  std::mutex mutex_;
  Bank bank_;
  std::map<int32_t, std::unique_ptr<ItemSnapshot>> queries_;
  int32_t last_query_ = 0;
};

}  // namespace kavu::mossdict

#endif  // KAVU_SERVICES_MOSSDICT_SERVICE_H_
