#include "recognize/reduplication_spans.h"

#include "text/pos_tags.h"

namespace kavu {

void Find_Reduplication_Spans(const BodyChars& chars, std::vector<RecognisedSpan>* out) {
  for (int32_t i = 0; i + 3 < chars.size(); ++i) {
    if (chars.code(i) != chars.code(i + 1) || chars.code(i + 2) != chars.code(i + 3) ||
        chars.code(i) == chars.code(i + 2) || !Is_Han_Code(chars.code(i)) || !Is_Han_Code(chars.code(i + 2))) {
      continue;
    }
    out->push_back({i, i + 3, kPosDescriptive, kReduplicationScore});
  }
}

}  // namespace kavu
