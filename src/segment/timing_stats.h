// Process-wide timing statistics of the tagged segmentation, and the
// stopwatch that feeds them. Collection is off unless a collection switch is
// set; nothing exported sets one. Show_Time writes the figures to the error
// log and clears them.
//
// Thread safety: plain values without a lock, by design: a report racing
// with collection only affects the numbers reported.
#ifndef KAVU_SEGMENT_TIMING_STATS_H_
#define KAVU_SEGMENT_TIMING_STATS_H_

#include <array>
#include <cstdint>
#include <string>

namespace kavu {

struct TimingStats {
  // Fed by XQ_Word_Sect mode 1.
  double text_setup_seconds = 0.0;
  double next_item_seconds = 0.0;
  double segmentation_seconds = 0.0;
  int32_t item_count = 0;
  int32_t total_characters = 0;
  // Fed by Segment_Sentence.
  double graph_setup_seconds = 0.0;
  double word_lookup_seconds = 0.0;
  double search_seconds = 0.0;
  // Fed by the dynamic-programming search; raw counter ticks.
  uint64_t search_setup_ticks = 0;
  uint64_t forward_pass_ticks = 0;
  uint64_t walk_back_ticks = 0;
  int32_t search_steps = 0;
  int32_t reached_positions = 0;
};

// Collection switches, all off.
struct TimingSwitches {
  bool entry_point = false;
  bool sentence = false;
  bool search = false;
};

// The process-wide record and switches.
TimingStats& Timing_Stats();
TimingSwitches& Timing_Switches();

// One tick taken as 1 / 2,400,000,000 second when reporting.
inline constexpr double kSecondsPerTick = 4.166666666666667e-10;

// Composes the four report lines (GBK) and clears what the report clears:
// every field except item_count and total_characters.
std::array<std::string, 4> Take_Time_Report(TimingStats* stats);

// Writes the report of the process-wide record to the log, one line each.
void Show_Time();

// Host settings that nothing else reads: the show-time value (initially 40)
// and the show-progress flag (initially false).
void Set_Show_Time(int32_t value);
void Set_ShowProgress(bool show);
int32_t Show_Time_Value();
bool Show_Progress();

// Measures seconds with the platform's high-resolution clock.
class Stopwatch {
 public:
  Stopwatch() { Start(); }
  // Started only when `running`: a watch for figures nobody collects reads
  // no clock.
  explicit Stopwatch(bool running) {
    if (running) Start();
  }
  void Start();
  // Elapsed seconds since the last Start or Stop; restarts the watch.
  double Stop();

 private:
  double start_ = 0.0;
};

}  // namespace kavu

#endif  // KAVU_SEGMENT_TIMING_STATS_H_
