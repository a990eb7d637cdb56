// The exported variable sen_max_size (maximum sentence size in bytes of the
// tagged modes, 2048 at start; the host may write it directly) and the seg
// mode flag of Set_Seg_Mode.
// Thread safety: read and raised atomically, without a lock.
#ifndef KAVU_SEGMENT_SEN_MAX_SIZE_H_
#define KAVU_SEGMENT_SEN_MAX_SIZE_H_

#include <cstdint>

namespace kavu {

int32_t Sen_Max_Size();
// Raises sen_max_size to `size` when that is larger; never lowers it.
void Raise_Sen_Max_Size(int32_t size);

// The seg mode flag: letters and digits stay inside sentence bodies.
bool Seg_Mode();
void Set_Seg_Mode(bool on);

}  // namespace kavu

#endif  // KAVU_SEGMENT_SEN_MAX_SIZE_H_
