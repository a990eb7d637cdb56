// Dictionary name lists as the interface receives them: separate string
// arguments ended by an empty string, each of which may itself hold several
// names joined with commas; and whether a name is a path. All texts are GBK:
// a double-byte character is one unit, so its trail byte never counts as a
// comma or a separator.
// Thread safety: pure functions.
#ifndef KAVU_DICTAPI_NAME_LIST_H_
#define KAVU_DICTAPI_NAME_LIST_H_

#include <cstdarg>
#include <string>
#include <string_view>
#include <vector>

namespace kavu::dictapi {

// The names of a call: none when `first` is null; `first` alone when it is
// empty; otherwise `first` and every further const char* argument of `rest`
// up to the first one that is null or empty (not included).
std::vector<std::string> Collect_Name_Args(const char* first, va_list rest);

// The names joined with one "," between neighbours.
std::string Join_Names(const std::vector<std::string>& names);

// The pieces of `joined` between commas. A trailing comma adds no piece; two
// adjacent commas give an empty piece; an empty text gives no piece.
std::vector<std::string_view> Split_Names(std::string_view joined);

// True when `name` holds a path separator ('/' or '\\').
bool Has_Separator(std::string_view name);

}  // namespace kavu::dictapi

#endif  // KAVU_DICTAPI_NAME_LIST_H_
