#include "segment/worker_pool.h"

#include <atomic>
#include <new>
#include <utility>

#include "platform/locks.h"

namespace kavu {

namespace {

platform::Mutex g_limit_mutex;
// Every semaphore made, the current one last; guarded by g_limit_mutex.
// Replacements are rare (Dict_Init_New, Reset_Threadnum), so keeping the old
// ones costs little and lets g_thread_limit be read without the lock.
std::vector<std::unique_ptr<platform::Semaphore>> g_limits;
std::atomic<platform::Semaphore*> g_thread_limit{nullptr};

bool Complete(const WorkerContext& ctx) {
  return ctx.scanner != nullptr && ctx.lattice != nullptr && ctx.workspace != nullptr;
}

}  // namespace

void WorkerPool::Fill(int32_t first, int32_t n, std::vector<WorkerContext>* slots) {
  for (int32_t i = first; i < n; ++i) {
    WorkerContext& ctx = (*slots)[static_cast<size_t>(i)];
    ctx.scanner = std::make_unique<TextScanner>();
    ctx.lattice = std::make_unique<WordLattice>();
    ctx.workspace = std::make_unique<DpWorkspace>();
  }
}

int32_t WorkerPool::Create(int32_t n) {
  platform::ShortLock lock(mutex_);
  slots_.clear();
  count_ = 0;
  if (n < 0) n = 0;
  try {
    std::vector<WorkerContext> slots(static_cast<size_t>(n));
    Fill(0, n, &slots);
    slots_ = std::move(slots);
    count_ = n;
    return 0;
  } catch (const std::bad_alloc&) {
    return -1;
  }
}

int32_t WorkerPool::Acquire(WorkerContext* ctx) {
  *ctx = WorkerContext{};
  platform::ShortLock lock(mutex_);
  if (count_ == 0) return -1;
  for (WorkerContext& slot : slots_) {
    if (slot.scanner != nullptr) {
      *ctx = std::move(slot);
      slot = WorkerContext{};
      return 1;
    }
  }
  return 0;
}

int32_t WorkerPool::Release(WorkerContext* ctx) {
  if (!Complete(*ctx)) return -1;
  platform::ShortLock lock(mutex_);
  if (count_ == 0) return -1;
  for (WorkerContext& slot : slots_) {
    if (slot.scanner != nullptr) continue;
    if (slot.lattice != nullptr || slot.workspace != nullptr) return -2;
    slot = std::move(*ctx);
    *ctx = WorkerContext{};
    return 1;
  }
  return 0;
}

int32_t WorkerPool::Grow(int32_t n) {
  platform::ShortLock lock(mutex_);
  if (n <= count_) return 2;
  try {
    std::vector<WorkerContext> slots(static_cast<size_t>(n));
    Fill(count_, n, &slots);
    for (int32_t i = 0; i < count_; ++i) {
      slots[static_cast<size_t>(i)] = std::move(slots_[static_cast<size_t>(i)]);
    }
    slots_ = std::move(slots);
    count_ = n;
    return 1;
  } catch (const std::bad_alloc&) {
    return -1;
  }
}

void WorkerPool::Destroy() {
  platform::ShortLock lock(mutex_);
  slots_.clear();
  count_ = 0;
}

int32_t WorkerPool::count() const {
  platform::ShortLock lock(mutex_);
  return count_;
}

WorkerPool& Worker_Pool() {
  static WorkerPool pool;
  return pool;
}

platform::Semaphore* Thread_Limit() { return g_thread_limit.load(std::memory_order_acquire); }

void Replace_Thread_Limit(int32_t permits) {
  auto fresh = std::make_unique<platform::Semaphore>(permits);
  platform::Lock lock(g_limit_mutex);
  g_limits.reserve(g_limits.size() + 1);  // the only step that can throw
  if (!g_limits.empty()) g_limits.back()->Close();
  g_thread_limit.store(fresh.get(), std::memory_order_release);
  g_limits.push_back(std::move(fresh));
}

int32_t Close_Current_Thread_Limit() {
  platform::Lock lock(g_limit_mutex);
  return !g_limits.empty() && g_limits.back()->Close() ? 1 : 0;
}

}  // namespace kavu
