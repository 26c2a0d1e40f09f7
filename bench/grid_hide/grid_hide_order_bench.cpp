// What single hides and shows cost in whatever order they come, in a grid of
// 100,000 and one of 1,000,000 rows: 1,000 HideRow calls, then 1,000
// UnHideRow calls bringing the rows back in the opposite order,
// - in order: every tenth row down from row 1,000;
// - alternating: by turns between every tenth row down from row 1,000 and
//   every tenth row down from 19,000 rows before the end;
// - at random: 1,000 rows anywhere, in no order.
// Timed as processor time in rounds of several passes (the three orders in
// turns, the one going first turned round from pass to pass, so that load
// on the machine falls on all alike); the middle of the rounds' ratios
// counts.
// - Alternating and random hides and shows may cost at most Hide_Goals
//   and Show_Goals times the same in order: a hide or a show costs what it
//   touches wherever it lands (with the rows kept as one vector with one
//   gap, kept where the last edit was, each call between two far places
//   moved the whole grid: 1,000 alternating hides in 1M rows took 12 s).
//   In order a call moves the rows between it and the last; far from the
//   last, a block's rows and a row a block up to the nearer of the gap and
//   the grid's ends.
// - Those ratios at 1,000,000 rows may be at most Hide_Growth_Goals and
//   Show_Growth_Goals times the ones at 100,000: what a call costs beyond
//   an in-order one does not grow with the grid as moving rows up to the
//   whole grid did.
// KELVRA_BENCH_DEARER makes the alternating and random calls dearer (see
// processor_time.h): at both sizes for their ratios, at the larger only for
// the growth (the smaller's are timed a second time, plain, for it). The
// program exits with 1 when a goal is missed.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "grid/core/zad_irurur_oziz.h"
#include "support/placed_grid.h"
#include "support/sized_goals.h"

namespace {

// A pass of 1,000 calls takes some 4 to 20 milliseconds, which other
// programs' work on the machine swings by half: each round makes several
// passes of each order.
constexpr int Cols = 4, Calls = 1000, Rounds = 15, Passes = 8;
// Goals by order (alternating, random), size (100k, 1M) and call (hides,
// shows). Three runs pinned to one core beside a build on others
// (processor time, 8 passes a round):
// - in order 1,000 hides cost 5-7 ms, shows 4-5 ms, at both sizes (with
//   the rows kept in rings alone, without the gap following the calls, 16
//   and 14 ms: each call moved the rest of its block);
// - alternating, hides 1.11-1.16 of in order at 100k and 1.07-1.11 at 1M,
//   shows 1.13-1.17 and 1.13-1.15; made 30 % dearer 1.46-1.48, 1.39-1.44,
//   1.48-1.52 and 1.48-1.51. Before a block's rows moved as one stretch of
//   memory (one at a time through the ring), 1.73-1.79, 1.64-1.70,
//   2.06-2.14 and 1.86-1.94;
// - at random, hides 1.32-1.36 at 100k and 1.82-2.00 at 1M, shows
//   1.31-1.36 and 1.92-2.15 (a random row's cells are cold in the caches,
//   the more so in the larger grid, and far from the last call the row
//   moves a block's rows and a row a block, its height too); made 30 %
//   dearer 1.72-1.73, 2.43-2.50, 1.78-1.81 and 2.59-2.73. One at a time,
//   2.34-2.49, 3.33-3.63, 2.82-2.89 and 3.92-4.09.
// The growth: alternating, hides 0.95-0.99, shows 0.97-0.98; at random
// 1.40-1.54 and 1.43-1.58; dearer 1.22-1.29, 1.27-1.29, 1.88-1.91 and
// 1.89-2.02.
// Beside three builds (load 5-7, the run pinned to one processor) the tree
// that set these goals, rebuilt, read at random 2.64 and 3.30 at 1M, growth
// 1.81 and 2.06, as a sound tree does there: the 1M random calls wait on
// memory the neighbours share, so their goals hold on a quieter machine only.
// On a later machine (a virtual one, load 6-10) that tree read at random
// 1.70-1.75 at 100k and 3.82-4.00 at 1M, growth 2.24-2.41: a far call's
// walk over the block boundaries (one cold block each, on 4 KB pages) and
// its end blocks' rows up to the block's end. With the end blocks' rings
// turned when that moves fewer, the boundaries walked in one short loop
// and the row table and heights in large pages, three runs read hides
// 1.39-1.42 and 2.22-2.24, growth 1.69-1.70, shows 1.32-1.34 and
// 2.13-2.16, growth 1.61-1.64; 30 % dearer 1.77-1.87, 2.60-2.94,
// 1.99-2.22, 1.67-1.71, 2.50-2.82 and 2.01-2.21 (the 1M hides' goal is the
// thinnest: a third of a call at random is still the walk).
// Most of an in-order call is not the grid's own work: the scroll bars'
// new range posts a queued call (the scroll area's) and wakes the event
// loop, a write to an event file that costs a virtual machine dear, and
// both sides pay it. On one such (load 5-12, pinned) 1,000 in-order hides
// took 3.5-4 ms, 0.35 of them outside the scroll bars' update; at random
// the 1M hides read 1.71-1.86, growth 1.28-1.49, and 30 % dearer only
// 2.24-2.38 (the 1M shows 2.20-2.31, under their goal). Without the update
// the same calls read 4.8-5.9 at 1M, and with Qt's own event loop in place
// of glib's (QT_NO_GLIB=1, the wake written once) 2.76: these ratios
// follow the machine's system call as much as the code.
// [alternating, at random][100k, 1M rows]
constexpr double Hide_Goals[2][2] = {{1.3, 1.27}, {1.55, 2.25}};
constexpr double Show_Goals[2][2] = {{1.34, 1.32}, {1.57, 2.4}};
constexpr double Hide_Growth_Goals[2] = {1.1, 1.72};
constexpr double Show_Growth_Goals[2] = {1.1, 1.75};

enum Order { In_Order, Alternating, Random, Orders };
const char* const Order_Names[Orders] = {"in order", "alternating", "at random"};

// The real rows hidden, in the order of the calls.
std::vector<int> Rows_In(Order order, int Rows) {
  std::vector<int> rows;
  for (int k = 0; k < Calls; ++k) {
    const int j = k / 2;
    if (order == In_Order) rows.push_back(1000 + 10 * k);
    if (order == Alternating) rows.push_back(k % 2 ? Rows - 19000 + 10 * j : 1000 + 10 * j);
  }
  if (order == Random) {
    std::mt19937 random(174);
    std::vector<int> all(size_t(Rows - 1));
    for (int r = 1; r < Rows; ++r) all[size_t(r - 1)] = r;
    std::shuffle(all.begin(), all.end(), random);
    rows.assign(all.begin(), all.begin() + Calls);
  }
  return rows;
}

struct Pass {
  double hides = 0, shows = 0;
};

// The calls of one order, hidden then shown back, each timed.
Pass Run(TZadIrururOziz& grid, const std::vector<int>& rows, bool dearer) {
  Pass pass;
  pass.hides = bench_support::Processor_Seconds([&] {
    bench_support::Dearer_Work_If(dearer, [&] {
      for (int r : rows) grid.HideRow(r);
    });
  });
  pass.shows = bench_support::Processor_Seconds([&] {
    bench_support::Dearer_Work_If(dearer, [&] {
      for (auto r = rows.rbegin(); r != rows.rend(); ++r) grid.UnHideRow(*r);
    });
  });
  return pass;
}

struct Size_Rounds {
  // [order - 1]: alternating, random against in order.
  bench_support::Marked_Rounds hides[2], shows[2];
  bool whole = true;
};

Size_Rounds Measure(int Rows, bool Plain_Too) {
  std::unique_ptr<TZadIrururOziz> grid = bench_support::Placed_Grid(Rows, Cols);
  std::vector<int> rows[Orders];
  for (int o = 0; o < Orders; ++o) rows[o] = Rows_In(Order(o), Rows);
  Size_Rounds times;
  // A round before the counted ones warms every order.
  for (int round = -1; round < Rounds; ++round) {
    Pass dearer[Orders], plain[Orders];
    for (int pass = 0; pass < Passes; ++pass)
      for (int i = 0; i < Orders; ++i) {
        const int o = (round + 1 + pass + i) % Orders;
        const Pass d = Run(*grid, rows[o], o != In_Order);
        dearer[o].hides += d.hides;
        dearer[o].shows += d.shows;
        if (!Plain_Too || o == In_Order) continue;
        const Pass p = Run(*grid, rows[o], false);
        plain[o].hides += p.hides;
        plain[o].shows += p.shows;
      }
    if (round < 0) continue;
    for (int o = Alternating; o < Orders; ++o) {
      times.hides[o - 1].Add(dearer[o].hides, plain[o].hides, dearer[In_Order].hides);
      times.shows[o - 1].Add(dearer[o].shows, plain[o].shows, dearer[In_Order].shows);
    }
  }
  times.whole = grid->RowCount() == Rows && grid->NumHiddenRows() == 0;
  for (int r : {1, 1000, Rows / 2, Rows - 19000, Rows - 1})
    times.whole &= grid->GetGridCell(1, r) == bench_support::Placed_Text(1, r);
  return times;
}

}  // namespace

int main(int argc, char** argv) {
  return bench_support::Run_Sized_Goals(argc, argv, Measure, [](const Size_Rounds& small, const Size_Rounds& large) {
    bool ok = true;
    for (int o = Alternating; o < Orders; ++o) {
      const std::string order = Order_Names[o];
      ok &= bench_support::Report_Sized_Goals("1,000 single HideRow " + order + " vs in order", small.hides[o - 1],
                                              large.hides[o - 1], Hide_Goals[o - 1], Hide_Growth_Goals[o - 1]);
      ok &= bench_support::Report_Sized_Goals("1,000 single UnHideRow " + order + " vs in order", small.shows[o - 1],
                                              large.shows[o - 1], Show_Goals[o - 1], Show_Growth_Goals[o - 1]);
    }
    if (!small.whole || !large.whole) {
      std::printf("rows did not all come back in place\n");
      ok = false;
    }
    return ok;
  });
}
