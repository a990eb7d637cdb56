// Log messages of the rule sets, in GBK. The UTF-8 text of each is above it.
#ifndef KAVU_RULES_MESSAGES_H_
#define KAVU_RULES_MESSAGES_H_

namespace kavu::rules::msg {

// RuleSet %s doesn't exist in Mossbank!
inline constexpr char kRuleSetMissing[] = "RuleSet %s doesn't exist in Mossbank!";

// Couldn't get %d-th rule!
inline constexpr char kRuleNotDelivered[] = "Couldn't get %d-th rule!";

// 异常：规则集 %s 加载失败
inline constexpr char kLoadException[] =
    "\xD2\xEC\xB3\xA3\xA3\xBA\xB9\xE6\xD4\xF2\xBC\xAF %s \xBC\xD3\xD4\xD8\xCA\xA7\xB0\xDC";

// 异常：规则匹配失败
inline constexpr char kMatchException[] =
    "\xD2\xEC\xB3\xA3\xA3\xBA\xB9\xE6\xD4\xF2\xC6\xA5\xC5\xE4\xCA\xA7\xB0\xDC";

// 异常：规则转换失败
inline constexpr char kConvertException[] =
    "\xD2\xEC\xB3\xA3\xA3\xBA\xB9\xE6\xD4\xF2\xD7\xAA\xBB\xBB\xCA\xA7\xB0\xDC";

// 异常：规则集卸载失败
inline constexpr char kUnloadException[] =
    "\xD2\xEC\xB3\xA3\xA3\xBA\xB9\xE6\xD4\xF2\xBC\xAF\xD0\xB6\xD4\xD8\xCA\xA7\xB0\xDC";

}  // namespace kavu::rules::msg

#endif  // KAVU_RULES_MESSAGES_H_
