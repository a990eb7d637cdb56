// Reads the item lines of a text file for import: each line is a word,
// optionally followed by a TAB and the information (the rest of the line,
// further TABs included). Lines end in LF or CR LF; the last line may lack
// its end. Empty lines carry no item and are skipped.
// Thread safety: none; one reader per import.
#ifndef KAVU_SERVICES_MOSSDICT_ITEM_FILE_H_
#define KAVU_SERVICES_MOSSDICT_ITEM_FILE_H_

#include <cstdio>
#include <string_view>

namespace kavu::mossdict {

class ItemFile {
 public:
  enum class Next { kItem, kEnd, kReadError, kBadLine };

  ItemFile() = default;
  ~ItemFile();
  ItemFile(const ItemFile&) = delete;
  ItemFile& operator=(const ItemFile&) = delete;

  // Opens `path` for reading. False when it cannot be opened.
  bool Open(const char* path);

  // Reads the next item into *word and *info, which stay valid until the
  // next call. kBadLine: the line holds a zero byte, which no zero-terminated
  // item can carry. kReadError: the file could not be read to its end.
  Next Read_Item(std::string_view* word, std::string_view* info);

 private:
  FILE* file_ = nullptr;
  char* line_ = nullptr;
  size_t line_capacity_ = 0;
};

}  // namespace kavu::mossdict

#endif  // KAVU_SERVICES_MOSSDICT_ITEM_FILE_H_
