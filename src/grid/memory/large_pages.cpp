#include "grid/memory/large_pages.h"

#include <sys/mman.h>

#include <cstdlib>

namespace grid_memory {

namespace {

// Under AddressSanitizer the blocks are left as its heap gives them.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LARGE_PAGES_UNASKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define LARGE_PAGES_UNASKED 1
#endif
#ifdef LARGE_PAGES_UNASKED
constexpr bool Ask = false;
#else
constexpr bool Ask = true;
#endif

constexpr size_t Page = 4096;

}  // namespace

void* Take_Large(size_t bytes) {
  if (bytes < Large_Page_Bytes) {
    if (void* block = std::malloc(bytes ? bytes : 1)) return block;
    throw std::bad_alloc();
  }
  // From the heap (which maps a block this large on its own, and counts
  // it), starting on a large page's bound, so that every whole large page
  // of it can be one.
  void* block = nullptr;
  if (posix_memalign(&block, Large_Page_Bytes, bytes) != 0) throw std::bad_alloc();
  // Only advice, before the first touch: where the system has no large
  // page to give, 4 KB ones serve.
  if (Ask) madvise(block, bytes / Page * Page, MADV_HUGEPAGE);
  return block;
}

void Give_Large(void* block, size_t) noexcept { std::free(block); }

}  // namespace grid_memory
