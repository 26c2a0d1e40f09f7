#include "grid/dragdrop/own_drag_move.h"

#include "grid/core/zad_irurur_oziz.h"
#include "grid/dragdrop/drop_formats.h"

Own_Drag_Move::Own_Drag_Move(TZadIrururOziz& Grid, const TGridRect& Dragged, int Effect)
    : FGrid(Grid),
      FDragged(Dragged),
      FOwn(Grid.Dragging_Cells_Out()),
      FMoves(FOwn && Effect == DROPEFFECT_MOVE && !Grid.DragDropSettings().OleCopyAlways()),
      FRemoves(Grid.DragDropSettings().OleRemoveRows() && (Grid.Options() & goRowSelect)),
      FDisjunct(Grid.MouseActions().DisjunctRowSelect()),
      FApart(FOwn && Selected_Rows_Apart(Grid, Dragged)) {}

bool Selected_Rows_Apart(TZadIrururOziz& Grid, const TGridRect& Dragged) {
  if (!Grid.MouseActions().DisjunctRowSelect()) return false;
  for (int r = Grid.FixedRows(); r < Grid.RowCount(); ++r)
    if (Grid.RowSelect(Grid.Row_Select_Key(r)) != (r >= Dragged.Top && r <= Dragged.Bottom)) return true;
  return false;
}

// The rows the move removes, as the source's removal picks them.
bool Own_Drag_Move::Removed(int Row) const {
  if (FDisjunct) return Row >= FGrid.FixedRows() && FGrid.RowSelect(FGrid.Row_Select_Key(Row));
  return Row >= FDragged.Top && Row <= FDragged.Bottom;
}

bool Own_Drag_Move::Drop_Lost(const TGridRect& Written, int At, int Inserted) const {
  if (!FOwn) return false;
  const TGridRect& dragged = FDragged;
  // Onto themselves: the same cells come back where they were (rows put in
  // at the dragged rectangle's top push it down under the copy), unless the
  // drag carries selected rows from elsewhere.
  const bool in_place = Written.Left == dragged.Left && (Inserted > 0 ? At : Written.Top) == dragged.Top;
  if (in_place && !FApart) return true;
  if (!FMoves) return false;
  if (Inserted > 0) {
    // The written rows are new. Rows put in between the dragged rectangle's
    // rows part it, and the move, which takes the rectangle by position,
    // would take new rows with old ones.
    return !FDisjunct && At > dragged.Top && At <= dragged.Bottom;
  }
  if (!FRemoves) return false;
  for (int r = Written.Top; r <= Written.Bottom; ++r)
    if (Removed(r)) return true;
  return false;
}
