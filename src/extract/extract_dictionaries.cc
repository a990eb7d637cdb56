#include "extract/extract_dictionaries.h"

#include "diag/write_log.h"
#include "extract/messages.h"

namespace kavu {
namespace {

constexpr char kOrgName[] = "org";
constexpr char kShengName[] = "sheng";

}  // namespace

bool ExtractDictionaries::Ensure_Loaded(LoadFn load) {
  if (org() != -1 && sheng() != -1) return true;
  std::lock_guard<std::mutex> lock(mutex_);
  return Load_Once(load, kOrgName, extract::msg::kOrgLoadFailed, &org_) &&
         Load_Once(load, kShengName, extract::msg::kShengLoadFailed, &sheng_);
}

bool ExtractDictionaries::Load_Once(LoadFn load, const char* name, const char* failure,
                                    std::atomic<int32_t>* handle) {
  if (handle->load(std::memory_order_relaxed) != -1) return true;
  const int32_t loaded = load(name);
  if (loaded == -1) {
    Write_Log_Text(failure);
    return false;
  }
  handle->store(loaded, std::memory_order_release);
  return true;
}

ExtractDictionaries& Extract_Dictionaries() {
  static ExtractDictionaries dictionaries;
  return dictionaries;
}

}  // namespace kavu
