// Several readers and a writer on one database at once: threads of one
// process sharing the service, and separate processes sharing the file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "MossDict.h"
#include "test_util.h"

namespace kavu::mossdict::testing {
namespace {

constexpr int kItems = 2000;
constexpr int kWriterTables = 10;

std::string Numbered_Lines(int count) {
  std::string content;
  for (int i = 0; i < count; ++i) {
    // Appended piecewise: g++ 12 -O3 warns falsely (-Wrestrict) on "w" + std::string.
    content.append("w").append(std::to_string(i)).append("\t").append(std::to_string(i)).append("\n");
  }
  return content;
}

// Reads table "shared" `rounds` times; true when every read is whole and ordered.
bool Read_Shared_Table(int rounds) {
  for (int r = 0; r < rounds; ++r) {
    bool ok = false;
    const Items items = Read_Table("shared", &ok);
    if (!ok || items.size() != static_cast<size_t>(kItems)) return false;
    for (size_t i = 1; i < items.size(); ++i) {
      if (!(items[i - 1].first < items[i].first)) return false;
    }
  }
  return true;
}

// Imports tables writer0 .. writer9; true when all succeed.
bool Import_Writer_Tables(const TempDir& dir) {
  for (int t = 0; t < kWriterTables; ++t) {
    const std::string path = dir.File("writer" + std::to_string(t));
    Write_File(path, Numbered_Lines(300));
    if (Dict_ImportTable(path.c_str()) != 300) return false;
  }
  return true;
}

class ConcurrencyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.path().empty());
    db_path_ = dir_.File("bank.db");
    ASSERT_NE(0, Dict_Initialize(db_path_.c_str()));
    Write_File(dir_.File("shared"), Numbered_Lines(kItems));
    ASSERT_EQ(kItems, Dict_ImportTable(dir_.File("shared").c_str()));
  }

  void Expect_Writer_Tables() {
    for (int t = 0; t < kWriterTables; ++t) {
      bool ok = false;
      EXPECT_EQ(300u, Read_Table("writer" + std::to_string(t), &ok).size()) << t;
      EXPECT_TRUE(ok) << t;
    }
  }

  TempDir dir_;
  std::string db_path_;
};

TEST_F(ConcurrencyTest, ThreadsShareTheService) {
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 3; ++i) {
    threads.emplace_back([&] {
      if (!Read_Shared_Table(5)) ++failures;
    });
  }
  threads.emplace_back([&] {
    if (!Import_Writer_Tables(dir_)) ++failures;
  });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(0, failures.load());
  Expect_Writer_Tables();
}

// Starts a process that opens the database itself once the parent closes
// the pipe `start`, and exits 0 when `work` succeeds. A child that hangs is
// killed by its alarm.
template <typename Work>
pid_t Spawn(const std::string& db_path, const int start[2], Work work) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  alarm(120);
  close(start[1]);
  char go;
  const bool ready = read(start[0], &go, 1) == 0;  // end of file: the parent let go
  const bool ok = ready && Dict_Initialize(db_path.c_str()) != 0 && work();
  _exit(ok ? 0 : 1);
}

TEST_F(ConcurrencyTest, ProcessesReadTheSameFileWhileOneWrites) {
  int start[2];
  ASSERT_EQ(0, pipe(start));
  std::vector<pid_t> children;
  for (int i = 0; i < 2; ++i) {
    children.push_back(Spawn(db_path_, start, [] { return Read_Shared_Table(20); }));
  }
  children.push_back(Spawn(db_path_, start, [this] { return Import_Writer_Tables(dir_); }));
  close(start[0]);
  close(start[1]);  // all children start together
  for (pid_t child : children) {
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child " << child;
  }
  Expect_Writer_Tables();
}

}  // namespace
}  // namespace kavu::mossdict::testing
