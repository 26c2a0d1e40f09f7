// Node groups through a sort whose rows carry column 0 along. The node
// objects and the rows' levels lie in column 0, the spans count rows from
// their node rows: moved as they are, a caption's span came to reach over
// the rows after its new place and every row kept the level of its old
// one. A sort exchanges its rows as SwapRows does: a caption that moves
// goes alone, and each row takes the groups around the place it comes to.
#include <algorithm>

#include "grid/core/zad_irurur_oziz.h"

int TZadIrururOziz::Expand_Nodes_Through(int First, int Last) {
  for (int shown = RowCount(); Expand_Nodes_In(First, Last + 1); shown = RowCount()) Last += RowCount() - shown;
  return Last;
}

std::optional<TZadIrururOziz::Sorted_Groups> TZadIrururOziz::Groups_Before_Sort(int First,
                                                                                const std::vector<int>& Order) {
  if (!HasNodes() || FSortColumn0Stays > 0 || First < 0) return std::nullopt;
  const int n = int(Order.size());
  const auto level_of = [&](int r) { return HasCellProperties(0, r) ? Store().Object(0, r)->NodeLevel() : 0; };
  bool any_node = false, one_level = true;
  const int first_level = n > 0 ? level_of(First) : 0;
  for (int k = 0; k < n && one_level; ++k) {
    any_node = any_node || Node_At(First + k);
    one_level = level_of(First + k) == first_level;
  }
  // A sort inside one group's rows changes no row's groups.
  if (!any_node && one_level) return std::nullopt;
  // The captions that move go alone first: the rows they leave lose them.
  for (int k = 0; k < n; ++k) {
    const int row = Order[size_t(k)];
    if (row == First + k) continue;
    TCellGraphic* node = Node_At(row);
    if (!node || node->CellIndex <= 1) continue;
    Keep_Caption_Texts(row);
    Shift_Node_Levels(RealRowIndex(row) + 1, node->CellIndex - 1, -1);
    node->CellIndex = 1;
    ++FNodeSpanWrites;
  }
  Sorted_Groups before;
  before.Place_Levels.resize(size_t(n));
  before.Own.resize(size_t(n));
  for (int k = 0; k < n; ++k) {
    const TCellGraphic* node = Node_At(First + k);
    before.Own[size_t(k)] = node && node->CellIndex > 0;
    before.Place_Levels[size_t(k)] = level_of(First + k) - before.Own[size_t(k)];
  }
  return before;
}

void TZadIrururOziz::Groups_After_Sort(int First, const std::vector<int>& Order, const Sorted_Groups& Before) {
  // Each row brought its level along: the groups of its old place, and its
  // own.
  for (size_t k = 0; k < Order.size(); ++k) {
    const size_t from = size_t(Order[k] - First);
    if (from >= Order.size() || Before.Place_Levels[from] == Before.Place_Levels[k]) continue;
    GetCellProperties(0, First + int(k))->SetNodeLevel(std::max(0, Before.Place_Levels[k] + Before.Own[from]));
  }
  InvalidateGrid();
}

void TZadIrururOziz::Sort_Exchange(int ARow1, int ARow2) {
  if (!HasNodes() || FSortSettings.SingleColumn || ARow1 == ARow2 || std::min(ARow1, ARow2) < 0 ||
      std::max(ARow1, ARow2) >= RowCount()) {
    SortSwapRows(ARow1, ARow2);
    return;
  }
  Expand_Nodes_At_Both(ARow1, ARow2);
  const int first = std::min(ARow1, ARow2), last = std::max(ARow1, ARow2);
  std::vector<int> order(size_t(last - first + 1));
  for (int k = 0; k < int(order.size()); ++k) order[size_t(k)] = first + k;
  std::swap(order.front(), order.back());
  const auto groups = Groups_Before_Sort(first, order);
  SortSwapRows(ARow1, ARow2);
  if (groups) Groups_After_Sort(first, order, *groups);
}
