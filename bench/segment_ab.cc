// Compares two builds of the engine inside one process, where a shared and
// noisy machine slows both alike: each libKAVU.so is opened in a link
// namespace of its own (dlmopen), and the two segment the same batches of
// corpus paragraphs in turn. Reports each build's median and best rate and
// the median of the per-batch ratios B / A; with --check, instead compares
// their output word for word (corpus paragraphs, then random texts of GBK,
// ASCII and stray bytes, in modes 0 to 3 and in mode 1 with punctuation
// breaks) and fails on any difference.
//
// usage: kavu_segment_ab DIR_A DIR_B [--check] [--mode M] [--rounds R]
//                        [--flags F] [--flags-b F]
// A DIR holds libKAVU.so and the default dictionaries (a build's lib/).
// --flags sets the recognition flags (KAVU_Set_Recognition) of both builds,
// --flags-b those of B alone: the same DIR twice with --flags-b 0 weighs
// recognition against the exact engine.
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bench_text.h"

namespace {

using InitFn = bool (*)(const char*, int32_t, int32_t, int32_t, int32_t);
using LoadFn = int32_t (*)(const char*, ...);
using HandleFn = int32_t (*)(const char*, ...);
using SectFn = bool (*)(const char*, int32_t*, int32_t, int32_t, int32_t, int16_t*, int32_t, bool,
                        bool, bool);
using RecognitionFn = uint32_t (*)(uint32_t);

struct Build {
  SectFn sect;
  int32_t general;  // a handle of the general dictionary, for modes 0 and 2

  // The handle a call in `mode` passes: modes 0 and 2 need one.
  int32_t Handle_For(int32_t mode) const { return mode == 0 || mode == 2 ? general : -1; }
};

constexpr size_t kBatch = 2000;  // paragraphs, about 30 ms of work

// One build, ready to segment with its default dictionaries and the
// recognition flags `flags`.
Build Open_Build(const std::string& dir, uint32_t flags) {
  void* lib = dlmopen(LM_ID_NEWLM, (dir + "/libKAVU.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  if (lib == nullptr) {
    std::fprintf(stderr, "%s\n", dlerror());
    std::exit(1);
  }
  const auto init = reinterpret_cast<InitFn>(dlsym(lib, "Dict_Init_New"));
  const auto load = reinterpret_cast<LoadFn>(dlsym(lib, "Dict_Load_New"));
  const auto sect = reinterpret_cast<SectFn>(dlsym(lib, "XQ_Word_Sect"));
  const int32_t general = init != nullptr && load != nullptr && init(nullptr, 20, 20, 0, 0)
                              ? load((dir + "/sys_general_dic").c_str(), "")
                              : -1;
  if (sect == nullptr || general < 0 || load((dir + "/sys_dynamicprg_dic").c_str(), "") < 0) {
    std::fprintf(stderr, "%s: cannot open the engine or its default dictionaries\n", dir.c_str());
    std::exit(1);
  }
  const auto recognition = reinterpret_cast<RecognitionFn>(dlsym(lib, "KAVU_Set_Recognition"));
  if (recognition != nullptr) {
    recognition(flags);
  } else if (flags != 0) {
    std::fprintf(stderr, "%s: the engine has no recognition flags\n", dir.c_str());
    std::exit(1);
  }
  return Build{sect, general};
}

std::vector<std::string> Paragraphs() {
  bool from_corpus = false;
  const std::string text = kavu::bench::Load_Bench_Text(KAVU_BENCH_CORPUS, 10 << 20, &from_corpus);
  if (!from_corpus) std::fprintf(stderr, "corpus not found: generated text\n");
  return kavu::bench::Split_Paragraphs(text);
}

// The words and tags of one call, with the call's result in front.
std::vector<int32_t> Segmented(const Build& build, const std::string& text, int32_t mode,
                               bool punct_breaks) {
  std::vector<int32_t> ends(text.size() + 2, 7);
  std::vector<int16_t> tags(text.size() + 2, 7);
  std::vector<int32_t> out{build.sect(text.c_str(), ends.data(), -1, build.Handle_For(mode), mode,
                                      tags.data(), 2048, false, punct_breaks, false)};
  out.insert(out.end(), ends.begin(), ends.end());
  out.insert(out.end(), tags.begin(), tags.end());
  return out;
}

int Check(const Build& a, const Build& b, const std::vector<std::string>& paragraphs) {
  std::vector<std::string> texts = paragraphs;
  std::mt19937 random(12345);
  for (int32_t i = 0; i < 30000; ++i) {
    std::string text;
    for (uint32_t j = 0, n = random() % 200; j < n; ++j) {
      const uint32_t kind = random() % 10;
      const std::string& from = paragraphs[random() % paragraphs.size()];
      if (kind < 5 && from.size() >= 2) {
        text += from.substr((random() % (from.size() / 2)) * 2, 2);
      } else if (kind < 8) {
        text += static_cast<char>(32 + random() % 95);
      } else {
        text += static_cast<char>(0x80 + random() % 128);
      }
    }
    texts.push_back(text);
  }
  int64_t calls = 0;
  int64_t differ = 0;
  for (const auto& [mode, punct_breaks] : {std::pair{0, false}, {1, false}, {1, true}, {2, false},
                                            {3, false}}) {
    for (const std::string& text : texts) {
      ++calls;
      if (Segmented(a, text, mode, punct_breaks) != Segmented(b, text, mode, punct_breaks) &&
          differ++ < 5) {
        std::printf("mode %d differs: %.60s\n", mode, text.c_str());
      }
    }
  }
  std::printf("compared %lld calls, %lld differ\n", static_cast<long long>(calls),
              static_cast<long long>(differ));
  return differ == 0 ? 0 : 1;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s DIR_A DIR_B [--check] [--mode M] [--rounds R] [--flags F] [--flags-b F]\n",
                 argv[0]);
    return 2;
  }
  bool check = false;
  int32_t mode = 1;
  int32_t rounds = 3;
  uint32_t flags = 0;
  int64_t flags_b = -1;  // none: as A
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--check") {
      check = true;
    } else if (arg == "--mode" && i + 1 < argc) {
      mode = std::atoi(argv[++i]);
    } else if (arg == "--rounds" && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--flags" && i + 1 < argc) {
      flags = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 0));
    } else if (arg == "--flags-b" && i + 1 < argc) {
      flags_b = static_cast<int64_t>(std::strtoul(argv[++i], nullptr, 0));
    }
  }
  const std::vector<std::string> paragraphs = Paragraphs();
  const Build builds[2] = {Open_Build(argv[1], flags),
                           Open_Build(argv[2], flags_b < 0 ? flags : static_cast<uint32_t>(flags_b))};
  if (check) return Check(builds[0], builds[1], paragraphs);

  size_t longest = 0;
  for (const std::string& p : paragraphs) longest = std::max(longest, p.size());
  std::vector<int32_t> ends(longest + 2);
  std::vector<int16_t> tags(longest + 2);
  std::vector<double> rates[2];
  std::vector<double> ratios;
  for (int32_t round = 0; round < rounds; ++round) {
    for (size_t first = 0; first < paragraphs.size(); first += kBatch) {
      const size_t last = std::min(paragraphs.size(), first + kBatch);
      double rate[2];
      for (int32_t turn = 0; turn < 2; ++turn) {
        const int32_t k = (round + turn) % 2;  // who goes first alternates
        size_t bytes = 0;
        const auto start = std::chrono::steady_clock::now();
        const int32_t handle = builds[k].Handle_For(mode);
        for (size_t i = first; i < last; ++i) {
          builds[k].sect(paragraphs[i].c_str(), ends.data(), -1, handle, mode, tags.data(), 2048,
                         false, false, false);
          bytes += paragraphs[i].size();
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        rate[k] = static_cast<double>(bytes) / seconds / (1 << 20);
        rates[k].push_back(rate[k]);
      }
      ratios.push_back(rate[1] / rate[0]);
    }
  }
  std::printf("mode %d, MiB/s: A median %.2f best %.2f | B median %.2f best %.2f | B/A %.3f\n", mode,
              Median(rates[0]), *std::max_element(rates[0].begin(), rates[0].end()),
              Median(rates[1]), *std::max_element(rates[1].begin(), rates[1].end()), Median(ratios));
  return 0;
}
