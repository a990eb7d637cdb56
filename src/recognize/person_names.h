// Chinese person names as the tagged corpus writes them: the surname, one
// character, and the given name, one or two characters, as two words, both
// "nr" (张/nr 小明/nr). Learned from the corpus's names: for every
// character, the share of its occurrences that are a surname, the first or
// the last character of a two-character given name, or a one-character given
// name. A name is likely where the shares of its characters, multiplied, are
// high. On held-out corpus days, three in four of the two-character given
// names found this way are names; one-character ones are far less sure
// (most characters after a surname are not a name), so they need a higher
// product. The lattice still chooses among them and the other words.
//
// Thread safety: a built PersonNames is only read; Find touches only its
// arguments.
#ifndef KAVU_RECOGNIZE_PERSON_NAMES_H_
#define KAVU_RECOGNIZE_PERSON_NAMES_H_

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace kavu {

// The roles of a character in a name, as 10 log10 of the share of the
// character's occurrences that play it; kNoRole when none does.
struct NameChar {
  static constexpr int16_t kNoRole = -999;
  uint32_t code = 0;  // narrow code (char_codes.h)
  int16_t surname = kNoRole;
  int16_t given_first = kNoRole;  // of a two-character given name
  int16_t given_last = kNoRole;
  int16_t given_single = kNoRole;  // a one-character given name
  int16_t foreign = kNoRole;       // in a name with a middle dot (马丁·路德·金)
};

// A name found in a text: the surname at character `surname` and the given
// name after it, characters surname + 1 .. last.
struct NameSpan {
  int32_t surname = 0;
  int32_t last = 0;
};

// A name that is one word, beginning at one of the characters first ..
// shortest_first and ending at one of shortest_last .. last.
struct WholeNameSpan {
  int32_t first = 0;
  int32_t shortest_first = 0;
  int32_t shortest_last = 0;
  int32_t last = 0;
};

class PersonNames {
 public:
  // The least products (10 log10) of a name's shares that Find takes.
  static constexpr int32_t kMinTwoCharScore = -50;
  static constexpr int32_t kMinOneCharScore = -30;
  // The least share of the characters that a name with middle dots runs over,
  // beyond the one on either side of each dot.
  static constexpr int32_t kMinForeignShare = -30;
  static constexpr int32_t kMaxForeignPart = 8;  // characters between dots
  static constexpr uint32_t kMiddleDot = 0xA1A4;

  // Takes the table, sorted by code without repeats, of two-byte codes and
  // at most 65535 entries; false (and empty) otherwise.
  bool Assign(std::vector<NameChar> chars);
  const std::vector<NameChar>& chars() const { return chars_; }
  bool empty() const { return chars_.empty(); }

  // Appends the names in the characters codes[0 .. n) to `out`, in order of
  // their surnames; both given names after one surname when both are likely.
  void Find(const uint32_t* codes, int32_t n, std::vector<NameSpan>* out) const;
  // Appends the names with middle dots in codes[0 .. n) to `out`: from the
  // Han characters on either side of each dot between two, as far on either
  // side (and over further dots) as the characters are likely in such
  // names. The corpus writes them as one word (米歇尔·阿代希安/nr).
  void Find_Dotted(const uint32_t* codes, int32_t n, std::vector<WholeNameSpan>* out) const;

 private:
  const NameChar* Lookup(uint32_t code) const;
  // Whether the character can stand in a dotted name beyond the dot's neighbours.
  bool Foreign(uint32_t code) const;

  std::vector<NameChar> chars_;
  // Per two-byte code, 1 + its index in chars_, 0 for none: Find looks up
  // every character of a text.
  std::vector<uint16_t> index_;
  // Bits per two-byte code: whether it can begin a name that Find takes with
  // the most likely given names after it, and whether it begins given names
  // (quick tests for the characters of a text, most of which do neither;
  // 8 KB each, where the index is 128 KB).
  std::vector<uint64_t> surname_bits_;
  std::vector<uint64_t> given_bits_;
};

// Counts the names of a tagged corpus for PersonNames.
class PersonNameCounter {
 public:
  // The words of a text in order: the codes of each word and its tag code
  // (kPersonTag for a person name).
  void Add_Word(const uint32_t* codes, size_t n, int tag);
  // Ends the text: no name runs across it.
  void End_Text() { surname_ = 0; }
  // The table of every character that played a role, sorted by code.
  std::vector<NameChar> Table() const;

 private:
  struct Counts {
    int64_t total = 0;
    int64_t surname = 0;
    int64_t given_first = 0;
    int64_t given_last = 0;
    int64_t given_single = 0;
    int64_t foreign = 0;
  };

  std::unordered_map<uint32_t, Counts> counts_;
  // The code of the last word when it was a one-character name, else 0.
  uint32_t surname_ = 0;
};

inline constexpr int kPersonTag = 21;  // "nr"

}  // namespace kavu

#endif  // KAVU_RECOGNIZE_PERSON_NAMES_H_
