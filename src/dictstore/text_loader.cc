/*
 * Loads a text dictionary from two files read in step: the item lines, and a placement file of the
 * same base name ending in ".ndi". The placement header sizes the tables, then item line k and
 * placement line k + 3 go together to Insert_Slot_Line. Load_Text_Dict looks for the placement
 * file in the directory of the program module, while Load_Text_Dict_From takes the directory from
 * its caller.
 */
#include "dictstore/text_loader.h"

#include <memory>

#include "diag/write_log.h"
#include "dictstore/dictionary.h"
#include "dictstore/line_file.h"
#include "dictstore/load_messages.h"
#include "dictstore/slot_line.h"
#include "platform/module_path.h"

namespace kavu {

std::string_view Base_Name_Of(std::string_view path) {
  const std::string_view file = Short_Name_Of(path);
  const size_t dot = file.rfind('.');
  // Only the last ending is cut: "a.b.txt" gives "a.b".
  return dot == std::string_view::npos ? file : file.substr(0, dot);
}

bool Load_Text_Dict(Dictionary* dict, const std::string& path) {
  const std::string module = platform::Own_Module_Path();
  if (module.empty()) {
    Write_Log(load_msg::kNoModule);
    return false;
  }
  return Load_Text_Dict_From(dict, path, platform::Directory_Of(module));
}

bool Load_Text_Dict_From(Dictionary* dict, const std::string& path, const std::string& ndi_dir) {
  const std::string ndi_path = ndi_dir + "/" + std::string(Base_Name_Of(path)) + ".ndi";
  LineFile items;
  if (!items.Open(path, LineFile::kRead, kTextDictMaxLine)) {
    Write_Log(load_msg::kTextNotOpen, path.c_str());
    return false;
  }
  LineFile placements;
  if (!placements.Open(ndi_path, LineFile::kRead, kTextDictMaxLine)) {
    Write_Log(load_msg::kPlacementNotOpen);
    return false;
  }
  dict->set_name(path);
  const int32_t count = placements.Read_Number(0);
  const int32_t slots = placements.Read_Number(1);
  const int32_t key_limit = placements.Read_Number(2);
  if (!dict->Init_Tables(count, key_limit, slots)) {
    Write_Log(load_msg::kPlacementNotOpen);
    return false;
  }
  auto item = std::make_unique<char[]>(kTextDictMaxLine);
  auto slot_line = std::make_unique<char[]>(kTextDictMaxLine);
  bool result = true;
  for (int32_t k = 0; k < count; ++k) {
    // A missing line is reported by the reader; the files disagree from here on.
    if (!items.Read_Line(item.get(), kTextDictMaxLine, true, k) ||
        !placements.Read_Line(slot_line.get(), kTextDictMaxLine, true, k + 3)) {
      return false;
    }
    // An item that cannot be placed does not end the load; the rest still go in, and the result is
    // false. The null arena puts the objects on the heap.
    if (!Insert_Slot_Line(&dict->table(), item.get(), slot_line.get(), nullptr)) {
      Write_Log(load_msg::kItemNotPlaced, item.get());
      result = false;
    }
  }
  return result;
}

}  // namespace kavu
