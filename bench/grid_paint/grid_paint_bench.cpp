// Painting a 1280 x 800 viewport of the string grid with 1,000 and with
// 1,000,000 rows (banded, texts, numbers, check boxes and progress bars in
// every row), and paging down through the grid. Only the rows in view are
// painted, so each figure must not depend on the row count: today the
// 1,000,000-row time is about 1.0 times the 1,000-row time, and it may be at
// most 1.15 times (painting grown 30 % dearer with a million rows fails),
// else the program exits with 1.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <map>
#include <memory>
#include <vector>

#include "grid/core/zad_irurur_oziz.h"
#include "support/ratio_check.h"

namespace {

// The larger grid, the one a regression check makes dearer.
constexpr int kLarge = 1000000;

std::unique_ptr<TZadIrururOziz> Make_Grid(int rows) {
  auto grid = std::make_unique<TZadIrururOziz>();
  // Shown, off screen: a grid that is only resized keeps its viewport at the
  // size it was made with, and would paint a fraction of the cells.
  grid->setAttribute(Qt::WA_DontShowOnScreen);
  grid->resize(1280, 800);
  grid->show();
  QCoreApplication::processEvents();
  grid->SetColCount(10);
  grid->SetDefaultColWidth(120);
  grid->SetRowCount(rows);
  grid->Bands().SetActive(true);
  grid->PaintLook().AutoNumAlign = true;
  grid->SetColumnHeaders({"", "Name", "Value", "On", "Level", "Unit", "A", "B", "C", "D"});
  for (int r = 1; r < rows; ++r) {
    grid->SetCellEx(0, r, QString::number(r));
    grid->SetCellEx(1, r, QStringLiteral("meter"));
    grid->SetCellEx(2, r, QStringLiteral("12.5"));
    grid->SetCellEx(5, r, QStringLiteral("kWh"));
  }
  // Objects only where the benchmark looks: creating them for every row of
  // a million would measure the set-up, not the painting.
  return grid;
}

void Add_Objects(TZadIrururOziz& grid, int from, int to) {
  for (int r = from; r < to && r < grid.RowCount(); ++r) {
    if (grid.GetCellGraphic(3, r)) continue;
    grid.AddCheckBox(3, r, r % 2 == 0, false);
    TCellGraphic* bar = grid.CreateCellGraphic(4, r);
    bar->CellType = ctProgress;
    bar->CellBitmap = reinterpret_cast<void*>(quintptr(0x32CD32));
    bar->CellIcon = reinterpret_cast<void*>(quintptr(clWhite));
    bar->CellErrLen = 100;
    grid.SetCellEx(4, r, QString::number(r % 101));
  }
}

void Paint(TZadIrururOziz& grid, QImage& image) {
  QPainter painter(&image);
  grid.viewport()->render(&painter);
}

// One grid per size, made at its first run and kept for the rounds after:
// filling a million rows is set-up, not what is timed, and took most of the
// program's time. They go before the application does.
struct Made_Grid {
  std::unique_ptr<TZadIrururOziz> grid;
  int first_top_row = 1;
};
std::map<int, Made_Grid> made;

TZadIrururOziz& Grid(int rows) {
  Made_Grid& made_grid = made[rows];
  if (!made_grid.grid) {
    made_grid.grid = Make_Grid(rows);
    made_grid.first_top_row = made_grid.grid->TopRow();
  }
  // Each benchmark starts from the grid as it was made.
  made_grid.grid->SetTopRow(made_grid.first_top_row);
  return *made_grid.grid;
}

void BM_PaintViewport(benchmark::State& state) {
  TZadIrururOziz* grid = &Grid(int(state.range(0)));
  Add_Objects(*grid, 1, 60);
  QImage image(grid->viewport()->size(), QImage::Format_RGB32);
  state.counters["viewport_width"] = image.width();
  state.counters["viewport_height"] = image.height();
  for (auto _ : state) bench_support::Dearer_Work_If(state.range(0) == kLarge, [&] { Paint(*grid, image); });
}

void BM_PageDown(benchmark::State& state) {
  const int rows = int(state.range(0));
  TZadIrururOziz* grid = &Grid(rows);
  QImage image(grid->viewport()->size(), QImage::Format_RGB32);
  // The same 20 pages in both grids, far down in the large one.
  const int start = rows > 1000 ? rows / 2 : 1;
  const int page = std::max(1, grid->VisibleRowCount());
  Add_Objects(*grid, start, start + 21 * page + 40);
  for (auto _ : state)
    bench_support::Dearer_Work_If(rows == kLarge, [&] {
      grid->SetTopRow(start);
      for (int p = 0; p < 20; ++p) {
        grid->SetTopRow(std::min(grid->RowCount() - page, start + p * page));
        Paint(*grid, image);
      }
    });
}

// Fifteen short rounds of each size in alternating order, so that machine
// load hits both sizes alike; the middle of the rounds' ratios counts.
BENCHMARK(BM_PaintViewport)->Arg(1000)->Arg(kLarge)->MinTime(0.1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageDown)->Arg(1000)->Arg(kLarge)->MinTime(0.1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int result = bench_support::Run_Interleaved_Ratio_Check(argc, argv, "1000", "1000000",
                                                                "1,000,000 rows / 1,000 rows", 1.15, {}, {}, 15);
  made.clear();
  return result;
}
