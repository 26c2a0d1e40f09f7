// What the floating footer adds to the writes it counts, timed as processor
// time (the work waits for nothing but the processor) in alternating
// rounds, the middle of the rounds' ratios held to a goal; the program
// exits with 1 when one is missed. Arguments: "paste" or "undo" for one
// part, then the largest row count the undos are timed at.
// KELVRA_BENCH_DEARER (see
// processor_time.h) makes the measured side dearer, to show that a goal
// catches a regression.
// - Paste: 10,000 cells (1,250 lines of 8 fields) pasted from the
//   clipboard into a grid of 100,000 rows and 12 columns whose floating
//   footer sums two columns (one of them pasted into), the footer row read
//   afterwards, against the same paste into the same grid without a footer
//   and one sum of the pasted column: the work the footer cannot spare. The
//   footer hears each written cell as a mark of its column and counts each
//   counted column written once, when its row is read: one walk of the
//   rows, whatever the number of cells (the column not pasted into is not
//   counted again). Goal: at most Paste_Goal times the baseline.
// - Undo: 100 edits spread over the shown rows undone one by one and
//   redone (200 single calls; 20 with a footer) in a grid of 10,000,
//   100,000 and 1,000,000 rows, filtered (one row in 7 shown) and grouped
//   (on 84 dates), with and without a footer; printed per call as a
//   table. The same calls in a grid neither filtered nor grouped of the
//   same rows beside each are the baseline: at 1,000,000 rows each may cost
//   at most Undo_Goal times it, with a footer too (an undo tells the footer
//   which column changed; it counts nothing until the footer row is read).
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "grid/core/floating_footer.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid/filter/filter_collection.h"
#include "grid/undo/zad_grid_undo_redo.h"
#include "support/processor_time.h"
#include "support/ratio_check.h"

namespace {

constexpr int Cols = 12, Date_Col = 3, Key_Col = 2, Paste_Col = 4, Paste_Row = 5001, Lines = 1250, Fields = 8;
constexpr int Paste_Rows = 100000, Paste_Rounds = 9, Undo_Rounds = 5, Undo_Calls = 200;
// Beside other engineers' builds and tests: the paste 1.77-2.24 (one count
// of the pasted column a paste; the rest is the paste into a grid with a
// footer row), 30 % dearer 2.3-2.9; before, when the paste and each change
// of the cells' layout recounted every column, 4.12. The undos 0.2-1.6 at
// 1M rows; before, with a footer, every undo counted every column again.
constexpr double Paste_Goal = 2.6, Undo_Goal = 3.0;

// Rows 1.. hold a name, a key ("k0".."k6", one row in 7 "k0"), a date of
// 84 and a number in the counted columns 1 and 4.
void Fill(TZadIrururOziz& grid, int Rows, bool Footer) {
  grid.SetColCount(Cols);
  grid.SetRowCount(Rows + (Footer ? 1 : 0));
  grid.SetFixedRows(1);
  grid.SetOptions(grid.Options() | goEditing);
  const QDate first(2024, 1, 1);
  for (int r = 1; r < Rows; ++r) {
    grid.SetGridCell(0, r, QStringLiteral("m%1").arg(r));
    grid.SetGridCell(1, r, QString::number(r % 97));
    grid.SetGridCell(Key_Col, r, QStringLiteral("k%1").arg(r % 7));
    grid.SetGridCell(Date_Col, r, first.addDays(r % 84).toString(Qt::ISODate));
    grid.SetGridCell(Paste_Col, r, QString::number(r % 13));
  }
  if (!Footer) return;
  TFloatingFooter& footer = grid.FloatingFooter();
  footer.SetFooterStyle(fsFixedLastRow);
  footer.SetVisible(true);
  footer.SetColumnCalc(1, acSUM);
  footer.SetColumnCalc(Paste_Col, acSUM);
  grid.RecalcFooter();
}

QString Paste_Text() {
  QString text;
  for (int line = 0; line < Lines; ++line) {
    for (int f = 0; f < Fields; ++f) {
      if (f > 0) text += QLatin1Char('\t');
      text += QString::number(line % 10 + f);
    }
    text += QLatin1Char('\n');
  }
  return text;
}

// The paste and a read of the footer's sum of the pasted column (with a
// footer), or the paste and one fresh sum of that column (without), in
// seconds of processor time.
double Paste(TZadIrururOziz& grid, bool Dearer, double& Sum) {
  return bench_support::Processor_Seconds([&] {
    bench_support::Dearer_Work_If(Dearer, [&] {
      grid.FocusCell(Paste_Col, Paste_Row);
      grid.PasteFromClipboard();
      if (grid.FixedFooters() > 0)
        Sum = grid.GetGridCell(Paste_Col, grid.RowCount() - 1).toDouble();
      else
        Sum = grid.ColumnSum(Paste_Col, grid.FixedRows(), grid.RowCount() - 1);
    });
  });
}

bool Paste_Goal_Holds() {
  QGuiApplication::clipboard()->setText(Paste_Text());
  TZadIrururOziz footed, plain;
  Fill(footed, Paste_Rows, true);
  Fill(plain, Paste_Rows, false);
  bench_support::Round_Times times;
  double footer = 0, expected = 0;
  for (int round = -1; round < Paste_Rounds; ++round) {
    double f = 0, p = 0;
    if (round % 2 == 0) {
      f = Paste(footed, true, footer);
      p = Paste(plain, false, expected);
    } else {
      p = Paste(plain, false, expected);
      f = Paste(footed, true, footer);
    }
    if (round < 0) continue;
    times.a.push_back(f);
    times.b.push_back(p);
  }
  const double ratio = times.Median_Ratio();
  std::printf(
      "paste of 10,000 cells into 100k rows and the footer read: %.2f ms; the same paste and one sum of the column "
      "without a footer: %.2f ms: %.2f (rounds %s), goal %.2f\n",
      times.Best_A() * 1e3, times.Best_B() * 1e3, ratio, times.Spread().c_str(), Paste_Goal);
  if (footer != expected)
    std::printf("THE FOOTER IS WRONG: it reads %.2f, the column sums to %.2f\n", footer, expected);
  return ratio <= Paste_Goal && footer == expected;
}

enum Shape { Plain, Filtered, Grouped };
const char* const Shape_Names[] = {"plain", "filtered", "grouped"};

struct Undo_Grid {
  TZadIrururOziz grid;
  TZadGridUndoRedo undo;
  // With a footer the base recalculated every column on every undo (a
  // second at a million rows): fewer calls keep its figures in reach.
  const int calls;
  Undo_Grid(int Rows, Shape Shaped, bool Footer) : calls(Footer ? Undo_Calls / 10 : Undo_Calls) {
    Fill(grid, Rows, Footer);
    grid.SetUndoRedo(&undo);
    if (Shaped == Filtered) {
      TFilterData* condition = grid.Filter().Add();
      condition->SetColumn(Key_Col);
      condition->SetCondition(QStringLiteral("k0"));
      grid.SetFilterActive(true);
    } else if (Shaped == Grouped) {
      grid.Group(Date_Col);
    }
    // Edits of a counted cell spread over the shown rows, each its own
    // step: each undo and redo moves the current cell far.
    const int first = grid.FixedRows(), shown = grid.RowCount() - grid.FixedFooters() - first;
    for (int i = 0; i < calls / 2; ++i) {
      const int r = first + int((long long)shown * i / (calls / 2));
      undo.RegisterChange(1, r, grid.GetCellEx(1, r), QStringLiteral("5"));
      grid.SetCellEx(1, r, QStringLiteral("5"));
    }
  }
  ~Undo_Grid() { grid.SetUndoRedo(nullptr); }
  // Every edit undone one by one, then redone, in seconds of processor
  // time a call.
  double Calls(bool Dearer) {
    return bench_support::Processor_Seconds([&] {
             bench_support::Dearer_Work_If(Dearer, [&] {
               for (int i = 0; i < calls / 2; ++i) undo.Undo();
               for (int i = 0; i < calls / 2; ++i) undo.Redo();
             });
           }) /
           calls;
  }
};

// Largest: the largest size timed (a base that counted every column on
// every undo takes minutes at 1M rows with a footer).
bool Undo_Goals_Hold(int Largest) {
  bool held = true;
  std::printf("undo or redo of one edit, microseconds a call (ratio to the plain grid of the same rows)\n");
  std::printf("%-9s %-7s %12s %12s %12s\n", "", "footer", "10k", "100k", "1M");
  for (Shape shape : {Filtered, Grouped}) {
    for (bool footer : {false, true}) {
      std::printf("%-9s %-7s", Shape_Names[shape], footer ? "yes" : "no");
      for (int rows : {10000, 100000, 1000000}) {
        if (rows > Largest) break;
        Undo_Grid shaped(rows, shape, footer), plain(rows, Plain, footer);
        const bool dearer = rows == 1000000;
        bench_support::Round_Times times;
        for (int round = -1; round < Undo_Rounds; ++round) {
          double s = 0, p = 0;
          if (round % 2 == 0) {
            s = shaped.Calls(dearer);
            p = plain.Calls(false);
          } else {
            p = plain.Calls(false);
            s = shaped.Calls(dearer);
          }
          if (round < 0) continue;
          times.a.push_back(s);
          times.b.push_back(p);
        }
        const double ratio = times.Median_Ratio();
        std::printf(" %6.2f (%4.1f)", times.Best_A() * 1e6, ratio);
        if (rows == 1000000 && ratio > Undo_Goal) held = false;
      }
      std::printf("\n");
      std::fflush(stdout);
    }
  }
  std::printf("goal at 1M rows: %.2f times the plain grid's\n", Undo_Goal);
  return held;
}

}  // namespace

int main(int argc, char** argv) {
  // Run from scripts/bench.sh without a display, as every window benchmark is.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const std::string only = argc > 1 ? argv[1] : "";
  bool held = true;
  if (only.empty() || only == "paste") held = Paste_Goal_Holds() && held;
  const int largest = argc > 2 ? std::atoi(argv[2]) : 1000000;
  if (only.empty() || only == "undo") held = Undo_Goals_Hold(largest) && held;
  std::printf(held ? "every goal holds\n" : "A GOAL IS MISSED\n");
  return held ? 0 : 1;
}
