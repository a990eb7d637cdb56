// extern "C" wrappers of the user dictionaries: the dictionary lock around
// each change, no exception gets out.
#include <cstring>
#include <string>

#include "KAVU.h"
#include "diag/write_log.h"
#include "dictapi/dictionary_lock.h"
#include "exports/guard.h"
#include "userdict/messages.h"
#include "userdict/text_sect.h"
#include "userdict/user_dict.h"
#include "userdict/user_dict_text.h"
#include "userdict/user_tags.h"
#include "userdict/word_list.h"

namespace {

namespace msg = kavu::userdict::msg;

// Runs `body` under the dictionary lock; `failure` after an exception.
template <typename Result, typename Body>
Result Guarded(const char* call, Result failure, Body body) {
  return kavu::Guard(
      failure,
      [&] {
        kavu::platform::RecursiveLock lock(kavu::Dictionary_Lock());
        return body();
      },
      [call] { kavu::Write_Log(msg::kException, call); });
}

kavu::UserLineReport Reporter(KAVU_User_Report report, void* context) {
  return [report, context](int32_t line, const char* message) {
    if (report != nullptr) report(context, line, message);
  };
}

}  // namespace

extern "C" {

KAVU_EXPORT int32_t KAVU_User_Dict_Create(const char* name, int32_t options) {
  if (name == nullptr || *name == '\0') return -1;
  return Guarded(__func__, -1, [&] { return kavu::Create_User_Dict(name, options); });
}

KAVU_EXPORT int32_t KAVU_User_Dict_Load_File(const char* name, const char* path,
                                             KAVU_User_Report report, void* context) {
  if (name == nullptr || path == nullptr) return -1;
  return Guarded(__func__, -1,
                 [&] { return kavu::Load_User_File(name, path, Reporter(report, context)); });
}

KAVU_EXPORT int32_t KAVU_User_Dict_Load_Text(const char* name, const char* text, int32_t length,
                                             KAVU_User_Report report, void* context) {
  if (name == nullptr || text == nullptr || length < 0) return -1;
  return Guarded(__func__, -1, [&] {
    return kavu::Load_User_Text(name, std::string_view(text, static_cast<size_t>(length)),
                                Reporter(report, context));
  });
}

KAVU_EXPORT bool KAVU_User_Dict_Add_Word(const char* name, const char* word, int32_t frequency,
                                         const char* tag) {
  if (name == nullptr || word == nullptr) return false;
  return Guarded(__func__, false, [&] {
    return kavu::Stage_User_Word_Utf8(name, word, frequency, tag != nullptr ? tag : "") == nullptr;
  });
}

KAVU_EXPORT bool KAVU_User_Dict_Delete_Word(const char* name, const char* word) {
  if (name == nullptr || word == nullptr) return false;
  return Guarded(__func__, false,
                 [&] { return kavu::Stage_User_Word_Utf8(name, word, 0, "") == nullptr; });
}

KAVU_EXPORT bool KAVU_User_Dict_Set_Base(const char* name, const char* base) {
  if (name == nullptr) return false;
  return Guarded(__func__, false,
                 [&] { return kavu::Set_User_Dict_Base(name, base != nullptr ? base : ""); });
}

KAVU_EXPORT int64_t KAVU_Dict_Word_List(const char* name, char* out, int64_t capacity) {
  if (name == nullptr || capacity < 0 || (out == nullptr && capacity > 0)) return -1;
  return Guarded(__func__, int64_t{-1}, [&]() -> int64_t {
    std::string list;
    if (!kavu::Word_List(name, &list)) return -1;
    const auto size = static_cast<int64_t>(list.size());
    if (size <= capacity) std::memcpy(out, list.data(), list.size());
    return size;
  });
}

KAVU_EXPORT bool KAVU_User_Dict_Commit(const char* name) {
  if (name == nullptr) return false;
  return Guarded(__func__, false, [&] { return kavu::Commit_User_Dict(name); });
}

KAVU_EXPORT bool KAVU_User_Dict_Free(const char* name) {
  if (name == nullptr) return false;
  return Guarded(__func__, false, [&] { return kavu::Free_User_Dict(name); });
}

KAVU_EXPORT int32_t KAVU_User_Dict_Size(const char* name) {
  if (name == nullptr) return -1;
  return Guarded(__func__, -1, [&] { return kavu::User_Dict_Size(name); });
}

KAVU_EXPORT int32_t KAVU_User_Dict_Frequency(const char* name, const char* word) {
  if (name == nullptr || word == nullptr) return -1;
  return Guarded(__func__, -1, [&] { return kavu::User_Word_Frequency_Utf8(name, word); });
}

KAVU_EXPORT const char* KAVU_User_Tag_Name(int32_t code) {
  return kavu::Guard<const char*>(nullptr, [&] { return kavu::User_Tag_Name(code); });
}

KAVU_EXPORT int32_t KAVU_User_Apply_Tags(int32_t handle, const char* text, const int32_t* endPos,
                                         int16_t* pos, int32_t count) {
  return kavu::Guard(
      0, [&] { return kavu::Apply_User_Tags(handle, text, endPos, pos, count); },
      [call = __func__] { kavu::Write_Log(msg::kException, call); });
}

KAVU_EXPORT int32_t KAVU_User_Sect_Text(const char* text, int32_t length, int32_t handle, int32_t mode,
                                        uint32_t flags, char* words, int32_t wordsCapacity,
                                        int32_t* wordIds, int16_t* pos, int32_t capacity,
                                        int32_t* distinct, int32_t* wordsUsed) {
  return kavu::Guard(
      -1,
      [&] {
        kavu::SectOutput out{words, wordsCapacity, wordIds, pos, capacity};
        const int32_t count = kavu::Sect_Text(text, length, handle, mode, flags, &out);
        if (distinct != nullptr) *distinct = out.distinct;
        if (wordsUsed != nullptr) *wordsUsed = out.words_used;
        return count;
      },
      [call = __func__] { kavu::Write_Log(msg::kException, call); });
}

}  // extern "C"
