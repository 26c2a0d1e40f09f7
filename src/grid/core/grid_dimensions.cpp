// Counts, fixed rows and columns and the current cell of TZadIrururOziz.
#include "grid/core/floating_footer.h"
#include "grid/core/zad_irurur_oziz.h"

void TZadIrururOziz::Row_Count_Written(int Value) {
  if (Value > FMaxRowCount) FMaxRowCount = Value;
  SetNormalRowCount(Value);
  if (FFixedRowsUngrouped > 0 && RowCount() > FFixedRowsUngrouped) {
    const int fixed = FFixedRowsUngrouped;
    FFixedRowsUngrouped = 0;
    SetFixedRows(fixed);
  }
}

void TZadIrururOziz::SetRowCount(int Value) {
  // A cut of one row costs a few microseconds, as much in a million rows as
  // in a hundred thousand: the rows cut stay stored past the end, their
  // cells and heights where they were, and nothing below walks the rows
  // that stay unless node rows' groups have to follow.
  // A cut takes the last shown rows (above a floating footer's row).
  const bool footer = FFloatingFooter && FFloatingFooter->Visible() && RowCount() > FFixedRowsUngrouped;
  // A cut takes rows shown: a contracted node row goes as it shows, one
  // row, its group's rows staying hidden behind it (their records note it,
  // TGridItem::Behind_Cut), and the growth by the same count brings it back
  // over them, contracted with its span.
  if (Value < RowCount() && HasNodes()) Keep_Group_Texts(Value - int(footer), RowCount() - int(footer));
  const int old_count = RowCount();
  const int past_end_before = old_count + NumHiddenRows();
  Node_Rows_Follow node_rows(*this);
  // Rows cut leave their groups (a group cut with its node row stays one)
  // and rows coming back from past the end come as they went: the groups
  // keep the rows that stay.
  const bool follows = Value != old_count && Follows_Node_Spans();
  std::vector<Node_Place> nodes;
  std::vector<int> leaving;  // the real rows cut, and the footer's
  // The same when they are one run of real rows (cut_first .. cut_end - 1):
  // with no row hidden and no footer's row, the display rows cut are, and
  // the list is made only for the roads that read it.
  int cut_first = 0, cut_end = 0;
  bool one_run = false;
  int real_total = 0;
  if (follows) {
    // Node rows not kept are taken before the rows move; the kept ones the
    // follow holds as they stood.
    if (!node_rows.Kept()) nodes = Node_Places();
    real_total = std::max(Real_Row_Extent(), std::max(Value, old_count) + NumHiddenRows());
    if (!footer && NumHiddenRows() == 0) {
      one_run = true;
      cut_first = std::min(Value, old_count);
      cut_end = std::max(cut_first, std::min(old_count, real_total));
    } else {
      for (int d = std::max(0, Value - int(footer)); d < old_count - int(footer); ++d)
        if (const int real = RealRowIndex(d); real < real_total) leaving.push_back(real);
      if (footer && old_count > 0)
        if (const int real = RealRowIndex(old_count - 1); real < real_total) leaving.push_back(real);
      std::sort(leaving.begin(), leaving.end());
      one_run = leaving.empty() || leaving.back() - leaving.front() + 1 == int(leaving.size());
      if (!leaving.empty()) cut_first = leaving.front(), cut_end = leaving.back() + 1;
    }
  }
  // A grid shrunk to its fixed row hid its selection; rows coming back
  // bring it back.
  if (RowCount() == GetFixedRows() && FFixedRowAlways && FSelHidden) UnHideSelection();
  // The first row a cut takes is the one above the footer's row, which
  // moves down: an editor there lets go first.
  if (Value < old_count) Lines_About_To_Move(true, std::max(0, Value - int(footer)));
  TBaseGrid::SetRowCount(Value);
  if (RowCount() < old_count)
    Store().Clip_Merges();
  else
    Store().Clip_Merges_Coming_Back(old_count, RowCount() - 1);
  // The footer row's cells move to the new last row, and its state with
  // them; a cut takes shown rows only, the hidden ones stay.
  std::vector<int> new_real = Follow_Row_Count(old_count, Carry_Footer_Row(old_count));
  // No real row changed its place and the rows cut lie one after the
  // other: the node rows kept follow in place, touching only a group whose
  // last rows went.
  const bool in_place =
      follows && new_real.empty() && one_run && node_rows.Unchanged() && Follow_Kept_Node_Rows_Cut(cut_first, cut_end);
  if (in_place) {
    node_rows.Followed_In_Place();
  } else {
    if (follows && node_rows.Kept()) nodes = node_rows.Places_Before();
    if (leaving.empty())
      for (int r = cut_first; r < cut_end; ++r) leaving.push_back(r);
    if (!nodes.empty() && new_real.empty()) {
      // No real row changed its place: the groups are followed over the
      // rows cut (a growth's rows come as they went).
      const int first = leaving.empty() ? 0 : leaving.front(), end = leaving.empty() ? 0 : leaving.back() + 1;
      std::vector<int> same(size_t(end - first));
      std::vector<char> marks(same.size(), 0);
      for (int r = first; r < end; ++r) same[size_t(r - first)] = r;
      for (const int r : leaving) marks[size_t(r - first)] = 1;
      const bool unchanged = node_rows.Unchanged();
      if (Follow_Node_Spans_Window(nodes, real_total, first, same, marks, past_end_before) && unchanged)
        Node_Spans_Followed_In_Place(nodes, node_rows);
    } else if (!nodes.empty()) {
      std::vector<char> moved(size_t(real_total), 0);
      for (const int r : leaving) moved[size_t(r)] = 1;
      Follow_Node_Spans(nodes, new_real, moved, past_end_before);
    }
  }
  // After the spans changed: the node rows kept carry them.
  node_rows.Done([&](int r) { return r < int(new_real.size()) ? new_real[size_t(r)] : r; });
  // The rows coming in (in front of a footer's row) lie in the groups whose
  // spans reach over their places, as rows put in do: a span may reach past
  // every row a cut kept (a node added with a span past the last row).
  if (follows && RowCount() > old_count) Rows_Come_In_Take_Groups(old_count - int(footer), RowCount() - int(footer));
  // Rows cut off keep their undo keys past the end: the growth brings the
  // same rows back, with their cells.
  if (FFixedRowsMin < RowCount() && FFixedRowAlways) SetFixedRows(FFixedRowsMin);
  Row_Count_Written(Value);
  // Rows went past the end or came back, the footer's row moved: the
  // controls in cells go to where their rows are now.
  Cells_Laid_Out();
}

void TZadIrururOziz::Grow_Data_Rows_To(int End) {
  if (End > Data_Row_End()) Set_Data_Row_End(End);
}

void TZadIrururOziz::Set_Data_Row_End(int End) {
  const int end = Data_Row_End();
  if (End == end || End < 0) return;
  // A visible floating footer carries its row along with the count; fixed
  // footer rows are no rows the count moves, so rows go in (or out) in
  // front of them.
  if (FFixedFooters == 0 || (FFloatingFooter && FFloatingFooter->Visible()))
    SetRowCount(End + FFixedFooters);
  else if (End > end)
    InsertRows(end, End - end);
  else
    RemoveRows(End, end - End);
}

void TZadIrururOziz::SetColCount(int Value) {
  End_Groupings_Before_Cut(Value);
  const int old_count = ColCount();
  TBaseGrid::SetColCount(Value);
  // The columns cut are kept for growth; a block over them ends at the edge.
  if (ColCount() < old_count) {
    Store().Clip_Merges();
    // A header editor over a column cut goes with the column's header.
    Place_Fixed_Editors();
  }
  if (FFixedColsMin < ColCount() && FFixedColAlways) SetFixedCols(FFixedColsMin);
  if (Value > FMaxColCount) FMaxColCount = Value;
}

void TZadIrururOziz::SetCol(int Value) {
  TBaseGrid::SetCol(Value);
  auto* sync = qobject_cast<TZadIrururOziz*>(FSyncGrid->Grid());
  if (sync && FSyncGrid->SelectionColumn()) sync->SetCol(Col());
}

void TZadIrururOziz::SetRow(int Value) {
  if (Col() < 0 || Col() >= ColCount()) FocusCell(FixedCols(), Value);
  TBaseGrid::SetRow(Value);
  if (Row() != FOldRowSel && OnRowUpdate) {
    OnRowUpdate(this, FOldRowSel, Row());
    FOldRowSel = Row();
  }
  if (FMouseActions->DisjunctRowSelect()) SelectionToRowSelect(false);
  auto* sync = qobject_cast<TZadIrururOziz*>(FSyncGrid->Grid());
  if (sync && FSyncGrid->SelectionRow()) sync->SetRow(Row());
  // The last row is not left under the search panel.
  if (Value == RowCount() - 1 && SearchPanelHeight() > 0) ScrollLastRowAboveSearchFooter();
}

void TZadIrururOziz::SetTopRow(int Value) {
  if (Value < FixedRows() || Value > RowCount() - 1) return;
  TBaseGrid::SetTopRow(Value);
}

void TZadIrururOziz::SetFixedRows(int Value) {
  FFixedRowsUngrouped = 0;
  int v = Value;
  if (Value >= RowCount() && FFixedRowAlways) v = RowCount() - 1;
  TBaseGrid::SetFixedRows(v);
  FFixedRowsMin = Value;
}

void TZadIrururOziz::SetFixedCols(int Value) {
  int v = Value;
  if (Value >= ColCount() && FFixedColAlways) v = ColCount() - 1;
  TBaseGrid::SetFixedCols(v);
  FFixedColsMin = Value;
}

void TZadIrururOziz::SetFixedColWidth(int Value) {
  if (Value == DefaultColWidth()) return;
  for (int c = 0; c < FixedCols(); ++c) SetColWidths(c, Value);
}

void TZadIrururOziz::SetFixedRowHeight(int Value) {
  FFixedRowHeight = Value;
  if (Value == DefaultRowHeight()) {
    SetDefaultRowHeight(Value);
    return;
  }
  for (int r = 0; r < FixedRows(); ++r) SetRowHeights(r, Value);
}

void TZadIrururOziz::SetGridDefaultRowHeight(int Value) {
  SetDefaultRowHeight(Value);
  FloatingFooter().SetHeight(Value);
}

void TZadIrururOziz::SetFixedFooters(int Value) {
  FFixedFooters = Value;
  InvalidateGrid();
}

void TZadIrururOziz::SetFixedRightCols(int Value) {
  FFixedRightCols = Value;
  InvalidateGrid();
}

void TZadIrururOziz::SetDefaultAlignment(TAlignment Value) {
  if (FDefaultAlignment == Value) return;
  FDefaultAlignment = Value;
  InvalidateGrid();
}

void TZadIrururOziz::SetVAlignment(TVAlignment Value) {
  FVAlignment = Value;
  FVAlign = Value == vtaCenter ? 4 : Value == vtaBottom ? 8 : 0;
  if (FUpdateCount == 0) InvalidateGrid();
}

void TZadIrururOziz::SetGridWordWrap(bool Value) {
  SetWordWrap(Value);
  FWordWrapEx = Value;
  if (FUpdateCount == 0) InvalidateGrid();
}

void TZadIrururOziz::SetShowSelection(bool Value) {
  if (FShowSelection == Value) return;
  FShowSelection = Value;
  SetShowSel(Value);
  InvalidateGrid();
}

void TZadIrururOziz::SetFlat(bool Value) {
  FFlat = Value;
  InvalidateGrid();
}

void TZadIrururOziz::SetSpreadSheet(bool Value) {
  FSpreadSheet = Value;
  SetSelectionRectangle(true);
  SetSelectionResizer(true);
  FNavigation->SetAllowSmartClipboard(true);
  SetOptions(Options() | goRangeSelect | goEditing);
  FMouseActions->SetRangeSelectAndEdit(true);
}

void TZadIrururOziz::SetAutoSize(bool Value) {
  FAutoSize = Value;
  if (Value) AutoSizeColumns(false, 10);
}

bool TZadIrururOziz::SelectCell(int c, int r) { return CanSelectCell(c, r); }

void TZadIrururOziz::RepaintActiveCellHeaders(int OldCol, int OldRow, int NewCol, int NewRow) {
  for (auto [c, r] : {std::pair{OldCol, OldRow}, {NewCol, NewRow}}) {
    if (FixedRows() > 0) RepaintCell(c, FixedRows() - 1);
    if (FixedCols() > 0) RepaintCell(FixedCols() - 1, r);
  }
}
