// Loading an index-file dictionary of 300,000 generated items, and the
// lookups over it. Goals: a load within 0.5 s, at most 96 bytes of arena per
// item beyond the slot array, no heap allocation per lookup.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "dictstore/arena.h"
#include "dictstore/dictionary.h"
#include "dictstore/index_loader.h"
#include "dictstore/matching.h"
#include "dictstore/testing/index_writer.h"
#include "dictstore/word_lattice.h"

namespace kavu {
namespace {

constexpr int kItems = 300000;

// A GBK character of the common range B0A1-D7F9.
std::string Random_Char(std::mt19937* random) {
  std::string c(2, '\0');
  c[0] = static_cast<char>(0xB0 + (*random)() % 0x28);
  c[1] = static_cast<char>(0xA1 + (*random)() % 0x59);
  return c;
}

struct Fixture {
  std::string base;
  std::vector<std::string> words;
  std::string text;  // a long run of characters to match against
};

const Fixture& Shared_Fixture() {
  static const Fixture fixture = [] {
    Fixture f;
    std::mt19937 random(1);
    std::set<std::string> words;
    while (words.size() < kItems) {
      std::string word;
      const int n = 2 + static_cast<int>(random() % 3);
      for (int i = 0; i < n; ++i) word += Random_Char(&random);
      words.insert(word);
    }
    std::vector<testing::FixtureItem> items;
    for (const std::string& w : words) items.push_back({w, "", "20 100 50 100 "});
    f.words.assign(words.begin(), words.end());
    f.base = (std::filesystem::temp_directory_path() / "kavu_dict_load_bench").string();
    testing::Write_Index_Pair(f.base, testing::Place_Items(items, Dictionary::kSmallSlots));
    for (int i = 0; i < 500; ++i) f.text += f.words[random() % f.words.size()];
    return f;
  }();
  return fixture;
}

void BM_Load_Index_Files(benchmark::State& state) {
  const Fixture& f = Shared_Fixture();
  size_t arena_bytes = 0;
  for (auto _ : state) {
    Dictionary dict;
    if (!Load_Index_Files(&dict, f.base)) state.SkipWithError("load failed");
    arena_bytes = dict.arena()->Memory_Usage();
    dict.Unload_Tables();
  }
  const size_t slot_bytes = sizeof(ItemEntry*) * Dictionary::kSmallSlots;
  state.counters["bytes_per_item"] =
      static_cast<double>(arena_bytes - slot_bytes - kMaxRecordBytes) / kItems;
}
BENCHMARK(BM_Load_Index_Files)->Unit(benchmark::kMillisecond);

class LoadedDict {
 public:
  LoadedDict() { Load_Index_Files(&dict_, Shared_Fixture().base); }
  const Dictionary& dict() const { return dict_; }

 private:
  Dictionary dict_;
};

const Dictionary& Shared_Dict() {
  static const LoadedDict loaded;
  return loaded.dict();
}

void BM_Find_Word(benchmark::State& state) {
  const Fixture& f = Shared_Fixture();
  const Dictionary& dict = Shared_Dict();
  size_t i = 0;
  for (auto _ : state) {
    const WordUnits units(f.words[i]);
    benchmark::DoNotOptimize(Find_Word(dict, units.window()));
    i = (i + 7919) % f.words.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Find_Word);

void BM_All_Matches(benchmark::State& state) {
  const Fixture& f = Shared_Fixture();
  const Dictionary& dict = Shared_Dict();
  const WordUnits units(f.text);
  WordLattice lattice;
  // Sentence-sized windows of 100 characters.
  constexpr int32_t kWindow = 100;
  for (auto _ : state) {
    for (int32_t from = 0; from + kWindow <= units.window().count; from += kWindow) {
      UnitWindow window = units.window();
      window.start = window.End(from - 1);
      window.ends += from;
      window.count = kWindow;
      lattice.Reset(kWindow);
      All_Matches(dict, window, &lattice, 0);
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(f.text.size()));
}
BENCHMARK(BM_All_Matches)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kavu
