// A chunk goes back with the last block carved from it, whether the pool
// that carved it is still there or not, and never before.
#include "grid/memory/row_block_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

TEST(RowBlockPool, ChunkGoesWithItsLastBlockInAnyOrder) {
  const size_t before = Row_Block_Pool::Chunks_In_Use();
  std::vector<char*> blocks;
  {
    Row_Block_Pool pool;
    // Three chunks' worth, each block written whole: ASan sees any overlap
    // or a write past the chunk.
    const size_t size = 240;
    while (blocks.size() < 3 * Row_Block_Pool::Chunk_Bytes / size) {
      auto* block = static_cast<char*>(pool.Allocate(size));
      ASSERT_NE(block, nullptr);
      std::memset(block, int(blocks.size() & 0x7F), size);
      blocks.push_back(block);
    }
    EXPECT_GE(Row_Block_Pool::Chunks_In_Use(), before + 3);
    // Every other block freed while the pool still carves.
    for (size_t i = 0; i < blocks.size(); i += 2) Row_Block_Pool::Free(blocks[i]);
  }
  // The pool is gone; the blocks left still hold what was written.
  for (size_t i = 1; i < blocks.size(); i += 2)
    for (size_t b = 0; b < 240; ++b) ASSERT_EQ(blocks[i][b], char(i & 0x7F)) << i;
  EXPECT_GT(Row_Block_Pool::Chunks_In_Use(), before);
  for (size_t i = blocks.size(); i-- > 1;)
    if (i % 2) Row_Block_Pool::Free(blocks[i]);
  EXPECT_EQ(Row_Block_Pool::Chunks_In_Use(), before);
}

TEST(RowBlockPool, LargeBlocksAreRefusedAndAnEmptyPoolHoldsNoChunk) {
  const size_t before = Row_Block_Pool::Chunks_In_Use();
  {
    Row_Block_Pool pool;
    EXPECT_EQ(pool.Allocate(Row_Block_Pool::Largest_Block), nullptr);
    EXPECT_EQ(Row_Block_Pool::Chunks_In_Use(), before);
    void* block = pool.Allocate(Row_Block_Pool::Largest_Block - 64);
    ASSERT_NE(block, nullptr);
    Row_Block_Pool::Free(block);
    // The pool's current chunk stays until the pool goes.
    EXPECT_EQ(Row_Block_Pool::Chunks_In_Use(), before + 1);
  }
  EXPECT_EQ(Row_Block_Pool::Chunks_In_Use(), before);
}

}  // namespace
