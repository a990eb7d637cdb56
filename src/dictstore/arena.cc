#include "dictstore/arena.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace kavu {

ArenaBlock::~ArenaBlock() {
  if (!Memory_Follows()) std::free(base_);
}

static_assert(sizeof(ArenaBlock) % alignof(std::max_align_t) == 0,
              "block memory placed after the record keeps malloc alignment");

ArenaBlock* ArenaBlock::New_In_Place(size_t size) {
  if (size == 0) size = kDefaultSize;
  if (size > SIZE_MAX - sizeof(ArenaBlock)) return nullptr;
  void* memory = std::malloc(sizeof(ArenaBlock) + size);  // malloc alignment holds after the record
  if (memory == nullptr) return nullptr;
  auto* block = new (memory) ArenaBlock;
  block->base_ = reinterpret_cast<char*>(block + 1);
  block->cursor_ = block->base_;
  block->last_ = block->base_ + size - 1;
  return block;
}

bool ArenaBlock::Set_Up(size_t size) {
  if (size == 0) size = kDefaultSize;
  base_ = static_cast<char*>(std::malloc(size));
  if (base_ == nullptr) return false;
  cursor_ = base_;
  last_ = base_ + size - 1;
  next_ = nullptr;
  return true;
}

void* ArenaBlock::Request(size_t n, size_t align) {
  if (base_ == nullptr) return nullptr;
  const uintptr_t at = reinterpret_cast<uintptr_t>(cursor_);
  const size_t pad = static_cast<size_t>((align - (at & (align - 1))) & (align - 1));
  // Offsets instead of cursor + n, so that a huge n cannot overflow a pointer.
  const size_t room = static_cast<size_t>(last_ - cursor_);
  if (pad > room || n >= room - pad) return nullptr;
  char* result = cursor_ + pad;
  cursor_ = result + n;
  return result;
}

ArenaBlock* Arena::New_Block(size_t size) { return ArenaBlock::New_In_Place(size); }

void Arena::Delete_Block(ArenaBlock* block) {
  block->~ArenaBlock();
  std::free(block);
}

int32_t Arena::Prepare(size_t first_block_size) {
  if (first_ == nullptr) {
    first_ = New_Block(first_block_size);
    current_ = first_;
    return first_ == nullptr ? -1 : 0;
  }
  for (ArenaBlock* block = first_; block != nullptr; block = block->next()) block->Reset();
  current_ = first_;
  bytes_ = nullptr;
  byte_room_ = 0;
  return 1;
}

char* Arena::New_Byte_Run(size_t n) {
  if (n > kByteRun / 4) return static_cast<char*>(Request(n, 1));
  char* run = static_cast<char*>(Request(kByteRun, 1));
  if (run == nullptr) return nullptr;
  bytes_ = run + n;
  byte_room_ = kByteRun - n;
  return run;
}

void* Arena::Request(size_t n, size_t align) {
  if (first_ == nullptr && Prepare(0) < 0) return nullptr;
  if (void* p = current_->Request(n, align)) return p;
  ArenaBlock* next = current_->next();
  if (next != nullptr) {
    if (void* p = next->Request(n, align)) {
      current_ = next;
      return p;
    }
  }
  if (n > (SIZE_MAX - 2) / 2) return nullptr;
  // A fresh block starts malloc-aligned, so only the two reserved bytes
  // matter; they decide only for n < 2, where 2n could not serve n.
  size_t size = 2 * n < n + 2 ? n + 2 : 2 * n;
  if (next == nullptr && size < ArenaBlock::kDefaultSize) size = ArenaBlock::kDefaultSize;
  ArenaBlock* block = New_Block(size);
  if (block == nullptr) return nullptr;
  block->set_next(next);
  current_->set_next(block);
  current_ = block;
  return block->Request(n, align);
}

void Arena::Free() {
  ArenaBlock* block = first_;
  while (block != nullptr) {
    ArenaBlock* next = block->next();
    Delete_Block(block);
    block = next;
  }
  first_ = nullptr;
  current_ = nullptr;
  bytes_ = nullptr;
  byte_room_ = 0;
}

size_t Arena::Memory_Usage() const {
  size_t total = 0;
  for (const ArenaBlock* block = first_; block != nullptr; block = block->next()) {
    total += block->size();
  }
  return total;
}

int32_t Arena::Block_Count() const {
  int32_t count = 0;
  for (const ArenaBlock* block = first_; block != nullptr; block = block->next()) ++count;
  return count;
}

}  // namespace kavu
