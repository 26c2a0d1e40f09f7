// The multi-column drop-down with 1,000 and with 100,000 items of three
// columns: paging and painting its open list, and opening it, may each cost
// at most 1.15 times as much with 100,000 items as with 1,000 (about 1.0
// today: the list shows the items in place, see list_drop_down_bench.h). The
// program exits with 1 when a ratio does not hold.
// The growths alone pass work 30 % dearer at both sizes: with 100,000 items
// the opening is also held to a plain string grid refilled with the same
// texts (work this list does not do on opening: a yardstick of the
// machine's pace at that size, 0.11, single rounds 0.09-0.13), and the
// paging to the same paging of that grid (0.52, 0.37-0.76), in the same
// rounds; the goals sit some 15 % above.
#include "dropdowns/multicolumn/zad_col_grid.h"
#include "dropdowns/multicolumn/zad_multi_column_drop_down.h"
#include "list_drop_down_bench.h"

int main(int argc, char** argv) {
  return list_drop_down_bench::Run<TZadMultiColumnDropDown>(
      argc, argv, "multi-column drop-down", [](TZadMultiColumnDropDown& D) { return D.List(); }, 1.15, 1.15, 0.13, 0.6);
}
