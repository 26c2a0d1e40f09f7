#pragma once
// Heap blocks for the store's rows, carved in turn from chunks of a few
// dozen rows, so that filling a grid takes one heap block per chunk rather
// than one per row, and freeing it gives back as few.
//
// A block may outlive the pool that gave it and travel on: a hidden row
// still held when its grid is gone, a row handed to another store. So a
// chunk belongs to its blocks, not to the pool: it counts the blocks still
// in use, plus one while it is the pool's current chunk, and frees itself
// when the count reaches zero. Each block starts with its chunk's address.
// A freed block's room is not reused; a chunk goes back whole with its last
// block, which is why chunks stay small.
//
// The counts are plain integers: a grid and its rows, hidden ones included,
// are used by one thread.
#include <cstddef>

class Row_Block_Pool {
 public:
  Row_Block_Pool() = default;
  ~Row_Block_Pool();
  Row_Block_Pool(const Row_Block_Pool&) = delete;
  Row_Block_Pool& operator=(const Row_Block_Pool&) = delete;

  // Room for `bytes`, aligned for pointers; nullptr when a block that large
  // would waste a chunk (the caller takes a heap block of its own).
  void* Allocate(size_t bytes);
  // Gives back a block from Allocate, whichever pool gave it and whether or
  // not that pool still exists.
  static void Free(void* block) noexcept;

  // Chunks not yet given back, of every pool: tests see through it that a
  // chunk goes with its last block.
  static size_t Chunks_In_Use();

  // A chunk's room (a few dozen rows of ten texts), and the largest block
  // carved from it.
  static constexpr size_t Chunk_Bytes = 16384;
  static constexpr size_t Largest_Block = Chunk_Bytes / 4;

 private:
  struct Chunk;
  // Drops the pool's own count on its current chunk.
  void Leave_Current() noexcept;
  static void Free_Chunk(Chunk* chunk) noexcept;

  Chunk* current_ = nullptr;
};
