#include "platform/message_box.h"

#include <gtest/gtest.h>

namespace kavu::platform {
namespace {

TEST(MessageBoxTest, WritesOneLineToStandardError) {
  testing::internal::CaptureStderr();
  Show_Message("\xCE\xDE\xB7\xA8 text");
  Show_Message(nullptr);
  EXPECT_EQ("\xCE\xDE\xB7\xA8 text\n", testing::internal::GetCapturedStderr());
}

}  // namespace
}  // namespace kavu::platform
