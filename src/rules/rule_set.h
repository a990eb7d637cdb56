// The engine's rule sets: one process-wide RuleStore filled from tables of the
// dictionary database service, matched against and converting texts.
//
// Thread safety: none. Loading or unloading while another thread matches or
// converts is not supported; matching and converting alone may run at once.
#ifndef KAVU_RULES_RULE_SET_H_
#define KAVU_RULES_RULE_SET_H_

#include <string>
#include <string_view>

#include "rules/rule_store.h"

namespace kavu::rules {

// The process-wide store, empty until the first load.
RuleStore& Rule_Store();

// Appends the rules of table `name` of the database service to *store, in
// the table's item order. False, with "RuleSet %s doesn't exist in
// Mossbank!" in the log, when the table is missing; false, with "Couldn't get
// %d-th rule!", when an item cannot be read (the rules before it stay).
// REQUIRES: the database service is open.
bool Load_RuleSet(const char* name, RuleStore* store);

// True when some rule of `store` has exactly the pieces of `text` cut at
// `separator` and "=". The text is cut once; no allocation per rule.
bool Match_Rule(const RuleStore& store, std::string_view text, std::string_view separator);

}  // namespace kavu::rules

#endif  // KAVU_RULES_RULE_SET_H_
