#include "extract/resume_extract.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extract/extract_test_backend.h"
#include "test_util/gbk.h"

namespace kavu {
namespace {

using kavu::test_util::Gbk;
using testing::FieldBuffers;
using testing::The_Script;

class ResumeExtractTest : public ::testing::Test {
 protected:
  void SetUp() override { The_Script() = {}; }

  int32_t Extract(const std::string& text, int32_t n, FieldBuffers* buffers) {
    types_.assign(static_cast<size_t>(std::max(n, 1)), 0);
    scores_.assign(static_cast<size_t>(std::max(n, 1)), 0);
    return Resume_Info_Extract_All(backend_, text.c_str(), n, buffers->pointers.data(), types_.data(),
                                   scores_.data(), nullptr);
  }

  ExtractBackend backend_ = testing::Scripted_Backend();
  std::vector<uint16_t> types_;
  std::vector<uint16_t> scores_;
};

TEST_F(ResumeExtractTest, NativePlacesAreNormalisedAndTheSlotIsTheResult) {
  const std::string text = Gbk("江苏省人，北京市");
  The_Script().fields = {{0, 6, 2, 85}, {10, 16, 20, 90}, {0, 6, 3, 80}};
  The_Script().result_slot = 11;
  FieldBuffers buffers(16);
  EXPECT_EQ(11, Extract(text, 16, &buffers));
  EXPECT_EQ(Gbk("江苏"), buffers.Text(0));
  EXPECT_EQ(100, scores_[0]);
  EXPECT_EQ(Gbk("北京市"), buffers.Text(1));  // type 20 is not normalised in a résumé
  EXPECT_EQ(90, scores_[1]);
  EXPECT_EQ(Gbk("江苏省"), buffers.Text(2));
  EXPECT_TRUE(The_Script().loads.empty());
}

TEST_F(ResumeExtractTest, FieldsAreFilledEvenWhenTheSlotStays0) {
  The_Script().fields = {{0, 3, 0, 85}};
  FieldBuffers buffers(8);
  EXPECT_EQ(0, Extract("abcdef", 8, &buffers));
  EXPECT_EQ("abc", buffers.Text(0));
}

TEST_F(ResumeExtractTest, NothingToDoReturns0) {
  The_Script().result_slot = 4;
  The_Script().fields = {{0, 1, 0, 1}};
  FieldBuffers buffers(4);
  EXPECT_EQ(0, Extract("", 4, &buffers));
  EXPECT_EQ(0, Extract("abc", 0, &buffers));
  EXPECT_EQ(0, The_Script().segment_calls);
  The_Script().segment_ok = false;
  EXPECT_EQ(0, Extract("abc", 4, &buffers));
  EXPECT_EQ(std::string(1024 + 8, '#'), buffers.storage[0]);
}

TEST_F(ResumeExtractTest, ResumeInfoExtractAlwaysGives0) {
  The_Script().result_slot = 4;
  int32_t count = 9;
  EXPECT_EQ(0, Resume_Info_Extract(backend_, "abc", 4, &count));
  EXPECT_EQ(0, count);
  EXPECT_EQ(1, The_Script().segment_calls);
  count = 9;
  EXPECT_EQ(0, Resume_Info_Extract(backend_, "", 4, &count));
  EXPECT_EQ(0, count);
}

}  // namespace
}  // namespace kavu
