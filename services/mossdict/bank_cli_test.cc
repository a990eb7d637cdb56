// The `kavu bank` subcommands, run as a user runs them: the built kavu
// binary (KAVU_CLI_PATH) in a fresh directory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "test_util.h"

namespace kavu::mossdict::testing {
namespace {

// A status of -1 stands for a process that was not started or did not exit by itself, so it
// matches none of the expected exit codes.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// A file that cannot be opened reads as an empty string; binary mode keeps every byte for exact
// comparison.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class BankCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.path().empty());
    db_ = dir_.File("bank.db");
  }

  // Runs `kavu bank ARGS...` in the test directory.
  Outcome Bank(std::vector<std::string> args) {
    args.insert(args.begin(), {KAVU_CLI_PATH, "bank"});
    const std::string out = dir_.File("stdout"), err = dir_.File("stderr");
    // The child sends its output to two files rather than pipes, so the parent can wait first and
    // read afterwards without a full pipe blocking the child.
    const pid_t pid = fork();
    if (pid == 0) {
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (out_fd < 0 || err_fd < 0 || dup2(out_fd, 1) < 0 || dup2(err_fd, 2) < 0 ||
          chdir(dir_.path().c_str()) != 0) {
        // _exit skips the exit handlers and stdio buffers copied from the test process, and 127
        // differs from the codes 0, 1 and 2 that the tests expect.
        _exit(127);
      }
      execv(argv[0], argv.data());
      _exit(127);
    }
    Outcome outcome;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
      outcome.status = WEXITSTATUS(status);
    }
    outcome.out = Slurp(out);
    outcome.err = Slurp(err);
    return outcome;
  }

  TempDir dir_;
  std::string db_;
};

TEST_F(BankCliTest, ImportListExportRoundTrip) {
  // UTF-8 on disk; 誠 is D5 5C in GBK, its trail byte a backslash.
  Write_File(dir_.File("誠意"), "中国\tn 100\r\nabc\tx\ty\r\n人民\r\n");
  Outcome o = Bank({"import", "--db", db_, dir_.File("誠意")});
  EXPECT_EQ(0, o.status) << o.err;
  EXPECT_EQ("誠意\t3\n", o.out);

  // The two-byte words are written in descending order, so the export below has to reverse them.
  Write_File(dir_.File("gbk_words"), "\xD6\xD0\t1\n\xB0\xA1\t2\n");
  o = Bank({"import", "--db", db_, "--gbk", dir_.File("gbk_words")});
  EXPECT_EQ(0, o.status) << o.err;

  ASSERT_EQ(0, Bank({"create", "--db", db_, "空表"}).status);

  o = Bank({"list", "--db", db_});
  EXPECT_EQ(0, o.status) << o.err;
  // The first GBK bytes of the names are 67, BF and D5, hence this order, which differs from the
  // order of creation.
  EXPECT_EQ("gbk_words\t2\n空表\t0\n誠意\t3\n", o.out);  // GBK byte order of the names

  o = Bank({"export", "--db", db_, "誠意"});
  EXPECT_EQ(0, o.status) << o.err;
  // Only the first TAB splits word from information, CR LF comes back as LF, and an item without
  // information is written without a TAB.
  EXPECT_EQ("abc\tx\ty\n人民\n中国\tn 100\n", o.out);  // GBK order: C8CB before D6D0

  o = Bank({"export", "--db", db_, "--gbk", "gbk_words"});
  EXPECT_EQ(0, o.status) << o.err;
  EXPECT_EQ("\xB0\xA1\t2\n\xD6\xD0\t1\n", o.out);
}

TEST_F(BankCliTest, FailuresNameWhatFailed) {
  Write_File(dir_.File("words"), "a\t1\n");
  // E9 opens a three-byte UTF-8 sequence, so the newline after it makes the text invalid.
  Write_File(dir_.File("latin1"), "caf\xE9\n");
  // This table must exist first, since the two cases about an existing name collide with it.
  ASSERT_EQ(0, Bank({"import", "--db", db_, dir_.File("words")}).status);
  struct Case {
    std::vector<std::string> args;
    std::string message;  // part of the error line
  } const kCases[] = {
      {{"import", "--db", db_, dir_.File("words")}, "table 'words' already exists"},
      {{"create", "--db", db_, "words"}, "table 'words' already exists"},
      {{"import", "--db", db_, dir_.File("absent")}, "cannot read '" + dir_.File("absent") + "'"},
      {{"import", "--db", db_, dir_.File("latin1")}, "is not valid UTF-8"},
      {{"list", "--db", dir_.File("none.db")},
       "database '" + dir_.File("none.db") + "' does not exist"},
      {{"export", "--db", db_, "nothing"}, "no table 'nothing'"},
      {{"create", "--db", dir_.File("no_dir/x.db"), "t"}, "cannot open database"},
  };
  for (const Case& c : kCases) {
    const Outcome o = Bank(c.args);
    EXPECT_EQ(1, o.status) << c.args[0] << " " << c.args.back();
    EXPECT_NE(std::string::npos, o.err.find(c.message)) << o.err;
  }
  const Outcome o = Bank({"list", "--db", db_});
  EXPECT_EQ("words\t1\n", o.out) << "failed commands added nothing";
  EXPECT_FALSE(std::ifstream(dir_.File("none.db")).good()) << "list does not create a database";
}

TEST_F(BankCliTest, UsageErrorsAndHelp) {
  const std::vector<std::string> kUsageErrors[] = {
      {},
      {"frob", "--db", db_},
      {"list"},
      {"create", "--db", db_},
      {"create", "--db", db_, "a", "b"},
      {"export", "--db", db_, "a", "--bogus"},
      {"import", "--db"},
  };
  for (const auto& args : kUsageErrors) {
    const Outcome o = Bank(args);
    EXPECT_EQ(2, o.status) << (args.empty() ? "(none)" : args[0]);
    EXPECT_NE(std::string::npos, o.err.find("usage: kavu bank")) << o.err;
  }
  // The loop variable is a std::string so that the literals can be joined with + below.
  for (const std::string sub : {"create", "import", "list", "export"}) {
    const Outcome o = Bank({sub, "--help"});
    EXPECT_EQ(0, o.status) << sub;
    // Position 0 means the help text starts standard output, whereas usage errors go to standard
    // error.
    EXPECT_EQ(0u, o.out.find("usage: kavu bank " + sub)) << o.out;
  }
  EXPECT_EQ(0, Bank({"--help"}).status);
}

}  // namespace
}  // namespace kavu::mossdict::testing
