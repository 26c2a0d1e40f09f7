// The grid drop-down with 1,000 and with 100,000 items of three columns:
// paging and painting its open grid may cost at most 1.15 times as much with
// 100,000 items as with 1,000 (about 1.0 today). Opening refills the grid
// from the items, so it grows with them; its growth over that of copying
// the items' texts into fresh rows (see list_drop_down_bench.h: what the
// machine's caches add falls on both) may be at most 6.8. It read 5.35-6.16
// on a sound tree, idle and beside six busy cores; with the 100,000 items'
// opening 30 % dearer (KELVRA_BENCH_DEARER=0.3) it read 7.55-8.13. The
// program exits with 1 when a ratio does not hold.
#include "dropdowns/griddropdown/zad_grid_drop_down.h"
#include "list_drop_down_bench.h"

int main(int argc, char** argv) {
  return list_drop_down_bench::Run<TZadGridDropDown>(
      argc, argv, "grid drop-down", [](TZadGridDropDown& D) { return D.InnerGrid(); },
      list_drop_down_bench::Open_Goal::Over_Item_Copy, 6.8, 1.15);
}
