// A prepared SQLite statement owned for one use. Parameters are bound, never
// spliced into SQL text. Binding an empty string binds an empty BLOB (not
// NULL), and an empty BLOB column reads back as an empty view.
// Thread safety: none; the caller serialises use of the connection.
#ifndef KAVU_SERVICES_MOSSDICT_STATEMENT_H_
#define KAVU_SERVICES_MOSSDICT_STATEMENT_H_

#include <sqlite3.h>

#include <cstdint>
#include <string_view>

namespace kavu::mossdict {

class Statement {
 public:
  // Prepares `sql` on `db`; ok() tells whether that worked.
  Statement(sqlite3* db, const char* sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return stmt_ != nullptr; }

  // Parameters count from 1. Both return false on failure.
  bool Bind_Blob(int index, std::string_view bytes);
  bool Bind_Int(int index, int64_t value);

  // One sqlite3_step: SQLITE_ROW, SQLITE_DONE or an error code.
  int Step();
  // Makes the statement ready to run again with new bindings.
  void Reset();

  // Columns count from 0. REQUIRES: the last Step() returned SQLITE_ROW.
  // The view lives until the next Step(), Reset() or destruction.
  std::string_view Column_Blob(int column);
  int64_t Column_Int(int column);

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace kavu::mossdict

#endif  // KAVU_SERVICES_MOSSDICT_STATEMENT_H_
