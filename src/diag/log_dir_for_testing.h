// Unit tests run inside their own executable, whose directory is shared by
// many tests: they point the log at a directory of their own instead.
// Not for engine code; no environment variable or exported call reaches it.
#ifndef KAVU_DIAG_LOG_DIR_FOR_TESTING_H_
#define KAVU_DIAG_LOG_DIR_FOR_TESTING_H_

#include <string>

namespace kavu::diag {

// Lines go to `dir`/KAVU_information.log from now on; "" restores the
// directory of the loaded module.
void Set_Log_Dir_For_Testing(const std::string& dir);

}  // namespace kavu::diag

#endif  // KAVU_DIAG_LOG_DIR_FOR_TESTING_H_
