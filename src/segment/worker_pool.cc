#include "segment/worker_pool.h"

#include <new>
#include <utility>

namespace kavu {

namespace {

platform::Mutex g_limit_mutex;
std::shared_ptr<platform::Semaphore> g_thread_limit;  // guarded by g_limit_mutex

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
  platform::Lock lock(mutex_);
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
  platform::Lock lock(mutex_);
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
  platform::Lock lock(mutex_);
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
  platform::Lock lock(mutex_);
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
  platform::Lock lock(mutex_);
  slots_.clear();
  count_ = 0;
}

int32_t WorkerPool::count() const {
  platform::Lock lock(mutex_);
  return count_;
}

WorkerPool& Worker_Pool() {
  static WorkerPool pool;
  return pool;
}

std::shared_ptr<platform::Semaphore> Thread_Limit() {
  platform::Lock lock(g_limit_mutex);
  return g_thread_limit;
}

void Replace_Thread_Limit(int32_t permits) {
  auto fresh = std::make_shared<platform::Semaphore>(permits);
  platform::Lock lock(g_limit_mutex);
  if (g_thread_limit != nullptr) g_thread_limit->Close();
  g_thread_limit = std::move(fresh);
}

int32_t Close_Current_Thread_Limit() {
  platform::Lock lock(g_limit_mutex);
  return g_thread_limit != nullptr && g_thread_limit->Close() ? 1 : 0;
}

}  // namespace kavu
