/*
 * Runs the SQL behind the dictionary tables on one SQLite connection, db_, whose null value means
 * that nothing is open. Opening keeps the connection only once the schema and content checks pass,
 * so the table operations can count on their statements compiling. An import reads lines from an
 * ItemFile and reuses the ordinary lookup and table creation inside one write transaction. Reading
 * goes the other way and copies the whole table into an ItemSnapshot before returning.
 */
#include "bank.h"

#include <limits>

#include "MossDict.h"
#include "item_file.h"
#include "statement.h"
#include "table_name.h"

namespace kavu::mossdict {
namespace {

// Marks a file as this service's database ("MOSS").
constexpr int64_t kApplicationId = 0x4D4F5353;
// Another process may hold the file's lock while it imports; wait that long.
constexpr int kBusyTimeoutMs = 10000;

// One transaction covers the tables and the application id, so no other connection sees one
// without the other. IF NOT EXISTS lets the script pass over tables that another connection
// committed while this one waited for the write lock.
constexpr char kCreateSchema[] =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS tables("
    "  id INTEGER PRIMARY KEY, name BLOB NOT NULL UNIQUE, option INTEGER NOT NULL);"
    // Items are stored in delivery order, so reading a table scans one range.
    "CREATE TABLE IF NOT EXISTS items("
    "  table_id INTEGER NOT NULL REFERENCES tables(id), word BLOB NOT NULL,"
    "  seq INTEGER NOT NULL, info BLOB NOT NULL,"
    "  PRIMARY KEY(table_id, word, seq)) WITHOUT ROWID;"
    "PRAGMA application_id = 1297044307;"
    "COMMIT;";
static_assert(kApplicationId == 1297044307);

constexpr char kInsertTable[] = "INSERT INTO tables(name, option) VALUES(?1, ?2)";
constexpr char kFindTable[] = "SELECT id FROM tables WHERE name = ?1";
constexpr char kInsertItem[] =
    "INSERT INTO items(table_id, seq, word, info) VALUES(?1, ?2, ?3, ?4)";
constexpr char kSelectItems[] =
    "SELECT word, info FROM items WHERE table_id = ?1 ORDER BY word, seq";
constexpr char kListTables[] =
    "SELECT name, option, (SELECT count(*) FROM items WHERE table_id = tables.id)"
    " FROM tables ORDER BY name";

// Every statement the service runs; a database on which one of them does not
// compile has a schema this service did not make.
constexpr const char* kStatements[] = {kInsertTable, kFindTable, kInsertItem, kSelectItems,
                                       kListTables};

// SQLite row ids have 64 bits; one that does not fit, such as 2147483648, becomes 0, the failure
// value, instead of being cut to a wrong id.
int32_t To_Id(int64_t id) {
  return id > 0 && id <= std::numeric_limits<int32_t>::max() ? static_cast<int32_t>(id) : 0;
}

}  // namespace

bool Bank::Open(const char* path) {
  Close();
  if (path == nullptr || *path == '\0') return false;
  // SQLite reads "file:..." as a URI and ":memory:" as no file at all; a path
  // given to the service always names a file.
  const std::string file = path[0] == '/' ? std::string(path) : "./" + std::string(path);
  const int rc = sqlite3_open_v2(file.c_str(), &db_,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
  // SQLite usually hands back a handle even when opening fails, so it still has to be closed.
  if (rc != SQLITE_OK) {
    Close();
    return false;
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  if (!Prepare_Schema() || !Passes_Quick_Check()) {
    Close();
    return false;
  }
  return true;
}

void Bank::Close() {
  sqlite3_close_v2(db_);  // accepts nullptr
  db_ = nullptr;
}

bool Bank::Exec(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool Bank::Query_Int(const char* sql, int64_t* value) {
  Statement query(db_, sql);
  if (query.Step() != SQLITE_ROW) return false;
  *value = query.Column_Int(0);
  return true;
}

bool Bank::Prepare_Schema() {
  int64_t application_id = 0;
  if (!Query_Int("PRAGMA application_id", &application_id)) return false;  // not a database
  // Id 0 with no schema objects is a new file and gets the schema; a matching id skips creation,
  // and anything else is refused before a write touches it.
  if (application_id != kApplicationId) {
    int64_t objects = 0;
    if (!Query_Int("SELECT count(*) FROM sqlite_schema", &objects)) return false;
    if (application_id != 0 || objects != 0) return false;  // another program's database
    if (!Exec(kCreateSchema)) {
      // A script that stops midway leaves its transaction open; if BEGIN itself failed, this fails
      // too and the result is ignored.
      Exec("ROLLBACK");
      return false;
    }
  }
  for (const char* sql : kStatements) {
    if (!Statement(db_, sql).ok()) return false;
  }
  return true;
}

bool Bank::Passes_Quick_Check() {
  Statement check(db_, "PRAGMA quick_check(1)");
  return check.Step() == SQLITE_ROW && check.Column_Blob(0) == "ok";
}

int32_t Bank::Create_Table(std::string_view name, int32_t option) {
  if (db_ == nullptr || name.empty()) return 0;
  Statement insert(db_, kInsertTable);
  if (!insert.Bind_Blob(1, name) || !insert.Bind_Int(2, option)) return 0;
  if (insert.Step() != SQLITE_DONE) return 0;  // the name exists, or an error
  // The last row id is kept per connection, so inserts by other processes cannot change it.
  return To_Id(sqlite3_last_insert_rowid(db_));
}

int32_t Bank::Find_Table(std::string_view name) {
  if (db_ == nullptr || name.empty()) return 0;
  Statement find(db_, kFindTable);
  if (!find.Bind_Blob(1, name) || find.Step() != SQLITE_ROW) return 0;
  return To_Id(find.Column_Int(0));
}

int32_t Bank::Import_Table(const char* path) {
  if (db_ == nullptr || path == nullptr) return MOSSDICT_IMPORT_NO_DATABASE;
  const std::string_view name = Table_Name_Of_Path(path);
  if (name.empty()) return MOSSDICT_IMPORT_BAD_NAME;
  ItemFile file;
  if (!file.Open(path)) return MOSSDICT_IMPORT_UNREADABLE;
  // Taking the write lock before the name lookup keeps another process from creating the same
  // table between the lookup and the insert.
  if (!Exec("BEGIN IMMEDIATE")) return MOSSDICT_IMPORT_DB_ERROR;
  int32_t result = Insert_Items(name, &file);
  // A file with only empty lines gives 0, which still commits and leaves an empty table.
  if (result >= 0 && !Exec("COMMIT")) result = MOSSDICT_IMPORT_DB_ERROR;
  if (result < 0) Exec("ROLLBACK");
  return result;
}

// Runs inside the import's transaction; a negative result rolls it back.
int32_t Bank::Insert_Items(std::string_view name, ItemFile* file) {
  if (Find_Table(name) > 0) return MOSSDICT_IMPORT_TABLE_EXISTS;
  const int32_t table_id = Create_Table(name, 0);
  if (table_id <= 0) return MOSSDICT_IMPORT_DB_ERROR;
  Statement insert(db_, kInsertItem);
  // Serves as both the running total and seq: the words b, a, b get 0, 1, 2 and read back as a(1),
  // b(0), b(2).
  int32_t count = 0;
  for (;;) {
    std::string_view word, info;
    switch (file->Read_Item(&word, &info)) {
      case ItemFile::Next::kItem:
        break;
      case ItemFile::Next::kEnd:
        return count;
      case ItemFile::Next::kReadError:
        return MOSSDICT_IMPORT_UNREADABLE;
      case ItemFile::Next::kBadLine:
        return MOSSDICT_IMPORT_BAD_LINE;
    }
    if (count == std::numeric_limits<int32_t>::max()) return MOSSDICT_IMPORT_DB_ERROR;
    // A stepped statement must be reset before SQLite accepts new bindings.
    insert.Reset();
    if (!insert.Bind_Int(1, table_id) || !insert.Bind_Int(2, count) || !insert.Bind_Blob(3, word) ||
        !insert.Bind_Blob(4, info) || insert.Step() != SQLITE_DONE) {
      return MOSSDICT_IMPORT_DB_ERROR;
    }
    ++count;
  }
}

std::unique_ptr<ItemSnapshot> Bank::Read_Table(std::string_view name) {
  const int32_t table_id = Find_Table(name);
  if (table_id <= 0) return nullptr;
  auto items = std::make_unique<ItemSnapshot>(name);
  Statement select(db_, kSelectItems);
  if (!select.Bind_Int(1, table_id)) return nullptr;
  int rc;
  while ((rc = select.Step()) == SQLITE_ROW) {
    if (!items->Add(select.Column_Blob(0), select.Column_Blob(1))) return nullptr;
  }
  // Any other code means the scan broke off, so the partial snapshot is dropped.
  return rc == SQLITE_DONE ? std::move(items) : nullptr;
}

bool Bank::List_Tables(std::vector<TableInfo>* tables) {
  tables->clear();
  if (db_ == nullptr) return false;
  Statement list(db_, kListTables);
  int rc;
  while ((rc = list.Step()) == SQLITE_ROW) {
    const int64_t option = list.Column_Int(1);
    const int64_t count = list.Column_Int(2);
    tables->push_back({std::string(list.Column_Blob(0)), static_cast<int32_t>(option),
                       static_cast<int32_t>(count)});
  }
  // On false, the rows read before the error are still in *tables.
  return rc == SQLITE_DONE;
}

}  // namespace kavu::mossdict
