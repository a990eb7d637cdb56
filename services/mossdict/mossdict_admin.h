/* Administration of the dictionary database beyond the engine's ten
 * operations, for tools such as `kavu bank`. The engine does not use it. */
#ifndef KAVU_SERVICES_MOSSDICT_ADMIN_H_
#define KAVU_SERVICES_MOSSDICT_ADMIN_H_

#include "MossDict.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Receives one table: its name (zero-terminated GBK), the option it was
 * created with and its number of items. */
typedef void (*MossDict_TableFn)(const char* name, int32_t option, int32_t item_count,
                                 void* context);

/* Calls `fn` for every table of the open database, in ascending byte order
 * of the names, after the service's lock is released (so `fn` may call the
 * service). Returns the number of tables, or -1 when no database is open or
 * it cannot be read. */
MOSSDICT_EXPORT int32_t MossDict_ListTables(MossDict_TableFn fn, void* context);

#ifdef __cplusplus
}
#endif

#endif /* KAVU_SERVICES_MOSSDICT_ADMIN_H_ */
