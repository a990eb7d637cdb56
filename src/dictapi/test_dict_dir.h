// Test helper: a fresh temporary directory for index files written with the
// dictionary store's index writer, loaded into the process-wide registry.
// Test code only.
#ifndef KAVU_DICTAPI_TEST_DICT_DIR_H_
#define KAVU_DICTAPI_TEST_DICT_DIR_H_

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dictapi/dict_registry.h"
#include "dictstore/testing/index_writer.h"

namespace kavu::testing {

class TestDictDir {
 public:
  TestDictDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kavu_dicts_XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
  }
  ~TestDictDir() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  TestDictDir(const TestDictDir&) = delete;
  TestDictDir& operator=(const TestDictDir&) = delete;

  // Writes `name`.dic / .ndx for `items` and returns their base path.
  std::string Write_Table(const std::string& name, const std::vector<FixtureItem>& items) const {
    const std::string base = dir_ + "/" + name;
    Write_Index_Pair(base, Place_Items(items, /*slots=*/64));
    return base;
  }

  // Writes the pattern file `name` (ending in .ptd or .ptn) and returns its path.
  std::string Write_Pattern(const std::string& name, const std::vector<std::string>& lines) const {
    const std::string path = dir_ + "/" + name;
    Write_File(path, Pattern_Records(lines));
    return path;
  }

  // Writes a table and registers it in the process-wide registry.
  int32_t Load_Table(const std::string& name, const std::vector<FixtureItem>& items) const {
    Dict_Registry().Create(100);
    return Registry_Load_From_File(Write_Table(name, items));
  }

  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
};

}  // namespace kavu::testing

#endif  // KAVU_DICTAPI_TEST_DICT_DIR_H_
