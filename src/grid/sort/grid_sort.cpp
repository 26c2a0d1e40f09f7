// The grid's sorts: single column, indexed, inside node groups, and back to
// the unsorted order. The order is computed on row indexes first
// (grid_sort_compare.cpp) and then applied through SortSwapRows, so every
// side list the exchange keeps (cross-reference, heights, selection and
// modified flags, hidden cells) follows the rows. The fixed rows above and
// the fixed footer rows below the data rows never take part.
#include <QElapsedTimer>
#include <type_traits>
#include <unordered_map>

#include "grid/core/floating_footer.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid/memory/scratch_pool.h"
#include "grid/sort/grid_sorter.h"
#include "grid/sort/permutation_cycles.h"

namespace {

// Brings the items to the wanted order by pairwise exchanges: Current[k] is
// the item at position First + k, Wanted[k] the one that should be there.
// One exchange per item out of place (cycle by cycle).
template <typename Swap>
void Walk_To(int First, std::vector<int> Current, const std::vector<int>& Wanted, Swap swap) {
  if (Current.empty()) return;
  const auto [lo, hi] = std::minmax_element(Current.begin(), Current.end());
  std::vector<int> where(size_t(*hi - *lo + 1), -1);
  for (size_t k = 0; k < Current.size(); ++k) where[size_t(Current[k] - *lo)] = int(k);
  const int base = *lo;
  for (size_t k = 0; k < Wanted.size(); ++k) {
    const int want = Wanted[k];
    const int p = where[size_t(want - base)];
    if (p == int(k)) continue;
    swap(First + int(k), First + p);
    const int moved = Current[k];
    Current[size_t(p)] = moved;
    where[size_t(moved - base)] = p;
    Current[k] = want;
    where[size_t(want - base)] = int(k);
  }
}

std::vector<int> Identity(int First, int Last) {
  std::vector<int> v;
  for (int i = First; i <= Last; ++i) v.push_back(i);
  return v;
}

// The shown rows of each open group of the deepest node level among
// First..Last that shows two rows or more below its node row: the runs a
// group sort reorders, each on its own. Empty when there is no node row.
std::vector<std::pair<int, int>> Group_Runs(TZadIrururOziz& Grid, int First, int Last) {
  int deepest = -1;
  for (int r = First; r <= Last; ++r)
    if (Grid.IsNode(r)) deepest = std::max(deepest, Grid.GetNodeLevel(r));
  std::vector<std::pair<int, int>> runs;
  if (deepest < 0) return runs;
  for (int r = First; r <= Last; ++r) {
    if (!Grid.IsNode(r) || Grid.GetNodeState(r) || Grid.GetNodeLevel(r) != deepest) continue;
    // The span counts the group's hidden rows as well: the group ends
    // before the shown row that follows its last real row.
    const int end = Grid.DisplRowIndex(Grid.RealRowIndex(r) + Grid.GetNodeSpan(r));
    const int to = std::min(end - 1, Last);
    if (to > r + 1) runs.emplace_back(r + 1, to);
  }
  return runs;
}

// The runs a sort of the whole grid reorders: all its data rows, or, once
// the rows are gathered under node rows (a grouping), the rows of each
// group among themselves, so that every caption stays over its own rows.
// Group's own sort comes before its captions.
std::vector<std::pair<int, int>> Sort_Runs(TZadIrururOziz& Grid, int First, int Last) {
  if (Grid.HasNodes() && !Grid.IsGrouping()) return Group_Runs(Grid, First, Last);
  return {{First, Last}};
}

}  // namespace

void Grid_Sorter::Apply(TZadIrururOziz& Grid, int L, const std::vector<int>& Order) {
  if (Order.empty()) return;
  // Column 0 goes with its rows (a single-column sort keeps it).
  const auto groups = Grid.FSortSettings.SingleColumn ? std::nullopt : Grid.Groups_Before_Sort(L, Order);
  if (!Apply_At_Once(Grid, L, Order)) {
    ++Grid.FMergesHeld;
    Walk_To(L, Identity(L, L + int(Order.size()) - 1), Order, [&](int a, int b) { Grid.SortSwapRows(a, b); });
    --Grid.FMergesHeld;
    if (!Grid.FSortSettings.SingleColumn) Grid.Store().Follow_Permuted_Rows(L, Order);
  }
  if (groups) Grid.Groups_After_Sort(L, Order, *groups);
}

void Grid_Sorter::Column_0_Stays(TZadIrururOziz& Grid, int Delta) { Grid.FSortColumn0Stays += Delta; }

// What the exchanges of SortSwapRows would leave, done in one pass over
// each per-row list: the store's rows and heights, the cross-reference, the
// modified flags, SortRow and the count of exchanges. Not when an override
// of SortSwapRows must see each exchange, nor for the single-column and
// disjunct-selection exchanges, nor for a cross-reference covering only
// some of the rows.
bool Grid_Sorter::Apply_At_Once(TZadIrururOziz& Grid, int L, const std::vector<int>& Order) {
  const int n = int(Order.size());
  if (L < 0 || L + n > Grid.RowCount() || !Keeps_Own_Swap(Grid) || Grid.FSortSettings.SingleColumn) return false;
  if (Grid.FMouseActions->DisjunctRowSelect() && Grid.FNavigation->MoveRowOnSort()) return false;
  TIntList& xref = Grid.FSortRowXRef;
  if (L < xref.Count() && L + n > xref.Count()) return false;
  for (int row : Order)
    if (row < L || row >= L + n) return false;
  // One exchange per row out of place: a cycle of m rows takes m - 1, so
  // the rows less the cycles, counted on a copy of the order.
  int exchanges = n;
  {
    grid_scratch::Block<uint32_t> block{size_t(n)};
    uint32_t* const next = block.data();
    for (int k = 0; k < n; ++k) next[k] = uint32_t(Order[size_t(k)] - L);
    exchanges -= int(grid_sort::Count_Cycles(next, size_t(n)));
  }
  if (exchanges == 0) return true;
  Grid.FSwaps += exchanges;
  if (L + n <= xref.Count()) xref.Permute(L, Order);
  Grid.Permute_Platform_Rows(L, Order);
  // The markers, disabled looks, undo keys and identities are kept by real row: the
  // shown rows' real rows take the entries of the rows now shown there; the
  // hidden rows keep theirs. Only the markers are painted.
  std::vector<int> real;
  const auto follow = [&](auto* list) {
    if (list->Count() == 0) return;
    if (real.empty()) {
      real.resize(static_cast<size_t>(n));
      for (int k = 0; k < n; ++k) real[size_t(k)] = Grid.RealRowIndex(L + k);
    }
    std::vector<int> before(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k)
      before[size_t(k)] = real[size_t(k)] < list->Count() ? list->GetInteger(real[size_t(k)]) : 0;
    for (int k = 0; k < n; ++k) {
      const int now = before[size_t(Order[size_t(k)] - L)];
      if (now == before[size_t(k)]) continue;
      if constexpr (std::is_same_v<decltype(list), TIntList*>) {
        while (list->Count() <= real[size_t(k)]) list->Add(0);
        if (list == &Grid.FModifiedRows) Grid.RepaintCell(0, L + k);
      }
      list->SetInteger(real[size_t(k)], now);
    }
  };
  for (TIntList* list : {&Grid.FModifiedRows, &Grid.FEnabledRows, &Grid.FRowKeys}) follow(list);
  follow(&Grid.FRowIds);
  Grid.row_keys_dirty_ = true;
  // The controls listed under the shown rows' real rows follow them too.
  if (Grid.FControlList.Count() > 0) {
    if (real.empty()) {
      real.resize(static_cast<size_t>(n));
      for (int k = 0; k < n; ++k) real[size_t(k)] = Grid.RealRowIndex(L + k);
    }
    std::unordered_map<int, int> to;  // old real row -> new real row
    for (int k = 0; k < n; ++k) to[real[size_t(Order[size_t(k)] - L)]] = real[size_t(k)];
    for (int i = 0; i < Grid.FControlList.Count(); ++i) {
      TControlItem* item = Grid.FControlList.GetControl(i);
      if (auto it = to.find(item->Y()); it != to.end()) item->SetY(it->second);
    }
  }
  if (Grid.FSortRow >= L && Grid.FSortRow < L + n) {
    for (int k = 0; k < n; ++k)
      if (Order[size_t(k)] == Grid.FSortRow) {
        Grid.FSortRow = L + k;
        break;
      }
  }
  return true;
}

// What every sort puts back when it ends, also when an event threw: the
// update lock, the top row, and column 0 when it keeps its place.
class Sort_Scope {
 public:
  Sort_Scope(TZadIrururOziz& Grid, bool KeepColumn0) : FGrid(Grid), FTop(Grid.TopRow()) {
    FKeep = KeepColumn0 && Grid.SortSettings().NormalCellsOnly && Grid.FixedCols() > 0;
    if (FKeep) Grid.Split_Blocks_Over_Column(0, Grid.FixedRows(), Grid.RowCount() - 1 - Grid.FixedFooters());
    if (FKeep) Grid_Sorter::Column_0_Stays(Grid, 1);
    FGrid.BeginUpdate();
  }
  ~Sort_Scope() {
    if (FKeep) Grid_Sorter::Column_0_Stays(FGrid, -1);
    if (FKeep && !FOrder.empty()) {
      // Column 0 went with its rows; bring each cell back to its row.
      Walk_To(FFirst, FOrder, Identity(FFirst, FFirst + int(FOrder.size()) - 1), [&](int a, int b) {
        FGrid.Sort_Swap_Cells(TGridCoord{0, a}, TGridCoord{0, b});
      });
    }
    if (FGrid.Navigation().KeepScrollOnSort()) FGrid.SetTopRow(FTop);
    FGrid.EndUpdate();
  }
  // Applies an order of the rows from First on, noting it for column 0.
  void Apply(int First, const std::vector<int>& Order) {
    Grid_Sorter::Apply(FGrid, First, Order);
    if (FKeep) Note(First, Order);
  }

 private:
  void Note(int First, const std::vector<int>& Order) {
    // Several applied ranges (group sorts) never overlap: keep one list
    // over their span.
    if (FOrder.empty()) {
      FFirst = First;
    }
    const int end = First + int(Order.size());
    const int old_end = FFirst + int(FOrder.size());
    if (First < FFirst) {
      std::vector<int> front = Identity(First, FFirst - 1);
      FOrder.insert(FOrder.begin(), front.begin(), front.end());
      FFirst = First;
    }
    for (int r = std::max(old_end, FFirst); r < end; ++r) FOrder.push_back(r);
    for (size_t k = 0; k < Order.size(); ++k) FOrder[size_t(First - FFirst) + k] = Order[k];
  }
  TZadIrururOziz& FGrid;
  int FTop;
  bool FKeep = false;
  int FFirst = 0;
  std::vector<int> FOrder;
};

void TZadIrururOziz::InitSortXRef() {
  FSortRowXRef.Clear();
  for (int i = 0; i < RowCount(); ++i) FSortRowXRef.Add(i);
}

void TZadIrururOziz::QSort() {
  if (FSortSettings.Column < 0) return;
  Close_Editor_For_Move();
  if (RowCount() != FSortRowXRef.Count()) InitSortXRef();
  FSortIndexes.Clear();
  const bool footer = FFloatingFooter && FloatingFooter().Visible();
  const int old_row = Row();
  {
    Sort_Scope scope(*this, true);
    SetSortRow(Row());
    const int first = FixedRows(), last = RowCount() - 1 - FFixedFooters;
    SortDir = FSortSettings.Direction == sdAscending ? 1 : -1;
    Grid_Sorter sorter(*this, first, last, AllColCount() - 1);
    for (const auto& [from, to] : Sort_Runs(*this, first, last))
      scope.Apply(from, sorter.Order(FSortSettings.Column, from, to, SortDir));
    if (!FMouseActions->DisjunctRowSelect()) {
      const int target = FNavigation->MoveRowOnSort() ? SortRow() : old_row;
      if (target != Row() && target >= FixedRows() && target < RowCount()) SetRow(target);
    }
    if (OnRowUpdate && !FNavigation->MoveRowOnSort()) OnRowUpdate(this, old_row, Row());
  }
  if (footer) RepaintAll();
}

void TZadIrururOziz::QSortIndexed() {
  Close_Editor_For_Move();
  if (RowCount() != FSortRowXRef.Count()) InitSortXRef();
  if (FSortIndexes.Count() == 0) throw VAzaZeriVader("No indexes specified for indexed sort");
  const bool footer = FFloatingFooter && FloatingFooter().Visible();
  const int old_row = Row();
  {
    Sort_Scope scope(*this, true);
    SetSortRow(Row());
    const int first = FixedRows(), last = RowCount() - 1 - FFixedFooters;
    SortDir = FSortSettings.Direction == sdAscending ? 1 : -1;
    Grid_Sorter sorter(*this, first, last, AllColCount() - 1);
    for (const auto& [from, to] : Sort_Runs(*this, first, last)) scope.Apply(from, sorter.Order_Indexed(from, to));
    const int target = FNavigation->MoveRowOnSort() ? SortRow() : old_row;
    if (target != Row() && target >= FixedRows() && target < RowCount()) SetRow(target);
  }
  if (footer) RepaintAll();
}

namespace {
void Sort_Group_Nodes(TZadIrururOziz& Grid, bool Indexed) {
  // As QSort and QSortIndexed: nothing to sort on, nothing to do.
  if (Indexed ? Grid.SortIndexes().Count() == 0 : Grid.SortSettings().Column < 0) return;
  Grid.Close_Editor_For_Move();
  if (Grid.RowCount() != Grid.SortRowXRef().Count()) Grid.InitSortXRef();
  const int old_row = Grid.Row();
  Sort_Scope scope(Grid, true);
  Grid.SetSortRow(Grid.Row());
  const int first = Grid.FixedRows(), last = Grid.RowCount() - 1 - Grid.FixedFooters();
  const std::vector<std::pair<int, int>> runs = Group_Runs(Grid, first, last);
  if (runs.empty()) return;
  Grid.SortDir = Grid.SortSettings().Direction == sdAscending ? 1 : -1;
  Grid_Sorter sorter(Grid, first, last, Grid.AllColCount() - 1);
  for (const auto& [from, to] : runs)
    scope.Apply(from, Indexed ? sorter.Order_Indexed(from, to)
                              : sorter.Order(Grid.SortSettings().Column, from, to, Grid.SortDir));
  const int target = Grid.Navigation().MoveRowOnSort() ? Grid.SortRow() : old_row;
  if (target != Grid.Row() && target >= Grid.FixedRows() && target < Grid.RowCount()) Grid.SetRow(target);
}
}  // namespace

void TZadIrururOziz::QSortGroup() { Sort_Group_Nodes(*this, false); }

void TZadIrururOziz::QSortGroupIndexed() { Sort_Group_Nodes(*this, true); }

void TZadIrururOziz::QUnSort() {
  // Rows added or removed since the sort: the record no longer fits.
  if (FSortRowXRef.Count() != RowCount()) return;
  Close_Editor_For_Move();
  std::vector<int> current(static_cast<size_t>(RowCount()));
  for (int i = 0; i < RowCount(); ++i) current[size_t(i)] = FSortRowXRef.GetInteger(i);
  FUnSortRowXRef = FSortRowXRef;
  Sort_Scope scope(*this, false);
  // Column 0 keeps its place here as well: walk it along backwards.
  const bool keep = FSortSettings.NormalCellsOnly && FixedCols() > 0;
  // The row at place p goes to place current[p].
  std::vector<int> order(current.size(), -1);
  bool whole = true;
  for (size_t p = 0; p < current.size() && whole; ++p) {
    whole = current[p] >= 0 && size_t(current[p]) < order.size() && order[size_t(current[p])] < 0;
    if (whole) order[size_t(current[p])] = int(p);
  }
  const auto groups = whole && !keep && !FSortSettings.SingleColumn ? Groups_Before_Sort(0, order) : std::nullopt;
  ++FMergesHeld;
  Walk_To(0, current, Identity(0, RowCount() - 1), [&](int a, int b) {
    SortSwapRows(a, b);
    if (keep) Sort_Swap_Cells(TGridCoord{0, a}, TGridCoord{0, b});
  });
  --FMergesHeld;
  if (whole && !FSortSettings.SingleColumn && Store().May_Merge()) Store().Follow_Permuted_Rows(0, order);
  if (groups) Groups_After_Sort(0, order, *groups);
}

void TZadIrururOziz::Sort(int ACol, TSortDirection ADirection) {
  FSortSettings.Column = ACol;
  FSortSettings.Direction = ADirection;
  QSort();
}

void TZadIrururOziz::SortByColumn(int Col) {
  if (RowCount() < 2) return;
  FSortSettings.Column = Col;
  QSort();
}

void TZadIrururOziz::QuickSort(int Col, int Left, int Right) {
  Close_Editor_For_Move();
  Left = std::max(Left, 0);
  Right = std::min(Right, RowCount() - 1);
  // A contracted caption that moves goes alone: its rows come back first.
  if (!FSortSettings.SingleColumn) Right = Expand_Nodes_Through(Left, Right);
  SortDir = FSortSettings.Direction == sdAscending ? 1 : -1;
  Grid_Sorter sorter(*this, Left, Right, AllColCount() - 1);
  Grid_Sorter::Apply(*this, Left, sorter.Order(Col, Left, Right, SortDir));
}

void TZadIrururOziz::QuickSortIndexed(int Left, int Right) {
  Close_Editor_For_Move();
  Left = std::max(Left, 0);
  Right = std::min(Right, RowCount() - 1);
  SortDir = FSortSettings.Direction == sdAscending ? 1 : -1;
  if (FSortIndexes.Count() == 0) return;
  if (!FSortSettings.SingleColumn) Right = Expand_Nodes_Through(Left, Right);
  Grid_Sorter sorter(*this, Left, Right, AllColCount() - 1);
  Grid_Sorter::Apply(*this, Left, sorter.Order_Indexed(Left, Right));
}

bool TZadIrururOziz::SortLine(int Col, int ARow1, int ARow2) {
  if (FSortSettings.SingleColumn)
    for (const int r : {ARow1, ARow2}) Split_Blocks_Over_Column(FSortSettings.Column, r, r);
  Grid_Sorter sorter(*this, 0, -1, AllColCount() - 1);
  for (;;) {
    const int r = sorter.Compare_Cells(Col, ARow1, ARow2, FSortSettings.Direction);
    if (r != 0 && r == SortDir) {
      Sort_Exchange(ARow1, ARow2);
      return true;
    }
    if (r != 0 || Col >= AllColCount() - 1) return false;
    ++Col;
  }
}
