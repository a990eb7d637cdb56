// Test helpers of the recognisers: character codes and a body made from
// UTF-8 text, and spans
// rendered as "word/tag" in UTF-8.
#ifndef KAVU_RECOGNIZE_RECOGNIZE_TEST_UTIL_H_
#define KAVU_RECOGNIZE_RECOGNIZE_TEST_UTIL_H_

#include <string>
#include <vector>

#include "recognize/body_chars.h"
#include "recognize/char_codes.h"
#include "recognize/recognised_span.h"
#include "test_util/gbk.h"
#include "text/unit_window.h"

namespace kavu::testing {

// The narrow character codes of UTF-8 `text`.
inline std::vector<uint32_t> Char_Codes(const std::string& utf8) {
  std::vector<uint32_t> codes;
  Append_Char_Codes(test_util::Gbk(utf8), &codes);
  return codes;
}

// A BodyChars over the GBK form of UTF-8 `text`.
class SampleBody {
 public:
  explicit SampleBody(const std::string& utf8) : gbk_(test_util::Gbk(utf8)), units_(gbk_) {
    chars_.Build(units_.window());
  }
  const BodyChars& chars() const { return chars_; }
  // The UTF-8 text of body characters first .. last.
  std::string Text(int32_t first, int32_t last) const {
    const UnitWindow& w = units_.window();
    return test_util::Utf8(gbk_.substr(static_cast<size_t>(w.End(first - 1)),
                                       static_cast<size_t>(w.End(last) - w.End(first - 1))));
  }
  std::vector<std::string> Render(const std::vector<RecognisedSpan>& spans) const {
    std::vector<std::string> out;
    for (const RecognisedSpan& s : spans) out.push_back(Text(s.first, s.last) + "/" + std::to_string(s.tag));
    return out;
  }

 private:
  std::string gbk_;
  WordUnits units_;
  BodyChars chars_;
};

}  // namespace kavu::testing

#endif  // KAVU_RECOGNIZE_RECOGNIZE_TEST_UTIL_H_
