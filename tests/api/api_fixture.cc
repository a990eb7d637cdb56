#include "api/api_fixture.h"

#include <dlfcn.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>

#ifndef KAVU_BUILD_LIB_DIR
#error "KAVU_BUILD_LIB_DIR must name the build's lib directory"
#endif

namespace fs = std::filesystem;

namespace {

bool Is_Default_Dictionary(const fs::path& file) {
  const std::string name = file.filename().string();
  const std::string ext = file.extension().string();
  return name.starts_with("sys_") && (ext == ".dic" || ext == ".ndx" || ext == ".ndi");
}

}  // namespace

void ApiTest::SetUp() {
  std::string pattern = (fs::temp_directory_path() / "kavu_api_XXXXXX").string();
  ASSERT_NE(nullptr, mkdtemp(pattern.data())) << "cannot create " << pattern;
  dir_ = pattern;

  const fs::path lib_dir = KAVU_BUILD_LIB_DIR;
  for (const char* required : {"libKAVU.so", "libMossDict.so"}) {
    ASSERT_TRUE(fs::exists(lib_dir / required)) << (lib_dir / required) << " is not built";
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(lib_dir)) {
    const fs::path& file = entry.path();
    const std::string name = file.filename().string();
    bool wanted = name == "libKAVU.so" || name == "libMossDict.so" || name == "libOrgFind.so" ||
                  (Copy_Dictionaries() && Is_Default_Dictionary(file));
    if (wanted && entry.is_regular_file()) fs::copy_file(file, fs::path(dir_) / name);
  }

  const std::string so = Path("libKAVU.so");
  library_ = dlopen(so.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(nullptr, library_) << dlerror();
}

void ApiTest::TearDown() {
  if (library_ != nullptr) dlclose(library_);
  library_ = nullptr;
  if (dir_.empty()) return;
  if (HasFailure()) {
    std::cerr << "kept the directory of the failed test: " << dir_ << "\n";
    return;
  }
  std::error_code ignored;
  fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(dir_, ignored);
}

void* ApiTest::Symbol(const char* name) const {
  void* address = library_ != nullptr ? dlsym(library_, name) : nullptr;
  if (address == nullptr) throw std::runtime_error(std::string("libKAVU.so does not export ") + name);
  return address;
}

std::string ApiTest::Path(std::string_view name) const { return dir_ + "/" + std::string(name); }

void ApiTest::Write_File(std::string_view name, std::string_view bytes) const {
  std::ofstream out(Path(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + Path(name));
}

std::string ApiTest::Read_File(std::string_view name) const {
  std::ifstream in(Path(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool ApiTest::File_Exists(std::string_view name) const { return fs::exists(Path(name)); }

std::string ApiTest::Read_Log() const { return Read_File("KAVU_information.log"); }

std::vector<std::string> ApiTest::Log_Messages() const {
  const std::string log = Read_Log();
  std::vector<std::string> messages;
  for (size_t pos = 0; pos < log.size();) {
    size_t end = log.find("\r\n", pos);
    if (end == std::string::npos) end = log.size();
    std::string line = log.substr(pos, end - pos);
    size_t tab = line.find('\t');
    messages.push_back(tab == std::string::npos ? line : line.substr(tab + 1));
    pos = end + 2;
  }
  return messages;
}
