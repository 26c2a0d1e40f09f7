// What hiding and showing rows costs in a grid of 1,000,000 rows, timed in
// alternating rounds as processor time (the work waits for nothing but the
// processor) so that load on the machine hits both alike; the middle of the
// rounds' ratios counts, and each goal sits about a seventh above today's
// figure, where the measured side made 30 % dearer (KELVRA_BENCH_DEARER=0.3)
// fails it:
// - 1,000 single HideRow calls, spread over the grid, with one merged block
//   over three rows in it may cost at most 1.15 times the same hides without
//   a block (today 0.99-1.08): a hide pays for the blocks it touches, not for
//   every stored row (each hide once walked the whole grid looking for
//   blocks);
// - UnHideRows over a range holding 1,000 rows hidden one by one may cost
//   at most 1.17 times bringing the same rows back with UnHideRowList (today
//   0.95-1.12; both now start from flushed caches): the rows come back in one pass, not
//   each on its own (which moved every row below it, once per row);
// - 1,000 single HideRow calls on every other row near the top may cost at
//   most 1.06 times the same near the end (today 0.94-0.96), and 1,000
//   single UnHideRow calls bringing them back 1.15 times (today 0.95-1.01);
//   going down from the middle the same goals (Middle_Hide_Goal and
//   Middle_Show_Goal): hides and shows one after another pay for the rows
//   between them wherever they are, not for the rows below or above them
//   (each hide near the top once moved the million rows below it, each in
//   the middle half a million: 1,000 hides spread over the grid took
//   1.75 s, now 7.5 ms; with the rows kept in rings alone, each call in the
//   middle turned the rings of some 250 blocks up to the nearer end and
//   1,000 cost 21 ms there against 7 near the end).
// The program exits with 1 when a goal is missed.
#include <QApplication>
#include <cstdio>
#include <memory>

#include "grid/core/zad_irurur_oziz.h"
#include "grid/store/int_list.h"
#include "support/cache_state.h"
#include "support/placed_grid.h"
#include "support/ratio_check.h"

namespace {

constexpr int Rows = 1000000, Cols = 4, Hides = 1000, Rounds = 21, Show_Rounds = 21;
// A pass of hides near the top or the end takes some milliseconds, which
// other programs' work on the machine swings by half: each round makes
// several passes, and there are more rounds.
constexpr int Top_End_Rounds = 21, Top_End_Passes = 12;
// Beside other engineers' builds and benchmarks, hides near the top read
// 0.94-0.96 of those near the end, shows 0.95-1.01; made 30 % dearer, 1.25
// (hides) and 1.37 (shows). With each call moving
// every row below it, hides near the top read 496 and shows 622; with each
// moving the nearer half of the grid, 1,000 hides spread over it took 1.75 s
// where they now take 7.5 ms.
constexpr double Hide_Goal = 1.06, Show_Goal = 1.15;
// In the middle the gap kept where the last edits were follows the calls as
// it does near an end: hides 0.87-0.93 of those near the end, shows
// 0.96-0.99; 30 % dearer 1.13-1.20 and 1.24-1.37 (six runs each).
constexpr double Middle_Hide_Goal = 1.06, Middle_Show_Goal = 1.15;
// Every this many rows one is hidden, none of them in the block.
constexpr int Step = Rows / Hides;

std::unique_ptr<TZadIrururOziz> Filled_Grid(bool With_Block) {
  std::unique_ptr<TZadIrururOziz> grid = bench_support::Placed_Grid(Rows, Cols);
  if (With_Block) grid->MergeCells(1, Rows / 2 + 7, 2, 3);
  return grid;
}

// Hides rows Step / 2, Step / 2 + Step, ... (real indexes), one call each;
// KELVRA_BENCH_DEARER makes them dearer when `dearer` holds (see
// processor_time.h).
double Single_Hides(TZadIrururOziz& grid, bool dearer) {
  return bench_support::Processor_Seconds([&] {
    bench_support::Dearer_Work_If(dearer, [&] {
      for (int k = 0; k < Hides; ++k) grid.HideRow(Step / 2 + k * Step);
    });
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
        const double t = Single_Hides(*merged, true);
        merged->UnHideRowsAll();
        return t;
      },
      [&] {
        const double t = Single_Hides(*plain, false);
        plain->UnHideRowsAll();
        return t;
      },
      Rounds);
  ok &= bench_support::Report_Goal("1,000 single HideRow in 1M rows, a block over 3 rows vs none", hides, 1.15);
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
        // Each side starts from memory: the hides before it leave the rows
        // cached or not as they went.
        bench_support::Flush_Caches();
        return bench_support::Processor_Seconds([&] {
          bench_support::Dearer_Work([&] { plain->UnHideRows(Step / 2, Step / 2 + (Hides - 1) * Step); });
        });
      },
      [&] {
        plain->HideRowList(list);
        bench_support::Flush_Caches();
        const double t = bench_support::Processor_Seconds([&] { plain->UnHideRowList(); });
        plain->SetFilterLevel(0);
        return t;
      },
      Show_Rounds);
  ok &= bench_support::Report_Goal("UnHideRows of 1,000 rows hidden apart in 1M rows vs UnHideRowList of them", shows,
                                   1.17);
  if (plain->RowCount() != Rows || plain->NumHiddenRows() != 0) {
    std::printf("rows were not all brought back\n");
    ok = false;
  }

  // Every other row from the 11th row from either end inwards, or from the
  // middle downwards, one call each: hidden, then shown again in the
  // opposite order, each pass timed on its own. The top and the end mirror
  // each other: each call has as many rows between it and its end of the
  // grid on both.
  constexpr int Edge = 10;
  enum Side { End, Top, Middle, Sides };
  const auto row_from = [](int side, int k) {
    return side == Top ? Edge + 2 * k : side == Middle ? Rows / 2 + 2 * k : Rows - 1 - Edge - 2 * k;
  };
  // KELVRA_BENCH_DEARER makes the calls near the top and in the middle
  // dearer (see processor_time.h).
  const auto timed = [](int side, auto&& work) {
    return bench_support::Processor_Seconds([&] {
      if (side != End)
        bench_support::Dearer_Work(work);
      else
        work();
    });
  };
  // The pass starts where the last edit was: a hide and a show of its
  // first row, untimed, bring the grid's room there from the side before
  // (which moves the rows between the two sides, up to the whole grid).
  const auto hide_pass = [&](int side) {
    plain->HideRow(row_from(side, 0));
    plain->UnHideRow(row_from(side, 0));
    return timed(side, [&] {
      for (int k = 0; k < Hides; ++k) plain->HideRow(row_from(side, k));
    });
  };
  const auto show_pass = [&](int side) {
    return timed(side, [&] {
      for (int k = Hides - 1; k >= 0; --k) plain->UnHideRow(row_from(side, k));
    });
  };
  // Each round makes its passes on the three sides in turns, the side going
  // first turned round from one pass to the next, so that the sides'
  // timings lie close together in time; a round before the counted ones
  // warms them all.
  bench_support::Round_Times top_vs_end, top_vs_end_shows, middle_vs_end, middle_vs_end_shows;
  for (int round = -1; round < Top_End_Rounds; ++round) {
    double hidden[Sides] = {0, 0, 0}, shown[Sides] = {0, 0, 0};
    for (int i = 0; i < Top_End_Passes; ++i)
      for (int j = 0; j < Sides; ++j) {
        const int side = (round + 1 + i + j) % Sides;
        hidden[side] += hide_pass(side);
        shown[side] += show_pass(side);
      }
    if (round < 0) continue;
    top_vs_end.a.push_back(hidden[Top]);
    top_vs_end.b.push_back(hidden[End]);
    top_vs_end_shows.a.push_back(shown[Top]);
    top_vs_end_shows.b.push_back(shown[End]);
    middle_vs_end.a.push_back(hidden[Middle]);
    middle_vs_end.b.push_back(hidden[End]);
    middle_vs_end_shows.a.push_back(shown[Middle]);
    middle_vs_end_shows.b.push_back(shown[End]);
  }
  ok &= bench_support::Report_Goal("1,000 single HideRow near the top of 1M rows vs near the end", top_vs_end,
                                   Hide_Goal);
  ok &= bench_support::Report_Goal("1,000 single UnHideRow near the top of 1M rows vs near the end", top_vs_end_shows,
                                   Show_Goal);
  ok &= bench_support::Report_Goal("1,000 single HideRow down from the middle of 1M rows vs near the end",
                                   middle_vs_end, Middle_Hide_Goal);
  ok &= bench_support::Report_Goal("1,000 single UnHideRow up to the middle of 1M rows vs near the end",
                                   middle_vs_end_shows, Middle_Show_Goal);
  bool in_place = plain->RowCount() == Rows && plain->NumHiddenRows() == 0;
  for (const int side : {Top, Middle, End})
    in_place &= plain->GetGridCell(1, row_from(side, 1)) == bench_support::Placed_Text(1, row_from(side, 1));
  if (!in_place) {
    std::printf("rows hidden near the top, in the middle or near the end did not come back in place\n");
    ok = false;
  }
  return ok ? 0 : 1;
}
