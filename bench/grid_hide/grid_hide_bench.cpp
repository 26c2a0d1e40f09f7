// What hiding and showing rows costs in a grid of 1,000,000 rows, timed in
// alternating rounds as processor time so that load on the machine hits
// both alike (the middle of the rounds' ratios counts):
// - 1,000 single HideRow calls, spread over the grid, with one merged block
//   over three rows in it may cost at most 1.3 times the same hides without
//   a block: a hide pays for the blocks it touches, not for every stored
//   row (each hide once walked the whole grid looking for blocks);
// - UnHideRows over a range holding 1,000 rows hidden one by one may cost
//   at most 3 times bringing the same rows back with UnHideRowList: the
//   rows come back in one pass, not each on its own (which moved every row
//   below it, once per row).
// The program exits with 1 when a goal is missed.
#include <QApplication>
#include <cstdio>
#include <memory>

#include "grid/core/zad_irurur_oziz.h"
#include "grid/store/int_list.h"
#include "support/ratio_check.h"

namespace {

constexpr int Rows = 1000000, Cols = 4, Hides = 1000, Rounds = 3;
// Every this many rows one is hidden, none of them in the block.
constexpr int Step = Rows / Hides;

std::unique_ptr<TZadIrururOziz> Filled_Grid(bool With_Block) {
  auto grid = std::make_unique<TZadIrururOziz>();
  grid->SetColCount(Cols);
  grid->SetRowCount(Rows);
  grid->SetFixedRows(1);
  for (int r = 0; r < Rows; ++r)
    for (int c = 0; c < Cols; ++c) grid->SetGridCell(c, r, QStringLiteral("c%1r%2").arg(c).arg(r));
  if (With_Block) grid->MergeCells(1, Rows / 2 + 7, 2, 3);
  return grid;
}

// Hides rows Step / 2, Step / 2 + Step, ... (real indexes), one call each.
double Single_Hides(TZadIrururOziz& grid) {
  return bench_support::Processor_Seconds([&] {
    for (int k = 0; k < Hides; ++k) grid.HideRow(Step / 2 + k * Step);
  });
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::unique_ptr<TZadIrururOziz> plain = Filled_Grid(false), merged = Filled_Grid(true);
  bool ok = true;
  const bench_support::Round_Times hides = bench_support::Alternating_Rounds(
      [&] {
        const double t = Single_Hides(*merged);
        merged->UnHideRowsAll();
        return t;
      },
      [&] {
        const double t = Single_Hides(*plain);
        plain->UnHideRowsAll();
        return t;
      },
      Rounds);
  ok &= bench_support::Report_Goal("1,000 single HideRow in 1M rows, a block over 3 rows vs none", hides, 1.3);
  if (merged->MergeCount() != 1 || !merged->IsMergedCell(2, Rows / 2 + 9) || merged->RowCount() != Rows) {
    std::printf("the block or the rows did not come back whole\n");
    ok = false;
  }

  // The same rows brought back: hidden one by one and shown by one
  // UnHideRows over their range, or hidden as one level and shown by
  // UnHideRowList.
  TIntList list(0, 0);
  for (int k = 0; k < Hides; ++k) list.Add(Step / 2 + k * Step);
  const bench_support::Round_Times shows = bench_support::Alternating_Rounds(
      [&] {
        for (int k = 0; k < Hides; ++k) plain->HideRow(Step / 2 + k * Step);
        return bench_support::Processor_Seconds([&] { plain->UnHideRows(Step / 2, Step / 2 + (Hides - 1) * Step); });
      },
      [&] {
        plain->HideRowList(list);
        const double t = bench_support::Processor_Seconds([&] { plain->UnHideRowList(); });
        plain->SetFilterLevel(0);
        return t;
      },
      Rounds);
  ok &= bench_support::Report_Goal("UnHideRows of 1,000 rows hidden apart in 1M rows vs UnHideRowList of them", shows,
                                   3.0);
  if (plain->RowCount() != Rows || plain->NumHiddenRows() != 0) {
    std::printf("rows were not all brought back\n");
    ok = false;
  }
  return ok ? 0 : 1;
}
