#include "grid/memory/row_block_pool.h"

#include <atomic>
#include <new>

struct Row_Block_Pool::Chunk {
  size_t users;  // blocks in use, plus one while a pool carves from it
  size_t used;   // bytes of room carved
  alignas(void*) std::byte room[Chunk_Bytes];
};

namespace {

// Every block is preceded by its chunk's address.
struct Block_Header {
  void* chunk;
};

constexpr size_t Align = alignof(void*);

// Counted once per chunk, not per block: it costs the fill nothing.
std::atomic<size_t> chunks_in_use{0};

}  // namespace

Row_Block_Pool::~Row_Block_Pool() { Leave_Current(); }

size_t Row_Block_Pool::Chunks_In_Use() { return chunks_in_use.load(std::memory_order_relaxed); }

void Row_Block_Pool::Free_Chunk(Chunk* chunk) noexcept {
  ::operator delete(chunk);
  chunks_in_use.fetch_sub(1, std::memory_order_relaxed);
}

void Row_Block_Pool::Leave_Current() noexcept {
  if (current_ && --current_->users == 0) Free_Chunk(current_);
  current_ = nullptr;
}

void* Row_Block_Pool::Allocate(size_t bytes) {
  const size_t need = sizeof(Block_Header) + (bytes + Align - 1) / Align * Align;
  if (need > Largest_Block) return nullptr;
  if (!current_ || current_->used + need > Chunk_Bytes) {
    Leave_Current();
    current_ = new (::operator new(sizeof(Chunk))) Chunk;
    chunks_in_use.fetch_add(1, std::memory_order_relaxed);
    current_->users = 1;
    current_->used = 0;
  }
  auto* header = new (current_->room + current_->used) Block_Header{current_};
  current_->used += need;
  ++current_->users;
  return header + 1;
}

void Row_Block_Pool::Free(void* block) noexcept {
  auto* chunk = static_cast<Chunk*>((static_cast<Block_Header*>(block) - 1)->chunk);
  if (--chunk->users == 0) Free_Chunk(chunk);
}
