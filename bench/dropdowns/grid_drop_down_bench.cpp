// The grid drop-down with 1,000 and with 100,000 items of three columns:
// paging and painting its open grid may cost at most 1.15 times as much with
// 100,000 items as with 1,000 (about 1.0 today). Opening refills the grid
// from the items, so it grows with them: opening and closing with 100,000
// items may cost at most 9.4 times as much as with 1,000. Sound, one
// program at a time or two side by side, on a quiet or a slowed processor,
// it read 8.19-8.72; with the 100,000 items' opening 30 % dearer
// (KELVRA_BENCH_DEARER=0.3) 10.46-10.75. The goal sits between. The opening
// was held before to its growth over an anchor of copying the items' texts
// and opening a page of items: the copy is memory-bound and the opening is
// not, so on a slowed processor the anchor's growth fell from 2.5 to 2.15
// and the same tree read 3.2 or 3.8 against a goal of 3.75. The program
// exits with 1 when a ratio does not hold.
// The growths alone pass work 30 % dearer at both sizes: with 100,000 items
// the opening is also held to a plain string grid refilled with the same
// texts, and the paging to the same paging of that grid, in the same
// rounds (see list_drop_down_bench.h). On a shared machine they read
// 0.86-1.10 and 0.68-0.69, 30 % dearer at both sizes 1.34 and 0.88; the
// goals sit between.
#include "dropdowns/griddropdown/zad_grid_drop_down.h"
#include "list_drop_down_bench.h"

int main(int argc, char** argv) {
  return list_drop_down_bench::Run<TZadGridDropDown>(
      argc, argv, "grid drop-down", [](TZadGridDropDown& D) { return D.InnerGrid(); }, 9.4, 1.15,
      list_drop_down_bench::Opening_Baseline::Refill, 1.2, 0.78);
}
