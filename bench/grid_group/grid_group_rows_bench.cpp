// What a single row put in or taken out costs in a grid with node rows: a
// grid of 100,000 and one of 1,000,000 rows, 4 columns, grouped on 84
// dates (84 node rows, every data row one level down):
// - InsertRows of one row, then RemoveRows of it, near the top (row 10)
//   and in the middle;
// - RowCount grown by one and cut back.
// The anchor is the same calls in the grid of the same rows left
// ungrouped, timed beside them: the groups follow a one-row call through
// the node rows kept by real row, in the nodes' time and the touched
// rows', so that a grouped call costs a few times the ungrouped one at
// either size and grows with the rows no more than it does (before, it
// walked column 0 for the node rows and built maps of every real row: 2.4
// walks of column 0 an insert, 5 a count change, 10,000 to 50,000 times
// the ungrouped call at 1M rows). Timed as processor time in rounds, the
// middle of the rounds' ratios counts.
// KELVRA_BENCH_DEARER makes the grouped calls dearer (see
// processor_time.h): at both sizes for their ratios, at the larger only for
// the growth (the smaller is timed a second time, plain, for it). The
// program exits with 1 when a goal is missed.
#include <cstdio>
#include <memory>
#include <string>

#include "dated_grid.h"
#include "grid/core/cell_graphic.h"
#include "grid/core/zad_irurur_oziz.h"
#include "support/sized_goals.h"

namespace {

// A round times Chunks chunks of each grid in turn, a chunk Reps calls of
// each work: a call takes some 3 to 6 us, a chunk a millisecond or two of
// each work, a round 10 to 20 ms of it on either side, spread over the
// same moments. Six calls a round (some 20 us) slipped between the
// clock's steps, interrupts and other programs' turns: single rounds of
// the count at 100k rows read 0.22 to 5.72 times the ungrouped one, and
// the middle wandered past the goals.
constexpr int Rounds = 15, Chunks = 8, Reps = 250;
// Pinned to one core beside a build on four others (18 December 2026):
// grouped, an insert 1.47-1.65 times the ungrouped one at 100k rows and
// 1.51-1.65 at 1M (some 7-8 us against 4.5-6), growth 0.92-1.10; a removal
// 0.87-0.96 and 0.86-0.97, growth 0.95-1.09; a count grown and cut back
// 0.99-1.06 and 1.03-1.13, growth 1.00-1.09; single rounds of the count at
// 100k 0.63-1.50 (0.22-5.72 with six calls a round). Made 30 % dearer, the
// removal's growth read 1.24-1.33 and the count's 1.34-1.52, missing their
// goals; the insert's growth (1.20-1.51) and every ratio (1.18-2.62) pass
// theirs, set when a grouped call cost two to three and a half times the
// ungrouped one. With six calls a round timed one by one, the clock reads
// of a dearer call outweighed the call itself: 30 % dearer read 2.5 to 5
// times the ungrouped call and missed nearly every goal. Two programs side
// by side on two cores (load 8-10): sound, an insert 1.45-1.48 at either
// size, growth 0.95-0.97; a removal 0.95-1.09, growth 0.88-0.99; a count
// 1.01-1.08, growth 0.96-1.07; 30 % dearer 1.86-1.93, 1.26-1.30; 1.45-1.49,
// 1.29-1.34; 1.36-1.38, 1.31-1.33. The goals sit between (they were 3.0 /
// 4.2, 2.4, 3.0, and 1.8 for the insert's growth).
// [insert, remove, row count][100k, 1M rows]
constexpr double Goals[3][2] = {{1.7, 1.7}, {1.25, 1.25}, {1.25, 1.25}};
constexpr double Growth_Goals[3] = {1.15, 1.15, 1.15};

enum Work { Insert, Remove, Count, Works };
const char* const Work_Names[Works] = {"InsertRows of 1 row (top and middle)", "RemoveRows of 1 row (top and middle)",
                                       "RowCount +1 and -1"};

std::unique_ptr<TZadIrururOziz> Dated_Grid(int Rows, bool Grouped) {
  return grid_group_bench::Dated_Grid(Rows, false, Grouped);
}

struct Times {
  double t[Works] = {0, 0, 0};
  Times& operator+=(const Times& more) {
    for (int w = 0; w < Works; ++w) t[w] += more.t[w];
    return *this;
  }
};

// One walk of column 0 finding the node rows, for the check that the grid
// came back to its nodes.
int Walk_Column_0(TZadIrururOziz& grid) {
  int nodes = 0;
  grid.Store().Visit_Properties(0, 0, grid.RowCount() - 1, [&](int, TCellProperties* props) {
    const auto* graphic = props ? dynamic_cast<const TCellGraphic*>(props->GraphicObject()) : nullptr;
    nodes += graphic && graphic->CellType == ctNode;
  });
  return nodes;
}

// A chunk of each work on `grid`, each work timed whole, its calls one
// after the other: Reps inserts at the top, then as many removals there,
// then the same in the middle; Reps counts grown by one and cut back.
// Timed whole, a dearer run adds 30 % of the calls, not of the clock reads
// around each call.
Times Run(TZadIrururOziz& grid, bool Dearer) {
  Times times;
  const auto timed = [&](auto&& calls) {
    return bench_support::Processor_Seconds([&] { bench_support::Dearer_Work_If(Dearer, calls); });
  };
  for (const int at : {10, grid.RowCount() / 2}) {
    times.t[Insert] += timed([&] {
      for (int rep = 0; rep < Reps; ++rep) grid.InsertRows(at, 1);
    });
    times.t[Remove] += timed([&] {
      for (int rep = 0; rep < Reps; ++rep) grid.RemoveRows(at, 1);
    });
  }
  const int rows = grid.RowCount();
  times.t[Count] += timed([&] {
    for (int rep = 0; rep < Reps; ++rep) {
      grid.SetRowCount(rows + 1);
      grid.SetRowCount(rows);
    }
  });
  return times;
}

struct Size_Rounds {
  // a: the grouped calls, b: the same ungrouped.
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
    for (int chunk = 0; chunk < Chunks; ++chunk) {
      if ((round + chunk) % 2 == 0) {
        g += Run(*grouped, true);
        if (Plain_Too) p += Run(*grouped, false);
        u += Run(*plain, false);
      } else {
        u += Run(*plain, false);
        if (Plain_Too) p += Run(*grouped, false);
        g += Run(*grouped, true);
      }
    }
    if (round < 0) continue;
    for (int w = 0; w < Works; ++w) rounds.works[w].Add(g.t[w], p.t[w], u.t[w]);
  }
  rounds.whole = grouped->RowCount() == grouped_rows && grouped->NumNodes() == nodes && plain->RowCount() == Rows &&
                 Walk_Column_0(*grouped) == nodes;
  std::printf(
      "%d rows: grouped %.4f ms an insert, %.4f ms a removal, %.4f ms a count +1 -1; ungrouped %.4f, %.4f, %.4f "
      "ms\n",
      Rows, rounds.works[Insert].marked.Best_A() / (2 * Reps * Chunks) * 1e3,
      rounds.works[Remove].marked.Best_A() / (2 * Reps * Chunks) * 1e3,
      rounds.works[Count].marked.Best_A() / (Reps * Chunks) * 1e3,
      rounds.works[Insert].marked.Best_B() / (2 * Reps * Chunks) * 1e3,
      rounds.works[Remove].marked.Best_B() / (2 * Reps * Chunks) * 1e3,
      rounds.works[Count].marked.Best_B() / (Reps * Chunks) * 1e3);
  return rounds;
}

}  // namespace

int main(int argc, char** argv) {
  return bench_support::Run_Sized_Goals(argc, argv, Measure, [](const Size_Rounds& small, const Size_Rounds& large) {
    bool ok = true;
    for (int w = 0; w < Works; ++w) {
      ok &= bench_support::Report_Sized_Goals(std::string(Work_Names[w]) + ", grouped vs ungrouped", small.works[w],
                                              large.works[w], Goals[w], Growth_Goals[w]);
    }
    if (!small.whole || !large.whole) {
      std::printf("a grid did not come back to its rows and nodes\n");
      ok = false;
    }
    return ok;
  });
}
