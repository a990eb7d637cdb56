// The load and unload calls: dictionaries from the database service
// (Dict_Load, XQ_LoadDict) or from index files (Dict_Load_New) enter the
// registry and come back as a handle, which becomes the default handle;
// Dict_Unload_New deletes a handle with the dictionaries only it uses; and
// the two calls that create and fill tables of the database service.
//
// A load call that fails on one of its names unloads again the dictionaries
// that this same call registered; dictionaries registered before it, and
// the handles that list them, are left alone.
//
// Thread safety: Dict_Load_New and Dict_Unload_New hold the dictionary lock;
// the others take none and must not overlap with loads or lookups.
#ifndef KAVU_DICTAPI_LOAD_CALLS_H_
#define KAVU_DICTAPI_LOAD_CALLS_H_

#include <cstdint>
#include <string>
#include <vector>

namespace kavu {

// Loads every name from the database service (the text after its last
// separator is the table name) and returns a handle for them, or -1.
int32_t Dict_Load(const std::vector<std::string>& names);

// Loads every name from index files: a name without a separator is a file
// beside libKAVU.so. Returns a handle for them, or -1. The load mode is 0
// again when it returns.
int32_t Dict_Load_New(const std::vector<std::string>& names);

// Loads one dictionary from the database service and makes a handle for it
// the default handle.
bool XQ_LoadDict(const char* name);

// Deletes `handle` and unloads each of its dictionaries that no other handle
// lists. False (those dictionaries stay) when one is still used elsewhere,
// or when the handle is not live. The default handle becomes -1.
bool Dict_Unload_New(int32_t handle);

// Creates table `name` in the database service (`option` passed through).
// False when not initialised or the service refuses.
bool Dict_Create_New(const char* name, int32_t option);

// Imports the text file `path` into the database service: -2 when its table
// exists already, else the service's result.
int32_t Dict_Import(const char* path);

}  // namespace kavu

#endif  // KAVU_DICTAPI_LOAD_CALLS_H_
