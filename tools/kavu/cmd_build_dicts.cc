// kavu build-dicts: builds the default dictionaries ("sys_general_dic",
// "sys_search_dic", "sys_dynamicprg_dic", each as .dic + .ndx) from a tagged
// corpus and/or a jieba-format lexicon, with the engine's own index building,
// and from a corpus the character model of unknown words (sys_char_model.bin).
//
// The item-line files go to a temporary directory under names of their own;
// createIndex writes its output beside libKAVU.so, from where the files are
// moved to --out under the dictionaries' names. Dictionaries already beside
// the library are therefore only replaced when --out is that directory.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "KAVU.h"
#include "arg_reader.h"
#include "command.h"
#include "engine_dir.h"
#include "dictbuild/dict_builder.h"

namespace kavu::cli {
namespace {

namespace fs = std::filesystem;

// The character model of unknown words, read by the engine beside itself.
constexpr char kCharModelFile[] = "sys_char_model.bin";

void Print_Build_Usage(FILE* out) {
  std::fprintf(out,
               "usage: kavu build-dicts [--corpus FILE [--model-lexicon FILE]]\n"
               "                        [--lexicon FILE [--hmm DIR]] [--out DIR | --items DIR]\n\n"
               "Builds sys_general_dic, sys_search_dic and sys_dynamicprg_dic (.dic + .ndx),\n"
               "and from a corpus the unknown-word model sys_char_model.bin.\n"
               "  --corpus FILE   part-of-speech tagged corpus (GBK, word/tag tokens)\n"
               "  --model-lexicon FILE\n"
               "                  jieba-format lexicon whose words the unknown-word model\n"
               "                  reads beside the corpus's (they enter no dictionary)\n"
               "  --lexicon FILE  jieba-format lexicon (UTF-8 lines: word frequency tag)\n"
               "  --hmm DIR       its HMM tables prob_start.py, prob_trans.py\n"
               "                  (default: posseg/ beside the lexicon)\n"
               "  --out DIR       where the dictionaries go (default: beside libKAVU.so)\n"
               "  --items DIR     only write the item-line files there, build no index\n"
               "At least one of --corpus and --lexicon; both are merged.\n");
}

struct BuildArgs {
  std::string corpus;
  std::string lexicon;
  std::string model_lexicon;
  std::string hmm;
  std::string out;
  std::string items;
};

ParseResult Parse_Build_Args(int argc, char** argv, BuildArgs* args, std::string* error) {
  ArgReader reader(argc, argv, 1);
  std::string_view value;
  while (reader.Next()) {
    if (reader.Flag("--help", "-h")) {
      return ParseResult::kHelp;
    } else if (reader.Value("--corpus", &value)) {
      args->corpus = value;
    } else if (reader.Value("--lexicon", &value)) {
      args->lexicon = value;
    } else if (reader.Value("--model-lexicon", &value)) {
      args->model_lexicon = value;
    } else if (reader.Value("--hmm", &value)) {
      args->hmm = value;
    } else if (reader.Value("--out", &value)) {
      args->out = value;
    } else if (reader.Value("--items", &value)) {
      args->items = value;
    } else {
      reader.Unknown();
    }
  }
  if (reader.ok() && args->corpus.empty() && args->lexicon.empty()) {
    reader.Fail("at least one of --corpus and --lexicon is needed");
  } else if (reader.ok() && !args->model_lexicon.empty() && args->corpus.empty()) {
    reader.Fail("--model-lexicon needs --corpus, which trains the model");
  } else if (reader.ok() && !args->out.empty() && !args->items.empty()) {
    reader.Fail("--out and --items exclude each other");
  }
  *error = reader.error();
  return reader.ok() ? ParseResult::kOk : ParseResult::kUsage;
}

// Moves `from` onto `to`: a rename, or a copy when they are on different
// file systems; through a temporary name beside `to`, so that `to` is
// either the old file or the complete new one.
bool Move_File(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (!ec) return true;
  const fs::path partial = to.string() + ".partial";
  fs::copy_file(from, partial, fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::rename(partial, to, ec);
  if (ec) {
    std::fprintf(stdout, "cannot move %s to %s: %s\n", from.c_str(), to.c_str(), ec.message().c_str());
    fs::remove(partial, ec);
    return false;
  }
  fs::remove(from, ec);
  return true;
}

// createIndex (mode 11) on one item file, then the outputs moved to `out`.
bool Index_One(const dictbuild::ItemFile& file, const std::string& prefix, const fs::path& lib_dir,
               const fs::path& out) {
  if (!createIndex(file.path.c_str(), 11)) {
    std::printf("createIndex failed for %s (see KAVU_information.log in %s)\n", file.path.c_str(),
                lib_dir.c_str());
    return false;
  }
  for (const char* ext : {".dic", ".ndx"}) {
    const fs::path built = lib_dir / (prefix + file.dictionary + ext);
    const fs::path target = out / (file.dictionary + ext);
    if (!Move_File(built, target)) return false;
    std::printf("wrote %s\n", target.c_str());
  }
  return true;
}

// Whatever a failed run left beside the library under this run's names.
void Remove_Leftovers(const std::vector<dictbuild::ItemFile>& files, const std::string& prefix,
                      const fs::path& lib_dir) {
  std::error_code ec;
  for (const dictbuild::ItemFile& file : files) {
    for (const char* ext : {".dic", ".ndx"}) fs::remove(lib_dir / (prefix + file.dictionary + ext), ec);
  }
}

// A fresh private directory for the item files, removed on scope exit.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "kavu-build-dicts-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

bool Read_Sources(const BuildArgs& args, dictbuild::DictBuilder* builder) {
  if (!args.corpus.empty() && !builder->Read_Corpus_File(args.corpus)) return false;
  if (!args.model_lexicon.empty() && !builder->Read_Model_Lexicon_File(args.model_lexicon)) return false;
  if (args.lexicon.empty()) return true;
  if (!builder->Read_Lexicon_File(args.lexicon)) return false;
  std::string hmm = args.hmm;
  if (hmm.empty()) hmm = (fs::path(args.lexicon).parent_path() / "posseg").string();
  if (args.corpus.empty() && !builder->Read_Hmm_Dir(hmm)) {
    std::printf("  no HMM tables: tag transitions fall back to unigram frequencies\n");
  }
  return true;
}

int Run_Build_Dicts(int argc, char** argv) {
  BuildArgs args;
  std::string error;
  const ParseResult parsed = Parse_Build_Args(argc, argv, &args, &error);
  if (parsed != ParseResult::kOk) return Stop_Early(parsed, "build-dicts", error, Print_Build_Usage);
  dictbuild::DictBuilder builder(stdout);
  if (!Read_Sources(args, &builder)) return kExitFailure;
  std::vector<dictbuild::ItemFile> files;
  if (!args.items.empty()) {
    std::error_code ec;
    fs::create_directories(args.items, ec);
    return builder.Write_Item_Files(args.items, "", &files) ? kExitOk : kExitFailure;
  }
  const fs::path lib_dir = Engine_Dir();
  const fs::path out = args.out.empty() ? lib_dir : fs::path(args.out);
  std::error_code ec;
  fs::create_directories(out, ec);
  TempDir temp;
  if (lib_dir.empty() || temp.path().empty() || ec) {
    std::printf("cannot prepare the output directory %s or a temporary directory\n", out.c_str());
    return kExitFailure;
  }
  // A name of its own per run keeps createIndex off the dictionaries that
  // lie beside the library until the new ones are complete.
  const std::string prefix = "kavu_build_" + std::to_string(getpid()) + "_";
  if (!builder.Write_Item_Files(temp.path(), prefix, &files)) return kExitFailure;
  for (const dictbuild::ItemFile& file : files) {
    if (!Index_One(file, prefix, lib_dir, out)) {
      Remove_Leftovers(files, prefix, lib_dir);
      return kExitFailure;
    }
  }
  std::printf("built %zu dictionaries in %s\n", files.size(), out.c_str());
  if (builder.has_char_model_source()) {
    const fs::path partial = fs::path(temp.path()) / kCharModelFile;
    if (!builder.Write_Char_Model(partial.string()) || !Move_File(partial, out / kCharModelFile)) {
      return kExitFailure;
    }
    std::printf("wrote %s\n", (out / kCharModelFile).c_str());
  }
  return kExitOk;
}

// Registered by hand: the command name has a hyphen.
const CommandRegistrar kBuildDictsCommand("build-dicts", "build the default dictionaries from a corpus or lexicon",
                                          Run_Build_Dicts);

}  // namespace
}  // namespace kavu::cli
