#include "segment/testing/tiny_dicts.h"

#include <vector>

#include "dictstore/testing/index_writer.h"
#include "test_util/gbk.h"

namespace kavu::testing {

namespace {

using test_util::Gbk;

// The pairs of a tag-model key whose value is 10 log10 freq.
std::string Pairs(long long freq) { return "0 " + std::to_string(freq) + " "; }

void Write(const std::string& dir, const std::string& name, const std::vector<FixtureItem>& items,
           int32_t slots) {
  Write_Index_Pair(dir + "/" + name, Place_Items(items, slots));
}

}  // namespace

void Write_Tiny_Tag_Model(const std::string& dir, const std::set<int>& impossible_starts) {
  // f("u-47") = f("46-47") = 10, so m[u] = 0; f("-1-47") = 10;
  // f("-1-t") = f("u-t") = 70: start = 70 - 0 - 10 - 60 = 0, transition 0.
  std::vector<FixtureItem> model;
  for (int u = 0; u < 47; ++u) {
    model.push_back({std::to_string(u) + "-47", "", Pairs(10)});
    for (int t = 0; t < 47; ++t) {
      model.push_back({std::to_string(u) + "-" + std::to_string(t), "", Pairs(10000000)});
    }
  }
  model.push_back({"-1-47", "", Pairs(10)});
  for (int t = 0; t < 47; ++t) {
    if (impossible_starts.count(t) == 0) model.push_back({"-1-" + std::to_string(t), "", Pairs(10000000)});
  }
  Write(dir, "sys_dynamicprg_dic", model, 8192);
}

void Write_Tiny_Word_Dicts(const std::string& dir) {
  Write(dir, "sys_general_dic",
        {{Gbk("中"), "", "1 10 50 10 "},
         {Gbk("国"), "", "2 10 50 10 "},
         {Gbk("中国"), "", "22 100 50 100 "},
         {Gbk("人"), "", "20 100 50 100 "},
         {Gbk("国人"), "", "21 10 50 10 "}},
        64);
  Write(dir, "user_dic", {{Gbk("中国"), "", "23 100 50 100 "}}, 64);
  Write(dir, "rev_dic", {{Gbk("人国"), "", "21 10 "}, {Gbk("国中"), "", "22 10 "}}, 64);
}

}  // namespace kavu::testing
