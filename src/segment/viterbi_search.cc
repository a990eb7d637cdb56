#include "segment/viterbi_search.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "dictstore/item_record.h"
#include "platform/counter.h"
#include "segment/timing_stats.h"

namespace kavu {

namespace {

// Ten times the leading decimal number of `field`, rounded down; 0 when it
// does not start with a number.
int32_t Scaled_Field_Score(const char* field) {
  if (field == nullptr) return 0;
  double value = 0.0;
  const char* end = field + std::strlen(field);
  const char* first = field;
  while (first < end && *first == ' ') ++first;
  if (first < end && *first == '+') ++first;
  if (std::from_chars(first, end, value).ec != std::errc()) return 0;
  const double scaled = std::floor(value * 10.0);
  if (!(scaled > -2147483648.0)) return INT32_MIN;
  if (!(scaled < 2147483647.0)) return INT32_MAX;
  return static_cast<int32_t>(scaled);
}

// Calls f(tag, score) for the entries of a tag list that are candidates:
// tag 50 skipped, the first tag above 50 ends the list, at most
// kCandidateSlots - 1 of them. Returns how many.
template <typename F>
inline int32_t For_Each_Listed_Tag(const ItemInfo& item, F f) {
  int32_t taken = 0;
  for (int32_t i = 0; i < item.count && taken < kCandidateSlots - 1; ++i) {
    const uint8_t code = item.codes[i];
    if (code > kWordFrequencyCode) break;
    if (code == kWordFrequencyCode) continue;
    f(code, item.values[i]);
    ++taken;
  }
  return taken;
}

// An item edge whose candidates are its own tag list (not kind 8, with tags).
inline bool Plain_Tag_List(uint8_t state, const ItemInfo* item) {
  return state == WordLattice::kItemEdge && item != nullptr && item->kind != kScoreLoadMode &&
         item->codes != nullptr && item->count > 0;
}

}  // namespace

int32_t Edge_Candidates(uint8_t state, const ItemInfo* item, int16_t* tags, int32_t* scores) {
  int32_t count = 0;
  if (state == WordLattice::kItemEdge && item != nullptr && item->kind == kScoreLoadMode &&
      item->strings != nullptr && item->count > 0) {
    tags[0] = kDefaultTag;
    scores[0] = Scaled_Field_Score(item->strings[0]);
    count = 1;
  } else if (state != WordLattice::kItemEdge || item == nullptr || item->codes == nullptr ||
             item->count <= 0) {
    tags[0] = kDefaultTag;
    scores[0] = kDefaultTagScore;
    count = 1;
  } else {
    int32_t at = 0;
    count = For_Each_Listed_Tag(*item, [&](uint8_t code, int32_t score) {
      tags[at] = static_cast<int16_t>(code);
      scores[at++] = score;
    });
  }
  tags[count] = -1;
  return count;
}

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
  int16_t* const cand_tags = w->candidate_tags;
  int32_t* const cand_scores = w->candidate_scores;
  int32_t steps = 0;
  int32_t low = 0;
  for (int32_t s = -1; s <= n - 2; ++s) {
    const int32_t low_at_start = low;
    int32_t left = lattice.Out_Degree(s);
    const int32_t prev_tag = s >= 0 ? tag[s] : -1;
    const int32_t prev_best = s >= 0 ? best[s] : 0;
    const int32_t* const row = prev_tag >= 0 ? model.transition[prev_tag] : nullptr;
    // Scores candidate (c, q) of the edge (s, e).
    const auto consider = [&](int32_t e, int32_t c, int32_t q) {
      int32_t x;
      if (s == -1 && model.start[c] != kNoScore) {
        if (model.start[c] == kImpossibleScore) return;
        x = q + model.start[c];
      } else if (row != nullptr && row[c] != kImpossibleScore) {
        x = q + prev_best + row[c];
      } else {
        x = q + low_at_start - 300;
      }
      if (x > best[e]) {
        best[e] = x;
        back[e] = s;
        tag[e] = c;
        if (x < low) low = x;
      }
    };
    for (int32_t e = s + 1; left > 0 && e <= n - 1; ++e) {
      const uint8_t state = lattice.State(s, e);
      if (state == WordLattice::kNoEdge) continue;
      --left;
      const ItemInfo* item = lattice.Item(s, e);
      if (Plain_Tag_List(state, item)) {
        // The common edge: its tag list read in place, as Edge_Candidates lists it.
        steps += For_Each_Listed_Tag(*item, [&](uint8_t code, int32_t score) { consider(e, code, score); });
        continue;
      }
      const int32_t count = Edge_Candidates(state, item, cand_tags, cand_scores);
      steps += count;
      for (int32_t i = 0; i < count; ++i) consider(e, cand_tags[i], cand_scores[i]);
    }
  }
  if (timed) {
    stats.forward_pass_ticks += platform::Read_Ticks() - ticks;
    stats.search_steps += steps;
  }
}

int32_t Walk_Back(DpWorkspace* w, int32_t n, const int32_t* body_ends, int32_t* end_pos,
                  int16_t* pos, int32_t k) {
  const bool timed = Timing_Switches().search;
  const uint64_t ticks = timed ? platform::Read_Ticks() : 0;
  int32_t words = 0;
  int32_t reached = 0;
  for (int32_t p = n - 1; p >= 0;) {
    w->out_ends[words] = body_ends[p];
    if (w->best[p] <= kImpossibleScore) {
      w->out_tags[words] = kDefaultTag;
      --p;
    } else {
      w->out_tags[words] = static_cast<int16_t>(w->tag[p]);
      p = w->back[p];
    }
    ++words;
  }
  for (int32_t i = words - 1; i >= 0; --i, ++k) {
    end_pos[k] = w->out_ends[i];
    pos[k] = w->out_tags[i];
  }
  if (timed) {
    for (int32_t p = 0; p < n; ++p) reached += w->best[p] != kImpossibleScore ? 1 : 0;
    TimingStats& stats = Timing_Stats();
    stats.walk_back_ticks += platform::Read_Ticks() - ticks;
    stats.reached_positions += reached;
  }
  return k;
}

}  // namespace kavu
