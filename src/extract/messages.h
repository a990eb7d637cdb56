// Log messages of information extraction, in GBK. The UTF-8 text of each is above it.
#ifndef KAVU_EXTRACT_MESSAGES_H_
#define KAVU_EXTRACT_MESSAGES_H_

namespace kavu::extract::msg {

// 无法加载机构名词典
inline constexpr char kOrgLoadFailed[] = "\xCE\xDE\xB7\xA8\xBC\xD3\xD4\xD8\xBB\xFA\xB9\xB9\xC3\xFB\xB4\xCA\xB5\xE4";

// 无法加载省名词典
inline constexpr char kShengLoadFailed[] = "\xCE\xDE\xB7\xA8\xBC\xD3\xD4\xD8\xCA\xA1\xC3\xFB\xB4\xCA\xB5\xE4";

// 异常：作者信息抽取失败
inline constexpr char kAuthorException[] = "\xD2\xEC\xB3\xA3\xA3\xBA\xD7\xF7\xD5\xDF\xD0\xC5\xCF\xA2\xB3\xE9\xC8\xA1\xCA\xA7\xB0\xDC";

// 异常：简历信息抽取失败
inline constexpr char kResumeException[] = "\xD2\xEC\xB3\xA3\xA3\xBA\xBC\xF2\xC0\xFA\xD0\xC5\xCF\xA2\xB3\xE9\xC8\xA1\xCA\xA7\xB0\xDC";

}  // namespace kavu::extract::msg

#endif  // KAVU_EXTRACT_MESSAGES_H_
