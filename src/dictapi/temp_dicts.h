// The two temporary dictionaries: text dictionaries loaded outside the
// registry, and a lookup that returns every information field stored for a
// key. Failures to load or to find the dictionary are shown as a message
// (standard error) and written to the log.
// Thread safety: none; the host serialises these calls.
#ifndef KAVU_DICTAPI_TEMP_DICTS_H_
#define KAVU_DICTAPI_TEMP_DICTS_H_

#include <cstdint>

namespace kavu {

// Size of the caller's buffer for GetFileNamesByNode.
inline constexpr int32_t kFileNamesResultBytes = 1024000;

// Loads the item-line files `file1` and `file2` (each placed by the ".ndi"
// of its base name beside libKAVU.so) into the first and the second
// temporary dictionary, replacing what they held, and remembers both names
// when both loads succeed. A failed load keeps that dictionary as it was.
bool Temp_Dict_LoadByFile(const char* file1, const char* file2);

// The fields of `key` in the temporary dictionary remembered as `dict_name`,
// each followed by ",", copied zero-terminated into `result` (1024000 bytes).
// False when dict_name is neither remembered name (shown), the key has no
// information, or the answer is 1024000 bytes or longer ("%s结果长度大于1024000").
bool GetFileNamesByNode(const char* dict_name, const char* key, char* result);

}  // namespace kavu

#endif  // KAVU_DICTAPI_TEMP_DICTS_H_
