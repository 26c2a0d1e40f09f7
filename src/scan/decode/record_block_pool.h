#pragma once
#include <cstddef>

// Heap blocks of one size, kept when freed and handed out again: the records of
// a meter are freed when its telegram's report is written or the scan list is
// cleared, and the next telegram's records then take the same blocks instead
// of one heap allocation each. At most Max_Kept blocks are kept; beyond that a
// freed block goes back to the heap. Any thread may take and give blocks.
class Record_Block_Pool {
 public:
  static constexpr size_t Max_Kept = 512;

  // Takes a kept block of `size` bytes (the one size this pool serves), else a new one.
  static void* Take(size_t size);
  // Keeps a block of `size` bytes taken with Take for the next Take, or frees it
  // when enough are kept.
  static void Give(void* block, size_t size) noexcept;
};
