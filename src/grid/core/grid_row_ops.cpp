// Row and column operations of TZadIrururOziz. Row arguments are display
// rows; storage columns are real columns. The per-row side lists (modified
// and disabled flags) and the hidden-row records follow the rows.
#include <QSet>
#include <algorithm>
#include <optional>
#include <stdexcept>

#include "grid/core/floating_footer.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid/files/cells_load_gate.h"

namespace {

QString Trim_Blanks_And_Controls(const QString& text) {
  int start = 0, end = int(text.size());
  while (start < end && text[start].unicode() <= ' ') ++start;
  while (end > start && text[end - 1].unicode() <= ' ') --end;
  return text.mid(start, end - start);
}

// A per-row flag list: entry i belongs to row i; missing entries are 0.
void Insert_Flags(TIntList& list, int at, int count) {
  if (at < list.Count())
    for (int i = 0; i < count; ++i) list.Insert(at, 0);
}

}  // namespace

void TZadIrururOziz::Free_Cell_Props(int c, int r) {
  TCellProperties* props = Store().Object(c, r);
  if (!props) return;
  // A shared object is never freed by a cell operation.
  if (props->GraphicObject() == &FCellGraphic) props->SetGraphicObject(nullptr);
  Store().SetCellProperties(c, r, nullptr);
}

void TZadIrururOziz::Reset_Storage_Row(int r) {
  for (auto& cell : Store().Take_Row(r)) {
    if (!cell.props) continue;
    if (TCellObjectBase* graphic = cell.props->GraphicObject(); graphic && graphic->Owned_By_Grid()) delete graphic;
    delete cell.props;
  }
}

void TZadIrururOziz::DoCellsChanged(const TGridRect& R) {
  if (OnCellsChanged) OnCellsChanged(this, R);
  // A copy: a notifier may unregister itself while it is told.
  const std::vector<QPointer<TGridChangeNotifier>> notifiers = FNotifiers;
  for (const QPointer<TGridChangeNotifier>& notifier : notifiers)
    if (notifier) notifier->CellsChanged(R);
  Follow_Cells_Changed();
}

// ---- per-row flags

bool TZadIrururOziz::RowModified(Real_Row ARow) const {
  return ARow.Index >= 0 && ARow.Index < FModifiedRows.Count() && FModifiedRows.GetInteger(ARow.Index) == 1;
}

void TZadIrururOziz::SetRowModified(Real_Row ARow, bool Value) {
  // A bad row would grow the list without bound or index before it.
  if (ARow.Index < 0 || ARow.Index >= RowCount() + NumHiddenRows())
    throw VAzaZeriVader(QStringLiteral("Invalid row %1 accessed").arg(ARow.Index).toStdString());
  while (FModifiedRows.Count() <= ARow.Index) FModifiedRows.Add(0);
  FModifiedRows.SetInteger(ARow.Index, Value ? 1 : 0);
  // The marker shows on the row's display place, if it is shown at all.
  if (!IsHiddenRow(ARow.Index)) RepaintCell(0, DisplRowIndex(ARow.Index));
}

bool TZadIrururOziz::RowEnabled(Real_Row ARow) const {
  return !(ARow.Index >= 0 && ARow.Index < FEnabledRows.Count() && FEnabledRows.GetInteger(ARow.Index) == 1);
}

void TZadIrururOziz::SetRowEnabled(Real_Row ARow, bool Value) {
  if (ARow.Index < 0 || ARow.Index >= RowCount() + NumHiddenRows())
    throw VAzaZeriVader(QStringLiteral("Invalid row %1 accessed").arg(ARow.Index).toStdString());
  if (ARow == Real_Row_Of(Row())) {
    // The current row moves to the first other enabled row.
    for (int r = FixedRows(); r < RowCount(); ++r) {
      if (r != Row() && RowEnabled(Real_Row_Of(r))) {
        SetRow(r);
        break;
      }
    }
  }
  FUseEnabledRows = true;
  while (FEnabledRows.Count() <= ARow.Index) FEnabledRows.Add(0);
  FEnabledRows.SetInteger(ARow.Index, Value ? 0 : 1);
  if (!IsHiddenRow(ARow.Index)) RepaintRow(DisplRowIndex(ARow.Index));
}

void TZadIrururOziz::Shift_Side_Lists_Insert(Real_Row RowIndex, int RCount) {
  // The flags follow their rows whatever ShowModified says: flags written
  // while it was off would otherwise land on other rows.
  Insert_Flags(FModifiedRows, RowIndex.Index, RCount);
  Insert_Flags(FEnabledRows, RowIndex.Index, RCount);
  Insert_Flags(FRowKeys, RowIndex.Index, RCount);
  FRowIds.Insert_Empty(RowIndex.Index, RCount);
  row_keys_dirty_ = true;
}

// ---- disjunct row selection following its rows

Select_Key TZadIrururOziz::Row_Select_Key(int ADisplayRow) const {
  return Select_Key(FMouseActions->RowSelectPersistent() ? RealRowIndex(ADisplayRow) : ADisplayRow);
}

void TZadIrururOziz::Delete_Row_Select(int RowIndex, int RCount) {
  if (RowIndex < 0 || RCount <= 0) return;
  if (size_t(RowIndex) < FRowSelect.size()) {
    const size_t end = std::min(FRowSelect.size(), size_t(RowIndex) + size_t(RCount));
    FRowSelect.erase(FRowSelect.begin() + RowIndex, FRowSelect.begin() + long(end));
  }
  // The rows in selection order: removed ones leave, later ones move up.
  for (int i = FSelectedRows.Count() - 1; i >= 0; --i) {
    const int row = FSelectedRows.GetInteger(i);
    if (row >= RowIndex + RCount)
      FSelectedRows.SetInteger(i, row - RCount);
    else if (row >= RowIndex)
      FSelectedRows.Delete(i);
  }
}

void TZadIrururOziz::Delete_Row_Select_Marked(const std::vector<bool>& Marked) {
  const auto marked = [&](size_t r) { return r < Marked.size() && Marked[r]; };
  if (!FRowSelect.empty()) {
    size_t write = 0;
    for (size_t r = 0; r < FRowSelect.size(); ++r)
      if (!marked(r)) FRowSelect[write++] = FRowSelect[r];
    FRowSelect.resize(write);
  }
  if (FSelectedRows.Count() == 0) return;
  // Each selected row moves up by the marked rows before it: one walk over
  // the rows, the selection visited in row order.
  std::vector<std::pair<int, int>> by_row;  // row, index in the list
  for (int i = 0; i < FSelectedRows.Count(); ++i) by_row.emplace_back(FSelectedRows.GetInteger(i), i);
  std::sort(by_row.begin(), by_row.end());
  std::vector<int> moved(by_row.size());  // new row, -1 when deleted
  size_t r = 0;
  int below = 0;
  for (const auto& [row, index] : by_row) {
    for (; row >= 0 && r < size_t(row) && r < Marked.size(); ++r) below += Marked[r] ? 1 : 0;
    moved[size_t(index)] = row >= 0 && marked(size_t(row)) ? -1 : row - (row >= 0 ? below : 0);
  }
  for (int i = FSelectedRows.Count() - 1; i >= 0; --i) {
    const int row = FSelectedRows.GetInteger(i);
    if (moved[size_t(i)] < 0)
      FSelectedRows.Delete(i);
    else if (moved[size_t(i)] != row)
      FSelectedRows.SetInteger(i, moved[size_t(i)]);
  }
}

void TZadIrururOziz::Insert_Row_Select_Marked(const std::vector<bool>& Inserted) {
  if (FRowSelect.empty() && FSelectedRows.Count() == 0) return;
  // new_of[o]: where the row that was o before the insertion is now.
  std::vector<int> new_of;
  new_of.reserve(Inserted.size());
  for (size_t d = 0; d < Inserted.size(); ++d)
    if (!Inserted[d]) new_of.push_back(int(d));
  auto moved = [&](int old) {
    if (old < 0) return old;
    if (size_t(old) < new_of.size()) return new_of[size_t(old)];
    // Past the rows known: the inserted rows all lie above it.
    return old + int(Inserted.size() - new_of.size());
  };
  if (!FRowSelect.empty()) {
    std::vector<bool> select;
    select.reserve(Inserted.size());
    for (size_t old = 0; old < FRowSelect.size(); ++old) {
      const int now = moved(int(old));
      select.resize(size_t(now), false);
      select.push_back(FRowSelect[old]);
    }
    FRowSelect = std::move(select);
  }
  for (int i = 0; i < FSelectedRows.Count(); ++i) FSelectedRows.SetInteger(i, moved(FSelectedRows.GetInteger(i)));
}

void TZadIrururOziz::Insert_Row_Select(int RowIndex, int RCount) {
  if (RowIndex < 0 || RCount <= 0) return;
  if (size_t(RowIndex) < FRowSelect.size()) FRowSelect.insert(FRowSelect.begin() + RowIndex, size_t(RCount), false);
  for (int i = 0; i < FSelectedRows.Count(); ++i)
    if (FSelectedRows.GetInteger(i) >= RowIndex) FSelectedRows.SetInteger(i, FSelectedRows.GetInteger(i) + RCount);
}

// ---- insert and remove rows

std::function<int(int)> TZadIrururOziz::Removed_Real_Rows_Map(const std::vector<int>& Removed) {
  // Removed ascends: a row goes, or moves up by the rows gone before it.
  return [&Removed](int r) {
    const auto at = std::lower_bound(Removed.begin(), Removed.end(), r);
    if (at != Removed.end() && *at == r) return -1;
    return r - int(at - Removed.begin());
  };
}

std::vector<int> TZadIrururOziz::Node_Rows_Removed(const Removed_Nodes& Nodes, int RowIndex, int Count) const {
  if (!Nodes.Removed.empty() || FNodeRows.empty()) return Nodes.Removed;
  std::vector<int> removed;
  for (int d = RowIndex; d < RowIndex + Count; ++d) removed.push_back(RealRowIndex(d));
  std::sort(removed.begin(), removed.end());
  return removed;
}

TZadIrururOziz::Removed_Nodes TZadIrururOziz::Nodes_Before_Removal(const Node_Rows_Follow& Node_Rows, int RowIndex,
                                                                  int Count) {
  Removed_Nodes nodes;
  if (!Follows_Node_Spans()) return nodes;
  nodes.Total = Real_Row_Extent();
  nodes.Kept = Node_Rows.Kept();
  if (!nodes.Kept) nodes.Places = Node_Places();
  const auto by_real = [](const Node_Row& a, const Node_Row& b) { return a.Real < b.Real; };
  for (int d = RowIndex; d < RowIndex + Count; ++d) {
    const int real = RealRowIndex(d);
    nodes.Removed.push_back(real);
    // The rows of a caption going stay without it: they keep what their
    // groups hold of them, as rows cut past the end do. Only a node row
    // is a caption: the node rows kept tell, without a look into the cell.
    if (!nodes.Kept || std::binary_search(FNodeRows.begin(), FNodeRows.end(), Node_Row{real, nullptr, 0}, by_real))
      Keep_Caption_Texts(d);
  }
  std::sort(nodes.Removed.begin(), nodes.Removed.end());
  return nodes;
}

void TZadIrururOziz::Follow_Removed_Nodes(const Removed_Nodes& Nodes, Node_Rows_Follow& Node_Rows) {
  if (Nodes.Kept && Node_Rows.Unchanged() && Follow_Kept_Node_Rows_Removed(Nodes.Total, Nodes.Removed))
    return Node_Rows.Followed_In_Place();
  const std::vector<Node_Place> places = Nodes.Kept ? Node_Rows.Places_Before() : Nodes.Places;
  if (!places.empty()) Follow_Node_Spans_Removed(places, Nodes.Total, Nodes.Removed);
}

void TZadIrururOziz::Follow_Inserted_Nodes(Node_Rows_Follow& Node_Rows, int Total, int Real, int Count) {
  if (Node_Rows.Unchanged() && Follow_Kept_Node_Rows_Inserted(Total, Real, Count))
    return Node_Rows.Followed_In_Place();
  const std::vector<Node_Place> places = Node_Rows.Places_Before();
  if (!places.empty()) Follow_Node_Spans_Inserted(places, Total, Real, Count);
}

void TZadIrururOziz::InsertRows(int RowIndex, int RCount, bool UpdateCellControls) {
  if (RCount <= 0 || RowIndex < 0 || RowIndex > RowCount()) return;
  // The footer rows stay last: rows put in at or past them land before.
  RowIndex = std::min(RowIndex, Data_Row_End());
  const int last_width = ColWidths(ColCount() - 1);
  // A selection hidden (or left outside the grid) comes back before the
  // rows come in.
  if (FSelHidden || Col() < 0 || Col() >= ColCount() || Row() < 0 || Row() >= RowCount()) UnHideSelection();
  const int select_key = Row_Select_Key(RowIndex).Index;
  const Real_Row real_index = Real_Row_Of(RowIndex);
  Node_Rows_Follow node_rows(*this);
  // Rows put in among a group's rows join it.
  std::vector<Node_Place> nodes;
  const int real_total = Follows_Node_Spans() ? Real_Row_Extent() : 0;
  // Node rows not kept are taken before the rows move.
  if (real_total > 0 && !node_rows.Kept()) nodes = Node_Places();
  Insert_Platform_Rows(RowIndex, RCount);
  Follow_Merged_Rows(Line_Move{Line_Move::Insert, RowIndex, 0, RCount});
  Insert_Row_Select(select_key, RCount);
  Row_Count_Written(RowCount());
  Shift_Side_Lists_Insert(real_index, RCount);
  // The hidden rows at and after the real place move down with the rows they
  // were among, so that each comes back where it was hidden.
  Shift_Hidden_Records(real_index.Index, RCount);
  if (real_total > 0 && node_rows.Kept())
    Follow_Inserted_Nodes(node_rows, real_total, real_index.Index, RCount);
  else if (!nodes.empty())
    Follow_Node_Spans_Inserted(nodes, real_total, real_index.Index, RCount);
  node_rows.Done([&](int r) { return r >= real_index.Index ? r + RCount : r; });
  SetColWidths(ColCount() - 1, last_width);
  if (UpdateCellControls) {
    const int real = RealRowIndex(RowIndex);
    for (int i = 0; i < FControlList.Count(); ++i)
      if (FControlList.GetControl(i)->Y() >= real)
        FControlList.GetControl(i)->SetY(FControlList.GetControl(i)->Y() + RCount);
    if (FControlList.Count() > 0) CellControlsUpdate(false);
  }
  DoCellsChanged(TGridRect{0, RowIndex, ColCount() - 1, RowIndex + RCount});
}

void TZadIrururOziz::AddRow() {
  // A visible floating footer keeps the last row: the new row goes above it.
  if (FFloatingFooter && FFloatingFooter->Visible()) {
    InsertRows(RowCount() - 1, 1, true);
    if (FFloatingFooter->FooterStyle() == fsFixedLastRow) ClearRows(RowCount() - 2, 1);
    return;
  }
  // Fixed footer rows stay last: the row goes in above them.
  const int at = Data_Row_End();
  InsertRows(at, 1, true);
  ClearRows(at, 1);
}

void TZadIrururOziz::RemoveRows(int RowIndex, int RCount) {
  // A start outside the grid is ignored and the count cut to the rows there
  // are; the grid keeps one row.
  if (RCount <= 0 || RowIndex < 0 || RowIndex >= RowCount()) return;
  RCount = std::min(RCount, RowCount() - RowIndex);
  if (RowCount() - RCount < 1) RCount = RowCount() - 1;
  if (RCount <= 0) return;
  if (HasNodes() && NumHiddenRows() > 0) {
    // A contracted group's node row going opens the group first, so that
    // its rows stay reachable; the rows asked for go, one by one from the
    // last, wherever the opening moved them.
    std::vector<int> real;
    for (int d = RowIndex; d < RowIndex + RCount; ++d) real.push_back(RealRowIndex(d));
    bool opened = false;
    for (int r : real)
      if (!IsHiddenRow(r)) opened = Expand_Nodes_In(DisplRowIndex(r), DisplRowIndex(r) + 1) || opened;
    if (opened) {
      for (auto r = real.rbegin(); r != real.rend(); ++r) RemoveRows(DisplRowIndex(*r), 1);
      return;
    }
  }
  // The rows of a caption going note their texts first: that may give
  // them identities, which the removal then moves.
  Close_Editor_Over(true, RowIndex, RCount);
  Node_Rows_Follow node_rows(*this);
  const Removed_Nodes nodes = Nodes_Before_Removal(node_rows, RowIndex, RCount);
  // Hidden rows inside the span stay: only the shown rows' real rows go.
  const std::vector<int> removed_real = Real_Rows_Of(RowIndex, RCount);
  const std::vector<int> nodes_removed = Node_Rows_Removed(nodes, RowIndex, RCount);
  Store().Forget_Blocks_Within(true, RowIndex, RCount);
  // The removal follows the nodes it takes itself (Nodes_Before_Removal).
  Store().FreeCellPropertiesRange(0, RowIndex, TotalColCount() - 1, RowIndex + RCount - 1);
  // The current cell passes the cell-selection check once (a running edit
  // is validated) before its row may go.
  const int last_width = ColWidths(ColCount() - 1);
  const bool entered = FEntered;
  FEntered = false;
  if (Col() >= 0 && Col() < ColCount() && Row() >= 0 && Row() < RowCount()) SelectCell(Col(), Row());
  BeginUpdate();
  const int remembered_row = Row(), remembered_top = TopRow();
  Follow_Removed_Real_Rows(removed_real);
  if (!FMouseActions->RowSelectPersistent()) Delete_Row_Select(RowIndex, RCount);
  // The store closes up over the removed rows (it keeps no copies): what
  // slides in past the end are the rows a RowCount cut keeps for growth.
  Delete_Platform_Rows(RowIndex, RCount);
  Follow_Merged_Rows(Line_Move{Line_Move::Remove, RowIndex, 0, RCount});
  Follow_Removed_Nodes(nodes, node_rows);
  Row_Count_Written(RowCount());
  node_rows.Done(Removed_Real_Rows_Map(nodes_removed));
  FMaxRowCount -= RCount;
  if (remembered_row < RowCount() - FFixedFooters) {
    // Writing Row would select it under disjunct row selection.
    if (!FMouseActions->DisjunctRowSelect()) SetRow(remembered_row);
    SetTopRow(remembered_top);
  } else {
    // No data row left: the selection goes out of the grid.
    if (FixedRows() < RowCount() - FFixedFooters)
      SetRow(RowCount() - FFixedFooters - 1);
    else
      HideSelection();
    FSelHidden = false;
  }
  SetColWidths(ColCount() - 1, last_width);
  EndUpdate();
  FEntered = entered;
  DoCellsChanged(TGridRect{0, RowIndex, ColCount() - 1, RowIndex + RCount});
  // The last rows stay in view rather than leave room below them.
  const int visible = VisibleRowCount();
  if (TopRow() >= RowCount() + FixedRows() - visible - 2 && RowCount() - visible - 1 > 0)
    SetTopRow(RowCount() + FixedRows() - visible - 2);
  if (FControlList.Count() > 0) CellControlsUpdate(false);
}

void TZadIrururOziz::RemoveRowsEx(int RowIndex, int RCount) {
  if (RCount <= 0 || RowIndex < 0 || RowIndex >= RowCount()) return;
  RCount = std::min(RCount, RowCount() - 1);
  RCount = std::min(RCount, RowCount() - RowIndex);
  if (RCount <= 0) return;
  Close_Editor_Over(true, RowIndex, RCount);
  const int remembered_row = Row(), remembered_top = TopRow();
  // What is kept by real row goes down by the removed rows above it (the
  // rows hidden among them stay); callers that only take rows out of the
  // display put it back.
  const std::vector<int> removed_real = Real_Rows_Of(RowIndex, RCount);
  if (FMergesHeld == 0) Store().Forget_Blocks_Within(true, RowIndex, RCount);
  if (!FMouseActions->RowSelectPersistent()) Delete_Row_Select(RowIndex, RCount);
  Delete_Platform_Rows(RowIndex, RCount);
  Follow_Merged_Rows(Line_Move{Line_Move::Remove, RowIndex, 0, RCount});
  Row_Count_Written(RowCount());
  FMaxRowCount -= RCount;
  if (remembered_row < RowCount()) {
    FocusCell(Col(), remembered_row);
    TBaseGrid::SetTopRow(remembered_top);
  } else if (FixedRows() < RowCount()) {
    // The current row went: the first normal row takes its place.
    FocusCell(Col(), FixedRows());
    TBaseGrid::SetTopRow(FixedRows());
  }
  // Texts only: the cell controls stay where they are.
  Follow_Removed_Real_Rows(removed_real, false);
  DoCellsChanged(TGridRect{0, RowIndex, ColCount() - 1, RowIndex + RCount});
}

void TZadIrururOziz::ClearAndRemoveRows(int RowIndex, int Count) {
  if (RowIndex >= 0 && RowIndex < RowCount())
    Store().Forget_Blocks_Within(true, RowIndex, std::min(Count, RowCount() - RowIndex));
  // A caption's node goes with its row, as RemoveRows takes it: freed
  // first, its group would be taken apart in front of the removal.
  Store().FreeCellPropertiesRange(HasNodes() ? 1 : 0, RowIndex, ColCount() - 1, RowIndex + Count - 1);
  RemoveRowRange(RowIndex, Count, true);
}

void TZadIrururOziz::RemoveRowRange(int RowIndex, int Count, bool DropControls) {
  if (RowIndex < 0 || RowIndex >= RowCount()) return;
  Count = std::min(Count, RowCount() - RowIndex);
  if (RowCount() - Count < 1) Count = RowCount() - 1;
  if (Count <= 0) return;
  // Removed rows take their state along (their controls included); hidden
  // rows only leave the display, so what is kept by real row stays.
  // Only a removal changes the groups: hidden rows still belong to theirs.
  Node_Rows_Follow node_rows(*this);
  const Removed_Nodes nodes = DropControls ? Nodes_Before_Removal(node_rows, RowIndex, Count) : Removed_Nodes{};
  const std::vector<int> removed_real = DropControls ? Real_Rows_Of(RowIndex, Count) : std::vector<int>{};
  const std::vector<int> nodes_removed = DropControls ? Node_Rows_Removed(nodes, RowIndex, Count) : std::vector<int>{};
  if (DropControls) Store().Forget_Blocks_Within(true, RowIndex, Count);
  if (DropControls) Follow_Removed_Real_Rows(removed_real);
  if (!FMouseActions->RowSelectPersistent()) Delete_Row_Select(RowIndex, Count);
  const int remembered_row = Row(), remembered_top = TopRow();
  Delete_Platform_Rows(RowIndex, Count);
  // Hiding takes rows out of the display only: the hiding call holds the
  // blocks and lays them over the rows left (Rows_Out_Scope).
  if (DropControls) Follow_Merged_Rows(Line_Move{Line_Move::Remove, RowIndex, 0, Count});
  Follow_Removed_Nodes(nodes, node_rows);
  Row_Count_Written(RowCount());
  node_rows.Done(Removed_Real_Rows_Map(nodes_removed));
  if (remembered_row < RowCount() - FFixedFooters) {
    FocusCell(Col(), remembered_row);
    TBaseGrid::SetTopRow(remembered_top);
  } else if (FixedRows() < RowCount() - FFixedFooters) {
    FocusCell(Col(), RowCount() - FFixedFooters - 1);
  }
  DoCellsChanged(TGridRect{0, RowIndex, ColCount() - 1, RowIndex + Count});
  if (FControlList.Count() > 0) CellControlsUpdate(false);
}

void TZadIrururOziz::RemoveDuplicates(int ACol, bool DoCase) {
  const int c = RealColIndex(ACol);
  BeginUpdate();
  // The kept values are looked up without regard to letter case, whatever
  // DoCase says: it chose only whether a value was kept as it stands or
  // upper-cased, which no look-up can tell apart.
  Q_UNUSED(DoCase);
  QSet<QString> kept;
  int row = FixedRows();
  while (row < RowCount() - FFixedFooters) {
    const QString key = GetCellEx(c, row).toUpper();
    if (kept.contains(key) && RowCount() > 1) {
      const int before = RowCount();
      ClearAndRemoveRows(row, 1);
      if (RowCount() == before) break;  // the grid's last row stays
    } else {
      kept.insert(key);
      ++row;
    }
  }
  EndUpdate();
}

void TZadIrururOziz::RemoveCheckedRows(int CheckBoxColumn, bool RemoveChecked) {
  BeginUpdate();
  for (int r = RowCount() - 1; r >= FixedRows(); --r)
    if (IsChecked(CheckBoxColumn, RealRowIndex(r)) == RemoveChecked) RemoveRows(r, 1);
  EndUpdate();
}

void TZadIrururOziz::RemoveSelectedRows() {
  BeginUpdate();
  const int last = RowCount() - FFixedFooters - 1;
  if (FMouseActions->DisjunctRowSelect()) {
    // The keys first: each removal renumbers the selection of the rows below.
    std::vector<int> keys;
    for (int r = last; r >= FixedRows(); --r)
      if (RowSelect(Row_Select_Key(r))) keys.push_back(r);
    for (int r : keys) ClearAndRemoveRows(r, 1);
    ClearRowSelect();
  } else {
    const TGridRect sel = Selection();
    const int top = std::max(FixedRows(), std::min(sel.Top, sel.Bottom));
    for (int r = std::min(last, std::max(sel.Top, sel.Bottom)); r >= top; --r) ClearAndRemoveRows(r, 1);
  }
  EndUpdate();
}

void TZadIrururOziz::RemoveUnSelectedRows() {
  BeginUpdate();
  std::vector<int> rows;
  for (int r = RowCount() - FFixedFooters - 1; r >= FixedRows(); --r)
    if (!RowSelect(Row_Select_Key(r))) rows.push_back(r);
  for (int r : rows) ClearAndRemoveRows(r, 1);
  if (FMouseActions->RowSelectPersistent())
    SelectRows(FixedRows(), RowCount() - FixedRows());
  else
    ClearRowSelect();
  EndUpdate();
}

void TZadIrururOziz::RemoveSelectedCols() {
  if (FMouseActions->DisjunctColSelect()) {
    // RemoveCols takes each column's selection mark along with it.
    for (int c = ColCount() - 1; c >= FixedCols(); --c) {
      if (!ColSelect(c)) continue;
      RemoveCols(RealColIndex(c), 1);
    }
    return;
  }
  const TGridRect sel = Selection();
  const int left = std::min(sel.Left, sel.Right), right = std::max(sel.Left, sel.Right);
  RemoveCols(RealColIndex(left), right - left + 1);
}

void TZadIrururOziz::RemoveUnSelectedCols() {
  if (FMouseActions->DisjunctColSelect()) {
    for (int c = ColCount() - 1; c >= FixedCols(); --c) {
      if (ColSelect(c)) continue;
      RemoveCols(RealColIndex(c), 1);
    }
  } else {
    // The fixed columns and the selected span stay.
    const TGridRect sel = Selection();
    const int left = std::max(FixedCols(), std::min(sel.Left, sel.Right)), right = std::max(sel.Left, sel.Right);
    if (right + 1 < ColCount()) RemoveCols(RealColIndex(right + 1), ColCount() - right);
    if (left > FixedCols()) RemoveCols(RealColIndex(FixedCols()), left - FixedCols());
  }
  ClearColSelect();
}

TZadIrururOziz::Real_Row_Move TZadIrururOziz::Moved_Real_Rows(int FromIndex, int ToIndex, int Count) const {
  const int total = RowCount() + NumHiddenRows();
  // The moved real rows, ascending as their display rows are.
  std::vector<int> block;
  for (int i = 0; i < Count; ++i) {
    const int real = RealRowIndex(FromIndex + i);
    if (real >= 0 && real < total) block.push_back(real);
  }
  Real_Row_Move move;
  if (block.empty()) return move;
  // The block goes in before the ToIndex-th shown row of those left (at the
  // end when there are fewer): behind the hidden rows in front of it.
  const int shown_at = ToIndex < FromIndex ? ToIndex : ToIndex + Count;
  const int before = shown_at < RowCount() ? std::min(RealRowIndex(shown_at), total) : total;
  // Only the real rows from the nearer of the two places to the farther
  // change places.
  const int first = std::min(block.front(), before), end = std::max(block.back() + 1, before);
  move.First = first;
  move.Moved_First = block.front();
  const int moved = int(block.size());
  if (block.back() - block.front() + 1 == moved) {
    // The moved rows stood together (one row always does): every other row
    // of the window moves one way by their count.
    const int shift = before > block.front() ? -moved : moved;
    const int low = block.front(), high = block.back() + 1, block_to = shift < 0 ? end - moved : before;
    move.Others_Shift = shift;
    move.New_Real.resize(size_t(end - first));
    int* to = move.New_Real.data();
    for (int real = first; real < low; ++real) *to++ = real + shift - first;
    for (int real = low; real < high; ++real) *to++ = block_to + (real - low) - first;
    for (int real = high; real < end; ++real) *to++ = real + shift - first;
    return move;
  }
  move.New_Real.assign(size_t(end - first), 0);
  std::vector<char> in_block(size_t(end - first), 0);
  for (int real : block) in_block[size_t(real - first)] = 1;
  int now = first;
  const auto put_block = [&] {
    for (int real : block) move.New_Real[size_t(real - first)] = now++;
  };
  for (int real = first; real < end; ++real) {
    if (real == before) put_block();
    if (!in_block[size_t(real - first)]) move.New_Real[size_t(real - first)] = now++;
  }
  if (before == end) put_block();
  // New_Real holds the new place itself: it is taken relative to First.
  for (int& to : move.New_Real) to -= first;
  return move;
}

std::vector<int> TZadIrururOziz::Real_Row_Move::Whole(int Total) const {
  std::vector<int> whole(size_t(std::max(Total, First + int(New_Real.size()))));
  for (size_t r = 0; r < whole.size(); ++r) whole[r] = int(r);
  for (size_t i = 0; i < New_Real.size(); ++i) whole[size_t(First) + i] = New_Real[i] < 0 ? -1 : First + New_Real[i];
  return whole;
}

void TZadIrururOziz::MoveRows(int FromIndex, int ToIndex, int Count) {
  if (FromIndex == ToIndex || Count <= 0 || FromIndex < 0 || ToIndex < 0) return;
  // The footer rows stay last: they neither move nor take rows after them.
  Count = std::min(Count, Data_Row_End() - FromIndex);
  if (Count <= 0 || Count >= RowCount()) return;
  if (FromIndex + Count < ToIndex) ToIndex -= Count;
  // A block cut back to its own place still gathers its real rows: the
  // rows hidden among them go in front of it.
  ToIndex = std::min(ToIndex, Data_Row_End() - Count);
  // Only the display rows between the two places change places: a move
  // costs them, not the grid.
  const int first = std::min(FromIndex, ToIndex), end = std::max(FromIndex, ToIndex) + Count;
  // An editor on a row that moves (or past it) stores its value while its
  // cell is where it was.
  Lines_About_To_Move(true, first);
  Close_Editor_Over(true, FromIndex, Count);
  // What is kept by real row is reordered as the real rows are: the moved
  // rows leave their places, the rows hidden among them stay, and the block
  // goes in before the real row that shows at ToIndex once it has left.
  const Real_Row_Move move = Moved_Real_Rows(FromIndex, ToIndex, Count);
  // Rows moved among their groups' rows, past no node row and no group's
  // end, leave the groups and the node rows kept as they are (as MoveRow
  // does): the 84 groups of a million rows are not read.
  bool stays = false;
  if (Follows_Node_Spans() && !move.New_Real.empty()) {
    Node_Rows_Before_Operation();
    stays = Node_Spans_Stay_In(move.First, move.First + int(move.New_Real.size()));
  }
  const uint64_t objects = FCellObjectGeneration;
  const int walks = FNodeRowsWalks;
  std::optional<Node_Rows_Follow> node_rows;
  if (!stays) node_rows.emplace(*this);
  // The groups follow the move as a whole: their nodes are found before the
  // rows move, the moved ones among them. A caption's rows left behind keep
  // their group texts. Only the real rows between the two places move: the
  // groups are followed there.
  std::vector<Node_Place> nodes;
  std::vector<char> in_block;
  std::vector<int> new_real;
  const int real_total = std::max(RowCount() + NumHiddenRows(), move.First + int(move.New_Real.size()));
  const bool follow_nodes = Follows_Node_Spans() && !move.New_Real.empty() && !stays;
  if (follow_nodes) {
    nodes = Node_Places();
    in_block.assign(move.New_Real.size(), 0);
    for (const int to : move.New_Real) new_real.push_back(move.First + to);
    for (int i = 0; i < Count; ++i) {
      const int at = RealRowIndex(FromIndex + i) - move.First;
      if (at >= 0 && at < int(in_block.size())) in_block[size_t(at)] = 1;
      Keep_Caption_Texts(FromIndex + i);
    }
  }
  const int remembered_top = TopRow();
  {
    Node_Spans_Kept kept(*this);
    // The cells, properties and heights move in the store's row table; the
    // merged blocks over them follow the move as a whole.
    Move_Platform_Rows(FromIndex, ToIndex, Count);
    Follow_Merged_Rows(Line_Move{Line_Move::Move, FromIndex, ToIndex, Count});
    Follow_Moved_Real_Rows(move, true);
  }
  if (follow_nodes) Follow_Node_Spans_Window(nodes, real_total, move.First, new_real, in_block);
  if (node_rows) {
    node_rows->Done([&](int r) {
      const int i = r - move.First;
      if (i < 0 || i >= int(move.New_Real.size())) return r;
      return move.New_Real[size_t(i)] < 0 ? -1 : move.First + move.New_Real[size_t(i)];
    });
  } else if (FCellObjectGeneration == objects && FNodeRowsWalks == walks) {
    // The node rows kept stand where they stood, unless a cell object came
    // or went or a walk of the rows half moved made them anew meanwhile.
    FNodeRowsStamp = Node_Rows_Now();
  }
  if (FControlList.Count() > 0) CellControlsUpdate(false);
  if (!FMouseActions->RowSelectPersistent()) Follow_Moved_Display_Select(FromIndex, ToIndex, Count);
  // The current cell keeps its display place and the selection shrinks to
  // it; the view stays where it was.
  FocusCell(Col(), Row());
  TBaseGrid::SetTopRow(remembered_top);
  DoCellsChanged(TGridRect{0, first, ColCount() - 1, end - 1});
  InvalidateGrid();
}

void TZadIrururOziz::Follow_Moved_Display_Select(int FromIndex, int ToIndex, int Count) {
  // A selection by display row: the display rows between the two places
  // turn as the rows did; those outside keep their places.
  const int first = std::min(FromIndex, ToIndex), end = std::max(FromIndex, ToIndex) + Count;
  if (FRowSelect.size() > size_t(first)) {
    if (FRowSelect.size() < size_t(end)) FRowSelect.resize(size_t(end), false);
    const auto at = [&](int r) { return FRowSelect.begin() + r; };
    if (FromIndex < ToIndex)
      std::rotate(at(FromIndex), at(FromIndex + Count), at(end));
    else
      std::rotate(at(first), at(FromIndex), at(end));
  }
  for (int i = 0; i < FSelectedRows.Count(); ++i) {
    const int row = FSelectedRows.GetInteger(i);
    if (row < first || row >= end) continue;
    if (row >= FromIndex && row < FromIndex + Count)
      FSelectedRows.SetInteger(i, ToIndex + (row - FromIndex));
    else
      FSelectedRows.SetInteger(i, FromIndex < ToIndex ? row - Count : row + Count);
  }
}

// RowMoved and ColumnMoved: grid/input/grid_column_moves.cpp.

// ---- columns

void TZadIrururOziz::InsertCols(int ColIndex, int CCount) {
  if (CCount <= 0 || ColIndex < 0 || ColIndex > TotalColCount()) return;
  // An open editor at or past the place lets go while its cell is where it
  // was (the text editor writes its cell as it is typed into).
  Close_Editor_Over(false, ColIndex, 0);
  Follow_Columns(Column_Move{Column_Move::Insert, ColIndex, 0, CCount});
  Store().Insert_Columns(ColIndex, CCount);
  // Visibility flags exist for the first 513 real columns only.
  for (int i = Column_Flags - 1; i >= ColIndex + CCount; --i) {
    FVisibleCol[size_t(i)] = FVisibleCol[size_t(i - CCount)];
    FAllColWidths[size_t(i)] = FAllColWidths[size_t(i - CCount)];
  }
  for (int i = ColIndex; i < ColIndex + CCount && i < Column_Flags; ++i) FVisibleCol[size_t(i)] = true;
  Insert_Platform_Columns(DisplColIndex(ColIndex), CCount);
  if (ColCount() > FMaxColCount) FMaxColCount = ColCount();
  Place_Captions();
  Place_Fixed_Editors();
  DoCellsChanged(TGridRect{ColIndex, 0, ColIndex + CCount, RowCount() - 1});
}

void TZadIrururOziz::RemoveCols(int ColIndex, int CCount) {
  if (ColIndex < 0) return;
  CCount = std::min(CCount, TotalColCount() - ColIndex);
  if (CCount <= 0) return;
  int shown = 0;
  for (int c = ColIndex; c < ColIndex + CCount; ++c)
    if (!IsHiddenColumn(c)) ++shown;
  // The grid keeps one shown column.
  if (ColCount() - shown < 1) return;
  if (!Make_Way_For_Removal(ColIndex, CCount)) return;
  // An open editor lets go while its cell is where it was.
  Close_Editor_Over(false, ColIndex, CCount);
  const int display = DisplColIndex(ColIndex);
  int hidden_removed = CCount - shown;
  Store().Forget_Blocks_Within(false, ColIndex, CCount);
  Follow_Columns(Column_Move{Column_Move::Remove, ColIndex, 0, CCount});
  Store().Delete_Columns(ColIndex, CCount);
  for (int i = ColIndex; i < Column_Flags; ++i) {
    const int from = i + CCount;
    FVisibleCol[size_t(i)] = from < Column_Flags ? FVisibleCol[size_t(from)] : true;
    FAllColWidths[size_t(i)] = from < Column_Flags ? FAllColWidths[size_t(from)] : 0;
  }
  FNumHidden -= hidden_removed;
  Delete_Platform_Columns(display, shown);
  Place_Captions();
  Place_Fixed_Editors();
  DoCellsChanged(TGridRect{ColIndex, 0, ColIndex + CCount, RowCount() - 1});
}

void TZadIrururOziz::SwapCells(TGridCoord FromCell, TGridCoord ToCell) {
  // The cells' texts and looks change places; their parts in merged blocks
  // stay with the places, so that every block keeps covering its own
  // rectangle (a base carried off would leave its covered cells naming a
  // cell that spans nothing, and take its span to a place of other rows).
  struct Part {
    bool In = false, Base = true;
    int Span_X = -1, Span_Y = -1, Key = 0;
  };
  const auto part_of = [](const TCellProperties* props) {
    if (!props || !props->In_Merged_Block()) return Part{};
    return Part{true, props->IsBaseCell(), props->CellSpanX(), props->CellSpanY(), props->BlockKey()};
  };
  const Part from_part = part_of(GetGridObject(FromCell.X, FromCell.Y));
  const Part to_part = part_of(GetGridObject(ToCell.X, ToCell.Y));
  const QString text = GetGridCell(FromCell.X, FromCell.Y);
  TCellProperties* props = GetGridObject(FromCell.X, FromCell.Y);
  SetGridCell(FromCell.X, FromCell.Y, GetGridCell(ToCell.X, ToCell.Y));
  SetGridObject(FromCell.X, FromCell.Y, GetGridObject(ToCell.X, ToCell.Y));
  SetGridCell(ToCell.X, ToCell.Y, text);
  SetGridObject(ToCell.X, ToCell.Y, props);
  if (!from_part.In && !to_part.In) return;
  const auto give = [this](TGridCoord place, const Part& part) {
    TCellProperties* held = GetGridObject(place.X, place.Y);
    if (!part.In) {
      if (held && held->In_Merged_Block()) held->Leave_Merged_Block();
      return;
    }
    TCellProperties* own = held ? held : GetCellProperties(place.X, place.Y);
    own->SetIsBaseCell(part.Base);
    own->SetCellSpanX(part.Span_X);
    own->SetCellSpanY(part.Span_Y);
    own->SetBlockKey(part.Key);
  };
  give(FromCell, from_part);
  give(ToCell, to_part);
}

void TZadIrururOziz::Sort_Swap_Cells(TGridCoord FromCell, TGridCoord ToCell) {
  if (Store().May_Merge())
    for (const TGridCoord cell : {FromCell, ToCell})
      if (IsMergedCell(cell.X, cell.Y)) {
        const QPoint base = BaseCell(cell.X, cell.Y);
        SplitCells(base.x(), base.y());
      }
  SwapCells(FromCell, ToCell);
}

// A block narrowed to one cell, or one with rows out of the grid that
// shows one cell only, is a block still (its rows bring it back whole).
bool TZadIrururOziz::One_Cell_Block(int Col, int Row) const {
  return Store().HasCellProperties(Col, Row) && Store().Object(Col, Row)->In_Merged_Block();
}

void TZadIrururOziz::Split_Blocks_Over_Column(int Col, int First, int Last) {
  if (!Store().May_Merge() || Col < 0) return;
  for (int r = std::max(First, 0); r <= Last && r < RowCount(); ++r)
    if (IsMergedCell(Col, r) || One_Cell_Block(Col, r)) {
      const QPoint base = BaseCell(Col, r);
      SplitCells(base.x(), base.y());
    }
}

// ---- clearing and trimming

void TZadIrururOziz::ClearRect(int ACol1, int ARow1, int ACol2, int ARow2) {
  const int first_row = std::max(0, ARow1);
  bool levels_kept = false;
  {
    // Column 0's objects go when its cells are in the rectangle (by display
    // column with hidden cells saved): a caption's group goes with its
    // node, and every row keeps the groups around it.
    const int zero = !FSaveHiddenCells ? 0 : IsHiddenColumn(0) ? -1 : DisplColIndex(0);
    const bool objects = !FClearTextOnly && zero >= ACol1 && zero <= ACol2;
    const Objects_Leave leave(*this, objects ? 0 : 1, first_row, objects ? 0 : -1, std::min(ARow2, RowCount() - 1));
    for (int r = first_row; r <= ARow2 && r < RowCount(); ++r) {
      for (const auto& cell : Store().Row_Cells(r)) {
        // Cells are found by storage column. With hidden cells saved the
        // rectangle is in display columns, whose cells are those of their
        // real columns: a hidden column inside it keeps its cells.
        if (FSaveHiddenCells && IsHiddenColumn(cell.col)) continue;
        const int c = FSaveHiddenCells ? DisplColIndex(cell.col) : cell.col;
        if (c < ACol1 || c > ACol2) continue;
        if (!FClearTextOnly && cell.props) {
          levels_kept = levels_kept || (cell.col == 0 && cell.props->NodeLevel() > 0);
          if (FNilObjects)
            ResetCell(cell.col, r);
          else {
            Store().Count_Block(cell.props, -1);
            Free_Cell_Props(cell.col, r);
          }
        }
        if (!cell.text.isEmpty()) Store().Set_Text(cell.col, r, QString());
      }
    }
  }
  if (ACol1 <= 0 && ARow1 <= 0 && ACol2 >= ColCount() - 1 && ARow2 >= RowCount() - 1 && !levels_kept)
    SetHasCellProps(false);
  InvalidateGrid();
  if (!FBlockCellChange) DoCellsChanged(TGridRect{RealColIndex(ACol1), ARow1, RealColIndex(ACol2), ARow2});
}

void TZadIrururOziz::ClearRows(int RowIndex, int RCount) {
  if (RowCount() > 0 && ColCount() > 0 && RCount > 0)
    ClearRect(0, RowIndex, ColCount() + NumHiddenColumns() - 1, RowIndex + RCount - 1);
}

void TZadIrururOziz::ClearCols(int ColIndex, int CCount) {
  if (RowCount() > 0 && ColCount() > 0 && CCount > 0) ClearRect(ColIndex, 0, ColIndex + CCount - 1, RowCount() - 1);
}

void TZadIrururOziz::ClearNormalRows(int RowIndex, int RCount) {
  if (RowCount() > 0 && ColCount() > 0 && RCount > 0)
    ClearRect(FixedCols(), RowIndex, ColCount() + NumHiddenColumns() - FFixedRightCols - 1, RowIndex + RCount - 1);
}

void TZadIrururOziz::ClearNormalCols(int ColIndex, int CCount) {
  if (RowCount() > 0 && ColCount() > 0 && CCount > 0)
    ClearRect(ColIndex, FixedRows(), ColIndex + CCount - 1, RowCount() - FFixedFooters - 1);
}

void TZadIrururOziz::ClearNormalCells() {
  Cells_Load_Gate gate(*this, Cells_Load::Clear_Normal);
  // Without fixed columns the node column is cleared too: the groups go
  // first, so that no contracted group keeps rows hidden with no node left.
  if (FixedCols() == 0 && HasNodes()) RemoveAllNodes();
  if (RowCount() > 0 && ColCount() > 0)
    ClearRect(FixedCols(), FixedRows(), ColCount() + NumHiddenColumns() - FFixedRightCols - 1, Data_Row_End() - 1);
  gate.Done();
}

void TZadIrururOziz::Clear() {
  // A grid going away has nothing to keep sound.
  std::optional<Cells_Load_Gate> gate;
  if (!Destroying()) gate.emplace(*this, Cells_Load::Clear);
  if (!Destroying() && HasNodes()) RemoveAllNodes();
  // The footer rows keep their texts and column calculations.
  const int end = Destroying() ? RowCount() : Data_Row_End();
  if (end > 0 && ColCount() > 0) ClearRect(0, 0, ColCount() + NumHiddenColumns() - 1, end - 1);
  SetIncrSearchText(QString());
  if (NumHiddenColumns() > 0) InvalidateGrid();
  if (gate) gate->Done();
}

void TZadIrururOziz::ClearAll() {
  Clear();
  for (auto& item : FGridItems) item->Items.Clear_Texts();
}

void TZadIrururOziz::ClearSelection() {
  if (FMouseActions->DisjunctRowSelect()) {
    for (int r = FixedRows(); r < RowCount(); ++r)
      if (RowSelect(Row_Select_Key(r))) ClearRows(r, 1);
  } else if (FMouseActions->DisjunctColSelect()) {
    for (int c = FixedCols(); c < ColCount(); ++c)
      if (ColSelect(c)) ClearCols(c, 1);
  } else {
    const TGridRect sel = Selection();
    ClearRect(std::min(sel.Left, sel.Right), std::min(sel.Top, sel.Bottom), std::max(sel.Left, sel.Right),
              std::max(sel.Top, sel.Bottom));
  }
}

void TZadIrururOziz::ColorRect(int ACol1, int ARow1, int ACol2, int ARow2, TColor AColor) {
  for (int c = std::max(0, ACol1); c <= ACol2 && c < TotalColCount(); ++c)
    for (int r = std::max(0, ARow1); r <= ARow2 && r < RowCount(); ++r) SetColors(c, r, AColor);
}

void TZadIrururOziz::TrimRect(int ACol1, int ARow1, int ACol2, int ARow2) {
  for (int r = std::max(0, ARow1); r <= ARow2 && r < RowCount(); ++r) {
    for (int c = std::max(0, ACol1); c <= ACol2; ++c) {
      const int store_col = FSaveHiddenCells ? RealColIndex(c) : c;
      const QString text = GetGridCell(store_col, r);
      const QString trimmed = Trim_Blanks_And_Controls(text);
      if (trimmed != text) SetGridCell(store_col, r, trimmed);
    }
  }
  InvalidateGrid();
}

// ---- merging by content

void TZadIrururOziz::MergeColumnCells(int ColIndex, bool MainMerge) {
  const int last = RowCount() - FFixedFooters - 1;
  int start = FixedRows();
  while (start <= last) {
    int end = start;
    const QString text = GetCellEx(ColIndex, start);
    while (end + 1 <= last && GetCellEx(ColIndex, end + 1) == text && (MainMerge || RowSpanIdentical(start, end + 1)))
      ++end;
    if (end > start) MergeCells(ColIndex, start, 1, end - start + 1);
    start = end + 1;
  }
}

void TZadIrururOziz::MergeRowCells(int RowIndex, bool MainMerge) {
  const int last = ColCount() - FFixedRightCols - 1;
  int start = FixedCols();
  while (start <= last) {
    int end = start;
    const QString text = GetCellEx(start, RowIndex);
    while (end + 1 <= last && GetCellEx(end + 1, RowIndex) == text && (MainMerge || ColSpanIdentical(start, end + 1)))
      ++end;
    MergeCells(start, RowIndex, end - start + 1, 1);
    start = end + 1;
  }
}

void TZadIrururOziz::SplitColumnCells(int ColIndex) {
  int row = 0;
  while (row < RowCount() - FFixedFooters - 1) {
    if (IsYMergedCell(ColIndex, row)) {
      const QPoint base = BaseCell(ColIndex, row);
      const int span = CellSpan(ColIndex, row).y();
      SplitCells(ColIndex, row);
      row = base.y() + span + 1;
    } else {
      ++row;
    }
  }
}

void TZadIrururOziz::SplitRowCells(int RowIndex) {
  int col = 0;
  while (col < ColCount() - FFixedRightCols - 1) {
    if (IsMergedCell(col, RowIndex)) {
      const QPoint base = BaseCell(col, RowIndex);
      const int span = CellSpan(col, RowIndex).x();
      SplitCells(col, RowIndex);
      col = base.x() + span + 1;
    } else {
      ++col;
    }
  }
}

void TZadIrururOziz::SplitAllCells() {
  for (int r = 0; r < RowCount(); ++r)
    for (const auto& cell : Store().Row_Cells(r))
      if (cell.props && cell.props->IsBaseCell() && IsMergedCell(cell.col, r)) SplitCells(cell.col, r);
}

void TZadIrururOziz::MergeCols(int ColIndex1, int ColIndex2, const QString& Separator) {
  End_Groupings_Before_Merge(ColIndex1, ColIndex2);
  const auto merged = [&](const QString& a, const QString& b) { return (a + Separator + b).trimmed(); };
  // A caption's value is its group's, no data of the columns.
  std::vector<char> caption(size_t(std::max(Store().Row_Extent(), RowCount())), 0);
  std::vector<char> hidden_caption(FGridItems.size(), 0);
  Visit_Captions(
      [&](int, int row, int record) { (row >= 0 ? caption[size_t(row)] : hidden_caption[size_t(record)]) = 1; });
  for (int r = FixedRows(); r < RowCount(); ++r)
    if (!caption[size_t(r)])
      SetCellEx(ColIndex1, r, merged(Undecorated_Text(ColIndex1, r), Undecorated_Text(ColIndex2, r)));
  // The rows out of the display merge as well: hidden and filtered rows in
  // their records, the rows a RowCount cut keeps past the end in the store.
  if (ColIndex1 >= 0 && ColIndex2 >= 0 && ColIndex1 != ColIndex2) {
    for (size_t k = 0; k < FGridItems.size(); ++k) {
      const auto& record = FGridItems[k];
      if (record->Idx() < FixedRows() || hidden_caption[k]) continue;
      const size_t i1 = record->Items.Find(ColIndex1), i2 = record->Items.Find(ColIndex2);
      const QString a = i1 == Cell_Store::Detached_Row::npos ? QString() : record->Items.Text(i1);
      const QString b = i2 == Cell_Store::Detached_Row::npos ? QString() : record->Items.Text(i2);
      record->Items.Set_Col_Text(ColIndex1, merged(a, b));
      Store().Record_Written(ColIndex1);
    }
    for (int s = RowCount(); s < Store().Row_Extent(); ++s)
      if (!caption[size_t(s)])
        Store().Set_Text(ColIndex1, s, merged(Store().Text(ColIndex1, s), Store().Text(ColIndex2, s)));
  }
  RemoveCols(ColIndex2, 1);
}

// ---- queries

bool TZadIrururOziz::IsCell(const QString& SubStr, int& ACol, int& ARow) {
  for (int r = 0; r < RowCount(); ++r) {
    for (int c = 0; c < ColCount(); ++c) {
      if (GetGridCell(RealColIndex(c), r) == SubStr) {
        ACol = c;
        ARow = r;
        return true;
      }
    }
  }
  return false;
}

bool TZadIrururOziz::IsWideCell(int ACol, int ARow) { return GetCellEx(ACol, ARow).startsWith(QLatin1String("|\\")); }

TGridRect TZadIrururOziz::UsedCells() {
  bool any = false;
  TGridRect used{0, 0, 0, 0};
  for (int r = 0; r < RowCount(); ++r) {
    for (int c = 0; c < ColCount(); ++c) {
      if (GetCellEx(RealColIndex(c), r).isEmpty()) continue;
      if (!any) {
        used = TGridRect{c, r, c, r};
        any = true;
      } else {
        used.Left = std::min(used.Left, c);
        used.Top = std::min(used.Top, r);
        used.Right = std::max(used.Right, c);
        used.Bottom = std::max(used.Bottom, r);
      }
    }
  }
  return used;
}
