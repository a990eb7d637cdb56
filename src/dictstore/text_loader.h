// Loading a Dictionary from a plain text file of item lines, placed by the
// ".ndi" file (header of item count, slot count and key limit, then one slot
// line per item) that index building wrote for it into the directory of the
// engine. Entries are heap objects; only the slot array is in the arena.
// Thread safety: touches only the dictionary being built; the caller holds
// the dictionary lock.
#ifndef KAVU_DICTSTORE_TEXT_LOADER_H_
#define KAVU_DICTSTORE_TEXT_LOADER_H_

#include <string>
#include <string_view>

namespace kavu {

class Dictionary;

// Line buffer of both files (longest item line plus its line end).
inline constexpr int32_t kTextDictMaxLine = 103425;

// Fills `dict` from the item lines of `path`, placed by the ".ndi" file of
// the same base name in the engine's directory. Messages: "未找到KAVU.dll！"
// when that directory is unknown, "无法打开词典文件%s！" (path) or
// "无法初始化索引文件！" when a file does not open (or the ".ndi" header is
// unusable). A rejected slot line writes "无法插入词条：%s" with the item
// line; the other items are placed and the result is false. A file shorter
// than the ".ndi" count ends the placing with false.
bool Load_Text_Dict(Dictionary* dict, const std::string& path);

// As Load_Text_Dict with the ".ndi" file taken from `ndi_dir`.
bool Load_Text_Dict_From(Dictionary* dict, const std::string& path, const std::string& ndi_dir);

// The text of `path` between its last separator and the last dot after it.
std::string_view Base_Name_Of(std::string_view path);

}  // namespace kavu

#endif  // KAVU_DICTSTORE_TEXT_LOADER_H_
