#include "segment/timing_stats.h"

#include <cstdio>

#include "diag/write_log.h"
#include "platform/counter.h"
#include "segment/messages.h"

namespace kavu {

namespace {

int32_t g_show_time_value = 40;
bool g_show_progress = false;

// `format` is one of the fixed messages.
template <typename... Args>
std::string Format(const char* format, Args... args) {
  char line[512];
  std::snprintf(line, sizeof line, format, args...);
  return line;
}

}  // namespace

TimingStats& Timing_Stats() {
  static TimingStats stats;
  return stats;
}

TimingSwitches& Timing_Switches() {
  static TimingSwitches switches;
  return switches;
}

std::array<std::string, 4> Take_Time_Report(TimingStats* s) {
  std::array<std::string, 4> lines;
  lines[0] = Format(msg::kTimeEntryPoint, s->text_setup_seconds, s->next_item_seconds,
                    s->segmentation_seconds, s->item_count, s->total_characters);
  s->text_setup_seconds = s->next_item_seconds = s->segmentation_seconds = 0.0;
  lines[1] = Format(msg::kTimeSentence, s->graph_setup_seconds, s->word_lookup_seconds,
                    s->search_seconds);
  s->graph_setup_seconds = s->word_lookup_seconds = s->search_seconds = 0.0;
  lines[2] = Format(msg::kTimeSearch, static_cast<double>(s->search_setup_ticks) * kSecondsPerTick,
                    static_cast<double>(s->forward_pass_ticks) * kSecondsPerTick,
                    static_cast<double>(s->walk_back_ticks) * kSecondsPerTick);
  s->search_setup_ticks = s->forward_pass_ticks = s->walk_back_ticks = 0;
  lines[3] = Format(msg::kTimeSteps, s->search_steps, s->reached_positions);
  s->search_steps = s->reached_positions = 0;
  return lines;
}

void Show_Time() {
  for (const std::string& line : Take_Time_Report(&Timing_Stats())) Write_Log_Text(line.c_str());
}

void Set_Show_Time(int32_t value) { g_show_time_value = value; }
void Set_ShowProgress(bool show) { g_show_progress = show; }
int32_t Show_Time_Value() { return g_show_time_value; }
bool Show_Progress() { return g_show_progress; }

void Stopwatch::Start() { start_ = platform::Now_Seconds(); }

double Stopwatch::Stop() {
  const double now = platform::Now_Seconds();
  const double elapsed = now - start_;
  start_ = now;
  return elapsed;
}

}  // namespace kavu
