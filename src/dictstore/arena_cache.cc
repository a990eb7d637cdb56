#include "dictstore/arena.h"

#include "platform/locks.h"

namespace kavu {

void ArenaCache::Create() {
  platform::Lock lock(mutex_);
  if (created_) return;
  places_.fill(nullptr);
  created_ = true;
}

Arena* ArenaCache::Take() {
  platform::Lock lock(mutex_);
  if (!created_) return nullptr;
  for (Arena*& place : places_) {
    if (place != nullptr) {
      Arena* arena = place;
      place = nullptr;
      return arena;
    }
  }
  return nullptr;
}

bool ArenaCache::Give_Back(Arena* arena) {
  if (arena == nullptr) return false;
  platform::Lock lock(mutex_);
  if (!created_) return false;
  for (Arena*& place : places_) {
    if (place == nullptr) {
      place = arena;
      return true;
    }
  }
  return false;
}

void ArenaCache::Destroy() {
  platform::Lock lock(mutex_);
  for (Arena*& place : places_) {
    delete place;  // frees its blocks
    place = nullptr;
  }
  created_ = false;
}

int32_t ArenaCache::Cached_Count() const {
  platform::Lock lock(mutex_);
  int32_t count = 0;
  for (const Arena* place : places_) count += place != nullptr ? 1 : 0;
  return count;
}

bool ArenaCache::exists() const {
  platform::Lock lock(mutex_);
  return created_;
}

namespace {
// Constant-initialised: usable while any other static object is constructed
// or destroyed, since it is torn down after all of them.
constinit ArenaCache g_arena_cache;
}  // namespace

ArenaCache& Arena_Cache() { return g_arena_cache; }

Arena* Acquire_Arena() {
  Arena* arena = Arena_Cache().Take();
  return arena != nullptr ? arena : new Arena;
}

void Release_Arena(Arena* arena) {
  if (arena != nullptr && !Arena_Cache().Give_Back(arena)) delete arena;
}

}  // namespace kavu
