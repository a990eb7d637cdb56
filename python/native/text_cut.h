// A whole text cut into words by the engine, with nothing done that needs
// the Python interpreter: the text (UTF-8, as CPython keeps a str) is split
// into pieces of whole lines, each piece encoded to GB18030 and segmented by
// KAVU_User_Sect_Text, on one thread or several, and each word found again
// in the UTF-8 text. The result names each distinct word once, as a slice
// of the UTF-8 text, and every word by its number: the caller makes one
// Python str per distinct word.
// Thread safety: Cut_Text may run on any number of threads at once.
#ifndef KAVU_PYTHON_NATIVE_TEXT_CUT_H_
#define KAVU_PYTHON_NATIVE_TEXT_CUT_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "KAVU.h"
#include "gb18030_encoder.h"

namespace kavu_python {

using SectTextCall = decltype(&KAVU_User_Sect_Text);

struct CutRequest {
  SectTextCall sect_text = nullptr;
  const Gb18030Encoder* encoder = nullptr;
  int32_t handle = -1;
  int32_t mode = 3;
  uint32_t recognition = 0;
  int16_t zero_tag = 0;  // the tag of a zero character, which the engine never sees
  int threads = 1;       // engine calls at once for this text
};

struct Slice {
  size_t begin = 0;
  size_t size = 0;
};

enum class CutStatus {
  kOk,
  kEngineFailed,  // KAVU_User_Sect_Text failed; its message is in the engine's log
  kLineTooLong,   // a line longer than the engine's 32-bit lengths allow
  kNotCovered,    // the engine's words did not fall on the text's characters
};

struct CutResult {
  CutStatus status = CutStatus::kOk;
  std::vector<Slice> vocabulary;  // the distinct words, in first-seen order
  std::vector<int32_t> ids;       // per word: its number in vocabulary
  std::vector<int16_t> tags;      // per word: its tag code (-1 in the untagged modes)
};

// Cuts `utf8` as KAVU_User_Sect_Text cuts its lines, where every zero
// character is a word of its own tagged request.zero_tag. std::bad_alloc
// propagates. REQUIRES: request.encoder loaded, utf8 well-formed.
CutResult Cut_Text(const CutRequest& request, std::string_view utf8);

// A word with its tag, as a tagging host makes each distinct one once.
struct TaggedWord {
  int32_t word = 0;  // number in CutResult::vocabulary
  int16_t tag = 0;
};

// The distinct (word, tag) pairs of `result` in first-seen order; each of
// result->ids becomes the number of its word's pair, and result->tags is
// emptied. std::bad_alloc propagates.
std::vector<TaggedWord> Group_By_Tag(CutResult* result);

}  // namespace kavu_python

#endif  // KAVU_PYTHON_NATIVE_TEXT_CUT_H_
