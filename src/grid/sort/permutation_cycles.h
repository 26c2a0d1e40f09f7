#pragma once
// Counting the cycles of a permutation, for the count of exchanges that
// putting rows in a new order takes (one per row, less one per cycle).
//
// Walking one cycle is a chain of reads each waiting for the last, and a
// million rows' order spends most of its places in a few long cycles: one
// cache miss after another. Here several walks go on at once, each from its
// own place: each walks an arc until it comes to a place another walk (or
// itself) started from, which it must, since every place has one place
// before it. The arcs then form a permutation of their own, far smaller,
// whose cycles are the cycles of the order.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace grid_sort {

// The cycles of the permutation next[0..n) (each of 0..n - 1 once; n below
// 2^31), a fixed place counting as one. Overwrites next.
inline size_t Count_Cycles(uint32_t* next, size_t n) {
  constexpr uint32_t Seen = 0x80000000u;
  constexpr size_t Walks = 16;
  // arc_end[a]: the arc whose start arc a came to.
  std::vector<uint32_t> arc_end;
  struct Walk {
    uint32_t arc, at;
    bool on;
  };
  std::array<Walk, Walks> walks{};
  size_t unvisited_from = 0, active = 0;
  // A start marks its place with its arc, the other places an arc passes
  // are only marked as seen: no walk comes to them.
  auto start = [&](Walk& w) {
    while (unvisited_from < n && (next[unvisited_from] & Seen)) ++unvisited_from;
    if (unvisited_from == n) return false;
    const uint32_t place = uint32_t(unvisited_from++);
    w.arc = uint32_t(arc_end.size());
    arc_end.push_back(w.arc);
    w.at = next[place];
    next[place] = Seen | w.arc;
    return true;
  };
  for (Walk& w : walks) active += (w.on = start(w));
  while (active > 0) {
    for (Walk& w : walks) {
      if (!w.on) continue;
      const uint32_t following = next[w.at];
      if (following & Seen) {
        arc_end[w.arc] = following & ~Seen;
        if (!(w.on = start(w))) --active;
        continue;
      }
      next[w.at] = Seen;
      w.at = following;
    }
  }
  // The arcs' own cycles, walked the plain way: there are few arcs.
  size_t cycles = 0;
  for (size_t a = 0; a < arc_end.size(); ++a) {
    if (arc_end[a] & Seen) continue;
    ++cycles;
    for (uint32_t j = uint32_t(a); !(arc_end[j] & Seen);) {
      const uint32_t following = arc_end[j];
      arc_end[j] |= Seen;
      j = following;
    }
  }
  return cycles;
}

}  // namespace grid_sort
