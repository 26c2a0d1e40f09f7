// Groups and ungroups a grid of 100,000 and one of 1,000,000 rows (with
// summary rows, so that every group gets two rows more) on three kinds of
// group column: runs of 100 equal values already in order, the reading
// dates of a meter list (84 days, in no order), and meter serials that are
// all distinct (a group per row). A layout built by inserting one row per
// group would grow with the square of the rows.
//
// Runs of 100 hold their growth over an anchor: plain passes reading every
// row's cells (support/grid_row_pass.h), one over the rows as listed, timed
// right before Group, one over the grouped rows, timed right before
// UnGroup, one after UnGroup, on the same grid; the middle of the three
// stands for a pass, twice it for the anchor. What a million rows cost
// beyond ten times a hundred thousand in cache and page-table misses falls
// on both and cancels on any machine; what Group or UnGroup add beyond a
// linear pass stays. KELVRA_BENCH_DEARER=0.3 marks the 1M grid's Group and
// UnGroup, and a goal missed makes the program exit with 1.
//
// The sizes take turns: every round groups and ungroups both grids, the
// smaller several times (each cycle a pair of its own: a timing of a few
// milliseconds slips between other programs' work far more often than one
// of a second, and the middle of more pairs leaves those out), the smaller
// first in one round and the larger first in the next, so that load
// on the machine falls on both sizes alike; each timing is processor time
// (the work waits for nothing but the processor). Each size's figure is
// the middle of its rounds' ratios of work over anchor, timed side by side
// (bench_support::Report_Growth_Goal), after one round that warms both;
// the goal holds the large figure over the small. Every pass, Group
// and UnGroup starts from flushed caches (bench_support::Flush_Caches) at
// both sizes: the small grid, timed back to back, would otherwise find its
// rows cached from the last call, which the large one never can. Every
// round groups the rows in the order they were listed in (column 0 holds
// their place; a sort on it, not timed, puts them back after the last
// round's UnGroup left them in group order), as a user groups a list just
// loaded.
//
// The 84 dates hold their 1M figure, and distinct serials their 250k one,
// over the same work done the plain way
// on the same grid (plain_grouping.h), timed right beside it (see
// Beside_Plain_Rounds). Their rows end up scattered over memory by
// the sort that puts them back, and what other programs ask of the memory
// swung a growth over passes up to fourfold from round to round: a plain
// Group or UnGroup reading the same scattered rows, a moment before, meets
// the same memory and the ratio keeps what the grid's own work costs.
#include <QApplication>
#include <QDate>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "grid/core/zad_irurur_oziz.h"
#include "plain_grouping.h"
#include "support/anchored_rounds.h"
#include "support/cache_state.h"
#include "support/grid_row_pass.h"
#include "support/kept_heap.h"
#include "support/own_program.h"
#include "support/ratio_check.h"

namespace {

enum class Kind { Runs, Dates, Distinct };

// How a kind's goals are held: its growth from 100k to 1M rows over passes
// reading the rows, or its figure at one size over the same work done the
// plain way beside it (plain_grouping.h).
enum class Measure { Growth, Beside_Plain };

// Each kind's goals, today's figures with a margin. Runs of 100 in order,
// growth over the passes: 0.80-1.12 for Group and 1.08-1.22 for UnGroup on
// a sound tree, idle and beside six busy cores; with the 1M grid's Group
// and UnGroup 30 % dearer, 1.45-1.55 and 1.44-1.82. 84 dates, 1M over the
// plain way, beside other engineers' builds and benchmarks: Group
// 1.12-1.19 sound, 1.24-1.26 dearer (1.01 and 1.46 with six busy cores
// more), so its goal is no firm line yet. Now in three programs of four
// rounds (see Run_Kind), quiet: Group 1.06-1.12 sound, 1.19-1.38 dearer;
// UnGroup 0.96-1.07 sound, 1.25-1.60 dearer. UnGroup 0.92-1.33 sound,
// 1.35-1.79 dearer, so its goal does not yet catch a dearer tree every time: the plain
// way once waited for each scattered row in turn where the grid asks for
// them ahead, and a loaded memory slowed it more than the grid (1.28 sound,
// 1.42 dearer beside six busy cores), so dearer runs read as low as sound
// ones; it now asks ahead too, and writes into every row as the grid does
// (see plain_rewrites_rows for the figures since). Distinct serials, 250,000
// rows (a group per row, each with its header and summary row, 750,000
// rows grouped) over the plain way, which makes each row anew without its
// group column and frees a header and summary row per group as the grid
// does. In one program of nine rounds, Group read 1.26-1.65 sound from one
// program to the next on a quiet machine (the plain way's pace is the
// program's, see Run_Kind), 1.77-2.00 dearer; so its twelve rounds run in
// three programs of four. So pooled, quiet: Group 1.26-1.51 sound,
// 1.90-1.96 dearer; UnGroup 3.77-4.07 sound, 4.91-5.04 dearer (the grid
// takes out a node per group); the whole binary once read 1.54 and 3.86.
// Over a growth from 100k to 1M rows they did
// not tell a sound tree from a dearer one, and a round of 1M serials took
// fifteen seconds. A round of serials takes about four seconds, of the
// dates three.
// Each kind runs in a program of its own. On a quiet machine, so run, a
// sound tree read (Group, UnGroup) 1.01-1.03, 0.99-1.06 for the dates and
// 1.48, 3.86 for serials; 30 % dearer 1.37-1.39, 1.28-1.35 and 1.78, 4.93.
// After the runs of 100 in the same program the dates' UnGroup read 1.39
// sound and their Group 1.12 dearer: the goals could not have held both.
// The dates' plain Group keeps one pace through a program but not from one
// program to the next (0.33-0.37 s in one, 0.38-0.41 s in the next, the
// grid's Group 0.42-0.45 s in both), and over three programs whole runs
// read 1.11, 1.26 and 1.36 on sound trees. So they run in five programs:
// on 17 December 2026 Group read 1.15 and 1.10 sound, 1.58 and 1.49
// dearer; UnGroup 0.93 and 0.87 sound, 1.16 and 1.18 dearer.
struct Case {
  Kind kind;
  const char* name;
  Measure measure;
  double group_goal, ungroup_goal;
  int rounds, small_repeats;
  // The rows of the grid held over the plain way.
  int plain_rows = 1000000;
  // The programs a kind held over the plain way runs its rounds in, one
  // after another (see Run_Kind): `rounds` in each.
  int processes = 1;
  // Whether the plain Group makes every row anew without its group column
  // (Plain_Grouping): with a group per row it steadied the ratio (see the
  // figures above); for the dates' million rows the copies swung the plain
  // Group from 0.46 to 1.03 s and a 30 % dearer Group read below a sound one.
  bool plain_remakes_rows = false;
  // Whether the rounds whose plain Group ran slowed are left out (see
  // Slowed_Pace). Distinct serials keep every round: their quick rounds
  // read higher than their slowed ones (1.37-1.85 sound over the quick
  // rounds alone, against 1.26-1.54 over all), past their goal once.
  bool full_pace_only = false;
  // Whether the plain UnGroup gives every row its group's text back, a
  // write into each scattered row as the grid's (Plain_Grouping). For the
  // dates the plain UnGroup only read the rows, and beside a build, in a
  // run whose rounds all ran slowed, the grid's UnGroup slowed more than
  // it (0.22-0.26 s against 0.17-0.20 s) and a sound tree read 1.26, as
  // high as a 30 % dearer one on a quiet machine. With the writes, on one
  // machine and binary: quiet 0.86 and 0.91 sound, 1.15 and 1.11 dearer;
  // beside a build 0.85-0.90 sound, 1.18-1.21 dearer. Reading only: quiet
  // 1.06 sound, 1.35 dearer; beside a build 0.96 and 0.99 sound, 1.25 and
  // 1.29 dearer.
  // Making each whole row anew (every cell copied) doubled the plain
  // UnGroup and swung it with the processors' pace: 0.55 sound, 0.56 dearer.
  // In a program run slowed all through (see Slowed_Pace: no round then is
  // left out) the plain UnGroup, its copies counted in memory, slows about
  // twice and the grid's 1.4 times, and the dates read 0.53-0.59 sound: a
  // 30 % dearer tree passes in such a program, where the reading-only way
  // failed a sound one. Copying only the scattered cell's text, not the
  // group's as well, read 0.95 at full pace (past 1.02 in single rounds)
  // and 0.68 slowed.
  bool plain_rewrites_rows = false;
};

// The plain Group's time past which a round ran slowed, over the quickest
// round's (see bench_support::Full_Pace_Rounds). The plain way is the same
// work in every round and a dearer Group leaves it as it was. Beside a
// build, the 84 dates' plain Group took 0.93-1.19 s in some programs and
// 0.45-0.53 s in others, and the grid's Group over it read 0.90-1.00 in
// the slow ones against 0.97-1.23 in the quick: slowed rounds read a 30 %
// dearer Group as low as a sound one at full pace (1.13 against 1.12).
// With such rounds left out, Group and UnGroup read 1.06 and 0.99 sound
// and 1.34 and 1.26 30 % dearer on a quiet machine; beside a build, 1.18
// and 0.99 sound, 1.48 and 1.33 dearer.
constexpr double Slowed_Pace = 1.3;

const Case Cases[] = {
    {Kind::Runs, "runs of 100 in order", Measure::Growth, 1.3, 1.33, 11, 4},
    {Kind::Dates, "84 dates in no order", Measure::Beside_Plain, 1.25, 1.02, 4, 0, 1000000, 5, false, true, true},
    {Kind::Distinct, "distinct serials", Measure::Beside_Plain, 1.7, 4.4, 4, 0, 250000, 3, true}};

int Groups(Kind kind, int rows) {
  switch (kind) {
    case Kind::Runs:
      return rows / 100;
    case Kind::Dates:
      return 84;
    default:
      return rows;
  }
}

// Column 0 the place in the list, column 1 the group column; to its right a
// reading and a state, as a meter list has them.
std::unique_ptr<TZadIrururOziz> Make_Grid(Kind kind, int rows) {
  auto grid = std::make_unique<TZadIrururOziz>();
  grid->SetColCount(4);
  grid->SetRowCount(rows + 1);
  grid->SetFixedRows(1);
  grid->SetFixedCols(1);
  grid->Grouping().SetSummary(true);
  QString dates[84];
  for (int d = 0; d < 84; ++d) dates[d] = QDate(2026, 9, 1).addDays(d).toString(Qt::ISODate);
  for (int i = 0; i < rows; ++i) {
    // A permutation of the rows: every serial once, in no order.
    const long long mixed = (i * 7919LL + 13) % rows;
    QString value;
    switch (kind) {
      case Kind::Runs:
        value = QString("g%1").arg(i / 100, 6, 10, QChar('0'));
        break;
      case Kind::Dates:
        value = dates[mixed % 84];
        break;
      default:
        value = QString("SN-%1").arg(mixed + 10000000);
        break;
    }
    grid->SetCellEx(0, i + 1, QString::number(i + 1));
    grid->SetCellEx(1, i + 1, value);
    grid->SetCellEx(2, i + 1, QString::number(double(mixed % 100000) / 4, 'f', 2));
    grid->SetCellEx(3, i + 1, i % 97 ? QStringLiteral("OK") : QStringLiteral("Error"));
  }
  return grid;
}

// One cycle's timings, each from flushed caches (see the top): Group and
// UnGroup, each beside twice the middle of the three passes around them.
struct Cycle_Times {
  bench_support::Work_And_Anchor group, ungroup;
};

std::string Size_Name(int rows) {
  return rows % 1000000 ? std::to_string(rows / 1000) + "k" : std::to_string(rows / 1000000) + "M";
}

// Groups and ungroups the case's grid `rounds` times, each Group and UnGroup
// timed right after the plain way's same work on the same grid, each from
// flushed caches, and writes each round's four timings (Group, the plain
// Group, UnGroup, the plain UnGroup) to `out` as a line. The plain work
// reads the grid in the state the grid's own work finds it in (in listing
// order before Group, grouped before UnGroup), so it goes first in every
// pair. Returns whether the grid grouped into the rows expected.
bool Beside_Plain_Rounds(const Case& c, FILE* out) {
  const double start = bench_support::Clock_Seconds_Now();
  const int rows = c.plain_rows, grouped = rows + 1 + 2 * Groups(c.kind, rows);
  auto grid = Make_Grid(c.kind, rows);
  grid_group_bench::Plain_Grouping plain(c.plain_remakes_rows, c.plain_rewrites_rows);
  const auto timed = [&](auto&& work) {
    bench_support::Flush_Caches();
    return bench_support::Processor_Seconds(work);
  };
  bool rows_ok = true;
  // One cycle warms both sides first.
  for (int i = 0; i <= c.rounds; ++i) {
    grid->Sort(0, sdAscending);
    const double plain_group = timed([&] { plain.Group(grid->Store(), grid->ColCount(), 1, 1, grid->RowCount()); });
    const double group_work = timed([&] { bench_support::Dearer_Work_If(true, [&] { grid->Group(1); }); });
    rows_ok &= grid->RowCount() == grouped;
    const double plain_ungroup = timed([&] { plain.UnGroup(grid->Store(), 1); });
    const double ungroup_work = timed([&] { bench_support::Dearer_Work_If(true, [&] { grid->UnGroup(); }); });
    plain.Forget_Moved();
    rows_ok &= grid->RowCount() == rows + 1;
    if (i == 0) continue;
    std::fprintf(out, "%a %a %a %a\n", group_work, plain_group, ungroup_work, plain_ungroup);
    std::printf("%s, %s round %d: group %.3f s (plain %.3f s), ungroup %.3f s (plain %.3f s)\n", c.name,
                Size_Name(rows).c_str(), i, group_work, plain_group, ungroup_work, plain_ungroup);
  }
  benchmark::DoNotOptimize(plain.Read());
  std::printf("%s: %d rounds in %.1f s\n", c.name, c.rounds, bench_support::Clock_Seconds_Now() - start);
  if (!rows_ok) std::printf("%s: the grid did not group into the expected rows\n", c.name);
  std::fflush(out);
  return rows_ok;
}

}  // namespace

// Runs `c` in programs of its own (this one, given the kind's name): what
// one kind left in the heap moved the next kind's figures by up to 40 %
// (84 dates' UnGroup read 1.00 alone and 1.39 after the runs of 100, on a
// quiet machine), which is where a heap put the rows, not the work. A kind
// held over the plain way runs in `c.processes` programs one after another,
// each sending its rounds' timings back through a pipe, and the goals hold
// the middle of all their rounds' ratios: a program's memory sets its own
// pace (distinct serials' plain Group took 0.19 s in one program and 0.26 s
// in the next, on a quiet machine and on the same processor, and every
// round of a program alike), and the middle over several programs leaves
// out a program that drew the far end. Returns whether the goals hold.
bool Run_Kind(const char* self, const Case& c) {
  const bool pooled = c.measure == Measure::Beside_Plain;
  bench_support::Round_Times group, ungroup;
  bool ok = true;
  for (int p = 0; p < (pooled ? c.processes : 1); ++p) {
    const bool passed = bench_support::Run_Own_Program(self, c.name, pooled, [&](const char* line) {
      double g, pg, u, pu;
      if (std::sscanf(line, "%la %la %la %la", &g, &pg, &u, &pu) != 4) return;
      group.a.push_back(g);
      group.b.push_back(pg);
      ungroup.a.push_back(u);
      ungroup.b.push_back(pu);
    });
    if (!passed) {
      std::printf("the kind \"%s\" did not pass\n", c.name);
      ok = false;
    }
  }
  if (!pooled) return ok;
  const bool all_rounds = group.a.size() == size_t(c.rounds * c.processes);
  if (!all_rounds) std::printf("%s: %zu rounds came back of %d\n", c.name, group.a.size(), c.rounds * c.processes);
  const std::string size = Size_Name(c.plain_rows);
  ok &= all_rounds;
  // With full_pace_only, the rounds whose plain Group ran slowed are left
  // out (see Slowed_Pace).
  std::string kept;
  if (c.full_pace_only) {
    const std::vector<size_t> full_pace = bench_support::Full_Pace_Rounds(group.b, Slowed_Pace);
    kept = " (" + std::to_string(full_pace.size()) + " of " + std::to_string(group.b.size()) + " rounds at full pace)";
    group = bench_support::Only_Rounds(group, full_pace);
    ungroup = bench_support::Only_Rounds(ungroup, full_pace);
  }
  ok &= bench_support::Report_Goal("Group of " + size + " rows, " + c.name + ", over the plain way beside it" + kept,
                                   group, c.group_goal);
  ok &= bench_support::Report_Goal("UnGroup of " + size + " rows, " + c.name + ", over the plain way beside it" + kept,
                                   ungroup, c.ungroup_goal);
  return ok;
}

int main(int argc, char** argv) {
  // Without a word every kind runs; a word (e.g. "serials") runs only the
  // kinds whose name holds it. Each kind runs in programs of its own (see
  // Run_Kind), given its name and where its rounds go: a pipe's number, or
  // "-" for a kind that reports its own goals.
  if (argc < 3) {
    const std::string only = argc > 1 ? argv[1] : "";
    bool ok = true, any = false;
    for (const Case& c : Cases) {
      if (std::string(c.name).find(only) == std::string::npos) continue;
      any = true;
      ok &= Run_Kind("/proc/self/exe", c);
    }
    // A word that names no kind would otherwise pass having timed nothing.
    if (!any) std::printf("no kind of group column holds \"%s\"\n", only.c_str());
    return ok && any ? 0 : 1;
  }
  bench_support::Keep_Freed_Memory();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const std::string name = argv[1];
  bool ok = true, any = false;
  for (const Case& c : Cases) {
    if (name != c.name) continue;
    any = true;
    if (c.measure == Measure::Beside_Plain) {
      FILE* out = fdopen(std::atoi(argv[2]), "w");
      ok &= out && Beside_Plain_Rounds(c, out);
      if (out) std::fclose(out);
      continue;
    }
    const double start = bench_support::Clock_Seconds_Now();
    auto small = Make_Grid(c.kind, 100000);
    auto large = Make_Grid(c.kind, 1000000);
    const int small_grouped = 100001 + 2 * Groups(c.kind, 100000);
    const int large_grouped = 1000001 + 2 * Groups(c.kind, 1000000);
    bool rows_ok = true;
    long long read = 0;
    // `repeats` cycles of the grid, each kept in `into` as a pair of its
    // own (Group or UnGroup beside the passes around it); the large grid's
    // Group and UnGroup are what KELVRA_BENCH_DEARER makes dearer.
    auto cycles = [&](TZadIrururOziz& grid, int rows, int grouped, int repeats, bool large_size,
                      std::vector<Cycle_Times>& into) {
      const auto timed = [&](auto&& work) {
        bench_support::Flush_Caches();
        return bench_support::Processor_Seconds(work);
      };
      const auto pass = [&] {
        return timed([&] { read += bench_support::Read_Rows(grid.Store(), 1, grid.RowCount()); });
      };
      for (int k = 0; k < repeats; ++k) {
        Cycle_Times t;
        grid.Sort(0, sdAscending);
        const double before_group = pass();
        t.group.work = timed([&] { bench_support::Dearer_Work_If(large_size, [&] { grid.Group(1); }); });
        rows_ok &= grid.RowCount() == grouped;
        const double before_ungroup = pass();
        t.ungroup.work = timed([&] { bench_support::Dearer_Work_If(large_size, [&] { grid.UnGroup(); }); });
        rows_ok &= grid.RowCount() == rows + 1;
        const double after_ungroup = pass();
        // The middle of the three passes around the cycle stands for a
        // pass: a pass takes a tenth of a Group, and one caught by a
        // passing load (twice as long, now and then) would move the
        // cycle's anchor by half. Twice it is the anchor of both.
        const double middle = std::max(std::min(before_group, before_ungroup),
                                       std::min(std::max(before_group, before_ungroup), after_ungroup));
        t.group.anchor = t.ungroup.anchor = 2 * middle;
        into.push_back(t);
      }
      return into.back().group;
    };
    // Group and UnGroup share their cycles. The small grid's cycles count
    // one by one: each size's figure is the middle of its cycles' ratios,
    // and more of the short ones let the middle leave out those a passing
    // load fell on.
    std::vector<Cycle_Times> small_cycles, large_cycles;
    bench_support::Anchored_Rounds(
        [&] { return cycles(*small, 100000, small_grouped, c.small_repeats, false, small_cycles); },
        [&] { return cycles(*large, 1000000, large_grouped, 1, true, large_cycles); }, c.rounds);
    // The warming round's cycles lead both lists.
    small_cycles.erase(small_cycles.begin(), small_cycles.begin() + c.small_repeats);
    large_cycles.erase(large_cycles.begin());
    bench_support::Round_Times small_group, large_group, small_ungroup, large_ungroup;
    const auto add = [](const std::vector<Cycle_Times>& from, bench_support::Round_Times& group,
                        bench_support::Round_Times& ungroup) {
      for (const Cycle_Times& t : from) {
        group.a.push_back(t.group.work);
        group.b.push_back(t.group.anchor);
        ungroup.a.push_back(t.ungroup.work);
        ungroup.b.push_back(t.ungroup.anchor);
      }
    };
    add(small_cycles, small_group, small_ungroup);
    add(large_cycles, large_group, large_ungroup);
    for (size_t i = 0; i < large_cycles.size(); ++i)
      std::printf("%s, 1M round %zu: group %.3f s, ungroup %.3f s, middle pass %.3f s\n", c.name, i,
                  large_cycles[i].group.work, large_cycles[i].ungroup.work, large_cycles[i].group.anchor / 2);
    std::printf("%s, 100k cycles: group / passes %.2f (%s), ungroup / passes %.2f (%s)\n", c.name,
                small_group.Median_Ratio(), small_group.Spread().c_str(), small_ungroup.Median_Ratio(),
                small_ungroup.Spread().c_str());
    benchmark::DoNotOptimize(read);
    std::printf("%s: %d rounds in %.1f s\n", c.name, c.rounds, bench_support::Clock_Seconds_Now() - start);
    if (!rows_ok) std::printf("%s: the grids did not group into the expected rows\n", c.name);
    ok &= rows_ok;
    ok &= bench_support::Report_Growth_Goal(
        std::string("Group of 1M rows vs 100k rows, ") + c.name + ", growth over passes over the rows", small_group,
        large_group, c.group_goal);
    ok &= bench_support::Report_Growth_Goal(
        std::string("UnGroup of 1M rows vs 100k rows, ") + c.name + ", growth over passes over the rows", small_ungroup,
        large_ungroup, c.ungroup_goal);
  }
  if (!any) std::printf("no kind of group column is named \"%s\"\n", name.c_str());
  return ok && any ? 0 : 1;
}
