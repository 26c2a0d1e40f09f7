// Selection of TZadIrururOziz: the selection rectangle of the platform grid
// and the disjunct row, column and cell selections beside it.
#include <algorithm>
#include <cstdlib>

#include "grid/core/zad_irurur_oziz.h"

namespace {
// The row takes the high 16 bits and the column the low 16: column 3, row 2 gives 2 * 65536 + 3 =
// 131075. Rows from 32768 on come out negative, which is why SelectedCell unpacks through
// uint32_t.
int Pack_Cell(int col, int row) { return int((uint32_t(row) << 16) | (uint32_t(col) & 0xFFFF)); }

// A selection key is repainted where its row shows: a real-row key at its
// display row, unless the row is hidden.
void Repaint_Select_Key(TZadIrururOziz& grid, Select_Key key) {
  if (!grid.MouseActions().RowSelectPersistent())
    grid.RepaintRow(key.Index);
  else if (!grid.IsHiddenRow(key.Index))
    grid.RepaintRow(grid.DisplRowIndex(key.Index));
}
}  // namespace

void TZadIrururOziz::SetSelectionRect(const TGridRect& Value) {
  Set_Selection_Anchored(Value);
  if (FActiveCellShow) InvalidateGrid();
  if (ActiveRowShow()) RepaintRow(Value.Bottom);
}

void TZadIrururOziz::GotoCell(int ACol, int ARow) {
  SetRow(ARow);
  SetCol(ACol);
}

void TZadIrururOziz::SelectRange(int FromCol, int ToCol, int FromRow, int ToRow) {
  // Moving the current cell rebuilds the selection around it, so the rectangle has to be set last
  // or it would be lost.
  SetRow(ToRow);
  SetCol(ToCol);
  SetSelectionRect(TGridRect{FromCol, FromRow, ToCol, ToRow});
}

void TZadIrururOziz::HideSelection() {
  // The rectangle is saved before it is overwritten. The replacement starts one past the last
  // column and row, for example {5, 10, 5, 10} in a grid of 5 columns and 10 rows, so no cell
  // falls inside it.
  FOldSelection = Selection();
  Set_Selection_Anchored(TGridRect{ColCount(), RowCount(), ColCount(), RowCount()});
  FSelHidden = true;
}

void TZadIrururOziz::UnHideSelection() {
  FSelHidden = false;
  // The grid may have shrunk while the selection was hidden. A saved rectangle whose top left
  // corner no longer exists gives way to a single cell, the first one outside the fixed lines.
  if (FOldSelection.Top < RowCount() && FOldSelection.Left < ColCount()) {
    SetSelectionRect(FOldSelection);
    return;
  }
  // If the fixed rows fill the whole grid, FixedRows() would be one past the last row, so row 0 is
  // taken instead.
  const int r = FFixedRowAlways && FixedRows() == RowCount() ? 0 : FixedRows();
  const int c = FFixedColAlways && FixedCols() == ColCount() ? 0 : FixedCols();
  SetSelectionRect(TGridRect{c, r, c, r});
}

bool TZadIrururOziz::RowSelect(Select_Key AKey) {
  const int ARow = AKey.Index;
  // Hidden rows count towards the limit because a key may be a real row, which can be larger than
  // the number of rows shown. With persistent row selection the range is not checked here at all.
  if ((ARow < 0 || ARow >= RowCount() + NumHiddenRows()) && !FMouseActions->RowSelectPersistent())
    throw VAzaZeriVader(QStringLiteral("Invalid row %1 accessed").arg(ARow).toStdString());
  if (FMouseActions->DisjunctRowSelect()) {
    if (ARow < 0) return false;
    // The flags grow on reading too, so a row that was never selected answers false instead of
    // reading past the end.
    if (size_t(ARow) >= FRowSelect.size()) FRowSelect.resize(size_t(ARow) + 1, false);
    return FRowSelect[size_t(ARow)];
  }
  const TGridRect sel = Selection();
  // The rectangle may have its top below its bottom, hence the min and max.
  return ARow >= std::min(sel.Top, sel.Bottom) && ARow <= std::max(sel.Top, sel.Bottom);
}

void TZadIrururOziz::SetRowSelect(Select_Key AKey, bool Value) {
  const int ARow = AKey.Index;
  if (ARow < 0 || (ARow >= RowCount() + NumHiddenRows() && RowCount() > FixedRows()))
    throw VAzaZeriVader("Invalid row accessed");
  // Read without growing the flags, so that a handler that refuses the change through allow leaves
  // the selection as it was.
  const bool current = size_t(ARow) < FRowSelect.size() && FRowSelect[size_t(ARow)];
  bool allow = true;
  if (Value != current && OnRowDisjunctSelect) OnRowDisjunctSelect(this, ARow, Value, allow);
  if (!allow) return;
  if (size_t(ARow) >= FRowSelect.size()) FRowSelect.resize(size_t(ARow) + 1, false);
  if (Value) {
    if (!current) Repaint_Select_Key(*this, AKey);
    FRowSelect[size_t(ARow)] = true;
    // A fixed row gets its flag but is not entered in FSelectedRows, so RowSelectCount can be
    // larger than SelectedRowCount.
    if (!FSelectedRows.HasValue(ARow) && ARow >= FixedRows()) FSelectedRows.Add(ARow);
  } else {
    if (current) Repaint_Select_Key(*this, AKey);
    FRowSelect[size_t(ARow)] = false;
    FSelectedRows.DeleteValue(ARow);
  }
  // Fires after each accepted call, even when the row already had this value; OnRowDisjunctSelect
  // above fires on a real change only.
  if (OnRowDisjunctSelected) OnRowDisjunctSelected(this, ARow);
}

bool TZadIrururOziz::ColSelect(int ACol) {
  if (ACol < 0 || ACol >= ColCount()) throw VAzaZeriVader("Invalid column accessed");
  if (size_t(ACol) >= FColSelect.size()) FColSelect.resize(size_t(ACol) + 1, false);
  return FColSelect[size_t(ACol)];
}

void TZadIrururOziz::SetColSelect(int ACol, bool Value) {
  // ColSelect does two more jobs here: it throws on a column outside the grid, and it grows
  // FColSelect so that the write below is in range.
  if (ColSelect(ACol) == Value) return;
  RepaintCol(ACol);
  FColSelect[size_t(ACol)] = Value;
}

void TZadIrururOziz::SelectRows(int RowIndex, int RCount) {
  // Cut to the rows that exist: in a grid of 10 rows, 5 rows from row 8 become 2. A start past the
  // end gives zero or less, and then nothing is selected.
  RCount = std::min(RCount, RowCount() - RowIndex);
  if (!FMouseActions->DisjunctRowSelect()) {
    if (RCount > 0) SetSelectionRect(TGridRect{FixedCols(), RowIndex, ColCount() - 1, RowIndex + RCount - 1});
  } else {
    for (int r = RowIndex; r < RowIndex + RCount; ++r) {
      // A key by real row lies below the shown and hidden rows together.
      const Select_Key key = Row_Select_Key(r);
      if (key.Index < RowCount() + NumHiddenRows()) SetRowSelect(key, true);
    }
  }
  FSelChange = false;
}

// Works on disjunct selection only; a rectangular selection stays as it is.
void TZadIrururOziz::UnSelectRows(int RowIndex, int RCount) {
  if (FMouseActions->DisjunctRowSelect()) {
    RCount = std::min(RCount, RowCount() - RowIndex);
    for (int r = RowIndex; r < RowIndex + RCount; ++r) {
      const Select_Key key = Row_Select_Key(r);
      if (key.Index < RowCount()) SetRowSelect(key, false);
    }
  }
  FSelChange = false;
}

void TZadIrururOziz::SelectCols(int ColIndex, int CCount) {
  if (!FMouseActions->DisjunctColSelect()) {
    if (CCount > 0) SetSelectionRect(TGridRect{ColIndex, FixedRows(), ColIndex + CCount - 1, RowCount() - 1});
    return;
  }
  // Stops at the last column because SetColSelect throws for a column past it.
  for (int c = ColIndex; c < ColIndex + CCount && c < ColCount(); ++c) SetColSelect(c, true);
}

void TZadIrururOziz::UnSelectCols(int ColIndex, int CCount) {
  if (!FMouseActions->DisjunctColSelect()) return;
  for (int c = ColIndex; c < ColIndex + CCount && c < ColCount(); ++c) SetColSelect(c, false);
}

void TZadIrururOziz::ClearRowSelect() {
  for (size_t r = 0; r < FRowSelect.size(); ++r) {
    // The index into the flags is itself the key, so it is wrapped without Row_Select_Key. Flags
    // are cleared directly, not through SetRowSelect, so the row selection events do not fire and
    // cannot refuse.
    if (FRowSelect[r]) Repaint_Select_Key(*this, Select_Key(int(r)));
    FRowSelect[r] = false;
  }
  if (!FRowSelect.empty()) FSelectedRows.Clear();
}

void TZadIrururOziz::ClearColSelect() {
  for (size_t c = 0; c < FColSelect.size(); ++c) {
    if (FColSelect[c]) RepaintCol(int(c));
    FColSelect[c] = false;
  }
}

// Turns the rectangle into row flags. With All, rows outside the rectangle are switched off as
// well; without it they keep their state, so several rectangles can be added up.
void TZadIrururOziz::SelectionToRowSelect(bool All) {
  const TGridRect sel = Selection();
  const int top = std::min(sel.Top, sel.Bottom);
  // Footer rows are left out: with 20 rows and 2 footers, a selection down to row 19 ends at 20 -
  // 2 - 1 = 17.
  const int bottom = std::min(std::max(sel.Top, sel.Bottom), RowCount() - FFixedFooters - 1);
  for (int r = FixedRows(); r < RowCount(); ++r) {
    const bool inside = r >= top && r <= bottom;
    if (!inside && !All) continue;
    // Goes through SetRowSelect, so a handler may still refuse single rows.
    SetRowSelect(Row_Select_Key(r), inside);
  }
  if (NumHiddenRows() > 0) InvalidateGrid();
}

void TZadIrururOziz::SelectionToColSelect(bool All) {
  const TGridRect sel = Selection();
  for (int c = FixedCols(); c < ColCount(); ++c) {
    const bool inside = c >= sel.Left && c <= sel.Right;
    if (inside || All) SetColSelect(c, inside);
  }
}

int TZadIrururOziz::RowSelectCount() {
  if (FMouseActions->DisjunctRowSelect()) {
    // Flags can outlast the rows they were set for; those past the shown and hidden rows together
    // are not counted.
    const size_t limit = std::min(size_t(RowCount() + NumHiddenRows()), FRowSelect.size());
    return int(std::count(FRowSelect.begin(), FRowSelect.begin() + long(limit), true));
  }
  return std::abs(Selection().Bottom - Selection().Top) + 1;
}

int TZadIrururOziz::ColSelectCount() {
  if (FMouseActions->DisjunctColSelect()) return int(std::count(FColSelect.begin(), FColSelect.end(), true));
  return Selection().Right - Selection().Left + 1;
}

// Counts the rows a user sees as selected, so a merged cell at the edge of the rectangle adds the
// rows it covers.
int TZadIrururOziz::SelectedRowCount() {
  if (FMouseActions->DisjunctRowSelect()) return FSelectedRows.Count();
  const TGridRect sel = Selection();
  const int bottom = std::min(sel.Bottom, RowCount() - FFixedFooters - 1);
  if (Is_Shown_Merged(sel.Left, sel.Top)) {
    const int s = Shown_Span(sel.Left, sel.Top).y();
    // The span counts the rows beyond the first. With only row 4 selected and a span of 2, 4 < 4 +
    // 2 holds and the answer is 3; with rows 4 to 8 the merged cell ends inside the rectangle and
    // the answer is 5.
    return bottom < sel.Top + s ? s + 1 : std::abs(sel.Top - bottom) + 1;
  }
  // Here the merged cell starts in the last selected row and reaches below it: rows 2 to 4 with a
  // span of 1 give 2 + 1 + 1 = 4.
  if (Is_Shown_Merged(sel.Left, bottom)) return std::abs(sel.Top - bottom) + Shown_Span(sel.Left, bottom).y() + 1;
  return std::abs(sel.Top - bottom) + 1;
}

int TZadIrururOziz::SelectedColCount() {
  if (FMouseActions->DisjunctColSelect()) return int(FColSelect.size());
  const TGridRect sel = Selection();
  if (Is_Shown_Merged(sel.Left, sel.Top)) {
    const int s = Shown_Span(sel.Left, sel.Top).x();
    if (sel.Right < sel.Left + s) return s + 1;
  } else if (Is_Shown_Merged(sel.Right, sel.Top)) {
    return std::abs(sel.Left - sel.Right) + Shown_Span(sel.Right, sel.Top).x() + 1;
  }
  return std::abs(sel.Left - sel.Right) + 1;
}

int TZadIrururOziz::SelectedRow(int i) {
  // Past either end of the selection the answer is -1. For a rectangle over rows 4 to 6, i = 2
  // gives row 6 and i = 3 gives -1.
  if (FMouseActions->DisjunctRowSelect()) return i >= 0 && i < FSelectedRows.Count() ? FSelectedRows.GetInteger(i) : -1;
  const TGridRect sel = Selection();
  const int row = std::min(sel.Top, sel.Bottom) + i;
  return i >= 0 && row <= std::max(sel.Top, sel.Bottom) ? row : -1;
}

int TZadIrururOziz::SelectedCellsCount() {
  if (FMouseActions->DisjunctCellSelect()) return FSelectedCells.Count();
  // Outside disjunct mode the list is rebuilt from the rectangle on each call, so SelectedCell
  // gives current cells only after this count was taken.
  FSelectedCells.Clear();
  const TGridRect sel = Selection();
  if (sel.Left == sel.Right && sel.Top == sel.Bottom) {
    FSelectedCells.Add(Pack_Cell(Col(), Row()));
  } else {
    for (int c = std::min(sel.Left, sel.Right); c <= std::max(sel.Left, sel.Right); ++c)
      for (int r = std::min(sel.Top, sel.Bottom); r <= std::max(sel.Top, sel.Bottom); ++r)
        FSelectedCells.Add(Pack_Cell(c, r));
  }
  return FSelectedCells.Count();
}

TGridCoord TZadIrururOziz::SelectedCell(int i) const {
  // Unsigned, so that the shift by 16 brings down no sign bits for rows from 32768 on.
  const uint32_t packed = uint32_t(FSelectedCells.GetInteger(i));
  return TGridCoord{int(packed & 0xFFFF), int(packed >> 16)};
}

bool TZadIrururOziz::SelectedCells(int i, int j) const {
  if (FMouseActions->DisjunctCellSelect()) return FSelectedCells.HasValue(Pack_Cell(i, j));
  const TGridRect sel = Selection();
  return i >= std::min(sel.Left, sel.Right) && i <= std::max(sel.Left, sel.Right) &&
         j >= std::min(sel.Top, sel.Bottom) && j <= std::max(sel.Top, sel.Bottom);
}

void TZadIrururOziz::SetSelectedCells(int i, int j, bool Value) {
  // The packed list holds columns and rows 0..65535 only.
  if (i < 0 || j < 0 || i > 0xFFFF || j > 0xFFFF) return;
  const int packed = Pack_Cell(i, j);
  const bool present = FSelectedCells.HasValue(packed);
  if (Value && !present) FSelectedCells.Add(packed);
  if (!Value && present) FSelectedCells.DeleteValue(packed);
  if (Value != present) RepaintCell(i, j);
}

void TZadIrururOziz::ClearSelectedCells() {
  // The rectangle also goes back to one cell, the first outside the fixed lines, whichever
  // selection mode is on.
  SetSelectionRect(TGridRect{FixedCols(), FixedRows(), FixedCols(), FixedRows()});
  FSelectedCells.Clear();
  InvalidateGrid();
}

int TZadIrururOziz::ModifiedRowCount() const {
  int count = 0;
  for (int i = 0; i < FModifiedRows.Count(); ++i)
    if (FModifiedRows.GetInteger(i) == 1) ++count;
  return count;
}

void TZadIrururOziz::ClearModifiedRows() {
  FModifiedRows.Clear();
  InvalidateGrid();
}

void TZadIrururOziz::RepaintRect(const TGridRect& r) {
  if (r.Left < 0 || r.Top < 0 || r.Right < 0 || r.Bottom < 0) return;
  const TRect first = PlatformCellRect(r.Left, r.Top);
  const TRect last = PlatformCellRect(std::min(VisibleColCount() + FixedCols(), r.Right), r.Bottom);
  // PlatformCellRect is empty for a cell out of view. Without both corners no enclosing rectangle
  // can be formed, so the whole grid is repainted.
  if (first.Is_Empty() || last.Is_Empty()) {
    InvalidateGrid();
    return;
  }
  InvalidateRect(TRect{std::min(first.Left, last.Left), std::min(first.Top, last.Top),
                       std::max(first.Right, last.Right), std::max(first.Bottom, last.Bottom)});
}

void TZadIrururOziz::RepaintRow(int ARow) {
  const TRect left = UnclippedCellRect(0, ARow);
  // The column after the wholly visible ones may be partly shown, so the strip reaches one
  // further, but not past the last column.
  const TRect right = UnclippedCellRect(std::min(LeftCol() + VisibleColCount(), ColCount() - 1), ARow);
  InvalidateRect(TRect{left.Left, left.Top, right.Right, right.Bottom});
}

void TZadIrururOziz::RepaintCol(int ACol) {
  const TRect top = UnclippedCellRect(ACol, TopRow());
  const TRect bottom = UnclippedCellRect(ACol, std::min(TopRow() + VisibleRowCount(), RowCount() - 1));
  InvalidateRect(TRect{top.Left, top.Top, bottom.Right, bottom.Bottom});
}
