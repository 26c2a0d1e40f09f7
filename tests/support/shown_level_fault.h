#pragma once
// A grouped grid's shown rows each checked for the level a fresh walk of
// its node rows gives: the number of groups around the row.
#include <QString>

#include "grid/core/zad_irurur_oziz.h"
#include "grid/store/cell_properties.h"

// Empty when every shown row's level is the count of the walked groups
// around it; else the first row that differs.
inline QString Shown_Level_Fault(TZadIrururOziz& grid) {
  const auto nodes = grid.Walked_Node_Rows();
  for (int r = 0; r < grid.RowCount(); ++r) {
    const int real = grid.RealRowIndex(r);
    int around = 0;
    for (const auto& node : nodes) around += node.Span > 0 && node.Real <= real && real < node.Real + node.Span;
    const TCellProperties* props = grid.Store().Object(0, r);
    if (const int level = props ? props->NodeLevel() : 0; level != around)
      return QStringLiteral("row %1 (real %2) has level %3, %4 groups around it")
          .arg(r)
          .arg(real)
          .arg(level)
          .arg(around);
  }
  return {};
}
