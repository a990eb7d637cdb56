#include "segment/tag_model.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "dictapi/handle_calls.h"
#include "dictapi/load_calls.h"
#include "dictapi/search_calls.h"

namespace kavu {

namespace {

inline constexpr char kTagModelDict[] = "sys_dynamicprg_dic";

// The third blank-separated field of an info text, as a decimal integer;
// 0 when the text has no third field.
int32_t Third_Field(const char* info) {
  const char* p = info;
  for (int32_t field = 0; field < 2; ++field) {
    while (*p == ' ') ++p;
    while (*p != '\0' && *p != ' ') ++p;
  }
  while (*p == ' ') ++p;
  if (*p == '\0') return 0;
  return static_cast<int32_t>(std::strtol(p, nullptr, 10));
}

}  // namespace

TagModel& Tag_Model() {
  static TagModel model;
  return model;
}

bool Load_Tag_Model() {
  TagModel& model = Tag_Model();
  if (model.loaded.load(std::memory_order_acquire)) return true;
  const int32_t handle = Dict_Load_New(std::vector<std::string>{kTagModelDict});
  if (handle == -1) return false;
  model.Fill([handle](const char* key) {
    char info[100] = {};
    if (Dict_Search_Get_Info(key, handle, info, sizeof info) != 1) return 0;
    return Third_Field(info);
  });
  Dict_Delete_Handle(handle);
  return true;
}

}  // namespace kavu
