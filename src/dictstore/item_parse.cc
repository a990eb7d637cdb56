// The parsers that build an ItemInfo from text and the renderer back to text.
#include <cstdio>
#include <cstring>
#include <string>

#include "dictstore/item_record.h"

namespace kavu {
namespace {

constexpr char kBlank = ' ';
constexpr char kTab = '\t';

// Gives at least one slot, so that a list of no fields still has a non-null array;
// Render_Item_Info returns false without one. Slots start as nullptr, which marks entries without
// a name.
char** New_String_Array(Arena* arena, size_t n) {
  const size_t slots = n == 0 ? 1 : n;
  auto** strings = static_cast<char**>(Item_Alloc(arena, sizeof(char*) * slots, alignof(char*)));
  if (strings != nullptr) std::memset(strings, 0, sizeof(char*) * slots);
  return strings;
}

}  // namespace

bool Parse_Pos_List(ItemInfo* info, std::string_view text, Arena* arena) {
  const int32_t capacity = info->count;
  int32_t filled = 0;
  bool ok = true;
  bool names = false;
  size_t p = 0;
  while (p < text.size() && filled < capacity) {
    int32_t code = -1;
    const size_t tag_field = Take_Number_Field(text.substr(p), kBlank, &code);
    if (tag_field == 0) {
      ok = false;
      break;
    }
    const std::string_view tag = text.substr(p, tag_field - 1);
    const size_t tag_end = p + tag_field - 1;
    // After the first name every later tag is a name too, even a numeric one: with count 2, "n 5
    // 12 100 " stores the names n and 12, both with code 255, and the values 6 and 20.
    if (names) code = -1;
    if (code >= 0) {
      info->codes[filled] = static_cast<uint8_t>(code & 0xFF);
    } else {
      names = true;
      // The array has full capacity though it is made late, so names share the index of their
      // codes and values.
      if (info->strings == nullptr) info->strings = New_String_Array(arena, capacity);
      char* name = info->strings == nullptr ? nullptr : Item_Copy_Text(arena, tag);
      if (name == nullptr) {
        ok = false;
        break;
      }
      info->strings[filled] = name;
      info->codes[filled] = kNamedTagCode;
    }
    ++filled;  // the tag is stored; the value stays 0 until its token is read
    int32_t frequency = -1;
    const size_t fre_field = Take_Number_Field(text.substr(tag_end + 1), kBlank, &frequency);
    if (fre_field == 0) {
      ok = false;
      break;
    }
    info->values[filled - 1] = Scaled_Frequency(frequency);
    p = tag_end + 1 + fre_field;
  }
  info->count = static_cast<int16_t>(filled);
  return ok;
}

void Parse_Info_Fields(ItemInfo* info, std::string_view text, Arena* arena) {
  size_t fields = 0;
  if (!text.empty()) {
    fields = 1;
    // The last byte is left out so that a closing TAB starts no field: "x\ty\t" counts one TAB and
    // gives two fields.
    for (size_t i = 0; i + 1 < text.size(); ++i) fields += text[i] == kTab ? 1 : 0;
  }
  // count is 16 bits wide, so fields past 32767 are dropped.
  if (fields > static_cast<size_t>(INT16_MAX)) fields = INT16_MAX;
  info->codes = nullptr;
  info->values = nullptr;
  info->count = 0;
  info->strings = New_String_Array(arena, fields);
  if (info->strings != nullptr) {
    size_t p = 0;
    for (size_t i = 0; i < fields; ++i) {
      size_t end = text.find(kTab, p);
      if (end == std::string_view::npos) end = text.size();
      char* field = Item_Copy_Text(arena, text.substr(p, end - p));
      if (field == nullptr) break;
      info->strings[i] = field;
      info->count = static_cast<int16_t>(i + 1);
      // After the last field p can lie one past the end of the text; the loop is then over, so it
      // is not used.
      p = end + 1;
    }
  }
  if (Process_Load_Mode() == kScoreLoadMode) info->kind = kScoreLoadMode;
}

bool Render_Item_Info(const ItemInfo& info, char* buffer, size_t capacity) {
  if (buffer == nullptr || capacity == 0) return false;
  if (info.codes == nullptr) {
    if (info.strings == nullptr) return false;
    size_t used = 0;
    buffer[0] = '\0';
    for (int32_t i = 0; i < info.count; ++i) {
      const char* field = info.strings[i] != nullptr ? info.strings[i] : "";
      const size_t length = std::strlen(field);
      const size_t separator = i == 0 ? 0 : 1;
      if (used + separator + length + 1 > capacity) return false;
      if (separator != 0) buffer[used++] = kTab;
      // The terminator is copied each time, so a later false still leaves a readable text: "x\ty"
      // with a capacity of 3 leaves "x".
      std::memcpy(buffer + used, field, length + 1);
      used += length;
    }
    return true;
  }
  // The whole text is built before the size check, so the buffer keeps its content when the text
  // does not fit. One entry named n with value 6 gives "1 n 6 " and needs 7 bytes.
  std::string text = std::to_string(info.count);
  text += kBlank;
  for (int32_t i = 0; i < info.count; ++i) {
    const bool named = info.codes[i] == kNamedTagCode && info.strings != nullptr &&
                       info.strings[i] != nullptr;
    text += named ? std::string(info.strings[i]) : std::to_string(info.codes[i]);
    text += kBlank;
    text += std::to_string(info.values != nullptr ? info.values[i] : 0);
    text += kBlank;
  }
  if (text.size() + 1 > capacity) return false;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return true;
}

}  // namespace kavu
