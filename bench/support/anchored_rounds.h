#pragma once
// Rounds of a work timed beside its anchor at a small and a large size, for
// a growth goal held over the anchor's growth (see Anchored_Growth).
#include <vector>

#include "support/ratio_check.h"

namespace bench_support {

// One size's timings in a round, in seconds: the work and its anchor.
struct Work_And_Anchor {
  double work = 0, anchor = 0;
};

// Calls `small` and `large` (each times its own work and anchor, side by
// side, and returns both) in alternating rounds: the small size first in
// one round, the large first in the next, so that load on the machine
// falls on both alike; one untimed round warms both. Returns the work's
// growth over the anchor's per round (Anchored_Growth).
template <typename Small, typename Large>
Round_Times Anchored_Rounds(Small&& small, Large&& large, int rounds) {
  small();
  large();
  Round_Times small_times, large_times;
  for (int i = 0; i < rounds; ++i) {
    Work_And_Anchor s, l;
    if (i % 2 == 0) {
      s = small();
      l = large();
    } else {
      l = large();
      s = small();
    }
    small_times.a.push_back(s.work);
    small_times.b.push_back(s.anchor);
    large_times.a.push_back(l.work);
    large_times.b.push_back(l.anchor);
  }
  return Anchored_Growth(small_times, large_times);
}

}  // namespace bench_support
