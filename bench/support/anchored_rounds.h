#pragma once
// Rounds of a work timed beside its anchor at a small and a large size, for
// a growth goal held over the anchor's growth (see Anchored_Growth).
#include <array>
#include <string>
#include <vector>

#include "support/ratio_check.h"

namespace bench_support {

// One size's timings in a round, in seconds: the work and its anchor.
struct Work_And_Anchor {
  double work = 0, anchor = 0;
};

// Each size's rounds: a the work, b its anchor, one entry per round.
struct Sized_Rounds {
  Round_Times small, large;
};

// Calls `small` and `large` (each times its own work and anchor, side by
// side, and returns both) in alternating rounds: the small size first in
// one round, the large first in the next, so that load on the machine
// falls on both alike; one untimed round warms both. The growth goal takes
// each size's middle of its work / anchor ratios (Report_Growth_Goal).
template <typename Small, typename Large>
Sized_Rounds Anchored_Rounds(Small&& small, Large&& large, int rounds) {
  small();
  large();
  Sized_Rounds times;
  for (int i = 0; i < rounds; ++i) {
    Work_And_Anchor s, l;
    if (i % 2 == 0) {
      s = small();
      l = large();
    } else {
      l = large();
      s = small();
    }
    times.small.a.push_back(s.work);
    times.small.b.push_back(s.anchor);
    times.large.a.push_back(l.work);
    times.large.b.push_back(l.anchor);
  }
  return times;
}

// A growth goal compares a size with another of the same code: a
// regression the same at both sizes passes it. This one holds the large
// size's work to its anchor timed beside it (the middle of the rounds'
// ratios), which such a regression moves.
inline bool Report_Large_Goal(const std::string& measure, const Round_Times& large, double goal) {
  return Report_Goal(measure + ", at the large size over its anchor beside it", large, goal);
}

// Each size's work (a) timed right beside its plain counterpart (b), both
// given the size (0 the small, 1 the large) and returning seconds. The
// sizes, and the two sides, take turns in going first; the small size's
// pair is repeated and summed into its round's pair. Round -1 warms up and
// is not counted.
template <class Work, class Plain>
std::array<Round_Times, 2> Paired_Size_Rounds(int rounds, int small_repeats, Work&& work, Plain&& plain) {
  std::array<Round_Times, 2> by_size;
  for (int round = -1; round < rounds; ++round)
    for (int k = 0; k < 2; ++k) {
      const int s = round % 2 == 0 ? k : 1 - k;
      const int repeats = s == 0 ? small_repeats : 1;
      double a = 0, b = 0;
      for (int i = 0; i < repeats; ++i) {
        if ((round + k + i) % 2 == 0) {
          a += work(s);
          b += plain(s);
        } else {
          b += plain(s);
          a += work(s);
        }
      }
      if (round < 0) continue;
      by_size[s].a.push_back(a);
      by_size[s].b.push_back(b);
    }
  return by_size;
}

}  // namespace bench_support
