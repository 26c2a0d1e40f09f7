// What TZadIrururOziz keeps per real column beside the cells, and what it
// keeps by column number elsewhere: the hidden and filtered rows' records
// (cells in column order), the undo list's column keys, the cell controls,
// the sort column and sort indexes, the filter conditions, the columns
// merged by content, the stretched column, the header texts, the column
// order, the grouping's column and its sub-group columns, the widths
// zooming goes back to, find's found column; the merged blocks once the
// cells moved; and what is kept by display column (the column selection,
// the HTML export's widths, the widths a size change scales from and the
// last print's widths). Every column operation calls Follow_Columns once,
// so that none is left behind.
#include <QWidget>
#include <algorithm>

#include "grid/core/zad_irurur_oziz.h"
#include "grid/filter/filter_collection.h"
#include "grid/undo/zad_grid_undo_redo.h"

namespace {

// A list by real column after a column operation: entry c goes to Map(c)
// (-1: it leaves), the new and vacated entries hold Fill.
template <typename T, typename Map>
std::vector<T> Moved_List(const std::vector<T>& List, Map map, T Fill) {
  std::vector<T> moved(List.size(), Fill);
  for (size_t c = 0; c < List.size(); ++c) {
    const int to = map(int(c));
    if (to < 0) continue;
    if (size_t(to) >= moved.size()) moved.resize(size_t(to) + 1, Fill);
    moved[size_t(to)] = List[c];
  }
  while (!moved.empty() && moved.back() == Fill) moved.pop_back();
  return moved;
}

// The sub-group column a node names (its cell value), or nullptr for any
// other object.
TCellGraphic* Sub_Group_Node(const TCellProperties* Props) {
  if (!Props) return nullptr;
  auto* node = dynamic_cast<TCellGraphic*>(Props->GraphicObject());
  if (!node || node->CellType != ctNode || !node->CellVar.isValid() || node->CellVar.toInt() < 0) return nullptr;
  return node;
}

}  // namespace

void TZadIrururOziz::Follow_Columns(const Column_Move& M) {
  const auto map = [&M](int c) { return M.Map(c); };
  // The merged blocks once the cells moved (Place_Captions).
  FMergesToFollow = M;
  // The captions' values are put back in place once the columns moved.
  Plan_Caption_Places(M);
  // Column 0's node objects and levels are the rows': they stay.
  Take_Row_Marks(M);
  // Group's own removal of its column and UnGroup's insertion of it.
  const bool grouping = FIsGrouping && M.Count == 1 && M.First == FGroupColumn;
  if (grouping && M.What == M.Remove) Park_Group_Column(M.First);

  // Hidden and filtered rows hold their cells by column, as the store does.
  for (const auto& record : FGridItems) {
    if (M.What == M.Remove)
      record->Items.Remove_Columns(M.First, M.Count);
    else if (!record->Items.empty())
      record->Items.Map_Columns(map);
  }

  // The undo list's keys; an edit of a column that leaves goes from the list.
  if (!FColKeys.empty()) {
    std::vector<int> gone;
    if (M.What == M.Remove)
      for (int c = M.First; c < M.First + M.Count && c < int(FColKeys.size()); ++c)
        if (FColKeys[size_t(c)] > 0) gone.push_back(FColKeys[size_t(c)]);
    FColKeys = Moved_List(FColKeys, map, 0);
    col_keys_dirty_ = true;
    if (!gone.empty() && UndoRedo()) UndoRedo()->Forget_Columns(gone);
  }

  // A control in a column that leaves goes with it.
  for (int i = FControlList.Count() - 1; i >= 0; --i) {
    TControlItem* item = FControlList.GetControl(i);
    if (const int to = M.Map(item->X()); to >= 0) {
      item->SetX(to);
      continue;
    }
    if (auto* widget = qobject_cast<QWidget*>(item->Control())) widget->hide();
    FControlList.RemoveControl(i);
  }

  // Sorting: a sort column that leaves leaves the grid unsorted on it.
  if (FSortSettings.Column >= 0) FSortSettings.Column = M.Map(FSortSettings.Column);
  for (int i = FSortIndexes.Count() - 1; i >= 0; --i) {
    if (const int to = M.Map(FSortIndexes.GetSortColumns(i)); to >= 0)
      FSortIndexes.SetSortColumns(i, to);
    else
      FSortIndexes.Delete(i);
  }

  // Filter conditions are kept by real column; those of a column that
  // leaves go (the rows they hid stay hidden until the filter is removed).
  if (FFilter)
    for (int i = FFilter->Count() - 1; i >= 0; --i) {
      if (const int to = M.Map(FFilter->Items(i)->Column()); to >= 0)
        FFilter->Items(i)->SetColumn(to);
      else
        FFilter->Delete(i);
    }
  // The columns sorting skips are named by real column.
  for (int i = FIgnoreColumns.Count() - 1; i >= 0; --i) {
    if (const int to = M.Map(FIgnoreColumns.GetInteger(i)); to >= 0)
      FIgnoreColumns.SetInteger(i, to);
    else
      FIgnoreColumns.Delete(i);
  }

  // The columns merged by content are named by real column.
  if (FMergedColumns.Count() > 0) {
    std::vector<int> merged;
    for (int i = 0; i < FMergedColumns.Count(); ++i)
      if (const int to = M.Map(FMergedColumns.GetInteger(i)); to >= 0) merged.push_back(to);
    // The merged cells moved with the store: nothing to merge again.
    const auto changed = std::move(FMergedColumns.OnChange);
    FMergedColumns.Clear();
    for (int c : merged) FMergedColumns.Add(c);
    FMergedColumns.OnChange = changed;
  }

  // The stretched column is named by index (-1: the last, whichever).
  if (const int stretch = FColumnSize.StretchColumn(); stretch >= 0)
    if (const int to = M.Map(stretch); to >= 0) FColumnSize.SetStretchColumn(to);
  // The header texts are listed by column.
  if (!FColumnHeaders.isEmpty()) {
    std::vector<QString> headers(FColumnHeaders.begin(), FColumnHeaders.end());
    headers = Moved_List(headers, map, QString());
    FColumnHeaders = QStringList(headers.begin(), headers.end());
  }

  // Find goes on from the column it found.
  Follow_Search_Column(M);
  // An open header editor writes into its own column's header.
  Follow_Fixed_Editors(M);

  Follow_Columns_Order(M);
  Follow_Columns_By_Display(M);
  Follow_Columns_Grouping(M);
  if (grouping && M.What == M.Insert) Unpark_Group_Column(M.First);
}

void TZadIrururOziz::Follow_Merged_Blocks() {
  if (!FMergesToFollow) return;
  const Column_Move M = *FMergesToFollow;
  FMergesToFollow.reset();
  Store().Follow_Merges(false, M);
  for (const auto& record : FGridItems) Store().Follow_Merges(record->Items, record->Idx(), M);
  if (M.What == M.Remove && Store().Holds_Blocks()) Store().Forget_Held_Blocks_Gone(Records_Cells());
  // The blocks are laid out last: a control in one of their cells goes on
  // it now.
  Cells_Laid_Out();
}

void TZadIrururOziz::Park_Group_Column(int Col) {
  Parked_Column parked;
  parked.Sort_Column = FSortSettings.Column == Col;
  for (int i = 0; i < FSortIndexes.Count(); ++i)
    if (FSortIndexes.GetSortColumns(i) == Col) parked.Sort_Indexes.emplace_back(i, FSortIndexes.GetSortDirections(i));
  if (FFilter)
    for (int i = 0; i < FFilter->Count(); ++i)
      if (FFilter->Items(i)->Column() == Col) {
        parked.Conditions.emplace_back();
        parked.Conditions.back().Assign(FFilter->Items(i));
        parked.Conditions.back().SetMethod(FFilter->Items(i)->Method());
      }
  if (size_t(Col) < FColKeys.size()) {
    parked.Col_Key = FColKeys[size_t(Col)];
    // Its undo items stay: the column comes back.
    FColKeys[size_t(Col)] = 0;
    col_keys_dirty_ = true;
  }
  for (int i = 0; i < FMergedColumns.Count(); ++i)
    if (FMergedColumns.GetInteger(i) == Col) parked.Merged = true;
  if (IsHiddenColumn(Col)) {
    if (const auto kept = FHiddenColumnEntries.find(Col); kept != FHiddenColumnEntries.end())
      parked.Display_Entries = kept->second;
  } else {
    const int d = DisplColIndex(Col);
    parked.Display_Entries.Selected = size_t(d) < FColSelect.size() && FColSelect[size_t(d)];
    parked.Display_Entries.Html_Width =
        d < FHTMLSettings.ColWidths().Count() ? FHTMLSettings.ColWidths().GetInteger(d) : 0;
  }
  // Zoomed, the width kept for level 0; else the width it has.
  parked.Zoom_Factor = ZoomFactor();
  if (ZoomFactor() == 0)
    parked.Unzoomed_Width = GetAllColWidths(Col);
  else if (size_t(Col) < FUnzoomedWidths.size())
    parked.Unzoomed_Width = FUnzoomedWidths[size_t(Col)];
  FParkedColumn = std::move(parked);
}

void TZadIrururOziz::Unpark_Group_Column(int Col) {
  if (!FParkedColumn) return;
  const Parked_Column parked = std::move(*FParkedColumn);
  FParkedColumn.reset();
  if (parked.Sort_Column) FSortSettings.Column = Col;
  for (const auto& [place, ascending] : parked.Sort_Indexes) {
    FSortIndexes.AddIndex(Col, ascending);
    // Back to its place among the keys.
    const int last = FSortIndexes.Count() - 1, at = std::min(place, last);
    const int value = FSortIndexes.GetInteger(last);
    FSortIndexes.Delete(last);
    FSortIndexes.Insert(at, value);
  }
  if (FFilter)
    for (const TFilterData& condition : parked.Conditions) {
      TFilterData* back = FFilter->Add();
      back->Assign(&condition);
      back->SetMethod(condition.Method());
      back->SetColumn(Col);
    }
  if (parked.Col_Key > 0) {
    if (FColKeys.size() <= size_t(Col)) FColKeys.resize(size_t(Col) + 1, 0);
    FColKeys[size_t(Col)] = parked.Col_Key;
    col_keys_dirty_ = true;
  }
  if (parked.Merged) {
    const auto changed = std::move(FMergedColumns.OnChange);
    FMergedColumns.Add(Col);
    FMergedColumns.OnChange = changed;
  }
  // The column comes back shown, at the display place after the shown
  // columns left of it.
  int d = 0;
  for (int c = 0; c < Col; ++c)
    if (!IsHiddenColumn(c)) ++d;
  if (parked.Display_Entries.Selected) {
    if (size_t(d) >= FColSelect.size()) FColSelect.resize(size_t(d) + 1, false);
    FColSelect[size_t(d)] = true;
  }
  if (parked.Display_Entries.Html_Width != 0) {
    std::vector<int> widths = FHTMLSettings.ColWidths().Entries();
    if (size_t(d) >= widths.size()) widths.resize(size_t(d) + 1, 0);
    widths[size_t(d)] = parked.Display_Entries.Html_Width;
    FHTMLSettings.ColWidths().Set_Entries(widths);
  }
  if (parked.Unzoomed_Width >= 0) {
    if (ZoomFactor() != 0) {
      if (size_t(Col) >= FUnzoomedWidths.size()) FUnzoomedWidths.resize(size_t(Col) + 1, -1);
      FUnzoomedWidths[size_t(Col)] = parked.Unzoomed_Width;
    }
    // Zoomed to another level meanwhile, the width it left with is that
    // level's: the column comes back as wide as the zoom steps made the
    // others (a step that would leave it no width passes it by).
    if (ZoomFactor() != parked.Zoom_Factor) {
      const int w = parked.Unzoomed_Width + ZoomFactor();
      FGroupWidth = parked.Unzoomed_Width > 0 && w > 0 ? w : parked.Unzoomed_Width;
    }
  }
}

void TZadIrururOziz::Follow_Columns_Order(const Column_Move& M) {
  // Entry p of the column order is the first index of the column now at p:
  // a list of every index once. Moves keep it in HandleColumnMoved; a swap
  // exchanges two entries, a column inserted counts as first standing where
  // it came in, and a removed one's index goes.
  const int count = FColumnOrder.Count();
  if (count == 0 || M.What == M.Move) return;
  std::vector<int> order = FColumnOrder.Entries();
  if (M.What == M.Swap) {
    if (M.First >= count || M.Second >= count) return;
    std::swap(order[size_t(M.First)], order[size_t(M.Second)]);
  } else if (M.What == M.Insert) {
    if (M.First > count) return;
    for (int& v : order)
      if (v >= M.First) v += M.Count;
    for (int k = 0; k < M.Count; ++k) order.insert(order.begin() + M.First + k, M.First + k);
  } else {
    const int last = std::min(count, M.First + M.Count);
    if (M.First >= last) return;
    std::vector<int> gone(order.begin() + M.First, order.begin() + last);
    order.erase(order.begin() + M.First, order.begin() + last);
    std::sort(gone.begin(), gone.end());
    for (int& v : order) v -= int(std::lower_bound(gone.begin(), gone.end(), v) - gone.begin());
  }
  FColumnOrder.Set_Entries(order);
}

std::vector<int> TZadIrururOziz::Display_Column_Map(const Column_Move& M, int& Shown_After) const {
  // Called before the visibility flags move: a column keeps its flag, a
  // column put in is shown.
  const int total = TotalColCount();
  std::vector<char> shown_before(size_t(total), 1);
  for (int r = 0; r < total; ++r) shown_before[size_t(r)] = !IsHiddenColumn(r);
  const auto map = [&M](int c) { return M.Map(c); };
  std::vector<char> shown = Moved_List(shown_before, map, char(1));
  const int total_after = total + (M.What == M.Insert ? M.Count : M.What == M.Remove ? -M.Count : 0);
  shown.resize(size_t(std::max(total_after, 0)), 1);
  std::vector<int> display_of(shown.size(), -1);
  Shown_After = 0;
  for (size_t r = 0; r < shown.size(); ++r)
    if (shown[r]) display_of[r] = Shown_After++;
  std::vector<int> moved;
  for (int r = 0; r < total; ++r) {
    if (!shown_before[size_t(r)]) continue;
    const int to = M.Map(r);
    moved.push_back(to >= 0 && size_t(to) < display_of.size() ? display_of[size_t(to)] : -1);
  }
  return moved;
}

namespace {

// A list by display column after a column operation: entry d goes to
// Display[d] (-1: it leaves), the new and vacated entries hold Fill, and
// the list keeps at least Size entries.
template <typename T>
std::vector<T> Moved_By_Display(const std::vector<T>& List, const std::vector<int>& Display, T Fill, size_t Size) {
  std::vector<T> moved(Size, Fill);
  for (size_t d = 0; d < List.size() && d < Display.size(); ++d) {
    const int to = Display[d];
    if (to < 0) continue;
    if (size_t(to) >= moved.size()) moved.resize(size_t(to) + 1, Fill);
    moved[size_t(to)] = List[d];
  }
  return moved;
}

}  // namespace

void TZadIrururOziz::Follow_Columns_By_Display(const Column_Move& M) {
  int shown_after = 0;
  const std::vector<int> display = Display_Column_Map(M, shown_after);
  Follow_Display_Lists(display, shown_after);
  // The column whose header filter list is open is a display column (the
  // header clicked): it goes where its column shows, and the list closes
  // with a column that leaves.
  if (FFilterCol >= 0) FFilterCol = size_t(FFilterCol) < display.size() ? display[size_t(FFilterCol)] : -1;
  if (!FHiddenColumnEntries.empty()) {
    std::map<int, Hidden_Column_Entries> moved;
    for (const auto& [real, entries] : FHiddenColumnEntries)
      if (const int to = M.Map(real); to >= 0) moved[to] = entries;
    FHiddenColumnEntries = std::move(moved);
  }
  // The widths zooming goes back to are kept by real column.
  Follow_Zoom_Columns(M);
}

void TZadIrururOziz::Follow_Display_Lists(const std::vector<int>& display, int shown_after) {
  // Kept by display column: the disjunct column selection, the widths the
  // HTML export writes, the widths a size change scales from, the last
  // print's widths and offsets.
  if (std::find(FColSelect.begin(), FColSelect.end(), true) != FColSelect.end()) {
    const std::vector<char> selected(FColSelect.begin(), FColSelect.end());
    const std::vector<char> moved = Moved_By_Display(selected, display, char(0), 0);
    std::vector<bool> select(std::max(FColSelect.size(), moved.size()), false);
    std::copy(moved.begin(), moved.end(), select.begin());
    FColSelect = std::move(select);
  }
  if (FHTMLSettings.ColWidths().Count() > 0) {
    std::vector<int> widths = Moved_By_Display(FHTMLSettings.ColWidths().Entries(), display, 0, 0);
    while (!widths.empty() && widths.back() == 0) widths.pop_back();
    FHTMLSettings.ColWidths().Set_Entries(widths);
  }
  if (FOrigColSizes.Count() > 0)
    FOrigColSizes.Set_Entries(
        Moved_By_Display(FOrigColSizes.Entries(), display, DefaultColWidth(), size_t(shown_after)));
  FMaxWidths = Moved_By_Display(FMaxWidths, display, 0, size_t(Print_Columns));
  FIndents = Moved_By_Display(FIndents, display, 0, size_t(Print_Columns));
  FMaxWidths.resize(size_t(Print_Columns));
  FIndents.resize(size_t(Print_Columns));
}

void TZadIrururOziz::Follow_Columns_Grouping(const Column_Move& M) {
  // The group column is out of the grid: it stands between real columns
  // FGroupColumn - 1 and FGroupColumn and comes back there. It stays left
  // of the column right of it, or, when that one moves away, right of the
  // column left of it. Group's own removal and UnGroup's insertion at
  // FGroupColumn leave it where it is.
  if (FGroupColumn > 0 && !FIsGrouping) {
    const int g = FGroupColumn;
    if (M.What == M.Insert) {
      if (M.First < g) FGroupColumn = g + M.Count;
    } else if (M.What == M.Remove) {
      FGroupColumn = g - std::clamp(g - M.First, 0, M.Count);
    } else {
      const bool right_moved = g == M.First || (M.What == M.Swap && g == M.Second);
      FGroupColumn = g < TotalColCount() && !right_moved ? M.Map(g) : M.Map(g - 1) + 1;
    }
    FGroupColumn = std::max(FGroupColumn, 1);
  }
  // Sub-group nodes name their column, wherever their rows are: shown,
  // past the end or in a contracted group's records.
  if (HasNodes()) {
    const auto follow = [&](TCellGraphic* node) {
      if (const int to = M.Map(node->CellVar.toInt()); to >= 0) node->CellVar = to;
      ++FCaptionGeneration;
    };
    Store().Visit_Properties(0, 0, Store().Row_Extent() - 1, [&](int, TCellProperties* props) {
      if (TCellGraphic* node = Sub_Group_Node(props)) follow(node);
    });
    for (const auto& record : FGridItems)
      if (const size_t i = record->Items.Find(0); i != Cell_Store::Detached_Row::npos)
        if (TCellGraphic* node = Sub_Group_Node(record->Items.Props(i))) follow(node);
  }
  for (auto& [id, kept] : FGroupKept) {
    for (auto& [sub, text] : kept.Subs)
      if (const int to = M.Map(sub); to >= 0) sub = to;
    if (kept.Caption >= 0)
      if (const int to = M.Map(kept.Caption); to >= 0) kept.Caption = to;
  }
}

// ---- the undo list's column keys

int TZadIrururOziz::Col_Key(int ACol) {
  if (ACol < 0) return -1;
  if (FColKeys.size() <= size_t(ACol)) FColKeys.resize(size_t(ACol) + 1, 0);
  if (FColKeys[size_t(ACol)] == 0) {
    FColKeys[size_t(ACol)] = ++FLastColKey;
    if (!col_keys_dirty_) {
      col_key_places_.resize(size_t(FLastColKey) + 1, -1);
      col_key_places_[size_t(FLastColKey)] = ACol;
    }
  }
  return FColKeys[size_t(ACol)];
}

int TZadIrururOziz::Col_Of_Key(int Key) const {
  // An undo of a long sequence asks once per cell.
  if (col_keys_dirty_) {
    col_key_places_.assign(size_t(FLastColKey) + 1, -1);
    for (size_t c = 0; c < FColKeys.size(); ++c)
      if (const int key = FColKeys[c]; key > 0 && key <= FLastColKey) col_key_places_[size_t(key)] = int(c);
    col_keys_dirty_ = false;
  }
  return Key > 0 && Key < int(col_key_places_.size()) ? col_key_places_[size_t(Key)] : -1;
}

size_t TZadIrururOziz::Display_Lists_Extent() const {
  // Entries past the shown columns (widths set ahead for the HTML export)
  // close up and open with the others.
  return std::max({size_t(std::max(ColCount(), 0)), FColSelect.size(), size_t(FHTMLSettings.ColWidths().Count()),
                   size_t(FOrigColSizes.Count()), FMaxWidths.size(), FIndents.size()});
}

void TZadIrururOziz::Column_Leaves_Display(int Real, int D) {
  Hidden_Column_Entries& kept = FHiddenColumnEntries[Real];
  kept.Selected = size_t(D) < FColSelect.size() && FColSelect[size_t(D)];
  kept.Html_Width = D < FHTMLSettings.ColWidths().Count() ? FHTMLSettings.ColWidths().GetInteger(D) : 0;
  std::vector<int> display(Display_Lists_Extent());
  for (size_t d = 0; d < display.size(); ++d) display[d] = int(d) < D ? int(d) : int(d) == D ? -1 : int(d) - 1;
  Follow_Display_Lists(display, ColCount() - 1);
}

void TZadIrururOziz::Column_Joins_Display(int Real, int D) {
  std::vector<int> display(Display_Lists_Extent());
  for (size_t d = 0; d < display.size(); ++d) display[d] = int(d) < D ? int(d) : int(d) + 1;
  Follow_Display_Lists(display, ColCount() + 1);
  const auto kept = FHiddenColumnEntries.find(Real);
  if (kept == FHiddenColumnEntries.end()) return;
  if (kept->second.Selected) {
    if (size_t(D) >= FColSelect.size()) FColSelect.resize(size_t(D) + 1, false);
    FColSelect[size_t(D)] = true;
  }
  if (kept->second.Html_Width != 0) {
    std::vector<int> widths = FHTMLSettings.ColWidths().Entries();
    if (size_t(D) >= widths.size()) widths.resize(size_t(D) + 1, 0);
    widths[size_t(D)] = kept->second.Html_Width;
    FHTMLSettings.ColWidths().Set_Entries(widths);
  }
  FHiddenColumnEntries.erase(kept);
}
