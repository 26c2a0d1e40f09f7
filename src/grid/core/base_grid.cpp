/*
 * Holds the grid's cell text, properties, merged-block geometry and repaint requests on top of
 * Platform_Grid. Cell data sits in Store() by store column, while painting and the current cell
 * use display columns; Store_Col and Shown_Col convert between them, and mixing the two goes wrong
 * as soon as a column is hidden. Shown_Block is the centre of the geometry: cell rectangles,
 * repaints and key steps start from it. Drawing runs from DrawCell through DrawGridCell to the
 * cell painter, which calls back for rectangles, look and content.
 */
#include "grid/core/base_grid.h"

#include <QPainter>
#include <algorithm>

#include "grid/core/base_cell_painter.h"
#include "grid/store/text_helpers.h"

namespace {

// Both spans at -1 mark a cell outside any block; a single other value is enough to make it part
// of one. Null properties read as not merged.
bool In_Block(const TCellProperties* props) { return props && (props->CellSpanX() != -1 || props->CellSpanY() != -1); }

}  // namespace

TBaseGrid::TBaseGrid(QWidget* parent) : Platform_Grid(parent) {}

TBaseGrid::~TBaseGrid() {
  // Set before the store is cleared, because SetGraphicObjectEx and the repaint methods test it
  // and return early while cells are being torn down.
  destroying_ = true;
  // Properties and the cell objects the grid owns go with the store; nothing
  // may repaint on the way.
  Store().Clear();
}

// ---- cell text

QString TBaseGrid::GetCellEx(int c, int r) {
  if (c < 0 || r < 0 || c >= TotalColCount() || r >= RowCount()) return QString();
  Catch_Up_Row(r);
  // A covered cell answers with the text of its block's base cell, and the display handlers are
  // given the base position too.
  const QPoint base = HasCellProperties(c, r) ? BaseCell(c, r) : QPoint(c, r);
  QString value = Store().Text(base.x(), base.y());
  // Rows from FNormalRowCount on return their stored text without passing through the display
  // handlers.
  if (base.y() < FNormalRowCount) {
    DoGetDisplText(base.x(), base.y(), value);
    // The wide handler works on what the first handler left in value. Decoding and encoding are
    // skipped when none is set, and then DoGetDisplWideText is not called from here either.
    if (OnGetDisplWideText) {
      QString wide = grid_text::DecodeWideCellText(value);
      DoGetDisplWideText(base.x(), base.y(), wide);
      value = grid_text::EncodeWideCellText(wide);
    }
  }
  return value;
}

// Writing to a covered cell changes the base cell's text, so the block keeps one text wherever it
// is addressed. The repaint may still name the covered cell, since it widens to the whole block.
void TBaseGrid::Set_Cell_Text(int c, int r, const QString& Value) {
  if (c < 0 || r < 0) return;
  if (HasCellProperties(c, r)) {
    const QPoint base = BaseCell(c, r);
    Store().Set_Text(base.x(), base.y(), Value);
    CellWritten(base.x(), base.y());
    Repaint_Store_Cell(c, r);
  } else {
    Store().Set_Text(c, r, Value);
    Invalidate_Store_Cell(c, r);
  }
  if (FHideLastRow && r == RowCount() - 1) HiddenRowChanged();
}

void TBaseGrid::DoGetDisplText(int ACol, int ARow, QString& Value) {
  if (OnGetDisplText) OnGetDisplText(this, ACol, ARow, Value);
}

void TBaseGrid::DoGetDisplWideText(int ACol, int ARow, QString& Value) {
  if (OnGetDisplWideText) OnGetDisplWideText(this, ACol, ARow, Value);
}

// ---- objects and properties

quintptr TBaseGrid::GetObjectEx(int c, int r) const {
  // Asking first keeps a plain read from going through GetCellProperties; a cell without
  // properties reads as 0.
  const TCellProperties* props = HasCellProperties(c, r) ? Store().Object(c, r) : nullptr;
  return props ? props->CellObject() : 0;
}

void TBaseGrid::SetObjectEx(int c, int r, quintptr Value) {
  GetCellProperties(c, r)->SetCellObject(Value);
  Repaint_Store_Cell(c, r);
}

TCellObjectBase* TBaseGrid::GetGraphicObjectEx(int c, int r) const {
  const TCellProperties* props = HasCellProperties(c, r) ? Store().Object(c, r) : nullptr;
  return props ? props->GraphicObject() : nullptr;
}

void TBaseGrid::SetGraphicObjectEx(int c, int r, TCellObjectBase* Value) {
  if (destroying_) return;
  const Objects_Leave leave(*this, c, r, c, r);
  TCellProperties* props = GetCellProperties(c, r);
  // Read before it is overwritten. The test against Value keeps an object alive when the same one
  // is set again, and an object the grid does not own is left to its owner.
  TCellObjectBase* old = props->GraphicObject();
  // A cell object the grid owns is not left behind when it is replaced.
  if (old && old != Value && old->Owned_By_Grid()) delete old;
  props->SetGraphicObject(Value);
  Repaint_Store_Cell(c, r);
}

TCellProperties* TBaseGrid::GetCellProperties(int c, int r) { return Store().GetCellProperties(c, r); }

void TBaseGrid::SetCellProperties(int c, int r, TCellProperties* Value) {
  const Objects_Leave leave(*this, c, r, c, r);
  Store().SetCellProperties(c, r, Value);
}

TCellObjectBase* TBaseGrid::GraphicObjectOf(const TCellProperties* Props) {
  return Props ? Props->GraphicObject() : nullptr;
}

// Starts from the grid's own defaults, lets GetInitialCellProps replace them and copies the
// outcome into Props. The mirror colours are asked for but not copied, so they do not become part
// of the cell's properties.
void TBaseGrid::Initial_Cell_Look(int ACol, int ARow, TCellProperties& Props) {
  QFont font = FFont;
  TColor font_color = FFontColor, brush = FColor, color_to = clNone, mirror = clNone, mirror_to = clNone;
  TAlignment ha = taLeftJustify;
  TVAlignment va = vtaTop;
  bool ww = FWordWrap;
  TCellGradientDirection gd = GradientVertical;
  GetInitialCellProps(ACol, ARow, font, font_color, brush, color_to, mirror, mirror_to, ha, va, ww, gd);
  Props.SetCalcType(acNONE);
  Props.SetAlignment(ha);
  Props.SetVAlignment(va);
  Props.SetWordWrap(ww);
  Props.SetFontName(font.family());
  Props.SetFontSize(font.pointSize());
  TFontStyles style = 0;
  if (font.bold()) style |= fsBold;
  if (font.italic()) style |= fsItalic;
  if (font.underline()) style |= fsUnderline;
  if (font.strikeOut()) style |= fsStrikeOut;
  Props.SetFontStyle(style);
  Props.SetFontColor(font_color);
  Props.SetBrushColor(brush);
  Props.SetBrushColorTo(color_to);
  Props.SetGradientDirection(gd);
}

void TBaseGrid::GetInitialCellProps(int, int, QFont& AFont, TColor& AFontColor, TColor& ABrushColor, TColor& AColorTo,
                                    TColor& AMirrorColor, TColor& AMirrorColorTo, TAlignment& HA, TVAlignment& VA,
                                    bool& WW, TCellGradientDirection& GD) {
  // Each output is overwritten, whatever the caller had put in it.
  AFont = FFont;
  AFontColor = FFontColor;
  ABrushColor = FColor;
  AColorTo = AMirrorColor = AMirrorColorTo = clNone;
  HA = taLeftJustify;
  VA = vtaTop;
  WW = FWordWrap;
  GD = GradientVertical;
}

// Left empty, so the look the cell painter has prepared stands unless a descendant changes it.
void TBaseGrid::GetVisualProperties(int, int, TGridDrawState&, bool, bool, bool, TCanvas::Brush_State&, TColor&,
                                    TColor&, TColor&, QFont&, TColor&, TAlignment&, TVAlignment&, bool&,
                                    TCellGradientDirection&) {}

// ---- merging and geometry

void TBaseGrid::MergeCells(int c, int r, int spanx, int spany) { Store().MergeCells(c, r, spanx, spany); }

void TBaseGrid::SplitCells(int c, int r) { Store().SplitCells(c, r); }

// ---- merged blocks as shown
// The store keeps a block over store columns; while columns are hidden a
// block shows over its shown columns only, and its first shown cell stands
// for it (painting, the current cell, the mouse). Geometry here takes display
// columns.

TGridRect TBaseGrid::Shown_Block(int ACol, int ARow) const {
  // Say a block covers store columns 2 to 5 and only column 2 is hidden. Asked from store column
  // 4, the first search stops at 3 and the second at 5, so the result is display columns 2 to 4.
  // Rows are taken from the block unchanged.
  const TGridRect own{ACol, ARow, ACol, ARow};
  const int rc = Store_Col(ACol);
  if (!HasCellProperties(rc, ARow) || !In_Block(Store().Object(rc, ARow))) return own;
  const TGridRect block = FullCell(rc, ARow);
  // The shown columns of the block's run; the asked column is one of them.
  int first = rc, last = rc;
  // Both searches run from the block's outer edge towards rc and stop short of it, so rc itself
  // stands when nothing nearer the edge is shown.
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

// True means the asked cell is itself the base. BaseCol and BaseRow are filled in either way, and
// callers use them when the answer is false.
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
    // A block is the union of its two corner cells, taken unclipped so that parts scrolled out of
    // view still count. Any cell of the block therefore gives the same rectangle.
    const TGridRect block = Shown_Block(c, r);
    TRect first = UnclippedCellRect(block.Left, block.Top);
    TRect last = UnclippedCellRect(block.Right, block.Bottom);
    // Zero-width columns must not drop out of the union.
    if (first.Width() == 0) first.Right += 1;
    if (last.Width() == 0) last.Left -= 1;
    return TRect{std::min(first.Left, last.Left), std::min(first.Top, last.Top), std::max(first.Right, last.Right),
                 std::max(first.Bottom, last.Bottom)};
  }
  // A cell with a control also gets its full rectangle, not the platform's.
  if (props && props->Control()) return UnclippedCellRect(c, r);
  return PlatformCellRect(c, r);
}

// The full size, with x as width and y as height, however little of the cell is in view. A block
// from Left 100 to Right 260 is 160 wide.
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
  // CellRect widens a merged cell to its block, so naming one cell of a block repaints the whole
  // of it.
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
  // One shown column is enough, as RepaintCell covers the rest of the block.
  for (int c = block.Left; c <= block.Right; ++c)
    if (Is_Col_Shown(c)) {
      RepaintCell(Shown_Col(c), ARow);
      return;
    }
}

void TBaseGrid::Repaint_Holder_Of(TCellProperties& Props) {
  if (destroying_ || !isVisible()) return;
  // The owner position kept in Props can be out of date, so it is trusted only if that slot really
  // holds this same object.
  auto holds = [&] {
    return HasCellProperties(Props.OwnerCol(), Props.OwnerRow()) &&
           Store().Object(Props.OwnerCol(), Props.OwnerRow()) == &Props;
  };
  if (!holds()) {
    // A single pass renews the owner position of each cell that has properties, so later calls for
    // other cells can skip the search.
    for (const QPoint& cell : Store().Cells_With_Properties(TotalColCount(), Store_Row_Count())) {
      TCellProperties* props = Store().Object(cell.x(), cell.y());
      props->SetOwnerCol(cell.x());
      props->SetOwnerRow(cell.y());
    }
    // Not in the grid (a hidden row's, one past the end): nothing shows it.
    if (!holds()) return;
  }
  Repaint_Store_Cell(Props.OwnerCol(), Props.OwnerRow());
}

void TBaseGrid::MoveToBaseCell() {
  int base_col = Col(), base_row = Row();
  // A false answer means the current cell is covered, and the focus moves to the cell that stands
  // for its block.
  if (!Find_Shown_Base(Col(), Row(), base_col, base_row)) FocusCell(base_col, base_row);
}

// ---- freeing and resetting

void TBaseGrid::FreeCellPropertiesRange(int FromCol, int FromRow, int ToCol, int ToRow) {
  // This must stay a named object: it is built before the store frees anything and destroyed
  // after, when the method returns. A temporary would already be gone before the store call.
  const Objects_Leave leave(*this, FromCol, FromRow, ToCol, ToRow);
  Store().FreeCellPropertiesRange(FromCol, FromRow, ToCol, ToRow);
}

void TBaseGrid::FreeCellProperties(int c, int r) {
  const Objects_Leave leave(*this, c, r, c, r);
  Store().FreeCellProperties(c, r);
}

void TBaseGrid::ResetCell(int c, int r) {
  const Objects_Leave leave(*this, c, r, c, r);
  // The slot is cleared first so that the cell's own text is emptied, not the
  // text of a merged block's base cell.
  Store().Set_Object(c, r, nullptr);
  SetCellEx(c, r, QString());
}

void TBaseGrid::ResetRowCells(int ARow) {
  // Counts up to TotalColCount, not ColCount, so the cells of hidden columns are reset as well.
  for (int c = 0; c < TotalColCount(); ++c) ResetCell(c, ARow);
}

void TBaseGrid::ResetColumnCells(int ACol) {
  for (int r = 0; r < RowCount(); ++r) ResetCell(ACol, r);
}

// ---- properties

void TBaseGrid::Set_And_Invalidate(TColor& field, TColor value) {
  // Setting the present value again costs no repaint.
  if (field == value) return;
  field = value;
  InvalidateGrid();
}

void TBaseGrid::SetColor(TColor Value) { Set_And_Invalidate(FColor, Value); }
void TBaseGrid::SetFontColor(TColor Value) { Set_And_Invalidate(FFontColor, Value); }

void TBaseGrid::SetGridFont(const QFont& Value) {
  FFont = Value;
  InvalidateGrid();
}

void TBaseGrid::SetGridLineWidth(int Value) {
  // In the cell painter this width also insets the content of ordinary cells on each side, so
  // whole cells need redrawing, not just the lines.
  FGridLineWidth = Value;
  InvalidateGrid();
}

void TBaseGrid::SetGridLineColor(TColor Value) {
  FGridLineColor = Value;
  InvalidateGrid();
}

void TBaseGrid::SetGridFixedLineColor(TColor Value) {
  FGridFixedLineColor = Value;
  InvalidateGrid();
}

void TBaseGrid::SetActiveRowShow(bool Value) {
  if (FActiveRowShow == Value) return;
  FActiveRowShow = Value;
  InvalidateGrid();
}

void TBaseGrid::SetActiveRowColor(TColor Value) { Set_And_Invalidate(FActiveRowColor, Value); }
void TBaseGrid::SetActiveRowColorTo(TColor Value) { Set_And_Invalidate(FActiveRowColorTo, Value); }
void TBaseGrid::SetActiveRowMirrorColor(TColor Value) { Set_And_Invalidate(FActiveRowMirrorColor, Value); }
void TBaseGrid::SetActiveRowMirrorColorTo(TColor Value) { Set_And_Invalidate(FActiveRowMirrorColorTo, Value); }

void TBaseGrid::SetSelectionStyle(TGridSelectionStyle Value) {
  if (FSelectionStyle == Value) return;
  FSelectionStyle = Value;
  InvalidateGrid();
}

// ---- painting

void TBaseGrid::PaintGrid(QPainter& painter) {
  Platform_Grid::PaintGrid(painter);
  // Raised after the pass. During pass 7, the first covered cell to find another number on its
  // base stamps it 7 and paints the block; later covered cells see 7 and skip it. At 8 the stamp
  // is stale, so the block can be painted again.
  ++FPaintID;
}

void TBaseGrid::DrawCell(QPainter& painter, int c, int r, const TRect& rect, TGridDrawState state) {
  TCanvas canvas(painter);
  DrawGridCell(canvas, c, r, rect, state);
}

void TBaseGrid::DrawGridCell(TCanvas& ACanvas, int ACol, int ARow, TRect ARect, TGridDrawState AState) {
  // This is the full mode, where a cell's rectangle comes from CellRect, so a merged block is
  // drawn whole although ARect may be a single cell.
  PaintCell(*this, ACanvas, ACol, ARow, ARect, AState);
}

void TBaseGrid::PaintCellContent(TCanvas& ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState) {
  TRect r = ARect;
  // A clear brush keeps the background already painted visible behind the text. DT_NOPREFIX shows
  // an ampersand as it is.
  ACanvas.Brush.Style = TBrushStyle::bsClear;
  ACanvas.Draw_Text(GetCellEx(ACol, ARow), r, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
}

// ---- selection, keys, wheel, scrolling

bool TBaseGrid::SelectCell(int c, int r) {
  // The cell being left is repainted before the platform call, while Col and Row still name it.
  // The new cell is repainted even if the move is refused.
  RepaintCell(Col(), Row());
  const bool allowed = Platform_Grid::SelectCell(c, r);
  RepaintCell(c, r);
  return allowed;
}

// The platform moves one cell at a time, so the current cell is first put at the block's edge in
// the direction of travel. The step then leaves the block instead of landing inside it.
bool TBaseGrid::HandleKeyDown(int key, Qt::KeyboardModifiers shift) {
  // The current cell's block as shown: while columns are hidden it stands
  // over its shown columns only.
  const int rc = Store_Col(Col());
  const bool has_props = HasCellProperties(rc, Row());
  const TGridRect block = Shown_Block(Col(), Row());
  const QPoint base(block.Left, block.Top);
  const QPoint store_base = has_props ? BaseCell(rc, Row()) : QPoint(rc, Row());
  const TCellProperties* base_props =
      HasCellProperties(store_base.x(), store_base.y()) ? Store().Object(store_base.x(), store_base.y()) : nullptr;
  // For an unmerged cell -1 puts last just before the current column, so the test under Key_Right
  // fails and nothing is moved in advance.
  const int span_x = base_props && base_props->CellSpanX() >= 0 ? block.Right - block.Left : -1;
  const int span_y = base_props ? base_props->CellSpanY() : -1;
  switch (key) {
    case Qt::Key_PageDown:
      // With the last row hidden, paging at the end aims at the row before it: row 8 in a grid of
      // 10 rows.
      if (VisibleRowCount() + TopRow() - FixedRows() == RowCount() - 1 && FHideLastRow && RowCount() > 1)
        SetRow(RowCount() - 2);
      break;
    case Qt::Key_Left:
      // From a covered cell the step starts at the block's base cell.
      if (has_props && base.x() < Col() && Col() > FixedCols() && base.x() > 0) FocusCell(base.x(), base.y());
      break;
    case Qt::Key_Up:
      if (has_props && base.y() < Row() && Row() > FixedRows() && base.y() > 0) FocusCell(base.x(), base.y());
      break;
    case Qt::Key_Right: {
      const int last = base.x() + span_x;
      // With a block over display columns 2 to 4 and the current cell at 2, last is 2 + 2 = 4; the
      // platform then steps from 4 to 5.
      if (last >= Col() && Col() < ColCount() - 1 && base.x() < ColCount() - 1 && last < ColCount()) SetCol(last);
      break;
    }
    case Qt::Key_Down: {
      const int last = base.y() + span_y;
      if (last >= Row() && Row() < RowCount() - 1 && base.y() < RowCount() - 1) SetRow(last);
      break;
    }
    default:
      break;
  }
  const bool used = Platform_Grid::HandleKeyDown(key, shift);
  // The step may have ended on a covered cell of another block, so the current cell is brought to
  // that block's base.
  MoveToBaseCell();
  return used;
}

bool TBaseGrid::HandleWheelDown() {
  const bool result = Platform_Grid::HandleWheelDown();
  // When the last row is hidden and the current row has run past the visible rows, the view
  // follows by one row.
  if (Row() > TopRow() + VisibleRowCount() && Row() != RowCount() - 1 && FHideLastRow) SetTopRow(TopRow() + 1);
  MoveToBaseCell();
  return result;
}

bool TBaseGrid::HandleWheelUp() {
  const bool result = Platform_Grid::HandleWheelUp();
  MoveToBaseCell();
  return result;
}

void TBaseGrid::TopLeftChanged() {
  Platform_Grid::TopLeftChanged();
  // Blocks reaching from the fixed area into scrolled cells are redrawn whole.
  for (int c = 0; c < FixedCols(); ++c)
    for (int r = TopRow(); r <= TopRow() + VisibleRowCount() && r < RowCount(); ++r)
      if (IsMergedCell(Store_Col(c), r)) RepaintCell(c, r);
  // The same for blocks in the fixed rows. The bound goes one past the visible count to take in a
  // partly shown column, and ColCount stops it at the grid's end.
  for (int r = 0; r < FixedRows(); ++r)
    for (int c = LeftCol(); c <= LeftCol() + VisibleColCount() && c < ColCount(); ++c)
      if (IsMergedCell(Store_Col(c), r)) RepaintCell(c, r);
}
