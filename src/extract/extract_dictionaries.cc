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
  if (org_.load(std::memory_order_relaxed) == -1) {
    const int32_t handle = load(kOrgName);
    if (handle == -1) {
      Write_Log_Text(extract::msg::kOrgLoadFailed);
      return false;
    }
    org_.store(handle, std::memory_order_release);
  }
  if (sheng_.load(std::memory_order_relaxed) == -1) {
    const int32_t handle = load(kShengName);
    if (handle == -1) {
      Write_Log_Text(extract::msg::kShengLoadFailed);
      return false;
    }
    sheng_.store(handle, std::memory_order_release);
  }
  return true;
}

ExtractDictionaries& Extract_Dictionaries() {
  static ExtractDictionaries dictionaries;
  return dictionaries;
}

}  // namespace kavu
