/*
 * Sends bytes through a pipe within one thread, which works because 1003 bytes fit into the pipe's
 * buffer before anyone reads.
 */
#include "platform/write_all.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace kavu::platform {
namespace {

TEST(WriteAllTest, WritesEveryByteOrReportsFailure) {
  int fds[2];
  ASSERT_EQ(0, pipe(fds));
  const std::string bytes = std::string("a\0b", 3) + std::string(1000, 'x');
  EXPECT_TRUE(Write_All(fds[1], bytes));
  close(fds[1]);
  // Ten spare bytes let the read show surplus output.
  std::string got(bytes.size() + 10, '\0');
  ssize_t n = read(fds[0], got.data(), got.size());
  close(fds[0]);
  ASSERT_EQ(static_cast<ssize_t>(bytes.size()), n);
  got.resize(static_cast<size_t>(n));
  EXPECT_EQ(bytes, got);
  EXPECT_FALSE(Write_All(fds[1], "closed"));
  EXPECT_TRUE(Write_All(-1, ""));  // nothing to write
}

}  // namespace
}  // namespace kavu::platform
