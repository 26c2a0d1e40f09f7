#pragma once
// With KELVRA_BENCH_DEARER=<fraction>, heap allocations a benchmark counts
// are made that fraction more numerous: after a piece of counted work,
// Dearer_Allocations::After makes and frees that fraction of the
// allocations the work made, so that a goal on allocations per record or per
// telegram sees the regression. Unset, or while no counter is armed, it
// costs nothing. Include in the one file of a program that includes
// counting_allocator.h.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>

#include "support/counting_allocator.h"
#include "support/processor_time.h"

namespace bench_support {

class Dearer_Allocations {
 public:
  // The allocations counted so far, to pass to After once the work is done.
  int64_t Before() const { return g_allocations.load(); }
  void After(int64_t before) {
    const double fraction = Dearer_Fraction();
    if (fraction <= 0 || !g_counting.load()) return;
    owed_ += fraction * static_cast<double>(g_allocations.load() - before);
    for (; owed_ >= 1; owed_ -= 1) {
      void* block = std::malloc(32);
      benchmark::DoNotOptimize(block);
      std::free(block);
    }
  }

 private:
  double owed_ = 0;  // the fraction of an allocation carried to the next work
};

}  // namespace bench_support
