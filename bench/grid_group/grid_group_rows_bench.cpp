// What a single row put in or taken out costs in a grid with node rows: a
// grid of 100,000 and one of 1,000,000 rows, 4 columns, grouped on 84
// dates (84 node rows, every data row one level down), against the same
// work in the same rows left ungrouped:
// - InsertRows of one row, then RemoveRows of it, near the top (row 10)
//   and in the middle;
// - RowCount grown by one and cut back.
// Timed as processor time in alternating rounds (grouped first in one,
// ungrouped first in the next), Reps of each a round; the middle of the
// rounds' ratios counts.
// - At each size the grouped work may cost at most the goals' times the
//   ungrouped: the groups follow a row put in or taken out through one walk
//   of column 0 (the nodes' places) and the nodes themselves; before, each
//   call also built several vectors of every real row and walked the rows
//   a second time.
// - The ratio at 1,000,000 rows may be at most the growth goal times the
//   one at 100,000: the walk of column 0 stays, so what a grouped call
//   costs beyond an ungrouped one grows with the rows, and the goal says
//   how much.
// KELVRA_BENCH_DEARER makes the grouped calls dearer (see
// processor_time.h): at both sizes for their ratios, at the larger only for
// the growth (the smaller is timed a second time, plain, for it). The
// program exits with 1 when a goal is missed.
#include <QDate>
#include <cstdio>
#include <memory>
#include <string>

#include "grid/core/zad_irurur_oziz.h"
#include "support/sized_goals.h"

namespace {

constexpr int Cols = 4, Date_Col = 2, Rounds = 11, Reps = 4;
// Pinned to one core: grouped 3.6 ms an insert, 3.5 a removal, 9.1 a
// count +1 -1 at 100k; 42, 41 and 104 ms at 1M; ungrouped 4-6 us at both.
// Ratios 583, 600, 1463 at 100k; 6374, 6857, 16102 at 1M; growth 10.9,
// 11.4, 11.3.
// [insert, remove, row count][100k, 1M rows]
constexpr double Goals[3][2] = {{800, 9000}, {800, 9000}, {1900, 21000}};
constexpr double Growth_Goals[3] = {14, 14, 14};

enum Work { Insert, Remove, Count, Works };
const char* const Work_Names[Works] = {"InsertRows of 1 row (top and middle)", "RemoveRows of 1 row (top and middle)",
                                       "RowCount +1 and -1"};

std::unique_ptr<TZadIrururOziz> Dated_Grid(int Rows, bool Grouped) {
  auto grid = std::make_unique<TZadIrururOziz>();
  grid->SetColCount(Cols);
  grid->SetRowCount(Rows);
  grid->SetFixedRows(1);
  const QDate first(2024, 1, 1);
  for (int r = 1; r < Rows; ++r) {
    grid->SetGridCell(1, r, QStringLiteral("m%1").arg(r));
    grid->SetGridCell(Date_Col, r, first.addDays(r % 84).toString(Qt::ISODate));
  }
  if (Grouped) grid->Group(Date_Col);
  return grid;
}

struct Times {
  double t[Works] = {0, 0, 0};
};

// Reps of each work at the top and in the middle, each timed.
Times Run(TZadIrururOziz& grid, bool Dearer) {
  Times times;
  for (int rep = 0; rep < Reps; ++rep)
    for (const int at : {10, grid.RowCount() / 2}) {
      times.t[Insert] += bench_support::Processor_Seconds(
          [&] { bench_support::Dearer_Work_If(Dearer, [&] { grid.InsertRows(at, 1); }); });
      times.t[Remove] += bench_support::Processor_Seconds(
          [&] { bench_support::Dearer_Work_If(Dearer, [&] { grid.RemoveRows(at, 1); }); });
    }
  for (int rep = 0; rep < Reps; ++rep) {
    const int rows = grid.RowCount();
    times.t[Count] += bench_support::Processor_Seconds([&] {
      bench_support::Dearer_Work_If(Dearer, [&] {
        grid.SetRowCount(rows + 1);
        grid.SetRowCount(rows);
      });
    });
  }
  return times;
}

struct Size_Rounds {
  bench_support::Marked_Rounds works[Works];
  bool whole = true;
};

Size_Rounds Measure(int Rows, bool Plain_Too) {
  const auto grouped = Dated_Grid(Rows, true), plain = Dated_Grid(Rows, false);
  const int grouped_rows = grouped->RowCount(), nodes = grouped->NumNodes();
  Size_Rounds rounds;
  // A round before the counted ones warms both.
  for (int round = -1; round < Rounds; ++round) {
    Times g, p, u;
    if (round % 2 == 0) {
      g = Run(*grouped, true);
      if (Plain_Too) p = Run(*grouped, false);
      u = Run(*plain, false);
    } else {
      u = Run(*plain, false);
      if (Plain_Too) p = Run(*grouped, false);
      g = Run(*grouped, true);
    }
    if (round < 0) continue;
    for (int w = 0; w < Works; ++w) rounds.works[w].Add(g.t[w], p.t[w], u.t[w]);
  }
  rounds.whole = grouped->RowCount() == grouped_rows && grouped->NumNodes() == nodes && plain->RowCount() == Rows;
  std::printf("%d rows: grouped %.3f ms an insert, %.3f ms a removal, %.3f ms a count +1 -1; ungrouped %.4f, %.4f, "
              "%.4f ms\n",
              Rows, rounds.works[Insert].marked.Best_A() / (2 * Reps) * 1e3,
              rounds.works[Remove].marked.Best_A() / (2 * Reps) * 1e3,
              rounds.works[Count].marked.Best_A() / Reps * 1e3, rounds.works[Insert].marked.Best_B() / (2 * Reps) * 1e3,
              rounds.works[Remove].marked.Best_B() / (2 * Reps) * 1e3, rounds.works[Count].marked.Best_B() / Reps * 1e3);
  return rounds;
}

}  // namespace

int main(int argc, char** argv) {
  return bench_support::Run_Sized_Goals(argc, argv, Measure, [](const Size_Rounds& small, const Size_Rounds& large) {
    bool ok = true;
    for (int w = 0; w < Works; ++w)
      ok &= bench_support::Report_Sized_Goals(std::string(Work_Names[w]) + ", grouped vs ungrouped", small.works[w],
                                              large.works[w], Goals[w], Growth_Goals[w]);
    if (!small.whole || !large.whole) {
      std::printf("a grid did not come back to its rows and nodes\n");
      ok = false;
    }
    return ok;
  });
}
