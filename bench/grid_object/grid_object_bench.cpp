// Row operations of the string grid on 100,000 and 1,000,000 rows: hiding
// and unhiding a tenth of the rows, inserting and removing 1,000 rows in the
// middle, moving a range of rows, translating every displayed row to its real
// index, closing and opening every row group (groups of 10 rows), closing and
// opening one 1,000-row group at the end, reading AllCells of every row with
// every other row hidden. Each must grow linearly with the
// rows: the 1,000,000-row figure may be at most 12 times the 100,000-row
// figure, else the program exits with 1. Closing and opening the last group
// does the same work at both sizes and may cost at most 1.5 times as much on
// the larger grid. Hiding and unhiding, ContractAll and ExpandAll, moving the
// range and the AllCells pass each start from flushed caches at both sizes
// (bench_support::Flush_Caches), so that the small grid does not find its
// rows cached from the call before while the large one never can.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "grid/core/zad_irurur_oziz.h"
#include "support/cache_state.h"
#include "support/ratio_check.h"

namespace {

std::unique_ptr<TZadIrururOziz> Make_Grid(int rows) {
  auto grid = std::make_unique<TZadIrururOziz>();
  grid->SetRowCount(rows);
  for (int r = 1; r < rows; ++r) grid->SetCellEx(1, r, QStringLiteral("row"));
  return grid;
}

void BM_InsertRemoveMiddle(benchmark::State& state) {
  const int rows = int(state.range(0));
  auto grid = Make_Grid(rows);
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) grid->InsertRows(rows / 2, 1);
    for (int i = 0; i < 1000; ++i) grid->RemoveRows(rows / 2, 1);
  }
}

void BM_RealRowIndexAll(benchmark::State& state) {
  const int rows = int(state.range(0));
  auto grid = Make_Grid(rows);
  for (int r = 10; r < rows / 2; r += 1000) grid->HideRow(r);
  for (auto _ : state) {
    long long sum = 0;
    for (int d = 0; d < grid->RowCount(); ++d) sum += grid->RealRowIndex(d);
    benchmark::DoNotOptimize(sum);
  }
}

// A node every 10 rows, each spanning its 10 rows.
std::unique_ptr<TZadIrururOziz> Make_Groups(int rows) {
  auto grid = Make_Grid(rows);
  for (int r = 1; r + 10 <= rows; r += 10) grid->AddNode(r, 10);
  return grid;
}

// Closing and opening every group, timed by hand after a cache flush: the
// two sizes take turns round by round, the smaller first in one round and
// the larger first in the next, so that load on the machine falls on both
// alike. A round takes a tenth of a second: ten of them outlast most
// stretches of load on the machine.
bool Contract_All_Expand_All_Goal() {
  constexpr int Rounds = 10;
  auto small = Make_Groups(100000);
  auto large = Make_Groups(1000000);
  // Each half starts from flushed caches: ExpandAll run straight after
  // ContractAll would find the small grid's rows still cached from it (a
  // tenth of the large one fits in the cache) and the large grid's not.
  auto cycle = [](TZadIrururOziz& grid) {
    bench_support::Flush_Caches();
    const double contract = bench_support::Processor_Seconds([&] { grid.ContractAll(); });
    bench_support::Flush_Caches();
    return contract + bench_support::Processor_Seconds([&] { grid.ExpandAll(); });
  };
  const bench_support::Round_Times times =
      bench_support::Alternating_Rounds([&] { return cycle(*large); }, [&] { return cycle(*small); }, Rounds);
  std::printf("ContractAll and ExpandAll: fastest rounds %.1f ms / %.1f ms (100k / 1M rows)\n", times.Best_B() * 1e3,
              times.Best_A() * 1e3);
  return bench_support::Report_Goal("ContractAll and ExpandAll, 1M rows / 100k rows (s)", times, 12);
}

// The growth of `work` from a grid of 100,000 rows to one of 1,000,000
// (each made once by `make`), one call a round from flushed caches at both
// sizes: calls in a row would find the small grid's rows cached from the
// call before, which the large grid's never are. Twenty rounds, the sizes
// taking turns at going first: one call on the small grid takes a
// millisecond or two, and the middle of many such rounds' ratios is steady.
template <typename Make, typename Work>
bool Flushed_Growth_Goal(const char* measure, Make make, Work work) {
  constexpr int Rounds = 20;
  auto small = make(100000);
  auto large = make(1000000);
  const auto timed = [&](TZadIrururOziz& grid, int rows) {
    bench_support::Flush_Caches();
    return bench_support::Processor_Seconds([&] { work(grid, rows); });
  };
  const bench_support::Round_Times times = bench_support::Alternating_Rounds(
      [&] { return timed(*large, 1000000); }, [&] { return timed(*small, 100000); }, Rounds);
  return bench_support::Report_Goal(measure, times, 12);
}

// Hiding a tenth of the rows, from the third on, and showing them again.
bool Hide_Unhide_Goal() {
  return Flushed_Growth_Goal("HideRows and UnHideRows of a tenth of the rows, 1M rows / 100k rows (s)", Make_Grid,
                             [](TZadIrururOziz& grid, int rows) {
                               grid.HideRows(rows / 3, rows / 3 + rows / 10 - 1);
                               grid.UnHideRows(rows / 3, rows / 3 + rows / 10 - 1);
                             });
}

// Moving nearly every row down past a hundred others.
bool Move_Range_Goal() {
  return Flushed_Growth_Goal("MoveRows of all but 200 rows, 1M rows / 100k rows (s)", Make_Grid,
                             [](TZadIrururOziz& grid, int rows) { grid.MoveRows(10, rows - 200, 100); });
}

// AllCells of every real row while every other row is hidden: each read
// finds its row's record or display row from where the last one was found.
bool All_Cells_Every_Other_Hidden_Goal() {
  const auto make = [](int rows) {
    auto grid = Make_Grid(rows);
    TIntList hidden(0, 0);
    for (int r = 1; r < rows; r += 2) hidden.Add(r);
    grid->HideRowList(hidden);
    return grid;
  };
  return Flushed_Growth_Goal("AllCells with every other row hidden, 1M rows / 100k rows (s)", make,
                             [](TZadIrururOziz& grid, int rows) {
                               qsizetype length = 0;
                               for (int r = 0; r < rows; ++r) length += grid.AllCells(1, r).size();
                               benchmark::DoNotOptimize(length);
                             });
}

void BM_ContractExpandLastGroup(benchmark::State& state) {
  const int rows = int(state.range(0));
  auto grid = Make_Groups(rows - 1000);
  grid->SetRowCount(rows);
  grid->AddNode(rows - 1000, 1000);
  for (auto _ : state) {
    grid->ContractNode(rows - 1000);
    grid->ExpandNode(rows - 1000);
  }
}

// Seven rounds, each benchmark's two sizes taking turns so that both are
// timed under the same load; the middle of the rounds' ratios counts.
BENCHMARK(BM_InsertRemoveMiddle)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RealRowIndexAll)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContractExpandLastGroup)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int code = bench_support::Run_Interleaved_Ratio_Check(argc, argv, "100000", "1000000", "1M rows / 100k rows",
                                                              12, {{"BM_ContractExpandLastGroup", 1.5}});
  const bool contract_ok = Contract_All_Expand_All_Goal();
  const bool hide_ok = Hide_Unhide_Goal();
  const bool move_ok = Move_Range_Goal();
  const bool all_cells_ok = All_Cells_Every_Other_Hidden_Goal();
  return code == 0 && contract_ok && hide_ok && move_ok && all_cells_ok ? 0 : 1;
}
