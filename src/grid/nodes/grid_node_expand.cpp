// Expanding and contracting row groups of TZadIrururOziz. A contracted
// group's rows (the node row's followers) are hidden rows: they leave the
// grid into hidden-row records by their real index and come back from them.
// A contracted group inside a group being contracted is marked expanded: its
// rows are hidden already and return with the outer group.
#include <QWidget>
#include <algorithm>
#include <climits>
#include <utility>

#include "grid/core/zad_irurur_oziz.h"

namespace {

// Ends update mode however the operation leaves.
class Update_Scope {
 public:
  explicit Update_Scope(TZadIrururOziz& grid, bool active = true) : grid_(grid), active_(active) {
    if (active_) grid_.BeginUpdate();
  }
  ~Update_Scope() {
    if (active_) grid_.EndUpdate();
  }
  Update_Scope(const Update_Scope&) = delete;
  Update_Scope& operator=(const Update_Scope&) = delete;

 private:
  TZadIrururOziz& grid_;
  bool active_;
};

}  // namespace

namespace {

// A node row coming back shows expanded, whatever mark it was hidden with
// (a contracted node hidden by other means inside a contracted group).
void Mark_Expanded(TGridItem& item) {
  const size_t cell = item.Items.Find(0);
  if (cell == Cell_Store::Detached_Row::npos) return;
  if (TCellProperties* props = item.Items.Props(cell))
    if (auto* node = dynamic_cast<TCellGraphic*>(props->GraphicObject()); node && node->CellType == ctNode)
      node->CellBoolean = false;
}

// The last hidden row of a group of Node.CellIndex rows whose node row is
// real row Real: its rows, or fewer, ending before the next row shown
// (real row Next_Real); rows hidden otherwise after it stay hidden.
int Counted_Group_End(const TCellGraphic& Node, int Real, int Next_Real) {
  return std::min(Next_Real - 1, Real + Node.CellIndex - 1);
}

}  // namespace

int TZadIrururOziz::Hidden_Group_End(int ARow, const TCellGraphic& Node) {
  // The group's hidden rows lie between the node row and the next row shown;
  // rows hidden otherwise (a filter) after the group's last row stay hidden.
  const int next = Node.CellIndex > 0 ? ARow + 1 : Group_End(ARow, Node);
  const int next_real = next < RowCount() ? RealRowIndex(next) : TotalRowCount();
  return Node.CellIndex > 0 ? Counted_Group_End(Node, RealRowIndex(ARow), next_real) : next_real - 1;
}

bool TZadIrururOziz::Expand_Node(int ARowReal) {
  if (ARowReal < 0 || ARowReal >= TotalRowCount() || IsHiddenRow(ARowReal)) return false;
  const int r = DisplRowIndex(ARowReal);
  TCellGraphic* node = Node_At(r);
  if (!node || !node->CellBoolean) return false;
  node->CellBoolean = false;
  const int last_real = Hidden_Group_End(r, *node);
  const int row = Row(), top = TopRow();
  const bool disjunct = FMouseActions->DisjunctRowSelect();
  const TGridOptions options = Options();
  FMouseActions->SetDisjunctRowSelectDirect(false);
  SetOptions(options & ~goRowSelect);
  {
    Update_Scope update(*this, FControlList.Count() == 0);
    if (last_real > ARowReal) UnHideRows(ARowReal + 1, last_real);
    SetOptions(options);
    if (Row() != row) FocusCell(Col(), row);
    SetTopRow(top);
    FMouseActions->SetDisjunctRowSelectDirect(disjunct);
  }
  RepaintCell(0, r);
  return true;
}

void TZadIrururOziz::Contract_Others(int ARowReal) {
  // The groups enclosing the node stay open, or the node itself would go.
  std::vector<int> keep{ARowReal};
  for (int q = DisplRowIndex(ARowReal);;) {
    const int outer = GetParentRow(q);
    if (outer < 0 || outer == q) break;
    keep.push_back(RealRowIndex(outer));
    q = outer;
  }
  for (int r = FixedRows(); r < RowCount(); ++r) {
    const TCellGraphic* node = Node_At(r);
    if (!node || node->CellBoolean) continue;
    const int real = RealRowIndex(r);
    if (std::find(keep.begin(), keep.end(), real) == keep.end()) ContractNode(real);
  }
}

bool TZadIrururOziz::Expand_Nodes_In(int From, int To) {
  if (!HasNodes()) return false;
  for (int d = std::max(From, FixedRows()); d < To && d < RowCount(); ++d)
    if (const TCellGraphic* node = Node_At(d); node && node->CellBoolean) return Expand_Node(RealRowIndex(d));
  return false;
}

void TZadIrururOziz::Expand_Nodes_At_Both(int& ARow1, int& ARow2) {
  const int real1 = RealRowIndex(ARow1), real2 = RealRowIndex(ARow2);
  const bool opened1 = Expand_Nodes_In(ARow1, ARow1 + 1);
  const bool opened2 = Expand_Nodes_In(ARow2, ARow2 + 1);
  if (opened1 || opened2) {
    ARow1 = DisplRowIndex(real1);
    ARow2 = DisplRowIndex(real2);
  }
}

void TZadIrururOziz::ExpandNode(int ARowReal) {
  if (ARowReal < 0 || ARowReal >= TotalRowCount() || IsHiddenRow(ARowReal)) return;
  if (!Node_At(DisplRowIndex(ARowReal))) return;
  if (FCellNode.ExpandOne()) Contract_Others(ARowReal);
  Expand_Node(ARowReal);
}

void TZadIrururOziz::ContractNode(int ARowReal) {
  if (ARowReal < 0 || ARowReal >= TotalRowCount() || IsHiddenRow(ARowReal)) return;
  const int r = DisplRowIndex(ARowReal);
  TCellGraphic* node = Node_At(r);
  if (!node || node->CellBoolean) return;
  HideInplaceEdit();
  const bool force_sel = FForceSel;
  FForceSel = true;
  node->CellBoolean = true;
  const int end = Group_End(r, *node);
  const int last_real = node->CellIndex > 0 ? std::min(ARowReal + node->CellIndex, TotalRowCount()) - 1
                                            : (end < RowCount() ? RealRowIndex(end) : TotalRowCount()) - 1;
  // Contracted groups inside come back with this one: they show expanded.
  for (int s = r + 1; s < RowCount() && RealRowIndex(s) <= last_real; ++s) {
    TCellGraphic* inner = Node_At(s);
    if (!inner || !inner->CellBoolean) continue;
    inner->CellBoolean = false;
    const int index = FControlList.ControlIndex(1, RealRowIndex(s) + 1);
    if (index >= 0)
      if (auto* widget = qobject_cast<QWidget*>(FControlList.GetControl(index)->Control())) widget->hide();
  }
  // The rows hidden already (those of contracted groups inside) stay in
  // their records; the others join them.
  if (last_real > ARowReal) HideRows(ARowReal + 1, last_real);
  FForceSel = force_sel;
  RepaintCell(0, DisplRowIndex(ARowReal));
}

void TZadIrururOziz::Unhide_Records(std::vector<std::pair<int, int>> Ranges) {
  if (Ranges.empty() || FGridItems.empty()) return;
  const Node_Rows_Stay node_rows(*this);
  const Rows_Out_Scope blocks(*this, Show_Road::Expand_Records);
  if (!std::is_sorted(Ranges.begin(), Ranges.end())) std::sort(Ranges.begin(), Ranges.end());
  // Records are mostly in index order: then the ranges are walked along with
  // them instead of searched for each record. The walk answers rightly for
  // as long as the indexes seen rise, so it gives way to a search at the
  // first one that falls; the records are read once, as they are taken.
  constexpr size_t Record_Ahead = 16;
  bool records_sorted = true;
  int last_idx = INT_MIN;
  size_t range = 0;
  auto in_ranges = [&](int idx) {
    if (records_sorted && idx < last_idx) records_sorted = false;
    last_idx = idx;
    if (records_sorted) {
      while (range < Ranges.size() && Ranges[range].second < idx) ++range;
      return range < Ranges.size() && Ranges[range].first <= idx;
    }
    auto it = std::upper_bound(Ranges.begin(), Ranges.end(), std::pair{idx, INT_MAX});
    return it != Ranges.begin() && idx <= std::prev(it)->second;
  };
  // The real rows of the rows shown, before any record leaves.
  const int shown = RowCount();
  std::vector<int> real_of(static_cast<size_t>(shown));
  for (int d = 0; d < shown; ++d) real_of[size_t(d)] = RealRowIndex(d);
  // The records that stay close up in place, so the record list keeps its
  // block for the next contraction.
  std::vector<std::unique_ptr<TGridItem>> restore =
      FGridItems.Take_If([&](const TGridItem& item) { return in_ranges(item.Idx()); });
  Hidden_Changed();
  if (restore.empty()) return;
  // Records taken in order from records in order are in order.
  const auto by_idx = [](const auto& a, const auto& b) { return a->Idx() < b->Idx(); };
  if (!records_sorted && !std::is_sorted(restore.begin(), restore.end(), by_idx))
    std::stable_sort(restore.begin(), restore.end(), by_idx);
  // Rows in real order, merged from the bottom into the grown grid.
  Insert_Platform_Rows(shown, int(restore.size()));
  std::vector<bool> restored(size_t(RowCount()), false);  // the rows that came back
  int src = shown - 1, rec = int(restore.size()) - 1;
  // The records lie apart from the rows: each is asked for, then its
  // cells and properties (Mark_Expanded reads them), a few steps before the
  // walk reaches it.
  constexpr size_t Cells_Ahead = 8;
  for (int dst = RowCount() - 1; rec >= 0; --dst) {
    if (size_t(rec) >= Record_Ahead) __builtin_prefetch(restore[size_t(rec) - Record_Ahead].get());
    if (size_t(rec) >= Cells_Ahead) {
      const Cell_Store::Detached_Row& ahead = restore[size_t(rec) - Cells_Ahead]->Items;
      __builtin_prefetch(ahead.Block());
      __builtin_prefetch(ahead.First_Props());
    }
    if (src < 0 || restore[size_t(rec)]->Idx() > real_of[size_t(src)]) {
      TGridItem& item = *restore[size_t(rec)];
      Mark_Expanded(item);
      Store().Attach_Row(dst, std::move(item.Items));
      SetRowHeights(dst, item.Height);
      restored[size_t(dst)] = true;
      --rec;
    } else {
      if (dst != src) {
        // dst is free (its row moved down already, or new and empty).
        Store().Swap_Rows(src, dst);
        SetRowHeights(dst, RowHeights(src));
      }
      --src;
    }
  }
  // A selection by display row stays with its rows: the rows coming back
  // come in unselected at their places.
  if (!FMouseActions->RowSelectPersistent()) Insert_Row_Select_Marked(restored);
  Row_Count_Written(RowCount());
  if (FControlList.Count() > 0) CellControlsUpdate(false);
}

void TZadIrururOziz::ExpandAll() { Expand_All(nullptr); }

std::vector<TZadIrururOziz::Shown_Node> TZadIrururOziz::Shown_Nodes() {
  std::vector<Shown_Node> nodes;
  // The shared row check box stands in column 0 of every row: no node shows.
  if (MouseActions().HotmailRowSelect()) return nodes;
  const int first = FixedRows(), shown = RowCount();
  // A follow under way may have left the kept rows stale: it walks them
  // again itself once its rows stand.
  if (!FNodeSpansByMap && (FNodeRowsScopes == 0 || Node_Rows_Current())) {
    Keep_Node_Rows_Current();
    nodes.reserve(FNodeRows.size());
    // Kept in real order, which is display order; nodes in hidden rows'
    // records and past the end are passed over. The hidden rows are walked
    // beside them: a search of the hidden row index for each node cost
    // more than the walk of column 0 it saves.
    static const std::vector<int> none;
    const std::vector<int>& hidden = FGridItems.empty() ? none : Hidden_Sorted();
    size_t below = 0;
    for (const Node_Row& row : FNodeRows) {
      while (below < hidden.size() && hidden[below] < row.Real) ++below;
      if (below < hidden.size() && hidden[below] == row.Real) continue;
      // As DisplRowIndex: less every entry below, a row hidden twice twice.
      const int r = row.Real - int(below);
      if (r >= first && r < shown) nodes.push_back(Shown_Node{r, row.Real, row.Node});
    }
    return nodes;
  }
  for (int r = first; r < shown; ++r) {
    Store().Prefetch_Ahead(0, r);
    if (TCellGraphic* node = Node_At(r)) nodes.push_back(Shown_Node{r, RealRowIndex(r), node});
  }
  return nodes;
}

bool TZadIrururOziz::Expand_All(std::vector<Shown_Node>* nodes) {
  const int row = Row(), top = TopRow();
  bool rows_stayed = true;
  {
    Update_Scope update(*this);
    // The groups in view that are contracted; the rows of every other
    // contracted group lie inside one of them, and the nodes among those
    // rows are marked expanded as they come back.
    std::vector<std::pair<int, int>> ranges;
    const int shown = RowCount();
    std::vector<Shown_Node> found = Shown_Nodes();
    ranges.reserve(found.size());
    // The nodes lie apart from the list: each is asked for a few steps ahead.
    constexpr size_t Node_Ahead = 16;
    for (size_t i = 0; i < found.size(); ++i) {
      if (i + Node_Ahead < found.size()) __builtin_prefetch(found[i + Node_Ahead].Node);
      const Shown_Node& at = found[i];
      if (!at.Node->CellBoolean) continue;
      at.Node->CellBoolean = false;
      int last;
      if (at.Node->CellIndex > 0) {
        // The next row's real row read off the list when it is the next node.
        const int next = at.Row + 1;
        const int next_real = i + 1 < found.size() && found[i + 1].Row == next ? found[i + 1].Real
                              : next < shown                                   ? RealRowIndex(next)
                                                                               : TotalRowCount();
        last = Counted_Group_End(*at.Node, at.Real, next_real);
      } else {
        last = Hidden_Group_End(at.Row, *at.Node);
      }
      if (last > at.Real) ranges.emplace_back(at.Real + 1, last);
    }
    Unhide_Records(std::move(ranges));
    rows_stayed = RowCount() == shown;
    if (nodes && rows_stayed) *nodes = std::move(found);
    if (Row() != row) FocusCell(Col(), row);
    SetTopRow(top);
  }
  return rows_stayed;
}

void TZadIrururOziz::ContractAll() {
  {
    Update_Scope update(*this);
    std::vector<Shown_Node> nodes;
    if (!Expand_All(&nodes)) nodes = Shown_Nodes();
    std::vector<bool> rows(size_t(RowCount()), false);
    bool any = false;
    // The outermost groups close, those inside them go with them.
    constexpr size_t Node_Ahead = 16;
    int next = FixedRows();
    for (size_t i = 0; i < nodes.size(); ++i) {
      if (i + Node_Ahead < nodes.size()) __builtin_prefetch(nodes[i + Node_Ahead].Node);
      const int r = nodes[i].Row;
      if (r < next) continue;
      TCellGraphic& node = *nodes[i].Node;
      node.CellBoolean = true;
      const int end = Group_End(r, node);
      for (int k = r + 1; k < end && k < RowCount(); ++k) rows[size_t(k)] = any = true;
      next = std::max(end, r + 1);
    }
    if (any) Hide_Marked_Rows(std::move(rows));
  }
}
