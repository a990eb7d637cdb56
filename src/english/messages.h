// Log messages of English segmentation, in GBK. The UTF-8 text of each is in
// the comment above it.
#ifndef KAVU_ENGLISH_MESSAGES_H_
#define KAVU_ENGLISH_MESSAGES_H_

namespace kavu::english::msg {

// EndPos不能为空！
inline constexpr char kEndPosNull[] = "EndPos\xB2\xBB\xC4\xDC\xCE\xAA\xBF\xD5\xA3\xA1";

// 句柄不能为-1！
inline constexpr char kHandleNegative[] = "\xBE\xE4\xB1\xFA\xB2\xBB\xC4\xDC\xCE\xAA-1\xA3\xA1";

// 异常：%s 英文分词失败
inline constexpr char kEnSectFailed[] =
    "\xD2\xEC\xB3\xA3\xA3\xBA%s \xD3\xA2\xCE\xC4\xB7\xD6\xB4\xCA\xCA\xA7\xB0\xDC";

}  // namespace kavu::english::msg

#endif  // KAVU_ENGLISH_MESSAGES_H_
