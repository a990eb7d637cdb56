// Cutting a rule text or a text to match into pieces.
#ifndef KAVU_RULES_SPLIT_PIECES_H_
#define KAVU_RULES_SPLIT_PIECES_H_

#include <string_view>
#include <vector>

namespace kavu::rules {

// Replaces *pieces with the pieces of `text`: the texts between separators,
// where a separator is a whole GBK character equal to `separator` or to "="
// (a separator byte inside a double-byte character never counts). Empty
// pieces between adjacent separators and after a final separator are kept.
// An empty text, or one that begins with a separator, has no pieces.
// The pieces point into `text`. Thread safety: pure.
void Split_Pieces(std::string_view text, std::string_view separator,
                  std::vector<std::string_view>* pieces);

}  // namespace kavu::rules

#endif  // KAVU_RULES_SPLIT_PIECES_H_
