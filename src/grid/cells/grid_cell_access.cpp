// Cell access of TZadIrururOziz beyond Cells: by real row (a hidden row is
// read from and written to its record), by the order before sorting and
// before column moves, and the current cell through a merged block.
#include <algorithm>

#include "grid/core/zad_irurur_oziz.h"

// ---- hidden-row records

size_t TZadIrururOziz::Hidden_Lower_Bound(int ARow) const {
  const std::vector<int>& sorted = Hidden_Sorted();
  const size_t n = sorted.size();
  auto fits = [&](size_t q) { return q <= n && (q == 0 || sorted[q - 1] < ARow) && (q == n || sorted[q] >= ARow); };
  // Callers walk the rows in order: the answer is the last one or just
  // after it, and only a jump needs the search.
  for (size_t q = FHiddenHint; q <= FHiddenHint + 2; ++q)
    if (fits(q)) return FHiddenHint = q;
  FHiddenHint = size_t(std::lower_bound(sorted.begin(), sorted.end(), ARow) - sorted.begin());
  return FHiddenHint;
}

TGridItem* TZadIrururOziz::FindHiddenRowItems(int ARow) {
  if (FGridItems.empty()) return nullptr;
  const size_t p = Hidden_Lower_Bound(ARow);
  const std::vector<int>& sorted = Hidden_Sorted();
  if (p >= sorted.size() || sorted[p] != ARow) return nullptr;
  // The records are kept in row order, so the sorted position is mostly the
  // record's; a search, then a walk, covers records out of order.
  if (p < FGridItems.size() && FGridItems[p]->Idx() == ARow) return FGridItems[p].get();
  size_t low = 0, high = FGridItems.size();
  while (low < high) {
    const size_t mid = low + (high - low) / 2;
    if (FGridItems[mid]->Idx() < ARow)
      low = mid + 1;
    else
      high = mid;
  }
  if (low < FGridItems.size() && FGridItems[low]->Idx() == ARow) return FGridItems[low].get();
  for (auto& item : FGridItems)
    if (item->Idx() == ARow) return item.get();
  return nullptr;
}

size_t TZadIrururOziz::Hidden_Entry(TGridItem& Item, int ACol, bool Create) {
  return Create ? Item.Items.Add(ACol) : Item.Items.Find(ACol);
}

// ---- texts and objects by real row

QString TZadIrururOziz::AllCells(int ACol, int ARow) {
  if (ACol < 0 || ARow < 0) return QString();
  if (TGridItem* item = FindHiddenRowItems(ARow)) {
    const size_t entry = Hidden_Entry(*item, ACol, false);
    QString value = entry != Cell_Store::Detached_Row::npos ? item->Items.Text(entry) : QString();
    DoGetDisplText(ACol, ARow, value);
    return value;
  }
  // The search above left the number of hidden rows before ARow.
  return GetCellEx(ACol, FGridItems.empty() ? ARow : ARow - int(FHiddenHint));
}

void TZadIrururOziz::SetAllCells(int ACol, int ARow, const QString& Value) {
  if (ACol < 0 || ARow < 0) return;
  if (TGridItem* item = FindHiddenRowItems(ARow)) {
    item->Items.Set_Text(Hidden_Entry(*item, ACol, true), Value);
    Store().Record_Written(ACol);
    return;
  }
  const int row = DisplRowIndex(ARow);
  SetCellEx(ACol, row, Value);
}

QString TZadIrururOziz::AllGridCells(int ACol, int ARow) {
  if (ACol < 0 || ARow < 0) return QString();
  if (TGridItem* item = FindHiddenRowItems(ARow)) {
    const size_t entry = Hidden_Entry(*item, ACol, false);
    return entry != Cell_Store::Detached_Row::npos ? item->Items.Text(entry) : QString();
  }
  return GetGridCell(ACol, DisplRowIndex(ARow));
}

void TZadIrururOziz::SetAllGridCells(int ACol, int ARow, const QString& Value) {
  if (ACol < 0 || ARow < 0) return;
  if (TGridItem* item = FindHiddenRowItems(ARow)) {
    // A column past the record's entries is added, as AllCells does, rather
    // than written outside the record.
    item->Items.Set_Text(Hidden_Entry(*item, ACol, true), Value);
    Store().Record_Written(ACol);
    return;
  }
  const int row = DisplRowIndex(ARow);
  SetGridCell(ACol, row, Value);
  RepaintCell(DisplColIndex(ACol), row);
}

quintptr TZadIrururOziz::AllObjects(int ACol, Real_Row AReal) {
  const int ARow = AReal.Index;
  if (ACol < 0 || ARow < 0) return 0;
  if (TGridItem* item = FindHiddenRowItems(ARow)) {
    const size_t entry = Hidden_Entry(*item, ACol, false);
    if (entry == Cell_Store::Detached_Row::npos) return 0;
    const TCellProperties* props = item->Items.Props(entry);
    return props ? props->CellObject() : 0;
  }
  return GetObjectEx(ACol, DisplRowIndex(ARow));
}

void TZadIrururOziz::SetAllObjects(int ACol, Real_Row AReal, quintptr Value) {
  const int ARow = AReal.Index;
  if (ACol < 0 || ARow < 0) return;
  if (TGridItem* item = FindHiddenRowItems(ARow)) {
    const size_t entry = Hidden_Entry(*item, ACol, true);
    TCellProperties* props = item->Items.Props(entry);
    if (!props) {
      // The record owns the properties until the row is shown again.
      props = new TCellProperties(this, ACol, ARow);
      Initial_Cell_Look(ACol, ARow, *props);
      item->Items.Set_Props(entry, props);
    }
    props->SetCellObject(Value);
    return;
  }
  SetObjectEx(ACol, DisplRowIndex(ARow), Value);
}

// ---- column order and sort order

// ColumnPosition: grid/settings/grid_column_order.cpp.
QString TZadIrururOziz::OriginalCells(int ACol, int ARow) { return GetCellEx(ColumnPosition(ACol), ARow); }

void TZadIrururOziz::SetOriginalCells(int ACol, int ARow, const QString& Value) {
  SetCellEx(ColumnPosition(ACol), ARow, Value);
}

int TZadIrururOziz::SortedRowIndex(int ARow) const {
  const int row = ARow >= 0 && ARow < FSortRowXRef.Count() ? FSortRowXRef.GetInteger(ARow) : ARow;
  return RealRowIndex(row);
}

int TZadIrururOziz::UnSortedRowIndex(int ARow) const {
  const int count = FSortRowXRef.Count();
  if (count == 0) return ARow;
  for (int p = 0; p < count; ++p)
    if (FSortRowXRef.GetInteger(p) == ARow) return p;
  return count;
}

QString TZadIrururOziz::UnSortedCells(int ACol, int ARow) {
  const int count = FSortRowXRef.Count();
  if (count == 0 || count < ARow) return GetCellEx(ACol, ARow);
  const int p = UnSortedRowIndex(ARow);
  // No sorted position came from this row: there is no such cell.
  if (p >= count) return QString();
  return GetCellEx(ACol, p);
}

void TZadIrururOziz::SetUnSortedCells(int ACol, int ARow, const QString& Value) {
  const int count = FSortRowXRef.Count();
  if (count == 0 || count < ARow) return SetCellEx(ACol, ARow, Value);
  const int p = UnSortedRowIndex(ARow);
  if (p >= count) return;
  SetCellEx(ACol, p, Value);
}

// ---- the current cell

QString TZadIrururOziz::GetCurrentCell() {
  const QPoint base = BaseCell(RealColIndex(Col()), Row());
  return GetGridCell(base.x(), base.y());
}

void TZadIrururOziz::SetCurrentCell(const QString& Value) {
  // SetCellEx writes a covered cell's text into its block's base cell.
  SetCellEx(RealColIndex(Col()), Row(), Value);
}

QString TZadIrururOziz::ReadCurrentCell() { return GetCellEx(RealColIndex(Col()), Row()); }

void TZadIrururOziz::WriteCurrentCell(const QString& Value) {
  const int real = RealColIndex(Col());
  if (IsMergedNonBaseCell(real, Row())) {
    const QPoint base = BaseCell(real, Row());
    SetEditText(DisplColIndex(base.x()), base.y(), Value);
    return;
  }
  SetEditText(Col(), Row(), Value);
}
