#include "diag/write_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <type_traits>

#include "diag/log_dir_for_testing.h"
#include "platform/locks.h"
#include "platform/module_path.h"
#include "platform/write_all.h"

namespace kavu {
namespace {

constexpr char kLogName[] = "KAVU_information.log";
constexpr size_t kMessageBytes = 10240;  // the message is cut to one less

// Constant-initialised and trivially destructible: constructors and
// destructors of other static objects may log, and unloading the library
// leaves nothing behind.
struct LogState {
  platform::Mutex mutex;  // one line at a time within the process
  char dir_for_testing[4096];
};
constinit LogState g_state{};
static_assert(std::is_trivially_destructible_v<LogState>);

LogState& State() { return g_state; }

// REQUIRES: State().mutex held.
std::string Log_Path_Locked() {
  std::string dir = State().dir_for_testing;
  if (dir.empty()) {
    std::string module = platform::Own_Module_Path();
    if (module.empty()) return "";
    dir = platform::Directory_Of(module);
  }
  return dir + "/" + kLogName;
}

// "%Y-%m-%d %H:%M:%S" of the local time, or "" when it cannot be had.
std::string Time_Stamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return "";
  char buf[128];
  size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
  return std::string(buf, n);
}

// Appends "<time>\t<message>\r\n" with one write on an O_APPEND descriptor,
// so lines of other processes appending to the same file stay whole too.
void Append_Line(const char* message, size_t length) {
  if (length > kMessageBytes - 1) length = kMessageBytes - 1;
  std::string line = Time_Stamp();
  line += '\t';
  line.append(message, length);
  line += "\r\n";

  platform::Lock lock(State().mutex);
  std::string path = Log_Path_Locked();
  if (path.empty()) return;
  int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return;  // read-only directory and the like: the line is dropped
  (void)platform::Write_All(fd, line);
  close(fd);
}

}  // namespace

void Write_Log(const char* format, ...) {
  if (format == nullptr) return;
  char message[kMessageBytes];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(message, sizeof message, format, args);
  va_end(args);
  if (n < 0) message[0] = '\0';
  Append_Line(message, std::strlen(message));
}

void Write_Log_Text(const char* message) {
  if (message == nullptr) return;
  Append_Line(message, strnlen(message, kMessageBytes));
}

namespace diag {

std::string Log_File_Path() {
  platform::Lock lock(State().mutex);
  return Log_Path_Locked();
}

void Set_Log_Dir_For_Testing(const std::string& dir) {
  platform::Lock lock(State().mutex);
  // Tests pass short temporary directories; a longer one is refused whole.
  if (dir.size() >= sizeof State().dir_for_testing) return;
  std::memcpy(State().dir_for_testing, dir.c_str(), dir.size() + 1);
}

}  // namespace diag
}  // namespace kavu
