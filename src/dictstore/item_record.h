// The dictionary item: its text form (the item line: word, TAB, information)
// and its in-memory form (ItemInfo), the number-field rule shared by every
// dictionary file, the checks that index building applies to item lines, the
// two parsers that build an ItemInfo and the renderer for the search calls.
//
// Memory: every array and string of an ItemInfo is cut from the dictionary's
// Arena when one is passed (never released one by one), otherwise it is a
// separate heap block (std::malloc) released by Release_Item_Info.
// Thread safety: the functions touch only their arguments, except that
// Parse_Info_Fields reads the process-wide load mode.
#ifndef KAVU_DICTSTORE_ITEM_RECORD_H_
#define KAVU_DICTSTORE_ITEM_RECORD_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dictstore/dict_mode.h"

namespace kavu {

class Arena;

// Tag code of an entry whose tag is given by name in `strings`.
inline constexpr uint8_t kNamedTagCode = 255;
// Scaled value of a frequency of 0; also the score of an impossible step.
inline constexpr int32_t kZeroFrequencyScore = -600000;
// The load mode value that marks ItemInfos parsed from fields with kind 8.
inline constexpr int32_t kScoreLoadMode = 8;

// In-memory information of one item. Two shapes:
// - part-of-speech list: `codes` and `values` hold `count` entries; `strings`
//   exists only when some tag is a name, and then every entry from the first
//   named one on has code 255 and a name while earlier entries hold nullptr;
// - field list: `codes` and `values` are nullptr; `strings` holds the
//   `count` information fields.
struct ItemInfo {
  int32_t kind = 0;            // 0, or 8 (see Parse_Info_Fields)
  uint8_t* codes = nullptr;    // tag codes, 255 = named tag
  char** strings = nullptr;    // tag names or fields, zero-terminated
  int32_t* values = nullptr;   // scaled frequencies
  int16_t count = 0;
};

// Value of a number field: a non-empty run of ASCII digits "0"-"9" only.
// Anything else (sign, blank, letter, TAB, empty) gives -1, and so does a
// value above INT32_MAX. `text` need not be zero-terminated.
int32_t Parse_Number(const char* text, size_t length);
inline int32_t Parse_Number(std::string_view text) { return Parse_Number(text.data(), text.size()); }

// The number field at the start of `text`, ended by the first `delimiter`,
// read by the rule of Parse_Number into *value. Returns the length of the
// field with its delimiter, or 0 (value untouched) when `text` holds no
// delimiter. One pass over the bytes, for the parsers of long files.
inline size_t Take_Number_Field(std::string_view text, char delimiter, int32_t* value) {
  int64_t number = 0;
  bool valid = true;
  size_t i = 0;
  for (; i < text.size() && text[i] != delimiter; ++i) {
    const uint32_t digit = static_cast<uint8_t>(text[i]) - uint32_t{'0'};
    if (digit > 9) {
      valid = false;
    } else if (valid) {
      number = number * 10 + digit;
      valid = number <= INT32_MAX;
    }
  }
  if (i == text.size()) return 0;
  *value = valid && i > 0 ? static_cast<int32_t>(number) : -1;
  return i + 1;
}

// floor(10 * log10(f)) for f >= 1, exact at every power of ten; -600000 for
// 0 and for negative f (the -1 of an invalid number field).
int32_t Scaled_Frequency(int32_t frequency);

// The frequency behind a scaled value, to the nearest whole number (so that
// Scaled_Frequency gives the value back): 0 for kZeroFrequencyScore and
// below, at least 1 otherwise.
int64_t Unscaled_Frequency(int32_t value);

// The frequency of a word from its part-of-speech list: that of its
// word-frequency entry (tag 50), else the sum over its tags; 0 without a list.
int64_t Item_Frequency(const ItemInfo& info);

// The part of a Dictionary that Check_Item_Line reads and updates. The
// Dictionary hands out its mode, limits and previous-word buffer this way.
struct ItemLineRules {
  DictMode mode = DictMode::kLoaded;
  int32_t max_word_length = 0;
  int32_t max_info_length = 0;
  char* previous_word = nullptr;  // zero-terminated; the empty text at first
  size_t previous_capacity = 0;   // bytes of previous_word, terminator included
};

// Validates one item line (line end already removed) for index building,
// called once per line in file order. Writes the message of the failed
// check through Write_Log and returns false; sets *order_flag to 1 when the
// word sorts before the previous word. Word checks (empty, too long, out of
// order) leave the previous word unchanged; otherwise the word becomes the
// previous word before the information is checked (modes 2 and 6; mode 2
// also checks the part-of-speech frequency form). A word that does not fit
// the previous-word buffer is rejected as too long.
bool Check_Item_Line(ItemLineRules* rules, std::string_view line, int32_t* order_flag);

// A zeroed ItemInfo record from `arena`, or from the heap when arena is
// nullptr. nullptr when no memory could be had.
ItemInfo* New_Item_Info(Arena* arena);

// Sets count to n and gives `info` codes and values for n entries, zeroed,
// from `arena` or the heap. False (count 0) when n < 0, n > INT16_MAX or no
// memory could be had.
bool Prepare_Pos_List(ItemInfo* info, int32_t n, Arena* arena);

// A new ItemInfo prepared as Prepare_Pos_List prepares one for n entries.
// From an arena the record and its values are one run and the codes lie
// in the arena's byte runs; from the heap they are three blocks, released
// by Release_Item_Info. nullptr when n < 0, n > INT16_MAX or no memory.
ItemInfo* New_Pos_List(Arena* arena, int32_t n);

// Fills a list prepared by Prepare_Pos_List from "tag freq tag freq ... "
// (every token followed by one blank). A numeric tag stores its low 8 bits
// as the code until the first non-numeric tag; from then on every tag is a
// name with code 255. Frequencies are stored scaled; an invalid frequency
// field scales like 0. Pairs beyond count are ignored. False when a token
// lacks its blank or memory runs out. On every return count is the number
// of entries actually filled, so no unfilled entry is ever read.
bool Parse_Pos_List(ItemInfo* info, std::string_view text, Arena* arena);

// Fills an empty `info` with the TAB-separated fields of `text` as a field
// list: a leading TAB gives an empty first field, two TABs an empty field
// between them, a final TAB no extra field, an empty text no field (but an
// empty strings array, so that it renders as the empty text). kind becomes 8
// while the process-wide load mode is 8. Stops early (fewer fields) only
// when memory runs out.
void Parse_Info_Fields(ItemInfo* info, std::string_view text, Arena* arena);

// Writes `info` as text into buffer[0 .. capacity). Field list: the fields
// joined by TABs; when one does not fit (with its TAB and the terminator)
// returns false with the fields so far written. Part-of-speech list:
// "count tag value tag value ... " (a name for code 255, else the decimal
// code); when it does not fit returns false and leaves the buffer alone.
// False also for a field list without strings or for capacity 0.
bool Render_Item_Info(const ItemInfo& info, char* buffer, size_t capacity);

// Releases a heap ItemInfo (made with arena nullptr): its strings, arrays
// and the record. Accepts nullptr. Never call it on arena objects.
void Release_Item_Info(ItemInfo* info);

// The process-wide load mode (0 at start). The registry stores the value of
// Set_Load_Mode here and resets it after each load; Parse_Info_Fields reads it.
int32_t Process_Load_Mode();
void Set_Process_Load_Mode(int32_t mode);

// Memory for item objects: `bytes` from `arena` aligned to `align`, or
// std::malloc'd when arena is nullptr. nullptr when none could be had.
void* Item_Alloc(Arena* arena, size_t bytes, size_t align = alignof(std::max_align_t));

// A zero-terminated copy of `text` from `arena` or the heap, or nullptr.
char* Item_Copy_Text(Arena* arena, std::string_view text);

}  // namespace kavu

#endif  // KAVU_DICTSTORE_ITEM_RECORD_H_
