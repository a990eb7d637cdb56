// kavu rules: match a text against, or convert it with, rule tables of the
// database service.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "KAVU.h"
#include "command.h"
#include "gbk_text.h"

namespace kavu::cli {
namespace {

// Runs one match or one conversion against rule tables loaded for this call. Arguments arrive as
// UTF-8 and the engine works in GBK, so Run_Rules converts the text, the separator and the table
// names on the way in and the converted text on the way out. The database must be open before
// tables are loaded, and the tables must be loaded before the text is processed.
constexpr int32_t kDictCapacity = 16;
constexpr int32_t kHandleCapacity = 16;

void Print_Rules_Usage(FILE* out) {
  std::fprintf(out,
               "usage: kavu rules match [--sep SEP] --db PATH --table NAME... TEXT\n"
               "       kavu rules convert --db PATH --table NAME... TEXT\n\n"
               "Loads the rule tables (in the order given) from the database at PATH, then\n"
               "  match    prints \"true\" when TEXT, cut at SEP (default \"+\") and \"=\",\n"
               "           has exactly the pieces of a rule, else \"false\";\n"
               "  convert  prints TEXT with each rule X=Y replacing the character X by Y,\n"
               "           rule after rule.\n");
}

// Holds the arguments in UTF-8 as typed. The order of tables matters, because they are loaded in
// that order and conversion applies rule after rule.
struct RulesArgs {
  std::string action;
  std::string db;
  std::string separator = "+";
  std::vector<std::string> tables;
  std::string text;
};

// Parses argv (argv[0] is "rules"); false on a usage error.
bool Parse_Rules_Args(int argc, char** argv, RulesArgs* args) {
  if (argc < 2) return false;
  args->action = argv[1];
  if (args->action != "match" && args->action != "convert") return false;
  // Tracked apart from the text itself, so that an empty TEXT argument still counts as given and a
  // second one is refused.
  bool have_text = false;
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--db" && has_value) {
      args->db = argv[++i];
    } else if (arg == "--table" && has_value) {
      // Repeating --table adds to the list, while repeating --db or --sep replaces the earlier
      // value.
      args->tables.push_back(argv[++i]);
    } else if (arg == "--sep" && has_value && args->action == "match") {
      // With convert, --sep fails this test and, because of its leading dashes, can't pass as TEXT
      // either, so it ends as a usage error.
      args->separator = argv[++i];
    } else if (!have_text && !arg.starts_with("--")) {
      args->text = argv[i];
      have_text = true;
    } else {
      return false;
    }
  }
  return have_text && !args->db.empty() && !args->tables.empty();
}

// UTF-8 argument to GBK; prints the error itself.
bool To_Gbk(const std::string& what, const std::string& utf8, std::string* gbk) {
  size_t bad = 0;
  if (Utf8_To_Gbk(utf8, gbk, &bad)) return true;
  std::fprintf(stderr, "kavu rules: %s is not valid UTF-8 at byte %zu\n", what.c_str(), bad);
  return false;
}

int Run_Rules(int argc, char** argv) {
  if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    Print_Rules_Usage(stdout);
    return kExitOk;
  }
  RulesArgs args;
  if (!Parse_Rules_Args(argc, argv, &args)) {
    Print_Rules_Usage(stderr);
    return kExitUsage;
  }
  std::string text, separator;
  // Done before the database is opened, so bad input costs no engine setup. For convert the
  // separator is just the default "+".
  if (!To_Gbk("TEXT", args.text, &text) || !To_Gbk("SEP", args.separator, &separator)) {
    return kExitFailure;
  }
  // The path goes to the file system as it is.
  if (!Dict_Init(args.db.c_str(), kDictCapacity, kHandleCapacity, 0, 0)) {
    std::fprintf(stderr, "kavu rules: cannot open the database %s\n", args.db.c_str());
    return kExitFailure;
  }
  for (const std::string& table : args.tables) {
    std::string name;
    // The GBK name goes to the engine, but messages use the original spelling, which suits a UTF-8
    // terminal.
    if (!To_Gbk("NAME", table, &name)) return kExitFailure;
    if (!Load_RuleSet(name.c_str())) {
      std::fprintf(stderr, "kavu rules: cannot load the rule table %s\n", table.c_str());
      return kExitFailure;
    }
  }
  if (args.action == "match") {
    // Both answers exit with kExitOk: "false" is a result, not a failure, so scripts must read the
    // output.
    std::printf("%s\n", Match_Rule(text.c_str(), separator.c_str()) ? "true" : "false");
  } else {
    // The engine's documented bound: 5 bytes per input byte and a terminator.
    std::string result(5 * text.size() + 1, '\0');
    // The copy includes the terminator and fits the buffer: a 4-byte text needs 5 of its 21 bytes.
    std::memcpy(result.data(), text.c_str(), text.size() + 1);  // kept when nothing converts
    Match_Rule_Convert(text.c_str(), result.data());
    // Cuts the unused zero bytes off the end, which would otherwise be handed to Gbk_To_Utf8 as
    // part of the text.
    result.resize(std::strlen(result.c_str()));
    std::printf("%s\n", Gbk_To_Utf8(result).c_str());
  }
  Unload_RuleSet("");
  return kExitOk;
}

}  // namespace

KAVU_COMMAND(rules, "match a text against, or convert it with, rule tables", Run_Rules);

}  // namespace kavu::cli
