#include "targets/engine_fixture.h"

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "KAVU.h"
#include "dictstore/testing/index_writer.h"
#include "extract/extract_dictionaries.h"
#include "platform/module_path.h"
#include "platform/replacement_file.h"
#include "recognize/char_model_store.h"
#include "recognize/testing/tiny_model.h"
#include "segment/testing/tiny_dicts.h"
#include "targets/fuzz_support.h"
#include "test_util/gbk.h"

#ifndef KAVU_FUZZ_ORGFIND_DATA_DIR
#error "KAVU_FUZZ_ORGFIND_DATA_DIR must name the directory of the org and sheng word lists"
#endif

namespace kavu::fuzz {
namespace {

using testing::FixtureItem;

int32_t Load(const std::string& base) {
  const int32_t handle = Dict_Load_New(base.c_str(), "");
  if (handle < 0) Fail("a fixture dictionary does not load");
  return handle;
}

// The lines "word TAB info" of a UTF-8 word list, as GBK items.
std::vector<FixtureItem> Word_List(const char* name) {
  std::ifstream in(std::string(KAVU_FUZZ_ORGFIND_DATA_DIR) + "/" + name + ".txt", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<FixtureItem> items;
  for (std::string_view line : Split(text, '\n', text.size() + 1)) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const size_t tab = line.find('\t');
    if (line.empty() || tab == std::string_view::npos) continue;
    items.push_back({test_util::Gbk(line.substr(0, tab)), test_util::Gbk(line.substr(tab + 1)), ""});
  }
  if (items.empty()) Fail("a shipped word list is missing");
  return items;
}

int32_t Write_And_Load(const std::string& name, const std::vector<FixtureItem>& items) {
  const std::string base = Scratch_Dir() + "/" + name;
  testing::Write_Index_Pair(base, testing::Place_Items(items, 1024));
  return Load(base);
}

// A character model where the engine looks for it, beside the module that
// holds it (this binary), so that recognition runs its whole path: names,
// unknown words and their tags, with lexicon words read around the
// characters scored. Concurrent fuzzers write the same bytes and
// each renames its copy into place.
void Write_Tiny_Char_Model() {
  const std::string bytes = testing::Train_Tiny_Model({
                                                          {{"小明", 21}, {"中国", 22}, {"人", 20}},
                                                          {{"王", 21}, {"大伟", 21}, {"说", 38}},
                                                          {{"１９９８年", 34}, {"ABC", 24}, {"，", 45}},
                                                      },
                                                      10, {"中国人", "小明", "大伟说", "中国"})
                                .Serialize();
  platform::ReplacementFile file(platform::Own_Module_Dir() + "/" + kCharModelFile);
  if (!file.Open() || !file.Write(bytes) || !file.Commit()) Fail("the character model is not written");
}

EngineHandles g_handles{};

int32_t Fixture_Extract_Dictionary(const char* name) {
  return std::string_view(name) == "org" ? g_handles.org : g_handles.sheng;
}

EngineHandles Make_Engine() {
  Quiet_Log();
  const std::string& dir = Scratch_Dir();
  testing::Write_Tiny_Tag_Model(dir);
  testing::Write_Tiny_Word_Dicts(dir);
  Write_Tiny_Char_Model();
  if (!Dict_Init_New(nullptr, 20, 20, 0, 0)) Fail("the engine does not initialise");
  // Registered by path: the first tagged call finds them by name.
  Load(dir + "/sys_dynamicprg_dic");
  EngineHandles& handles = g_handles;
  handles.general = Load(dir + "/sys_general_dic");
  handles.user = Load(dir + "/user_dic");
  handles.reverse = Load(dir + "/rev_dic");
  handles.both = Dict_Get_Handle("sys_general_dic", "user_dic", "");
  if (handles.both < 0) Fail("no handle for two dictionaries");
  handles.english = Write_And_Load(
      "english", {{"run", "v", ""}, {"running", "v\tprogressive", ""}, {"test", "n", ""},
                  {"tests", "n\tplural", ""}, {"new york", "ns", ""}, {"a", "", ""},
                  {"data", "n", ""}, {"base", "n", ""}, {"database", "n", ""}});
  handles.org = Write_And_Load("org", Word_List("org"));
  handles.sheng = Write_And_Load("sheng", Word_List("sheng"));
  if (!Extract_Dictionaries().Ensure_Loaded(&Fixture_Extract_Dictionary)) {
    Fail("the extraction dictionaries are not taken");
  }
  return handles;
}

}  // namespace

const EngineHandles& Engine() {
  static const EngineHandles handles = Make_Engine();
  return handles;
}

}  // namespace kavu::fuzz
