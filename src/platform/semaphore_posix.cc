#include "platform/semaphore.h"

namespace kavu::platform {

Semaphore::Semaphore(int32_t permits) : permits_(permits < 0 ? 0 : permits) {}

bool Semaphore::Acquire() {
  std::unique_lock<std::mutex> lock(mutex_);
  cv_.wait(lock, [this] { return closed_ || permits_ > 0; });
  if (closed_) return false;
  --permits_;
  return true;
}

void Semaphore::Release(int32_t count) {
  if (count < 1) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    permits_ += count;
  }
  cv_.notify_all();
}

bool Semaphore::Close() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (closed_) return false;
    closed_ = true;
  }
  cv_.notify_all();
  return true;
}

bool Semaphore::closed() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return closed_;
}

int32_t Semaphore::available() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return permits_;
}

}  // namespace kavu::platform
