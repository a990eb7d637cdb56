#include "platform/module_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

namespace kavu::platform {
namespace {

struct SeparatorCase {
  const char* name;
  std::string path;
  size_t want;
};

TEST(LastSeparatorTest, FindsTheLastSeparatorOutsideMultiByteCharacters) {
  constexpr size_t npos = std::string_view::npos;
  const SeparatorCase kCases[] = {
      {"empty", "", npos},
      {"no separator", "KAVU.so", npos},
      {"slash", "/usr/lib/KAVU.so", 8},
      {"backslash", "C:\\dir\\KAVU.dll", 6},
      {"mixed, backslash last", "a/b\\c", 3},
      {"mixed, slash last", "a\\b/c", 3},
      {"trailing separator", "dir/", 3},
      // 0xD5 0x5C is one GBK character whose trail byte is a backslash.
      {"GBK trail 0x5C", "/d\xD5\x5C" "x", 0},
      {"GBK trail 0x5C at the end", "/\xD5\x5C", 0},
      {"GBK character before a separator", "/\xD6\xD0\\f", 3},
      {"four-byte code", "/\x81\x30\x81\x30\\f", 5},
      // 0x81 0x30 0x81 0x5C is no four-byte code (its last byte is no digit):
      // 0x81 is a stray byte, and 0x81 0x5C after the '0' is one character.
      {"pair 0x81 0x5C after a lone lead", "/\x81\x30\x81\x5C", 0},
      // A lead byte followed by a byte that cannot be a trail is a stray byte.
      {"stray lead before slash", "a\x81/b", 2},
      {"lone lead at the end", "a/\x81", 1},
  };
  for (const SeparatorCase& c : kCases) {
    EXPECT_EQ(c.want, Last_Separator(c.path)) << c.name;
  }
}

TEST(LastSeparatorTest, DirectoryOfKeepsGbkNamesWhole) {
  EXPECT_EQ("/opt/\xD5\x5C", Directory_Of("/opt/\xD5\x5C/libKAVU.so"));
  EXPECT_EQ("", Directory_Of("libKAVU.so"));
  EXPECT_EQ("", Directory_Of("/libKAVU.so"));
}

std::string Real_Exe_Path() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "";
  return std::string(buf, static_cast<size_t>(n));
}

// Unit tests link the engine statically: its module is the test executable.
TEST(ModulePathTest, OwnModuleIsTheExecutableThatHoldsTheCode) {
  EXPECT_EQ(Real_Exe_Path(), Own_Module_Path());
  EXPECT_EQ(Directory_Of(Real_Exe_Path()), Own_Module_Dir());
  EXPECT_EQ(Directory_Of(Real_Exe_Path()), Host_Exe_Dir());
}

TEST(ModulePathTest, OwnModulePathStaysAbsoluteAfterChdir) {
  std::string before = Own_Module_Path();
  ASSERT_FALSE(before.empty());
  EXPECT_EQ('/', before[0]);
  char cwd[PATH_MAX];
  ASSERT_NE(nullptr, getcwd(cwd, sizeof cwd));
  ASSERT_EQ(0, chdir("/"));
  std::string after = Own_Module_Path();
  ASSERT_EQ(0, chdir(cwd));
  EXPECT_EQ(before, after);
}

}  // namespace
}  // namespace kavu::platform
