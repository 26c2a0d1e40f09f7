// What a single row put in or taken out costs in a grid with node rows: a
// grid of 100,000 and one of 1,000,000 rows, 4 columns, grouped on 84
// dates (84 node rows, every data row one level down):
// - InsertRows of one row, then RemoveRows of it, near the top (row 10)
//   and in the middle;
// - RowCount grown by one and cut back.
// The groups follow such a call through one walk of column 0 finding the
// node rows (a node's place is nowhere else), which grows with the rows;
// the rest costs what the call touches. The anchor is that walk, done
// beside the calls on the same grid: timed as processor time in rounds
// (the walk between the calls), the middle of the rounds' ratios counts.
// - At each size a grouped call may cost at most the goals' number of
//   walks: an insert or a removal one walk and little more (before, each
//   also built several vectors of every real row and walked column 0 a
//   second time: 2.4 walks); a count grown and cut back walks twice a call
//   and builds those vectors still.
// - The ratio at 1,000,000 rows may be at most the growth goal times the
//   one at 100,000: a call grows with the rows as one walk does, no more.
// The same calls in the grid of the same rows ungrouped are timed beside
// them and printed ("info" rows, no goal): microseconds at either size.
// KELVRA_BENCH_DEARER makes the grouped calls dearer (see
// processor_time.h): at both sizes for their ratios, at the larger only for
// the growth (the smaller is timed a second time, plain, for it). The
// program exits with 1 when a goal is missed.
#include <QDate>
#include <cstdio>
#include <memory>
#include <string>

#include "grid/core/cell_graphic.h"
#include "grid/core/zad_irurur_oziz.h"
#include "support/sized_goals.h"

namespace {

constexpr int Cols = 4, Date_Col = 2, Rounds = 15, Reps = 6;
// Pinned to one core beside other engineers' builds, 6 calls of each a
// round: a walk of column 0 takes 2.2-2.7 ms in 100k rows, 22 ms in 1M; an
// insert or a removal 0.99-1.03 walks at both sizes, growth 0.99-1.00
// (made 30 % dearer 1.29-1.31 and 1.32-1.34); a count grown and cut back
// 5.65-5.96 walks at 100k, 5.22-5.25 at 1M, growth 0.89-0.92 (dearer
// 6.63, 6.89 and 1.37). The same calls following the groups through maps
// of every real row (as all did before): an insert or a removal 2.19-2.28
// walks, 4.9-5.0 ms in 100k rows and 47-48 ms in 1M. Ungrouped, 4-6 us.
// [insert, remove, row count][100k, 1M rows]
constexpr double Goals[3][2] = {{1.15, 1.15}, {1.15, 1.15}, {6.35, 6.0}};
constexpr double Growth_Goals[3] = {1.15, 1.15, 1.03};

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

// One walk of column 0 finding the node rows, as the groups' road walks it.
int Walk_Column_0(TZadIrururOziz& grid) {
  int nodes = 0;
  grid.Store().Visit_Properties(0, 0, grid.RowCount() - 1, [&](int, TCellProperties* props) {
    const auto* graphic = props ? dynamic_cast<const TCellGraphic*>(props->GraphicObject()) : nullptr;
    nodes += graphic && graphic->CellType == ctNode;
  });
  return nodes;
}

// Reps of each work at the top and in the middle, each timed, and (Walk)
// one walk of column 0 after each.
Times Run(TZadIrururOziz& grid, bool Dearer, double* Walk = nullptr) {
  Times times;
  const auto walk = [&] {
    if (Walk) *Walk += bench_support::Processor_Seconds([&] { benchmark::DoNotOptimize(Walk_Column_0(grid)); });
  };
  for (int rep = 0; rep < Reps; ++rep)
    for (const int at : {10, grid.RowCount() / 2}) {
      walk();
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
    walk();
  }
  return times;
}

struct Size_Rounds {
  // a: the grouped calls, b: as many walks of column 0.
  bench_support::Marked_Rounds works[Works];
  // a: the grouped calls, b: the same ungrouped.
  bench_support::Round_Times ungrouped[Works];
  bool whole = true;
};

Size_Rounds Measure(int Rows, bool Plain_Too) {
  const auto grouped = Dated_Grid(Rows, true), plain = Dated_Grid(Rows, false);
  const int grouped_rows = grouped->RowCount(), nodes = grouped->NumNodes();
  Size_Rounds rounds;
  // A round before the counted ones warms both.
  for (int round = -1; round < Rounds; ++round) {
    Times g, p, u;
    double walks = 0;
    if (round % 2 == 0) {
      g = Run(*grouped, true, &walks);
      if (Plain_Too) p = Run(*grouped, false);
      u = Run(*plain, false);
    } else {
      u = Run(*plain, false);
      if (Plain_Too) p = Run(*grouped, false);
      g = Run(*grouped, true, &walks);
    }
    if (round < 0) continue;
    // Run walks after each call: 2 Reps inserts, as many removals, Reps
    // counts grown and cut back.
    const double walk = walks / (3 * Reps), calls[Works] = {2 * Reps, 2 * Reps, Reps};
    for (int w = 0; w < Works; ++w) {
      rounds.works[w].Add(g.t[w], p.t[w], walk * calls[w]);
      rounds.ungrouped[w].a.push_back(g.t[w]);
      rounds.ungrouped[w].b.push_back(u.t[w]);
    }
  }
  rounds.whole = grouped->RowCount() == grouped_rows && grouped->NumNodes() == nodes && plain->RowCount() == Rows &&
                 Walk_Column_0(*grouped) == nodes;
  std::printf(
      "%d rows: grouped %.3f ms an insert, %.3f ms a removal, %.3f ms a count +1 -1, %.3f ms a walk of "
      "column 0; ungrouped %.4f, %.4f, %.4f ms\n",
      Rows, rounds.works[Insert].marked.Best_A() / (2 * Reps) * 1e3,
      rounds.works[Remove].marked.Best_A() / (2 * Reps) * 1e3, rounds.works[Count].marked.Best_A() / Reps * 1e3,
      rounds.works[Count].marked.Best_B() / Reps * 1e3, rounds.ungrouped[Insert].Best_B() / (2 * Reps) * 1e3,
      rounds.ungrouped[Remove].Best_B() / (2 * Reps) * 1e3, rounds.ungrouped[Count].Best_B() / Reps * 1e3);
  return rounds;
}

}  // namespace

int main(int argc, char** argv) {
  return bench_support::Run_Sized_Goals(argc, argv, Measure, [](const Size_Rounds& small, const Size_Rounds& large) {
    bool ok = true;
    for (int w = 0; w < Works; ++w) {
      ok &= bench_support::Report_Sized_Goals(std::string(Work_Names[w]) + ", grouped vs walks of column 0",
                                              small.works[w], large.works[w], Goals[w], Growth_Goals[w]);
      for (const auto* size : {&small, &large})
        std::printf("info | %s, grouped vs ungrouped, %s | %.2f | spread %s\n", Work_Names[w],
                    size == &small ? "100k rows" : "1M rows", size->ungrouped[w].Median_Ratio(),
                    size->ungrouped[w].Spread().c_str());
    }
    if (!small.whole || !large.whole) {
      std::printf("a grid did not come back to its rows and nodes\n");
      ok = false;
    }
    return ok;
  });
}
