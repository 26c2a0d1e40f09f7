// Node objects leaving column 0 by any road but RemoveNode: a clear of the
// row, its properties freed or replaced, another cell object put in the
// cell or the object removed. The caption's group goes with its node, as
// RemoveNode takes it: the count drops, its rows (hidden ones too) lose its
// level, and a contracted group's rows come back, no node being left to
// open them. Every other row of column 0 keeps its level: the levels count
// the groups around a row, not a cell's content. Left to the road, the
// count stayed and the rows kept the level of a group no walk finds.
//
// Each road opens TBaseGrid::Objects_Leave over the cells it touches: the
// outermost scope notes column 0 there while the nodes stand, and removes
// the groups of the nodes gone when it ends.
#include <algorithm>

#include "grid/core/zad_irurur_oziz.h"

namespace {

const TCellGraphic* Node_Object(const TCellProperties* props) {
  const auto* graphic = props ? dynamic_cast<const TCellGraphic*>(props->GraphicObject()) : nullptr;
  return graphic && graphic->CellType == ctNode ? graphic : nullptr;
}

}  // namespace

void TZadIrururOziz::Cell_Objects_Leaving(int Col1, int Row1, int Col2, int Row2) {
  ++FObjectsLeaveDepth;
  if (Destroying() || !HasNodes() || Col1 > 0 || Col2 < 0) return;
  // Rows past the end keep their cells (and nodes cut with them).
  const int last = std::min(Row2, std::max(Store().Row_Extent(), RowCount()) - 1);
  Store().Visit_Properties(0, std::max(0, Row1), last, [&](int r, TCellProperties* props) {
    if (!props) return;
    const TCellGraphic* node = Node_Object(props);
    if (!node && props->NodeLevel() == 0) return;
    Column_Zero_Noted noted{r, RealRowIndex(r), props->NodeLevel(), node, 0, -1};
    if (node) {
      noted.Span = node->CellIndex;
      // A contracted group's rows wait hidden behind its node row.
      if (node->CellBoolean && r < RowCount()) noted.Last_Hidden = Hidden_Group_End(r, *node);
    }
    FObjectsLeaving.push_back(noted);
  });
  if (last >= Row1) FObjectsLeaveRows.push_back({std::max(0, Row1), last});
}

void TZadIrururOziz::Cell_Objects_Left() {
  if (--FObjectsLeaveDepth > 0) return;
  std::vector<Column_Zero_Noted> noted = std::move(FObjectsLeaving);
  const std::vector<std::pair<int, int>> ranges = std::move(FObjectsLeaveRows);
  FObjectsLeaving.clear();
  FObjectsLeaveRows.clear();
  // A row noted again by a scope inside counts as it stood first.
  std::stable_sort(noted.begin(), noted.end(),
                   [](const Column_Zero_Noted& a, const Column_Zero_Noted& b) { return a.Row < b.Row; });
  noted.erase(std::unique(noted.begin(), noted.end(),
                          [](const Column_Zero_Noted& a, const Column_Zero_Noted& b) { return a.Row == b.Row; }),
              noted.end());
  // A row outside every group stays so: properties put in from elsewhere
  // (a paste) bring no level of their own.
  for (const auto& [first, last] : ranges)
    Store().Visit_Properties(0, first, last, [&](int r, TCellProperties* props) {
      if (!props || props->NodeLevel() == 0) return;
      const auto at = std::lower_bound(noted.begin(), noted.end(), r,
                                       [](const Column_Zero_Noted& row, int r) { return row.Row < r; });
      if (at == noted.end() || at->Row != r) props->SetNodeLevel(0);
    });
  std::vector<const Column_Zero_Noted*> gone;
  for (const Column_Zero_Noted& row : noted) {
    TCellProperties* props = Store().Object(0, row.Row);
    // The node still standing (the same object, its properties replaced
    // around it) keeps its group.
    const bool went = row.Node && !(props && props->GraphicObject() == row.Node);
    // The caption's row stays in the groups around its own.
    const int level = std::max(0, row.Level - int(went));
    if (props && props->NodeLevel() != level)
      props->SetNodeLevel(level);
    else if (!props && level > 0)
      GetCellProperties(0, row.Row)->SetNodeLevel(level);
    if (went) gone.push_back(&row);
  }
  // The last first: a group's rows come back behind its own node row only.
  for (auto it = gone.rbegin(); it != gone.rend(); ++it) {
    const Column_Zero_Noted& row = **it;
    if (row.Span > 1) Shift_Node_Levels(row.Real + 1, row.Span - 1, -1);
    FNumNodes = std::max(0, FNumNodes - 1);
    if (row.Last_Hidden > row.Real) UnHideRows(row.Real + 1, row.Last_Hidden);
  }
  if (!gone.empty()) InvalidateGrid();
}
