// ExtractDictionaries: the handles of the "org" and "sheng" dictionaries,
// -1 until the first successful load, loaded lazily by the first extraction
// call and kept until the process ends. A failed load leaves the handle at
// -1, so the next call tries again.
// Thread safety: Ensure_Loaded may be called from any number of threads;
// each dictionary is loaded by one of them while the others wait.
#ifndef KAVU_EXTRACT_EXTRACT_DICTIONARIES_H_
#define KAVU_EXTRACT_EXTRACT_DICTIONARIES_H_

#include <atomic>
#include <cstdint>
#include <mutex>

namespace kavu {

class ExtractDictionaries {
 public:
  using LoadFn = int32_t (*)(const char* name);

  ExtractDictionaries() = default;
  ExtractDictionaries(const ExtractDictionaries&) = delete;
  ExtractDictionaries& operator=(const ExtractDictionaries&) = delete;

  // Loads "org", then "sheng", unless loaded. False, with "无法加载机构名词典"
  // or "无法加载省名词典" in the log, when one cannot be loaded.
  bool Ensure_Loaded(LoadFn load);

  int32_t org() const { return org_.load(std::memory_order_acquire); }
  int32_t sheng() const { return sheng_.load(std::memory_order_acquire); }

 private:
  // Loads `name` into *handle unless it holds one; logs `failure` when the
  // load gives -1. REQUIRES: mutex_ held.
  static bool Load_Once(LoadFn load, const char* name, const char* failure,
                        std::atomic<int32_t>* handle);

  std::mutex mutex_;
  std::atomic<int32_t> org_{-1};
  std::atomic<int32_t> sheng_{-1};
};

// The process-wide instance used by the extraction exports.
ExtractDictionaries& Extract_Dictionaries();

}  // namespace kavu

#endif  // KAVU_EXTRACT_EXTRACT_DICTIONARIES_H_
