// Groups and ungroups a grid of 100,000 and one of 1,000,000 rows (with
// summary rows, so that every group gets two rows more) on three kinds of
// group column: runs of 100 equal values already in order, the reading
// dates of a meter list (84 days, in no order), and meter serials that are
// all distinct (a group per row). Growing the rows tenfold may cost at most
// 12 times the time for each, else the program exits with 1. A layout built
// by inserting one row per group would grow with the square of the rows.
//
// The sizes take turns: every round groups and ungroups both grids, the
// smaller ten times (the mean counts: a timing of a few milliseconds slips
// between other programs' work far more often than one of a second), the
// smaller first in one round and the larger first in the next, so that load
// on the machine falls on both sizes alike; each timing is processor time
// and the middle of the rounds' ratios counts, after one round that warms
// both. Every Group and UnGroup
// starts from flushed caches (bench_support::Flush_Caches) at both sizes:
// the small grid, timed back to back, would otherwise find its rows cached
// from the last call, which the large one never can. Every round groups the
// rows in the order they were listed in (column 0 holds their place; a sort
// on it, not timed, puts them back after the last round's UnGroup left
// them in group order), as a user groups a list just loaded.
#include <QApplication>
#include <QDate>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "grid/core/zad_irurur_oziz.h"
#include "support/cache_state.h"
#include "support/ratio_check.h"

namespace {

constexpr int Rounds = 5;
constexpr int Small_Repeats = 10;

enum class Kind { Runs, Dates, Distinct };

struct Case {
  Kind kind;
  const char* name;
};

const Case Cases[] = {
    {Kind::Runs, "runs of 100 in order"}, {Kind::Dates, "84 dates in no order"}, {Kind::Distinct, "distinct serials"}};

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

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  bool ok = true;
  for (const Case& c : Cases) {
    auto small = Make_Grid(c.kind, 100000);
    auto large = Make_Grid(c.kind, 1000000);
    const int small_grouped = 100001 + 2 * Groups(c.kind, 100000);
    const int large_grouped = 1000001 + 2 * Groups(c.kind, 1000000);
    // a: the large grid, b: the small one. Round -1 warms both and is not counted.
    bench_support::Round_Times group, ungroup;
    bool rows_ok = true;
    for (int round = -1; round < Rounds; ++round) {
      const bool small_first = round % 2 == 0;
      auto small_cycles = [&](double& t_group, double& t_ungroup) {
        t_group = t_ungroup = 0;
        for (int k = 0; k < Small_Repeats; ++k) {
          small->Sort(0, sdAscending);
          bench_support::Flush_Caches();
          t_group += bench_support::Processor_Seconds([&] { small->Group(1); }) / Small_Repeats;
          rows_ok &= small->RowCount() == small_grouped;
          bench_support::Flush_Caches();
          t_ungroup += bench_support::Processor_Seconds([&] { small->UnGroup(); }) / Small_Repeats;
          rows_ok &= small->RowCount() == 100001;
        }
      };
      double small_group = 0, small_ungroup = 0;
      if (small_first) small_cycles(small_group, small_ungroup);
      large->Sort(0, sdAscending);
      bench_support::Flush_Caches();
      const double large_group = bench_support::Processor_Seconds([&] { large->Group(1); });
      rows_ok &= large->RowCount() == large_grouped;
      bench_support::Flush_Caches();
      const double large_ungroup = bench_support::Processor_Seconds([&] { large->UnGroup(); });
      rows_ok &= large->RowCount() == 1000001;
      if (!small_first) small_cycles(small_group, small_ungroup);
      if (round < 0) continue;
      group.a.push_back(large_group);
      group.b.push_back(small_group);
      ungroup.a.push_back(large_ungroup);
      ungroup.b.push_back(small_ungroup);
      std::printf("%s, round %d: group %.3f s / %.3f s, ungroup %.3f s / %.3f s (100k / 1M)\n", c.name, round,
                  group.b.back(), group.a.back(), ungroup.b.back(), ungroup.a.back());
    }
    if (!rows_ok) std::printf("%s: the grids did not group into the expected rows\n", c.name);
    ok &= rows_ok;
    ok &= bench_support::Report_Goal(std::string("Group of 1M rows vs 100k rows, ") + c.name, group, 12.0);
    ok &= bench_support::Report_Goal(std::string("UnGroup of 1M rows vs 100k rows, ") + c.name, ungroup, 12.0);
  }
  return ok ? 0 : 1;
}
