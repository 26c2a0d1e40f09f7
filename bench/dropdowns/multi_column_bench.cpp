// The multi-column drop-down with 1,000 and with 100,000 items of three
// columns: paging and painting its open list, and opening it, may each cost
// at most 1.15 times as much with 100,000 items as with 1,000 (about 1.0
// today: the list shows the items in place, see list_drop_down_bench.h). The
// program exits with 1 when a ratio does not hold.
// The growths alone pass work 30 % dearer at both sizes: with 100,000 items
// the opening is also held to what it does, done the plain way: a plain
// string grid of the same rows and texts, filled once, shown in a
// frameless window at the middle item and hidden (Plain_Popup). It read
// 1.03-1.07 sound and 1.31 with the opening 30 % dearer at both sizes,
// beside builds (load 5-7); the goal (1.18) sits between. Held before to
// refilling that grid, work this list does not do on opening, it read
// 0.11: a yardstick of the machine's pace. The paging is held to the same
// paging of that grid (0.52, 0.37-0.76), in the same rounds; its goal sits
// some 15 % above.
#include "dropdowns/multicolumn/zad_col_grid.h"
#include "dropdowns/multicolumn/zad_multi_column_drop_down.h"
#include "list_drop_down_bench.h"

int main(int argc, char** argv) {
  return list_drop_down_bench::Run<TZadMultiColumnDropDown>(
      argc, argv, "multi-column drop-down", [](TZadMultiColumnDropDown& D) { return D.List(); }, 1.15, 1.15,
      list_drop_down_bench::Opening_Baseline::Popup, 1.18, 0.6);
}
