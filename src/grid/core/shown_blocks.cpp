// Merged blocks as the user sees them. The store keeps a block over store
// columns; while columns are hidden a block shows over its shown columns
// only, and its first shown cell stands for it (painting, the current cell,
// the mouse). Geometry here takes display columns.
#include <algorithm>

#include "grid/core/base_grid.h"

namespace {

bool In_Block(const TCellProperties* props) { return props && (props->CellSpanX() != -1 || props->CellSpanY() != -1); }

}  // namespace

TGridRect TBaseGrid::Shown_Block(int ACol, int ARow) const {
  const TGridRect own{ACol, ARow, ACol, ARow};
  const int rc = Store_Col(ACol);
  if (!HasCellProperties(rc, ARow) || !In_Block(Store().Object(rc, ARow))) return own;
  const TGridRect block = FullCell(rc, ARow);
  // The shown columns of the block's run; the asked column is one of them.
  int first = rc, last = rc;
  for (int c = block.Left; c < rc; ++c)
    if (Is_Col_Shown(c)) {
      first = c;
      break;
    }
  for (int c = block.Right; c > rc; --c)
    if (Is_Col_Shown(c)) {
      last = c;
      break;
    }
  const int left = first == rc ? ACol : Shown_Col(first);
  const int right = last == rc ? ACol : Shown_Col(last);
  return TGridRect{left, block.Top, right, block.Bottom};
}

bool TBaseGrid::Find_Shown_Base(int ACol, int ARow, int& BaseCol, int& BaseRow) const {
  const TGridRect block = Shown_Block(ACol, ARow);
  BaseCol = block.Left;
  BaseRow = block.Top;
  return BaseCol == ACol && BaseRow == ARow;
}

TRect TBaseGrid::CellRect(int c, int r) const {
  const int rc = Store_Col(c);
  const TCellProperties* props = HasCellProperties(rc, r) ? Store().Object(rc, r) : nullptr;
  if (In_Block(props)) {
    const TGridRect block = Shown_Block(c, r);
    TRect first = UnclippedCellRect(block.Left, block.Top);
    TRect last = UnclippedCellRect(block.Right, block.Bottom);
    // Zero-width columns must not drop out of the union.
    if (first.Width() == 0) first.Right += 1;
    if (last.Width() == 0) last.Left -= 1;
    return TRect{std::min(first.Left, last.Left), std::min(first.Top, last.Top), std::max(first.Right, last.Right),
                 std::max(first.Bottom, last.Bottom)};
  }
  if (props && props->Control()) return UnclippedCellRect(c, r);
  return PlatformCellRect(c, r);
}

QPoint TBaseGrid::CellSize(int c, int r) const {
  const int rc = Store_Col(c);
  const TCellProperties* props = HasCellProperties(rc, r) ? Store().Object(rc, r) : nullptr;
  if (In_Block(props)) {
    const TGridRect block = Shown_Block(c, r);
    const TRect first = UnclippedCellRect(block.Left, block.Top);
    const TRect last = UnclippedCellRect(block.Right, block.Bottom);
    return QPoint(last.Right - first.Left, last.Bottom - first.Top);
  }
  const TRect rect = UnclippedCellRect(c, r);
  return QPoint(rect.Width(), rect.Height());
}

void TBaseGrid::RepaintCell(int c, int r) {
  // Only a shown grid repaints; blocks out of view need no rectangle.
  if (destroying_ || !isVisible() || !Block_In_View(Shown_Block(c, r))) return;
  InvalidateRect(CellRect(c, r));
}

void TBaseGrid::Repaint_Store_Cell(int RCol, int ARow) {
  if (destroying_ || !isVisible()) return;
  if (Is_Col_Shown(RCol)) {
    RepaintCell(Shown_Col(RCol), ARow);
    return;
  }
  // A hidden column's cell shows only through its block's shown columns.
  if (!HasCellProperties(RCol, ARow) || !In_Block(Store().Object(RCol, ARow))) return;
  const TGridRect block = FullCell(RCol, ARow);
  for (int c = block.Left; c <= block.Right; ++c)
    if (Is_Col_Shown(c)) {
      RepaintCell(Shown_Col(c), ARow);
      return;
    }
}

void TBaseGrid::MoveToBaseCell() {
  int base_col = Col(), base_row = Row();
  if (!Find_Shown_Base(Col(), Row(), base_col, base_row)) FocusCell(base_col, base_row);
}
