// The grid drop-down with 1,000 and with 100,000 items of three columns:
// paging and painting its open grid may cost at most 1.15 times as much with
// 100,000 items as with 1,000 (about 1.0 today). Opening refills the grid
// from the items, so it grows with them; each size's opening is timed beside
// an anchor of opening a drop-down of one page of items and copying the
// items' texts into rows as often (see list_drop_down_bench.h), and the
// middle of the 100,000 items' pair ratios over that of the 1,000 items' may
// be at most 3.75. Today, beside other engineers' builds and benchmarks (load
// 7-19 on 8 cores, some runs with six more busy cores), it read 2.87-3.54 on a
// sound tree and 4.03-5.06 with the 100,000 items' opening 30 % dearer
// (KELVRA_BENCH_DEARER=0.3); the 1,000 items' pairs read 0.97-1.06. The goal
// sits between the two, some 7 % from each: what still varies is the grid's
// own memory work per item at 100,000 items against the anchor's. The
// program exits with 1 when a ratio does not hold.
#include "dropdowns/griddropdown/zad_grid_drop_down.h"
#include "list_drop_down_bench.h"

int main(int argc, char** argv) {
  return list_drop_down_bench::Run<TZadGridDropDown>(
      argc, argv, "grid drop-down", [](TZadGridDropDown& D) { return D.InnerGrid(); },
      list_drop_down_bench::Open_Goal::Over_Item_Copy, 3.75, 1.15);
}
