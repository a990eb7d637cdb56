#include "recognize/recognize_body.h"

#include "recognize/char_model_store.h"
#include "recognize/latin_spans.h"
#include "recognize/name_edges.h"
#include "recognize/number_spans.h"
#include "recognize/recognition_flags.h"
#include "recognize/reduplication_spans.h"
#include "text/pos_tags.h"

namespace kavu {

namespace {

inline constexpr int32_t kRunScore = 10;

// With one of numbers and Latin off, its runs still stay whole, as the
// scanner would have split them off: a run of digits "m", of letters "n".
void Find_Plain_Runs(const BodyChars& chars, CharKind kind, int16_t tag,
                     std::vector<RecognisedSpan>* out) {
  for (int32_t i = 0; i < chars.size();) {
    if (chars.kind(i) != kind) {
      ++i;
      continue;
    }
    int32_t j = i;
    while (j + 1 < chars.size() && chars.kind(j + 1) == kind) ++j;
    out->push_back({i, j, tag, kRunScore});
    i = j + 1;
  }
}

}  // namespace

void Add_Recognised_Words(uint32_t flags, RecognizeScratch* scratch, WordLattice* lattice) {
  std::vector<RecognisedSpan>& spans = scratch->spans;
  spans.clear();
  const BodyChars& chars = scratch->chars;
  const CharModel* model = (flags & kRecognizeUnknown) != 0 ? Ensure_Char_Model() : nullptr;
  if (model != nullptr) Read_Dictionary_Words(*lattice, chars.size(), &scratch->unknown);
  if (Recognises_Runs(flags)) {
    if ((flags & kRecognizeNumbers) != 0) {
      Find_Number_Spans(chars, &spans);
    } else {
      Find_Plain_Runs(chars, CharKind::kDigit, kTagNumeral, &spans);
    }
    if ((flags & kRecognizeLatin) != 0) {
      Find_Latin_Spans(chars, &spans);
    } else {
      // Digits beside letters are left to the Latin recogniser by the number one.
      Find_Plain_Runs(chars, CharKind::kLetter, kPosNoun, &spans);
      Find_Plain_Runs(chars, CharKind::kDigit, kTagNumeral, &spans);
    }
  }
  if ((flags & kRecognizeUnknown) != 0) Find_Reduplication_Spans(chars, &spans);
  for (const RecognisedSpan& span : spans) {
    lattice->Add_Recognised_Edge(span.first - 1, span.last, 0, CandidateRef::One(span.tag, span.score));
  }
  if (model != nullptr) {
    Add_Name_Edges(model->names, chars, &scratch->names, lattice);
    Add_Unknown_Words(*model, chars, &scratch->unknown, lattice);
  }
}

}  // namespace kavu
