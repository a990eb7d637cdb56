// One open dictionary database: an SQLite file with a fixed schema of named
// tables and their items. Table names, words and information are byte
// strings stored as BLOBs and passed as bound parameters, so any bytes form a
// valid name and items sort by unsigned bytes (memcmp), then by their order
// of insertion.
// Thread safety: none; the service serialises every call with its mutex.
#ifndef KAVU_SERVICES_MOSSDICT_BANK_H_
#define KAVU_SERVICES_MOSSDICT_BANK_H_

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "item_snapshot.h"

namespace kavu::mossdict {

class ItemFile;

struct TableInfo {
  std::string name;
  int32_t option = 0;
  int32_t item_count = 0;
};

class Bank {
 public:
  Bank() = default;
  ~Bank() { Close(); }
  Bank(const Bank&) = delete;
  Bank& operator=(const Bank&) = delete;

  // Closes any open database, then opens or creates the file at `path`. A new
  // file gets the schema; an existing one must be a database of this service
  // and pass SQLite's quick check. False, with no database open, otherwise.
  bool Open(const char* path);
  void Close();
  bool is_open() const { return db_ != nullptr; }

  // A positive table id, or 0 when the name is empty or taken, or on error.
  int32_t Create_Table(std::string_view name, int32_t option);
  // The id of table `name`, or 0 when there is none or on error.
  int32_t Find_Table(std::string_view name);
  // Imports the item file at `path` into a new table named after the file,
  // in one transaction. The item count, or one of the negative
  // MOSSDICT_IMPORT_* codes of MossDict.h with the database unchanged.
  int32_t Import_Table(const char* path);
  // The items of table `name` in delivery order, or nullptr when the table
  // does not exist or cannot be read.
  std::unique_ptr<ItemSnapshot> Read_Table(std::string_view name);
  // Every table in ascending byte order of its name. False on error.
  bool List_Tables(std::vector<TableInfo>* tables);

 private:
  bool Exec(const char* sql);
  bool Query_Int(const char* sql, int64_t* value);
  bool Prepare_Schema();
  bool Passes_Quick_Check();
  int32_t Insert_Items(std::string_view name, ItemFile* file);

  sqlite3* db_ = nullptr;
};

}  // namespace kavu::mossdict

#endif  // KAVU_SERVICES_MOSSDICT_BANK_H_
