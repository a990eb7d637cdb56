#include "engine_dir.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "KAVU.h"

namespace kavu::cli {

std::string Engine_Dir() {
  namespace fs = std::filesystem;
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&createIndex), &info) == 0 || info.dli_fname == nullptr) return "";
  std::error_code error;
  const fs::path library = fs::weakly_canonical(fs::absolute(info.dli_fname), error);
  return (error ? fs::absolute(info.dli_fname) : library).parent_path().string();
}

}  // namespace kavu::cli
