#include "recognize/unknown_words.h"

#include <algorithm>

#include "recognize/doubt_regions.h"

namespace kavu {

namespace {

// Whether characters first .. last can be a word: something besides
// punctuation, and no blank, which always parts words.
bool Wordlike(const BodyChars& chars, int32_t first, int32_t last) {
  bool punct_only = true;
  for (int32_t i = first; i <= last; ++i) {
    if (chars.kind(i) == CharKind::kSpace) return false;
    if (chars.kind(i) != CharKind::kPunct) punct_only = false;
  }
  return !punct_only;
}

// Whether character i is a comma between clauses (，or ,, not between
// digits) or an enumeration comma (、): a third of the characters the model
// would score first, and on 3 MB of corpus text their S score led B, M and E
// by at least 7 times the Sure_Single_Margin, so they are words of their own
// without asking the model.
bool Clause_Comma(const BodyChars& chars, int32_t i) {
  constexpr uint32_t kEnumerationComma = 0xA1A2;
  const uint32_t code = chars.codes()[i];
  if (code == kEnumerationComma) return true;
  return code == ',' && !chars.Kind_At(i - 1, CharKind::kDigit) && !chars.Kind_At(i + 1, CharKind::kDigit);
}

// Labels the characters of the body with the model where the dictionaries
// leave the cut in doubt (doubt_regions.h); every other character is a word
// of its own (S) here, which adds no word to the lattice.
void Label_Doubtful(const CharModel& model, const BodyChars& chars, UnknownWordScratch* scratch) {
  const int32_t n = chars.size();
  const DictContext& dictionary = scratch->dictionary;
  const uint8_t* context = dictionary.data();
  LexiconMarks& lexicon = scratch->lexicon;
  scratch->emit.resize(static_cast<size_t>(n) * kCharLabels);
  int32_t* emit = scratch->emit.data();
  std::vector<uint8_t>& doubt = scratch->doubt;
  std::vector<uint8_t>& scored = scratch->scored;
  scored.assign(static_cast<size_t>(n), 0);
  const int32_t sure = model.Sure_Single_Margin();
  const auto to_score = [&](int32_t i) { return dictionary.Uncovered(i) && !Clause_Comma(chars, i); };
  for (int32_t i = 0; i < n; ++i) {
    if (!to_score(i)) continue;
    // A run of such characters at once.
    int32_t end = i + 1;
    while (end < n && to_score(end)) ++end;
    lexicon.Cover(i, end);
    model.Emissions(scratch->text, context, lexicon.data(), i, end, emit);
    for (; i < end; ++i) {
      scored[static_cast<size_t>(i)] = 1;
      const int32_t* e = emit + static_cast<size_t>(i) * kCharLabels;
      if (e[kLabelS] - std::max({e[kLabelB], e[kLabelM], e[kLabelE]}) < sure) doubt[static_cast<size_t>(i)] = 1;
    }
  }
  Doubt_Regions(dictionary, doubt.data(), n, &scratch->regions);
  const std::vector<int32_t>& regions = scratch->regions;
  for (size_t r = 0; r < regions.size(); r += 2) {
    const int32_t first = regions[r];
    const int32_t end = regions[r + 1];
    for (int32_t i = first; i < end;) {
      if (scored[static_cast<size_t>(i)] != 0) {
        ++i;
        continue;
      }
      int32_t j = i + 1;
      while (j < end && scored[static_cast<size_t>(j)] == 0) ++j;
      lexicon.Cover(i, j);
      model.Emissions(scratch->text, context, lexicon.data(), i, j, emit);
      i = j;
    }
    Best_Labels(emit + static_cast<size_t>(first) * kCharLabels, end - first, model.start, model.transition,
                &scratch->decode, scratch->labels.data() + first);
  }
}

}  // namespace

void Read_Dictionary_Words(const WordLattice& lattice, int32_t n, UnknownWordScratch* scratch) {
  Mark_Dictionary_Words(lattice, n, &scratch->dictionary, &scratch->doubt);
}

void Add_Unknown_Words(const CharModel& model, const BodyChars& chars, UnknownWordScratch* scratch,
                       WordLattice* lattice) {
  const int32_t n = chars.size();
  if (n < 2) return;
  scratch->labels.resize(static_cast<size_t>(n));
  scratch->text.Assign(chars.codes(), chars.kinds(), n);
  scratch->lexicon.Reset(model.lexicon, chars.codes(), n);
  Label_Doubtful(model, chars, scratch);
  // Room for every word's candidates at once: the references handed to the
  // lattice must not move.
  scratch->candidates.resize(static_cast<size_t>(n / 2 + 1) * (kMaxTagGuesses + 1));
  EdgeCandidate* next = scratch->candidates.data();
  TagGuess guesses[kMaxTagGuesses];
  const uint8_t* labels = scratch->labels.data();
  // Outside the stretches decoded every character is a word of its own.
  const std::vector<int32_t>& regions = scratch->regions;
  for (size_t r = 0; r < regions.size(); r += 2) {
    const int32_t end = regions[r + 1];
    for (int32_t first = regions[r]; first < end;) {
      int32_t last = first;
      while (last + 1 < end && labels[last] != kLabelE && labels[last] != kLabelS) ++last;
      const int32_t length = last - first + 1;
      if (length >= 2 && length <= kMaxUnknownChars && Wordlike(chars, first, last) &&
          lattice->State(first - 1, last) != WordLattice::kItemEdge) {
        const int32_t count = model.Guess_Tags(chars.codes() + first, length, guesses, kMaxTagGuesses);
        if (count > 0) {
          EdgeCandidate* list = next;
          for (int32_t k = 0; k < count; ++k) {
            *next++ = EdgeCandidate{guesses[k].tag, kUnknownWordScore + guesses[k].score};
          }
          *next++ = EdgeCandidate{-1, 0};
          lattice->Add_Recognised_Edge(first - 1, last, 0, CandidateRef::List(list));
        }
      }
      first = last + 1;
    }
  }
}

}  // namespace kavu
