#include "platform/semaphore.h"

namespace kavu::platform {

Semaphore::Semaphore(int32_t permits) : permits_(permits < 0 ? 0 : permits) {}

bool Semaphore::Try_Take() {
  int32_t permits = permits_.load();
  while (permits > 0) {
    if (permits_.compare_exchange_weak(permits, permits - 1)) return true;
  }
  return false;
}

bool Semaphore::Acquire() {
  if (closed()) return false;
  if (Try_Take()) return true;
  std::unique_lock<std::mutex> lock(mutex_);
  // Counted before the next look at the permits, and Release counts its
  // permits before it looks at the waiters (both sequentially consistent):
  // either this caller sees the permit or the releaser sees this caller.
  waiters_.fetch_add(1);
  bool taken = false;
  while (!closed() && !(taken = Try_Take())) cv_.wait(lock);
  waiters_.fetch_sub(1);
  return taken;
}

void Semaphore::Release(int32_t count) {
  if (count < 1) return;
  permits_.fetch_add(count);
  if (waiters_.load() > 0) Wake_Waiters();
}

bool Semaphore::Close() {
  if (closed_.exchange(true)) return false;
  Wake_Waiters();
  return true;
}

void Semaphore::Wake_Waiters() {
  { std::lock_guard<std::mutex> lock(mutex_); }
  cv_.notify_all();
}

}  // namespace kavu::platform
