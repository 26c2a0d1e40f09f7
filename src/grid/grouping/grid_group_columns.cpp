// What a column operation does to the grouping of TZadIrururOziz: a
// caption holds its group's value in column 1, a sub-caption in the column
// right of its sub-group column, wherever the caption row is kept (shown,
// hidden, in a contracted group, past the end); UnGroup and SubUnGroup read
// the values there. After the columns moved, each value goes back to its
// place and a merged caption is merged from there to the last column
// again. A sub-grouping whose column leaves, is merged, or whose captions
// would have no column right of it, ends first; a ColCount cut over the
// group column's place ends the grouping; a grouped grid keeps a column
// beside the fixed one.
#include <algorithm>
#include <set>

#include "grid/core/zad_irurur_oziz.h"

void TZadIrururOziz::Visit_Captions(const std::function<void(int Kind, int Row, int Record)>& visit) {
  if (!HasNodes()) return;
  // The caption a column-0 object makes: -1 a group's, the sub-group column
  // for a sub-group's, -2 none.
  const auto Caption_Of = [](const TCellProperties* Props) {
    return Props ? Caption_Kind(dynamic_cast<const TCellGraphic*>(Props->GraphicObject())) : -2;
  };
  Store().Visit_Properties(0, 0, Store().Row_Extent() - 1, [&](int s, TCellProperties* props) {
    if (const int kind = Caption_Of(props); kind > -2) visit(kind, s, -1);
  });
  for (size_t i = 0; i < FGridItems.size(); ++i) {
    const Cell_Store::Detached_Row& cells = FGridItems[i]->Items;
    if (const size_t at = cells.Find(0); at != Cell_Store::Detached_Row::npos)
      if (const int kind = Caption_Of(cells.Props(at)); kind > -2) visit(kind, -1, int(i));
  }
}

std::vector<int> TZadIrururOziz::Sub_Group_Columns() {
  std::set<int> subs;
  Visit_Captions([&](int kind, int, int) {
    if (kind >= 0) subs.insert(kind);
  });
  return {subs.begin(), subs.end()};
}

QString TZadIrururOziz::Caption_Text(int Col, int Row, int Record) const {
  if (Record < 0) return Store().Text(Col, Row);
  const Cell_Store::Detached_Row& cells = FGridItems[size_t(Record)]->Items;
  const size_t i = cells.Find(Col);
  return i == Cell_Store::Detached_Row::npos ? QString() : cells.Text(i);
}

void TZadIrururOziz::Set_Caption_Text(int Col, int Row, int Record, const QString& Text) {
  if (Record < 0)
    Store().Set_Text(Col, Row, Text);
  else
    FGridItems[size_t(Record)]->Items.Set_Col_Text(Col, Text);
}

bool TZadIrururOziz::Make_Way_For_Removal(int First, int Count) {
  if (FIsGrouping) return true;
  const int after = TotalColCount() - Count;
  // A grouped grid keeps a column beside the fixed one: its captions show
  // their values there.
  if (FGroupColumn > 0 && after < 2) return false;
  const Column_Move move{Column_Move::Remove, First, 0, Count};
  for (int sub : Sub_Group_Columns()) {
    const int to = move.Map(sub);
    if (to < 0 || to + 1 >= after) SubUnGroup(sub);
  }
  return true;
}

void TZadIrururOziz::End_Groupings_Before_Merge(int Col1, int Col2) {
  if (FIsGrouping) return;
  // A sub-group column's values stand in its captions: they go back into
  // its cells to be merged.
  for (int sub : Sub_Group_Columns())
    if (sub == Col1 || sub == Col2) SubUnGroup(sub);
}

void TZadIrururOziz::End_Groupings_Before_Cut(int Count) {
  if (FIsGrouping || Count >= ColCount()) return;
  const int after = Count + NumHiddenColumns();
  for (int sub : Sub_Group_Columns())
    if (sub + 1 >= after) SubUnGroup(sub);
  // The group column's place is past the end: it comes back and goes past
  // the end with the columns that stood there.
  if (FGroupColumn > after) UnGroup();
}

void TZadIrururOziz::Plan_Caption_Places(const Column_Move& M) {
  FCaptionPlaces.clear();
  FSubsToEnd.clear();
  if (FIsGrouping) return;
  const int total = TotalColCount() + (M.What == M.Insert ? M.Count : M.What == M.Remove ? -M.Count : 0);
  Visit_Captions([&](int kind, int row, int record) {
    const int value = kind < 0 ? 1 : kind + 1;
    const int to = kind < 0 ? 1 : M.Map(kind) + 1;
    const int from = M.Map(value);
    if (kind >= 0 && to <= 0) return;  // ended before the operation
    if (kind >= 0 && to >= total) {
      // Moved to the last place: no column right of it.
      FSubsToEnd.emplace_back(to - 1, from);
      return;
    }
    // Merged, or to be merged (a sub-caption in the last column merged
    // over that column alone).
    bool merged = FGrouping.MergeHeader();
    if (row >= 0)
      for (const Cell_Store::Cell_Copy& cell : Store().Row_Cells(row))
        merged |= cell.props && (!cell.props->IsBaseCell() || cell.props->CellSpanX() > 0);
    if (const Cell_Store::Detached_Row* cells = record >= 0 ? &FGridItems[size_t(record)]->Items : nullptr)
      for (size_t i = 0; i < cells->size(); ++i)
        merged |= cells->Props(i) && (!cells->Props(i)->IsBaseCell() || cells->Props(i)->CellSpanX() > 0);
    if (from == to && !merged) return;
    FCaptionPlaces.push_back(
        Caption_Place{row, record, from, to, from < 0 ? Caption_Text(value, row, record) : QString(), merged});
  });
}

void TZadIrururOziz::Merge_Caption(int Row, int Record, int Col) {
  if (Record >= 0) {
    Merge_Hidden_Caption(*FGridItems[size_t(Record)], Col);
    return;
  }
  // The old merge goes as a split, so that the new one leaves the merge
  // count as it was; cells it no longer covers are plain.
  const std::vector<Cell_Store::Cell_Copy> cells = Store().Row_Cells(Row);
  for (const Cell_Store::Cell_Copy& cell : cells)
    if (cell.props && cell.props->IsBaseCell() && cell.props->CellSpanX() >= 0 && cell.props->CellSpanY() >= 0)
      Store().SplitCells(cell.col, Row);
  for (const Cell_Store::Cell_Copy& cell : cells) {
    if (!cell.props) continue;
    cell.props->SetIsBaseCell(true);
    cell.props->SetCellSpanX(-1);
    cell.props->SetCellSpanY(-1);
  }
  if (Col >= ColCount() - 1) return;
  MergeCells(Col, Row, ColCount() - Col, 1);
  if (FGrouping.HeaderColor() != clNone) SetColors(Col, Row, FGrouping.HeaderColor());
  if (FGrouping.HeaderColorTo() != clNone) SetColorsTo(Col, Row, FGrouping.HeaderColorTo());
  if (FGrouping.HeaderTextColor() != clNone) SetFontColors(Col, Row, FGrouping.HeaderTextColor());
}

void TZadIrururOziz::Merge_Hidden_Caption(TGridItem& Item, int Col) {
  Cell_Store::Detached_Row& cells = Item.Items;
  for (size_t i = 0; i < cells.size(); ++i)
    if (TCellProperties* props = cells.Props(i)) {
      props->SetIsBaseCell(true);
      props->SetCellSpanX(-1);
      props->SetCellSpanY(-1);
    }
  if (Col >= ColCount() - 1) return;
  Store().Merge_Row_Cells(cells, Item.Idx(), Col, ColCount() - Col);
  TCellProperties* props = cells.Props(cells.Find(Col));
  if (FGrouping.HeaderColor() != clNone) props->SetBrushColor(FGrouping.HeaderColor());
  if (FGrouping.HeaderColorTo() != clNone) props->SetBrushColorTo(FGrouping.HeaderColorTo());
  if (FGrouping.HeaderTextColor() != clNone) props->SetFontColor(FGrouping.HeaderTextColor());
}

void TZadIrururOziz::Place_Captions() {
  Put_Row_Marks();
  // The merged blocks first: a caption's merge is made anew below.
  Follow_Merged_Blocks();
  std::vector<Caption_Place> places = std::move(FCaptionPlaces);
  FCaptionPlaces.clear();
  for (const Caption_Place& place : places) {
    if (place.From != place.To) {
      // The value and what the caption holds in its place change places.
      const QString text = place.From >= 0 ? Caption_Text(place.From, place.Row, place.Record) : place.Text;
      if (place.From >= 0)
        Set_Caption_Text(place.From, place.Row, place.Record, Caption_Text(place.To, place.Row, place.Record));
      Set_Caption_Text(place.To, place.Row, place.Record, text);
    }
    if (place.Merged) Merge_Caption(place.Row, place.Record, place.To);
  }
  std::vector<std::pair<int, int>> ends = std::move(FSubsToEnd);
  FSubsToEnd.clear();
  std::sort(ends.begin(), ends.end());
  ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
  for (const auto& [sub, value] : ends) Sub_Un_Group(sub, value);
}
