// The gate of every load and clear of cells.
#include "grid/files/cells_load_gate.h"

#include <algorithm>
#include <vector>

#include "grid/core/zad_irurur_oziz.h"
#include "grid/undo/zad_grid_undo_redo.h"

namespace {

// The grids with a gate open, innermost last.
thread_local std::vector<const TZadIrururOziz*> open_gates;

}  // namespace

const char* Cells_Load_Name(Cells_Load load) {
  switch (load) {
    case Cells_Load::CSV_Replace:
      return "LoadFromCSV";
    case Cells_Load::CSV_Insert:
      return "InsertFromCSV";
    case Cells_Load::CSV_Stream:
      return "LoadFromCSVStream";
    case Cells_Load::Text_File:
      return "LoadFromFile";
    case Cells_Load::Text_Stream:
      return "LoadFromStream";
    case Cells_Load::XML:
      return "LoadFromXML";
    case Cells_Load::Fixed_Text:
      return "LoadFromFixed";
    case Cells_Load::Bin_File:
      return "LoadFromBinFile";
    case Cells_Load::Bin_Stream:
      return "LoadFromBinStream";
    case Cells_Load::Workbook:
      return "LoadFromXLS";
    case Cells_Load::Database:
      return "LoadFromMDBTable";
    case Cells_Load::Clear:
      return "Clear";
    case Cells_Load::Clear_Normal:
      return "ClearNormalCells";
  }
  return "";
}

Cells_Load_Gate::Cells_Load_Gate(TZadIrururOziz& grid, Cells_Load load) : grid_(grid), load_(load) {
  if (std::find(open_gates.begin(), open_gates.end(), &grid) != open_gates.end()) return;
  outer_ = true;
  open_gates.push_back(&grid);
  try {
    grid.Close_Editor_For_Move();
    if (grid.FilterActive()) grid.SetFilterActive(false);
    // The narrowing's levels (the filter's conditions stay for later use).
    if (grid.NumHiddenRows() > 0) grid.RemoveAllFilters();
  } catch (...) {
    std::erase(open_gates, &grid);
    throw;
  }
}

void Cells_Load_Gate::Done() { End(); }

void Cells_Load_Gate::Cells_Changed(TZadIrururOziz& grid) {
  if (std::find(open_gates.begin(), open_gates.end(), &grid) != open_gates.end()) return;
  grid.DoCellsChanged(TGridRect{0, 0, grid.ColCount(), grid.RowCount()});
  grid.InvalidateGrid();
}

void Cells_Load_Gate::End() {
  if (!outer_ || ended_) return;
  ended_ = true;
  std::erase(open_gates, &grid_);
  TZadIrururOziz& g = grid_;
  if (Replaces_Cells(load_))
    if (TZadGridUndoRedo* undo = g.UndoRedo()) undo->Reset();
  g.RememberOldCell(g.Col(), g.Row());
  g.DoCellsChanged(TGridRect{0, 0, g.ColCount(), g.RowCount()});
  g.InvalidateGrid();
}

Cells_Load_Gate::~Cells_Load_Gate() {
  if (!outer_ || ended_) return;
  try {
    End();
  } catch (...) {
    // The load's own error is on its way; a handler's failure here must not
    // take its place.
  }
}
