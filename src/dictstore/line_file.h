// A text file opened with an index of its line starts, so that any line (or
// the number on it) is reached with one seek and one read. Opening refuses a
// file with a line that does not fit the caller's line buffer.
//
// Lines end with LF, usually preceded by CR; a last line without LF counts.
// Line numbers count from 0.
// Thread safety: a LineFile belongs to the one call that opened it.
#ifndef KAVU_DICTSTORE_LINE_FILE_H_
#define KAVU_DICTSTORE_LINE_FILE_H_

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace kavu {

class LineFile {
 public:
  static constexpr int32_t kRead = 0;       // binary reading
  static constexpr int32_t kCreate = 1;     // created empty, binary writing
  static constexpr int32_t kReadWrite = 2;  // binary reading and writing

  LineFile() = default;
  ~LineFile() { Close(); }
  LineFile(const LineFile&) = delete;
  LineFile& operator=(const LineFile&) = delete;

  // Opens `name` (a path when it holds '/' or '\\', else a file in the
  // directory of the running executable) with `access` 0, 1 or 2, and indexes
  // its lines. `maximum` is the size of the caller's line buffer: a line of
  // maximum - 1 bytes or more (its LF included) is written to the log as
  // "line too long: %s" and makes the open fail. False also for a file that
  // does not open, another access value, or maximum < 2. After a failure the
  // object is partly filled; Close() (or the destructor) clears it.
  bool Open(const std::string& name, int32_t access, int32_t maximum);

  // The number on line `line` read leniently (leading blanks, one sign,
  // digits up to the first other byte; no digit gives 0; clamped to the
  // 32-bit range). For a line that does not exist writes "行号有误！" and
  // returns -1.
  int32_t Read_Number(int32_t line);

  // Reads line `line`, or with -1 the next line from the current position,
  // into buffer[0 .. capacity) (at most maximum - 1 bytes, zero-terminated).
  // With `strip` a final CR LF (or lone LF) is cut off. At the end of the
  // file, line -1 stores the empty text and returns false; another line
  // number that does not exist writes "line index(%d) wrong!" and returns
  // false. REQUIRES: buffer != nullptr, capacity >= 1.
  bool Read_Line(char* buffer, size_t capacity, bool strip, int32_t line);

  // Positions the file at the start of line `line`; false (no message) when
  // the line does not exist.
  bool Seek(int32_t line);

  // Closes the file and clears every field. Safe to call more than once.
  void Close();

  const std::string& path() const { return path_; }
  FILE* file() const { return file_; }
  int64_t size() const { return size_; }
  int32_t maximum() const { return maximum_; }
  int32_t line_count() const { return line_count_; }

 private:
  // Reads at most maximum_ - 1 bytes up to and including the next LF into
  // buffer (capacity >= maximum_ assumed by callers that pass line_); returns
  // the number of bytes the file position advanced.
  int64_t Read_Raw(char* buffer, size_t capacity);

  std::string path_;
  FILE* file_ = nullptr;
  int64_t size_ = 0;
  int32_t maximum_ = 0;
  int32_t line_count_ = 0;
  std::vector<int64_t> offsets_;  // start of every line; offsets_[0] == 0
};

}  // namespace kavu

#endif  // KAVU_DICTSTORE_LINE_FILE_H_
