// A scripted ExtractBackend for the unit tests: the segmentation it writes,
// the fields it reports and the load results are set by the test; what the
// engine handed over is recorded.
#ifndef KAVU_EXTRACT_EXTRACT_TEST_BACKEND_H_
#define KAVU_EXTRACT_EXTRACT_TEST_BACKEND_H_

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "extract/extract_backend.h"

namespace kavu::testing {

struct ScriptedField {
  int32_t start;
  int32_t end;
  uint16_t type;
  uint16_t score;
};

struct Script {
  // Given by the test.
  std::vector<int32_t> ends;  // word ends written by the segmenter
  std::vector<int16_t> tags;
  bool segment_ok = true;
  std::vector<ScriptedField> fields;
  int32_t candidates = -1;  // AuthorOrgIndexing_822's result; -1: the number of fields
  int32_t result_slot = 0;
  std::map<std::string, int32_t> handles = {{"org", 4}, {"sheng", 6}};
  // Recorded.
  std::vector<std::string> loads;
  std::vector<int16_t> seen_tags;
  int32_t segment_calls = 0;
  int32_t info_calls = 0;
  int32_t seen_n = -9;
  int32_t seen_org = -9;
  int32_t seen_sheng = -9;
};

inline Script& The_Script() {
  static Script script;
  return script;
}

inline int32_t Write_Scripted(int32_t n, int32_t* starts, int32_t* ends, uint16_t* types, uint16_t* scores) {
  const Script& s = The_Script();
  const int32_t count = std::min<int32_t>(n, static_cast<int32_t>(s.fields.size()));
  for (int32_t k = 0; k < count; ++k) {
    starts[k] = s.fields[k].start;
    ends[k] = s.fields[k].end;
    types[k] = s.fields[k].type;
    scores[k] = s.fields[k].score;
  }
  return static_cast<int32_t>(s.fields.size());
}

inline ExtractBackend Scripted_Backend() {
  ExtractBackend backend;
  backend.segment = [](const char*, int32_t* end_pos, int32_t len, int16_t* pos) {
    Script& s = The_Script();
    ++s.segment_calls;
    const int32_t count = std::min<int32_t>(len, static_cast<int32_t>(s.ends.size()));
    std::copy_n(s.ends.begin(), count, end_pos);
    std::copy_n(s.tags.begin(), count, pos);
    if (count < len) {
      end_pos[count] = 0;
      pos[count] = -1;
    }
    return s.segment_ok;
  };
  backend.load_dictionary = [](const char* name) {
    Script& s = The_Script();
    s.loads.emplace_back(name);
    auto it = s.handles.find(name);
    return it == s.handles.end() ? -1 : it->second;
  };
  backend.author_indexing = [](const char*, int32_t n, const int32_t* word_ends, const int16_t* pos,
                               int32_t* starts, int32_t* ends, uint16_t* types, uint16_t*, uint16_t*,
                               int32_t org, uint16_t* scores, int32_t sheng) {
    Script& s = The_Script();
    s.seen_n = n;
    s.seen_org = org;
    s.seen_sheng = sheng;
    s.seen_tags.clear();
    for (int32_t k = 0; k < n && word_ends[k] != 0; ++k) s.seen_tags.push_back(pos[k]);
    const int32_t reported = Write_Scripted(n, starts, ends, types, scores);
    return s.candidates >= 0 ? s.candidates : reported;
  };
  backend.author_info = [](const char*, int32_t, int32_t, int32_t*, int32_t*, uint16_t*, uint16_t*,
                           uint16_t*, uint16_t*, int32_t, uint16_t* status) {
    ++The_Script().info_calls;
    if (status != nullptr) *status = 7;
    return static_cast<int32_t>(The_Script().fields.size());
  };
  backend.resume_indexing = [](const char*, int32_t n, const int32_t*, const int16_t*, int32_t* starts,
                               int32_t* ends, uint16_t* types, uint16_t* scores, int32_t* result, void*) {
    *result = The_Script().result_slot;
    return Write_Scripted(n, starts, ends, types, scores);
  };
  return backend;
}

// n field buffers of 1024 bytes followed by guard bytes.
struct FieldBuffers {
  explicit FieldBuffers(int32_t n) : storage(static_cast<size_t>(n), std::string(1024 + 8, '#')) {
    for (std::string& s : storage) pointers.push_back(s.data());
  }
  std::string Text(size_t k) const { return storage[k].c_str(); }
  bool Guard_Intact(size_t k) const { return storage[k].substr(1024) == std::string(8, '#'); }
  std::vector<std::string> storage;
  std::vector<char*> pointers;
};

}  // namespace kavu::testing

#endif  // KAVU_EXTRACT_EXTRACT_TEST_BACKEND_H_
