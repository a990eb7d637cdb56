#include "segment/segment_sentence.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "diag/write_log.h"
#include "dictapi/dict_registry.h"
#include "dictapi/handle_table.h"
#include "dictapi/messages.h"
#include "dictstore/dictionary.h"
#include "dictstore/matching.h"
#include "platform/locks.h"
#include "recognize/recognition_flags.h"
#include "recognize/recognize_body.h"
#include "segment/sen_max_size.h"
#include "segment/tag_model.h"
#include "segment/timing_stats.h"
#include "segment/viterbi_search.h"

namespace kavu {

namespace {

platform::Mutex g_default_mutex;  // the default-dictionary lock
std::atomic<const Dictionary*> g_default_dict{nullptr};
std::atomic<int16_t> g_default_index{0};
const char* g_default_name = nullptr;  // written before g_default_dict

// Whether the remembered dictionary still sits in its slot. The name is
// checked too: a dictionary loaded after the default one was unloaded may
// take over both its slot and its address.
const Dictionary* Remembered(int16_t* index) {
  const Dictionary* dict = g_default_dict.load(std::memory_order_acquire);
  if (dict == nullptr) return nullptr;
  const int16_t slot = g_default_index.load(std::memory_order_relaxed);
  if (Registry_Get(slot) != dict) return nullptr;
  if (dict->short_name() != g_default_name && dict->name() != g_default_name) return nullptr;
  *index = slot;
  return dict;
}

}  // namespace

SentenceDictionaries Call_Dictionaries(int32_t handle, bool search_dict, uint32_t recognition) {
  SentenceDictionaries dicts;
  if (handle != -1) dicts.handle = Handle_Get(handle);
  if (dicts.handle != nullptr) {
    for (const int32_t index : dicts.handle->indices()) {
      const Dictionary* dict = Registry_Get(index);
      if (dict != nullptr && dict->whole_vocabulary()) dicts.default_dict = false;
    }
  }
  dicts.search_dict = search_dict;
  dicts.recognition = recognition;
  return dicts;
}

const Dictionary* Default_Dictionary(bool search_dict, int16_t* index) {
  if (const Dictionary* dict = Remembered(index)) return dict;
  platform::Lock lock(g_default_mutex);
  if (const Dictionary* dict = Remembered(index)) return dict;  // another thread resolved it
  // The slot itself, found as a handle would find it: no handle is taken, so
  // a host that has used up its handles still gets the default dictionary.
  const char* name = search_dict ? kSearchDict : kGeneralDict;
  const int32_t slot = Registry_Find(name);
  if (slot < 0) {
    Write_Log(dictapi::msg::kDictMissing, name);
    return nullptr;
  }
  const Dictionary* dict = Registry_Get(slot);
  g_default_index.store(static_cast<int16_t>(slot), std::memory_order_relaxed);
  g_default_name = name;
  g_default_dict.store(dict, std::memory_order_release);
  *index = static_cast<int16_t>(slot);
  return dict;
}

int32_t Segment_Sentence(const TextScanner& scanner, int32_t* end_pos, int32_t k, int16_t* pos,
                         const SentenceDictionaries& dicts, WordLattice* lattice,
                         DpWorkspace* workspace) {
  const bool timed = Timing_Switches().sentence;
  Stopwatch watch(timed);
  TimingStats& stats = Timing_Stats();
  const int32_t n = scanner.Body_Char_Count();
  lattice->Reset(n);
  const UnitWindow window = Body_Window(scanner);
  RecognizeScratch* recognition = dicts.recognition != 0 ? workspace->Recognition() : nullptr;
  if (recognition != nullptr) Prepare_Body(window, recognition);
  // With runs recognised, a dictionary word is found in either width.
  const bool both_widths = recognition != nullptr && Recognises_Runs(dicts.recognition);
  const auto match = [&](const Dictionary& dict, int16_t index) {
    All_Matches(dict, window, lattice, index);
    if (both_widths) {
      For_Each_Other_Width(*recognition, Word_Width_Forms(dict), [&](const UnitWindow& spelled, int32_t first, int32_t last) {
        // A word that holds character first begins at most its length before it.
        const int32_t longest = Longest_Word_Units(dict);
        const int32_t first_start = longest >= first + 1 ? 0 : first - longest + 1;
        All_Matches(dict, spelled, lattice, index, first_start, last);
      });
    }
  };
  if (dicts.handle != nullptr) {
    for (const int32_t index : dicts.handle->indices()) {
      if (const Dictionary* dict = Registry_Get(index)) match(*dict, static_cast<int16_t>(index));
    }
  }
  if (timed) stats.graph_setup_seconds += watch.Stop();
  int16_t default_index = 0;
  const Dictionary* fallback =
      dicts.default_dict ? Default_Dictionary(dicts.search_dict, &default_index) : nullptr;
  if (fallback != nullptr) match(*fallback, default_index);
  if (recognition != nullptr) Add_Recognised_Words(dicts.recognition, recognition, lattice);
  if (timed) stats.word_lookup_seconds += watch.Stop();
  workspace->Reserve(std::max(n, Sen_Max_Size()));
  Viterbi_Search(*lattice, n, Tag_Model(), workspace);
  const int32_t first_word = k;
  k = Walk_Back(workspace, n, window.ends, end_pos, pos, k,
                recognition != nullptr ? recognition->Word_Ends(n) : nullptr);
  if (recognition != nullptr) Retag_Words(dicts.recognition, *lattice, recognition, pos + first_word, k - first_word);
  if (timed) stats.search_seconds += watch.Stop();
  return k;
}

}  // namespace kavu
