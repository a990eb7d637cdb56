// Test text in the engine's code page: source files are UTF-8, the engine
// reads GBK. Gbk("中国") gives the GB18030 bytes of the text.
#ifndef KAVU_TESTS_TEST_UTIL_GBK_H_
#define KAVU_TESTS_TEST_UTIL_GBK_H_

#include <string>
#include <string_view>

namespace kavu::test_util {

// GB18030 (a superset of GBK) bytes of UTF-8 text. Throws std::runtime_error
// when the text cannot be converted, so a bad test input fails its test.
std::string Gbk(std::string_view utf8);

// UTF-8 text of GB18030 bytes, for readable failure messages. Throws as Gbk.
std::string Utf8(std::string_view gbk);

}  // namespace kavu::test_util

#endif  // KAVU_TESTS_TEST_UTIL_GBK_H_
