// The recognition stage of tagged segmentation: after the dictionaries
// have put their words into the lattice of a sentence body, the recognisers
// switched on add the words they find (numbers and dates, Latin tokens,
// unknown words of the character model) as further edges; the search then
// chooses among all of them. Dictionary words keep their cells.
//
// Thread safety: a RecognizeScratch serves one call at a time; the model is
// only read.
#ifndef KAVU_RECOGNIZE_RECOGNIZE_BODY_H_
#define KAVU_RECOGNIZE_RECOGNIZE_BODY_H_

#include <cstdint>
#include <vector>

#include "text/unit_window.h"
#include "dictstore/width_forms.h"
#include "dictstore/word_lattice.h"
#include "recognize/body_chars.h"
#include "recognize/name_edges.h"
#include "recognize/recognised_span.h"
#include "recognize/unknown_words.h"
#include "recognize/word_tagger.h"

namespace kavu {

// The word tagger's working memory; it reads the body's characters from
// the unknown words' FeatureText, assigned for the same body.
struct RetagScratch {
  TaggerWords words;
  int16_t tags[kCandidateSlots];
  int16_t edge_tags[kCandidateSlots];
  int32_t edge_scores[kCandidateSlots];
};

// The working memory of the recognisers for one body; it grows and is reused.
struct RecognizeScratch {
  BodyChars chars;
  std::vector<RecognisedSpan> spans;
  NameScratch names;
  UnknownWordScratch unknown;
  RetagScratch retag;

  // Room for the ends of the words of a body of n characters, as character
  // counts, that Retag_Words reads.
  int32_t* Word_Ends(int32_t n) {
    retag.words.ends.resize(static_cast<size_t>(n));
    return retag.words.ends.data();
  }
};

// Reads the body of `window` into scratch->chars; call before the lookups.
inline void Prepare_Body(const UnitWindow& window, RecognizeScratch* scratch) {
  scratch->chars.Build(window);
}

// Calls match(w, first, last) for the body spelled wide and narrow where
// that differs from the body's own spelling, so that dictionary words are
// found in either width; only words that hold a character of first .. last
// can be new. A spelling whose changed characters the dictionary's words
// never hold (`forms`) can find no new word and is left out.
template <typename Match>
void For_Each_Other_Width(const RecognizeScratch& scratch, const WidthForms& forms, Match match) {
  const BodyChars& c = scratch.chars;
  const UnitWindow* wide = forms.full_width ? c.wide() : nullptr;
  const UnitWindow* narrow = forms.ascii ? c.narrow() : nullptr;
  if (wide != nullptr) match(*wide, c.wide_first_changed(), c.wide_last_changed());
  if (narrow != nullptr) match(*narrow, c.narrow_first_changed(), c.narrow_last_changed());
}

// Adds the words of the recognisers in `flags` to `lattice` (reset for the
// body of the last Prepare_Body).
void Add_Recognised_Words(uint32_t flags, RecognizeScratch* scratch, WordLattice* lattice);

// With unknown words on and a model with a word tagger: after the search,
// the tagger's second look at the tags pos[0 .. count) (rewritten) of the
// body's words, whose ends Word_Ends holds. A word keeps its tag when its
// lattice edge offers no other.
void Retag_Words(uint32_t flags, const WordLattice& lattice, RecognizeScratch* scratch, int16_t* pos,
                 int32_t count);

}  // namespace kavu

#endif  // KAVU_RECOGNIZE_RECOGNIZE_BODY_H_
