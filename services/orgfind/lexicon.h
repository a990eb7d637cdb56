// Lexicon: exact look-ups in one dictionary handle through the look-up that
// the host registered (OrgFind_Set_Lookup), with the information text split
// into its TAB-separated fields. Without a look-up or with handle -1 it finds
// nothing. Thread safety: const; safe on any thread while the registered
// look-up is.
#ifndef ORGFIND_LEXICON_H_
#define ORGFIND_LEXICON_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "OrgFind.h"

namespace kavu::orgfind {

// The look-up registered by OrgFind_Set_Lookup, or null.
OrgFind_Lookup Registered_Lookup();
void Register_Lookup(OrgFind_Lookup lookup);

class Lexicon {
 public:
  Lexicon(OrgFind_Lookup lookup, int32_t handle) : lookup_(lookup), handle_(handle) {}

  // True when `word` is an entry; *fields gets its information fields.
  bool Find(std::string_view word, std::vector<std::string>* fields) const;

 private:
  OrgFind_Lookup lookup_;
  int32_t handle_;
};

}  // namespace kavu::orgfind

#endif  // ORGFIND_LEXICON_H_
