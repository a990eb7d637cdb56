/*
 * Hands out one item per call, reusing a single getline buffer that grows as needed, which is why
 * the views of one call end with the next.
 */
#include "item_file.h"

#include <cstdlib>
#include <cstring>
#include <sys/types.h>

namespace kavu::mossdict {

ItemFile::~ItemFile() {
  if (file_ != nullptr) std::fclose(file_);
  std::free(line_);
}

bool ItemFile::Open(const char* path) {
  file_ = std::fopen(path, "rb");
  return file_ != nullptr;
}

ItemFile::Next ItemFile::Read_Item(std::string_view* word, std::string_view* info) {
  if (file_ == nullptr) return Next::kReadError;
  for (;;) {
    const ssize_t read = getline(&line_, &line_capacity_, file_);
    // getline returns -1 for both end of file and failure; ferror tells them apart.
    if (read < 0) return std::ferror(file_) ? Next::kReadError : Next::kEnd;
    std::string_view line(line_, static_cast<size_t>(read));
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    if (line.find('\0') != std::string_view::npos) return Next::kBadLine;
    // For abc TAB x TAB y the word is abc and the information x TAB y.
    const size_t tab = line.find('\t');
    *word = line.substr(0, tab);
    *info = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
    return Next::kItem;
  }
}

}  // namespace kavu::mossdict
