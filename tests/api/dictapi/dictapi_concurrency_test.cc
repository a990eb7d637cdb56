// Handles made, listed and deleted on many threads while other threads look
// words up through a handle that stays: every call sees a consistent table,
// and the user counts come out exact.
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "api/dictapi/dictapi_fixture.h"

namespace {

using kavu::test_util::Gbk;

constexpr int kHandleThreads = 4;
constexpr int kLookupThreads = 4;
constexpr int kRounds = 300;

class DictConcurrencyTest : public DictApiTest {};

TEST_F(DictConcurrencyTest, HandlesChangeWhileLookupsRun) {
  Write_Index("a", {{Gbk("中国"), "info", ""}, {Gbk("中国人"), "", ""}});
  Init_Files(/*dicts=*/10, /*handles=*/64);
  const int32_t fixed = KAVU_FN(Dict_Load_New)("a", "");
  ASSERT_GE(fixed, 0);

  auto get_handle = KAVU_FN(Dict_Get_Handle);
  auto delete_handle = KAVU_FN(Dict_Delete_Handle);
  auto get_all = KAVU_FN(Get_All_Handle);
  auto handle_dict = KAVU_FN(Get_Handle_Dict);
  auto search_word = KAVU_FN(Dict_Search_Word);
  auto max_word = KAVU_FN(Dict_Search_Max_Word);
  auto get_info = KAVU_FN(Dict_Search_Get_Info);

  std::atomic<int> handle_faults{0};
  std::atomic<int> lookup_faults{0};
  std::atomic<bool> stop{false};
  const std::string word = Gbk("中国");
  const std::string text = Gbk("中国人民");

  std::vector<std::thread> threads;
  for (int t = 0; t < kHandleThreads; ++t) {
    threads.emplace_back([&] {
      std::vector<int32_t> live(64);
      std::vector<char> names(2 * 260);
      for (int i = 0; i < kRounds; ++i) {
        const int32_t h = get_handle(i % 2 == 0 ? "a" : "a,a", "");
        const int32_t listed = get_all(live.data(), 64);
        if (h < 0 || listed < 2 || listed > 1 + kHandleThreads) ++handle_faults;
        if (handle_dict(h, names.data(), 2) != 1 + i % 2) ++handle_faults;
        if (!delete_handle(h)) ++handle_faults;
      }
    });
  }
  for (int t = 0; t < kLookupThreads; ++t) {
    threads.emplace_back([&] {
      char info[16];
      while (!stop.load()) {
        if (!search_word(word.c_str(), fixed)) ++lookup_faults;
        if (max_word(text.c_str(), fixed, nullptr) != 6) ++lookup_faults;
        if (get_info(word.c_str(), fixed, info, sizeof(info)) != 1) ++lookup_faults;
      }
    });
  }
  for (int t = 0; t < kHandleThreads; ++t) threads[t].join();
  stop = true;
  for (size_t t = kHandleThreads; t < threads.size(); ++t) threads[t].join();

  EXPECT_EQ(0, handle_faults.load());
  EXPECT_EQ(0, lookup_faults.load());
  EXPECT_EQ(std::vector<int32_t>{fixed}, Handles());
  EXPECT_EQ(Messages{}, Log_Messages());
  // Every user count given back: the dictionary is used by `fixed` alone.
  EXPECT_TRUE(KAVU_FN(Dict_Unload_New)(fixed));
}

}  // namespace
