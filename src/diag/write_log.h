// The engine's error log: one line per call appended to KAVU_information.log
// beside libKAVU.so ("<local time>\t<message>\r\n"). Never reports failure:
// when the library's directory is unknown or not writable the line is dropped.
// Thread safety: any thread, any time; concurrent lines never interleave.
#ifndef KAVU_DIAG_WRITE_LOG_H_
#define KAVU_DIAG_WRITE_LOG_H_

#include <string>

namespace kavu {

// Expands `format` printf-style (cut to 10239 bytes) and appends the line.
// `format` must be a fixed message text; pass composed text to Write_Log_Text.
void Write_Log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Appends `message` as it is (cut to 10239 bytes): a '%' in it is written literally.
void Write_Log_Text(const char* message);

namespace diag {

// Full path of the log file, or "" when the library's own path is unknown.
std::string Log_File_Path();

}  // namespace diag
}  // namespace kavu

#endif  // KAVU_DIAG_WRITE_LOG_H_
