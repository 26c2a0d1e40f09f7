// What the records kept beside the cells (merged blocks, hidden rows'
// records, column 0's node marks, the zoom's sizes) add to grouping, zooming
// and column operations, in a grid of 200,000 rows and 7 columns of short
// texts, timed in processor time (the work waits for nothing but the
// processor) in 21 alternating rounds; the middle of the per-round ratios
// counts. Each goal sits about a seventh above today's figure (beside
// builds, load 14 to 22 on 8 processors), where the measured side made 30 %
// dearer (KELVRA_BENCH_DEARER=0.3) fails it. The program exits with 1 when a
// goal is missed:
// - each pair of steps on a grid holding a merged block over three rows and
//   200 rows hidden one by one, against the same on a grid without them,
//   each step timed on the two grids one right after the other: Group +
//   UnGroup at most 1.85 times (today 1.56-1.70, the hidden rows put in
//   their groups), a zoom step and back 1.08 (0.94-0.98: the records cost a
//   zoom nothing), InsertCols + RemoveCols at column 0 2.15 (1.81-1.97),
//   SwapColumns with column 0 and back 1.72 (1.48-1.52), MoveColumn from
//   column 0 and back 1.62 (1.42-1.46): the block's cells followed and the
//   records' cells moved, no more;
// - the column operations at column 0 may cost at most 1.36 times the same
//   at column 3 of a grid that never held a node mark (today 1.07-1.25):
//   column 0's node marks are looked for only once a cell held an object or
//   a level (a walk of column 0 on every operation made them 1.5 to 2 times
//   dearer);
// - a zoom step and back may cost at most 1.42 times setting every row's
//   and column's size one step up and back by hand (today 1.16-1.36), four
//   of each in turns a round: the sizes to go back to are kept in one table
//   by row, not sorted.
#include <QApplication>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "grid/core/zad_irurur_oziz.h"
#include "support/cache_state.h"
#include "support/processor_time.h"
#include "support/ratio_check.h"

namespace {

constexpr int Rows = 200000, Cols = 7, Hidden = 200, Rounds = 21;
// A zoom step and back, and the sizes by hand, take some tens of
// milliseconds, which other work on the machine swings by half: a round
// times each this many times in turns.
constexpr int Zoom_Passes = 4;

std::unique_ptr<TZadIrururOziz> Filled_Grid(bool With_Records) {
  auto grid = std::make_unique<TZadIrururOziz>();
  grid->SetColCount(Cols);
  grid->SetRowCount(Rows + 1);
  grid->SetFixedRows(1);
  for (int r = 1; r <= Rows; ++r) {
    grid->SetGridCell(0, r, QString::number(r));
    grid->SetGridCell(1, r, QStringLiteral("g%1").arg(r / 100));
    for (int c = 2; c < Cols; ++c) grid->SetGridCell(c, r, QStringLiteral("K%1i%2").arg(c).arg(r % 1000));
  }
  if (With_Records) {
    grid->MergeCells(6, Rows / 2 + 7, 1, 3);
    for (int k = 0; k < Hidden; ++k) grid->HideRow(11 + k * (Rows / Hidden));
  }
  return grid;
}

struct Step {
  const char* name;
  std::function<void(TZadIrururOziz&)> work;
};

// Each leaves the grid as it found it, with its partner.
const std::vector<Step>& Steps() {
  static const std::vector<Step> steps = {
      {"Group", [](TZadIrururOziz& g) { g.Group(1); }},
      {"UnGroup", [](TZadIrururOziz& g) { g.UnGroup(); }},
      {"Zoom step", [](TZadIrururOziz& g) { g.Zoom(1); }},
      {"Zoom back", [](TZadIrururOziz& g) { g.Zoom(-1); }},
      {"InsertCols at 0", [](TZadIrururOziz& g) { g.InsertCols(0, 1); }},
      {"RemoveCols at 0", [](TZadIrururOziz& g) { g.RemoveCols(0, 1); }},
      {"SwapColumns 0 and 5", [](TZadIrururOziz& g) { g.SwapColumns(0, 5); }},
      {"SwapColumns 0 and 5 back", [](TZadIrururOziz& g) { g.SwapColumns(0, 5); }},
      {"MoveColumn 0 to 5", [](TZadIrururOziz& g) { g.MoveColumn(0, 5); }},
      {"MoveColumn 5 to 0", [](TZadIrururOziz& g) { g.MoveColumn(5, 0); }},
      {"InsertCols at 3", [](TZadIrururOziz& g) { g.InsertCols(3, 1); }},
      {"RemoveCols at 3", [](TZadIrururOziz& g) { g.RemoveCols(3, 1); }},
      {"SwapColumns 3 and 5", [](TZadIrururOziz& g) { g.SwapColumns(3, 5); }},
      {"SwapColumns 3 and 5 back", [](TZadIrururOziz& g) { g.SwapColumns(3, 5); }},
      {"MoveColumn 3 to 5", [](TZadIrururOziz& g) { g.MoveColumn(3, 5); }},
      {"MoveColumn 5 to 3", [](TZadIrururOziz& g) { g.MoveColumn(5, 3); }},
  };
  return steps;
}

// Every row and column one pixel up and back, by hand.
double Sizes_By_Hand(TZadIrururOziz& g) {
  return bench_support::Processor_Time(bench_support::Process_Seconds, [&] {
    for (int x : {1, -1}) {
      for (int c = 0; c < g.ColCount(); ++c) g.SetColWidths(c, g.ColWidths(c) + x);
      for (int r = 0; r < g.RowCount(); ++r) g.SetRowHeights(r, g.RowHeights(r) + x);
    }
  });
}

// Whether a column step works at column 0 (else at column 3).
bool At_Column_0(const Step& step) {
  const std::string name = step.name;
  const size_t digit = name.find_first_of("03");
  return digit != std::string::npos && name[digit] == '0';
}

// The seconds of each step from `From`, in order; KELVRA_BENCH_DEARER makes
// the steps `dearer` picks dearer (see processor_time.h).
template <typename Pick>
std::vector<double> Run_Steps(TZadIrururOziz& g, size_t From, Pick dearer) {
  std::vector<double> times(From, 0.0);
  for (size_t i = From; i < Steps().size(); ++i) {
    const Step& step = Steps()[i];
    times.push_back(bench_support::Processor_Time(bench_support::Process_Seconds, [&] {
      bench_support::Dearer_Work_If(dearer(step), [&] { step.work(g); });
    }));
  }
  return times;
}

// Each step on the grid with records (made dearer by KELVRA_BENCH_DEARER)
// and on the grid without, one right after the other, the first turned
// round from step to step: a step's two timings lie side by side in time.
void Run_Steps_Paired(TZadIrururOziz& kept, TZadIrururOziz& plain, int round, std::vector<double>& on_kept,
                      std::vector<double>& on_plain) {
  on_kept.clear();
  on_plain.clear();
  for (size_t i = 0; i < Steps().size(); ++i) {
    const Step& step = Steps()[i];
    const auto time = [&](TZadIrururOziz& g, bool dearer) {
      return bench_support::Processor_Time(bench_support::Process_Seconds,
                                           [&] { bench_support::Dearer_Work_If(dearer, [&] { step.work(g); }); });
    };
    if ((size_t(round) + i) % 2 == 0) {
      on_kept.push_back(time(kept, true));
      on_plain.push_back(time(plain, false));
    } else {
      on_plain.push_back(time(plain, false));
      on_kept.push_back(time(kept, true));
    }
  }
}

// A zoom step and back on `g`, made dearer by KELVRA_BENCH_DEARER.
double Zoom_Step_And_Back(TZadIrururOziz& g) {
  return bench_support::Processor_Time(bench_support::Process_Seconds, [&] {
    bench_support::Dearer_Work([&] {
      g.Zoom(1);
      g.Zoom(-1);
    });
  });
}

int Index_Of(const std::string& name) {
  for (size_t i = 0; i < Steps().size(); ++i)
    if (name == Steps()[i].name) return int(i);
  return -1;
}

// Adds to `zoom` and `by_hand` Zoom_Passes of each on `g`, in turns, the
// first turned round from pass to pass, each from flushed caches: the one
// going second would otherwise find the sizes the first left cached.
void Zoom_Against_Hand(TZadIrururOziz& g, int round, double& zoom, double& by_hand) {
  const auto from_memory = [](auto&& timed) {
    bench_support::Flush_Caches();
    return timed();
  };
  for (int i = 0; i < Zoom_Passes; ++i) {
    if ((round + i) % 2 == 0) {
      zoom += from_memory([&] { return Zoom_Step_And_Back(g); });
      by_hand += from_memory([&] { return Sizes_By_Hand(g); });
    } else {
      by_hand += from_memory([&] { return Sizes_By_Hand(g); });
      zoom += from_memory([&] { return Zoom_Step_And_Back(g); });
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::unique_ptr<TZadIrururOziz> kept = Filled_Grid(true), plain = Filled_Grid(false);
  // Never grouped: no cell ever held a node mark. Takes the column steps only.
  // Its column 0's cells have properties (a look of their own), which a
  // look for node marks would read one by one.
  std::unique_ptr<TZadIrururOziz> bare = Filled_Grid(false);
  for (int r = 1; r <= Rows; ++r) bare->GetCellProperties(0, r)->SetReadOnly(true);
  const size_t first_column_step = size_t(Index_Of("InsertCols at 0"));
  const size_t n = Steps().size();
  // kept_vs_plain[i]: step i on the grid with records (a) and without (b).
  std::vector<bench_support::Round_Times> kept_vs_plain(n);
  bench_support::Round_Times zoom_vs_hand, col0_vs_col3;
  for (int round = -1; round < Rounds; ++round) {
    // Group's sort splits the block (its rows are laid again around the
    // hidden rows): it is merged anew before each round, untimed.
    if (kept->MergeCount() == 0) kept->MergeCells(6, kept->DisplRowIndex(Rows / 2 + 7), 1, 3);
    // The grid with records and column 0's steps are the measured sides;
    // the zoom held against the sizes by hand is timed on its own, beside
    // them, so that the plain grid's steps stay a baseline.
    std::vector<double> on_kept, on_plain, on_bare;
    double by_hand = 0, zoom = 0;
    if (round % 2 == 0) {
      Run_Steps_Paired(*kept, *plain, round, on_kept, on_plain);
      on_bare = Run_Steps(*bare, first_column_step, At_Column_0);
      Zoom_Against_Hand(*plain, round, zoom, by_hand);
    } else {
      Zoom_Against_Hand(*plain, round, zoom, by_hand);
      on_bare = Run_Steps(*bare, first_column_step, At_Column_0);
      Run_Steps_Paired(*kept, *plain, round, on_kept, on_plain);
    }
    if (round < 0) continue;
    for (size_t i = 0; i < n; ++i) {
      kept_vs_plain[i].a.push_back(on_kept[i]);
      kept_vs_plain[i].b.push_back(on_plain[i]);
    }
    // Column 0's steps against column 3's: the same moves of cells.
    double at_0 = 0, at_3 = 0;
    for (size_t i = first_column_step; i < n; ++i) (At_Column_0(Steps()[i]) ? at_0 : at_3) += on_bare[i];
    col0_vs_col3.a.push_back(at_0);
    col0_vs_col3.b.push_back(at_3);
    zoom_vs_hand.a.push_back(zoom);
    zoom_vs_hand.b.push_back(by_hand);
  }
  bool ok = true;
  const auto pair = [&](const char* first, const char* second) {
    bench_support::Round_Times sum;
    const auto& a = kept_vs_plain[size_t(Index_Of(first))];
    const auto& b = kept_vs_plain[size_t(Index_Of(second))];
    for (size_t k = 0; k < a.a.size(); ++k) {
      sum.a.push_back(a.a[k] + b.a[k]);
      sum.b.push_back(a.b[k] + b.b[k]);
    }
    return sum;
  };
  struct Pair_Goal {
    const char *first, *second;
    double goal;
  };
  const Pair_Goal pairs[] = {{"Group", "UnGroup", 1.85},
                             {"Zoom step", "Zoom back", 1.08},
                             {"InsertCols at 0", "RemoveCols at 0", 2.15},
                             {"SwapColumns 0 and 5", "SwapColumns 0 and 5 back", 1.72},
                             {"MoveColumn 0 to 5", "MoveColumn 5 to 0", 1.62}};
  for (const Pair_Goal& p : pairs)
    ok &= bench_support::Report_Goal(
        std::string(p.first) + " + " + p.second + " in 200k rows, a block and 200 hidden rows vs none",
        pair(p.first, p.second), p.goal);
  ok &= bench_support::Report_Goal(
      "InsertCols, RemoveCols, SwapColumns, MoveColumn at column 0 vs at column 3 in 200k rows without node marks",
      col0_vs_col3, 1.36);
  ok &= bench_support::Report_Goal("Zoom step and back in 200k rows vs every size set up and back by hand",
                                          zoom_vs_hand, 1.42);
  if (kept->RowCount() != Rows + 1 - Hidden || plain->RowCount() != Rows + 1 || bare->RowCount() != Rows + 1 ||
      kept->ColCount() != Cols || plain->ColCount() != Cols || bare->ColCount() != Cols || kept->ZoomFactor() != 0) {
    std::printf("the grids did not come back as they were\n");
    ok = false;
  }
  return ok ? 0 : 1;
}
