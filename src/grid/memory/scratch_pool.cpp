/*
 * Serves scratch memory by size: small requests, and all of them under AddressSanitizer, use
 * malloc and free, while larger ones go through one process-wide pool of anonymous mappings. The
 * pool tries its kept mappings first and maps a new one when none fits. Returned blocks join the
 * end of a list guarded, with its byte total, by a mutex.
 */
#include "grid/memory/scratch_pool.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

namespace grid_scratch {

namespace {

constexpr size_t Large_Page = size_t(2) << 20;

// Under AddressSanitizer every block comes from the heap, where reads past
// a block are caught.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SCRATCH_FROM_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SCRATCH_FROM_HEAP 1
#endif
#ifdef SCRATCH_FROM_HEAP
constexpr bool From_Heap_Only = true;
#else
constexpr bool From_Heap_Only = false;
#endif

// Rounds up to whole large pages: 3 MB becomes 4 MB, and 2 MB stays 2 MB.
size_t Mapped_Size(size_t bytes) { return (bytes + Large_Page - 1) / Large_Page * Large_Page; }

struct Mapped {
  void* start;
  size_t size;
};

class Pool {
 public:
  ~Pool() {
    for (const Mapped& b : free_) munmap(b.start, b.size);
  }
  void* Take(size_t bytes) {
    const size_t size = Mapped_Size(bytes);
    {
      std::lock_guard lock(mutex_);
      // The smallest kept block that is large enough.
      auto best = free_.end();
      for (auto it = free_.begin(); it != free_.end(); ++it)
        if (it->size >= size && (best == free_.end() || it->size < best->size)) best = it;
      if (best != free_.end()) {
        void* start = best->start;
        held_ -= best->size;
        free_.erase(best);
        return start;
      }
    }
    // The lock is already released here, so a slow mapping does not hold up other threads.
    void* start = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (start == MAP_FAILED) throw std::bad_alloc();
    madvise(start, size, MADV_HUGEPAGE);
    return start;
  }
  void Give(void* start, size_t bytes) noexcept {
    const size_t size = Mapped_Size(bytes);
    std::lock_guard lock(mutex_);
    try {
      free_.push_back({start, size});
    } catch (...) {
      munmap(start, size);
      return;
    }
    held_ += size;
    // Over the bound: the oldest blocks go first.
    while (held_ > Pooled_Limit) {
      munmap(free_.front().start, free_.front().size);
      held_ -= free_.front().size;
      free_.erase(free_.begin());
    }
  }

 private:
  std::mutex mutex_;
  std::vector<Mapped> free_;
  size_t held_ = 0;
};

Pool& The_Pool() {
  static Pool pool;
  return pool;
}

}  // namespace

void* Take(size_t bytes) {
  if (From_Heap_Only || bytes < Pooled_Bytes) {
    // malloc(0) may return null, which would look like failure, so one byte is asked for.
    if (void* p = std::malloc(bytes ? bytes : 1)) return p;
    throw std::bad_alloc();
  }
  return The_Pool().Take(bytes);
}

void Give(void* block, size_t bytes) noexcept {
  if (!block) return;
  // Must be the same test as in Take: a heap block cannot go to munmap, nor a mapping to free.
  if (From_Heap_Only || bytes < Pooled_Bytes) {
    std::free(block);
    return;
  }
  The_Pool().Give(block, bytes);
}

}  // namespace grid_scratch
