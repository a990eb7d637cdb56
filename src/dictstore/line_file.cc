#include "dictstore/line_file.h"

#include <cstring>

#include "diag/write_log.h"
#include "dictstore/item_messages.h"
#include "platform/module_path.h"

namespace kavu {
namespace {

const char* Open_Mode(int32_t access) {
  switch (access) {
    case LineFile::kRead: return "rb";
    case LineFile::kCreate: return "wb";
    case LineFile::kReadWrite: return "r+b";
    default: return nullptr;
  }
}

// Cuts a final LF, and the CR before it.
void Strip_Line_End(char* text) {
  size_t length = std::strlen(text);
  if (length == 0 || text[length - 1] != '\n') return;
  text[--length] = '\0';
  if (length > 0 && text[length - 1] == '\r') text[length - 1] = '\0';
}

int32_t Lenient_Number(const char* text) {
  while (*text == ' ' || *text == '\t') ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  int64_t value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    if (value > static_cast<int64_t>(INT32_MAX) + 1) value = static_cast<int64_t>(INT32_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) value = INT32_MAX;
  return static_cast<int32_t>(value);
}

}  // namespace

bool LineFile::Open(const std::string& name, int32_t access, int32_t maximum) {
  Close();
  const char* mode = Open_Mode(access);
  if (mode == nullptr || maximum < 2) return false;
  path_ = platform::Last_Separator(name) != std::string::npos
              ? name
              : platform::Host_Exe_Dir() + "/" + name;
  file_ = std::fopen(path_.c_str(), mode);
  if (file_ == nullptr) return false;
  maximum_ = maximum;
  if (std::fseek(file_, 0, SEEK_END) != 0) return false;
  size_ = std::ftell(file_);
  std::rewind(file_);
  if (size_ <= 0) return size_ == 0;

  std::vector<char> buffer(static_cast<size_t>(maximum));
  bool too_long = false;
  int64_t position = 0;
  offsets_.push_back(0);
  while (position < size_) {
    const int64_t advanced = Read_Raw(buffer.data(), buffer.size());
    if (advanced <= 0) break;  // a read error: index what was read
    if (advanced >= maximum - 1) {
      Write_Log(item_msg::kLineTooLong, buffer.data());
      too_long = true;
    }
    position += advanced;
    if (position < size_) offsets_.push_back(position);
  }
  if (too_long) return false;
  line_count_ = static_cast<int32_t>(offsets_.size());
  std::rewind(file_);
  return true;
}

int64_t LineFile::Read_Raw(char* buffer, size_t capacity) {
  const long start = std::ftell(file_);
  const size_t limit = capacity < static_cast<size_t>(maximum_) ? capacity : maximum_;
  buffer[0] = '\0';
  if (std::fgets(buffer, static_cast<int>(limit), file_) == nullptr) {
    buffer[0] = '\0';
    return 0;
  }
  return std::ftell(file_) - start;
}

int32_t LineFile::Read_Number(int32_t line) {
  if (line < 0 || line >= line_count_) {
    Write_Log(item_msg::kLineNumberWrong);
    return -1;
  }
  std::vector<char> buffer(static_cast<size_t>(maximum_));
  if (!Seek(line)) return -1;
  Read_Raw(buffer.data(), buffer.size());
  Strip_Line_End(buffer.data());
  return Lenient_Number(buffer.data());
}

bool LineFile::Read_Line(char* buffer, size_t capacity, bool strip, int32_t line) {
  if (buffer == nullptr || capacity == 0) return false;
  buffer[0] = '\0';
  if (file_ == nullptr) return false;
  if (line == -1) {
    if (std::ftell(file_) >= size_) return false;
  } else if (line < 0 || line >= line_count_) {
    Write_Log(item_msg::kLineIndexWrong, line);
    return false;
  } else if (!Seek(line)) {
    return false;
  }
  if (Read_Raw(buffer, capacity) <= 0) return false;
  if (strip) Strip_Line_End(buffer);
  return true;
}

bool LineFile::Seek(int32_t line) {
  if (file_ == nullptr || line < 0 || line >= line_count_) return false;
  return std::fseek(file_, static_cast<long>(offsets_[static_cast<size_t>(line)]), SEEK_SET) == 0;
}

void LineFile::Close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  path_.clear();
  size_ = 0;
  maximum_ = 0;
  line_count_ = 0;
  offsets_.clear();
  offsets_.shrink_to_fit();
}

}  // namespace kavu
