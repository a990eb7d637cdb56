#include "recognize/char_model_trainer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <unordered_map>

#include "recognize/char_codes.h"
#include "recognize/char_features.h"
#include "recognize/word_tagger.h"

namespace kavu {

namespace {

constexpr int64_t kRareCount = 1;   // words seen this often train the tag guesser
constexpr double kTagSmoothing = 0.5;
// The largest weight of each table once averaged: the labels' 16 bits, the
// word tagger's 8 (on the held-out days its tags are as good as with 16,
// and a row of weights is one cache line).
constexpr double kLabelWeightRange = 32000.0;
constexpr double kTaggerWeightRange = 127.0;

int32_t Centi_Log10(double p) { return static_cast<int32_t>(std::lround(100 * std::log10(p))); }

// Perceptron weights with the sums for averaging: the average of a weight
// over all steps is w - sum / steps, where every update at step c adds c
// times its change to sum.
struct AveragedWeights {
  std::vector<int32_t> w;
  std::vector<int64_t> sum;

  explicit AveragedWeights(size_t size) : w(size, 0), sum(size, 0) {}
  void Add(size_t i, int32_t delta, int64_t step) {
    w[i] += delta;
    sum[i] += step * delta;
  }
  double Average(size_t i, int64_t steps) const {
    return w[i] - static_cast<double>(sum[i]) / static_cast<double>(steps);
  }
  // The averages scaled so that the largest is 32000, into *out; returns
  // the scale.
  // The averages scaled so that the largest is `range`, rounded into *out;
  // returns the scale.
  template <typename Table>
  double Quantize(int64_t steps, double range, Table* out) const {
    double largest = 1;
    for (size_t i = 0; i < w.size(); ++i) largest = std::max(largest, std::fabs(Average(i, steps)));
    const double scale = range / largest;
    out->resize(w.size());
    for (size_t i = 0; i < w.size(); ++i) {
      (*out)[i] = static_cast<typename Table::value_type>(std::lround(Average(i, steps) * scale));
    }
    return scale;
  }
};

}  // namespace

void CharModelTrainer::Add_Sentence(const std::vector<std::string_view>& words,
                                    const std::vector<int>& tags) {
  const size_t start = codes_.size();
  const size_t word_start = word_ends_.size();
  for (size_t k = 0; k < words.size(); ++k) {
    const size_t first = codes_.size();
    Append_Char_Codes(words[k], &codes_);
    const size_t n = codes_.size() - first;
    if (n == 0) continue;
    for (size_t i = 0; i < n; ++i) {
      labels_.push_back(n == 1 ? kLabelS : i == 0 ? kLabelB : i + 1 == n ? kLabelE : kLabelM);
    }
    const bool tagged = k < tags.size() && tags[k] >= 0 && tags[k] < kGuessTagCount;
    word_ends_.push_back(codes_.size());
    word_tags_.push_back(static_cast<int16_t>(tagged ? tags[k] : -1));
    if (tagged) {
      ++words_[std::string(words[k])][tags[k]];
      ++token_tags_[std::u32string(codes_.begin() + static_cast<std::ptrdiff_t>(first), codes_.end())]
                   [static_cast<int16_t>(tags[k])];
    }
  }
  if (codes_.size() > start) {
    starts_.push_back(start);
    word_starts_.push_back(word_start);
  }
}

bool CharModelTrainer::Add_Lexicon_Word(std::string_view word) {
  std::vector<uint32_t> codes;
  Append_Char_Codes(word, &codes);
  return lexicon_.Add(codes.data(), static_cast<int32_t>(codes.size()));
}

std::vector<uint8_t> CharModelTrainer::Held_Out_Contexts() const {
  const size_t sentences = starts_.size();
  const auto fold_of = [&](size_t s) { return static_cast<int32_t>(s * kFolds / std::max<size_t>(sentences, 1)); };
  const auto sentence_end = [&](size_t s) { return s + 1 < sentences ? starts_[s + 1] : codes_.size(); };
  // Each word of two or more characters, with the folds it occurs in.
  std::unordered_map<std::u32string, uint32_t> folds;
  for (size_t s = 0; s < sentences; ++s) {
    const uint32_t bit = 1u << fold_of(s);
    for (size_t first = starts_[s], i = first; i < sentence_end(s); ++i) {
      if (labels_[i] == kLabelB) first = i;
      if (labels_[i] == kLabelE && i - first + 1 <= kMaxDictionaryChars) {
        folds[std::u32string(codes_.begin() + static_cast<std::ptrdiff_t>(first),
                             codes_.begin() + static_cast<std::ptrdiff_t>(i + 1))] |= bit;
      }
    }
  }
  std::vector<uint8_t> contexts(codes_.size(), 0);
  DictContext context;
  for (size_t s = 0; s < sentences; ++s) {
    const uint32_t own = 1u << fold_of(s);
    const size_t first = starts_[s];
    const auto n = static_cast<int32_t>(sentence_end(s) - first);
    context.Reset(n);
    std::u32string key;
    for (int32_t i = 0; i < n; ++i) {
      for (int32_t length = 2; length <= kMaxDictionaryChars && i + length <= n; ++length) {
        key.assign(codes_.begin() + static_cast<std::ptrdiff_t>(first + static_cast<size_t>(i)),
                   codes_.begin() + static_cast<std::ptrdiff_t>(first + static_cast<size_t>(i + length)));
        const auto it = folds.find(key);
        if (it != folds.end() && (it->second & ~own) != 0) context.Add_Word(i, i + length - 1);
      }
    }
    std::copy(context.data(), context.data() + n, contexts.begin() + static_cast<std::ptrdiff_t>(first));
  }
  return contexts;
}

void CharModelTrainer::Train_Labels(CharModel* model) const {
  const uint32_t bits = options_.bucket_bits;
  const std::vector<uint8_t> contexts = Held_Out_Contexts();
  AveragedWeights weights((size_t{1} << bits) * kCharLabels);
  AveragedWeights steps(kCharLabels + kCharLabels * kCharLabels);  // starts, then transitions
  std::vector<uint32_t> buckets;
  FeatureText text;
  std::vector<int32_t> emit;
  std::vector<int32_t> scratch;
  std::vector<uint8_t> guess;
  DictContext lexicon;
  int32_t start[kCharLabels];
  int32_t transition[kCharLabels][kCharLabels];
  int64_t step = 1;
  for (int32_t epoch = 0; epoch < options_.epochs; ++epoch) {
    for (size_t s = 0; s < starts_.size(); ++s) {
      const size_t first = starts_[s];
      const size_t end = s + 1 < starts_.size() ? starts_[s + 1] : codes_.size();
      const auto n = static_cast<int32_t>(end - first);
      const uint32_t* codes = codes_.data() + first;
      const uint8_t* gold = labels_.data() + first;
      text.Assign(codes, nullptr, n);
      lexicon_.Mark(codes, n, &lexicon);
      buckets.resize(static_cast<size_t>(n) * kCharFeatureCount);
      emit.assign(static_cast<size_t>(n) * kCharLabels, 0);
      for (int32_t i = 0; i < n; ++i) {
        uint32_t* b = &buckets[static_cast<size_t>(i) * kCharFeatureCount];
        Char_Features(text, contexts.data() + first, lexicon.data(), i, bits, b);
        for (int32_t f = 0; f < kCharFeatureCount; ++f) {
          for (int32_t y = 0; y < kCharLabels; ++y) {
            emit[static_cast<size_t>(i) * kCharLabels + static_cast<size_t>(y)] +=
                weights.w[static_cast<size_t>(b[f]) * kCharLabels + static_cast<size_t>(y)];
          }
        }
      }
      for (int32_t y = 0; y < kCharLabels; ++y) start[y] = steps.w[static_cast<size_t>(y)];
      for (int32_t x = 0; x < kCharLabels; ++x) {
        for (int32_t y = 0; y < kCharLabels; ++y) {
          transition[x][y] = steps.w[static_cast<size_t>(kCharLabels + x * kCharLabels + y)];
        }
      }
      guess.resize(static_cast<size_t>(n));
      Best_Labels(emit.data(), n, start, transition, &scratch, guess.data());
      for (int32_t i = 0; i < n; ++i) {
        const int32_t g = gold[i];
        const int32_t p = guess[static_cast<size_t>(i)];
        if (g != p) {
          for (int32_t f = 0; f < kCharFeatureCount; ++f) {
            const size_t b = static_cast<size_t>(buckets[static_cast<size_t>(i) * kCharFeatureCount + static_cast<size_t>(f)]) * kCharLabels;
            weights.Add(b + static_cast<size_t>(g), 1, step);
            weights.Add(b + static_cast<size_t>(p), -1, step);
          }
        }
        const int32_t gp = i == 0 ? -1 : gold[i - 1];
        const int32_t pp = i == 0 ? -1 : guess[static_cast<size_t>(i - 1)];
        if (g == p && gp == pp) continue;
        const auto index = [](int32_t before, int32_t label) {
          return static_cast<size_t>(before < 0 ? label : kCharLabels + before * kCharLabels + label);
        };
        steps.Add(index(gp, g), 1, step);
        steps.Add(index(pp, p), -1, step);
      }
      ++step;
    }
  }
  // Averaged, then scaled onto 16 bits; the label steps on the same scale.
  model->bucket_bits = bits;
  const double scale = weights.Quantize(step, kLabelWeightRange, &model->weights);
  for (int32_t y = 0; y < kCharLabels; ++y) {
    model->start[y] = static_cast<int32_t>(std::lround(steps.Average(static_cast<size_t>(y), step) * scale));
  }
  for (int32_t x = 0; x < kCharLabels; ++x) {
    for (int32_t y = 0; y < kCharLabels; ++y) {
      model->transition[x][y] = static_cast<int32_t>(
          std::lround(steps.Average(static_cast<size_t>(kCharLabels + x * kCharLabels + y), step) * scale));
    }
  }
}

void CharModelTrainer::Count_Tags(CharModel* model) const {
  int64_t tag_total[kGuessTagCount] = {};
  std::map<std::pair<uint32_t, int>, int64_t> counts[kTagFeatureCount];  // (key, tag) -> count
  std::set<uint32_t> keys_seen[kTagFeatureCount];
  std::vector<uint32_t> codes;
  for (const auto& [word, tags] : words_) {
    int64_t count = 0;
    for (const auto& [tag, n] : tags) count += n;
    codes.clear();
    Append_Char_Codes(word, &codes);
    if (count > kRareCount || codes.size() < 2) continue;
    uint32_t keys[kTagFeatureCount];
    Tag_Feature_Keys(codes.data(), static_cast<int32_t>(codes.size()), keys);
    for (const auto& [tag, n] : tags) {
      tag_total[tag] += n;
      for (int32_t f = 0; f < kTagFeatureCount; ++f) {
        counts[f][{keys[f], tag}] += n;
        keys_seen[f].insert(keys[f]);
      }
    }
  }
  int64_t all = 0;
  for (const int64_t n : tag_total) all += n;
  model->tag_scores.clear();
  for (int32_t t = 0; t < kGuessTagCount; ++t) {
    model->tag_prior[t] = tag_total[t] == 0 ? CharModel::kNoTag
                                            : Centi_Log10(static_cast<double>(tag_total[t]) / static_cast<double>(all));
    for (int32_t f = 0; f < kTagFeatureCount; ++f) {
      const double denominator = static_cast<double>(tag_total[t]) +
                                 kTagSmoothing * static_cast<double>(keys_seen[f].size() + 1);
      model->tag_unseen[f][t] = Centi_Log10(kTagSmoothing / denominator);
    }
  }
  for (int32_t f = 0; f < kTagFeatureCount; ++f) {
    for (const auto& [key_tag, n] : counts[f]) {
      const int tag = key_tag.second;
      const double denominator = static_cast<double>(tag_total[tag]) +
                                 kTagSmoothing * static_cast<double>(keys_seen[f].size() + 1);
      model->tag_scores.push_back(TagFeatureScore{
          key_tag.first, static_cast<uint16_t>(tag),
          Centi_Log10((static_cast<double>(n) + kTagSmoothing) / denominator)});
    }
  }
  std::sort(model->tag_scores.begin(), model->tag_scores.end(),
            [](const TagFeatureScore& a, const TagFeatureScore& b) {
              return a.key != b.key ? a.key < b.key : a.tag < b.tag;
            });
  // Two templates can hash one key: keep the first entry of a (key, tag).
  model->tag_scores.erase(std::unique(model->tag_scores.begin(), model->tag_scores.end(),
                                      [](const TagFeatureScore& a, const TagFeatureScore& b) {
                                        return a.key == b.key && a.tag == b.tag;
                                      }),
                          model->tag_scores.end());
}

std::vector<int16_t> CharModelTrainer::Training_Candidates(size_t t, const std::vector<int16_t>& all_tags) const {
  const size_t first = t == 0 ? 0 : word_ends_[t - 1];
  const auto it = token_tags_.find(std::u32string(codes_.begin() + static_cast<std::ptrdiff_t>(first),
                                                  codes_.begin() + static_cast<std::ptrdiff_t>(word_ends_[t])));
  int64_t count = 0;
  std::vector<int16_t> tags;
  if (it != token_tags_.end()) {
    for (const auto& [tag, n] : it->second) {
      count += n;
      tags.push_back(tag);
    }
  }
  return count > kRareCount ? tags : all_tags;
}

void CharModelTrainer::Train_Tagger(CharModel* model) const {
  const uint32_t bits = options_.tagger_bits;
  AveragedWeights weights(size_t{1} << bits);
  std::vector<int16_t> all_tags;
  for (int16_t t = 0; t < kGuessTagCount; ++t) {
    if (std::find(word_tags_.begin(), word_tags_.end(), t) != word_tags_.end()) all_tags.push_back(t);
  }
  // The candidates of every token, worked out once.
  std::vector<std::vector<int16_t>> candidates(word_ends_.size());
  for (size_t t = 0; t < word_ends_.size(); ++t) candidates[t] = Training_Candidates(t, all_tags);
  FeatureText text;
  TaggerWords words;
  uint64_t keys[kTaggerFeatureCount];
  int64_t step = 1;
  const auto score = [&](int16_t tag) {
    int32_t sum = 0;
    for (const uint64_t key : keys) sum += weights.w[Tagger_Bucket(key, tag, bits)];
    return sum;
  };
  for (int32_t epoch = 0; epoch < options_.epochs; ++epoch) {
    for (size_t s = 0; s < starts_.size(); ++s) {
      const size_t first = starts_[s];
      const size_t end = s + 1 < starts_.size() ? starts_[s + 1] : codes_.size();
      const size_t w0 = word_starts_[s];
      const size_t w1 = s + 1 < word_starts_.size() ? word_starts_[s + 1] : word_ends_.size();
      text.Assign(codes_.data() + first, nullptr, static_cast<int32_t>(end - first));
      words.ends.clear();
      for (size_t t = w0; t < w1; ++t) words.ends.push_back(static_cast<int32_t>(word_ends_[t] - first));
      words.Key_Words(text);
      int32_t previous = kNoPreviousTag;
      for (size_t t = w0; t < w1; ++t) {
        const int16_t gold = word_tags_[t];
        const std::vector<int16_t>& tags = candidates[t];
        Tagger_Features(text, words, static_cast<int32_t>(t - w0), previous, keys);
        int16_t guess = tags.empty() ? gold : tags[0];
        int32_t best = 0;
        for (size_t c = 0; c < tags.size(); ++c) {
          const int32_t value = score(tags[c]);
          if (c == 0 || value > best) {
            best = value;
            guess = tags[c];
          }
        }
        if (gold >= 0 && guess != gold) {
          for (const uint64_t key : keys) {
            weights.Add(Tagger_Bucket(key, gold, bits), 1, step);
            weights.Add(Tagger_Bucket(key, guess, bits), -1, step);
          }
        }
        previous = guess;
      }
      ++step;
    }
  }
  model->tagger_bits = bits;
  weights.Quantize(step, kTaggerWeightRange, &model->tagger_weights);
}

void CharModelTrainer::Count_Names(CharModel* model) const {
  PersonNameCounter counter;
  for (size_t s = 0; s < word_starts_.size(); ++s) {
    const size_t w1 = s + 1 < word_starts_.size() ? word_starts_[s + 1] : word_ends_.size();
    for (size_t t = word_starts_[s]; t < w1; ++t) {
      const size_t first = t == 0 ? 0 : word_ends_[t - 1];
      counter.Add_Word(codes_.data() + first, word_ends_[t] - first, word_tags_[t]);
    }
    counter.End_Text();
  }
  model->names.Assign(counter.Table());
}

CharModel CharModelTrainer::Train() const {
  CharModel model;
  model.lexicon = lexicon_;
  Train_Labels(&model);
  Count_Tags(&model);
  Count_Names(&model);
  Train_Tagger(&model);
  return model;
}

}  // namespace kavu
