#pragma once
// What the move of the grid's own dragged cells takes away once a drop onto
// the same grid has written: the dragged rows it removes (with disjunct row
// selection the selected rows, else the dragged rectangle's) or the dragged
// cells it clears (all but those the drop wrote). A drop that writes into
// rows the move then removes keeps nothing of what it wrote; one that writes
// the dragged cells over themselves changes nothing. Both are refused, and
// the drag's feedback asks the same question as the drop. A drop that
// writes over other rows while the move removes the dragged ones is taken
// as a copy.
#include "grid/store/grid_types.h"

class TZadIrururOziz;

// With disjunct row selection, whether the selected rows are other rows
// than the dragged rectangle's: the drag carries them all, as text only.
bool Selected_Rows_Apart(TZadIrururOziz& Grid, const TGridRect& Dragged);

class Own_Drag_Move {
 public:
  // Dragged: the dragged rectangle; Effect: what the drop answers. Nothing
  // is taken away unless the grid drags its own cells out and the effect
  // moves them.
  Own_Drag_Move(TZadIrururOziz& Grid, const TGridRect& Dragged, int Effect);

  // A drop that first puts Inserted new rows in at row At (none when 0) and
  // then writes the cells of Written (display rows after the insertion).
  bool Drop_Lost(const TGridRect& Written, int At = -1, int Inserted = 0) const;

  // A drop that writes over rows (Inserted none) while the move would then
  // remove the dragged rows: the rows written over would be lost with no
  // trace. The drop is taken as a copy, which keeps the dragged rows.
  bool Only_As_Copy(int Inserted = 0) const { return FOwn && FMoves && FRemoves && Inserted == 0; }

 private:
  bool Removed(int Row) const;
  TZadIrururOziz& FGrid;
  TGridRect FDragged;
  bool FOwn;        // the grid's own cells are dragged
  bool FMoves;      // and the drop's effect takes them away
  bool FRemoves;    // by removing their rows
  bool FDisjunct;   // the selected rows, not the dragged rectangle's
  bool FApart;      // and they are not the rectangle's rows
};
