// Rule matching with 10,000 loaded rules, and conversion of a 1 MB text.
//   kavu_rules_bench --benchmark_counters_tabular=true
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "rules/rule_set.h"
#include "rules/rule_store.h"

namespace kavu::rules {
namespace {

constexpr int kRules = 10000;

// GBK rule "中<i>+国<i>=<i>"; half the texts match, half miss by one byte.
std::string Rule_Text(int i, char sep) {
  const std::string n = std::to_string(i);
  return "\xD6\xD0" + n + sep + "\xB9\xFA" + n + "=" + n;
}

void BM_Match_Rule(benchmark::State& state) {
  RuleStore store;
  for (int i = 0; i < kRules; ++i) store.Add_Rule(Rule_Text(i, '+'));
  std::vector<std::string> texts;
  for (int i = 0; i < 1000; ++i) {
    texts.push_back(Rule_Text(i * 7, ','));
    texts.push_back(Rule_Text(kRules + i, ','));
  }
  size_t next = 0;
  int64_t hits = 0;
  for (auto _ : state) {
    hits += Match_Rule(store, texts[next], ",");
    next = next + 1 == texts.size() ? 0 : next + 1;
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations());
  state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_Match_Rule)->Iterations(1000000);

void BM_Convert_Megabyte(benchmark::State& state) {
  RuleStore store;
  store.Add_Rule("x=y");
  store.Add_Rule("y=\xD6\xD0");
  std::string text;
  while (text.size() < (1 << 20)) text += "x\xB9\xFA" "ab";
  std::string out;
  for (auto _ : state) benchmark::DoNotOptimize(store.Convert(text, &out));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Convert_Megabyte)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kavu::rules
