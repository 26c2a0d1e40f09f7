// Groups and ungroups a grid of 100,000 and one of 1,000,000 rows whose
// group column holds runs of 100 equal values (with summary rows, so every
// group gets two rows). Growing the rows tenfold may cost at most 12 times
// the time, else the program exits with 1. A layout built by inserting one
// row per group would grow with the square of the rows and fail.
//
// The sizes take turns: every round groups both grids and then ungroups
// both, the smaller first in one round and the larger first in the next,
// so that load on the machine falls on both sizes alike; the fastest round
// of each counts, after one round that warms both.
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "grid/core/zad_irurur_oziz.h"
#include "support/ratio_check.h"

namespace {

constexpr int Rounds = 6;

std::unique_ptr<TZadIrururOziz> Make_Grid(int rows) {
  auto grid = std::make_unique<TZadIrururOziz>();
  grid->SetColCount(4);
  grid->SetRowCount(rows + 1);
  grid->SetFixedRows(1);
  grid->SetFixedCols(1);
  grid->Grouping().SetSummary(true);
  for (int i = 0; i < rows; ++i) {
    grid->SetCellEx(1, i + 1, QString("g%1").arg(i / 100, 6, 10, QChar('0')));
    grid->SetCellEx(2, i + 1, QString::number(i));
    grid->SetCellEx(3, i + 1, QString::number(i % 7));
  }
  return grid;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  auto small = Make_Grid(100000);
  auto large = Make_Grid(1000000);
  // a: the large grid, b: the small one. Round -1 warms both and is not counted.
  bench_support::Round_Times group, ungroup;
  bool ok = true;
  for (int round = -1; round < Rounds; ++round) {
    const bool small_first = round % 2 == 0;
    auto both = [&](auto&& op, bench_support::Round_Times& times) {
      double t_small = 0, t_large = 0;
      if (small_first) t_small = bench_support::Seconds([&] { op(*small); });
      t_large = bench_support::Seconds([&] { op(*large); });
      if (!small_first) t_small = bench_support::Seconds([&] { op(*small); });
      if (round < 0) return;
      times.a.push_back(t_large);
      times.b.push_back(t_small);
    };
    both([](TZadIrururOziz& g) { g.Group(1); }, group);
    ok &= small->RowCount() == 100001 + 2000 && large->RowCount() == 1000001 + 20000;
    both([](TZadIrururOziz& g) { g.UnGroup(); }, ungroup);
    ok &= small->RowCount() == 100001 && large->RowCount() == 1000001;
    if (round >= 0)
      std::printf("round %d: group %.3f s / %.3f s, ungroup %.3f s / %.3f s (100k / 1M)\n", round, group.b.back(),
                  group.a.back(), ungroup.b.back(), ungroup.a.back());
  }
  if (!ok) std::printf("the grids did not group into the expected rows\n");
  ok &= bench_support::Report_Goal("Group of 1M rows vs 100k rows", group, 12.0);
  ok &= bench_support::Report_Goal("UnGroup of 1M rows vs 100k rows", ungroup, 12.0);
  return ok ? 0 : 1;
}
