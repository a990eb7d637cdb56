// The field types and organisation suffixes of information extraction, as
// X-macro lists of GBK strings (the UTF-8 text beside each), and the look-ups
// over the field type names. The exported tables AUTHOR_INFO_TYPE_KAVU and
// ORG_INFO_TYPE_KAVU are built from the same lists (src/exports/
// extract_exports.cc). Thread safety: constant data, pure functions.
#ifndef KAVU_EXTRACT_FIELD_TYPES_H_
#define KAVU_EXTRACT_FIELD_TYPES_H_

#include <cstdint>

// X(name) for the 30 field types, in index order.
#define KAVU_AUTHOR_TYPES(X) \
  X("\xD0\xD5\xC3\xFB") /*  0 姓名 */ \
  X("\xD0\xD4\xB1\xF0") /*  1 性别 */ \
  X("\xBC\xAE\xB9\xE1\xD2\xBB") /*  2 籍贯一 */ \
  X("\xBC\xAE\xB9\xE1\xB6\xFE") /*  3 籍贯二 */ \
  X("\xD1\xA7\xC0\xFA") /*  4 学历 */ \
  X("\xD1\xA7\xCE\xBB") /*  5 学位 */ \
  X("\xB3\xF6\xC9\xFA\xCA\xB1\xBC\xE4") /*  6 出生时间 */ \
  X("\xD1\xD0\xBE\xBF\xB7\xBD\xCF\xF2") /*  7 研究方向 */ \
  X("\xC1\xAA\xCF\xB5\xB7\xBD\xCA\xBD") /*  8 联系方式 */ \
  X("E-mail") /*  9 E-mail */ \
  X("\xCD\xA8\xD0\xC5\xB5\xD8\xD6\xB7") /* 10 通信地址 */ \
  X("\xD3\xCA\xB1\xE0") /* 11 邮编 */ \
  X("\xB5\xE7\xBB\xB0") /* 12 电话 */ \
  X("\xB1\xCF\xD2\xB5\xD1\xA7\xD0\xA3") /* 13 毕业学校 */ \
  X("\xB5\xB3\xC5\xC9") /* 14 党派 */ \
  X("\xC3\xF1\xD7\xE5") /* 15 民族 */ \
  X("\xD2\xBB\xBC\xB6\xBB\xFA\xB9\xB9\xC3\xFB") /* 16 一级机构名 */ \
  X("\xB6\xFE\xBC\xB6\xBB\xFA\xB9\xB9\xC3\xFB") /* 17 二级机构名 */ \
  X("\xC8\xFD\xBC\xB6\xBB\xFA\xB9\xB9\xC3\xFB") /* 18 三级机构名 */ \
  X("\xCB\xC4\xBC\xB6\xBB\xFA\xB9\xB9\xC3\xFB") /* 19 四级机构名 */ \
  X("\xB5\xA5\xCE\xBB\xCB\xF9\xD4\xDA\xCA\xA1") /* 20 单位所在省 */ \
  X("\xB5\xA5\xCE\xBB\xCB\xF9\xD4\xDA\xB3\xC7\xCA\xD0\xB5\xD8\xC7\xF8") /* 21 单位所在城市地区 */ \
  X("\xB5\xA5\xCE\xBB\xCD\xF8\xD6\xB7") /* 22 单位网址 */ \
  X("\xB5\xA5\xCE\xBB\xD3\xCA\xB1\xE0") /* 23 单位邮编 */ \
  X("\xD7\xA8\xD2\xB5\xBC\xBC\xCA\xF5\xD6\xB0\xB3\xC6") /* 24 专业技术职称 */ \
  X("\xD6\xB0\xCE\xF1") /* 25 职务 */ \
  X("\xC9\xE7\xBB\xE1\xD6\xB0\xCE\xF1") /* 26 社会职务 */ \
  X("\xCC\xD8\xCA\xE2\xD6\xB0\xCE\xF1") /* 27 特殊职务 */ \
  X("\xB1\xCF\xD2\xB5\xC4\xEA\xB7\xDD") /* 28 毕业年份 */ \
  X("\xBB\xFA\xB9\xB9\xC8\xAB\xB3\xC6") /* 29 机构全称 */

// X(suffix) for the 24 organisation suffixes, in table order.
#define KAVU_ORG_SUFFIXES(X) \
  X("\xB4\xF3\xD1\xA7") /*  0 大学 */ \
  X("\xD1\xA7\xD4\xBA") /*  1 学院 */ \
  X("\xCF\xB5") /*  2 系 */ \
  X("\xD1\xD0\xBE\xBF\xD4\xBA") /*  3 研究院 */ \
  X("\xD1\xD0\xBE\xBF\xCB\xF9") /*  4 研究所 */ \
  X("\xD1\xD0\xBE\xBF\xCA\xD2") /*  5 研究室 */ \
  X("\xD1\xD0\xBE\xBF\xD6\xD0\xD0\xC4") /*  6 研究中心 */ \
  X("\xCA\xB5\xD1\xE9\xCA\xD2") /*  7 实验室 */ \
  X("\xBD\xCC\xD1\xD0\xCA\xD2") /*  8 教研室 */ \
  X("\xD2\xBD\xD4\xBA") /*  9 医院 */ \
  X("\xBF\xC6") /* 10 科 */ \
  X("\xBC\xAF\xCD\xC5\xB9\xAB\xCB\xBE") /* 11 集团公司 */ \
  X("\xD1\xA7\xD0\xA3") /* 12 学校 */ \
  X("\xBE\xD6") /* 13 局 */ \
  X("\xBB\xFA\xB9\xB9\xC8\xAB\xB3\xC6") /* 14 机构全称 */ \
  X("\xB5\xB3\xD0\xA3") /* 15 党校 */ \
  X("\xD2\xBD\xD1\xA7\xB2\xBF") /* 16 医学部 */ \
  X("\xCD\xBC\xCA\xE9\xB9\xDD") /* 17 图书馆 */ \
  X("\xB5\xB5\xB0\xB8\xB9\xDD") /* 18 档案馆 */ \
  X("\xB2\xA9\xCE\xEF\xB9\xDD") /* 19 博物馆 */ \
  X("\xB3\xF6\xB0\xE6\xC9\xE7") /* 20 出版社 */ \
  X("\xD3\xCD\xCC\xEF") /* 21 油田 */ \
  X("\xB2\xBF") /* 22 部 */ \
  X(" ") /* 23   */

namespace kavu {

inline constexpr int32_t kAuthorTypeCount = 30;
inline constexpr int32_t kOrgSuffixCount = 24;
// The look-ups cover the indexes 0 to 28: "机构全称" is neither named nor found.
inline constexpr int32_t kLastNamedAuthorType = 28;

extern const char* const kAuthorTypeNames[kAuthorTypeCount];

// The name of field type `index` (0 to 28), or nullptr.
const char* Get_Author_Type_Name(int32_t index);

// The first index 0 to 28 whose name equals `name` byte for byte, or -1.
int32_t Get_Author_Type_Index(const char* name);

}  // namespace kavu

#endif  // KAVU_EXTRACT_FIELD_TYPES_H_
