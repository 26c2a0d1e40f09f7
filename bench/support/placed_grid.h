#pragma once
// A grid whose every cell holds its own place: the hide benchmarks move rows
// about and then read a few cells to tell whether each row came back where
// it was.
#include <QString>
#include <memory>

#include "grid/core/zad_irurur_oziz.h"

namespace bench_support {

// The text of the cell at (`col`, `row`) of Placed_Grid.
inline QString Placed_Text(int col, int row) { return QStringLiteral("c%1r%2").arg(col).arg(row); }

// A grid of `rows` x `cols`, one fixed row, every cell holding Placed_Text.
inline std::unique_ptr<TZadIrururOziz> Placed_Grid(int rows, int cols) {
  auto grid = std::make_unique<TZadIrururOziz>();
  grid->SetColCount(cols);
  grid->SetRowCount(rows);
  grid->SetFixedRows(1);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) grid->SetGridCell(c, r, Placed_Text(c, r));
  return grid;
}

}  // namespace bench_support
