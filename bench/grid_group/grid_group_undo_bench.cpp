// What an undo and a redo cost while the grid is grouped: a paste of
// 10,000 cells (1,250 lines of 8 fields) into a grid of 100,000 and one of
// 1,000,000 rows, 12 columns, reading dates in column 3; the grid is
// grouped on the dates, and the paste undone and redone as one step each.
// The same paste in a grid of the same rows left ungrouped, undone and
// redone beside it, is the baseline: timed in alternating rounds as
// processor time (the work waits for nothing but the processor), the
// middle of the rounds' ratios counts.
// - At each size the grouped undo and redo may cost at most Ratio_Goal
//   times the ungrouped ones: a write while grouped asks whether its column
//   is a sub-group's, which walks column 0 of every row, and once did so
//   for every written cell (10,000 walks: 21 s in 100,000 rows, where the
//   ungrouped undo takes milliseconds); now the answer is kept until the
//   captions change.
// - The ratio at 1,000,000 rows may be at most Growth_Goal times the one
//   at 100,000: what a grouped write costs beyond an ungrouped one does
//   not grow with the rows (a walk does, ten times).
// KELVRA_BENCH_DEARER makes the grouped undo and redo dearer (see
// processor_time.h): at both sizes for their ratios, at the larger only
// for the growth (the smaller is timed a second time, plain, for it). The
// program exits with 1 when a goal is missed.
#include <QDate>
#include <cstdio>

#include "grid/core/zad_irurur_oziz.h"
#include "grid/undo/zad_grid_undo_redo.h"
#include "support/sized_goals.h"

namespace {

constexpr int Cols = 12, Date_Col = 3, Paste_Col = 4, Paste_Row = 5001, Lines = 1250, Fields = 8;
constexpr int Rounds = 15;
// Beside other engineers' builds (load 18-25 on 8 processors): 1.60 at
// 100k, 1.67 at 1M, growth 1.03; made 30 % dearer 2.09, 2.17 and 1.32.
// Before, each written cell walked the rows: 21 s for the undo alone in
// 100k rows, ten times that a cell in 1M.
constexpr double Ratio_Goal = 1.85, Growth_Goal = 1.18;

struct Pasted_Grid {
  TZadIrururOziz grid;
  TZadGridUndoRedo undo;
  Pasted_Grid(int Rows, bool Grouped) {
    grid.SetColCount(Cols);
    grid.SetRowCount(Rows);
    grid.SetFixedRows(1);
    grid.SetOptions(grid.Options() | goEditing);
    grid.SetUndoRedo(&undo);
    const QDate first(2024, 1, 1);
    for (int r = 1; r < Rows; ++r) {
      grid.SetGridCell(1, r, QStringLiteral("m%1").arg(r));
      grid.SetGridCell(Date_Col, r, first.addDays(r % 84).toString(Qt::ISODate));
    }
    QString text;
    for (int line = 0; line < Lines; ++line) {
      for (int f = 0; f < Fields; ++f) {
        if (f > 0) text += QLatin1Char('\t');
        text += QStringLiteral("p%1.%2").arg(line).arg(f);
      }
      text += QLatin1Char('\n');
    }
    int rows = 0, cols = 0;
    grid.PasteText(Paste_Col, Paste_Row, rows, cols, text);
    if (Grouped) grid.Group(Date_Col);
  }
  // One undo and one redo of the paste, in seconds of processor time.
  double Undo_Redo(bool Dearer) {
    return bench_support::Processor_Seconds([&] {
      bench_support::Dearer_Work_If(Dearer, [&] {
        undo.Undo();
        undo.Redo();
      });
    });
  }
};

// At `Rows` rows, a: the grouped undo and redo, b: the ungrouped ones.
bench_support::Marked_Rounds Measure(int Rows, bool Plain_Too) {
  Pasted_Grid grouped(Rows, true), ungrouped(Rows, false);
  bench_support::Marked_Rounds times;
  // A round before the counted ones warms both.
  for (int round = -1; round < Rounds; ++round) {
    double g = 0, p = 0, u = 0;
    if (round % 2 == 0) {
      g = grouped.Undo_Redo(true);
      if (Plain_Too) p = grouped.Undo_Redo(false);
      u = ungrouped.Undo_Redo(false);
    } else {
      u = ungrouped.Undo_Redo(false);
      if (Plain_Too) p = grouped.Undo_Redo(false);
      g = grouped.Undo_Redo(true);
    }
    if (round >= 0) times.Add(g, p, u);
  }
  if (grouped.grid.GroupColumn() != Date_Col || !grouped.undo.CanUndo() || grouped.undo.CanRedo())
    std::printf("the grouped grid lost its grouping or its undo step\n");
  return times;
}

}  // namespace

int main(int argc, char** argv) {
  return bench_support::Run_Sized_Goals(
      argc, argv, Measure, [](const bench_support::Marked_Rounds& small, const bench_support::Marked_Rounds& large) {
        return bench_support::Report_Sized_Goals("undo+redo of a 10,000-cell paste, grouped vs ungrouped", small, large,
                                                 {Ratio_Goal, Ratio_Goal}, Growth_Goal);
      });
}
