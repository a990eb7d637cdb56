#include "english/query_units.h"

#include <algorithm>
#include <cstring>

#include "textclass/code_determine.h"

namespace kavu {

void QueryUnits::Start(const TextScanner& scanner, const EnglishToken& token) {
  scanner_ = &scanner;
  token_ = token;
  follow_first_ = token.last + 1;
  const int32_t after = token.start + token.length;
  const int32_t* ends = scanner.Ends();
  // No more than kEnglishFollowBytes characters fit in as many bytes.
  const int32_t stop = std::min(scanner.Count(), follow_first_ + kEnglishFollowBytes);
  const int32_t* past = std::upper_bound(ends + follow_first_, ends + std::max(stop, follow_first_),
                                         after + kEnglishFollowBytes);
  follow_last_ = static_cast<int32_t>(past - ends) - 1;
  follow_bytes_ = scanner.End_Offset(follow_last_) - after;
  if (follow_last_ < follow_first_) follow_bytes_ = 0;
}

const UnitWindow& QueryUnits::Build(const Candidate& c, std::string_view token_text) {
  const int32_t* scanner_ends = scanner_->Ends();
  if (c.tail[0] == '\0' && c.from + c.length == token_.length) {
    const int32_t start = token_.start + c.from;
    const int32_t from = c.from == 0 ? token_.first : scanner_->Char_At_Offset(start) + 1;
    if (from >= 0) {
      window_ = UnitWindow{scanner_->Text(), scanner_ends + from, follow_last_ - from + 1, start};
      direct_ = true;
      return window_;
    }
  }
  direct_ = false;
  const int32_t size = c.Write(token_text, text_);
  const int32_t after = token_.start + token_.length;
  std::memcpy(text_ + size, scanner_->Text() + after, static_cast<size_t>(follow_bytes_));
  const auto* p = reinterpret_cast<const uint8_t*>(text_);
  const int32_t total = size + follow_bytes_;
  int32_t count = 0;
  int32_t at = 0;
  const auto cut_until = [&](int32_t limit) {
    while (at < limit) {
      int length = 1;
      Classify_At(p + at, p + total, &length);
      at += length;
      ends_[count++] = at;
    }
  };
  cut_until(size);
  aligned_ = at == size;
  if (aligned_) {
    // The following bytes are cut from a character end, as the scanner cut them.
    for (int32_t i = follow_first_; i <= follow_last_; ++i) {
      ends_[count++] = size + scanner_ends[i] - after;
    }
  } else {
    cut_until(total);  // the candidate's last byte began a character of the text after it
  }
  window_ = UnitWindow{text_, ends_, count, 0};
  return window_;
}

bool QueryUnits::Ends_At_Char_End(int32_t m, int32_t size) const {
  return direct_ || (aligned_ && m >= size);
}

}  // namespace kavu
