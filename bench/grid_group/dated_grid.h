#pragma once
// The grid the grouped one-row benchmarks share: Rows rows (the first a
// fixed header row), 4 columns: column 1 a name per row, column 2 one of 84
// dates (row % 84), column 3 one of seven kinds (row % 7). With Edited,
// rows were put in and taken out before (so that the rows carry their
// identities, as after a user's edits); with Grouped, grouped on the dates
// (84 node rows, every data row one level down).
#include <QDate>
#include <memory>

#include "grid/core/zad_irurur_oziz.h"

namespace grid_group_bench {

constexpr int Dated_Cols = 4, Date_Col = 2, Kind_Col = 3;

inline std::unique_ptr<TZadIrururOziz> Dated_Grid(int Rows, bool Edited, bool Grouped) {
  auto grid = std::make_unique<TZadIrururOziz>();
  grid->SetColCount(Dated_Cols);
  grid->SetRowCount(Rows);
  grid->SetFixedRows(1);
  const QDate first(2024, 1, 1);
  for (int r = 1; r < Rows; ++r) {
    grid->SetGridCell(1, r, QStringLiteral("m%1").arg(r));
    grid->SetGridCell(Date_Col, r, first.addDays(r % 84).toString(Qt::ISODate));
    grid->SetGridCell(Kind_Col, r, QStringLiteral("k%1").arg(r % 7));
  }
  if (Edited)
    for (int i = 0; i < 3; ++i) {
      grid->InsertRows(Rows / 3 * i + 5, 1);
      grid->RemoveRows(Rows / 3 * i + 5, 1);
    }
  if (Grouped) grid->Group(Date_Col);
  return grid;
}

}  // namespace grid_group_bench
