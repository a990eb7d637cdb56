// Log messages of the item record checks and of the line-indexed file reader,
// in GBK. The UTF-8 text of each is in the comment above it.
#ifndef KAVU_DICTSTORE_ITEM_MESSAGES_H_
#define KAVU_DICTSTORE_ITEM_MESSAGES_H_

namespace kavu::item_msg {

// 词长度不能为0！
inline constexpr char kWordEmpty[] =
    "\xB4\xCA\xB3\xA4\xB6\xC8\xB2\xBB\xC4\xDC\xCE\xAA" "0\xA3\xA1";

// 词长度超过标准规定长度！
inline constexpr char kWordTooLong[] =
    "\xB4\xCA\xB3\xA4\xB6\xC8\xB3\xAC\xB9\xFD\xB1\xEA\xD7\xBC\xB9\xE6\xB6\xA8\xB3\xA4\xB6\xC8"
    "\xA3\xA1";

// 词“%s”比上一个词“%s”小，不满足增序排列的要求！
inline constexpr char kWordOutOfOrder[] =
    "\xB4\xCA\xA1\xB0%s\xA1\xB1\xB1\xC8\xC9\xCF\xD2\xBB\xB8\xF6\xB4\xCA\xA1\xB0%s\xA1\xB1\xD0\xA1"
    "\xA3\xAC\xB2\xBB\xC2\xFA\xD7\xE3\xD4\xF6\xD0\xF2\xC5\xC5\xC1\xD0\xB5\xC4\xD2\xAA\xC7\xF3"
    "\xA3\xA1";

// 附加信息长度不能为0！
inline constexpr char kInfoEmpty[] =
    "\xB8\xBD\xBC\xD3\xD0\xC5\xCF\xA2\xB3\xA4\xB6\xC8\xB2\xBB\xC4\xDC\xCE\xAA" "0\xA3\xA1";

// 附加信息长度超过标准规定长度(255字节)！
inline constexpr char kInfoTooLong[] =
    "\xB8\xBD\xBC\xD3\xD0\xC5\xCF\xA2\xB3\xA4\xB6\xC8\xB3\xAC\xB9\xFD\xB1\xEA\xD7\xBC\xB9\xE6"
    "\xB6\xA8\xB3\xA4\xB6\xC8(255\xD7\xD6\xBD\xDA)\xA3\xA1";

// %s: no tab for word fre!
inline constexpr char kNoTabForWordFre[] = "%s: no tab for word fre!";

// word fre wrong!
inline constexpr char kWordFreWrong[] = "word fre wrong!";

// no tab for POS
inline constexpr char kNoTabForPos[] = "no tab for POS";

// pos_fre wrong
inline constexpr char kPosFreWrong[] = "pos_fre wrong";

// line too long: %s
inline constexpr char kLineTooLong[] = "line too long: %s";

// 行号有误！
inline constexpr char kLineNumberWrong[] = "\xD0\xD0\xBA\xC5\xD3\xD0\xCE\xF3\xA3\xA1";

// line index(%d) wrong!
inline constexpr char kLineIndexWrong[] = "line index(%d) wrong!";

}  // namespace kavu::item_msg

#endif  // KAVU_DICTSTORE_ITEM_MESSAGES_H_
