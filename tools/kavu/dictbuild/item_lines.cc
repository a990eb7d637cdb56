/*
 * Formats words and tag-model keys as tab-separated item lines and writes finished lines to a
 * file. The formatters add no line end; Write_Lines supplies it.
 */
#include "dictbuild/item_lines.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

namespace kavu::dictbuild {
namespace {

int64_t Cut(int64_t f) { return std::min<int64_t>(f, std::numeric_limits<int32_t>::max()); }

void Append_Field(std::string* line, int64_t value) {
  line->append(std::to_string(value));
  line->push_back('\t');
}

}  // namespace

std::string Lexicon_Item_Line(std::string_view word, const std::vector<TagCount>& tags) {
  int64_t total = 0;
  // The sum is taken in 64 bits and cut afterwards. Two tags of 2000000000 each keep their counts,
  // but the word frequency becomes 2147483647, less than their sum.
  for (const TagCount& t : tags) total += t.count;
  std::string line(word);
  line.push_back('\t');
  Append_Field(&line, Cut(total));
  for (const TagCount& t : tags) {
    Append_Field(&line, t.code);
    Append_Field(&line, Cut(t.count));
  }
  return line;
}

std::string Tag_Model_Item_Line(const TagModelKey& key) {
  std::string line = key.key;
  line.push_back('\t');
  Append_Field(&line, key.frequency);
  Append_Field(&line, key.code);
  Append_Field(&line, key.frequency);
  return line;
}

bool Write_Lines(const std::string& path, const std::vector<std::string>& lines, std::string* error) {
  // The deleter closes the file on the early returns below; what was written until then stays on
  // disk.
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) {
    *error = path + ": " + std::strerror(errno);
    return false;
  }
  for (const std::string& line : lines) {
    if (std::fwrite(line.data(), 1, line.size(), file.get()) != line.size() ||
        std::fputc('\n', file.get()) == EOF) {
      *error = path + ": write failed";
      return false;
    }
  }
  // Buffered data may fail to reach the disk only at closing, so the result is checked. release()
  // prevents a second fclose.
  if (std::fclose(file.release()) != 0) {
    *error = path + ": write failed";
    return false;
  }
  return true;
}

}  // namespace kavu::dictbuild
