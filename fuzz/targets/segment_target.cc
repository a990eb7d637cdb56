// XQ_Word_Sect in every mode (and KAVU_Word_Sect_Flags with fuzzed
// recognition flags), XQ_ALL_Sect and XQ_WordSect over fuzzed text with the
// tiny dictionaries and character model of engine_fixture.h, into arrays of exactly the
// sizes the calls ask for (a write past them is an ASan report). The words
// must tile the text, tags be codes of the tag set, and mode 3 (on a worker
// context) agree with mode 1.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "KAVU.h"
#include "targets/engine_fixture.h"
#include "targets/fuzz_support.h"
#include "targets/fuzz_targets.h"

namespace kavu::fuzz {
namespace {

constexpr int16_t kTagCount = 47;

struct Words {
  std::vector<int32_t> ends;
  std::vector<int16_t> tags;
  bool operator==(const Words&) const = default;
};

int32_t Handle_Of(uint8_t pick, const EngineHandles& h) {
  const int32_t handles[] = {-1, h.general, h.user, h.reverse, h.both};
  return handles[pick % std::size(handles)];
}

// The words of one XQ_Word_Sect call over `size` bytes (KAVU_Word_Sect_Flags
// with nonzero recognition flags), checked: ends grow, stay within the text
// and end at its end, and tags (tagged modes) are codes.
Words Segment(const char* text, int32_t size, int32_t len, int32_t handle, int32_t mode, bool punct,
              uint32_t recognition) {
  const size_t slots = static_cast<size_t>(std::max(size, 1));
  std::vector<int32_t> ends(slots, -7);
  std::vector<int16_t> tags(slots, -7);
  const bool ok =
      recognition == 0
          ? XQ_Word_Sect(text, ends.data(), len, handle, mode, tags.data(), 0, false, punct, false)
          : KAVU_Word_Sect_Flags(text, ends.data(), len, handle, mode, tags.data(), 0, false, punct, false,
                                 recognition);
  const bool needs_handle = mode == 0 || mode == 2;
  if (needs_handle && handle < 0) {
    if (ok) Fail("an untagged mode ran without a handle");
    return {};
  }
  if (size == 0) return {};
  if (!ok) Fail("XQ_Word_Sect failed on a text");
  Words words;
  const bool tagged = mode == 1 || mode == 3;
  int32_t previous = 0;
  size_t k = 0;
  for (; k < slots && previous < size; ++k) {
    if (ends[k] <= previous || ends[k] > size) Fail("a word end out of order or past the text");
    if (tagged && (tags[k] < 0 || tags[k] >= kTagCount)) Fail("a tag outside the tag set");
    words.ends.push_back(ends[k]);
    if (tagged) words.tags.push_back(tags[k]);
    previous = ends[k];
  }
  if (previous != size) Fail("the words do not reach the end of the text");
  // Modes 1 to 3 mark the end when there is room.
  if (mode != 0 && k < slots && (ends[k] != 0 || (tagged && tags[k] != -1))) Fail("no end mark");
  return words;
}

void All_Words(const char* text, int32_t size, int32_t handle) {
  if (size == 0) return;
  const size_t pairs = static_cast<size_t>(10 * size - 1);
  std::vector<int32_t> starts(pairs), ends(pairs);
  const int32_t n = XQ_ALL_Sect(text, starts.data(), ends.data(), size, handle, 0);
  if (handle < 0) {
    if (n != 0) Fail("XQ_ALL_Sect listed words without a handle");
    return;
  }
  if (n < 0 || static_cast<size_t>(n) > pairs) Fail("XQ_ALL_Sect count out of range");
  for (int32_t k = 0; k < n; ++k) {
    if (starts[k] < 0 || starts[k] >= ends[k] || ends[k] > size) Fail("an XQ_ALL_Sect pair out of range");
    if (k > 0 && (starts[k] < starts[k - 1] || (starts[k] == starts[k - 1] && ends[k] <= ends[k - 1]))) {
      Fail("XQ_ALL_Sect pairs out of order");
    }
  }
}

void Joined_Words(const char* text, size_t size, uint8_t room) {
  const size_t capacity = size * 2 + 3 - room % 4;  // sometimes a little short
  std::unique_ptr<char[]> out(new char[capacity]);
  if (XQ_WordSect(text, 0, out.get(), static_cast<int32_t>(capacity), '/') &&
      std::memchr(out.get(), '\0', capacity) == nullptr) {
    Fail("XQ_WordSect left no terminator");
  }
}

}  // namespace

int Segment_Input(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const EngineHandles& handles = Engine();
  const uint8_t flags = data[0];
  const int32_t handle = Handle_Of(data[1], handles);
  const std::string_view input = Up_To_Zero(As_Text(data + 2, std::min<size_t>(size - 2, 1 << 16)));
  // An exact-size zero-terminated copy: reading past it is an ASan report.
  std::unique_ptr<char[]> text(new char[input.size() + 1]);
  std::memcpy(text.get(), input.data(), input.size());
  text[input.size()] = '\0';
  const auto n = static_cast<int32_t>(input.size());
  const bool punct = (flags & 4) != 0;
  // -1 and lengths past the text mean the whole text.
  const int32_t len = (flags & 8) != 0 ? -1 : n + (flags >> 4);
  const int32_t mode = flags & 3;
  const uint32_t recognition = (data[1] >> 5) & KAVU_RECOGNIZE_ALL;
  const Words words = Segment(text.get(), n, len, handle, mode, punct, recognition);
  if (mode == 1 && Segment(text.get(), n, len, handle, 3, punct, recognition) != words) {
    Fail("mode 3 and mode 1 disagree");
  }
  if ((flags & 0x30) == 0x30) All_Words(text.get(), n, handle);
  if ((flags & 0xC0) == 0xC0) Joined_Words(text.get(), input.size(), data[1]);
  return 0;
}

}  // namespace kavu::fuzz
