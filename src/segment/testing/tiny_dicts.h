// Test helper: the tiny default dictionaries of the segmentation tests,
// written as index files into a directory:
// - "sys_dynamicprg_dic": a flat tag model (every start and transition
//   score 0), except that the tags in `impossible_starts` cannot begin a body;
// - "sys_general_dic": 中 (1, 10), 国 (2, 10), 中国 (22, 20), 人 (20, 20),
//   国人 (21, 10), as (tag, scaled frequency), each list ending with the
//   word-frequency pair as index building writes it;
// - "user_dic": 中国 (23, 20); "rev_dic": 人国 and 国中 (for mode 2).
// Test code only.
#ifndef KAVU_SEGMENT_TESTING_TINY_DICTS_H_
#define KAVU_SEGMENT_TESTING_TINY_DICTS_H_

#include <set>
#include <string>

namespace kavu::testing {

// Writes the tag model's ".dic" and ".ndx" into `dir`.
void Write_Tiny_Tag_Model(const std::string& dir, const std::set<int>& impossible_starts = {});

// Writes the three word dictionaries into `dir`.
void Write_Tiny_Word_Dicts(const std::string& dir);

}  // namespace kavu::testing

#endif  // KAVU_SEGMENT_TESTING_TINY_DICTS_H_
