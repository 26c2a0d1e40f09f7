// Exchanging two rows or two columns of TZadIrururOziz with what hangs on
// them. The cell store swaps its rows and columns in place, so the counts
// never change: a temporary scratch row would move a footer row's texts.
#include <QWidget>
#include <algorithm>
#include <utility>

#include "grid/core/zad_irurur_oziz.h"

void TZadIrururOziz::SwapColumns(int ACol1, int ACol2) {
  if (ACol1 == ACol2 || ACol1 < 0 || ACol2 < 0 || ACol1 >= TotalColCount() || ACol2 >= TotalColCount()) return;
  // The header editors go with their columns.
  Leave_Editors_Over(Editor_Area{Editor_Area::Cols_From, 0, {}});
  const int width1 = GetAllColWidths(ACol1), width2 = GetAllColWidths(ACol2);
  // What is kept by real column (controls, sort column, hidden rows'
  // cells, undo keys, ...) goes with the cells.
  Follow_Columns(Column_Move{Column_Move::Swap, ACol1, ACol2, 1});
  Store().Swap_Columns(ACol1, ACol2);
  // A hidden column stays hidden where it goes: the shown one takes the
  // other's display place.
  if (IsHiddenColumn(ACol1) != IsHiddenColumn(ACol2) && std::max(ACol1, ACol2) < Column_Flags) {
    const int shown = IsHiddenColumn(ACol1) ? ACol2 : ACol1, hidden = shown == ACol1 ? ACol2 : ACol1;
    const int from = DisplColIndex(shown);
    FVisibleCol[size_t(shown)] = false;
    FVisibleCol[size_t(hidden)] = true;
    const int to = DisplColIndex(hidden);
    // The display slot goes in before the old one leaves: the grid never
    // drops to no column (which the platform refuses, keeping one too many
    // when a single column is shown) nor loses a fixed column meanwhile.
    const int at = to < from ? to : to + 1;
    Insert_Platform_Columns(at, 1);
    Delete_Platform_Columns(from < at ? from : from + 1, 1);
  }
  SetAllColWidths(ACol1, width2);
  SetAllColWidths(ACol2, width1);
  Place_Captions();
  Place_Fixed_Editors();
  CellControlsUpdate();
  InvalidateGrid();
}

void TZadIrururOziz::SwapRows(int ARow1, int ARow2) {
  if (ARow1 == ARow2 || ARow1 < 0 || ARow2 < 0 || ARow1 >= RowCount() || ARow2 >= RowCount()) return;
  if (HasNodes() && (Node_At(ARow1) || Node_At(ARow2))) Expand_Nodes_At_Both(ARow1, ARow2);
  Lines_About_To_Move(true, std::min(ARow1, ARow2));
  Node_Rows_Follow node_rows(*this);
  // The spans stay where they are, as places: two rows that change places
  // change groups. A caption goes alone, as a caption moved alone does:
  // its group keeps itself only, and the rows it leaves lose the group.
  // Each row then takes the groups of the place it comes to, its own one
  // row group along.
  int own1 = 0, own2 = 0;
  if (HasNodes()) {
    const auto leave_rows = [this](int Row) {
      TCellGraphic* node = Node_At(Row);
      if (!node || node->CellIndex <= 0) return 0;
      if (node->CellIndex > 1) {
        Keep_Caption_Texts(Row);
        Shift_Node_Levels(RealRowIndex(Row) + 1, node->CellIndex - 1, -1);
        node->CellIndex = 1;
        ++FNodeSpanWrites;
      }
      return 1;
    };
    own1 = leave_rows(ARow1);
    own2 = leave_rows(ARow2);
  }
  Store().Swap_Rows(ARow1, ARow2);
  Follow_Merged_Rows(Line_Move{Line_Move::Swap, ARow1, ARow2, 1});
  if (HasNodes()) {
    // Read after the swap: each place's level less the group of the row
    // that stood there, plus the group of the row come to it.
    const int level1 = HasCellProperties(0, ARow1) ? Store().Object(0, ARow1)->NodeLevel() : 0;
    const int level2 = HasCellProperties(0, ARow2) ? Store().Object(0, ARow2)->NodeLevel() : 0;
    const int now1 = level2 - own1 + own2, now2 = level1 - own2 + own1;
    if (now1 != level1) GetCellProperties(0, ARow1)->SetNodeLevel(std::max(0, now1));
    if (now2 != level2) GetCellProperties(0, ARow2)->SetNodeLevel(std::max(0, now2));
  }
  const int height1 = RowHeights(ARow1);
  SetRowHeights(ARow1, RowHeights(ARow2));
  SetRowHeights(ARow2, height1);
  // The rows' controls, marker, disabled look and undo key are theirs, and
  // so is a selection kept by real row (one kept by display row stays).
  const int real1 = RealRowIndex(ARow1), real2 = RealRowIndex(ARow2);
  Swap_Real_Row_State(real1, real2);
  node_rows.Done([&](int r) { return r == real1 ? real2 : r == real2 ? real1 : r; });
  if (FMouseActions->RowSelectPersistent()) {
    const size_t s1 = size_t(real1), s2 = size_t(real2);
    const bool selected1 = s1 < FRowSelect.size() && FRowSelect[s1];
    const bool selected2 = s2 < FRowSelect.size() && FRowSelect[s2];
    if (selected1 != selected2) {
      if (std::max(s1, s2) >= FRowSelect.size()) FRowSelect.resize(std::max(s1, s2) + 1, false);
      FRowSelect[s1] = selected2;
      FRowSelect[s2] = selected1;
      for (int i = 0; i < FSelectedRows.Count(); ++i) {
        const int row = FSelectedRows.GetInteger(i);
        if (row == real1)
          FSelectedRows.SetInteger(i, real2);
        else if (row == real2)
          FSelectedRows.SetInteger(i, real1);
      }
    }
  }
  CellControlsUpdate();
  InvalidateGrid();
}

void TZadIrururOziz::SortSwapRows(int ARow1, int ARow2) {
  ++FSwaps;
  if (ARow1 < FSortRowXRef.Count() && ARow2 < FSortRowXRef.Count() && ARow1 >= 0 && ARow2 >= 0) {
    const int x1 = FSortRowXRef.GetInteger(ARow1);
    FSortRowXRef.SetInteger(ARow1, FSortRowXRef.GetInteger(ARow2));
    FSortRowXRef.SetInteger(ARow2, x1);
  }
  if (ARow1 == ARow2 || ARow1 < 0 || ARow2 < 0) return;
  if (FSortSettings.SingleColumn) {
    Sort_Swap_Cells(TGridCoord{FSortSettings.Column, ARow1}, TGridCoord{FSortSettings.Column, ARow2});
    return;
  }
  Store().Swap_Rows(ARow1, ARow2);
  // A sort's exchanges hold the blocks and follow its whole order once.
  if (FMergesHeld == 0 && Store().May_Merge()) {
    const int first = std::min(ARow1, ARow2), last = std::max(ARow1, ARow2);
    std::vector<int> order(size_t(last - first + 1));
    for (int k = 0; k < int(order.size()); ++k) order[size_t(k)] = first + k;
    std::swap(order.front(), order.back());
    Store().Follow_Permuted_Rows(first, order);
  }
  const int height1 = RowHeights(ARow1), height2 = RowHeights(ARow2);
  if (height1 != height2) {
    SetRowHeights(ARow1, height2);
    SetRowHeights(ARow2, height1);
  }
  if (FMouseActions->DisjunctRowSelect() && FNavigation->MoveRowOnSort()) {
    const bool hidden = NumHiddenRows() > 0;
    const size_t s1 = size_t(hidden ? RealRowIndex(ARow1) : ARow1);
    const size_t s2 = size_t(hidden ? RealRowIndex(ARow2) : ARow2);
    if (std::max(s1, s2) >= FRowSelect.size()) FRowSelect.resize(std::max(s1, s2) + 1, false);
    const bool selected1 = FRowSelect[s1];
    FRowSelect[s1] = FRowSelect[s2];
    FRowSelect[s2] = selected1;
    // The list of selected rows names the row that holds the flag now, in
    // the place the other one had.
    if (FRowSelect[s1] != FRowSelect[s2]) {
      const int from = int(FRowSelect[s1] ? s2 : s1), to = int(FRowSelect[s1] ? s1 : s2);
      for (int i = 0; i < FSelectedRows.Count(); ++i)
        if (FSelectedRows.GetInteger(i) == from) FSelectedRows.SetInteger(i, to);
    }
  }
  // The controls, the marker, the disabled look and the undo list's key go
  // with the row (the marker whatever ShowModified says: it is the row's own).
  Swap_Real_Row_State(RealRowIndex(ARow1), RealRowIndex(ARow2));
  if (FSortRow == ARow1)
    FSortRow = ARow2;
  else if (FSortRow == ARow2)
    FSortRow = ARow1;
}

void TZadIrururOziz::CellControlsUpdate() {
  // One placing rule for every road: hidden with their row or column, out
  // of view, or past the end.
  CellControlsUpdate(false);
}
