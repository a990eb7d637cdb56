// A fresh directory that receives the log of one test, removed afterwards.
#ifndef KAVU_DIAG_LOG_TEST_DIR_H_
#define KAVU_DIAG_LOG_TEST_DIR_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "diag/log_dir_for_testing.h"

namespace kavu::diag {

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "kavu_log_XXXXXX").string();
    ASSERT_NE(nullptr, mkdtemp(pattern.data()));
    dir_ = pattern;
    Set_Log_Dir_For_Testing(dir_);
  }
  void TearDown() override {
    Set_Log_Dir_For_Testing("");
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(dir_);
  }
  std::string Log_Path() const { return dir_ + "/KAVU_information.log"; }
  std::string Read_Log() const {
    std::ifstream in(Log_Path(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::string dir_;
};

}  // namespace kavu::diag

#endif  // KAVU_DIAG_LOG_TEST_DIR_H_
