// RuleStore: an ordered list of rules, each a list of GBK pieces. Rules are
// only appended (in load order) or all removed at once.
//
// Thread safety: const members may run on any number of threads at once;
// Add_Rule and Clear need the caller to keep every other call out.
#ifndef KAVU_RULES_RULE_STORE_H_
#define KAVU_RULES_RULE_STORE_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kavu::rules {

// One rule: its pieces in order, each possibly empty. A rule text that is
// empty or opens with a separator gives a rule with no pieces.
struct Rule {
  std::vector<std::string> pieces;
};

class RuleStore {
 public:
  // A converted text never grows beyond this many times the input's length.
  static constexpr size_t kConvertGrowth = 5;

  // Appends the rule cut from `rule_text` with the separator "+" (and "=").
  void Add_Rule(std::string_view rule_text);

  // True when some rule has exactly `pieces`, piece by piece, in order.
  // No allocation.
  bool Match(std::span<const std::string_view> pieces) const;

  // Rewrites `text` with every rule in store order, each working on the
  // output of the one before: a character equal to a rule's first piece
  // becomes its second piece. Rules with fewer than two pieces change
  // nothing. The output never exceeds kConvertGrowth * text.size() bytes:
  // when a rule would make it longer, conversion stops and *out holds the
  // text as the previous rules left it. Returns false, leaving *out alone,
  // when the store is empty.
  bool Convert(std::string_view text, std::string* out) const;

  // Removes every rule and releases its pieces.
  void Clear();

  size_t size() const { return rules_.size(); }
  const Rule& rule(size_t i) const { return rules_[i]; }

 private:
  std::vector<Rule> rules_;
  // Rules by the hash of their pieces, so matching compares only candidates.
  std::unordered_map<uint64_t, std::vector<uint32_t>> by_hash_;
};

}  // namespace kavu::rules

#endif  // KAVU_RULES_RULE_STORE_H_
