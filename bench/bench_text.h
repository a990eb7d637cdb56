// Real GBK text for benchmarks: the paragraphs of the tagged corpus with the
// paragraph ids, the "/tag" suffixes and the compound brackets stripped.
#ifndef KAVU_BENCH_BENCH_TEXT_H_
#define KAVU_BENCH_BENCH_TEXT_H_

#include <cstddef>
#include <string>
#include <vector>

namespace kavu::bench {

// At least min_bytes of text: the corpus paragraphs (CR LF after each) read
// from corpus_path and repeated as needed, or, when the file cannot be read,
// generated GBK text of ideographs, full-width punctuation and digits and some
// ASCII. *from_corpus tells which.
std::string Load_Bench_Text(const char* corpus_path, size_t min_bytes, bool* from_corpus);

// The paragraphs of such a text, each with its CR LF (the last one as it
// ends), in order: one segmentation call each.
std::vector<std::string> Split_Paragraphs(const std::string& text);

}  // namespace kavu::bench

#endif  // KAVU_BENCH_BENCH_TEXT_H_
