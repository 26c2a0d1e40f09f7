// The string grid's paint pass, the per-cell painter and its layers, and the
// colour precedence of a cell: cell properties, bands, fixed looks, events,
// the selection modes and the disabled look, in that order.
#include <QPainter>
#include <algorithm>

#include "controls/popup_paint/draw_gradient_steps.h"
#include "grid/core/base_cell_painter.h"
#include "grid/core/cell_font.h"
#include "grid/core/cell_paint.h"
#include "grid/core/floating_footer.h"
#include "grid/draw/blend_color.h"
#include "grid/draw/color_math.h"
#include "grid/draw/glyph_paint.h"
#include "grid/draw/gradient_paint.h"
#include "grid/theme/theme_api.h"

namespace {

void Line(TCanvas& canvas, int x1, int y1, int x2, int y2) {
  canvas.Move_To(x1, y1);
  canvas.Line_To(x2, y2);
}

}  // namespace

// While URLShow is off the new colour is only stored and no repaint is asked for.
void TZadIrururOziz::SetURLColor(TColor Value) {
  if (Value == FURLColor) return;
  FURLColor = Value;
  if (FPaintLook.URLShow) InvalidateGrid();
}

void TZadIrururOziz::SetPasswordChar(QChar Value) {
  FPasswordChar = Value;
  InvalidateGrid();
}

void TZadIrururOziz::SetDisabledFontColor(TColor Value) {
  FDisabledFontColor = Value;
  InvalidateGrid();
}

// ---- the paint pass

void TZadIrururOziz::PaintGrid(QPainter& painter) {
  // The HTML texts' pictures come from the paint look's copy of the images:
  // it is brought up to date with the caller's list for every paint.
  Sync_Grid_Images();
  // The base pass comes first, so the edit frame, the outer background and whatever an OnPainted
  // handler draws lie on top of it.
  TBaseGrid::PaintGrid(painter);
  TCanvas canvas(painter);
  canvas.Pen.Style = TPenStyle::psSolid;
  canvas.Brush.Style = TBrushStyle::bsSolid;
  if (FEditing) {
    // The frame takes the grid line colour only if lines have a width and at least one direction
    // is switched on. Otherwise it is drawn in the grid's own background colour. The clear brush
    // leaves the inside of the cell as it is.
    const bool no_lines = GridLineWidth() < 1 || !(Options() & (goHorzLine | goVertLine));
    canvas.Pen.Color = no_lines ? Color() : GridLineColor();
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.Rectangle(CellRect(Col(), Row()));
    canvas.Brush.Style = TBrushStyle::bsSolid;
  }
  canvas.Pen.Color = clBlack;
  if (!FBackGround.Bitmap.isNull() || FBackGround.ColorTo != clNone) PaintOuterBackground(canvas);
  if (OnPainted) OnPainted(this);
}

// Fills the part of the viewport that no cell covers. It collects up to two strips, right of the
// last column and below the last row, and clips the picture or gradient to them. If there are more
// rows and more columns than the view holds, neither strip can exist and it leaves at once; if
// only one direction overflows, the other strip is still possible.
void TZadIrururOziz::PaintOuterBackground(TCanvas& ACanvas) {
  if (TopRow() + VisibleRowCount() < RowCount() && LeftCol() + VisibleColCount() < ColCount()) return;
  const bool gradient = FBackGround.Display == bdGradientHorz || FBackGround.Display == bdGradientVert;
  // Without a picture only a gradient that has an end colour gives something to draw.
  if (FBackGround.Bitmap.isNull() && (!gradient || FBackGround.ColorTo == clNone)) return;
  const int width = viewport()->width();
  int height = viewport()->height();
  // The search panel and the floating footer cover the bottom.
  if (SearchFooter().Visible()) height -= 32;
  if (FloatingFooter().Visible()) height -= FloatingFooter().Height();
  // The area right of the last column and below the last row.
  QRegion region;
  // Row 0 is asked when there are fixed rows because it does not scroll away; otherwise the top
  // visible row serves. An empty rectangle adds no strip. With a viewport 800 wide and a last
  // column ending at 600, the strip runs from 600 to 800. The last row below is handled the same
  // way.
  const TRect last_col = CellRect(ColCount() - 1, FixedRows() > 0 ? 0 : TopRow());
  if (!last_col.Is_Empty() && last_col.Right < width)
    region += QRect(last_col.Right, 0, width - last_col.Right, height);
  const TRect last_row = CellRect(FixedCols() > 0 ? 0 : LeftCol(), RowCount() - 1);
  if (!last_row.Is_Empty() && last_row.Bottom < height)
    region += QRect(0, last_row.Bottom, width, height - last_row.Bottom);
  if (region.isEmpty()) return;
  QPainter& painter = ACanvas.Painter();
  painter.save();
  // The new clip is intersected with the one already set, so a partial repaint stays partial. The
  // save and restore around it keep this clip from reaching the OnPainted handler.
  painter.setClipRegion(region, Qt::IntersectClip);
  const TRect client{0, 0, width, height};
  if (FBackGround.Bitmap.isNull()) {
    // The steps are spread over the whole client area, not over each strip, so both strips show
    // parts of one continuous gradient.
    Draw_Gradient_Steps(ACanvas, FBackGround.Color, FBackGround.ColorTo, 128, client,
                        FBackGround.Display == bdGradientHorz);
  } else if (FBackGround.Display == bdFixed) {
    painter.drawImage(QPoint(FBackGround.Left, FBackGround.Top), FBackGround.Bitmap);
  } else if (FBackGround.Display == bdTile && FBackGround.Cells != bcFixed) {
    const TRect first = CellRect(FixedCols(), FixedRows());
    const QPoint origin = FBackGround.Cells == bcNormal ? QPoint(first.Left, first.Top) + XYOffset() : XYOffset();
    // The last argument is the point inside the picture that lands on the area's top left corner.
    // Negating the origin therefore puts a tile corner on it: an origin of (50, 20) passes (-50,
    // -20), and a tile starts at x 50, y 20.
    painter.drawTiledPixmap(client.To_QRect(), QPixmap::fromImage(FBackGround.Bitmap), -origin);
  }
  painter.restore();
}

// Dotted lines drawn by inverting the pixels under them, so the same call
// again takes them away. (Black would leave the pixels unchanged under an
// exclusive-or; white inverts them.)
void TZadIrururOziz::DrawColumnSizingLine(TCanvas& ACanvas, int X) {
  const TCanvas::Pen_State saved = ACanvas.Pen;
  int bottom = viewport()->height();
  const TRect last = UnclippedCellRect(0, RowCount() - 1);
  // The line reaches to the lower of the viewport's end and the last row's end. The second call
  // takes the line away only if X and this length are the same as in the first, so the row count
  // and the viewport height must not change in between.
  bottom = std::max(bottom, last.Bottom);
  QPainter& painter = ACanvas.Painter();
  painter.save();
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  // Every second pixel is inverted, starting at 0, which gives the dots. White turns a pixel of
  // 102030 into EFDFCF, and the second pass turns it back.
  for (int y = 0; y < bottom; y += 2) painter.fillRect(X, y, 1, 1, Qt::white);
  painter.restore();
  ACanvas.Pen = saved;
}

// The horizontal counterpart of DrawColumnSizingLine: its length comes from the viewport's width
// and the last column's right edge, and the same condition holds for taking it away.
void TZadIrururOziz::DrawRowSizingLine(TCanvas& ACanvas, int Y) {
  const TCanvas::Pen_State saved = ACanvas.Pen;
  int right = viewport()->width();
  const TRect last = UnclippedCellRect(ColCount() - 1, 0);
  right = std::max(right, last.Right);
  QPainter& painter = ACanvas.Painter();
  painter.save();
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  for (int x = 0; x < right; x += 2) painter.fillRect(x, Y, 1, 1, Qt::white);
  painter.restore();
  ACanvas.Pen = saved;
}

// ---- colours and fonts

bool TZadIrururOziz::Paint_Row_Selected(int ARow) const {
  // The flag list may be shorter than the grid: a row beyond its end, or a negative one, counts as
  // not selected. The column test below works the same way.
  return ARow >= 0 && size_t(ARow) < FRowSelect.size() && FRowSelect[size_t(ARow)];
}

bool TZadIrururOziz::Paint_Col_Selected(int ACol) const {
  return ACol >= 0 && size_t(ACol) < FColSelect.size() && FColSelect[size_t(ACol)];
}

// Tells whether a cell belongs to the selection under the mode in force. Fixed columns and rows
// never do. The disjunct modes are asked in the order cell, row, column, and the first one that is
// on decides alone; the rectangular selection counts only when all three are off.
bool TZadIrururOziz::Paint_Is_Selected(int ACol, int ARow) {
  if (ACol < FixedCols() || ARow < FixedRows()) return false;
  if (FMouseActions->DisjunctCellSelect()) return SelectedCells(ACol, ARow);
  if (FMouseActions->DisjunctRowSelect())
    return Paint_Row_Selected(FMouseActions->RowSelectPersistent() ? RealRowIndex(ARow) : ARow);
  if (FMouseActions->DisjunctColSelect()) return Paint_Col_Selected(ACol);
  const TGridRect s = Selection();
  // The corners of the selection may come in either order, so both are sorted here: Left 5 with
  // Right 2 still covers columns 2 to 5.
  return ACol >= std::min(s.Left, s.Right) && ACol <= std::max(s.Left, s.Right) && ARow >= std::min(s.Top, s.Bottom) &&
         ARow <= std::max(s.Top, s.Bottom);
}

// A shorter way to a cell's font than GetVisualProperties, without its bands, fixed look and
// selection. ACol is the display column for the fixed test, while RCol is the store column used
// for the properties and the colour question. DoGetCellColor comes last, so it can override both
// the font and the cell's own properties.
void TZadIrururOziz::GetFontProperties(int ACol, int RCol, int ARow, TGridDrawState& AState, QFont& AFont,
                                       TColor& AFontColor, TCanvas::Brush_State& ABrush, bool Remap) {
  (void)Remap;
  const bool fixed_like = IsFixed(ACol, ARow) || ACol < FixedCols() || ARow < FixedRows();
  AFont = fixed_like ? FFixedFont : GridFont();
  AFontColor = FontColor();
  if (HasCellProperties(RCol, ARow)) {
    const TCellProperties* props = Store().Object(RCol, ARow);
    Apply_Cell_Font(*props, AFont, AFontColor);
  }
  DoGetCellColor(RCol, ARow, AState, ABrush, AFont, AFontColor);
}

// Each step overwrites what the earlier ones set, so the order of the steps is the precedence of
// the looks. The brush, the gradient colours, the font and its colour are set afresh here. WW and
// GD are only changed where a step has something to say, so the caller must fill them beforehand,
// as PaintCellContent does with FWordWrapEx for WW.
void TZadIrururOziz::GetVisualProperties(int ACol, int ARow, TGridDrawState& AState, bool Print, bool Select,
                                         bool Remap, TCanvas::Brush_State& ABrush, TColor& AColorTo,
                                         TColor& AMirrorColor, TColor& AMirrorColorTo, QFont& AFont, TColor& AFontColor,
                                         TAlignment& HA, TVAlignment& VA, bool& WW, TCellGradientDirection& GD) {
  const bool fixed_col = ACol < FixedCols(), fixed_row = ARow < FixedRows();
  const bool right_fixed = FFixedRightCols > 0 && ACol >= ColCount() - FFixedRightCols;
  const bool footer_row = FFixedFooters > 0 && ARow >= RowCount() - FFixedFooters;
  // A print takes the print settings' own fonts unless told to print with the display's.
  const bool print_fonts = Print && !FPrintSettings.UseDisplayFont();
  if (fixed_col || fixed_row)
    AFont = print_fonts ? FPrintSettings.FixedFont() : FFixedFont;
  else
    AFont = print_fonts ? FPrintSettings.Font() : GridFont();
  AFontColor = FontColor();
  // With Remap off, ACol is taken as a store column already, and the same number then serves for
  // the fixed tests and for the lookups.
  const int RCol = Remap ? RealColIndex(ACol) : ACol;
  const bool persistent = FMouseActions->DisjunctRowSelect() && FMouseActions->RowSelectPersistent();
  const int LRow = persistent || FUseEnabledRows ? RealRowIndex(ARow) : ARow;

  // clNone marks that no colour has been found yet. The band step below fills in a background only
  // while this mark is still there, so a stored brush colour beats the bands.
  ABrush.Color = clNone;
  ABrush.Style = TBrushStyle::bsSolid;
  AColorTo = AMirrorColor = AMirrorColorTo = clNone;

  bool own_colour = false;
  // A block shows its base's look, also from a covered cell standing for it.
  if (const TCellProperties* props = FInitialLook ? nullptr : Block_Look_Props(RCol, ARow)) {
    ABrush.Color = props->BrushColor();
    const TCellType kind = GetCellType(RCol, ARow);
    // In the fixed area a stored brush colour wins over the fixed look only for these three cell
    // types. A cell of another type there takes the fixed colours in spite of its own.
    own_colour = (kind == ctNone || kind == ctRotated || kind == ctEmpty) && ABrush.Color != clNone;
    Apply_Cell_Font(*props, AFont, AFontColor);
    WW = props->WordWrap();
    AColorTo = props->BrushColorTo();
    GD = props->GradientDirection();
  }
  if (AState & gdSelected) GD = GradientVertical;

  if (ABrush.Color == clNone) {
    ABrush.Color = Color();
    if (FBands->Active() && (!Print || FBands->Print())) {
      if (!fixed_col && !right_fixed && !fixed_row && !footer_row) {
        // Counting starts at the first row below the fixed ones. With one fixed row, a TotalLength
        // of 3 and a PrimaryLength of 2, rows 1 and 2 are primary, row 3 is secondary and row 4 is
        // primary again. The test for zero keeps the remainder from dividing by zero; the grid's
        // own colour then stays.
        if (FBands->TotalLength() > 0)
          ABrush.Color = (ARow - FixedRows()) % FBands->TotalLength() < FBands->PrimaryLength()
                             ? FBands->PrimaryColor()
                             : FBands->SecondaryColor();
      } else {
        ABrush.Color = FFixedColor;
      }
    }
  }

  // A fixed column or row needs no asking (IsFixed looks up the cell's block).
  const bool fixed_like = fixed_col || fixed_row || IsFixed(ACol, ARow);
  // On the screen this step also replaces a font taken from the cell's properties, since it runs
  // after them. A print keeps the font chosen at the top and takes only the gradient colours. The
  // font colour changes only if a fixed font colour is set.
  if (fixed_like && !own_colour) {
    if (!Print) {
      ABrush.Color = FFixedColor;
      AFont = FFixedFont;
      if (FFixedFontColor != clNone) AFontColor = FFixedFontColor;
      AState |= gdFixed;
    }
    // This relies on the order of the look enumerators: every look that comes after glClassic gets
    // the four gradient colours.
    if (FLook > glClassic) {
      ABrush.Color = FPaintLook.DUDGradFrom;
      AColorTo = FPaintLook.DUDGradTo;
      AMirrorColor = FPaintLook.DUDGradMirrorFrom;
      AMirrorColorTo = FPaintLook.DUDGradMirrorTo;
    }
  }

  // A cell's stored look comes from the grid alone: what the colour events
  // say stays a question asked at each paint.
  if (!FInitialLook) {
    if (Print)
      DoGetCellPrintColor(RCol, ARow, AState, ABrush, AFont, AFontColor);
    else
      DoGetCellColor(RCol, ARow, AState, ABrush, AFont, AFontColor);
  }
  // This handler runs after the colour question, so it sees the brush colour that came out of it
  // and may replace it. Like OnGetCellBorderProp it takes the row before the column, while the Do
  // calls take the column first.
  if (OnGetCellGradient && !FInitialLook) {
    TColor colour = ABrush.Color;
    OnGetCellGradient(this, ARow, RCol, colour, AColorTo, AMirrorColor, AMirrorColorTo, GD);
    ABrush.Color = colour;
  }
  // Taken after the events and before any selection colour, so that the disjunct cell step can
  // give the current cell these two colours back.
  const TColor kept_brush = ABrush.Color, kept_font = AFontColor;

  // Sets the selection's gradient and text colour but not the brush: each caller picks the
  // background itself, because one of them blends it. A text colour of clNone leaves the cell's
  // font colour as it was.
  auto selection_text = [&] {
    AColorTo = FPaintLook.SelectionColorTo;
    AMirrorColor = FPaintLook.SelectionMirrorColor;
    AMirrorColorTo = FPaintLook.SelectionMirrorColorTo;
    if (FSelectionTextColor != clNone) AFontColor = FSelectionTextColor;
  };
  const bool normal = !fixed_like && !right_fixed && !footer_row;

  if (FMouseActions->DisjunctRowSelect() && normal && !Print && Select && FShowSelection) {
    const bool row_selected = Paint_Row_Selected(persistent ? RealRowIndex(ARow) : ARow);
    // While the button is held the highlight previews the outcome. A selected row that is the
    // current one shows plain, and an unselected row whose cell arrives with gdSelected shows
    // highlighted. With the button up, the row's flag alone decides.
    if (((ARow == Row() && FMouseDown) || !row_selected) && !(FMouseDown && !row_selected && (AState & gdSelected))) {
      AState &= ~gdSelected;
    } else {
      // The state is replaced, not extended, so gdFocused and every other bit are dropped for the
      // later tests.
      AState = gdSelected;
      ABrush.Color = FSelectionColor;
      selection_text();
    }
  }
  if (FMouseActions->DisjunctColSelect() && normal && !Print && Select && FShowSelection) {
    const bool col_selected = Paint_Col_Selected(ACol);
    // The same preview for columns: a selected column is highlighted unless it is the current one
    // under a held button, and an unselected one is highlighted while the button is held and the
    // cell carries gdSelected.
    if ((col_selected && (!FMouseDown || ACol != Col())) || (FMouseDown && !col_selected && (AState & gdSelected))) {
      AState = gdSelected;
      ABrush.Color = FSelectionColor;
      selection_text();
    }
  }
  const bool disjunct = FMouseActions->DisjunctRowSelect() || FMouseActions->DisjunctColSelect();
  if ((Select && !Print && FShowSelection && !fixed_like && !disjunct && Paint_Is_Selected(ACol, ARow)) ||
      ((AState & gdSelected) && FMouseDown && FShowSelection)) {
    // A cell with the plain grid colour takes the selection colour as it is. A cell with another
    // background goes through BlendColorIf, which gets both colours, so a band or an own colour
    // can still tell under the selection.
    ABrush.Color = ABrush.Color == Color() ? FSelectionColor
                                           : BlendColorIf(FSelectionColor, ABrush.Color, FPaintLook.SelectionColorMixer,
                                                          FPaintLook.SelectionColorMixerFactor);
    selection_text();
    AState |= gdSelected;
  }
  if (FMouseActions->DisjunctCellSelect() && FShowSelection) {
    // Here the list of selected cells decides. The current cell, when it is not in that list,
    // loses gdSelected and goes back to the brush and font colours kept before the selection
    // steps.
    if (SelectedCells(ACol, ARow)) {
      ABrush.Color = FSelectionColor;
      selection_text();
      AState |= gdSelected;
    } else if (ACol == Col() && ARow == Row()) {
      AState &= ~gdSelected;
      ABrush.Color = kept_brush;
      AFontColor = kept_font;
    }
  }

  // Comes after the selection steps, so the disabled colour also beats the selection's text
  // colour. It applies to a single row when enabled rows are in use, asked by its real index, or
  // to the whole grid when the control is disabled.
  if (FPaintLook.UseDisabledFont && ((FUseEnabledRows && !RowEnabled(LRow)) || !isEnabled()))
    AFontColor = FDisabledFontColor;
  // In disjunct row mode the selected rows other than the current one get a colour changed by 7
  // percent, which sets the current row apart. This is left out when the selection has a gradient
  // of its own.
  if ((AState & gdSelected) && FMouseActions->DisjunctRowSelect() && ARow != Row() &&
      FPaintLook.SelectionColorTo == clNone)
    ABrush.Color = ChangeColorPercent(ABrush.Color, 7);

  DoGetWordWrap(RCol, ARow, WW);
  CellAlignment(RCol, ARow, HA, VA);
}

// ---- one cell

void TZadIrururOziz::PaintCellContent(TCanvas& ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState AState) {
  // P carries the cell through all the layers below. P.Rect is the room that is left and shrinks
  // as the indicator and the buttons take their share, while this painter leaves P.Cell whole for
  // the layers that frame the entire cell.
  Cell_Paint P;
  P.ACol = ACol;
  P.RCol = RealColIndex(ACol);
  P.ARow = ARow;
  // Must follow the same rule as the selection tests: with a persistent row selection the flags
  // are kept by real row, otherwise by display row.
  P.SelRow = FMouseActions->DisjunctRowSelect() && FMouseActions->RowSelectPersistent() ? RealRowIndex(ARow) : ARow;
  P.Cell = P.Rect = ARect;
  P.State = AState;

  // A filter button in the filter row's header cells. The automatic list
  // holds the clear entry or a value of some row, so it is not built here
  // for every paint: only a filter event is asked.
  if (ARow == FPaintLook.FilterDropDownRow && ARow < FixedRows()) {
    if (OnGetColumnFilter)
      P.FilterButton = DoGetColumnFilter(ACol);
    else if (FFilterDropDownAuto && (ACol >= FixedCols() || FFilterDropDownColumns == fdAll))
      P.FilterButton =
          !FFilterDropDownClear.isEmpty() || RowCount() > FixedRows() + FFixedFooters || !FGridItems.empty();
  }

  Draw_Cell_Scroll_Bar(ACanvas, P);

  P.WW = FWordWrapEx;
  // Asked with Select off, so the row, column and rectangle tests are skipped. A selection still
  // colours the cell here through a gdSelected bit while the button is held, or through the
  // disjunct cell list. P.State may come back changed, and the layers below use the changed value.
  GetVisualProperties(ACol, ARow, P.State, false, false, true, ACanvas.Brush, P.ColorTo, P.MirrorColor, P.MirrorColorTo,
                      ACanvas.Font, ACanvas.Font_Color, P.HA, P.VA, P.WW, P.GD);

  P.Obj = GetCellGraphicLayout(P.RCol, ARow);
  if (P.RCol == 0 && P.Obj.Graphic && P.Obj.Graphic->CellType == ctNode) {
    const int level = HasCellProperties(0, ARow) ? Store().Object(0, ARow)->NodeLevel() : 0;
    // A node needs 12 pixels for each level plus 4, so level 2 gives 28. A row without cell
    // properties counts as level 0 and gets 4.
    P.Obj.W = level * 12 + 4;
  }

  // A selection colour of clNone stands for the system highlight colour here; the focused cell is
  // left out.
  if ((P.State & gdSelected) && !(P.State & gdFocused) && FSelectionColor == clNone) ACanvas.Brush.Color = clHighlight;
  // The zoom is added to the point size and never brings it below 1: size 8 with a zoom of -10
  // gives 1. A font sized in pixels reports no positive point size and is left alone.
  if (FPaintLook.ZoomFactor != 0 && ACanvas.Font.pointSize() > 0)
    ACanvas.Font.setPointSize(std::max(1, ACanvas.Font.pointSize() + FPaintLook.ZoomFactor));
  // The layers change the canvas brush and font colour freely. These copies are what the painter
  // puts back before the borders are drawn.
  P.BrushColor = ACanvas.Brush.Color;
  P.FontColor = ACanvas.Font_Color;

  P.FixedLike = IsFixed(ACol, ARow) || ACol < FixedCols() || ARow < FixedRows();
  // When the hovered row is to include its fixed cells, they are painted like normal cells: no
  // fixed face, no raised edges, and a focus frame becomes possible.
  if (ARow == HoverRowIdx() && HoverRow() && (HoverRowCells() & hcFixed)) P.FixedLike = false;

  if (P.FixedLike) Paint_Fixed_Look(ACanvas, P);

  // The row indicator of the current row.
  int indicator_width = 0;
  // Drawn only in store column 0 and only if there are fixed columns to hold it. The last test
  // leaves it out when the grid is made up of fixed rows alone. For the centre, a cell 20 high
  // with a glyph 16 high puts it 2 pixels below the top.
  if (P.RCol == 0 && ARow == Row() && FixedCols() > 0 && !FPaintLook.RowIndicator.isNull() &&
      !(FFixedRowAlways && RowCount() == FixedRows())) {
    const QImage& glyph = FPaintLook.RowIndicator;
    int y = P.Rect.Top;
    if (FVAlignment == vtaCenter) y = P.Rect.Top + (P.Rect.Height() - glyph.height()) / 2;
    if (FVAlignment == vtaBottom) y = P.Rect.Bottom - glyph.height();
    ACanvas.Painter().drawImage(QPoint(P.Rect.Left + 2, y), glyph);
    indicator_width = glyph.width();
    P.Rect.Left += indicator_width + 2;
  }

  if (P.FixedLike && FLook == glListView && !FFlat) Paint_List_View_Fixed(ACanvas, P);

  // The mark is a strip 4 pixels wide at the right edge of the first display column. The brush
  // colour is put back right after it, because the layers that follow work with that brush.
  if (ACol == 0 && FShowModifiedEnabled && RowModified(RealRowIndex(ARow))) {
    ACanvas.Brush.Color = FPaintLook.ShowModifiedColor;
    ACanvas.Brush.Style = TBrushStyle::bsSolid;
    ACanvas.Fill_Rect(TRect{P.Cell.Right - 4, P.Cell.Top, P.Cell.Right, P.Cell.Bottom});
    ACanvas.Brush.Color = P.BrushColor;
  }

  // Called after the background and before the buttons and the text, so what the handler draws
  // lies under them.
  if (OnCustomCellBkgDraw) OnCustomCellBkgDraw(this, ACanvas, P.RCol, ARow, P.State, P.Rect, false);

  // Editor buttons shown without editing: a cell with both a combo and a
  // spin editor shows both, each taking 16 pixels of the text's room.
  if (!IsFixed(ACol, ARow) && (FControlLook.DropDownAlwaysVisible() || FControlLook.SpinButtonsAlwaysVisible())) {
    const int look = Cell_Button_Look();
    bool editable = true;
    // The cell counts as editable until this call says otherwise; a cell that may not be edited
    // shows its buttons disabled.
    CheckCellEditable(P.RCol, ARow, editable);
    const int state = editable ? kStateNormal : kStateDisabled;
    if (DoHasComboBox(P.RCol, ARow)) {
      DrawComboButton(ACanvas, this, TRect{P.Rect.Left - 2, P.Rect.Top - 1, P.Rect.Right + 1, P.Rect.Bottom}, FTones,
                      state, look);
      // Narrowing the room before the spin test puts the two side by side. With Right at 100 and
      // both editors present, the spin buttons get a rectangle ending at 84 and the text one
      // ending at 68.
      P.Rect.Right -= 16;
    }
    if (DoHasSpinEdit(P.RCol, ARow)) {
      DrawSpinButtons(ACanvas, this, P.Rect, FTones, state, look);
      P.Rect.Right -= 16;
    }
  }

  // An interfaced object that asks for it lies under the text.
  TCellInterface* face = P.Obj.Graphic ? Cell_Interface(*P.Obj.Graphic) : nullptr;
  const bool drawn_before_text = face && face->DrawBeforeText();
  if (drawn_before_text) Draw_Interfaced_Cell(ACanvas, P);
  // The default text is held back only when a handler is there to draw instead; with NoDefaultDraw
  // set but no handler, the text is still drawn. Background, borders and edges are painted in
  // either case.
  const bool custom_only = (OnDrawCell || OnCustomCellDraw) && FPaintLook.NoDefaultDraw;
  if (!(P.Obj.Graphic && FPaintLook.NoImageAndText) && !custom_only) DrawCellText(ACanvas, P);

  P.Rect.Right = P.Cell.Right;
  ACanvas.Brush.Color = P.BrushColor;
  ACanvas.Font_Color = P.FontColor;
  // The rectangle is handed over one pixel larger on each side, so a border one pixel wide falls
  // just outside the cell. The right edge is reset before this because the buttons have narrowed
  // it.
  Paint_Cell_Borders(ACanvas, P.RCol, ARow, P.Rect.Inflate(1, 1));
  if (indicator_width > 0) P.Rect.Left -= indicator_width;

  if (P.FixedLike && !FFlat) Paint_Fixed_Edges(ACanvas, P.RCol, P.Cell);
  if (FFixedCellPushed && FPushedCellButton == QPoint(ACol, ARow)) {
    // A fixed cell held down as a button shows sunken.
    const TRect& r = P.Cell;
    ACanvas.Pen.Width = 1;
    ACanvas.Pen.Color = clBtnShadow;
    Line(ACanvas, r.Left, r.Bottom - 1, r.Left, r.Top);
    Line(ACanvas, r.Left, r.Top, r.Right - 1, r.Top);
    ACanvas.Pen.Color = clBtnHighlight;
    Line(ACanvas, r.Right - 1, r.Top, r.Right - 1, r.Bottom - 1);
    Line(ACanvas, r.Right - 1, r.Bottom - 1, r.Left, r.Bottom - 1);
  }
  // Paint_Fixed_Edges does not run for a flat grid, so the right fixed columns get their
  // separating lines here, each direction under its own option.
  if (FFlat && FLook != glClassic && FFixedRightCols > 0 && P.RCol >= TotalColCount() - FFixedRightCols) {
    ACanvas.Pen.Color = clGray;
    ACanvas.Pen.Width = 1;
    const TRect& r = P.Cell;
    if (Options() & goFixedHorzLine) {
      Line(ACanvas, r.Left - 1, r.Top - 1, r.Right + 2, r.Top - 1);
      Line(ACanvas, r.Left - 1, r.Bottom + 1, r.Right + 2, r.Bottom + 1);
    }
    if (Options() & goFixedVertLine) {
      Line(ACanvas, r.Left - 1, r.Top - 1, r.Left - 1, r.Bottom + 2);
      Line(ACanvas, r.Right + 1, r.Top - 1, r.Right + 1, r.Bottom + 2);
    }
  }
  const bool fixed_column_row = P.ACol < FixedCols() && ARow >= FixedRows() && ARow < RowCount() - FFixedFooters;
  // The tree belongs to store column 0. It is drawn in normal cells and in a fixed column beside
  // the data rows, but not in header or footer cells that count as fixed.
  if (P.RCol == 0 && HasNodes() && FCellNode.ShowTree() && (!P.FixedLike || fixed_column_row)) {
    // On the raised faces of a fixed column the tree stands one pixel right.
    const bool raised = fixed_column_row && !FFlat &&
                        (FLook == glSoft || FLook == glDUD || FLook == glXP || FLook == glListView);
    Paint_Node_Lines(ACanvas, ARow, raised ? P.Cell.Offset(1, 0) : P.Cell);
  }

  // The counterpart of the early drawing above: an object that asked to lie under the text is
  // already there and must not be drawn again over it.
  if (P.Obj.Graphic && !drawn_before_text) {
    if (P.FixedLike) P.Rect.Top += 1;
    DrawCellObject(ACanvas, P);
  }

  if (OnDrawCell) {
    // This handler gets a rectangle reduced by one pixel at the left and top and by the line width
    // at the right and bottom: 10, 10, 60, 30 with one-pixel lines becomes 11, 11, 59, 29.
    // OnCustomCellDraw gets P.Rect unreduced. Both run after the default drawing and so paint over
    // it.
    const TRect r{P.Rect.Left + 1, P.Rect.Top + 1, P.Rect.Right - GridLineWidth(), P.Rect.Bottom - GridLineWidth()};
    OnDrawCell(this, P.RCol, ARow, r, P.State);
  }
  if (OnCustomCellDraw) OnCustomCellDraw(this, ACanvas, P.RCol, ARow, P.State, P.Rect, false);

  if (!FPaintLook.HideFocusRect && hasFocus() && !(Options() & goRowSelect) && !P.FixedLike) {
    // The block holding the current cell, wherever in it the cell stands.
    if (Shown_Block(P.ACol, ARow).Holds(Col(), Row())) {
      // The frame follows the line width: with one-pixel lines it grows by 0, with two-pixel lines
      // by 1, and without lines it shrinks by 1.
      const int grow = GridLineWidth() - 1;
      const TRect r = P.Cell.Inflate(grow, grow);
      ACanvas.Draw_Focus_Rect(TRect{r.Left, r.Top, r.Right - 1, r.Bottom - 1});
    }
  }
  // The list-view face can leave the brush clear, so the next user of the canvas gets a solid one
  // back.
  ACanvas.Brush.Style = TBrushStyle::bsSolid;
}

int TZadIrururOziz::Cell_Button_Look() const {
  int look = FControlLook.FlatButton() ? kLookFlat : Themes_In_Use() ? kLookThemed : kLookClassic;
  // Checked last so that it overrides the flat, themed and classic choices: a flat grid that has
  // tones always uses them.
  if (FFlat && FHasTones) look = kLookTones;
  return look;
}

// Picks one face for a fixed cell; the first case that applies wins and returns: under the mouse
// or being moved, active cell, sorted column, plain gradient. It works on P.Rect itself, so room
// taken here is lost to the text.
void TZadIrururOziz::Paint_Fixed_Look(TCanvas& ACanvas, Cell_Paint& P) {
  // The list-view look has a face of its own; the other looks keep the fill
  // the cell painter gave them.
  if (FLook != glDUD && FLook != glXP && FLook != glVista && FLook != glWin7 && FLook != glOffice2007) return;
  TRect& r = P.Rect;
  const bool hover_allowed = FPaintLook.HoverFixedCells == hfAll ||
                             (FPaintLook.HoverFixedCells == hfFixedRows && P.ARow < FixedRows()) ||
                             (FPaintLook.HoverFixedCells == hfFixedColumns && P.ACol < FixedCols());
  // While a column moves, its header stays pressed wherever the mouse is.
  const bool moving = GridState() == gsColMoving;
  const bool moved_column = moving && P.ACol == MovingFrom() && P.ARow < FixedRows();
  const bool under_mouse = !moving && P.ACol == FHoverFixedX && P.ARow == FHoverFixedY;
  if (hover_allowed && (under_mouse || moved_column)) {
    const TGridPaintLook& l = FPaintLook;
    auto hover_fill = [&](const TRect& area) {
      DrawMirrorGradient(ACanvas, area, l.DUDGradHoverFrom, l.DUDGradHoverTo, l.DUDGradHoverMirrorFrom,
                         l.DUDGradHoverMirrorTo, true, true, l.DUDGradHoverBorder, false);
    };
    auto down_fill = [&](const TRect& area) {
      DrawMirrorGradient(ACanvas, area, l.DUDGradDownFrom, l.DUDGradDownTo, l.DUDGradDownMirrorFrom,
                         l.DUDGradDownMirrorTo, true, true, l.DUDGradDownBorder, false);
    };
    const TRect g{r.Left, r.Top, r.Right, r.Bottom + 1};
    const bool pressed = FMouseDownMove || moving;
    const bool drop_button = FControlLook.FixedDropDownButton() && DoCanShowFixedDropDown(P.RCol);
    if (!pressed) {
      hover_fill(g);
    } else if (drop_button) {
      // The button part and the header part take turns: the button shows
      // pressed while its menu is open, the header while it is held.
      const TRect button{g.Right - 16, g.Top, g.Right, g.Bottom}, rest{g.Left, g.Top, g.Right - 16, g.Bottom};
      if (FDropDownDown) {
        down_fill(button);
        hover_fill(rest);
      } else {
        hover_fill(button);
        down_fill(rest);
      }
    } else {
      down_fill(g);
    }
    if (drop_button) {
      ACanvas.Pen.Color = pressed ? l.DUDGradDownBorder : l.DUDGradHoverBorder;
      Line(ACanvas, r.Right - 16, r.Top, r.Right - 16, r.Bottom);
      DrawSmallDownArrow(ACanvas, r.Right - 8, r.Top + 8, clBlack);
      // Keeps the header text off the arrow. PaintCellContent sets the right edge back to the
      // cell's before it draws the borders.
      r.Right -= 16;
    }
    return;
  }
  // The active cell is marked in the fixed cells next to the data: the innermost fixed column in
  // the current row and the lowest fixed row in the current column. With two fixed columns that is
  // column 1, not column 0.
  const bool last_fixed_col = P.ACol == FixedCols() - 1 && P.ARow == Row();
  const bool last_fixed_row = P.ARow == FixedRows() - 1 && P.ACol == Col();
  if (FActiveCellShow && (last_fixed_col || last_fixed_row)) {
    DrawGradient(ACanvas, FActiveCellColor, FActiveCellColorTo, false, r, 128);
    return;
  }
  // The sorted column is compared as a store column, so the header keeps its colour when columns
  // are hidden or moved. Only the lowest header row takes it, and a fixed column only if the sort
  // settings allow it. A column of -1 means none is sorted.
  const bool sort_col = FSortSettings.Column != -1 && FSortSettings.HeaderColor != clNone &&
                        P.ARow == FixedRows() - 1 && P.RCol == FSortSettings.Column &&
                        (P.ACol >= FixedCols() || FSortSettings.FixedCols);
  if (sort_col) {
    DrawMirrorGradient(ACanvas, r, FSortSettings.HeaderColor, FSortSettings.HeaderColorTo,
                       FSortSettings.HeaderMirrorColor, FSortSettings.HeaderMirrorColorTo, true, true, clNone, false);
    return;
  }
  // Uses the brush and gradient colours that GetVisualProperties left in the canvas and in P. A
  // flat grid keeps its present fill.
  if (!FFlat && ACanvas.Brush.Color != clNone)
    DrawMirrorGradient(ACanvas, r, ACanvas.Brush.Color, P.ColorTo, P.MirrorColor, P.MirrorColorTo, true, true,
                       FLook == glVista ? clWhite : clNone, false);
}

// Tries the system theme first and falls back to a plain button face when themes are off or the
// theme does not draw the part. The theme handle is closed before the result is tested, so both
// ways out release it.
void TZadIrururOziz::Paint_List_View_Fixed(TCanvas& ACanvas, const Cell_Paint& P) {
  const TRect& r = P.Rect;
  Theme_Library& themes = Zad_Theme_Library();
  if (Themes_In_Use(themes)) {
    HTHEME header = themes.OpenThemeData(this, QString::fromLatin1(kThemeHeader));
    // Away from the mouse a header cell shows as the strip's plain end; under
    // it as a hot item, pressed while the button is held.
    const bool under_mouse = FHotFixedCell == QPoint(P.ACol, P.ARow);
    const int part = under_mouse ? HP_HEADERITEM : HP_HEADERITEMRIGHT;
    const int state = !under_mouse ? HIS_NORMAL : FMouseDownMove ? HIS_PRESSED : HIS_HOT;
    const bool drawn = themes.DrawThemeBackground(header, ACanvas.Painter(), part, state, r.To_QRect(), this);
    themes.CloseThemeData(header);
    if (drawn) {
      ACanvas.Pen.Color = clWhite;
      ACanvas.Pen.Width = 1;
      Line(ACanvas, r.Left, r.Top, r.Right, r.Top);
      // A clear brush keeps the layers after this one from filling over the themed face; the
      // fallback below leaves a solid one instead.
      ACanvas.Brush.Style = TBrushStyle::bsClear;
      return;
    }
  }
  ACanvas.Brush.Style = TBrushStyle::bsSolid;
  ACanvas.Brush.Color = clBtnFace;
  ACanvas.Fill_Rect(r);
}

void TZadIrururOziz::Paint_Cell_Borders(TCanvas& ACanvas, int RCol, int ARow, const TRect& R) {
  const TCanvas::Pen_State saved = ACanvas.Pen;
  TCellBorders borders = 0;
  TColor colour = ACanvas.Pen.Color;
  int width = 1;
  DoGetCellBorder(RCol, ARow, borders, colour, width);
  // A cell without border sides ends here unless a handler is set. The handler may change the pen
  // of each side, but it does not get the mask, so it cannot add a side that the mask lacks.
  if (borders == 0 && !OnGetCellBorderProp) return;
  TCanvas::Pen_State pen{colour, std::max(1, width), TPenStyle::psSolid};
  TCanvas::Pen_State left = pen, top = pen, right = pen, bottom = pen;
  if (OnGetCellBorderProp) OnGetCellBorderProp(this, ARow, RCol, left, top, right, bottom);
  const int lw = GridLineWidth();
  auto draw = [&](const TCanvas::Pen_State& p, int x1, int y1, int x2, int y2, bool vertical) {
    // A wide pen grows into the cell, away from the neighbour it borders.
    ACanvas.Brush.Style = TBrushStyle::bsSolid;
    ACanvas.Brush.Color = p.Color;
    if (vertical)
      ACanvas.Fill_Rect(TRect{x1, y1, x1 + p.Width, y2});
    else
      ACanvas.Fill_Rect(TRect{x1, y1, x2, y1 + p.Width});
    (void)y2;
  };
  if (borders & cbLeft) draw(left, std::max(0, R.Left), R.Top, R.Left, R.Bottom, true);
  // A wider pen moves the start to the left so that the outer edge stays in place. With R.Right at
  // 101, a width of 1 fills only x 100, and a width of 3 fills 98 to 100.
  if (borders & cbRight) draw(right, R.Right - 1 - (right.Width - 1), R.Top, R.Right, R.Bottom, true);
  // R is already one pixel larger than the cell. For a cell starting at 20, R.Top is 19: with grid
  // lines the border lies on that line, without them the added 1 brings it back to 20. The limit
  // at 0 keeps the border of a cell at the very top visible.
  if (borders & cbTop) draw(top, R.Left, lw == 0 ? R.Top + 1 : std::max(0, R.Top), R.Right, R.Top, false);
  if (borders & cbBottom) draw(bottom, R.Left - lw - 1, R.Bottom - 1 - (bottom.Width - 1), R.Right, R.Bottom, false);
  ACanvas.Pen = saved;
}

// R is a copy, so the looks below may enlarge it without changing the caller's cell. Looks that
// have no case of their own get no edges.
void TZadIrururOziz::Paint_Fixed_Edges(TCanvas& ACanvas, int RCol, TRect R) {
  (void)RCol;
  const TCanvas::Pen_State saved = ACanvas.Pen;
  ACanvas.Pen.Width = 1;
  const TColor half = HalveColor(FFixedColor);
  switch (FLook) {
    case glClassic:
      // The order of the three colours matters: the shadow lines overwrite the ends of the
      // highlight at the corners they share, and black comes last as the outer edge.
      ACanvas.Pen.Color = clBtnHighlight;
      Line(ACanvas, R.Left, R.Bottom, R.Left, R.Top);
      Line(ACanvas, R.Left, R.Top, R.Right, R.Top);
      ACanvas.Pen.Color = clBtnShadow;
      Line(ACanvas, R.Right - 1, R.Top, R.Right - 1, R.Bottom + 1);
      Line(ACanvas, R.Left, R.Bottom, R.Right, R.Bottom);
      ACanvas.Pen.Color = clBlack;
      Line(ACanvas, R.Right, R.Top, R.Right, R.Bottom + 2);
      Line(ACanvas, R.Left, R.Bottom + 1, R.Right + 1, R.Bottom + 1);
      break;
    case glDUD:
    case glXP:
      R.Bottom += 1;
      // The horizontal line option governs the white line at the left as well, here and in the
      // soft look.
      if (Options() & goFixedHorzLine) {
        ACanvas.Pen.Color = half;
        Line(ACanvas, R.Left, R.Bottom, R.Right + 1, R.Bottom);
        ACanvas.Pen.Color = clWhite;
        Line(ACanvas, R.Left, R.Top, R.Right, R.Top);
        Line(ACanvas, R.Left, R.Top, R.Left, R.Bottom);
      }
      break;
    case glSoft:
      R.Right += 1;
      R.Bottom += 1;
      if (Options() & goFixedHorzLine) {
        ACanvas.Pen.Color = half;
        Line(ACanvas, R.Left, R.Bottom, R.Right, R.Bottom);
        ACanvas.Pen.Color = clWhite;
        Line(ACanvas, R.Right, R.Top, R.Left, R.Top);
        Line(ACanvas, R.Left, R.Top, R.Left, R.Bottom);
      }
      if (Options() & goFixedVertLine) {
        ACanvas.Pen.Color = half;
        Line(ACanvas, R.Right - 2, R.Top, R.Right - 2, R.Bottom);
        ACanvas.Pen.Color = clWhite;
        Line(ACanvas, R.Right - 1, R.Top, R.Right - 1, R.Bottom);
      }
      break;
    default:
      break;
  }
  ACanvas.Pen = saved;
}

// Draws one row's share of the tree, so the lines join up only if neighbouring rows follow the
// same rule. What goes on below is decided by the next row's level, which counts as 0 after the
// last row or without cell properties.
void TZadIrururOziz::Paint_Node_Lines(TCanvas& ACanvas, int ARow, const TRect& R) {
  const int level = HasCellProperties(0, ARow) ? Store().Object(0, ARow)->NodeLevel() : 0;
  if (level <= 0) return;
  ACanvas.Pen.Color = FCellNode.TreeColor();
  ACanvas.Pen.Width = 1;
  const int indent = FCellNode.NodeIndent();
  // Each level has a column one indent wide with its line in the middle, moved 2 to the right.
  // With an indent of 16 and R.Left at 0, level 1 runs at x 10 and level 2 at x 26.
  const int x = R.Left + (level - 1) * indent + indent / 2 + 2;
  const int mid = (R.Top + R.Bottom) / 2;
  const int next_level =
      ARow + 1 < RowCount() && HasCellProperties(0, ARow + 1) ? Store().Object(0, ARow + 1)->NodeLevel() : 0;
  if (const TCellGraphic* node = Node_At(ARow)) {
    // The glyph stands at the branch: a line leaves it downwards while its
    // open group goes on below, and the line of the rows above (a sibling
    // group's) comes down to it.
    if (!node->CellBoolean && next_level >= level) Line(ACanvas, x, mid + 5, x, R.Bottom);
    const int prev_level =
        ARow - 1 >= FixedRows() && HasCellProperties(0, ARow - 1) ? Store().Object(0, ARow - 1)->NodeLevel() : 0;
    if (prev_level >= level) Line(ACanvas, x, R.Top, x, R.Top + 6);
  } else {
    // A row without a node gets a branch to its text, or across the whole cell with ShowTreeFull.
    // The upright goes on to the bottom while the next row is at this level or deeper; otherwise
    // it stops at the middle and closes the group with a corner.
    Line(ACanvas, x, mid, FCellNode.ShowTreeFull() ? R.Right : x + indent / 2 + 4, mid);
    Line(ACanvas, x, R.Top, x, next_level >= level ? R.Bottom : mid);
  }
  // Every outer level gets a line over the full height, one indent further left each time. A row
  // at level 3 with an indent of 16 has them at x - 16 and x - 32.
  for (int l = level - 1; l > 0; --l) {
    const int ax = x - (level - l) * indent;
    Line(ACanvas, ax, R.Top, ax, R.Bottom);
  }
}
