#include "platform/message_box.h"

#include <unistd.h>

#include <string>

#include "platform/write_all.h"

namespace kavu::platform {

void Show_Message(const char* text) {
  if (text == nullptr) return;
  std::string line(text);
  line += '\n';
  // The whole line in one piece, so lines of concurrent callers do not mix; an
  // error (closed stderr) is of no consequence to the engine.
  (void)Write_All(STDERR_FILENO, line);
}

}  // namespace kavu::platform
