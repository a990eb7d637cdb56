#include <algorithm>

#include "recognize/char_model_store.h"
#include "recognize/recognition_flags.h"
#include "recognize/recognize_body.h"
#include "recognize/word_tagger.h"
#include "text/pos_tags.h"

namespace kavu {

namespace {

// The model knows the tags of the tag set.
static_assert(kGuessTagCount == kPosTagCount);
static_assert(kGuessTagCount <= kTaggerRowSlots, "a tagger row holds every tag");
inline constexpr int16_t kLastModelTag = kGuessTagCount - 1;

// The candidate tags of the lattice edge (s, e) into tags; how many. A
// position no edge covers may take every tag.
int32_t Edge_Tags(const WordLattice& lattice, int32_t s, int32_t e, RetagScratch* scratch) {
  int16_t* tags = scratch->tags;
  const uint8_t state = lattice.State(s, e);
  int32_t count = 0;
  if (state == WordLattice::kNoEdge) {
    for (int16_t t = 0; t <= kLastModelTag; ++t) tags[count++] = t;
    return count;
  }
  const CandidateRef ref = lattice.Candidates(s, e);
  const auto keep = [&](int32_t tag) {
    if (tag >= 0 && tag <= kLastModelTag && std::find(tags, tags + count, tag) == tags + count) {
      tags[count++] = static_cast<int16_t>(tag);
    }
  };
  if (ref.is_one()) {
    keep(ref.tag());
  } else if (ref.known()) {
    for (const EdgeCandidate* c = ref.list(); c->tag >= 0; ++c) keep(c->tag);
  } else {
    const int32_t n = Edge_Candidates(state, lattice.Item(s, e), scratch->edge_tags, scratch->edge_scores);
    for (int32_t i = 0; i < n; ++i) keep(scratch->edge_tags[i]);
  }
  return count;
}

bool Only_Blanks(const FeatureText& text, int32_t first, int32_t last) {
  for (int32_t i = first; i <= last; ++i) {
    if (text.kind(i) != static_cast<uint32_t>(CharKind::kSpace)) return false;
  }
  return true;
}

}  // namespace

void Retag_Words(uint32_t flags, const WordLattice& lattice, RecognizeScratch* scratch, int16_t* pos,
                 int32_t count) {
  if ((flags & kRecognizeUnknown) == 0 || count <= 1) return;
  const CharModel* model = Ensure_Char_Model();
  if (model == nullptr || model->tagger_bits == 0) return;
  RetagScratch& r = scratch->retag;
  r.words.ends.resize(static_cast<size_t>(count));
  const FeatureText& text = scratch->unknown.text;  // of this body: unknown words ran first
  r.words.Key_Words(text);
  uint64_t keys[kTaggerFeatureCount];
  int32_t previous = kNoPreviousTag;
  for (int32_t w = 0; w < count; ++w) {
    const int32_t first = w == 0 ? 0 : r.words.ends[static_cast<size_t>(w - 1)];
    const int32_t last = r.words.ends[static_cast<size_t>(w)] - 1;
    // Blanks keep their tag and are no context: the tagger learned from
    // text without them.
    if (Only_Blanks(text, first, last)) continue;
    const int32_t n = Edge_Tags(lattice, first - 1, last, &r);
    if (n > 1) {
      Tagger_Features(text, r.words, w, previous, keys);
      pos[w] = static_cast<int16_t>(model->Best_Tag(keys, r.tags, n));
    }
    previous = pos[w];
  }
}

}  // namespace kavu
