#pragma once
// Copies of a column's texts, laid one after another in the order they are
// read, for a sort that reads each text again after the first time.
//
// The cells' texts lie anywhere on the heap, among the rest of the grid: at
// a million rows some 400 MB, whose page tables alone no longer fit the
// caches, so every further reading of a text was a cache and a TLB miss. The
// copies take an eighth of that room in a few large blocks from the scratch
// pool (large pages): the keys are then made in one sequential pass, and the
// texts compared after the radix sort lie close together.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "grid/memory/scratch_pool.h"

namespace grid_sort {

class Text_Copies {
 public:
  // About `expected_units` will be added: the blocks are sized to it.
  explicit Text_Copies(size_t expected_units)
      : block_units_(std::clamp<size_t>(expected_units, size_t(4) << 10, size_t(2) << 20)) {}
  ~Text_Copies() {
    for (const auto& [block, units] : blocks_) grid_scratch::Give(block, units * sizeof(char16_t));
  }
  Text_Copies(const Text_Copies&) = delete;
  Text_Copies& operator=(const Text_Copies&) = delete;

  // A copy of the `size` units at `text`, valid while this object lives.
  const char16_t* Add(const char16_t* text, uint32_t size) {
    if (size == 0) return at_;
    if (size > size_t(end_ - at_)) New_Block(size);
    char16_t* copy = at_;
    std::memcpy(copy, text, size * sizeof(char16_t));
    at_ += size;
    return copy;
  }

 private:
  void New_Block(size_t at_least) {
    const size_t units = std::max(block_units_, at_least);
    blocks_.emplace_back(nullptr, units);
    blocks_.back().first = static_cast<char16_t*>(grid_scratch::Take(units * sizeof(char16_t)));
    at_ = blocks_.back().first;
    end_ = at_ + units;
  }

  const size_t block_units_;
  std::vector<std::pair<char16_t*, size_t>> blocks_;
  char16_t* at_ = nullptr;
  char16_t* end_ = nullptr;
};

}  // namespace grid_sort
