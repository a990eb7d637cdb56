// The engine of the engine-level fuzz targets, made once per process: the
// log silenced, the engine initialised without a database, the tiny tag model
// and word dictionaries of the segmentation tests registered by path, a tiny
// character model for recognition, a small
// English dictionary, and the shipped "org" and "sheng" word lists as index
// files, handed to the extraction calls as their dictionaries.
#ifndef KAVU_FUZZ_TARGETS_ENGINE_FIXTURE_H_
#define KAVU_FUZZ_TARGETS_ENGINE_FIXTURE_H_

#include <cstdint>

namespace kavu::fuzz {

struct EngineHandles {
  int32_t general;  // sys_general_dic
  int32_t user;     // user_dic
  int32_t reverse;  // rev_dic (for mode 2)
  int32_t both;     // sys_general_dic and user_dic
  int32_t english;  // a few English words and their forms
  int32_t org;      // the extraction dictionaries
  int32_t sheng;
};

// Makes the engine ready on the first call; aborts when it cannot.
const EngineHandles& Engine();

}  // namespace kavu::fuzz

#endif  // KAVU_FUZZ_TARGETS_ENGINE_FIXTURE_H_
