// Groups and ungroups a grid of 100,000 and one of 1,000,000 rows (with
// summary rows, so that every group gets two rows more) on three kinds of
// group column: runs of 100 equal values already in order, the reading
// dates of a meter list (84 days, in no order), and meter serials that are
// all distinct (a group per row). A layout built by inserting one row per
// group would grow with the square of the rows.
//
// Each goal is a growth over an anchor: two plain passes reading every
// row's cells (support/grid_row_pass.h), one over the rows as listed, timed
// right before Group, one over the grouped rows, timed right before
// UnGroup, on the same grid. What a million rows cost beyond ten times a
// hundred thousand in cache and page-table misses falls on both and cancels
// on any machine; what Group or UnGroup add beyond a linear pass stays. The
// goals (in Cases) sit at today's figures with a margin of about 15 %: a
// large size 30 % dearer (KELVRA_BENCH_DEARER=0.3 marks the 1M grid's Group
// and UnGroup) misses them, and the program exits with 1.
//
// The sizes take turns: every round groups and ungroups both grids, the
// smaller several times (the mean counts: a timing of a few milliseconds
// slips between other programs' work far more often than one of a second), the
// smaller first in one round and the larger first in the next, so that load
// on the machine falls on both sizes alike; each timing is processor time
// (the work waits for nothing but the processor) and the middle of the
// rounds' ratios counts, after one round that warms both. Every pass, Group
// and UnGroup starts from flushed caches (bench_support::Flush_Caches) at
// both sizes: the small grid, timed back to back, would otherwise find its
// rows cached from the last call, which the large one never can. Every
// round groups the rows in the order they were listed in (column 0 holds
// their place; a sort on it, not timed, puts them back after the last
// round's UnGroup left them in group order), as a user groups a list just
// loaded.
#include <QApplication>
#include <QDate>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "grid/core/zad_irurur_oziz.h"
#include "support/anchored_rounds.h"
#include "support/cache_state.h"
#include "support/grid_row_pass.h"
#include "support/ratio_check.h"

namespace {

enum class Kind { Runs, Dates, Distinct };

// Each kind's goals: today's growths over the passes, with a margin. The
// small grid's cycles are repeated within a round for a longer timing; a
// round of distinct serials takes seconds, of the others one or two.
struct Case {
  Kind kind;
  const char* name;
  double group_goal, ungroup_goal;
  int rounds, small_repeats;
};

const Case Cases[] = {{Kind::Runs, "runs of 100 in order", 1.28, 1.3, 7, 4},
                      {Kind::Dates, "84 dates in no order", 0.99, 0.92, 9, 4},
                      {Kind::Distinct, "distinct serials", 0.89, 0.8, 5, 2}};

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

// One size's timings of a round, each from flushed caches (see the top):
// the plain pass over the rows as listed (group.anchor), Group, the plain
// pass over the grouped rows (ungroup.anchor), UnGroup.
struct Cycle_Times {
  bench_support::Work_And_Anchor group, ungroup;
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  bool ok = true;
  for (const Case& c : Cases) {
    const double start = bench_support::Clock_Seconds_Now();
    auto small = Make_Grid(c.kind, 100000);
    auto large = Make_Grid(c.kind, 1000000);
    const int small_grouped = 100001 + 2 * Groups(c.kind, 100000);
    const int large_grouped = 1000001 + 2 * Groups(c.kind, 1000000);
    bool rows_ok = true;
    long long read = 0;
    // `repeats` cycles of the grid, their means; the large grid's Group and
    // UnGroup are what KELVRA_BENCH_DEARER makes dearer.
    auto cycles = [&](TZadIrururOziz& grid, int rows, int grouped, int repeats, bool large_size) {
      Cycle_Times t;
      const auto timed = [&](auto&& work) {
        bench_support::Flush_Caches();
        return bench_support::Processor_Seconds(work) / repeats;
      };
      for (int k = 0; k < repeats; ++k) {
        grid.Sort(0, sdAscending);
        t.group.anchor += timed([&] { read += bench_support::Read_Rows(grid.Store(), 1, grid.RowCount()); });
        t.group.work += timed([&] { bench_support::Dearer_Work_If(large_size, [&] { grid.Group(1); }); });
        rows_ok &= grid.RowCount() == grouped;
        t.ungroup.anchor += timed([&] { read += bench_support::Read_Rows(grid.Store(), 1, grid.RowCount()); });
        t.ungroup.work += timed([&] { bench_support::Dearer_Work_If(large_size, [&] { grid.UnGroup(); }); });
        rows_ok &= grid.RowCount() == rows + 1;
      }
      return t;
    };
    // Group and UnGroup share their rounds: each round's four timings of a
    // size come from one call, the two goals' rounds pair up below.
    std::vector<Cycle_Times> small_rounds, large_rounds;
    const auto small_call = [&] {
      small_rounds.push_back(cycles(*small, 100000, small_grouped, c.small_repeats, false));
      return small_rounds.back().group;
    };
    const auto large_call = [&] {
      large_rounds.push_back(cycles(*large, 1000000, large_grouped, 1, true));
      return large_rounds.back().group;
    };
    bench_support::Anchored_Rounds(small_call, large_call, c.rounds);
    // The warming round's entries lead both lists. Both goals take both
    // passes of the round for their anchor: the rows as listed and as
    // grouped are nearly the same rows, and two passes are steadier than one.
    bench_support::Round_Times small_group, large_group, small_ungroup, large_ungroup;
    for (size_t i = 1; i < small_rounds.size() && i < large_rounds.size(); ++i) {
      const Cycle_Times &s = small_rounds[i], &l = large_rounds[i];
      std::printf("%s, round %zu: group %.3f s / %.3f s, ungroup %.3f s / %.3f s, passes %.3f s / %.3f s "
                  "(100k / 1M)\n",
                  c.name, i - 1, s.group.work, l.group.work, s.ungroup.work, l.ungroup.work, s.group.anchor,
                  l.group.anchor);
      small_group.a.push_back(s.group.work);
      small_group.b.push_back(s.group.anchor + s.ungroup.anchor);
      large_group.a.push_back(l.group.work);
      large_group.b.push_back(l.group.anchor + l.ungroup.anchor);
      small_ungroup.a.push_back(s.ungroup.work);
      small_ungroup.b.push_back(s.group.anchor + s.ungroup.anchor);
      large_ungroup.a.push_back(l.ungroup.work);
      large_ungroup.b.push_back(l.group.anchor + l.ungroup.anchor);
    }
    const bench_support::Round_Times group = bench_support::Anchored_Growth(small_group, large_group);
    const bench_support::Round_Times ungroup = bench_support::Anchored_Growth(small_ungroup, large_ungroup);
    benchmark::DoNotOptimize(read);
    std::printf("%s: %d rounds in %.1f s\n", c.name, c.rounds, bench_support::Clock_Seconds_Now() - start);
    if (!rows_ok) std::printf("%s: the grids did not group into the expected rows\n", c.name);
    ok &= rows_ok;
    ok &= bench_support::Report_Goal(std::string("Group of 1M rows vs 100k rows, ") + c.name +
                                         ", growth over passes over the rows",
                                     group, c.group_goal);
    ok &= bench_support::Report_Goal(std::string("UnGroup of 1M rows vs 100k rows, ") + c.name +
                                         ", growth over passes over the rows",
                                     ungroup, c.ungroup_goal);
  }
  return ok ? 0 : 1;
}
