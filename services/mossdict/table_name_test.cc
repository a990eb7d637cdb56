#include "table_name.h"

#include <gtest/gtest.h>

#include <string>

namespace kavu::mossdict {
namespace {

TEST(TableNameTest, TextAfterLastSeparatorGbkAware) {
  struct Case {
    std::string path;
    std::string name;
  } const kCases[] = {
      {"words", "words"},
      {"/data/bank/words", "words"},
      {"C:\\dicts\\words", "words"},
      {"a/b\\c", "c"},
      {"a\\b/c", "c"},
      {"dir/", ""},
      {"", ""},
      {"\x90\x5C", "\x90\x5C"},                       // one character, trail byte 0x5C
      {"d\\\x90\x5C" "x", "\x90\x5C" "x"},
      {"\xD6\xD0\\\xB9\xFA", "\xB9\xFA"},             // 中\国
      {"\x81\x30\x81\x30\\n", "n"},                   // four-byte code, then a separator
      {"x\\\xFE", "\xFE"},                            // lone lead byte at the end
      {"\x80\\n", "n"},                               // 0x80 leads nothing
      {"\xFF\\n", "n"},
  };
  for (const Case& c : kCases) EXPECT_EQ(c.name, Table_Name_Of_Path(c.path)) << c.path;
}

}  // namespace
}  // namespace kavu::mossdict
