// Test helper: points the engine log at a fresh temporary directory for the
// lifetime of the object and hands back the messages written meanwhile.
#ifndef KAVU_DICTSTORE_TEST_LOG_CAPTURE_H_
#define KAVU_DICTSTORE_TEST_LOG_CAPTURE_H_

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "diag/log_dir_for_testing.h"

namespace kavu::testing {

class LogCapture {
 public:
  LogCapture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kavu_log_XXXXXX").string();
    dir_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    diag::Set_Log_Dir_For_Testing(dir_);
  }
  ~LogCapture() {
    diag::Set_Log_Dir_For_Testing("");
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Messages in order, without their time stamp and CR LF.
  std::vector<std::string> Messages() const {
    std::ifstream in(dir_ + "/KAVU_information.log", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> messages;
    for (size_t p = 0; p < text.size();) {
      size_t end = text.find("\r\n", p);
      if (end == std::string::npos) end = text.size();
      const std::string line = text.substr(p, end - p);
      const size_t tab = line.find('\t');
      messages.push_back(tab == std::string::npos ? line : line.substr(tab + 1));
      p = end + 2;
    }
    return messages;
  }

  // The only message written, or a note saying how many there were.
  std::string Only() const {
    const std::vector<std::string> messages = Messages();
    if (messages.size() == 1) return messages[0];
    return "<" + std::to_string(messages.size()) + " messages>";
  }

  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
};

}  // namespace kavu::testing

#endif  // KAVU_DICTSTORE_TEST_LOG_CAPTURE_H_
