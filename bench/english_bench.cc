// XQ_EN_Sect over 6 MB of generated English text (inflected forms, capitals,
// numbers, punctuation, runs of blanks) with a dictionary of 50,000 generated
// words and 2,000 two-word entries. Goal: at least 5 MB/s on one core.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "dictapi/dict_registry.h"
#include "dictapi/handle_table.h"
#include "dictstore/dictionary.h"
#include "dictstore/testing/index_writer.h"
#include "english/en_sect.h"

namespace kavu {
namespace {

constexpr int kWords = 50000;
constexpr int kPhrases = 2000;
constexpr size_t kTextBytes = 6 << 20;

std::string Random_Word(std::mt19937* random) {
  static const char* const kSyllables[] = {"ka", "ro", "mi", "ten", "sa", "lo", "ver", "qu", "an",
                                           "dre", "po", "li", "bas", "nu", "che", "ex", "fo", "ti"};
  std::string word;
  const int n = 1 + static_cast<int>((*random)() % 4);
  for (int i = 0; i < n; ++i) word += kSyllables[(*random)() % std::size(kSyllables)];
  return word;
}

struct Fixture {
  int32_t handle = -1;
  std::string text;
};

const Fixture& Shared_Fixture() {
  static const Fixture fixture = [] {
    Fixture f;
    std::mt19937 random(7);
    std::set<std::string> words;
    while (words.size() < kWords) words.insert(Random_Word(&random));
    const std::vector<std::string> list(words.begin(), words.end());
    std::set<std::string> entries(words);
    for (int i = 0; i < kPhrases; ++i) {
      entries.insert(list[random() % list.size()] + " " + list[random() % list.size()]);
    }
    std::vector<testing::FixtureItem> items;
    for (const std::string& w : entries) items.push_back({w, "n " + w, ""});
    const std::string base = (std::filesystem::temp_directory_path() / "kavu_english_bench").string();
    testing::Write_Index_Pair(base, testing::Place_Items(items, Dictionary::kSmallSlots));
    Dict_Registry().Create(10);
    Registry_Load_From_File(base);
    Handle_Table().Create(10);
    f.handle = Handle_Create("kavu_english_bench");

    static const char* const kEndings[] = {"", "", "", "s", "es", "ed", "ing", "ies"};
    static const char* const kGaps[] = {" ", " ", " ", " ", ", ", ". ", "  ", "; "};
    while (f.text.size() < kTextBytes) {
      const int pick = static_cast<int>(random() % 20);
      if (pick == 0) {
        f.text += std::to_string(random() % 10000) + "." + std::to_string(random() % 100);
      } else {
        std::string word = list[random() % list.size()];
        if (pick == 1) word = "un" + word;
        if (pick == 2) word[0] = static_cast<char>(word[0] - 'a' + 'A');
        f.text += word + kEndings[random() % std::size(kEndings)];
      }
      f.text += kGaps[random() % std::size(kGaps)];
    }
    return f;
  }();
  return fixture;
}

void BM_XQ_EN_Sect(benchmark::State& state) {
  const Fixture& f = Shared_Fixture();
  if (f.handle < 0) {
    state.SkipWithError("the benchmark dictionary did not load");
    return;
  }
  const auto len = static_cast<int32_t>(f.text.size());
  std::vector<int32_t> ends(f.text.size());
  // Every segment's information goes to one buffer: a caller may share them.
  std::string buffer(4096, '\0');
  std::vector<char*> info(f.text.size(), buffer.data());
  for (auto _ : state) {
    benchmark::DoNotOptimize(XQ_EN_Sect(f.text.c_str(), ends.data(), info.data(), len, f.handle));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * len);
}
BENCHMARK(BM_XQ_EN_Sect)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace kavu
