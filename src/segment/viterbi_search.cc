#include "segment/viterbi_search.h"

#include <algorithm>
#include <array>

#include "platform/counter.h"
#include "segment/timing_stats.h"

namespace kavu {

namespace {

// A step the tag model does not cover scores this much below the lowest
// score reached so far (below the word's own score at the start of a body).
inline constexpr int32_t kUncoveredStepPenalty = 300;

// Calls score(e, tag, q) for every candidate of every edge of row s, in
// candidate order within an edge; returns how many candidates.
template <typename Score>
inline int32_t For_Each_Candidate(const WordLattice& lattice, int32_t s, int32_t n, DpWorkspace* w,
                                  Score score) {
  int32_t steps = 0;
  int32_t left = lattice.Out_Degree(s);
  if (left == 0) return 0;
  const WordLattice::Row row = lattice.Row_Of(s);
  for (int32_t e = s + 1; left > 0 && e <= n - 1; ++e) {
    const uint8_t state = row.State(e);
    if (state == WordLattice::kNoEdge) continue;
    --left;
    const CandidateRef ref = row.Candidates(e);
    if (ref.is_one()) {
      score(e, ref.tag(), ref.score());
      ++steps;
    } else if (ref.known()) {
      for (const EdgeCandidate* c = ref.list(); c->tag >= 0; ++c, ++steps) score(e, c->tag, c->score);
    } else {
      const int32_t count =
          Edge_Candidates(state, row.Item(e), w->candidate_tags, w->candidate_scores);
      for (int32_t i = 0; i < count; ++i) score(e, w->candidate_tags[i], w->candidate_scores[i]);
      steps += count;
    }
  }
  return steps;
}

}  // namespace

void Viterbi_Search(const WordLattice& lattice, int32_t n, const TagModel& model, DpWorkspace* w) {
  const bool timed = Timing_Switches().search;
  uint64_t ticks = timed ? platform::Read_Ticks() : 0;
  TimingStats& stats = Timing_Stats();
  int32_t* const best = w->best.get();
  int32_t* const back = w->back.get();
  int32_t* const tag = w->tag.get();
  for (int32_t p = 0; p < n; ++p) {
    best[p] = kImpossibleScore;
    tag[p] = -1;
  }
  if (timed) {
    const uint64_t now = platform::Read_Ticks();
    stats.search_setup_ticks += now - ticks;
    ticks = now;
  }
  int32_t low = 0;
  // A candidate scored x for the word ending at e after the one ending at s.
  const auto offer = [&](int32_t s, int32_t e, int32_t c, int32_t x) {
    if (x > best[e]) {
      best[e] = x;
      back[e] = s;
      tag[e] = c;
      if (x < low) low = x;
    }
  };
  // Words that begin the body: the start score, or the fallback below the
  // lowest score for a tag the model does not cover.
  int32_t steps = For_Each_Candidate(lattice, -1, n, w, [&](int32_t e, int32_t c, int32_t q) {
    const int32_t start = model.start[c];
    if (start == kImpossibleScore) return;
    offer(-1, e, c, start != kNoScore ? q + start : q - kUncoveredStepPenalty);
  });
  // After an unreached position every step is scored by the fallback, as
  // after a tag whose transitions are all impossible.
  static constexpr auto kNoTransitions = [] {
    std::array<int32_t, kModelTags> row{};
    row.fill(kImpossibleScore);
    return row;
  }();
  for (int32_t s = 0; s <= n - 2; ++s) {
    const int32_t fallback = low - kUncoveredStepPenalty;
    const int32_t prev_tag = tag[s];
    const int32_t prev_best = best[s];
    const int32_t* const row = prev_tag >= 0 ? model.transition[prev_tag] : kNoTransitions.data();
    steps += For_Each_Candidate(lattice, s, n, w, [&](int32_t e, int32_t c, int32_t q) {
      offer(s, e, c, row[c] != kImpossibleScore ? q + prev_best + row[c] : q + fallback);
    });
  }
  if (timed) {
    stats.forward_pass_ticks += platform::Read_Ticks() - ticks;
    stats.search_steps += steps;
  }
}

int32_t Walk_Back(DpWorkspace* w, int32_t n, const int32_t* body_ends, int32_t* end_pos,
                  int16_t* pos, int32_t k, int32_t* char_ends) {
  const bool timed = Timing_Switches().search;
  const uint64_t ticks = timed ? platform::Read_Ticks() : 0;
  // The words come last to first: written so from k on, then turned round.
  const int32_t first = k;
  for (int32_t p = n - 1; p >= 0; ++k) {
    end_pos[k] = body_ends[p];
    if (char_ends != nullptr) char_ends[k - first] = p + 1;
    if (w->best[p] <= kImpossibleScore) {
      pos[k] = kDefaultTag;
      --p;
    } else {
      pos[k] = static_cast<int16_t>(w->tag[p]);
      p = w->back[p];
    }
  }
  std::reverse(end_pos + first, end_pos + k);
  std::reverse(pos + first, pos + k);
  if (char_ends != nullptr) std::reverse(char_ends, char_ends + (k - first));
  if (timed) {
    int32_t reached = 0;
    for (int32_t p = 0; p < n; ++p) reached += w->best[p] != kImpossibleScore ? 1 : 0;
    TimingStats& stats = Timing_Stats();
    stats.walk_back_ticks += platform::Read_Ticks() - ticks;
    stats.reached_positions += reached;
  }
  return k;
}

}  // namespace kavu
