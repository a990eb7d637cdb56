// The vocabulary of a registered dictionary as text, for hosts that list
// every word (jieba's FREQ and its tag tables): one line per word, "word TAB
// frequency TAB code LF", the word in the engine's text.
//   user dictionary  the frequency each word was published with and the
//                    code of the tag it was given (-1 for none);
//   any other        the frequency recovered from the scaled values (that of
//                    kPosWordFrequency, else their sum) and the engine code
//                    with the highest value (-1 for none).
// Thread safety: as a lookup; no user dictionary may change meanwhile.
#ifndef KAVU_USERDICT_WORD_LIST_H_
#define KAVU_USERDICT_WORD_LIST_H_

#include <string>

namespace kavu {

// The lines of every word of the dictionary `name` in *out (replaced).
// False when no dictionary has the name.
bool Word_List(const std::string& name, std::string* out);

}  // namespace kavu

#endif  // KAVU_USERDICT_WORD_LIST_H_
