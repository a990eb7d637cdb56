// Loading an index-file dictionary and the lookups over it, on two sets:
// - jieba: the words of the python3-jieba lexicon converted to GBK, each with
//   its tag code and frequency as the default dictionaries hold them (the
//   item line "word TAB freq TAB code TAB freq TAB", the pair list
//   "code freq 50 freq "); skipped, with the reason, when the lexicon is
//   not installed;
// - random: 300,000 random words of 2-4 common characters, all with the same
//   list. They share almost no prefixes, so every word costs its own entry
//   or trie node: a worst case no real dictionary has.
// Goals: a load within 0.5 s for 300,000 items with a handful of heap
// allocations, at most 96 bytes of arena per item beyond the slot array, no
// heap allocation per lookup.
//
// Counters (per item: divided by the items of the set):
//   heap_allocs          heap allocations of one Load_Index_Files
//   arena_used_per_item  arena bytes handed out, less the slot array and the
//                        record buffer
//   arena_held_per_item  block memory of the arena, less the slot array and
//                        the record buffer (adds the unused block tails)
//   key_index_per_item   heap bytes that Build_Key_Index keeps
//   key_index_ms         time of Build_Key_Index (not in the load time; the
//                        registry runs it after every load)
//   allocs_per_lookup    heap allocations per Find_Word / All_Matches call
// Heap figures come from the counting malloc below (this binary only). The
// load also prints, once per set, what the table objects need by structure.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "bench_text.h"
#include "dictbuild/gbk_codec.h"
#include "dictbuild/jieba_lexicon.h"
#include "dictbuild/tag_map.h"
#include "dictstore/arena.h"
#include "dictstore/dictionary.h"
#include "dictstore/index_loader.h"
#include "dictstore/matching.h"
#include "dictstore/testing/index_writer.h"
#include "dictstore/word_lattice.h"

// Counting heap hook: every malloc-family call of the process (operator new
// included, which calls malloc) passes here on its way to glibc.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace {

std::atomic<int64_t> g_allocs{0};
std::atomic<int64_t> g_live_bytes{0};

void* Counted(void* p) {
  if (p != nullptr) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    g_live_bytes.fetch_add(static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
  }
  return p;
}

void Uncount(void* p) {
  if (p != nullptr) {
    g_live_bytes.fetch_sub(static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
  }
}

}  // namespace

extern "C" {
void* malloc(size_t n) { return Counted(__libc_malloc(n)); }
void* calloc(size_t n, size_t size) { return Counted(__libc_calloc(n, size)); }
void* realloc(void* p, size_t n) {
  Uncount(p);
  return Counted(__libc_realloc(p, n));
}
void free(void* p) {
  Uncount(p);
  __libc_free(p);
}
void* memalign(size_t align, size_t n) { return Counted(__libc_memalign(align, n)); }
void* aligned_alloc(size_t align, size_t n) { return Counted(__libc_memalign(align, n)); }
int posix_memalign(void** out, size_t align, size_t n) {
  void* p = Counted(__libc_memalign(align, n));
  if (p == nullptr) return ENOMEM;
  *out = p;
  return 0;
}
}

namespace kavu {
namespace {

constexpr int kRandomItems = 300000;
constexpr const char* kJiebaLexicon = "/usr/lib/python3/dist-packages/jieba/dict.txt";
// Text matched by All_Matches: about this much, cut into 100-unit windows.
constexpr size_t kMatchTextBytes = 1 << 20;

enum class Set { kJieba, kRandom };

struct Fixture {
  std::string missing;  // why the set could not be made, or empty
  std::string base;
  int32_t items = 0;                // items of the index
  std::vector<std::string> words;  // the words that were placed, in item order
  std::string text;
};

// A GBK character of the common range B0A1-D7F9.
std::string Random_Char(std::mt19937* random) {
  std::string c(2, '\0');
  c[0] = static_cast<char>(0xB0 + (*random)() % 0x28);
  c[1] = static_cast<char>(0xA1 + (*random)() % 0x59);
  return c;
}

std::vector<testing::FixtureItem> Random_Items(Fixture* f) {
  std::mt19937 random(1);
  std::set<std::string> words;
  while (words.size() < kRandomItems) {
    std::string word;
    const int n = 2 + static_cast<int>(random() % 3);
    for (int i = 0; i < n; ++i) word += Random_Char(&random);
    words.insert(word);
  }
  std::vector<testing::FixtureItem> items;
  for (const std::string& w : words) items.push_back({w, "", "20 100 50 100 "});
  f->words.assign(words.begin(), words.end());
  for (int i = 0; i < 500; ++i) f->text += f->words[random() % f->words.size()];
  while (f->text.size() < kMatchTextBytes) f->text += f->text;
  return items;
}

std::vector<testing::FixtureItem> Jieba_Items(Fixture* f) {
  std::ifstream in(kJiebaLexicon, std::ios::binary);
  if (!in) {
    f->missing = std::string("no jieba lexicon at ") + kJiebaLexicon + " (scripts/setup.sh installs python3-jieba)";
    return {};
  }
  dictbuild::GbkEncoder encoder;
  std::set<std::string> seen;
  std::vector<testing::FixtureItem> items;
  std::string line;
  std::string error;
  std::string gbk;
  int64_t skipped = 0;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    dictbuild::LexiconEntry entry;
    dictbuild::TagRule rule;
    if (!dictbuild::Parse_Lexicon_Line(line, &entry, &error)) continue;
    const int code = dictbuild::Map_Jieba_Tag(entry.tag, &rule);
    if (code < 0 || !encoder.Convert(entry.word, &gbk) || gbk.size() > 255 ||
        !seen.insert(gbk).second) {
      ++skipped;
      continue;
    }
    const std::string freq = std::to_string(std::min<int64_t>(entry.frequency, INT32_MAX));
    const std::string tag = std::to_string(code);
    items.push_back({gbk, freq + "\t" + tag + "\t" + freq + "\t", tag + " " + freq + " 50 " + freq + " "});
  }
  std::fprintf(stderr, "jieba: %zu words, %lld skipped (not GBK, no tag code, repeated)\n",
               items.size(), static_cast<long long>(skipped));
  f->words.assign(seen.begin(), seen.end());
  bool from_corpus = false;
  f->text = bench::Load_Bench_Text(KAVU_BENCH_CORPUS, kMatchTextBytes, &from_corpus);
  if (!from_corpus) std::fprintf(stderr, "corpus not found: generated text for All_Matches\n");
  const size_t paragraph_end = f->text.find("\r\n", kMatchTextBytes);
  if (paragraph_end != std::string::npos) f->text.resize(paragraph_end + 2);
  return items;
}

Fixture Make_Fixture(Set set) {
  Fixture f;
  const char* name = set == Set::kJieba ? "jieba" : "random";
  const std::vector<testing::FixtureItem> items = set == Set::kJieba ? Jieba_Items(&f) : Random_Items(&f);
  if (items.empty()) {
    if (f.missing.empty()) f.missing = std::string(name) + ": no items";
    std::fprintf(stderr, "%s\n", f.missing.c_str());
    return f;
  }
  f.base = (std::filesystem::temp_directory_path() / (std::string("kavu_dict_load_bench_") + name)).string();
  const int32_t slots = Dictionary::Choose_Slot_Count(static_cast<int32_t>(items.size()));
  const testing::PlacedIndex placed = testing::Place_Items(items, slots);
  testing::Write_Index_Pair(f.base, placed);
  // Words whose key found no slot within the probe bound are placed nowhere
  // (as index building does): they are not looked up.
  std::vector<std::string> lookups;
  for (size_t i = 0; i < f.words.size(); ++i) {
    if (placed.key_slots[i] >= 0) lookups.push_back(f.words[i]);
  }
  if (lookups.size() != f.words.size()) {
    std::fprintf(stderr, "%s: %zu words placed nowhere\n", name, f.words.size() - lookups.size());
  }
  f.items = static_cast<int32_t>(f.words.size());
  f.words = std::move(lookups);
  return f;
}

const Fixture& Shared_Fixture(Set set) {
  static const Fixture jieba = Make_Fixture(Set::kJieba);
  static const Fixture random = Make_Fixture(Set::kRandom);
  return set == Set::kJieba ? jieba : random;
}

// Arena bytes beyond the slot array and the record buffer of a load.
size_t Arena_Overhead(const Dictionary& dict) {
  return sizeof(ItemEntry*) * static_cast<size_t>(dict.table().slot_count()) + kMaxRecordBytes + 1;
}

size_t Arena_Used(const Arena& arena) {
  size_t used = 0;
  for (const ArenaBlock* block = arena.first(); block != nullptr; block = block->next()) {
    used += block->used();
  }
  return used;
}

// What the objects of a loaded table need, by structure, without padding;
// an information shared by several items counts once.
struct Breakdown {
  int64_t entries = 0, key_bytes = 0, infos = 0, info_uses = 0, info_entries = 0, nodes = 0,
          positions = 0, segment_bytes = 0;

  std::unordered_set<const ItemInfo*> seen_infos;  // lists equal for several items are shared

  void Add_Info(const ItemInfo* info) {
    if (info == nullptr) return;
    ++info_uses;
    if (!seen_infos.insert(info).second) return;
    ++infos;
    info_entries += info->count;
  }
  void Add_Node(const TrieNode* node) {
    if (node == nullptr) return;
    ++nodes;
    positions += node->count;
    for (int32_t i = 0; i < node->count; ++i) {
      if (node->segments[i] != nullptr) segment_bytes += static_cast<int64_t>(std::strlen(node->segments[i])) + 1;
      if (node->words[i] != 0) Add_Info(node->infos[i]);
      Add_Node(node->children[i]);
    }
  }
  void Print(const char* name, double items) const {
    const auto per = [items](int64_t bytes) { return static_cast<double>(bytes) / items; };
    std::fprintf(stderr,
                 "%s per item: entries %.1f B (%lld x %zu), keys %.1f B, infos %.1f B (%lld x %zu, "
                 "for %lld items), "
                 "codes+values %.1f B (%lld x 5), nodes %.1f B (%lld x %zu), positions %.1f B "
                 "(%lld x 25), segments %.1f B; sum %.1f B\n",
                 name, per(entries * 48), static_cast<long long>(entries), sizeof(ItemEntry),
                 per(key_bytes), per(infos * 40), static_cast<long long>(infos), sizeof(ItemInfo),
                 static_cast<long long>(info_uses),
                 per(info_entries * 5), static_cast<long long>(info_entries),
                 per(nodes * 48), static_cast<long long>(nodes), sizeof(TrieNode),
                 per(positions * 25), static_cast<long long>(positions), per(segment_bytes),
                 per(entries * 48 + key_bytes + infos * 40 + info_entries * 5 + nodes * 48 +
                     positions * 25 + segment_bytes));
  }
};

void Print_Breakdown(const char* name, const Dictionary& dict, double items) {
  Breakdown b;
  const ItemTable& table = dict.table();
  for (int32_t s = 0; s < table.slot_count(); ++s) {
    const ItemEntry* entry = table.entry(s);
    if (entry == nullptr) continue;
    ++b.entries;
    b.key_bytes += static_cast<int64_t>(std::strlen(entry->key)) + 1;
    if (entry->word != 0) b.Add_Info(entry->info);
    b.Add_Node(entry->child);
  }
  b.Print(name, items);
}

void BM_Load_Index_Files(benchmark::State& state, Set set) {
  const Fixture& f = Shared_Fixture(set);
  if (!f.missing.empty()) {
    state.SkipWithError(f.missing.c_str());
    return;
  }
  size_t used = 0, held = 0, index_bytes = 0;
  int64_t allocs = 0;
  double index_ms = 0;
  static bool printed[2] = {false, false};
  for (auto _ : state) {
    Dictionary dict;
    const int64_t allocs_before = g_allocs.load();
    if (!Load_Index_Files(&dict, f.base)) state.SkipWithError("load failed");
    allocs = g_allocs.load() - allocs_before;
    state.PauseTiming();
    if (!printed[static_cast<int>(set)]) {
      Print_Breakdown(set == Set::kJieba ? "jieba" : "random", dict, f.items);
      printed[static_cast<int>(set)] = true;
    }
    used = Arena_Used(*dict.arena()) - Arena_Overhead(dict);
    held = dict.arena()->Memory_Usage() - Arena_Overhead(dict);
    const int64_t live_before = g_live_bytes.load();
    const auto index_start = std::chrono::steady_clock::now();
    dict.table().Build_Key_Index();
    index_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - index_start).count();
    index_bytes = static_cast<size_t>(g_live_bytes.load() - live_before);
    dict.Unload_Tables();
    state.ResumeTiming();
  }
  const double items = f.items;
  state.counters["items"] = items;
  state.counters["heap_allocs"] = static_cast<double>(allocs);
  state.counters["arena_used_per_item"] = static_cast<double>(used) / items;
  state.counters["arena_held_per_item"] = static_cast<double>(held) / items;
  state.counters["key_index_per_item"] = static_cast<double>(index_bytes) / items;
  state.counters["key_index_ms"] = index_ms;
}
BENCHMARK_CAPTURE(BM_Load_Index_Files, jieba, Set::kJieba)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Load_Index_Files, random, Set::kRandom)->Unit(benchmark::kMillisecond);

// A loaded dictionary with its key index, as the registry leaves it.
class LoadedDict {
 public:
  explicit LoadedDict(const Fixture& f) {
    ok_ = f.missing.empty() && Load_Index_Files(&dict_, f.base);
    if (ok_) dict_.table().Build_Key_Index();
  }
  const Dictionary& dict() const { return dict_; }
  bool ok() const { return ok_; }

 private:
  Dictionary dict_;
  bool ok_ = false;
};

const LoadedDict& Shared_Dict(Set set) {
  static const LoadedDict jieba(Shared_Fixture(Set::kJieba));
  static const LoadedDict random(Shared_Fixture(Set::kRandom));
  return set == Set::kJieba ? jieba : random;
}

// The loaded dictionary of `set`, or nullptr after marking the benchmark skipped.
const LoadedDict* Ready_Dict(benchmark::State& state, Set set) {
  const LoadedDict& loaded = Shared_Dict(set);
  if (loaded.ok()) return &loaded;
  const Fixture& f = Shared_Fixture(set);
  state.SkipWithError(f.missing.empty() ? "load failed" : f.missing.c_str());
  return nullptr;
}

void BM_Find_Word(benchmark::State& state, Set set) {
  const Fixture& f = Shared_Fixture(set);
  const LoadedDict* ready = Ready_Dict(state, set);
  if (ready == nullptr) return;
  const LoadedDict& loaded = *ready;
  size_t i = 0;
  int64_t found = 0;
  const int64_t allocs_before = g_allocs.load();
  for (auto _ : state) {
    const WordUnits units(f.words[i]);
    found += Find_Word(loaded.dict(), units.window()) ? 1 : 0;
    i = (i + 7919) % f.words.size();
  }
  const double allocs = static_cast<double>(g_allocs.load() - allocs_before);
  if (found != state.iterations()) state.SkipWithError("a word of the set was not found");
  state.SetItemsProcessed(state.iterations());
  state.counters["allocs_per_lookup"] = allocs / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(BM_Find_Word, jieba, Set::kJieba);
BENCHMARK_CAPTURE(BM_Find_Word, random, Set::kRandom);

void BM_All_Matches(benchmark::State& state, Set set) {
  const Fixture& f = Shared_Fixture(set);
  const LoadedDict* ready = Ready_Dict(state, set);
  if (ready == nullptr) return;
  const LoadedDict& loaded = *ready;
  const WordUnits units(f.text);
  WordLattice lattice;
  lattice.Reset(100);  // grown once, outside the counted loop
  // Sentence-sized windows of 100 characters.
  constexpr int32_t kWindow = 100;
  int64_t calls = 0;
  const int64_t allocs_before = g_allocs.load();
  for (auto _ : state) {
    for (int32_t from = 0; from + kWindow <= units.window().count; from += kWindow) {
      UnitWindow window = units.window();
      window.start = window.End(from - 1);
      window.ends += from;
      window.count = kWindow;
      lattice.Reset(kWindow);
      All_Matches(loaded.dict(), window, &lattice, 0);
      ++calls;
    }
  }
  const double allocs = static_cast<double>(g_allocs.load() - allocs_before);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(f.text.size()));
  state.counters["allocs_per_lookup"] = allocs / static_cast<double>(calls);
}
BENCHMARK_CAPTURE(BM_All_Matches, jieba, Set::kJieba)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_All_Matches, random, Set::kRandom)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kavu
