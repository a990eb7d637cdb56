// Where the loaded engine lives: the engine reads and writes its own files
// (default dictionaries, index files, its log) beside libKAVU.so.
#ifndef KAVU_TOOLS_KAVU_ENGINE_DIR_H_
#define KAVU_TOOLS_KAVU_ENGINE_DIR_H_

#include <string>

namespace kavu::cli {

// Absolute directory of the loaded libKAVU.so (symbolic links resolved), or "".
std::string Engine_Dir();

// The dictionary database the build makes beside the engine, holding the
// "org" and "sheng" tables that author extraction reads.
inline constexpr char kDefaultBankName[] = "kavu_bank.db";

}  // namespace kavu::cli

#endif  // KAVU_TOOLS_KAVU_ENGINE_DIR_H_
