#include "dictapi/temp_dicts.h"

#include <cstring>
#include <memory>
#include <string>

#include "diag/write_log.h"
#include "dictapi/messages.h"
#include "dictstore/dictionary.h"
#include "dictstore/matching.h"
#include "dictstore/text_loader.h"
#include "platform/message_box.h"

namespace kavu {

namespace msg = dictapi::msg;

namespace {

struct TempDict {
  std::unique_ptr<Dictionary> dict = std::make_unique<Dictionary>();
  std::string file;  // the file name last loaded into both dictionaries
};

TempDict& Temp(int which) {
  static TempDict temps[2];
  return temps[which];
}

void Show(const char* text) {
  platform::Show_Message(text);
  Write_Log_Text(text);
}

// Loads `file` into a new dictionary that replaces temporary dictionary
// `which` when the load succeeds.
bool Load_Temp(int which, const char* file) {
  if (file == nullptr) return false;
  auto fresh = std::make_unique<Dictionary>();
  if (!Load_Text_Dict(fresh.get(), file)) {
    fresh->Unload_Tables();
    return false;
  }
  Temp(which).dict->Unload_Tables();
  Temp(which).dict = std::move(fresh);
  return true;
}

}  // namespace

bool Temp_Dict_LoadByFile(const char* file1, const char* file2) {
  if (!Load_Temp(0, file1)) {
    Show(msg::kFirstTempFailed);
    return false;
  }
  if (!Load_Temp(1, file2)) {
    Show(msg::kSecondTempFailed);
    return false;
  }
  Temp(0).file = file1;
  Temp(1).file = file2;
  return true;
}

bool GetFileNamesByNode(const char* dict_name, const char* key, char* result) {
  if (dict_name == nullptr || key == nullptr || result == nullptr) return false;
  const Dictionary* dict = nullptr;
  if (Temp(0).file == dict_name) {
    dict = Temp(0).dict.get();
  } else if (Temp(1).file == dict_name) {
    dict = Temp(1).dict.get();
  } else {
    Show(msg::kTempNameMismatch);
    return false;
  }
  const ItemInfo* info = Get_Info(*dict, key).info;
  if (info == nullptr) return false;
  std::string answer;
  for (int32_t i = 0; info->strings != nullptr && i < info->count; ++i) {
    if (info->strings[i] != nullptr) answer += info->strings[i];
    answer += ',';
  }
  if (answer.size() >= static_cast<size_t>(kFileNamesResultBytes)) {
    Write_Log(msg::kResultTooLong, key);
    return false;
  }
  std::memcpy(result, answer.c_str(), answer.size() + 1);
  return true;
}

}  // namespace kavu
