#pragma once
// Memory for large vectors that are reached at scattered places: a
// million-row grid's row table and row heights (16 and 4 MB), where an edit
// far from the last touches one element in each of hundreds of blocks. On
// 4 KB pages each such touch also misses the address cache (and, under a
// hypervisor, walks two page tables); asked for in large pages, the whole
// table takes a handful of entries.
#include <cstddef>
#include <new>

namespace grid_memory {

// Blocks from this size on start on a large page's bound and are asked for
// large pages (one large page: a smaller block cannot use one). All come
// from the heap, so that whatever counts the heap counts them.
constexpr size_t Large_Page_Bytes = size_t(2) << 20;

// At least `bytes` of uninitialised memory aligned for any scalar type;
// throws std::bad_alloc.
void* Take_Large(size_t bytes);
// Gives back a block from Take_Large of the same `bytes`.
void Give_Large(void* block, size_t bytes) noexcept;

// A std::vector's allocator that takes large blocks through Take_Large.
template <typename T>
struct Large_Page_Allocator {
  static_assert(alignof(T) <= alignof(std::max_align_t), "the heap's alignment serves small blocks");
  using value_type = T;
  Large_Page_Allocator() = default;
  template <typename U>
  Large_Page_Allocator(const Large_Page_Allocator<U>&) noexcept {}
  T* allocate(size_t n) { return static_cast<T*>(Take_Large(n * sizeof(T))); }
  void deallocate(T* block, size_t n) noexcept { Give_Large(block, n * sizeof(T)); }
  template <typename U>
  bool operator==(const Large_Page_Allocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace grid_memory
