#include "rules/split_pieces.h"

#include "rules/gbk_char.h"

namespace kavu::rules {

void Split_Pieces(std::string_view text, std::string_view separator,
                  std::vector<std::string_view>* pieces) {
  pieces->clear();
  size_t piece_start = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t len = Char_Length(text.data() + pos, text.size() - pos);
    const std::string_view ch = text.substr(pos, len);
    if (ch == separator || ch == "=") {
      // The piece list of a text that opens with a separator ends at its
      // first, empty piece: such a text has no pieces at all.
      if (pos == 0) return;
      pieces->push_back(text.substr(piece_start, pos - piece_start));
      piece_start = pos + len;
    }
    pos += len;
  }
  if (!text.empty()) pieces->push_back(text.substr(piece_start));
}

}  // namespace kavu::rules
