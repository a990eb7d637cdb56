/* The dictionary database service: named tables of items (a word and its
 * information, both zero-terminated GBK strings), created, imported and read
 * item by item. Every operation returns a 32-bit integer; 0 means failure
 * unless stated otherwise. Backed by an SQLite database file.
 * Thread safety: every operation may be called from any thread. */
#ifndef KAVU_SERVICES_MOSSDICT_H_
#define KAVU_SERVICES_MOSSDICT_H_

#include <stdint.h>

#if defined(MOSSDICT_BUILDING_LIBRARY)
#define MOSSDICT_EXPORT __attribute__((visibility("default")))
#else
#define MOSSDICT_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Opens, or creates, the database file at `path`, closing the one opened
 * before. Nonzero on success; 0 (and no database open) when the directory is
 * missing or not writable for a new file, or the file is damaged or not a
 * database of this service. Other processes may use the same file at once. */
MOSSDICT_EXPORT int32_t Dict_Initialize(const char* path);

/* Creates an empty table `name`; `option` is stored with it. 0 when the name
 * exists, no database is open, or on error. */
MOSSDICT_EXPORT int32_t Dict_Create(const char* name, int32_t option, int32_t reserved);

/* A positive id when table `name` exists, else 0. */
MOSSDICT_EXPORT int32_t Dict_GetTableHandle(const char* name);

/* Imports the item lines of the GBK text file at `path` (word, optionally a
 * TAB and the information; CR LF or LF) into a new table named by the text
 * after the path's last '/' or '\' (a GBK trail byte 0x5C is no separator).
 * Empty lines are skipped. Returns the number of items, or a negative number
 * on failure; a failed import leaves nothing behind (one transaction). */
MOSSDICT_EXPORT int32_t Dict_ImportTable(const char* path);

/* The negative results of Dict_ImportTable. */
#define MOSSDICT_IMPORT_NO_DATABASE (-1)  /* no database open, or no path */
#define MOSSDICT_IMPORT_TABLE_EXISTS (-2) /* a table of that name exists */
#define MOSSDICT_IMPORT_UNREADABLE (-3)   /* the file cannot be opened or read */
#define MOSSDICT_IMPORT_BAD_NAME (-4)     /* the path ends in a separator */
#define MOSSDICT_IMPORT_BAD_LINE (-5)     /* a line holds a zero byte */
#define MOSSDICT_IMPORT_DB_ERROR (-6)     /* the database could not be written */

/* Opens a query over table `name`: a positive query handle, or 0 when the
 * table does not exist. */
MOSSDICT_EXPORT int32_t Dict_OpenQueryItem(const char* name, int32_t reserved);

/* Number of items of the query's table (0 for an unknown handle). */
MOSSDICT_EXPORT int32_t Dict_GetItemCount(int32_t query);

/* Nonzero when reading may start: the query is open and `name`, unless
 * null, is the name of its table. */
MOSSDICT_EXPORT int32_t Dict_GetItemBegin(int32_t query, const char* name);

/* Writes item `k` (from 0, ascending unsigned-byte order of the word, then
 * insertion order) into `buffer` as the word, a zero byte, the information
 * and a zero byte. 0 when they do not fit in *capacity bytes or k is out of
 * range. *capacity is only read, so one capacity variable serves every call.
 * A query reads its table as it was when the query opened; any k may be read
 * at any time, in any order. */
MOSSDICT_EXPORT int32_t Dict_GetItem(int32_t query, char* buffer, int32_t* capacity, int32_t k);

/* Ends reading; the query stays open until Dict_CloseQueryHandle. */
MOSSDICT_EXPORT int32_t Dict_GetItemEnd(int32_t query);

/* Releases the query; 0 is accepted and ignored. */
MOSSDICT_EXPORT int32_t Dict_CloseQueryHandle(int32_t query);

#ifdef __cplusplus
}
#endif

#endif /* KAVU_SERVICES_MOSSDICT_H_ */
