#pragma once
// Stable least-significant-digit radix sort of items on their 64-bit `key`,
// for the sorts that read a column into order keys.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "grid/sort/stable_merge_sort.h"
#include "grid/memory/scratch_pool.h"

namespace grid_sort {

// Scratch vectors of a sort whose every place is written before it is read:
// made without zeroing, so that a million rows' scratch memory is written
// once, not twice, and taken from the pool of kept scratch blocks.
template <typename T>
struct Unzeroed_Allocator {
  using value_type = T;
  template <typename U>
  struct rebind {
    using other = Unzeroed_Allocator<U>;
  };
  Unzeroed_Allocator() = default;
  template <typename U>
  Unzeroed_Allocator(const Unzeroed_Allocator<U>&) noexcept {}
  T* allocate(size_t n) { return static_cast<T*>(grid_scratch::Take(n * sizeof(T))); }
  void deallocate(T* p, size_t n) noexcept { grid_scratch::Give(p, n * sizeof(T)); }
  template <typename U>
  bool operator==(const Unzeroed_Allocator<U>&) const noexcept {
    return true;
  }
  template <typename U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};
template <typename T>
using Scratch = std::vector<T, Unzeroed_Allocator<T>>;

// Eleven bits a pass: six passes cover the 64 bits.
struct Radix_Counts {
  static constexpr int Bits = 11, Passes = 6;
  static constexpr size_t Buckets = size_t(1) << Bits;
  std::array<std::array<uint32_t, Buckets>, Passes> count;
};

// Sorts items[0..n) on their keys, stably, least significant digit first,
// through `buffer` (n places) and `counts`; a digit all keys share costs no
// pass. Each pass scatters to 2048 places at once: quick while the items
// fit in the processor's second-level cache, not beyond (Sort_By_Key).
template <typename Item>
void Sort_By_Key_Lsd(Item* items, size_t n, Item* buffer, Radix_Counts& counts) {
  constexpr int Bits = Radix_Counts::Bits, Passes = Radix_Counts::Passes;
  constexpr size_t Buckets = Radix_Counts::Buckets;
  if (n < 64) {
    // A few items: the counts would cost more than the sort.
    for (size_t i = 1; i < n; ++i) {
      const Item v = items[i];
      size_t j = i;
      for (; j > 0 && v.key < items[j - 1].key; --j) items[j] = items[j - 1];
      items[j] = v;
    }
    return;
  }
  for (auto& c : counts.count) c.fill(0);
  for (size_t i = 0; i < n; ++i) {
    const uint64_t key = items[i].key;
    for (int p = 0; p < Passes; ++p) ++counts.count[size_t(p)][(key >> (Bits * p)) & (Buckets - 1)];
  }
  Item* from = items;
  Item* to = buffer;
  for (int p = 0; p < Passes; ++p) {
    const auto& c = counts.count[size_t(p)];
    const int shift = Bits * p;
    if (c[(from[0].key >> shift) & (Buckets - 1)] == n) continue;
    std::array<uint32_t, Buckets> next;
    uint32_t sum = 0;
    for (size_t d = 0; d < Buckets; ++d) {
      next[d] = sum;
      sum += c[d];
    }
    for (size_t i = 0; i < n; ++i) {
      const Item& item = from[i];
      to[next[(item.key >> shift) & (Buckets - 1)]++] = item;
    }
    std::swap(from, to);
  }
  if (from != items) std::copy(from, from + n, items);
}

// Sorts items[0..n) on their keys, stably, through `buffer` (n places) and
// `counts`, both the caller's so that the many runs of a refining sort
// share them. Many items are first split on the highest eleven bits in
// which their keys differ, and each part is then sorted on its own while
// it lies in the cache: six passes over a million items, each writing to
// 2048 places spread over the whole buffer, missed the cache and the TLB
// on nearly every write and grew ten times faster than the items.
template <typename Item>
void Sort_By_Key(Item* items, size_t n, Item* buffer, Radix_Counts& counts) {
  // Parts of about this size are sorted alone: they and their scratch stay
  // in the second-level cache.
  constexpr size_t Part_Bytes = size_t(64) << 10;
  if (n < 2) return;
  if (n * sizeof(Item) <= 4 * Part_Bytes) {
    Sort_By_Key_Lsd(items, n, buffer, counts);
    return;
  }
  uint64_t differ = 0;
  const uint64_t first = items[0].key;
  for (size_t i = 1; i < n; ++i) differ |= items[i].key ^ first;
  if (differ == 0) return;
  // As many top bits as make parts of Part_Bytes when the keys spread
  // evenly; parts that come out larger are split again.
  const int bits = std::min(Radix_Counts::Bits, int(std::bit_width(n * sizeof(Item) / Part_Bytes)));
  const size_t buckets = size_t(1) << bits;
  const int top = 63 - std::countl_zero(differ);
  const int shift = std::max(0, top + 1 - bits);
  const uint64_t mask = buckets - 1;
  std::vector<uint32_t> next(buckets + 1, 0);
  for (size_t i = 0; i < n; ++i) ++next[((items[i].key >> shift) & mask) + 1];
  for (size_t d = 1; d <= buckets; ++d) next[d] += next[d - 1];
  const std::vector<uint32_t> starts(next.begin(), next.end());
  for (size_t i = 0; i < n; ++i) buffer[next[(items[i].key >> shift) & mask]++] = items[i];
  // Each part, now alike in every bit from the top down to `shift`, is
  // sorted in the buffer with its own places in `items` as scratch, then
  // copied back while it is still cached.
  for (size_t d = 0; d < buckets; ++d) {
    const size_t from = starts[d], m = starts[d + 1] - from;
    if (m == 0) continue;
    if (shift > 0 && m > 1) Sort_By_Key(buffer + from, m, items + from, counts);
    std::copy(buffer + from, buffer + from + m, items + from);
  }
}

// The whole vector.
template <typename Item, typename Alloc>
void Sort_By_Key(std::vector<Item, Alloc>& items) {
  const size_t n = items.size();
  if (n < 2) return;
  if (n < 256) {
    // A few items: the byte counts would cost more than the sort.
    Stable_Merge_Sort(items, [](const Item& a, const Item& b) { return a.key < b.key; });
    return;
  }
  Scratch<Item> buffer(n);
  auto counts = std::make_unique<Radix_Counts>();
  Sort_By_Key(items.data(), n, buffer.data(), *counts);
}

}  // namespace grid_sort
