// Entry functions of the dictionary-store fuzz targets. Each takes one input
// of any bytes, drives one parser or loader with it, checks what came out and
// aborts (after a line on stderr) when an invariant breaks; memory faults are
// left to the sanitizers. The fuzz build wraps each one in
// LLVMFuzzerTestOneInput (fuzz_main.cc); the replay test feeds them the saved
// seeds of fuzz/corpus/<name>/ in every build with tests.
#ifndef KAVU_FUZZ_TARGETS_FUZZ_TARGETS_H_
#define KAVU_FUZZ_TARGETS_FUZZ_TARGETS_H_

#include <cstddef>
#include <cstdint>

namespace kavu::fuzz {

using Entry = int (*)(const uint8_t* data, size_t size);

// Item text and slot line pairs, split at the first zero byte or newline
// (that byte separates every piece; zero: objects from the arena, newline:
// from the heap), placed by Insert_Slot_Line into a small table, which is then
// walked and searched with every item.
int Slot_Line_Input(const uint8_t* data, size_t size);

// Byte 0 chooses the files, the rest is their content: a ".dic" / ".ndx"
// pair (".dic" text up to the first zero byte, the records after it) or a
// ".ptd" / ".ptn" pattern file, written raw or, with bit 2, as zero-separated
// item texts enciphered here; then Load_Index_Files and lookups.
int Index_Files_Input(const uint8_t* data, size_t size);

// Bytes 0-2 choose the dictionary mode, the render capacity and the pair
// count; the rest is item lines, one per newline, each checked with
// Check_Item_Line and its information parsed both ways and rendered.
int Item_Line_Input(const uint8_t* data, size_t size);

struct Target {
  const char* name;  // also the seed directory fuzz/corpus/<name>/
  Entry entry;
};

inline constexpr Target kTargets[] = {
    {"slot_line", Slot_Line_Input},
    {"index_files", Index_Files_Input},
    {"item_line", Item_Line_Input},
};

}  // namespace kavu::fuzz

#endif  // KAVU_FUZZ_TARGETS_FUZZ_TARGETS_H_
