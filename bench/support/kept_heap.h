#pragma once
// Memory a benchmark's work frees stays with the process for its next call,
// as in a program that has been running: otherwise every call on a large
// grid or list pays for the system handing its pages over afresh (a page
// fault per page, zeroed by the kernel), which swings with the machine's
// load far more than the work itself, while the small size's blocks mostly
// come from the heap already held.
#include <malloc.h>

namespace bench_support {

inline void Keep_Freed_Memory() {
  mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
}

}  // namespace bench_support
