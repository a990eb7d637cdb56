// Replays the saved seeds of every fuzz target (fuzz/corpus/<name>/) through
// its entry function, so that the normal build checks them without clang. An
// entry aborts when an invariant breaks; the sanitizer builds catch faults.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "targets/fuzz_targets.h"

namespace kavu::fuzz {
namespace {

namespace fs = std::filesystem;

}  // namespace

// Test names and messages show the target by name.
void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }

namespace {

class ReplayTest : public ::testing::TestWithParam<Target> {};

TEST_P(ReplayTest, EverySeedRunsClean) {
  const fs::path dir = fs::path(KAVU_FUZZ_CORPUS_DIR) / GetParam().name;
  std::vector<fs::path> seeds;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    if (entry.is_regular_file()) seeds.push_back(entry.path());
  }
  ASSERT_FALSE(seeds.empty()) << "no seeds in " << dir;
  for (const fs::path& seed : seeds) {
    std::ifstream in(seed, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(in.good() || in.eof()) << seed;
    std::fprintf(stderr, "replaying %s\n", seed.c_str());  // named before an abort
    EXPECT_EQ(0, GetParam().entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
        << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ReplayTest, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<Target>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace kavu::fuzz
