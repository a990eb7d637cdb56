#include "recognize/char_model.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>

#include "recognize/char_codes.h"
#include "recognize/char_features.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kavu {

namespace {

constexpr char kMagic[8] = {'K', 'A', 'V', 'U', 'C', 'H', 'M', '9'};
constexpr uint32_t kMinBucketBits = 8;
constexpr uint32_t kMaxBucketBits = 24;
constexpr int32_t kImpossible = -1000000000;

uint64_t Fnv1a(std::string_view bytes) {
  uint64_t h = 0xCBF29CE484222325ull;
  for (const char c : bytes) {
    h ^= static_cast<uint8_t>(c);
    h *= 0x100000001B3ull;
  }
  return h;
}

template <typename T>
void Put(std::string* out, T value) {
  unsigned char bytes[sizeof(T)];
  auto bits = static_cast<std::make_unsigned_t<T>>(value);
  for (size_t i = 0; i < sizeof(T); ++i) {
    bytes[i] = static_cast<unsigned char>(bits & 0xFF);
    bits = static_cast<std::make_unsigned_t<T>>(bits >> 4 >> 4);
  }
  out->append(reinterpret_cast<const char*>(bytes), sizeof(T));
}

// Reads the fields of a model file in order from a Source (size() and
// Read(char*, n)), keeping the FNV-1a hash of what it read, so a file is
// checked and parsed in one pass without a copy of it in memory.
template <typename Source>
class FieldReader {
 public:
  explicit FieldReader(Source* source) : source_(source), left_(source->size()) {}

  bool Bytes(char* out, size_t n) {
    if (left_ < n || !source_->Read(out, n)) return false;
    left_ -= n;
    for (size_t i = 0; i < n; ++i) {
      hash_ ^= static_cast<uint8_t>(out[i]);
      hash_ *= 0x100000001B3ull;
    }
    return true;
  }
  template <typename T>
  bool Get(T* value) {
    char bytes[sizeof(T)];
    if (!Bytes(bytes, sizeof(T))) return false;
    std::make_unsigned_t<T> bits = 0;
    for (size_t i = sizeof(T); i-- > 0;) {
      bits = static_cast<std::make_unsigned_t<T>>(bits << 4 << 4 | static_cast<uint8_t>(bytes[i]));
    }
    *value = static_cast<T>(bits);
    return true;
  }
  // Bytes not read yet.
  size_t left() const { return left_; }
  uint64_t hash() const { return hash_; }
  // The checksum at the end, read without hashing it.
  bool Checksum(uint64_t* value) {
    const uint64_t hash = hash_;
    const bool ok = Get(value);
    hash_ = hash;
    return ok;
  }

 private:
  Source* source_;
  size_t left_;
  uint64_t hash_ = 0xCBF29CE484222325ull;
};

struct StringSource {
  std::string_view bytes;
  size_t size() const { return bytes.size(); }
  bool Read(char* out, size_t n) {
    std::memcpy(out, bytes.data(), n);
    bytes.remove_prefix(n);
    return true;
  }
};

struct FileSource {
  std::ifstream* in;
  size_t bytes;
  size_t size() const { return bytes; }
  bool Read(char* out, size_t n) { return static_cast<bool>(in->read(out, static_cast<std::streamsize>(n))); }
};

// A table of 16-bit weights, read straight into `table` (sized); little-endian in the file.
template <typename Reader>
bool Read_Table(Reader* in, std::vector<int16_t>* table) {
  if (!in->Bytes(reinterpret_cast<char*>(table->data()), table->size() * sizeof(int16_t))) return false;
  if constexpr (std::endian::native == std::endian::big) {
    for (int16_t& w : *table) {
      const auto u = static_cast<uint16_t>(w);
      w = static_cast<int16_t>(static_cast<uint16_t>(u << 8 | u >> 8));
    }
  }
  return true;
}

template <typename Source>
bool Parse_Model(Source* source, CharModel* out, std::string* why) {
  const auto fail = [&](const char* reason) {
    *why = reason;
    return false;
  };
  FieldReader<Source> in(source);
  char magic[sizeof(kMagic)];
  if (in.left() < sizeof(kMagic) + sizeof(uint64_t) || !in.Bytes(magic, sizeof(magic)) ||
      std::memcmp(magic, kMagic, sizeof(kMagic)) != 0) {
    return fail("not a character model file");
  }
  CharModel m;
  if (!in.Get(&m.bucket_bits) || m.bucket_bits < kMinBucketBits || m.bucket_bits > kMaxBucketBits) {
    return fail("bad table size");
  }
  bool ok = true;
  for (int32_t& s : m.start) ok = ok && in.Get(&s);
  for (auto& row : m.transition) {
    for (int32_t& t : row) ok = ok && in.Get(&t);
  }
  const size_t weights = (size_t{1} << m.bucket_bits) * kCharLabels;
  if (!ok || in.left() < weights * sizeof(int16_t) + sizeof(uint64_t)) return fail("truncated weights");
  m.weights.resize(weights);
  if (!Read_Table(&in, &m.weights)) return fail("truncated weights");
  for (int32_t& p : m.tag_prior) ok = ok && in.Get(&p);
  for (auto& row : m.tag_unseen) {
    for (int32_t& u : row) ok = ok && in.Get(&u);
  }
  uint32_t entries = 0;
  if (!ok || !in.Get(&entries) || in.left() < size_t{entries} * 10 + sizeof(uint32_t) + sizeof(uint64_t)) {
    return fail("bad tag table (truncated or damaged)");
  }
  m.tag_scores.resize(entries);
  for (TagFeatureScore& s : m.tag_scores) {
    in.Get(&s.key);
    in.Get(&s.tag);
    in.Get(&s.score);
  }
  uint32_t names = 0;
  constexpr size_t kNameBytes = sizeof(uint32_t) + 5 * sizeof(int16_t);
  if (!in.Get(&names) || in.left() < size_t{names} * kNameBytes + sizeof(uint32_t) + sizeof(uint64_t)) {
    return fail("bad name table (truncated or damaged)");
  }
  std::vector<NameChar> name_chars(names);
  for (NameChar& c : name_chars) {
    in.Get(&c.code);
    in.Get(&c.surname);
    in.Get(&c.given_first);
    in.Get(&c.given_last);
    in.Get(&c.given_single);
    in.Get(&c.foreign);
  }
  if (!in.Get(&m.tagger_bits) || (m.tagger_bits != 0 && (m.tagger_bits < kMinBucketBits || m.tagger_bits > kMaxBucketBits))) {
    return fail("bad tagger size");
  }
  const size_t tagger = m.tagger_bits == 0 ? 0 : size_t{1} << m.tagger_bits;
  if (in.left() < tagger + sizeof(uint32_t) + sizeof(uint64_t)) {
    return fail("bad tagger (truncated or damaged)");
  }
  m.tagger_weights.resize(tagger);
  if (!in.Bytes(reinterpret_cast<char*>(m.tagger_weights.data()), tagger)) return fail("truncated tagger");
  uint32_t blocks = 0;
  if (!in.Get(&blocks) || in.left() != size_t{blocks} * sizeof(uint64_t) + sizeof(uint64_t)) {
    return fail("bad lexicon (truncated or damaged)");
  }
  std::vector<uint64_t> lexicon(blocks);
  for (uint64_t& b : lexicon) in.Get(&b);
  uint64_t checksum = 0;
  if (!in.Checksum(&checksum) || checksum != in.hash()) return fail("checksum mismatch (truncated or damaged)");
  for (const TagFeatureScore& s : m.tag_scores) {
    if (s.tag >= kGuessTagCount) return fail("bad tag in the tag table");
  }
  const auto by_key = [](const TagFeatureScore& a, const TagFeatureScore& b) {
    return a.key != b.key ? a.key < b.key : a.tag < b.tag;
  };
  if (!std::is_sorted(m.tag_scores.begin(), m.tag_scores.end(), by_key)) return fail("unsorted tag table");
  if (!m.names.Assign(std::move(name_chars))) return fail("bad name table");
  if (!m.lexicon.Assign(std::move(lexicon))) return fail("bad lexicon size");
  *out = std::move(m);
  return true;
}

}  // namespace

void Tag_Feature_Keys(const uint32_t* codes, int32_t n, uint32_t* keys) {
  const uint32_t first = codes[0];
  const uint32_t last = codes[n - 1];
  const uint32_t kinds = static_cast<uint32_t>(Kind_Of_Code(first)) << 4 |
                         static_cast<uint32_t>(Kind_Of_Code(last));
  const uint64_t values[kTagFeatureCount] = {first, last, static_cast<uint64_t>(std::min(n, 6)), kinds};
  for (int32_t f = 0; f < kTagFeatureCount; ++f) {
    keys[f] = static_cast<uint32_t>(Feature_Hash(100 + static_cast<uint32_t>(f), values[f], 0) >> 32);
  }
}

std::string CharModel::Serialize() const {
  std::string out(kMagic, sizeof(kMagic));
  Put<uint32_t>(&out, bucket_bits);
  for (const int32_t s : start) Put<int32_t>(&out, s);
  for (const auto& row : transition) {
    for (const int32_t t : row) Put<int32_t>(&out, t);
  }
  for (const int16_t w : weights) Put<int16_t>(&out, w);
  for (const int32_t p : tag_prior) Put<int32_t>(&out, p);
  for (const auto& row : tag_unseen) {
    for (const int32_t u : row) Put<int32_t>(&out, u);
  }
  Put<uint32_t>(&out, static_cast<uint32_t>(tag_scores.size()));
  for (const TagFeatureScore& s : tag_scores) {
    Put<uint32_t>(&out, s.key);
    Put<uint16_t>(&out, s.tag);
    Put<int32_t>(&out, s.score);
  }
  Put<uint32_t>(&out, static_cast<uint32_t>(names.chars().size()));
  for (const NameChar& c : names.chars()) {
    Put<uint32_t>(&out, c.code);
    Put<int16_t>(&out, c.surname);
    Put<int16_t>(&out, c.given_first);
    Put<int16_t>(&out, c.given_last);
    Put<int16_t>(&out, c.given_single);
    Put<int16_t>(&out, c.foreign);
  }
  Put<uint32_t>(&out, tagger_bits);
  out.append(reinterpret_cast<const char*>(tagger_weights.data()), tagger_weights.size());
  Put<uint32_t>(&out, static_cast<uint32_t>(lexicon.blocks().size()));
  for (const uint64_t b : lexicon.blocks()) Put<uint64_t>(&out, b);
  Put<uint64_t>(&out, Fnv1a(out));
  return out;
}

bool CharModel::Parse(std::string_view bytes, std::string* why) {
  StringSource source{bytes};
  return Parse_Model(&source, this, why);
}

bool CharModel::Read_File(const std::string& path, std::string* why) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    *why = "cannot be read";
    return false;
  }
  const std::streamoff size = in.tellg();
  in.seekg(0);
  FileSource source{&in, size > 0 ? static_cast<size_t>(size) : 0};
  return Parse_Model(&source, this, why);
}

void Best_Labels(const int32_t* emit, int32_t n, const int32_t* start,
                 const int32_t (*transition)[kCharLabels], std::vector<int32_t>* scratch,
                 uint8_t* labels) {
  if (n <= 0) return;
  const auto size = static_cast<size_t>(n) * kCharLabels;
  if (scratch->size() < 2 * size) scratch->resize(2 * size);
  int32_t* best = scratch->data();
  int32_t* back = best + size;
  for (int32_t y = 0; y < kCharLabels; ++y) best[y] = Label_Starts(y) ? start[y] + emit[y] : kImpossible;
  // Every label is reachable from the second character on (the first may be
  // B or S), so an impossible start only loses the comparisons.
  for (int32_t i = 1; i < n; ++i) {
    const auto at = static_cast<size_t>(i) * kCharLabels;
    const int32_t* prev = best + at - kCharLabels;
    for (int32_t y = 0; y < kCharLabels; ++y) {
      // The two labels y may follow: E and S before B or S, else B and M.
      const int32_t a = Label_Starts(y) ? kLabelE : kLabelB;
      const int32_t from_a = prev[a] + transition[a][y];
      const int32_t from_next = prev[a + 1] + transition[a + 1][y];
      const bool next = from_next > from_a;
      best[at + static_cast<size_t>(y)] = (next ? from_next : from_a) + emit[at + static_cast<size_t>(y)];
      back[at + static_cast<size_t>(y)] = next ? a + 1 : a;
    }
  }
  const int32_t* last = best + static_cast<size_t>(n - 1) * kCharLabels;
  int32_t y = n == 1 || last[kLabelS] >= last[kLabelE] ? kLabelS : kLabelE;
  for (int32_t i = n - 1; i >= 0; --i) {
    labels[i] = static_cast<uint8_t>(y);
    if (i > 0) y = back[static_cast<size_t>(i) * kCharLabels + static_cast<size_t>(y)];
  }
}

int32_t CharModel::Sure_Single_Margin() const {
  int32_t low = start[0];
  int32_t high = start[0];
  const auto see = [&](int32_t score) {
    low = std::min(low, score);
    high = std::max(high, score);
  };
  for (const int32_t s : start) see(s);
  for (const auto& row : transition) {
    for (const int32_t t : row) see(t);
  }
  return (high - low);
}

void CharModel::Emissions(const FeatureText& text, const uint8_t* dict, const uint8_t* lexicon, int32_t first,
                          int32_t end, int32_t* emit) const {
  static_assert(kCharLabels == 4 && kCharFeatureCount % 2 == 1);
  uint32_t buckets[kCharFeatureCount];
  for (int32_t i = first; i < end; ++i) {
    Char_Features(text, dict, lexicon, i, bucket_bits, buckets);
    const int16_t* w = weights.data();
    int32_t* e = emit + static_cast<size_t>(i) * kCharLabels;
#if defined(__SSE2__)
    // Two buckets' weights interleaved, then multiplied by 1 and added in
    // pairs: the four label sums of both buckets in one step.
    const auto row = [w](uint32_t b) {
      return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(w + static_cast<size_t>(b) * kCharLabels));
    };
    const __m128i ones = _mm_set1_epi16(1);
    __m128i sum = _mm_madd_epi16(_mm_unpacklo_epi16(row(buckets[0]), _mm_setzero_si128()), ones);
    for (int32_t f = 1; f < kCharFeatureCount; f += 2) {
      sum = _mm_add_epi32(sum, _mm_madd_epi16(_mm_unpacklo_epi16(row(buckets[f]), row(buckets[f + 1])), ones));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(e), sum);
#else
    std::fill(e, e + kCharLabels, 0);
    for (const uint32_t b : buckets) {
      for (int32_t y = 0; y < kCharLabels; ++y) e[y] += w[static_cast<size_t>(b) * kCharLabels + static_cast<size_t>(y)];
    }
#endif
  }
}

// A word's candidate tags are weighed from one cache line per feature.
static_assert(kTaggerRowSlots * sizeof(decltype(CharModel::tagger_weights)::value_type) == platform::kCacheLineBytes);

int32_t CharModel::Best_Tag(const uint64_t* keys, const int16_t* tags, int32_t count) const {
  if (tagger_bits == 0 || count <= 1) return count > 0 ? tags[0] : -1;
  int32_t best = tags[0];
  int32_t best_score = 0;
  for (int32_t c = 0; c < count; ++c) {
    int32_t score = 0;
    for (int32_t f = 0; f < kTaggerFeatureCount; ++f) {
      score += tagger_weights[Tagger_Bucket(keys[f], tags[c], tagger_bits)];
    }
    if (c == 0 || score > best_score) {
      best = tags[c];
      best_score = score;
    }
  }
  return best;
}

int32_t CharModel::Guess_Tags(const uint32_t* codes, int32_t n, TagGuess* out, int32_t max) const {
  if (n <= 0 || max <= 0) return 0;
  int32_t score[kGuessTagCount];
  std::copy(std::begin(tag_prior), std::end(tag_prior), score);
  uint32_t keys[kTagFeatureCount];
  Tag_Feature_Keys(codes, n, keys);
  for (int32_t f = 0; f < kTagFeatureCount; ++f) {
    int32_t feature[kGuessTagCount];
    std::copy(std::begin(tag_unseen[f]), std::end(tag_unseen[f]), feature);
    auto it = std::lower_bound(tag_scores.begin(), tag_scores.end(), keys[f],
                               [](const TagFeatureScore& s, uint32_t key) { return s.key < key; });
    for (; it != tag_scores.end() && it->key == keys[f]; ++it) feature[it->tag] = it->score;
    for (int32_t t = 0; t < kGuessTagCount; ++t) {
      if (score[t] != kNoTag) score[t] += feature[t];
    }
  }
  // Probabilities relative to the best tag, then normalised.
  int32_t top = kNoTag;
  for (const int32_t s : score) top = std::max(top, s);
  if (top == kNoTag) return 0;
  double total = 0;
  for (const int32_t s : score) {
    if (s != kNoTag) total += std::pow(10.0, (s - top) / 100.0);
  }
  int32_t count = 0;
  for (int32_t k = 0; k < max; ++k) {
    int32_t pick = -1;
    for (int32_t t = 0; t < kGuessTagCount; ++t) {
      const bool taken = std::any_of(out, out + count, [&](const TagGuess& g) { return g.tag == t; });
      if (!taken && score[t] != kNoTag && (pick < 0 || score[t] > score[pick])) pick = t;
    }
    if (pick < 0 || score[pick] < top - 100) break;  // less than a tenth as likely
    const double p = std::pow(10.0, (score[pick] - top) / 100.0) / total;
    out[count++] = TagGuess{static_cast<int16_t>(pick), static_cast<int32_t>(std::floor(10 * std::log10(p)))};
  }
  return count;
}

}  // namespace kavu
