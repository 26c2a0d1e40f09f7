#pragma once
// Large scratch blocks of the sorts, kept between sorts. A sort of a
// million rows needs some fifty megabytes of scratch; freshly mapped each
// time (the C library maps blocks that large on their own and gives them
// back on free), every page of it faulted on first touch, which cost more
// than the sort itself, and a sort of a tenth of the rows, whose scratch
// the heap kept, paid none of it. The pool keeps the blocks of the last
// sorts, up to a bound, so that a sort of any size finds its scratch
// already mapped; the blocks ask the system for large pages.
#include <cstddef>

namespace grid_sort {

// Blocks from this size on come from the pool; smaller ones from the heap.
constexpr size_t Pooled_Scratch_Bytes = size_t(1) << 20;
// The pool holds at most this much between sorts.
constexpr size_t Pooled_Scratch_Limit = size_t(128) << 20;

// At least `bytes` of uninitialised memory, aligned for any scalar type.
void* Take_Scratch(size_t bytes);
// Returns a block from Take_Scratch of the same `bytes`.
void Give_Scratch(void* block, size_t bytes) noexcept;

}  // namespace grid_sort
