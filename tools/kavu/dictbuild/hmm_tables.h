// jieba's part-of-speech HMM, read from the Python literal files that the
// package ships (posseg/prob_start.py and posseg/prob_trans.py):
//
//   P={('B', 'a'): -4.76, ('S', 'a'): -3.90, ...}                 start
//   P={('B', 'a'): {('E', 'a'): -0.005, ('M', 'a'): -5.28}, ...}  transitions
//
// A state is a character position in its word (B begin, M middle, E end,
// S single-character word) with the word's tag; values are natural
// logarithms, -3.14e+100 standing for impossible.
#ifndef KAVU_TOOLS_KAVU_DICTBUILD_HMM_TABLES_H_
#define KAVU_TOOLS_KAVU_DICTBUILD_HMM_TABLES_H_

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace kavu::dictbuild {

using HmmState = std::pair<char, std::string>;  // position B/M/E/S, jieba tag

struct HmmTables {
  std::map<HmmState, double> start;
  std::map<HmmState, std::map<HmmState, double>> trans;
};

// Parse the text of prob_start.py into tables->start, of prob_trans.py
// into tables->trans. False (with a short ASCII reason) when the text is
// not a literal of that shape.
bool Parse_Hmm_Start(std::string_view text, HmmTables* tables, std::string* error);
bool Parse_Hmm_Trans(std::string_view text, HmmTables* tables, std::string* error);

}  // namespace kavu::dictbuild

#endif  // KAVU_TOOLS_KAVU_DICTBUILD_HMM_TABLES_H_
