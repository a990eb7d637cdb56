// The lookup calls of the interface: is a dictionary registered, is a word in
// the first dictionary of a handle and what information does it carry, and
// how long is the longest dictionary word at the start of a text.
// Thread safety: no locks; each call cuts its text into units of its own, so
// lookups may run on any number of threads while nothing is loaded,
// unloaded or changed.
#ifndef KAVU_DICTAPI_SEARCH_CALLS_H_
#define KAVU_DICTAPI_SEARCH_CALLS_H_

#include <cstdint>
#include <string_view>

#include "dictapi/dict_handle.h"
#include "dictstore/matching.h"

namespace kavu {

// True when a dictionary with this name or short name is registered.
bool Dict_Search(const char* name);

// 1 when the word is in the handle's only dictionary and its information was
// written into info[0 .. size), 0 when not (also for a null or empty word,
// a handle that is not live or lists nothing), -2 when the handle lists more
// than one dictionary.
int32_t Dict_Search_Get_Info(const char* word, int32_t handle, char* info, int32_t size);

// The word's ItemInfo in the handle's only dictionary, or nullptr (also when
// the handle lists more than one). Valid while the dictionary is loaded.
const void* Dict_Search_Word_Get_Pointer(const char* word, int32_t handle);

// Whether the word is an entry of the handle's first dictionary. A handle
// that is not live or lists nothing writes "异常：无法查找词 %s，句柄=%d".
bool Dict_Search_Word(const char* word, int32_t handle);

// The greatest Longest_Word result over the handle's dictionaries in order
// (byte length for table dictionaries, 1 for pattern dictionaries), 0 when
// none; *info receives the information of the dictionary that first gave
// the greatest result, and is left alone when there is none.
int32_t Dict_Search_Max_Word(const char* text, int32_t handle, void** info);

// The same over the dictionaries of `dicts` for a text of any bytes: *info
// receives the information as the dictionary gave it (an ItemInfo, or the
// text of a mode-9 pattern dictionary), and is left alone when none matched.
int32_t Handle_Max_Word(const DictHandle& dicts, std::string_view text, InfoRef* info);
// The same for a text already cut into units as the text scanner cuts it.
int32_t Handle_Max_Word(const DictHandle& dicts, const UnitWindow& text, InfoRef* info);

// The probe statistics of the item table of the handle's first dictionary.
int32_t Dict_Get_Hash_Times(int32_t handle);

}  // namespace kavu

#endif  // KAVU_DICTAPI_SEARCH_CALLS_H_
