// Row operations of the string grid on 100,000 and 1,000,000 rows: hiding
// and unhiding a tenth of the rows, inserting and removing 100 rows in the
// middle, moving a range of rows, translating every displayed row to its real
// index, closing and opening every row group (groups of 10 rows), closing and
// opening one 1,000-row group at the end, reading AllCells of every row with
// every other row hidden.
//
// Each must grow linearly with the rows, held as its growth from 100k to 1M
// rows over the growth of an anchor doing the same kind of work on the same
// rows at both sizes, timed beside it: the same cells of the same grid read
// through a plain table of real rows (plain_real_rows.h) for AllCells, so
// that both meet the records and rows wherever the heap put them; the same
// rows hidden and shown, or the same groups closed and opened, in a plain
// table of row headers and heights (plain_hidden_rows.h) for hiding and
// ContractAll / ExpandAll, which move rows' headers and leave their cells
// where they lie; the same move in a plain row table, the rows between the
// two places given their new places, for MoveRows (plain_row_move.h); the
// same 100 rows in and out of a plain row table with room for them for the
// inserts
// (Plain_Row_Table); the same rows asked one call at a time of a plain
// list of the hidden rows for RealRowIndex, chunk by chunk beside it
// (plain_real_row_index.h). What the machine's caches add at
// a million rows falls on both and cancels. Each size's figure is the
// middle of its rounds' ratios of work over anchor, the two timed side by
// side; the goal holds the large figure over the small
// (Report_Growth_Goal). Closing and opening the last group does the same
// work at both sizes and is held to its ratio, large over small. Each goal
// (the *_Limit constants) sits at today's figure with a margin: the large
// size made 30 % dearer (KELVRA_BENCH_DEARER=0.3 marks the 1M grid's work
// only) misses every one, and the program exits with 1. All timings are
// processor time: the work waits for nothing else.
//
// Hiding and unhiding, ContractAll and ExpandAll, moving the range, AllCells
// and their anchors each start from flushed caches at both
// sizes (bench_support::Flush_Caches), so that the small grid does not find
// its rows cached from the call before while the large one never can.
//
// KELVRA_BENCH_ONLY names the goals to run (see chosen_goals.h): last_group,
// real_row_index, insert_remove, contract_all, hide_unhide, move_range,
// all_cells, all_cells_large.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "grid/core/zad_irurur_oziz.h"
#include "plain_hidden_rows.h"
#include "plain_real_row_index.h"
#include "plain_real_rows.h"
#include "plain_row_move.h"
#include "support/anchored_rounds.h"
#include "support/cache_state.h"
#include "support/chosen_goals.h"
#include "support/kept_heap.h"
#include "support/ratio_check.h"

namespace {

std::unique_ptr<TZadIrururOziz> Make_Grid(int rows) {
  auto grid = std::make_unique<TZadIrururOziz>();
  grid->SetRowCount(rows);
  for (int r = 1; r < rows; ++r) grid->SetCellEx(1, r, QStringLiteral("row"));
  return grid;
}

constexpr int Large_Rows = 1000000;

// The registered benchmarks' grids, made once for every round: making a
// grid of a million rows takes longer than a run times it. Each benchmark
// leaves its grid as it found it. Freed before the goals timed by hand.
std::map<std::pair<std::string, int>, std::unique_ptr<TZadIrururOziz>> Made_Grids;

template <typename Make>
TZadIrururOziz& Grid_Of(const std::string& benchmark, int rows, Make make) {
  std::unique_ptr<TZadIrururOziz>& grid = Made_Grids[{benchmark, rows}];
  if (!grid) grid = make(rows);
  return *grid;
}

// The goals: each between what a sound tree read, idle and beside six
// busy cores, and what a 30 % dearer large grid read, with some margin to
// both. A growth below 1 is a work whose fixed cost per call the anchor
// does not have: it grows less than tenfold. Sound / dearer: the inserts
// read 0.95-1.02 / 2.06-2.09 (quiet machine; a call costs the same at any
// size since the rows keep their room where the last row went in or out:
// against the shift of the lower half in a plain table they read 0.07), the
// moves 0.84-1.01 / 1.10-1.33. Hiding and ContractAll / ExpandAll, over the
// same hiding in a plain table (a pass reading every row's cells read
// 1.26-1.55 for hiding, swinging with where the heap had put the cells,
// which the hiding never reads), beside builds and benchmarks of others
// (load 6-25): the hides 0.82-0.92 / 1.12-1.23, below 1 as the grid's call
// has fixed costs the table's has not; ContractAll / ExpandAll 0.99-1.13 /
// 1.34-1.44 in 21 rounds (in 9, with one pair a round at a million rows,
// a loaded run read 1.39 sound and 0.91 dearer). Whole runs of the program
// beside builds and other benchmarks (load 10-36), sound / dearer:
// RealRowIndex 0.96-1.01 / 1.63-1.77; the moves, over the same move with
// its passes, 0.87-0.94 / 1.12-1.29 (over a rotation alone, 1.00-1.09
// sound), and since the move touches only the rows between its places,
// over the same block moved and the window placed, 0.82-0.84 / 1.09-1.10;
// AllCells, over the same cells read through a plain table,
// 0.80-1.06 / 1.23-1.34 (over a pass over the shown rows, 0.95-1.23 sound,
// moving with where the heap had put the records). Whole runs of all the
// benchmarks in December 2026, quiet or beside a build on the other
// processors: ContractAll / ExpandAll 1.07-1.17 sound, 1.48 dearer.
constexpr double Insert_Remove_Limit = 1.2;
constexpr double Real_Row_Index_Limit = 1.15;
constexpr double Last_Group_Limit = 1.16;
constexpr double Contract_All_Limit = 1.25;
constexpr double Hide_Unhide_Limit = 1.03;
constexpr double Move_Range_Limit = 1.03;
constexpr double All_Cells_Limit = 1.14;
// A growth compares a size with another of the same code, and a
// regression at both sizes passes it: each work is also held at 1M rows
// to its anchor timed beside it (see Report_Large_Goal). On 17 December
// 2026, beside builds and benchmarks of others, sound / 30 % dearer at
// both sizes: the inserts 43.7-46.0 / 58.6 (a call of the grid's against
// a push and a pop), ContractAll / ExpandAll 6.3-6.8 / 9.2, hiding 2.5 /
// 3.2, the moves 0.72-0.83 / 1.05, the last group against the same rows
// hidden and shown in a plain table 5.4-5.5 / 7.7. The goals sit some 15 %
// above the sound figures. Beside builds and benchmarks of others (load
// 5-14): RealRowIndex over the same rows asked one call at a time of a
// plain list, 1.94-2.49 / 2.97-3.32 (over a walk inlined in the loop it
// read 5.1-6.6 / 7.6); AllCells over the same cached chunks read through a
// plain table, 4.39-4.95 / 5.98-6.55 (read from memory it read 1.95-2.69 /
// 2.52). Both figures climb with the load; these two goals sit halfway
// between. Since the hidden row index remembers the stretch of shown rows
// around its last answer (18 December 2026, pinned, beside other engineers'
// builds, load 10-15): RealRowIndex sound 1.66-1.82, 30 % dearer 2.24-2.46
// (the old 2.72 let that pass, leaving it to the growth); the goal sits
// between. Since ContractAll and ExpandAll find the shown node rows from
// the node rows kept by real row (not a walk of column 0), pinned: sound
// 4.52-5.45 (6.40-7.64 before), 30 % dearer 5.67-7.00, which the old 7.3
// let pass; the goal sits between. The inserts over 301 rounds, not 21
// (18 December 2026, pinned, quiet): sound 41.5-46.7 (single rounds of 21
// read 16-63), 30 % dearer above 53. The anchor's timing is nearly all the
// clock's reads (see Insert_Remove_Rounds), so this holds a call of the
// grid's against those reads.
constexpr double Insert_Remove_Large = 53, Real_Row_Index_Large = 2.05, Last_Group_Large = 6.35,
                 Contract_All_Large = 6.2, Hide_Unhide_Large = 2.85, Move_Range_Large = 1.4, All_Cells_Large = 5.4;
// The moves at 1M rows against the same rows moved in a plain table with
// room at both ends and the window's rows given their new places (the
// grid's move touches those rows alone since it moves them in its row
// table and follows the selection there): pinned to one core, sound 1.23
// and 1.23 (1.5-1.6 ms a call against 1.3; 7.7 ms when the move saved and
// renumbered every row), 30 % dearer 1.59 and 1.61; the goal sits halfway.
// The anchor with the old passes over every row read 0.67-0.85 sound and
// 0.88 dearer, under its goal of 0.95: it did not catch the regression.

// Rows put in one by one in the middle, then taken out.
constexpr int Rows_In_And_Out = 100;
// A round of the anchor is ten timings of a few nanoseconds' work each,
// some 12 us in all, nearly all of it the reads of the processor clock: a
// single interrupt in one of them doubles the round (single rounds read
// 16-67 at a million rows in 21 rounds). The middle of many rounds leaves
// those out; the rounds take about 0.2 ms each.
constexpr int Insert_Remove_Rounds = 301;

// The anchor of the inserts: the same rows in and out of a plain table of
// a row's pointer and height per row, where the table has room for them
// (at its end). The grid keeps its room where the last rows went in or
// out, so rows going in and out in one place cost it what they cost the
// table, at any size; they once shifted the lower half of the rows.
struct Plain_Row_Table {
  explicit Plain_Row_Table(int rows) : records(size_t(rows), nullptr), heights(size_t(rows), 20) {}
  void In_And_Out(int count) {
    for (int i = 0; i < count; ++i) {
      records.push_back(&records);
      heights.push_back(20);
    }
    for (int i = 0; i < count; ++i) {
      records.pop_back();
      heights.pop_back();
    }
    benchmark::DoNotOptimize(records.data());
    benchmark::DoNotOptimize(heights.data());
  }
  std::vector<const void*> records;
  std::vector<int> heights;
};

// Every 1,000th row of the upper half hidden.
std::vector<int> Hidden_Rows(int rows) {
  std::vector<int> hidden;
  for (int r = 10; r < rows / 2; r += 1000) hidden.push_back(r);
  return hidden;
}

// Every display row translated to its real row, the rows taken in chunks,
// each chunk of the grid's (RealRowIndex) timed right after the same chunk
// of its anchor, the same rows asked one call at a time of a plain list of
// the hidden rows (Plain_Real_Row_Index): the two meet the machine's load
// at the same moments. Runs of a tenth of a second each, one after the
// other, read one side two or three times as dear as the other whenever a
// passing load fell on one only, and a sound tree read 0.93-1.46 beside
// load. A chunk is a pass of the small grid (a third of a millisecond): in
// chunks of 10,000 rows the clock reads of KELVRA_BENCH_DEARER weighed more
// than the 30 % it adds. The small grid is passed ten times a round, so
// that a round times as many rows at both sizes. Both sides' answers are
// summed and must agree.
bool Real_Row_Index_Goal() {
  constexpr int Chunk = 100000, Rounds = 101;
  struct Sized {
    std::unique_ptr<TZadIrururOziz> grid;
    bench_support::Plain_Real_Row_Index plain;
  };
  const auto make = [](int rows) {
    const std::vector<int> hidden = Hidden_Rows(rows);
    Sized sized{Make_Grid(rows), bench_support::Plain_Real_Row_Index(hidden)};
    for (int r : hidden) sized.grid->HideRow(r);
    return sized;
  };
  Sized small = make(100000), large = make(Large_Rows);
  long long work_sum = 0, anchor_sum = 0;
  const auto timed = [&](Sized& sized, int rows, int passes) {
    TZadIrururOziz& grid = *sized.grid;
    bench_support::Plain_Real_Row_Index& plain = sized.plain;
    bench_support::Work_And_Anchor t;
    for (int pass = 0; pass < passes; ++pass)
      for (int first = 0; first < grid.RowCount(); first += Chunk) {
        const int end = std::min(first + Chunk, grid.RowCount());
        t.anchor += bench_support::Processor_Seconds([&] {
          long long sum = 0;
          for (int d = first; d < end; ++d) sum += plain.Real_Row(d);
          anchor_sum += sum;
        });
        t.work += bench_support::Processor_Seconds([&] {
          bench_support::Dearer_Work_If(rows == Large_Rows, [&] {
            long long sum = 0;
            for (int d = first; d < end; ++d) sum += grid.RealRowIndex(d);
            work_sum += sum;
          });
        });
      }
    return t;
  };
  const char* measure =
      "RealRowIndex of every display row, 1M rows / 100k rows, growth over the same rows asked of a plain list of "
      "the hidden rows";
  const double start = bench_support::Clock_Seconds_Now();
  const bench_support::Sized_Rounds times = bench_support::Anchored_Rounds(
      [&] { return timed(small, 100000, 10); }, [&] { return timed(large, Large_Rows, 1); }, Rounds);
  std::printf("%s: %d rounds in %.1f s\n", measure, Rounds, bench_support::Clock_Seconds_Now() - start);
  if (work_sum != anchor_sum) {
    std::printf("RealRowIndex and its anchor gave different rows\n");
    return false;
  }
  const bool large_ok = bench_support::Report_Large_Goal(measure, times.large, Real_Row_Index_Large);
  return bench_support::Report_Growth_Goal(measure, times.small, times.large, Real_Row_Index_Limit) && large_ok;
}

// A node every 10 rows, each spanning its 10 rows.
std::unique_ptr<TZadIrururOziz> Make_Groups(int rows) {
  auto grid = Make_Grid(rows);
  for (int r = 1; r + 10 <= rows; r += 10) grid->AddNode(r, 10);
  return grid;
}

// The timing of `work` from flushed caches, in processor time: calls in a
// row would find the small grid's rows cached from the call before, which
// the large grid's never are.
template <typename Work>
double Flushed(Work&& work) {
  bench_support::Flush_Caches();
  return bench_support::Processor_Seconds(work);
}

// The growth of `work` from a grid of 100,000 rows to one of 1,000,000
// (each made once by `make`) over the growth of its anchor, the same kind
// of work done the plain way, timed beside it, each from flushed caches. The sizes take turns at going first round by
// round; the small grid is called five times a round, each call a pair of its own (one takes a millisecond or two, and
// so short a timing slips between other programs' work far more often than a long one: the middle of more pairs leaves
// those out). The large grid's work is what KELVRA_BENCH_DEARER makes dearer.
template <typename Make, typename Work, typename Anchor>
bool Anchored_Growth_Goal(const char* measure, double goal, double large_goal, int rounds, Make make, Work work,
                          Anchor anchor) {
  constexpr int Small_Repeats = 5;
  auto small = make(100000);
  auto large = make(Large_Rows);
  long long read = 0;
  bench_support::Sized_Rounds times;
  // The warming round (one call of each size) goes untimed.
  int calls = 0;
  const auto timed = [&](TZadIrururOziz& grid, int rows, int repeats, bench_support::Round_Times& into) {
    bench_support::Work_And_Anchor t;
    for (int k = 0; k < repeats; ++k) {
      t.anchor = anchor(grid, rows, read);
      t.work = work(grid, rows);
      if (calls < 2) continue;
      into.b.push_back(t.anchor);
      into.a.push_back(t.work);
    }
    ++calls;
    return t;
  };
  const double start = bench_support::Clock_Seconds_Now();
  bench_support::Anchored_Rounds([&] { return timed(*small, 100000, Small_Repeats, times.small); },
                                 [&] { return timed(*large, Large_Rows, 1, times.large); }, rounds);
  benchmark::DoNotOptimize(read);
  std::printf("%s: %d rounds in %.1f s\n", measure, rounds, bench_support::Clock_Seconds_Now() - start);
  // A goal of 0: the large size is held to its anchor elsewhere.
  const bool large_ok = large_goal <= 0 || bench_support::Report_Large_Goal(measure, times.large, large_goal);
  return bench_support::Report_Growth_Goal(measure, times.small, times.large, goal) && large_ok;
}

// A work of one flushed call, marked dearer on the large grid.
template <typename Work>
auto Flushed_Work(Work work) {
  return [work](TZadIrururOziz& grid, int rows) {
    return Flushed([&] { bench_support::Dearer_Work_If(rows == Large_Rows, [&] { work(grid, rows); }); });
  };
}

// Rows put in and taken out in the middle, in chunks of ten in and ten out,
// each chunk of the grid's timed right after the same chunk of its anchor
// (Plain_Row_Table): a call of the grid's takes many times as long as the
// anchor's, and timed whole, the two would meet a passing load at
// different moments; chunk by chunk, both are spread over the same second.
bool Insert_Remove_Middle_Goal() {
  constexpr int Chunk = 10;
  auto small = Make_Grid(100000);
  auto large = Make_Grid(Large_Rows);
  Plain_Row_Table small_table(100000), large_table(Large_Rows);
  const auto timed = [&](TZadIrururOziz& grid, Plain_Row_Table& table, int rows) {
    bench_support::Work_And_Anchor t;
    for (int done = 0; done < Rows_In_And_Out; done += Chunk) {
      t.anchor += bench_support::Processor_Seconds([&] { table.In_And_Out(Chunk); });
      t.work += bench_support::Processor_Seconds([&] {
        bench_support::Dearer_Work_If(rows == Large_Rows, [&] {
          for (int i = 0; i < Chunk; ++i) grid.InsertRows(rows / 2, 1);
          for (int i = 0; i < Chunk; ++i) grid.RemoveRows(rows / 2, 1);
        });
      });
    }
    return t;
  };
  const char* measure = "InsertRows and RemoveRows in the middle, 1M rows / 100k rows, growth over a plain row table's";
  const double start = bench_support::Clock_Seconds_Now();
  const bench_support::Sized_Rounds times = bench_support::Anchored_Rounds(
      [&] { return timed(*small, small_table, 100000); }, [&] { return timed(*large, large_table, Large_Rows); },
      Insert_Remove_Rounds);
  std::printf("%s: %d rounds in %.1f s\n", measure, Insert_Remove_Rounds, bench_support::Clock_Seconds_Now() - start);
  const bool large_ok = bench_support::Report_Large_Goal(measure, times.large, Insert_Remove_Large);
  return bench_support::Report_Growth_Goal(measure, times.small, times.large, Insert_Remove_Limit) && large_ok;
}

// Closing and opening every group. Each half starts from flushed caches:
// ExpandAll run straight after ContractAll would find the small grid's rows
// still cached from it (a tenth of the large one fits in the cache) and the
// large grid's not. Its anchor closes and opens the same groups in a plain
// table (Plain_Hidden_Rows), each half flushed alike.
bool Contract_All_Expand_All_Goal() {
  bench_support::Plain_Hidden_Rows small(100000, 10), large(Large_Rows, 10);
  return Anchored_Growth_Goal(
      "ContractAll and ExpandAll, 1M rows / 100k rows, growth over closing and opening them in a plain table",
      Contract_All_Limit, Contract_All_Large, 21, Make_Groups,
      [](TZadIrururOziz& grid, int rows) {
        const bool large = rows == Large_Rows;
        return Flushed([&] { bench_support::Dearer_Work_If(large, [&] { grid.ContractAll(); }); }) +
               Flushed([&] { bench_support::Dearer_Work_If(large, [&] { grid.ExpandAll(); }); });
      },
      [&](TZadIrururOziz&, int rows, long long& read) {
        bench_support::Plain_Hidden_Rows& table = rows == Large_Rows ? large : small;
        return Flushed([&] { table.Contract_All(); }) + Flushed([&] { read += table.Expand_All(); });
      });
}

// Hiding a tenth of the rows, from the third on, and showing them again.
// Its anchor hides and shows the same rows in a plain table
// (Plain_Hidden_Rows): the grid's hiding moves the rows' headers and
// heights, not their cells.
bool Hide_Unhide_Goal() {
  bench_support::Plain_Hidden_Rows small(100000), large(Large_Rows);
  return Anchored_Growth_Goal(
      "HideRows and UnHideRows of a tenth of the rows, 1M rows / 100k rows, growth over "
      "hiding them in a plain table",
      Hide_Unhide_Limit, Hide_Unhide_Large, 41, Make_Grid, Flushed_Work([](TZadIrururOziz& grid, int rows) {
        grid.HideRows(rows / 3, rows / 3 + rows / 10 - 1);
        grid.UnHideRows(rows / 3, rows / 3 + rows / 10 - 1);
      }),
      [&](TZadIrururOziz&, int rows, long long& read) {
        bench_support::Plain_Hidden_Rows& table = rows == Large_Rows ? large : small;
        return Flushed([&] { read += table.Hide_And_Show(rows / 3, rows / 10); });
      });
}

// Moving a hundred rows down past nearly every other. The rows move as
// entries of the grid's row table, their cells stay where they lie: the
// anchor moves the same rows the same way in a plain table, the rows
// between the two places given their new places (Plain_Row_Move), from
// flushed caches.
bool Move_Range_Goal() {
  bench_support::Plain_Row_Move small(100000), large(Large_Rows);
  return Anchored_Growth_Goal(
      "MoveRows of 100 rows past all but 200, 1M rows / 100k rows, growth over moving them in a plain row table",
      Move_Range_Limit, Move_Range_Large, 41, Make_Grid,
      Flushed_Work([](TZadIrururOziz& grid, int rows) { grid.MoveRows(10, rows - 200, 100); }),
      [&](TZadIrururOziz&, int rows, long long& read) {
        bench_support::Plain_Row_Move& table = rows == Large_Rows ? large : small;
        return Flushed([&] { read += table.Move(10, rows - 200, 100); });
      });
}

// A grid of `rows` with every other row hidden, from row 1 on.
std::unique_ptr<TZadIrururOziz> Make_Every_Other_Hidden(int rows) {
  auto grid = Make_Grid(rows);
  TIntList hidden(0, 0);
  for (int r = 1; r < rows; r += 2) hidden.Add(r);
  grid->HideRowList(hidden);
  return grid;
}

// AllCells of every real row while every other row is hidden: each read
// finds its row's record or display row from where the last one was found.
// Its anchor reads the same cells of the same grid, each row found through
// a plain table (Plain_Real_Rows), made on the untimed first call. The
// growth is taken from flushed caches, where the large grid's rows come
// from memory; the large size's goal over the anchor is All_Cells_Large_Goal.
bool All_Cells_Every_Other_Hidden_Goal() {
  std::map<const TZadIrururOziz*, bench_support::Plain_Real_Rows> tables;
  return Anchored_Growth_Goal(
      "AllCells with every other row hidden, 1M rows / 100k rows, growth over reading the same cells through a plain "
      "table of real rows",
      All_Cells_Limit, 0, 25, Make_Every_Other_Hidden, Flushed_Work([](TZadIrururOziz& grid, int rows) {
        qsizetype length = 0;
        for (int r = 0; r < rows; ++r) length += grid.AllCells(1, r).size();
        benchmark::DoNotOptimize(length);
      }),
      [&](TZadIrururOziz& grid, int, long long& read) {
        const bench_support::Plain_Real_Rows& table = tables.try_emplace(&grid, grid).first->second;
        return Flushed([&] { read += table.Read_Column(grid, 1); });
      });
}

// AllCells of every real row of the 1M-row grid with every other row
// hidden, held to its anchor (Plain_Real_Rows) in chunks of rows, each
// chunk read first untimed, so that its cells are in the caches, then by
// both sides right after each other, which side goes first taking turns.
// Read from memory, as the growth reads them, the figure swung from run to
// run with where the heap had put the records (1.95-2.69, a 30 % dearer
// run 2.52): a miss costs both sides alike, and the more of them, the
// closer the figure comes to 1. Cached, it weighs the reads themselves.
// The middle of many rounds: their best times hardly move, single rounds
// beside other programs' work do.
bool All_Cells_Large_Goal() {
  constexpr int Chunk = 10000, Rounds = 101;
  const std::unique_ptr<TZadIrururOziz> grid = Make_Every_Other_Hidden(Large_Rows);
  const bench_support::Plain_Real_Rows plain(*grid);
  long long work_sum = 0, anchor_sum = 0, warmed = 0;
  int round = 0;
  const auto pass = [&] {
    double work = 0, anchor = 0;
    for (int first = 0, chunk = 0; first < plain.Rows(); first += Chunk, ++chunk) {
      const int end = std::min(first + Chunk, plain.Rows());
      warmed += plain.Read_Column(*grid, 1, first, end);
      const auto read_anchor = [&] {
        anchor += bench_support::Processor_Seconds([&] { anchor_sum += plain.Read_Column(*grid, 1, first, end); });
      };
      const auto read_work = [&] {
        work += bench_support::Processor_Seconds([&] {
          bench_support::Dearer_Work_If(true, [&] {
            long long sum = 0;
            for (int r = first; r < end; ++r) {
              const QString text = grid->AllCells(1, r);
              if (!text.isEmpty()) sum += text.size() + text.front().unicode();
            }
            work_sum += sum;
          });
        });
      };
      if ((chunk + round) % 2 == 0) {
        read_anchor();
        read_work();
      } else {
        read_work();
        read_anchor();
      }
    }
    ++round;
    return bench_support::Work_And_Anchor{work, anchor};
  };
  pass();  // warms code and heap, untimed
  bench_support::Round_Times times;
  const double start = bench_support::Clock_Seconds_Now();
  for (int i = 0; i < Rounds; ++i) {
    const bench_support::Work_And_Anchor t = pass();
    times.a.push_back(t.work);
    times.b.push_back(t.anchor);
  }
  const char* measure =
      "AllCells with every other row hidden, 1M rows, cached chunks over reading them through a plain "
      "table of real rows";
  std::printf("%s: %d rounds in %.1f s\n", measure, Rounds, bench_support::Clock_Seconds_Now() - start);
  benchmark::DoNotOptimize(warmed);
  if (work_sum != anchor_sum) {
    std::printf("AllCells and its anchor read different cells\n");
    return false;
  }
  return bench_support::Report_Large_Goal(measure, times, All_Cells_Large);
}

// Closing and opening a 1,000-row group at the end: the same work at both
// sizes, held to its ratio, large over small.
void BM_ContractExpandLastGroup(benchmark::State& state) {
  const int rows = int(state.range(0));
  TZadIrururOziz* grid = &Grid_Of("last group", rows, [](int rows) {
    auto grid = Make_Groups(rows - 1000);
    grid->SetRowCount(rows);
    grid->AddNode(rows - 1000, 1000);
    return grid;
  });
  for (auto _ : state)
    bench_support::Dearer_Work_If(rows == Large_Rows, [&] {
      grid->ContractNode(rows - 1000);
      grid->ExpandNode(rows - 1000);
    });
}

// 21 rounds, the two sizes taking turns so that both are timed under the
// same load; the middle of the rounds' ratios counts. A tenth of a second a run
// keeps the whole program short; more rounds of shorter runs let the middle
// leave out more of those a passing load fell on.
BENCHMARK(BM_ContractExpandLastGroup)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->MinTime(0.1);

// Its baseline beside it: the same 999 rows under the last node hidden and
// shown in a plain table of row headers (Plain_Hidden_Rows).
void BM_PlainLastGroup(benchmark::State& state) {
  const int rows = int(state.range(0));
  static std::map<int, std::unique_ptr<bench_support::Plain_Hidden_Rows>> tables;
  auto& table = tables[rows];
  if (!table) table = std::make_unique<bench_support::Plain_Hidden_Rows>(rows);
  long long read = 0;
  for (auto _ : state) read += table->Hide_And_Show(rows - 999, 999);
  benchmark::DoNotOptimize(read);
}

BENCHMARK(BM_PlainLastGroup)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->MinTime(0.1);

}  // namespace

int main(int argc, char** argv) {
  bench_support::Keep_Freed_Memory();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  using bench_support::Chosen_Goal;
  const bool last_group_ok = Chosen_Goal("last_group", [&] {
    return bench_support::Run_Interleaved_Ratio_Check(
               argc, argv, "100000", "1000000", "1M rows / 100k rows", 12,
               {{"BM_ContractExpandLastGroup", Last_Group_Limit}}, {}, 21, false,
               {{"BM_ContractExpandLastGroup", {"BM_PlainLastGroup", Last_Group_Large}}}) == 0;
  });
  Made_Grids.clear();
  const bool real_row_ok = Chosen_Goal("real_row_index", Real_Row_Index_Goal);
  const bool insert_ok = Chosen_Goal("insert_remove", Insert_Remove_Middle_Goal);
  const bool contract_ok = Chosen_Goal("contract_all", Contract_All_Expand_All_Goal);
  const bool hide_ok = Chosen_Goal("hide_unhide", Hide_Unhide_Goal);
  const bool move_ok = Chosen_Goal("move_range", Move_Range_Goal);
  const bool all_cells_ok = Chosen_Goal("all_cells", All_Cells_Every_Other_Hidden_Goal);
  const bool all_cells_large_ok = Chosen_Goal("all_cells_large", All_Cells_Large_Goal);
  return last_group_ok && real_row_ok && insert_ok && contract_ok && hide_ok && move_ok && all_cells_ok &&
                 all_cells_large_ok
             ? 0
             : 1;
}
