// Block allocator for the objects of a loaded dictionary, and the process-wide
// cache of released arenas.
//
// An Arena is a chain of large heap blocks served by moving a cursor. Objects
// cut from it are never freed one by one: Free() (or the cache, at unload)
// releases every block at once, and Prepare() rewinds the chain so that the
// next dictionary reuses the same blocks without going back to the heap.
// Memory handed out is not cleared.
//
// Thread safety: an Arena belongs to one dictionary and is not locked (its
// users hold the dictionary lock). ArenaCache operations take the arena lock.
#ifndef KAVU_DICTSTORE_ARENA_H_
#define KAVU_DICTSTORE_ARENA_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace kavu {

// One heap block of an Arena. Its last two bytes are never handed out: a
// request is served only while used + n stays below size - 1.
class ArenaBlock {
 public:
  static constexpr size_t kDefaultSize = 1048576;

  ArenaBlock() = default;
  ~ArenaBlock();  // releases memory of its own (Set_Up), not memory it was placed before
  ArenaBlock(const ArenaBlock&) = delete;
  ArenaBlock& operator=(const ArenaBlock&) = delete;

  // Allocates `size` bytes (kDefaultSize when 0), uncleared. False when the
  // memory cannot be had. REQUIRES: the block has no memory yet.
  bool Set_Up(size_t size);

  // n bytes at the cursor, first moved up to a multiple of `align` (a power
  // of two; 1 = byte-exact), or nullptr when they do not fit.
  void* Request(size_t n, size_t align = 1);

  // Moves the cursor back to the start; contents stay.
  void Reset() { cursor_ = base_; }

  size_t size() const { return base_ == nullptr ? 0 : static_cast<size_t>(last_ - base_) + 1; }
  size_t used() const { return static_cast<size_t>(cursor_ - base_); }
  ArenaBlock* next() const { return next_; }
  void set_next(ArenaBlock* next) { next_ = next; }

 private:
  friend class Arena;
  // The block record at the start of one heap allocation, its memory the
  // `size` bytes after it (Arena blocks: one allocation per block).
  static ArenaBlock* New_In_Place(size_t size);
  bool Memory_Follows() const { return base_ == reinterpret_cast<const char*>(this + 1); }

  char* cursor_ = nullptr;  // next byte to hand out
  char* last_ = nullptr;    // last byte of the memory
  ArenaBlock* next_ = nullptr;
  char* base_ = nullptr;
};

// A chain of ArenaBlocks. Pointers it hands out stay valid until Free(), the
// destructor, or a Prepare() that rewinds the chain for a new owner.
class Arena {
 public:
  Arena() = default;
  ~Arena() { Free(); }
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  // Empty arena: creates the first block of `first_block_size` bytes
  // (kDefaultSize when 0) and returns 0. Otherwise rewinds every block,
  // makes the first current, ignores the size and returns 1. Returns -1
  // when the first block cannot be had (the arena stays empty).
  int32_t Prepare(size_t first_block_size);

  // n bytes, or nullptr when no memory could be had. Tries the current
  // block, then its successor (which becomes current); otherwise inserts a
  // block of exactly 2n bytes before the successor, or, at the end of the
  // chain, appends one of max(2n, 1 MB). Requests of 0 or 1 byte that need a
  // new block get one of at least n + 2 bytes so that it can serve them.
  // An empty arena is prepared with the default size first.
  void* Request(size_t n, size_t align = 1);

  // n bytes without alignment, for strings and byte arrays: cut from a run
  // of kByteRun bytes that the arena requests for them, so that they leave
  // no alignment gaps between the aligned objects. A run's tail that a
  // request does not fit is left unused; such a request above kByteRun / 4
  // bytes goes to Request() itself, and the run stays. nullptr when no
  // memory could be had.
  char* Request_Bytes(size_t n) {
    if (n <= byte_room_ && bytes_ != nullptr) {
      char* p = bytes_;
      bytes_ += n;
      byte_room_ -= n;
      return p;
    }
    return New_Byte_Run(n);
  }
  static constexpr size_t kByteRun = 4096;

  // Room for `count` objects of type T, aligned for T, uninitialised.
  template <typename T>
  T* Request_Array(size_t count) {
    if (count > SIZE_MAX / sizeof(T)) return nullptr;
    return static_cast<T*>(Request(count * sizeof(T), alignof(T)));
  }

  // Releases every block; the arena is empty afterwards.
  void Free();

  // Bytes of block memory held (the sum of the block sizes).
  size_t Memory_Usage() const;
  int32_t Block_Count() const;

  const ArenaBlock* first() const { return first_; }
  const ArenaBlock* current() const { return current_; }

 private:
  // A new heap block of `size` bytes (one allocation with its record), or
  // nullptr.
  static ArenaBlock* New_Block(size_t size);
  static void Delete_Block(ArenaBlock* block);

  // Serves a byte request that the current byte run cannot.
  char* New_Byte_Run(size_t n);

  ArenaBlock* first_ = nullptr;
  ArenaBlock* current_ = nullptr;
  char* bytes_ = nullptr;  // the byte run: next byte and bytes left
  size_t byte_room_ = 0;
};

// Up to ten released arenas, kept with their blocks for the next load.
// Until Create() the cache does not exist: Take() finds nothing and
// Give_Back() refuses.
class ArenaCache {
 public:
  static constexpr int32_t kPlaces = 10;

  ArenaCache() = default;
  ~ArenaCache() { Destroy(); }
  ArenaCache(const ArenaCache&) = delete;
  ArenaCache& operator=(const ArenaCache&) = delete;

  // Makes the ten empty places if the cache does not exist yet.
  void Create();

  // Empties the lowest occupied place and returns its arena (heap object,
  // now owned by the caller), or nullptr.
  Arena* Take();

  // Stores `arena` (a heap object allocated with new) in the lowest empty
  // place and takes ownership. False when all places are occupied or the
  // cache does not exist: the caller still owns the arena and deletes it.
  bool Give_Back(Arena* arena);

  // Frees every cached arena and removes the places (until the next Create).
  void Destroy();

  // Number of occupied places.
  int32_t Cached_Count() const;
  bool exists() const;

 private:
  mutable std::mutex mutex_;  // the arena lock
  bool created_ = false;
  std::array<Arena*, kPlaces> places_{};
};

// The process-wide cache. Constant-initialised and destroyed after every
// dynamically initialised static, so dictionaries released at unload can
// still give their arenas back (the destroyed cache refuses them).
ArenaCache& Arena_Cache();

// An arena from the process-wide cache, or a new empty one when it has none.
// The caller owns it (heap object). Never nullptr.
Arena* Acquire_Arena();

// Gives `arena` back to the process-wide cache, or frees and deletes it when
// the cache refuses. Accepts nullptr.
void Release_Arena(Arena* arena);

}  // namespace kavu

#endif  // KAVU_DICTSTORE_ARENA_H_
