#pragma once
// Stable least-significant-digit radix sort of items on their 64-bit `key`,
// for the sorts that read a column into order keys.
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "grid/sort/stable_merge_sort.h"

namespace grid_sort {

// Scratch vectors of a sort whose every place is written before it is read:
// made without zeroing, so that a million rows' scratch memory is written
// once, not twice.
template <typename T>
struct Unzeroed_Allocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = Unzeroed_Allocator<U>;
  };
  Unzeroed_Allocator() = default;
  template <typename U>
  Unzeroed_Allocator(const Unzeroed_Allocator<U>&) noexcept {}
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

// Sorts items[0..n) on their keys, stably, through `buffer` (n places) and
// `counts`, both the caller's so that the many runs of a refining sort
// share them; a digit all keys share costs no pass.
template <typename Item>
void Sort_By_Key(Item* items, size_t n, Item* buffer, Radix_Counts& counts) {
  constexpr int Bits = Radix_Counts::Bits, Passes = Radix_Counts::Passes;
  constexpr size_t Buckets = Radix_Counts::Buckets;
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
  std::unique_ptr<Item[]> buffer(new Item[n]);
  auto counts = std::make_unique<Radix_Counts>();
  Sort_By_Key(items.data(), n, buffer.get(), *counts);
}

}  // namespace grid_sort
