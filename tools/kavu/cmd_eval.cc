// kavu eval: scores the engine's segmentation against a gold standard.
// Every gold line is joined into its raw text, segmented through
// XQ_Word_Sect and compared word by word (dictbuild/scorer.h).
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "KAVU.h"
#include "arg_reader.h"
#include "command.h"
#include "gbk_text.h"
#include "dictbuild/blank_fields.h"
#include "dictbuild/corpus_line.h"
#include "dictbuild/dict_builder.h"
#include "dictbuild/scorer.h"

namespace kavu::cli {
namespace {

using dictbuild::Segmentation;

// Turns a gold file into score totals and an exit code. Read_Gold rebuilds the raw text of a line
// and records where its words end as byte offsets, Segment asks the engine for the same kind of
// offsets over the same text, and the scorer compares the two. The engine must be initialised
// before the dictionary is loaded, and the dictionary handle has to stay open until the last line
// is scored, because both mode 0 segmentation and the default vocabulary test use it. The exit
// code then reflects the failure count and the optional F1 and POS thresholds.
constexpr int32_t kSenMaxSize = 2048;

void Print_Eval_Usage(FILE* out) {
  std::fprintf(out,
               "usage: kavu eval --gold FILE [--format corpus|words] [--mode 0|1|3] [-e gbk|utf-8]\n"
               "                 [--lexicon FILE] [--seg-mode] [--search-dict] [--exact]\n"
               "                 [--require-f1 X] [--require-pos X]\n\n"
               "Segments the raw text of each gold line and prints word precision, recall,\n"
               "F1, in- and out-of-vocabulary recall (and the out-of-vocabulary words found\n"
               "by gold tag), recall of numbers and dates and of person names, and (tagged\n"
               "gold, modes 1 and 3) part-of-speech accuracy over the correctly segmented\n"
               "words.\n"
               "  --format corpus  gold lines as in the tagged corpus: [id/m] word/tag ... (default)\n"
               "  --format words   gold lines of blank-separated words, no tags\n"
               "  --mode N         XQ_Word_Sect mode (default 1)\n"
               "  --lexicon FILE   words counted as in vocabulary: the first field of each line\n"
               "                   (GBK); default: the words of sys_general_dic\n"
               "  --seg-mode       Set_Seg_Mode(true): letters and digits stay in sentences\n"
               "  --search-dict    segment with sys_search_dic as the default dictionary\n"
               "  --exact          the exact engine: no recognition of unknown words, numbers\n"
               "                   and Latin tokens (on by default in modes 1 and 3)\n"
               "  --require-f1 X, --require-pos X   exit 1 when F1 / POS accuracy is below X\n"
               "  -e, --encoding E the encoding of the gold and lexicon files: gbk (default;\n"
               "                   GB18030 codes too) or utf-8. A UTF-8 file read as GBK is\n"
               "                   refused with a message.\n");
}

struct EvalArgs {
  std::string gold;
  std::string format = "corpus";
  int32_t mode = 1;
  std::string lexicon;
  std::string encoding = "gbk";  // of the gold and lexicon files: gbk (GB18030) or utf-8
  bool seg_mode = false;
  bool search_dict = false;
  bool exact = false;
  double require_f1 = -1;
  double require_pos = -1;
};

// A threshold of --require-f1 or --require-pos.
bool Parse_Fraction(std::string_view text, double* value) {
  const std::string copy(text);
  char* end = nullptr;
  *value = std::strtod(copy.c_str(), &end);
  return !copy.empty() && *end == '\0';
}

ParseResult Parse_Eval_Args(int argc, char** argv, EvalArgs* args, std::string* error) {
  ArgReader reader(argc, argv, 1);
  std::string_view value;
  while (reader.Next()) {
    if (reader.Flag("--help", "-h")) {
      return ParseResult::kHelp;
    } else if (reader.Flag("--seg-mode")) {
      args->seg_mode = true;
    } else if (reader.Flag("--search-dict")) {
      args->search_dict = true;
    } else if (reader.Flag("--exact")) {
      args->exact = true;
    } else if (reader.Value("--gold", &value)) {
      args->gold = value;
    } else if (reader.Value("--encoding", "-e", &value)) {
      std::string name(value);
      std::transform(name.begin(), name.end(), name.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      if (name == "utf8") name = "utf-8";
      if (name == "gb18030") name = "gbk";
      if (name != "gbk" && name != "utf-8") reader.Bad_Value(value);
      args->encoding = name;
    } else if (reader.Value("--lexicon", &value)) {
      args->lexicon = value;
    } else if (reader.Value("--format", &value)) {
      if (value != "corpus" && value != "words") reader.Bad_Value(value);
      args->format = value;
    } else if (reader.Int("--mode", {}, 0, 3, &args->mode)) {
      if (args->mode == 2) reader.Fail("--mode is 0, 1 or 3");
    } else if (reader.Value("--require-f1", &value)) {
      if (!Parse_Fraction(value, &args->require_f1)) reader.Bad_Value(value);
    } else if (reader.Value("--require-pos", &value)) {
      if (!Parse_Fraction(value, &args->require_pos)) reader.Bad_Value(value);
    } else {
      reader.Unknown();
    }
  }
  if (reader.ok() && args->gold.empty()) reader.Fail("--gold FILE is required");
  *error = reader.error();
  return reader.ok() ? ParseResult::kOk : ParseResult::kUsage;
}

// One scorable line. The offsets in words.ends count bytes of text, and number is the position in
// the gold file, counting skipped lines too, so that messages point to the right place.
struct GoldLine {
  int64_t number = 0;
  std::string text;
  Segmentation words;
};

// The 1-based line of byte `offset` of `text`.
size_t Line_Of(std::string_view text, size_t offset) {
  return 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + offset, '\n'));
}

// The GBK text of file `path` (`what` in messages), written in `encoding`.
// False after a message when it cannot be read or is not in that encoding;
// a UTF-8 file given as GBK is named as such rather than scored as garbage.
bool Read_Gbk_File(const std::string& path, const std::string& encoding, const char* what,
                   std::string* gbk) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::printf("%s %s: cannot be read\n", what, path.c_str());
    return false;
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string converted;
  size_t bad = 0;
  const bool utf8 = Utf8_To_Gbk(bytes, &converted, &bad);
  if (encoding == "utf-8") {
    if (!utf8) {
      std::printf("%s %s:%zu: not UTF-8 (byte %zu of the file); --encoding gbk for GBK files\n",
                  what, path.c_str(), Line_Of(bytes, bad), bad);
      return false;
    }
    *gbk = std::move(converted);
    return true;
  }
  const bool ascii =
      std::all_of(bytes.begin(), bytes.end(), [](unsigned char c) { return c < 0x80; });
  if (utf8 && !ascii) {
    std::printf("%s %s is UTF-8, not GBK: run with --encoding utf-8 (or convert it with "
                "iconv -f UTF-8 -t GBK)\n", what, path.c_str());
    return false;
  }
  *gbk = bytes;
  return true;
}

// Reads the gold file; malformed lines are reported and skipped.
bool Read_Gold(const EvalArgs& args, std::vector<GoldLine>* out, int64_t* skipped) {
  std::string text;
  if (!Read_Gbk_File(args.gold, args.encoding, "gold", &text)) return false;
  std::istringstream in(text);
  std::string line;
  dictbuild::CorpusLine parsed;
  std::string error;
  int64_t number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    GoldLine gold;
    gold.number = number;
    if (args.format == "corpus") {
      if (!dictbuild::Parse_Corpus_Line(line, &parsed, &error)) {
        std::printf("  gold line %lld: %s, skipped\n", static_cast<long long>(number), error.c_str());
        ++*skipped;
        continue;
      }
      for (const dictbuild::CorpusWord& w : parsed.words) {
        gold.text += w.word;
        gold.words.ends.push_back(static_cast<int32_t>(gold.text.size()));
        gold.words.tags.push_back(w.code);
      }
    } else {
      for (std::string_view w : dictbuild::Blank_Fields(line)) {
        gold.text += w;
        gold.words.ends.push_back(static_cast<int32_t>(gold.text.size()));
      }
    }
    if (!gold.text.empty()) out->push_back(std::move(gold));
  }
  return true;
}

bool Read_Lexicon_Words(const EvalArgs& args, std::unordered_set<std::string>* words) {
  std::string text;
  if (!Read_Gbk_File(args.lexicon, args.encoding, "lexicon", &text)) return false;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t end = line.find_first_of("\t ");
    if (end != 0 && !line.empty()) words->insert(line.substr(0, end));
  }
  return true;
}

// The engine's segmentation of `text`; false when the call failed.
bool Segment(const std::string& text, const EvalArgs& args, int32_t handle, Segmentation* out) {
  const auto len = static_cast<int32_t>(text.size());
  // A word has at least one byte, so one slot per byte of text is enough for the ends. The zero
  // fill matters too: a slot the engine didn't write reads as 0, which the loop below rejects as
  // not advancing.
  std::vector<int32_t> ends(text.size() + 1, 0);
  std::vector<int16_t> tags(text.size() + 1, -1);
  const bool tagged = args.mode != 0;
  // Tagged modes pass -1 instead of the loaded handle and supply the tag buffer; mode 0 passes the
  // handle and no buffer.
  if (!XQ_Word_Sect(text.c_str(), ends.data(), len, tagged ? -1 : handle, args.mode,
                    tagged ? tags.data() : nullptr, kSenMaxSize, false, false, args.search_dict)) {
    return false;
  }
  out->ends.clear();
  out->tags.clear();
  int32_t previous = 0;
  // Ends must rise strictly and stop exactly at len. For a 6-byte text, 2, 6 gives two words,
  // while 2, 0 or 2, 2 or 2, 8 fails. On failure out may hold a partial result that the caller
  // must not score.
  for (size_t k = 0; k < text.size() && previous < len; ++k) {
    if (ends[k] <= previous || ends[k] > len) return false;  // no cover of the text
    previous = ends[k];
    out->ends.push_back(ends[k]);
    if (tagged) out->tags.push_back(tags[k]);
  }
  return true;
}

// The out-of-vocabulary words of the most frequent gold tags, found of all:
// which kinds of unknown words are missed.
void Print_Oov_By_Tag(const dictbuild::ScoreTotals& s) {
  constexpr size_t kShown = 10;
  std::vector<int> tags;
  for (int t = 0; t < dictbuild::kScoredTags; ++t) {
    if (s.oov_by_tag[static_cast<size_t>(t)] > 0) tags.push_back(t);
  }
  if (tags.empty()) return;
  std::stable_sort(tags.begin(), tags.end(), [&](int a, int b) {
    return s.oov_by_tag[static_cast<size_t>(a)] > s.oov_by_tag[static_cast<size_t>(b)];
  });
  std::printf("OOV words by gold tag, found/all:");
  for (size_t k = 0; k < tags.size() && k < kShown; ++k) {
    const auto t = static_cast<size_t>(tags[k]);
    std::printf("%s %s %lld/%lld", k == 0 ? "" : ",", FST_POS[0][t], static_cast<long long>(s.oov_correct_by_tag[t]),
                static_cast<long long>(s.oov_by_tag[t]));
  }
  std::printf("\n");
}

void Print_Results(const dictbuild::ScoreTotals& s, bool tagged_gold, const EvalArgs& args) {
  std::printf("words: gold %lld, system %lld, correct %lld\n", static_cast<long long>(s.gold_words),
              static_cast<long long>(s.system_words), static_cast<long long>(s.correct));
  std::printf("precision %.4f\nrecall %.4f\nF1 %.4f\n", s.Precision(), s.Recall(), s.F1());
  const double oov_rate =
      s.gold_words > 0 ? static_cast<double>(s.oov_words) / static_cast<double>(s.gold_words) : 0;
  std::printf("OOV words %lld (%.2f%% of gold), OOV recall %.4f, IV recall %.4f\n",
              static_cast<long long>(s.oov_words), 100 * oov_rate, s.Oov_Recall(), s.Iv_Recall());
  std::printf("numbers and dates %lld, recall %.4f; person names %lld, recall %.4f\n",
              static_cast<long long>(s.number_words), s.Number_Recall(),
              static_cast<long long>(s.name_words), s.Name_Recall());
  Print_Oov_By_Tag(s);
  if (tagged_gold && args.mode != 0) {
    std::printf("POS accuracy %.4f (over %lld correctly segmented words)\n", s.Pos_Accuracy(),
                static_cast<long long>(s.tagged));
  }
}

int Run_Eval(int argc, char** argv) {
  EvalArgs args;
  std::string error;
  const ParseResult parsed = Parse_Eval_Args(argc, argv, &args, &error);
  if (parsed != ParseResult::kOk) return Stop_Early(parsed, "eval", error, Print_Eval_Usage);
  std::vector<GoldLine> gold;
  int64_t skipped = 0;
  std::printf("gold %s (%s format)\n", args.gold.c_str(), args.format.c_str());
  if (!Read_Gold(args, &gold, &skipped)) return kExitFailure;

  if (!Dict_Init_New(nullptr, 64, 64, 0, 0)) {
    std::printf("Dict_Init_New failed\n");
    return kExitFailure;
  }
  if (args.seg_mode) Set_Seg_Mode(true);
  KAVU_Set_Recognition(args.exact ? 0 : KAVU_RECOGNIZE_ALL);
  const char* dict = args.search_dict ? dictbuild::kSearchDict : dictbuild::kGeneralDict;
  const int32_t handle = Dict_Load_New(dict, "");
  if (handle < 0) {
    std::printf("cannot load %s (see KAVU_information.log beside libKAVU.so)\n", dict);
    return kExitFailure;
  }
  std::unordered_set<std::string> lexicon;
  if (!args.lexicon.empty() && !Read_Lexicon_Words(args, &lexicon)) return kExitFailure;
  dictbuild::Scorer scorer([&](std::string_view word) {
    const std::string w(word);
    return args.lexicon.empty() ? Dict_Search_Word(w.c_str(), handle) : lexicon.count(w) > 0;
  });

  int64_t failed = 0;
  Segmentation system;
  for (const GoldLine& line : gold) {
    if (!Segment(line.text, args, handle, &system) || !scorer.Add(line.text, line.words, system)) {
      if (++failed <= 20) std::printf("  gold line %lld: segmentation failed\n", static_cast<long long>(line.number));
    }
  }
  std::printf("%zu lines scored, %lld skipped as malformed, %lld failed to segment\n",
              gold.size() - static_cast<size_t>(failed), static_cast<long long>(skipped),
              static_cast<long long>(failed));
  std::printf("mode %d, default dictionary %s, OOV against %s, %s\n", args.mode, dict,
              args.lexicon.empty() ? dict : args.lexicon.c_str(),
              args.exact ? "exact engine" : "recognition on");
  const dictbuild::ScoreTotals& s = scorer.totals();
  Print_Results(s, args.format == "corpus", args);
  Dict_Delete_Handle(handle);

  bool ok = failed < static_cast<int64_t>(gold.size());
  if (args.require_f1 >= 0 && s.F1() < args.require_f1) {
    std::printf("F1 %.4f is below the required %.4f\n", s.F1(), args.require_f1);
    ok = false;
  }
  if (args.require_pos >= 0 && s.Pos_Accuracy() < args.require_pos) {
    std::printf("POS accuracy %.4f is below the required %.4f\n", s.Pos_Accuracy(), args.require_pos);
    ok = false;
  }
  return ok ? kExitOk : kExitFailure;
}

}  // namespace

KAVU_COMMAND(eval, "score segmentation and tagging against a gold standard", Run_Eval);

}  // namespace kavu::cli
