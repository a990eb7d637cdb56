// IndexApiTest: API tests of index building. Builds index files with the
// loaded copy's createIndex, reads them back as files and loads them with
// the engine's own loaders.
#ifndef KAVU_TESTS_API_INDEX_API_FIXTURE_H_
#define KAVU_TESTS_API_INDEX_API_FIXTURE_H_

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "api/api_fixture.h"

class IndexApiTest : public ApiTest {
 protected:
  bool Copy_Dictionaries() const override { return false; }

  void SetUp() override {
    ApiTest::SetUp();
    ASSERT_TRUE(KAVU_FN(Dict_Init)(Path("bank.db").c_str(), 100, 100, 0, 0));
  }

  bool Create(const std::string& name, int32_t mode) { return KAVU_FN(createIndex)(name.c_str(), mode); }

  // The lines of a file of the test directory, each without its CR LF.
  std::vector<std::string> Lines(const std::string& name) const {
    const std::string text = Read_File(name);
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
      size_t end = text.find("\r\n", at);
      if (end == std::string::npos) end = text.size();
      lines.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }

  // Imports GBK item lines (one per line) as table `table` of the service.
  void Import(const std::string& table, const std::string& lines) {
    Write_File(table, lines);
    ASSERT_GE(KAVU_FN(Dict_Import)(Path(table).c_str()), 0) << table;
  }

  // The information the handle's dictionary gives for `word`, or "<absent>".
  std::string Info(const std::string& word, int32_t handle) {
    char info[1024] = {};
    const int32_t found = KAVU_FN(Dict_Search_Get_Info)(word.c_str(), handle, info, sizeof(info));
    return found == 1 ? std::string(info) : "<absent>";
  }
  bool Has(const std::string& word, int32_t handle) {
    return KAVU_FN(Dict_Search_Word)(word.c_str(), handle);
  }

  // Names of the files in the test directory, but the log.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir())) {
      if (entry.path().filename() != "KAVU_information.log") names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

#endif  // KAVU_TESTS_API_INDEX_API_FIXTURE_H_
