// SortSwapRows runs once per exchange of a sort, so a sort of many rows
// calls it hundreds of thousands of times. 100,000 exchanges between rows
// of 50 filled cells may cost at most Goal times the same between rows of 5
// filled cells: the rows change places in the store, no cell is copied.
// The ratio read 0.98-1.04 (middle of the rounds, quiet and beside builds
// at load 7-20 on 8 processors); the goal sits about 1.15 times above, and
// KELVRA_BENCH_DEARER makes the exchanges between the wider rows dearer
// (see processor_time.h), which then misses it. Timed as processor time in
// 15 alternating rounds (the middle of the rounds' ratios counts); the
// program exits with 1 when the ratio is missed.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "grid/core/zad_irurur_oziz.h"
#include "support/ratio_check.h"

namespace {

constexpr int Rows = 2000;
constexpr int Swaps = 100000;
constexpr int Rounds = 15;
constexpr double Goal = 1.15;
// The ratio alone passes exchanges 30 % dearer at both widths: at 50 cells
// they are also held to the store's own exchanges, each round's two timings
// side by side. Beside other engineers' builds and benchmarks, over 21
// rounds, sound runs read 3.28, 3.33 and 3.83, a 30 % dearer one 4.30;
// timed as separate benchmarks, moments apart, single rounds read 2.6-7.3
// and a dearer run passed. The goal sits between.
constexpr double Large_Goal = 4.0;
constexpr int Beside_Rounds = 31;

void Fill(TZadIrururOziz& grid, int cols) {
  grid.SetColCount(cols + 1);
  grid.SetRowCount(Rows);
  grid.SetFixedRows(1);
  for (int r = 1; r < Rows; ++r)
    for (int c = 1; c <= cols; ++c) grid.SetCellEx(c, r, QStringLiteral("cell %1 of row %2").arg(c).arg(r));
}

void BM_SortSwapRows(benchmark::State& state) {
  const int cols = int(state.range(0));
  TZadIrururOziz grid;
  Fill(grid, cols);
  for (auto _ : state) {
    // KELVRA_BENCH_DEARER makes the wider rows' exchanges dearer (see
    // processor_time.h).
    bench_support::Dearer_Work_If(cols == 50, [&] {
      for (int i = 0; i < Swaps; ++i) grid.SortSwapRows(1 + (i * 7) % (Rows - 1), 1 + (i * 13) % (Rows - 1));
    });
    benchmark::DoNotOptimize(grid.Swaps());
  }
}

BENCHMARK(BM_SortSwapRows)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int code = bench_support::Run_Interleaved_Ratio_Check(argc, argv, "5", "50", "50 cells / 5 cells per row", Goal,
                                                              {}, {}, Rounds);
  // The baseline beside the 50-cell rows: the same exchanges of the same
  // rows in the store alone, which a sort's exchange wraps, each round's
  // two timings side by side.
  TZadIrururOziz sorted, stored;
  Fill(sorted, 50);
  Fill(stored, 50);
  const auto exchanges = [](auto&& swap) {
    for (int i = 0; i < Swaps; ++i) swap(1 + (i * 7) % (Rows - 1), 1 + (i * 13) % (Rows - 1));
  };
  const bench_support::Round_Times beside = bench_support::Alternating(
      [&] {
        bench_support::Dearer_Work_If(true, [&] { exchanges([&](int a, int b) { sorted.SortSwapRows(a, b); }); });
      },
      [&] { exchanges([&](int a, int b) { stored.Store().Swap_Rows(a, b); }); }, Beside_Rounds);
  const bool beside_ok = bench_support::Report_Goal(
      "SortSwapRows, 50 cells per row, over the store's own exchanges beside it", beside, Large_Goal);
  return code == 0 && beside_ok ? 0 : 1;
}
