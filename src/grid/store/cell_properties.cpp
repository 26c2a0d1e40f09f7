/*
 * Writes the look and merge state of one cell's record and finds the base of a merged block. The
 * setters store first and then go through Repaint to the owner grid, which invalidates the cell;
 * without an owner they only store.
 */
#include "grid/store/cell_properties.h"

TCellProperties::TCellProperties(Cell_Store_Owner* AOwner, int ACol, int ARow)
    : FOwnerGrid(AOwner), FOwnerCol(ACol), FOwnerRow(ARow), FWordWrap(AOwner ? AOwner->WordWrap() : true) {}

// Goes by the column and row stored in the record, so it is right only while these match where the
// cell is.
void Cell_Store_Owner::Repaint_Holder_Of(TCellProperties& Props) {
  Repaint_Store_Cell(Props.OwnerCol(), Props.OwnerRow());
}

void TCellProperties::Repaint() {
  if (FOwnerGrid) FOwnerGrid->Repaint_Holder_Of(*this);
}

void TCellProperties::SetBrushColor(TColor v) {
  FBrushColor = v;
  Repaint();
}

void TCellProperties::SetBrushColorTo(TColor v) {
  FBrushColorTo = v;
  Repaint();
}

void TCellProperties::SetVAlignment(TVAlignment v) {
  FVAlignment = v;
  Repaint();
}

void TCellProperties::SetWordWrap(bool v) {
  FWordWrap = v;
  Repaint();
}

void TCellProperties::Assign(const TCellProperties& Source) {
  FIsBaseCell = Source.FIsBaseCell;
  FCellSpanX = Source.FCellSpanX;
  FCellSpanY = Source.FCellSpanY;
  FOwnerRow = Source.FOwnerRow;
  FOwnerCol = Source.FOwnerCol;
  FObject = Source.FObject;
  FAlignment = Source.FAlignment;
  FBorderColor = Source.FBorderColor;
  FBorderWidth = Source.FBorderWidth;
  FBrushColor = Source.FBrushColor;
  FBrushStyle = Source.FBrushStyle;
  FFontColor = Source.FFontColor;
  FFontStyle = Source.FFontStyle;
  FFontName = Source.FFontName;
  FFontSize = Source.FFontSize;
  FReadOnly = Source.FReadOnly;
  FEditor = Source.FEditor;
  FVAlignment = Source.FVAlignment;
  FWordWrap = Source.FWordWrap;
  FNodeLevel = Source.FNodeLevel;
  // The level was written without SetNodeLevel, so the notice that setter gives is raised here.
  if (FNodeLevel && FOwnerGrid) FOwnerGrid->Cell_Object_Or_Level_Set();
  FControl = Source.FControl;
}

QPoint TCellProperties::GetBaseCell(int c, int r) const {
  // A covered cell at (5, 7) with spans 2 and 1 gives (3, 6); a base or unmerged cell gives
  // itself.
  if (!FIsBaseCell && FCellSpanX != -1 && FCellSpanY != -1) return QPoint(c - FCellSpanX, r - FCellSpanY);
  return QPoint(c, r);
}
