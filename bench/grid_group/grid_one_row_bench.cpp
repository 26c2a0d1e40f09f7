// What one-row actions cost in a grid of 100,000 and of 1,000,000 rows, 4
// columns, in which rows were put in and taken out before (so that the rows
// carry their identities), in three states:
// - plain: neither grouped nor filtered;
// - grouped on 84 dates (84 node rows, every data row one level down);
// - filtered on a column holding one of seven values, 1 row in 7 shown.
// The actions, each near the top (row 10) and in the middle, a few times a
// round: one row put in and taken out; the row count grown by one and cut
// back; a row moved 5 places down and back (MoveRow); a row hidden and
// shown; three rows moved 5 places down and back (MoveRows).
// A one-row action costs what it touches in every state:
// - the plain grid's MoveRow pair is held to SwapRows of the same two rows
//   and back beside it (the same kind of work: cells, heights and what is
//   kept by real row change places between two rows), at both sizes and in
//   its growth from 100k to 1M (once a move built three vectors of every
//   real row: 11 ms a call at 1M rows on the base before, 90 ms after it
//   had rows put in and taken out);
// - the plain grid's MoveRows pair of three rows is held to its MoveRow
//   pair beside it, at both sizes and in its growth (a move of a few rows
//   costs the rows between its two places, not the grid: 27 ms a pair at
//   1M rows when it saved and renumbered every row);
// - each grouped or filtered action named in Held is held to the same
//   action in the plain grid beside it: at 1M rows, and in its growth from
//   100k to 1M rows. The actions not held yet are printed ("info" rows, no
//   goal) with their figures: the filtered move (flat from 100k to 1M, but
//   some twice the plain move of 5 places, as it shifts the thirty-odd
//   hidden rows between its places);
// - the filtered move is held to the plain grid's move across the same real
//   rows (its two shown places lie some 35 real rows apart): what the
//   filter adds to moving those rows, not to moving 5 of them.
// Timed as processor time in alternating rounds; the middle of the rounds'
// ratios counts. KELVRA_BENCH_DEARER (see processor_time.h) makes the held
// side dearer at both sizes; the growth goal sets the large size's dearer
// rounds against the small one's plain ones. The program exits with 1 when
// a goal is missed. With --plain it times the plain grid alone (its moves
// against its swaps): for a comparison of two builds, run in turn.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "dated_grid.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid/filter/filter_collection.h"
#include "support/sized_goals.h"

namespace {

using grid_group_bench::Kind_Col;
constexpr int Rounds = 11, Step = 5;
// The calls of a batch: a plain grid's take microseconds, a batch of them
// must outlast the clock's grain.
constexpr int Slow_Reps = 4;
int Quick_Reps = 200;

enum State { Plain, Grouped, Filtered, States };
const char* const State_Names[States] = {"plain", "grouped", "filtered"};
enum Work { Insert, Count, Move, Hide, Move_Block, Works };
const char* const Work_Names[Works] = {"InsertRows and RemoveRows of 1 row", "RowCount +1 and -1",
                                       "MoveRow 5 places and back", "HideRow and UnHideRow",
                                       "MoveRows of 3 rows 5 places and back"};

// Which grouped and filtered actions are held to their plain cost, and
// their goals: [1M rows ratio, growth 100k to 1M].
struct Held_Goal {
  State state;
  Work work;
  double ratio, growth;
};
const Held_Goal Held[] = {
    // Grouped: a hide and a show leave the node rows kept by real row as
    // they are (1.0-1.1 times the plain calls at 100k and 1M rows, growth
    // 1.1). A move within its group, past no node row and no group's end,
    // leaves them too, found by one look at the move before it: 1.20-1.33
    // times the plain move's 0.34-0.39 us a pair (growth 0.89-1.10; 12-17
    // times when it followed every node's span). A row
    // put in and taken out follows the node rows kept in place, writing
    // the one group around it: 1.34-1.45 times (growth 1.07; 2.1-2.3 when
    // it copied and followed the 84 nodes' places).
    // Since a far edit in the row table turns its end blocks' rings and
    // walks the boundaries in one loop, the plain hide and show cost more
    // of the pair's time than the groups' share does: pinned beside builds,
    // three runs, the grouped pair read 0.84-0.88 of the plain one (growth
    // 0.83-0.88), 30 % dearer 1.13-1.15 (growth 1.13-1.18), which 1.5 and
    // 1.3 let pass: its goals sit between.
    {Grouped, Hide, 1.05, 1.05},
    {Grouped, Move, 1.5, 1.3},
    // The grouped row put in and taken out, on 18 December 2026, four runs
    // pinned beside CI and each other: 1.00-1.12 (growth 0.82-0.93); 30 %
    // dearer 1.48 (growth 1.18), which 1.5 and 1.3 let pass: its goals sit
    // between.
    {Grouped, Insert, 1.3, 1.1},
    // Grouped: the count +1 -1 follows the node rows kept in place; a cut
    // past every group's last row reads no node (one look-up in the groups'
    // ends) and the cut's group texts read the node rows where they stand:
    // 1.09-1.13 times the plain calls at 1M rows, growth 0.99-1.01 (2.3-2.4
    // when it copied and followed the 84 nodes' places on every call). 30 %
    // dearer it read 1.44-1.45, growth 1.29-1.31, under the common goals:
    // its own are closer.
    {Grouped, Count, 1.3, 1.2},
    // Grouped: MoveRows of three rows among their group's rows, past no
    // node row and no group's end, leaves the node rows kept as MoveRow
    // does (5.5-6.2 times the plain pair when it copied and followed the
    // 84 nodes' places on every call): 0.96-1.06 times at 1M rows, growth
    // 0.93-1.06, in eight runs pinned beside other builds. 30 % dearer it
    // read 1.34-1.39, growth 1.28-1.34 (five runs), under the common
    // goals: its own are closer, as the count's.
    {Grouped, Move_Block, 1.2, 1.2},
    // Filtered: the count +1 -1 (1.1-1.2 times the plain calls, growth
    // 1.0-1.1), now that the hidden rows' sorted index is kept in blocks.
    // Hidden and shown, and a row put in and out, since the blocks of the
    // index and of the records lie in groups with offsets and counts of
    // their own (a call walks one group and the groups' table, not some
    // 800 blocks), pinned beside other builds, four runs: hide 1.12-1.15
    // (growth 1.06-1.09; 1.7-1.9 and 1.4 before), insert 1.37-1.43
    // (growth 1.09-1.18; about 4 and 1.5-1.8 before); 30 % dearer, two
    // runs: hide 1.50 / 1.50 (growth 1.41 / 1.42), insert 1.81 / 1.81
    // (growth 1.46 / 1.47). Not yet: a move 1.7-1.9 times (growth
    // 0.85-1.14), now that the hidden rows it passes shift one way in one
    // walk of the index and one of the records, its two row lookups step
    // from the last answer and the moved row's real row is not looked up
    // again (2.4-2.5 before, growth 0.97-1.03, against a plain move a
    // fifth dearer; 3.6-4.4 when it set the thirty-odd hidden rows one by
    // one and searched the index three times). What is left is the work
    // on the thirty-odd rows itself: the records' and the index's walks,
    // the two lookups, the record's place (Locate). Keeping the records'
    // stored rows in their blocks' heads, each record naming its slot, was
    // tried: 5 % dearer (the slots' indirection costs what the record
    // visits cost, the records being carved in order from pooled blocks).
    // A profile of the filtered move alone (1M rows, the top and the
    // middle in turn): Real_Of 12 %, the records' Shift_Range 10 % and
    // their Locate 8 % (a search each time the place changes), the index's
    // Shift_Window 9 % with its Block_Of and Lower_In 3 %; the rest is the
    // plain move's own work. Tried, no gain to be seen pinned beside
    // builds (1.7-2.0 either way, the index's samples against the store's
    // row move 1.46-1.62 against 1.55-1.60): Shift_Window taking its two
    // ends from the places of the move's two lookups (kept while no entry
    // changes), and stepping through a few dozen rows from the hint before
    // doubling. The searches are cheap; the cost is the first touch of the
    // index's and the records' lines around each place.
    // Since the records' block is guessed as full blocks lie, their window
    // shifts without a branch a record, the index's window ends are taken
    // where the move's two lookups stood, a far lookup starts from an even
    // spread and the rows' identities turn in place: 1.88-2.16 at 1M rows
    // (middle 1.98, growth 0.94-1.11) against 1.77-2.52 (middle 2.16) on
    // the tree before, eleven runs each alternating, pinned beside builds;
    // 30 % dearer 2.72-2.77. By
    // instructions (callgrind, 20,000 pairs at 1M rows) a filtered call
    // costs 3,444 against the plain 1,919 (3,949 before): of the 1,525
    // over it, the two lookups 456 (with their calls 576), the records'
    // shift 460 (9 a record for the thirty-odd, most of it the record's
    // own load and store), the index's window 422. The goal of 1.5 is not
    // met: it asks for a move that touches no hidden record between its
    // two places.
    // The count's own goals are closer: on the merged tree 30 % dearer it
    // read 1.35-1.38, growth 1.24-1.29, and passed the common ones (sound
    // 1.07-1.10, growth 0.97-1.04, in three runs pinned beside builds).
    {Filtered, Count, 1.3, 1.2},
    // The hide and show since the row table's cheaper far edits (as the
    // grouped one above): sound 0.94-0.99 (growth 0.86-0.88), 30 % dearer
    // 1.23-1.25 (growth 1.17-1.19), three runs each: its goals sit between.
    {Filtered, Hide, 1.12, 1.05},
    // The filtered row put in and taken out, on 18 December 2026, six runs
    // pinned beside CI and each other: 1.10-1.22 (growth 0.85-0.94); 30 %
    // dearer 1.52-1.57 (growth 1.23-1.25), which 1.3 let pass: its goals
    // sit between.
    {Filtered, Insert, 1.4, 1.1},
    {States, Works, 0, 0}};

// The plain move against SwapRows: [100k, 1M], growth.
// Pinned to one core beside other engineers' builds: sound 3.90-4.49 at
// either size (rounds 2.6-4.9), growth 0.94-0.98; 30 % dearer 5.65 and
// 6.31, growth 1.45. Before, a move walked every real row: 7-11 ms a call
// at 1M rows on the older base, 22 ms since, now about 1 us.
constexpr double Plain_Move_Goals[2] = {5.0, 5.0}, Plain_Move_Growth = 1.15;
// The plain MoveRows of three rows 5 places and back against MoveRow of
// one row the same way beside it (the same road through the grid, a window
// of 6 rows against one of 8): [100k, 1M], growth. Against SwapRows the
// ratio swung with the swaps' own 0.13-0.47 us (5.2-9.3 sound). Pinned to
// one core beside other engineers' builds: sound 2.21-2.30 at either size,
// growth 0.99-1.01; 30 % dearer 2.91-3.16, growth 1.29-1.40. Before, a
// call walked every row (the selection's keys, the saved row state, the
// rows after both places shifted): 2.8 ms a pair at 100k rows, 27 ms at 1M
// (growth 9.7); now 1-2.5 us at either size. On the merged tree, in seven
// runs beside builds, sound read 2.50-2.78 at 100k and 2.43-2.57 at 1M
// (2.6 missed in three of them, the tree before alike); 30 % dearer 3.42
// and 3.23, growth 1.23. The ratio's goal sits at 2.9, its growth's at 1.2
// (which every dearer run missed).
constexpr double Same_Rows_Move_Goal = 1.0, Same_Rows_Move_Growth = 1.2;
constexpr double Plain_Block_Goals[2] = {2.9, 2.9}, Plain_Block_Growth = 1.2;

int Timed_States = States;

std::unique_ptr<TZadIrururOziz> Made_Grid(int Rows, State state) {
  // A user's edits before: rows put in and taken out.
  auto grid = grid_group_bench::Dated_Grid(Rows, true, state == Grouped);
  if (state == Filtered) {
    TFilterData* item = grid->Filter().Add();
    item->SetColumn(Kind_Col);
    item->SetCondition(QStringLiteral("k3"));
    grid->SetFilterActive(true);
  }
  return grid;
}

struct Times {
  double t[Works] = {};
  double swaps = 0;
};

// Each work Reps times at the top and in the middle, timed as one batch,
// in seconds a call; with Swap_Too SwapRows of the same two rows beside
// the moves.
Times Run(TZadIrururOziz& grid, bool Dearer, bool Swap_Too = false, int Reps = Slow_Reps) {
  Times times;
  const double calls = 2.0 * Reps;
  const auto timed = [&](double& time, auto&& one) {
    const int middle = grid.RowCount() / 2;
    // The paint after the action before has looked up its rows already.
    benchmark::DoNotOptimize(grid.RealRowIndex(middle));
    time += bench_support::Processor_Seconds([&] {
              bench_support::Dearer_Work_If(Dearer, [&] {
                for (int rep = 0; rep < Reps; ++rep)
                  for (const int at : {10, middle}) one(at);
              });
            }) /
            calls;
  };
  timed(times.t[Insert], [&](int at) {
    grid.InsertRows(at, 1);
    grid.RemoveRows(at, 1);
  });
  timed(times.t[Move], [&](int at) {
    grid.MoveRow(at, at + Step);
    grid.MoveRow(at + Step, at);
  });
  // A place past the block counts the block's own rows: at + Step + 3 puts
  // it Step places down.
  timed(times.t[Move_Block], [&](int at) {
    grid.MoveRows(at, at + Step + 3, 3);
    grid.MoveRows(at + Step, at, 3);
  });
  if (Swap_Too) {
    const auto bare = [&](int at) {
      grid.SwapRows(at, at + Step);
      grid.SwapRows(at, at + Step);
    };
    const int middle = grid.RowCount() / 2;
    times.swaps += bench_support::Processor_Seconds([&] {
                     for (int rep = 0; rep < Reps; ++rep)
                       for (const int at : {10, middle}) bare(at);
                   }) /
                   calls;
  }
  timed(times.t[Hide], [&](int at) {
    const int real = grid.RealRowIndex(at);
    grid.HideRow(real);
    grid.UnHideRow(real);
  });
  const int rows = grid.RowCount();
  timed(times.t[Count], [&](int) {
    grid.SetRowCount(rows + 1);
    grid.SetRowCount(rows);
  });
  return times;
}

// The real rows a filtered move's two shown places stand on: at the top
// and in the middle, as Run takes them.
struct Real_Places {
  int from[2], to[2];
};

Real_Places Places_Of(TZadIrururOziz& grid) {
  Real_Places places;
  const int middle = grid.RowCount() / 2, at[2] = {10, middle};
  for (int i = 0; i < 2; ++i) {
    places.from[i] = grid.RealRowIndex(at[i]);
    places.to[i] = grid.RealRowIndex(at[i] + Step);
  }
  return places;
}

// The plain grid's MoveRow across the same real rows and back, as Run times
// its moves, in seconds a call: the filtered move's rows without the filter.
// Pinned beside other builds, three runs: the filtered move read 0.80-0.88
// of it at 100k and 0.76-0.80 at 1M rows (growth 0.90-0.99), while it read
// 1.78-2.01 and 1.78-1.84 of the plain move of 5 places; 30 % dearer
// 1.07-1.17 at 1M (growth 1.29-1.40). The plain move of 35 places moves
// the cells and heights of every row between, kept by shown row, where the
// filtered grid's are moved among 5 shown ones and the hidden rows between
// are shifted as records.
double Same_Rows_Moves(TZadIrururOziz& grid, const Real_Places& places, int Reps) {
  benchmark::DoNotOptimize(grid.RealRowIndex(places.from[1]));
  return bench_support::Processor_Seconds([&] {
           for (int rep = 0; rep < Reps; ++rep)
             for (int i = 0; i < 2; ++i) {
               grid.MoveRow(places.from[i], places.to[i]);
               grid.MoveRow(places.to[i], places.from[i]);
             }
         }) /
         (2.0 * Reps);
}

struct Size_Rounds {
  // Per state and work, a: the state's calls, b: the plain grid's.
  bench_support::Marked_Rounds works[States][Works];
  // a: the plain grid's moves, b: its swaps; a: its moves of three rows,
  // b: its moves of one.
  bench_support::Marked_Rounds plain_move, plain_block;
  // a: the filtered grid's moves, b: the plain grid's across the same real
  // rows.
  bench_support::Marked_Rounds filtered_same_rows;
  bool whole = true;
};

bool Is_Held(State state, Work work) {
  for (const Held_Goal& goal : Held)
    if (goal.state == state && goal.work == work) return true;
  return false;
}

Size_Rounds Measure(int Rows, bool Plain_Too) {
  std::unique_ptr<TZadIrururOziz> grids[States];
  int shown[States], nodes[States];
  for (int s = 0; s < Timed_States; ++s) {
    grids[s] = Made_Grid(Rows, State(s));
    shown[s] = grids[s]->RowCount();
    nodes[s] = grids[s]->NumNodes();
  }
  const bool filtered_timed = Timed_States > Filtered;
  Real_Places places{};
  if (filtered_timed) places = Places_Of(*grids[Filtered]);
  Size_Rounds rounds;
  // A round before the counted ones warms them all. Each round: the plain
  // grid unmarked (the baselines, and its swaps), the plain
  // grid marked (its moves' goal), its moves across the filtered move's
  // real rows, each other state marked and (for the
  // growth) unmarked; in turn forwards and backwards.
  for (int round = -1; round < Rounds; ++round) {
    Times base, base_marked, marked[States], plain[States];
    double same_rows = 0;
    const auto run_state = [&](int s) {
      if (s == Plain) {
        base = Run(*grids[Plain], false, true, Quick_Reps);
        base_marked = Run(*grids[Plain], true, false, Quick_Reps);
        if (filtered_timed) same_rows = Same_Rows_Moves(*grids[Plain], places, Quick_Reps);
        return;
      }
      // The grouped and filtered calls take microseconds as the plain ones
      // do: a batch of a few would time the caches the other grids left
      // cold.
      marked[s] = Run(*grids[s], true, false, Quick_Reps);
      if (Plain_Too) plain[s] = Run(*grids[s], false, false, Quick_Reps);
    };
    if (round % 2 == 0)
      for (int s = 0; s < Timed_States; ++s) run_state(s);
    else
      for (int s = Timed_States - 1; s >= 0; --s) run_state(s);
    if (round < 0) continue;
    for (int s = Grouped; s < Timed_States; ++s)
      for (int w = 0; w < Works; ++w) rounds.works[s][w].Add(marked[s].t[w], plain[s].t[w], base.t[w]);
    for (int w = 0; w < Works; ++w) rounds.works[Plain][w].Add(base.t[w], base.t[w], base.t[w]);
    rounds.plain_move.Add(base_marked.t[Move], base.t[Move], base.swaps);
    rounds.plain_block.Add(base_marked.t[Move_Block], base.t[Move_Block], base.t[Move]);
    if (filtered_timed) rounds.filtered_same_rows.Add(marked[Filtered].t[Move], plain[Filtered].t[Move], same_rows);
  }
  for (int s = 0; s < Timed_States; ++s)
    rounds.whole &= grids[s]->RowCount() == shown[s] && grids[s]->NumNodes() == nodes[s];
  std::printf("%d rows, a call in ms (plain, grouped, filtered):", Rows);
  for (int w = 0; w < Works; ++w) {
    std::printf(" %s", Work_Names[w]);
    for (int s = 0; s < Timed_States; ++s) std::printf(" %.4f", rounds.works[s][w].marked.Best_A() * 1e3);
    std::printf(";");
  }
  std::printf(" SwapRows %.4f\n", rounds.plain_move.marked.Best_B() * 1e3);
  if (filtered_timed)
    std::printf(
        "%d rows, the filtered move's real rows %d to %d and %d to %d; the plain MoveRow across them %.4f ms a call\n",
        Rows, places.from[0], places.to[0], places.from[1], places.to[1],
        rounds.filtered_same_rows.marked.Best_B() * 1e3);
  return rounds;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--plain") == 0) {
      // A build whose moves walk the grid takes a tenth of a second a move.
      Timed_States = 1;
      Quick_Reps = Slow_Reps;
    }
  return bench_support::Run_Sized_Goals(argc, argv, Measure, [](const Size_Rounds& small, const Size_Rounds& large) {
    bool ok =
        bench_support::Report_Sized_Goals("MoveRow 5 places and back, plain, vs SwapRows of the two rows and back",
                                          small.plain_move, large.plain_move, Plain_Move_Goals, Plain_Move_Growth);
    ok &= bench_support::Report_Sized_Goals(
        "MoveRows of 3 rows 5 places and back, plain, vs MoveRow of one row and back", small.plain_block,
        large.plain_block, Plain_Block_Goals, Plain_Block_Growth);
    for (const Held_Goal& goal : Held) {
      if (goal.state >= Timed_States || goal.work >= Works) continue;
      const std::string name = std::string(Work_Names[goal.work]) + ", " + State_Names[goal.state] + " vs plain";
      ok &= bench_support::Report_Goal(name + ", 1M rows", large.works[goal.state][goal.work].marked, goal.ratio);
      ok &=
          bench_support::Report_Growth_Goal(name + ", growth 100k to 1M rows", small.works[goal.state][goal.work].plain,
                                            large.works[goal.state][goal.work].marked, goal.growth);
    }
    for (int s = Grouped; s < Timed_States; ++s)
      for (int w = 0; w < Works; ++w) {
        if (Is_Held(State(s), Work(w))) continue;
        const auto& a = small.works[s][w].plain;
        const auto& b = large.works[s][w].marked;
        std::printf("info | %s, %s vs plain | 100k %.2f, 1M %.2f, growth %.2f | not held yet\n", Work_Names[w],
                    State_Names[s], a.Median_Ratio(), b.Median_Ratio(), b.Median_Ratio() / a.Median_Ratio());
      }
    if (Timed_States > Filtered) {
      // Held to the plain grid's move across the same real rows, which the
      // filtered move costs less than (its hidden rows move as records, not
      // as cells): pinned beside builds, sound 0.76-0.84 at 1M rows (growth
      // 0.90-0.99), 30 % dearer 1.07-1.17 (growth 1.29-1.40).
      const std::string name = std::string(Work_Names[Move]) + ", filtered vs plain across the same real rows";
      ok &= bench_support::Report_Goal(name + ", 1M rows", large.filtered_same_rows.marked, Same_Rows_Move_Goal);
      ok &= bench_support::Report_Growth_Goal(name + ", growth 100k to 1M rows", small.filtered_same_rows.plain,
                                              large.filtered_same_rows.marked, Same_Rows_Move_Growth);
    }
    if (!small.whole || !large.whole) {
      std::printf("a grid did not come back to its rows and nodes\n");
      ok = false;
    }
    return ok;
  });
}
