#pragma once
// Large scratch blocks of the sorts and of moving rows, kept between uses.
// A sort of a million rows needs 60 to 130 megabytes of scratch (a column
// of texts the most: the items, the radix buffer, the texts' copies and
// their second keys). Freshly mapped each time (the C library maps blocks
// that large on their own and gives them back on free), every page of it
// faulted on first touch, which cost more than the sort itself, and a sort
// of a tenth of the rows, whose scratch the heap kept, paid none of it.
// The pool keeps the blocks of the last sorts, up to a bound, so that a
// sort of any size finds its scratch already mapped; the blocks ask the
// system for large pages.
#include <cstddef>

namespace grid_scratch {

// Blocks from this size on come from the pool; smaller ones from the heap.
constexpr size_t Pooled_Bytes = size_t(1) << 20;
// The pool holds at most this much between sorts: room for a million-row
// sort of texts and the blocks of one of numbers beside it. At 128 MB a
// sort of numbers after one of texts found one of its two 24 MB blocks
// given back and mapped it afresh, 20 ms of page faults in a 130 ms sort.
constexpr size_t Pooled_Limit = size_t(256) << 20;

// At least `bytes` of uninitialised memory, aligned for any scalar type.
void* Take(size_t bytes);
// Returns a block from Take of the same `bytes`.
void Give(void* block, size_t bytes) noexcept;

// Room for n objects of T, made and destroyed by the user.
template <typename T>
class Block {
 public:
  explicit Block(size_t n) : n_(n), data_(static_cast<T*>(Take(n * sizeof(T)))) {}
  ~Block() { Give(data_, n_ * sizeof(T)); }
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;
  T* data() const { return data_; }

 private:
  size_t n_;
  T* data_;
};

}  // namespace grid_scratch
