// XQ_ALL_Sect: every word of the handle's first dictionary that occurs in a
// text, overlapping ones included, as start and end byte offsets ordered by
// start, then end.
// Thread safety: holds the segmentation lock for the call.
#ifndef KAVU_SEGMENT_ALL_SECT_H_
#define KAVU_SEGMENT_ALL_SECT_H_

#include <cstdint>

namespace kavu {

// Writes at most 10 * len - 1 pairs (start_pos and end_pos must each hold
// that many entries; a null start_pos receives nothing) and returns how many
// were written. 0 for a negative handle, and with "EndPos不能为空！" or
// "输入内容不能为空！" for a null end_pos or an empty text. A sen_max_size
// request above the current one raises it.
int32_t XQ_ALL_Sect(const char* text, int32_t* start_pos, int32_t* end_pos, int32_t len,
                    int32_t handle, int32_t sen_max_size);

}  // namespace kavu

#endif  // KAVU_SEGMENT_ALL_SECT_H_
