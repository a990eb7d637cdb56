#include "text_cut.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_map>

namespace kavu_python {
namespace {

// A piece is whole lines of about this many bytes (a longer line is a piece
// of its own): big enough that most texts are one piece, whose words need
// no merging, small enough that the buffers of a call stay a few MB.
// Several threads take smaller pieces, so that each gets a share of a text
// of moderate size.
constexpr size_t kPieceBytes = size_t{1} << 20;
constexpr size_t kSmallestSharedPiece = size_t{1} << 14;
constexpr size_t kPiecesPerThread = 4;

struct Piece {
  size_t begin = 0;
  size_t end = 0;
  bool zero = false;  // one zero character
};

// What the engine gave for one piece, its words found in the UTF-8 text.
struct PieceWords {
  CutStatus status = CutStatus::kOk;
  std::vector<Slice> vocabulary;
  std::vector<int32_t> ids;
  std::vector<int16_t> tags;
};

// The buffers of the engine calls, kept by each thread between calls.
struct CallBuffers {
  std::string gb;
  std::vector<char> words;
  std::vector<int32_t> ids;
  std::vector<int16_t> tags;
  std::vector<size_t> word_bytes;
};

template <typename T>
T* At_Least(std::vector<T>* buffer, size_t size) {
  if (buffer->size() < size) buffer->resize(size);
  return buffer->data();
}

std::vector<Piece> Split_Pieces(std::string_view text, size_t target) {
  std::vector<Piece> pieces;
  size_t at = 0;
  while (at < text.size()) {
    if (text[at] == '\0') {
      pieces.push_back({at, at + 1, true});
      ++at;
      continue;
    }
    const void* zero = std::memchr(text.data() + at, '\0', text.size() - at);
    const size_t run_end = zero != nullptr ? static_cast<size_t>(static_cast<const char*>(zero) - text.data())
                                           : text.size();
    while (at < run_end) {
      size_t end = run_end;
      if (run_end - at > target) {
        const void* lf = std::memchr(text.data() + at + target, '\n', run_end - at - target);
        if (lf != nullptr) end = static_cast<size_t>(static_cast<const char*>(lf) - text.data()) + 1;
      }
      pieces.push_back({at, end, false});
      at = end;
    }
  }
  return pieces;
}

// Finds each word of the engine's output (ids into the distinct words of
// `words`) in the GB18030 text `gb` and in the UTF-8 text it was made
// from, which starts at `utf8_begin` of `utf8`; each distinct word's slice
// is the one of its first occurrence.
CutStatus Find_Words(std::string_view utf8, size_t utf8_begin, std::string_view gb, const char* words,
                     int32_t distinct, CallBuffers* buffers, PieceWords* out) {
  size_t* word_bytes = At_Least(&buffers->word_bytes, static_cast<size_t>(distinct));
  for (int32_t i = 0; i < distinct; ++i) {
    word_bytes[i] = std::strlen(words);
    words += word_bytes[i] + 1;
  }
  const auto* g = reinterpret_cast<const unsigned char*>(gb.data());
  const unsigned char* const g_end = g + gb.size();
  const auto* const u_base = reinterpret_cast<const unsigned char*>(utf8.data());
  const unsigned char* u = u_base + utf8_begin;
  for (const int32_t id : out->ids) {
    if (id < 0 || id >= distinct || word_bytes[id] > static_cast<size_t>(g_end - g)) {
      return CutStatus::kNotCovered;
    }
    const unsigned char* const word_end = g + word_bytes[id];
    const unsigned char* const u_word = u;
    while (g < word_end) {
      g += Gb18030_Char_Bytes(g);
      u += Utf8_Char_Bytes(*u);
    }
    if (g != word_end) return CutStatus::kNotCovered;
    if (static_cast<size_t>(id) == out->vocabulary.size()) {
      out->vocabulary.push_back({static_cast<size_t>(u_word - u_base), static_cast<size_t>(u - u_word)});
    } else if (static_cast<size_t>(id) > out->vocabulary.size()) {
      return CutStatus::kNotCovered;
    }
  }
  return g == g_end ? CutStatus::kOk : CutStatus::kNotCovered;
}

void Cut_Piece(const CutRequest& request, std::string_view utf8, const Piece& piece, PieceWords* out) {
  if (piece.zero) {
    out->vocabulary = {{piece.begin, 1}};
    out->ids = {0};
    out->tags = {request.zero_tag};
    return;
  }
  thread_local CallBuffers buffers;
  buffers.gb.clear();
  request.encoder->Encode(utf8.substr(piece.begin, piece.end - piece.begin), &buffers.gb);
  const size_t size = buffers.gb.size();
  if (size > (INT32_MAX - 1) / 2) {
    out->status = CutStatus::kLineTooLong;
    return;
  }
  // The capacities that always suffice (KAVU.h).
  const auto words_capacity = static_cast<int32_t>(2 * size + 1);
  const auto capacity = static_cast<int32_t>(size + 1);
  char* words = At_Least(&buffers.words, static_cast<size_t>(words_capacity));
  int32_t* ids = At_Least(&buffers.ids, static_cast<size_t>(capacity));
  int16_t* tags = At_Least(&buffers.tags, static_cast<size_t>(capacity));
  int32_t distinct = 0;
  int32_t used = 0;
  const int32_t count = request.sect_text(buffers.gb.data(), static_cast<int32_t>(size), request.handle,
                                          request.mode, request.recognition, words, words_capacity, ids,
                                          tags, capacity, &distinct, &used);
  if (count < 0) {
    out->status = CutStatus::kEngineFailed;
    return;
  }
  out->ids.assign(ids, ids + count);
  out->tags.assign(tags, tags + count);
  out->vocabulary.reserve(static_cast<size_t>(distinct));
  out->status = Find_Words(utf8, piece.begin, buffers.gb, words, distinct, &buffers, out);
}

// Cuts every piece, on up to `threads` threads (this one among them).
void Cut_Pieces(const CutRequest& request, std::string_view utf8, const std::vector<Piece>& pieces,
                std::vector<PieceWords>* done) {
  std::atomic<size_t> next{0};
  std::atomic<bool> out_of_memory{false};
  auto work = [&] {
    try {
      for (size_t i = next++; i < pieces.size(); i = next++) Cut_Piece(request, utf8, pieces[i], &(*done)[i]);
    } catch (const std::bad_alloc&) {
      out_of_memory = true;
      next = pieces.size();
    }
  };
  std::vector<std::thread> helpers;
  const size_t threads = std::min(pieces.size(), static_cast<size_t>(std::max(request.threads, 1)));
  try {
    for (size_t i = 1; i < threads; ++i) helpers.emplace_back(work);
  } catch (const std::system_error&) {
    // Fewer threads than asked: the ones there share the pieces.
  }
  work();
  for (std::thread& helper : helpers) helper.join();
  if (out_of_memory) throw std::bad_alloc();
}

// One result from the pieces' results: a word that several pieces have is
// one entry of the vocabulary.
CutResult Merge(std::string_view utf8, std::vector<PieceWords>* done) {
  CutResult result;
  for (const PieceWords& piece : *done) {
    if (piece.status != CutStatus::kOk) {
      result.status = piece.status;
      return result;
    }
  }
  if (done->size() == 1) {
    PieceWords& only = done->front();
    result.vocabulary = std::move(only.vocabulary);
    result.ids = std::move(only.ids);
    result.tags = std::move(only.tags);
    return result;
  }
  size_t words = 0;
  for (const PieceWords& piece : *done) words += piece.ids.size();
  result.ids.reserve(words);
  result.tags.reserve(words);
  std::unordered_map<std::string_view, int32_t> numbers;
  std::vector<int32_t> number_of;  // a piece's word number -> the result's
  for (PieceWords& piece : *done) {
    number_of.resize(piece.vocabulary.size());
    for (size_t i = 0; i < piece.vocabulary.size(); ++i) {
      const Slice slice = piece.vocabulary[i];
      const auto [found, added] = numbers.try_emplace(utf8.substr(slice.begin, slice.size),
                                                      static_cast<int32_t>(result.vocabulary.size()));
      if (added) result.vocabulary.push_back(slice);
      number_of[i] = found->second;
    }
    for (const int32_t id : piece.ids) result.ids.push_back(number_of[static_cast<size_t>(id)]);
    result.tags.insert(result.tags.end(), piece.tags.begin(), piece.tags.end());
    piece = PieceWords();  // its memory is no longer needed
  }
  return result;
}

}  // namespace

CutResult Cut_Text(const CutRequest& request, std::string_view utf8) {
  const size_t threads = static_cast<size_t>(std::max(request.threads, 1));
  const size_t target =
      threads == 1 ? kPieceBytes
                   : std::clamp(utf8.size() / (threads * kPiecesPerThread), kSmallestSharedPiece, kPieceBytes);
  const std::vector<Piece> pieces = Split_Pieces(utf8, target);
  std::vector<PieceWords> done(pieces.size());
  Cut_Pieces(request, utf8, pieces, &done);
  return Merge(utf8, &done);
}

std::vector<TaggedWord> Group_By_Tag(CutResult* result) {
  std::vector<TaggedWord> pairs;
  std::unordered_map<uint64_t, int32_t> numbers;  // word << 16 | tag -> number of the pair
  for (size_t k = 0; k < result->ids.size(); ++k) {
    const TaggedWord word{result->ids[k], result->tags[k]};
    const uint64_t key = static_cast<uint64_t>(static_cast<uint32_t>(word.word)) << 16 |
                         static_cast<uint16_t>(word.tag);
    const auto [found, added] = numbers.try_emplace(key, static_cast<int32_t>(pairs.size()));
    if (added) pairs.push_back(word);
    result->ids[k] = found->second;
  }
  result->tags = {};
  return pairs;
}

}  // namespace kavu_python
