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
    case Cells_Load::Assign:
      return "AssignCells";
  }
  return "";
}

const char* Content_State_Name(Content_State state) {
  switch (state) {
    case Content_State::Editor:
      return "open editor";
    case Content_State::Filter:
      return "active filter";
    case Content_State::Narrowing:
      return "narrowing";
    case Content_State::Groups:
      return "grouped";
    case Content_State::Nodes:
      return "contracted node";
    case Content_State::Hidden_Rows:
      return "row hidden by hand";
    case Content_State::Sort_Memory:
      return "sorted with UndoSort";
    case Content_State::Cell_Controls:
      return "cell control";
    case Content_State::Data_Cells:
      return "merged block";
    case Content_State::Rows_Past_End:
      return "rows past the end";
    case Content_State::Cols_Past_End:
      return "columns past the end";
    case Content_State::Undo:
      return "edit in the undo list";
  }
  return "";
}

Cells_Load_Gate::Cells_Load_Gate(TZadIrururOziz& grid, Cells_Load load, bool Writes_Data)
    : grid_(grid), acts_as_(Writes_Data ? load : Cells_Load::CSV_Insert) {
  if (std::find(open_gates.begin(), open_gates.end(), &grid) != open_gates.end()) return;
  outer_ = true;
  open_gates.push_back(&grid);
  try {
    // The undo list goes at the end: the road may still register nothing
    // over the old rows, and an insert keeps it.
    // ClearNormalCells keeps the fixed columns, and with them the node
    // column's groups and the rows a contracted group hides.
    const bool keeps_groups = load == Cells_Load::Clear_Normal && grid.FixedCols() > 0 && grid.HasNodes();
    for (Content_State state : All_Content_States) {
      if (state == Content_State::Undo || !Resets(acts_as_, state)) continue;
      if (keeps_groups && (state == Content_State::Nodes || state == Content_State::Hidden_Rows)) continue;
      Reset(state);
    }
    start_cols_ = grid.ColCount();
  } catch (...) {
    std::erase(open_gates, &grid);
    throw;
  }
}

void Cells_Load_Gate::Reset(Content_State state) {
  TZadIrururOziz& g = grid_;
  switch (state) {
    case Content_State::Editor:
      g.Close_Editor_For_Move();
      break;
    case Content_State::Filter:
      if (g.FilterActive()) g.SetFilterActive(false);
      break;
    case Content_State::Narrowing:
      // The levels only: the filter's conditions are the caller's.
      g.Remove_Filter_Levels();
      g.Forget_Narrowing();
      break;
    case Content_State::Groups:
      if (g.GroupColumn() > 0) g.UnGroup();
      break;
    case Content_State::Nodes:
      if (g.HasNodes()) g.RemoveAllNodes();
      break;
    case Content_State::Hidden_Rows:
      if (g.NumHiddenRows() > 0) g.UnHideRowsAll();
      break;
    case Content_State::Sort_Memory:
      g.Forget_Sort_Order();
      break;
    case Content_State::Cell_Controls:
      g.Remove_Cell_Controls();
      break;
    case Content_State::Data_Cells:
      g.Empty_Data_Cells();
      break;
    case Content_State::Rows_Past_End:
      g.Drop_Rows_Past_End();
      break;
    case Content_State::Cols_Past_End:
      // ClearNormalCells keeps the fixed rows' cells.
      g.Drop_Cols_Past_End(acts_as_ == Cells_Load::Clear_Normal ? g.FixedRows() : 0, g.Data_Row_End());
      break;
    case Content_State::Undo:
      if (TZadGridUndoRedo* undo = g.UndoRedo()) undo->Reset();
      break;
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
  // The road may have cut rows: they do not wait past the end either.
  if (Resets(acts_as_, Content_State::Rows_Past_End)) Reset(Content_State::Rows_Past_End);
  if (Resets(acts_as_, Content_State::Cols_Past_End) && g.ColCount() < start_cols_) Reset(Content_State::Cols_Past_End);
  if (Resets(acts_as_, Content_State::Undo)) Reset(Content_State::Undo);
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
