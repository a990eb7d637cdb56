// Placeholders for the worker-pool steps (see init_hooks.h): no pool exists
// yet, so setting it up succeeds with nothing to do and closing finds nothing.
#include "dictapi/init_hooks.h"

namespace kavu {

bool Init_Worker_Pool() { return true; }

bool Init_Segmentation() { return true; }

void Reset_Thread_Limit(int32_t /*threads*/) {}

int32_t Close_Thread_Limit() { return 0; }

}  // namespace kavu
