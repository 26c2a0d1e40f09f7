#include "grid/memory/large_pages.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

namespace grid_memory {

namespace {

// Under AddressSanitizer every block comes from the heap, where reads past
// a block are caught.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LARGE_FROM_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define LARGE_FROM_HEAP 1
#endif
#ifdef LARGE_FROM_HEAP
constexpr bool From_Heap_Only = true;
#else
constexpr bool From_Heap_Only = false;
#endif

constexpr size_t Page = 4096;

size_t Mapped_Size(size_t bytes) { return (bytes + Page - 1) / Page * Page; }

bool Mapped(size_t bytes) { return !From_Heap_Only && bytes >= Large_Page_Bytes; }

}  // namespace

void* Take_Large(size_t bytes) {
  if (!Mapped(bytes)) {
    if (void* block = std::malloc(bytes ? bytes : 1)) return block;
    throw std::bad_alloc();
  }
  // Mapped a large page longer and cut to start on a large page's bound, so
  // that every whole large page of it can be one.
  const size_t size = Mapped_Size(bytes), room = size + Large_Page_Bytes;
  void* mapped = mmap(nullptr, room, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const uintptr_t start = reinterpret_cast<uintptr_t>(mapped);
  const uintptr_t aligned = (start + Large_Page_Bytes - 1) / Large_Page_Bytes * Large_Page_Bytes;
  if (aligned > start) munmap(mapped, aligned - start);
  if (start + room > aligned + size) munmap(reinterpret_cast<void*>(aligned + size), start + room - aligned - size);
  void* block = reinterpret_cast<void*>(aligned);
  // Only advice: where the system has no large page to give, 4 KB ones serve.
  madvise(block, size, MADV_HUGEPAGE);
  return block;
}

void Give_Large(void* block, size_t bytes) noexcept {
  if (!block) return;
  if (!Mapped(bytes)) {
    std::free(block);
    return;
  }
  munmap(block, Mapped_Size(bytes));
}

}  // namespace grid_memory
