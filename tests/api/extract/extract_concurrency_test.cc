// The first extraction calls may come from several threads at once: "org"
// and "sheng" are still loaded once, so exactly two handles exist afterwards.
#include <atomic>
#include <thread>
#include <vector>

#include "api/extract/extract_api_fixture.h"

namespace {

TEST_F(ExtractApiTest, RacingFirstCallsLoadTheDictionariesOnce) {
  Init_Bank();
  auto extract = KAVU_FN(Author_Info_Extract_All);
  const std::string text = kavu::test_util::Gbk("北京大学物理学院，北京 100871");
  std::atomic<bool> go{false};
  std::atomic<int32_t> crashed_or_negative{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([&] {
      std::vector<std::string> buffers(64, std::string(1024, '\0'));
      std::vector<char*> fields;
      for (std::string& b : buffers) fields.push_back(b.data());
      std::vector<uint16_t> types(64), scores(64);
      uint16_t status = 0;
      while (!go.load()) std::this_thread::yield();
      if (extract(text.c_str(), 64, fields.data(), types.data(), scores.data(), &status) < 0) ++crashed_or_negative;
    });
  }
  go = true;
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(0, crashed_or_negative.load());
  std::vector<int32_t> handles(16, -1);
  EXPECT_EQ(2, KAVU_FN(Get_All_Handle)(handles.data(), 16));
  for (const std::string& line : Log_Messages()) {
    EXPECT_NE(kavu::test_util::Gbk("无法加载机构名词典"), line);
    EXPECT_NE(kavu::test_util::Gbk("无法加载省名词典"), line);
  }
}

}  // namespace
