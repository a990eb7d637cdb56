#include "dictbuild/dict_builder.h"

#include <chrono>
#include <cstdarg>
#include <fstream>
#include <sstream>

#include "dictbuild/gbk_codec.h"
#include "dictbuild/item_lines.h"
#include "dictbuild/jieba_lexicon.h"
#include "dictbuild/punctuation.h"
#include "dictbuild/tag_map.h"
#include "dictbuild/tag_model_keys.h"

namespace kavu::dictbuild {
namespace {

// Skipped lines are listed one by one up to this many, then only counted.
constexpr int64_t kListedSkips = 50;

// The model lexicon's words rarer than this are left out: jieba's has
// 170,000 words of frequency 3 or 4, and with them the model finds fewer
// unknown words and breaks more known ones (held-out F1 0.0036 lower on
// corpus days 22-24 and 25-27 alike; data/README.md).
constexpr int64_t kModelLexiconMinFrequency = 5;

bool Read_File(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  *text = std::move(buffer).str();
  return !in.bad();
}

// Calls fn(line_number, line) for every line, line ends (LF, CR LF) removed.
template <typename Fn>
void For_Each_Line(std::string_view text, Fn fn) {
  int64_t number = 0;
  while (!text.empty()) {
    const size_t lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    text = lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    fn(++number, line);
  }
}

size_t Utf8_Characters(std::string_view s) {
  size_t n = 0;
  for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

bool Is_Blank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

}  // namespace

void DictBuilder::Print(const char* format, ...) {
  if (report_ == nullptr) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(report_, format, args);
  va_end(args);
}

void DictBuilder::Note_Skipped(std::string_view source, int64_t line, std::string_view why,
                               int64_t* counter) {
  ++*counter;
  if (++skipped_printed_ <= kListedSkips) {
    Print("  %.*s line %lld: %.*s, skipped\n", static_cast<int>(source.size()), source.data(),
          static_cast<long long>(line), static_cast<int>(why.size()), why.data());
  } else if (skipped_printed_ == kListedSkips + 1) {
    Print("  (further skipped lines are only counted)\n");
  }
}

bool DictBuilder::Read_Source_File(const char* kind, const std::string& path,
                                   void (DictBuilder::*read)(std::string_view, std::string_view)) {
  std::string text;
  if (!Read_File(path, &text)) {
    Print("%s %s: cannot be read\n", kind, path.c_str());
    return false;
  }
  (this->*read)(path, text);
  return true;
}

bool DictBuilder::Read_Corpus_File(const std::string& path) {
  return Read_Source_File("corpus", path, &DictBuilder::Read_Corpus_Text);
}

void DictBuilder::Read_Corpus_Text(std::string_view name, std::string_view text) {
  Print("corpus %.*s (GBK, tagged)\n", static_cast<int>(name.size()), name.data());
  corpus_read_ = true;
  SourceStats& s = corpus_stats_;
  CorpusLine parsed;
  std::string error;
  For_Each_Line(text, [&](int64_t number, std::string_view line) {
    ++s.lines;
    if (Is_Blank(line)) return;
    if (!Parse_Corpus_Line(line, &parsed, &error)) {
      Note_Skipped("corpus", number, error, &s.malformed);
      return;
    }
    ++s.accepted;
    corpus_.Add_Line(parsed);
    Add_Training_Sentence(parsed);
  });
  Print("  read %lld lines: %lld paragraphs, %lld malformed; %lld tokens, %zu distinct words, "
        "%zu distinct compounds\n",
        static_cast<long long>(s.lines), static_cast<long long>(s.accepted),
        static_cast<long long>(s.malformed), static_cast<long long>(corpus_.token_count()),
        corpus_.words().word_count(), corpus_.compounds().word_count());
}

void DictBuilder::Add_Training_Sentence(const CorpusLine& line) {
  words_.clear();
  lengths_.clear();
  tags_.clear();
  for (const CorpusWord& w : line.words) {
    if (w.word.empty()) continue;
    words_.push_back(w.word.data());
    lengths_.push_back(static_cast<int32_t>(w.word.size()));
    tags_.push_back(w.code);
  }
  if (words_.empty()) return;
  KAVU_Char_Trainer_Add(char_trainer_.get(), words_.data(), lengths_.data(), tags_.data(),
                        static_cast<int32_t>(words_.size()));
}

bool DictBuilder::has_char_model_source() const {
  int64_t sentences = 0;
  KAVU_Char_Trainer_Counts(char_trainer_.get(), &sentences, nullptr);
  return sentences > 0;
}

bool DictBuilder::Write_Char_Model(const std::string& path) {
  if (!has_char_model_source()) return false;
  const auto start = std::chrono::steady_clock::now();
  int64_t bytes = 0;
  if (!KAVU_Char_Trainer_Write(char_trainer_.get(), path.c_str(), &bytes)) {
    Print("character model %s: cannot be written\n", path.c_str());
    return false;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  int64_t sentences = 0;
  int64_t characters = 0;
  KAVU_Char_Trainer_Counts(char_trainer_.get(), &sentences, &characters);
  Print("character model: %lld sentences, %lld characters, trained in %.1f s, %lld bytes\n",
        static_cast<long long>(sentences), static_cast<long long>(characters), seconds,
        static_cast<long long>(bytes));
  return true;
}

bool DictBuilder::Read_Lexicon_File(const std::string& path) {
  return Read_Source_File("lexicon", path, &DictBuilder::Read_Lexicon_Text);
}

void DictBuilder::Read_Lexicon_Text(std::string_view name, std::string_view text) {
  Print("lexicon %.*s (UTF-8, word frequency tag)\n", static_cast<int>(name.size()), name.data());
  lexicon_read_ = true;
  SourceStats& s = lexicon_stats_;
  GbkEncoder encoder;
  if (!encoder.ok()) Print("  iconv cannot convert UTF-8 to GBK: every entry is dropped\n");
  LexiconEntry entry;
  std::string error;
  std::string gbk;
  For_Each_Line(text, [&](int64_t number, std::string_view line) {
    ++s.lines;
    if (Is_Blank(line)) return;
    if (!Parse_Lexicon_Line(line, &entry, &error)) {
      Note_Skipped("lexicon", number, error, &s.malformed);
      return;
    }
    TagRule rule;
    const int code = Map_Jieba_Tag(entry.tag, &rule);
    if (code < 0) {
      Note_Skipped("lexicon", number, "tag '" + entry.tag + "' has no code", &s.unmapped);
      return;
    }
    if (!encoder.Convert(entry.word, &gbk)) {
      Note_Skipped("lexicon", number, "word not encodable in GBK", &s.not_gbk);
      return;
    }
    if (rule != TagRule::kTable) ++s.mapped_tags[entry.tag + " -> " + std::string(Tag_Text(code))];
    ++s.accepted;
    lexicon_.Add(gbk, code, entry.frequency);
    JiebaTagMass& mass = jieba_mass_[entry.tag];
    mass.total += entry.frequency;
    if (Utf8_Characters(entry.word) == 1) mass.single += entry.frequency;
  });
  Print("  read %lld lines: %lld entries, %lld malformed, %lld not GBK, %lld with unmapped tags; "
        "%zu distinct words\n",
        static_cast<long long>(s.lines), static_cast<long long>(s.accepted),
        static_cast<long long>(s.malformed), static_cast<long long>(s.not_gbk),
        static_cast<long long>(s.unmapped), lexicon_.word_count());
  for (const auto& [mapping, n] : s.mapped_tags) {
    Print("  tag %s (not in the table): %lld entries\n", mapping.c_str(), static_cast<long long>(n));
  }
}

bool DictBuilder::Read_Model_Lexicon_File(const std::string& path) {
  return Read_Source_File("model lexicon", path, &DictBuilder::Read_Model_Lexicon_Text);
}

void DictBuilder::Read_Model_Lexicon_Text(std::string_view name, std::string_view text) {
  Print("model lexicon %.*s (UTF-8, word frequency tag; the words only)\n", static_cast<int>(name.size()),
        name.data());
  GbkEncoder encoder;
  LexiconEntry entry;
  std::string error;
  std::string gbk;
  int64_t words = 0;
  int64_t rare = 0;
  int64_t skipped = 0;
  For_Each_Line(text, [&](int64_t number, std::string_view line) {
    if (Is_Blank(line)) return;
    if (!Parse_Lexicon_Line(line, &entry, &error)) {
      Note_Skipped("model lexicon", number, error, &skipped);
    } else if (entry.frequency < kModelLexiconMinFrequency) {
      ++rare;
    } else if (!encoder.Convert(entry.word, &gbk)) {
      Note_Skipped("model lexicon", number, "word not encodable in GBK", &skipped);
    } else if (KAVU_Char_Trainer_Add_Lexicon(char_trainer_.get(), gbk.data(), static_cast<int32_t>(gbk.size()))) {
      ++words;
    }
  });
  Print("  read %lld words (%lld rarer than %lld left out), %lld lines skipped\n", static_cast<long long>(words),
        static_cast<long long>(rare), static_cast<long long>(kModelLexiconMinFrequency),
        static_cast<long long>(skipped));
}

bool DictBuilder::Read_Hmm_Dir(const std::string& dir) {
  std::string start;
  std::string trans;
  const std::string start_path = dir + "/prob_start.py";
  const std::string trans_path = dir + "/prob_trans.py";
  if (!Read_File(start_path, &start) || !Read_File(trans_path, &trans)) {
    Print("hmm %s: prob_start.py or prob_trans.py cannot be read\n", dir.c_str());
    return false;
  }
  Print("hmm %s\n", dir.c_str());
  return Read_Hmm_Text(start, trans);
}

bool DictBuilder::Read_Hmm_Text(std::string_view start, std::string_view trans) {
  HmmTables tables;
  std::string error;
  if (!Parse_Hmm_Start(start, &tables, &error) || !Parse_Hmm_Trans(trans, &tables, &error)) {
    Print("  hmm tables: %s; not used\n", error.c_str());
    return false;
  }
  hmm_ = std::move(tables);
  hmm_read_ = true;
  Print("  read %zu start states, %zu transition rows\n", hmm_.start.size(), hmm_.trans.size());
  return true;
}

LexiconCounts DictBuilder::General_Words() const {
  LexiconCounts words = corpus_.words();
  if (!lexicon_read_) return words;
  const int64_t lexicon_total = lexicon_.total();
  const double scale = corpus_read_ && lexicon_total > 0
                           ? static_cast<double>(corpus_.token_count()) / static_cast<double>(lexicon_total)
                           : 1.0;
  words.Merge(lexicon_, scale);
  return words;
}

TagProbabilities DictBuilder::Tag_Model(const LexiconCounts& general) const {
  if (corpus_read_) return Estimate_Probabilities(corpus_.bigrams(), general.tag_totals());
  if (hmm_read_) return Word_Tag_Probabilities(hmm_, jieba_mass_, general.tag_totals());
  return Unigram_Probabilities(general.tag_totals());
}

bool DictBuilder::Write_Words(const LexiconCounts& words, const LexiconCounts* extra,
                              const std::string& path, size_t* items) {
  LexiconCounts all = words;
  if (extra != nullptr) all.Merge(*extra, 1.0);
  std::vector<std::string> lines;
  lines.reserve(all.word_count());
  int64_t too_long = 0;
  for (const auto& [word, tags] : all.Sorted()) {
    if (word.size() > kMaxWordBytes) {
      ++too_long;
      continue;
    }
    lines.push_back(Lexicon_Item_Line(word, tags));
  }
  if (too_long > 0) {
    Print("  left out %lld words longer than %zu bytes\n", static_cast<long long>(too_long), kMaxWordBytes);
  }
  std::string error;
  if (!Write_Lines(path, lines, &error)) {
    Print("  %s\n", error.c_str());
    return false;
  }
  *items = lines.size();
  return true;
}

bool DictBuilder::Write_Item_Files(const std::string& dir, const std::string& prefix,
                                   std::vector<ItemFile>* files) {
  files->clear();
  LexiconCounts general = General_Words();
  if (!corpus_read_) Print("added %d punctuation marks, tagged w\n", Add_Missing_Punctuation(&general));
  const char* model_source = corpus_read_ ? "corpus tag bigrams"
                             : hmm_read_  ? "lexicon HMM tables"
                                          : "unigram tag frequencies (no sequence data)";
  Print("tag model from %s\n", model_source);
  const TagModelEncoding model = Encode_Tag_Model(Tag_Model(general), general.tag_totals());
  Print("  row total %d, start total %d, %zu keys, %d targets moved onto the scale\n", model.row_total,
        model.start_total, model.keys.size(), model.clamped);

  ItemFile file;
  file.dictionary = kGeneralDict;
  file.path = dir + "/" + prefix + kGeneralDict + ".txt";
  if (!Write_Words(general, nullptr, file.path, &file.items)) return false;
  files->push_back(file);

  file.dictionary = kSearchDict;
  file.path = dir + "/" + prefix + kSearchDict + ".txt";
  if (!Write_Words(general, &corpus_.compounds(), file.path, &file.items)) return false;
  files->push_back(file);

  std::vector<std::string> lines;
  for (const TagModelKey& key : model.keys) lines.push_back(Tag_Model_Item_Line(key));
  file.dictionary = kTagModelDict;
  file.path = dir + "/" + prefix + kTagModelDict + ".txt";
  file.items = lines.size();
  std::string error;
  if (!Write_Lines(file.path, lines, &error)) {
    Print("  %s\n", error.c_str());
    return false;
  }
  files->push_back(file);
  for (const ItemFile& f : *files) Print("item lines %s: %zu items\n", f.path.c_str(), f.items);
  return true;
}

}  // namespace kavu::dictbuild
