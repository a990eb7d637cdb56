// extern "C" wrappers of the rule sets: check arguments, call one internal
// function, catch everything.
#include <cstring>
#include <string>

#include "KAVU.h"
#include "diag/write_log.h"
#include "rules/messages.h"
#include "rules/rule_set.h"

namespace msg = kavu::rules::msg;
using kavu::rules::Rule_Store;

extern "C" {

KAVU_EXPORT bool Load_RuleSet(const char* name) {
  if (name == nullptr) name = "";  // no table has this name: the usual message
  try {
    return kavu::rules::Load_RuleSet(name, &Rule_Store());
  } catch (...) {
    kavu::Write_Log(msg::kLoadException, name);
    return false;
  }
}

KAVU_EXPORT bool Match_Rule(const char* text, const char* separator) {
  if (text == nullptr) return false;
  try {
    return kavu::rules::Match_Rule(Rule_Store(), text, separator == nullptr ? "" : separator);
  } catch (...) {
    kavu::Write_Log_Text(msg::kMatchException);
    return false;
  }
}

// The caller's result buffer must hold 5 * strlen(text) + 1 bytes: the
// converted text never grows past 5 times the input (conversion stops at the
// rule that would pass it), and the engine writes it with its terminator.
KAVU_EXPORT void Match_Rule_Convert(const char* text, char* result) {
  if (text == nullptr || result == nullptr) return;
  try {
    std::string converted;
    if (!Rule_Store().Convert(text, &converted)) return;
    std::memcpy(result, converted.c_str(), converted.size() + 1);
  } catch (...) {
    kavu::Write_Log_Text(msg::kConvertException);
  }
}

KAVU_EXPORT bool Unload_RuleSet(const char* /*name*/) {
  try {
    Rule_Store().Clear();
  } catch (...) {
    kavu::Write_Log_Text(msg::kUnloadException);
  }
  return true;
}

}  // extern "C"
