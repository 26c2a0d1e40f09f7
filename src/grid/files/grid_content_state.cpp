// The state of TZadIrururOziz that belongs to its content, and its reset by
// the gate of every replacing load, Clear and AssignCells
// (grid/files/cells_load_gate.h holds the list).
#include <QWidget>
#include <algorithm>
#include <vector>

#include "grid/core/zad_irurur_oziz.h"

void TZadIrururOziz::Remove_Filter_Levels() {
  // Each level's rows come back; the last one ends the levels (FFilterBase
  // -1), whatever was hidden beneath them staying hidden.
  if (FFilterBase >= 0 && FFilterLevel > FFilterBase)
    while (FFilterBase >= 0) RemoveLastFilter();
}

void TZadIrururOziz::Forget_Sort_Order() {
  FSortRowXRef.Clear();
  FUnSortRowXRef.Clear();
  if (FSortSettings.Column != -1 || FSortIndexes.Count() > 0) FSortSettings.Remove();
}

void TZadIrururOziz::Remove_Cell_Controls() {
  if (FControlList.Count() == 0 && FCellControlCount == 0) return;
  for (int i = FControlList.Count() - 1; i >= 0; --i) {
    const TControlItem* item = FControlList.GetControl(i);
    if (auto* widget = qobject_cast<QWidget*>(item->Control())) widget->hide();
    // The rows are shown (the gate brought hidden ones back): a real row is
    // its display row, past the end too.
    if (TCellProperties* props = Store().Object(item->X(), item->Y()); props && props->Control() == item->Control())
      props->SetControl(nullptr);
    FControlList.RemoveControl(i);
  }
  FCellControlCount = 0;
}

void TZadIrururOziz::Empty_Data_Cells() {
  const int end = Data_Row_End();
  if (end <= FixedRows()) return;
  // A stored column is fixed while it is shown among the fixed columns; one
  // past the count (kept for growth) holds data. A hidden column keeps its
  // cells unless the files carry hidden columns: a load cannot give back
  // what its file does not hold.
  const bool hidden_loaded = FSaveHiddenCells;
  const auto fixed = [this, hidden_loaded](int real) {
    if (IsHiddenColumn(real)) return !hidden_loaded;
    const int d = DisplColIndex(real);
    return d < FixedCols() || (d >= ColCount() - FFixedRightCols && d < ColCount());
  };
  for (int r = FixedRows(); r < end; ++r) {
    for (const auto& cell : Store().Row_Cells(r)) {
      if (fixed(cell.col)) continue;
      if (cell.props) {
        Store().Count_Block(cell.props, -1);
        Free_Cell_Props(cell.col, r);
      }
      if (!cell.text.isEmpty()) Store().Set_Text(cell.col, r, QString());
    }
  }
  InvalidateGrid();
}

void TZadIrururOziz::Drop_Rows_Past_End() {
  // Past the end, a stored row is a real row only while no row is hidden
  // (the gate shows them first).
  if (NumHiddenRows() > 0) return;
  const int count = RowCount();
  const int extent = std::max({Store().Row_Extent(), Past_End_Rows_Kept(), FModifiedRows.Count(), FEnabledRows.Count(),
                               FRowKeys.Count(), FRowIds.Count()});
  if (extent <= count) return;
  if (Store().Row_Extent() > count) Store().Forget_Blocks_Within(true, count, Store().Row_Extent() - count);
  if (Keeps_Real_Row_State()) {
    std::vector<int> removed;
    removed.reserve(size_t(extent - count));
    for (int real = count; real < extent; ++real) removed.push_back(real);
    Follow_Removed_Real_Rows(removed, true);
  }
  Drop_Platform_Rows_Past_End();
}

void TZadIrururOziz::Drop_Cols_Past_End(int First_Row, int End_Row) {
  // A real column at or past the one shown at ColCount lies past the end,
  // unless hidden.
  const int first_past = RealColIndex(ColCount());
  std::vector<int> past;
  bool dropped = false;
  for (int r = std::max(First_Row, 0); r < End_Row; ++r) {
    past.clear();
    Store().Visit_Row(r, [&](int c, const QString&, bool) {
      if (c >= first_past && Is_Col_Shown(c)) past.push_back(c);
    });
    for (const int c : past) {
      if (TCellProperties* props = Store().Object(c, r)) {
        Store().Count_Block(props, -1);
        Free_Cell_Props(c, r);
      }
      Store().Set_Text(c, r, QString());
    }
    dropped |= !past.empty();
  }
  if (dropped) InvalidateGrid();
}
