// DictHandle: an ordered list of dictionary indices (registry slots), in the
// order the names were given; an index may appear more than once. A handle
// owns nothing but its list. It never changes after it is made, so any
// number of threads may read it.
#ifndef KAVU_DICTAPI_DICT_HANDLE_H_
#define KAVU_DICTAPI_DICT_HANDLE_H_

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace kavu {

class DictHandle {
 public:
  explicit DictHandle(std::vector<int32_t> indices) : indices_(std::move(indices)) {}

  const std::vector<int32_t>& indices() const { return indices_; }
  int32_t size() const { return static_cast<int32_t>(indices_.size()); }
  bool empty() const { return indices_.empty(); }
  int32_t operator[](int32_t i) const { return indices_[static_cast<size_t>(i)]; }

 private:
  std::vector<int32_t> indices_;
};

}  // namespace kavu

#endif  // KAVU_DICTAPI_DICT_HANDLE_H_
