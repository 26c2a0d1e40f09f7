// The text layer of a cell: selection colours, the shown text and its kind,
// room for the filter button, sort glyph and cell object, the grid background
// under the cell, the selection outline and the text itself: plain, or
// mini-HTML through DrawHtmlText, or rich text through DrawRichCell.
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "controls/popup_paint/draw_gradient_steps.h"
#include "grid/core/cell_paint.h"
#include "grid/draw/bitmap_paint.h"
#include "grid/draw/canvas_shapes.h"
#include "grid/draw/color_math.h"
#include "grid/draw/error_marker.h"
#include "grid/html/draw_html_text.h"
#include "grid/store/text_helpers.h"

using namespace grid_text;

namespace {

// Keeps a clip for the rest of a scope.
class Painter_Clip {
 public:
  // A Painter_Clip that never gets a Clip call holds no painter, so its destructor restores
  // nothing. DrawCellText relies on this for cells that are not scrolled.
  Painter_Clip() = default;
  Painter_Clip(const Painter_Clip&) = delete;
  Painter_Clip& operator=(const Painter_Clip&) = delete;
  ~Painter_Clip() {
    if (painter_) painter_->restore();
  }
  // Call it at most once for each object: each call saves the painter state, but the destructor
  // restores it a single time. The clip is intersected with the one already set, so it can narrow
  // the paintable area but not widen it. The painter must outlive this object.
  void Clip(QPainter& painter, const QRect& r) {
    painter_ = &painter;
    painter.save();
    painter.setClipRect(r, Qt::IntersectClip);
  }

 private:
  QPainter* painter_ = nullptr;
};

// The marker under the first line of a plain text that Draw_Text laid out
// in r with these flags and measured as `measured`.
void Draw_Text_Marker(TCanvas& canvas, const QString& text, const TRect& r, unsigned flags, const TRect& measured,
                      int start, int length) {
  // Only the size is taken from the measured rectangle; the corner is worked out again from the
  // flags. With r from 10 to 110 and a text 40 wide, left becomes 70 for DT_RIGHT, 40 for
  // DT_CENTER and stays 10 otherwise.
  const int width = measured.Width(), height = measured.Height();
  int left = r.Left, top = r.Top;
  if (flags & DT_RIGHT)
    left = r.Right - width;
  else if (flags & DT_CENTER)
    left = r.Left + (r.Width() - width) / 2;
  if (flags & DT_VCENTER)
    top = r.Top + (r.Height() - height) / 2;
  else if (flags & DT_BOTTOM)
    top = r.Bottom - height;
  // The line is cut from a copy, so the caller's text keeps all its lines.
  QString rest = text, first;
  ExtractFirstLine(rest, false, first);
  const int line_height = QFontMetrics(canvas.Font, canvas.Painter().device()).height();
  DrawErrorMarker(canvas, first, length, start, line_height,
                  TRect{left - kErrorMarkerEditMargin, top, r.Right, top + line_height});
}

}  // namespace

// Takes a storage column. Callers treat a negative answer as "not a sort column"; otherwise it is
// the column's place in the sort order, counted from 0.
int TZadIrururOziz::Sort_Index_Of(int RCol) const { return FSortIndexes.FindIndex(RCol); }

// A header cell that spans rows is judged by its last row: one that starts in row 0 and spans one
// row more matches a sort row of 1. A negative span counts as none. At least two rows below the
// fixed ones are needed, so with one fixed row the grid must have three rows.
bool TZadIrururOziz::ShowsSortGlyph(int ACol, int ARow) {
  const int row = ARow + std::max(0, CellSpan(RealColIndex(ACol), ARow).y());
  return row == FSortSettings.Row && FSortSettings.Show && FixedRows() + 1 < RowCount();
}

// Works on a copy of the layer rectangle and reports back through P.TextWidth and P.TextHeight.
// The order matters: colours are settled first, then the background and the outline are painted,
// and the text goes on top of them. HTML and rich text leave early, so whatever follows their
// branches concerns plain text alone.
void TZadIrururOziz::DrawCellText(TCanvas& ACanvas, Cell_Paint& P) {
  const int RCol = P.RCol, ARow = P.ARow;
  TColor url_colour = FURLColor;
  // Columns fixed at either side are not normal ones. With 10 columns and 2 fixed at the right,
  // display columns 8 and 9 drop out.
  const bool normal_col = P.ACol >= FixedCols() && !(FFixedRightCols > 0 && P.ACol >= ColCount() - FFixedRightCols);
  const bool row_selected = FMouseActions->DisjunctRowSelect() && Paint_Row_Selected(P.SelRow);
  if (((P.State & gdSelected) || (row_selected && (Options() & goRowSelect) && normal_col)) && !IsFixed(P.ACol, ARow)) {
    if (FShowSelection) {
      if (FSelectionColor != clNone) ACanvas.Brush.Color = FSelectionColor;
      if (FSelectionTextColor != clNone && isEnabled()) ACanvas.Font_Color = FSelectionTextColor;
      url_colour = FSelectionTextColor;
    } else if (!hasFocus() || HasCellControl(RCol, ARow)) {
      // With the selection hidden, a grid without the focus or a cell with a control goes back to
      // the colours remembered before the layers ran.
      ACanvas.Brush.Color = P.BrushColor;
      ACanvas.Font_Color = P.FontColor;
    }
  }

  QString text = GetFormattedCell(RCol, ARow);
  // Kind 1 is drawn as mini-HTML and kind 2 as rich text; kinds 3 and 5 are converted first. The
  // kind is asked for again after each conversion because the result may be of another kind.
  // Formulas come first, so a calculated result of kind 5 is still decoded, while a decoded text
  // of kind 3 is not calculated.
  int kind = CellTextKind(text, FEnableHTML);
  // A formula shows what it calculates, as on paper.
  if (kind == 3) {
    CalcCellText(RCol, ARow, text);
    kind = CellTextKind(text, FEnableHTML);
  }
  if (kind == 5) {
    text = DecodeWideCellText(text);
    kind = CellTextKind(text, FEnableHTML);
  }
  bool password = false;
  // Asked after the conversions, so the fill character replaces the text that would be shown and
  // not its stored form.
  DoIsPasswordCell(RCol, ARow, password);
  if (password) FillTextWithChar(text, FPasswordChar);

  int marker_start = 0, marker_length = 0;
  GetMarker(RCol, ARow, marker_start, marker_length);

  TRect r = P.Rect;
  // In a fixed cell the text starts one grid line width further in from the left and the top.
  if (IsFixed(P.ACol, ARow)) {
    r.Left += GridLineWidth();
    r.Top += GridLineWidth();
  }
  // A scrolled cell shows its text moved up, cut to the cell (without the
  // bar); the clip goes when the layer ends, whichever way it returns.
  Painter_Clip scrolled;
  if (const int position = GetScrollPosition(RCol, ARow); position > 0) {
    scrolled.Clip(ACanvas.Painter(), P.Rect.To_QRect());
    r.Top -= position;
  }

  // With separate rows or columns selectable, a cell outside that selection returns to the normal
  // colours, and DoGetCellColor is then called again on top of them. If both modes are on, the row
  // and the column must both be selected for the cell to keep its selection colours. Nothing is
  // reset while the mouse button is down.
  if (FMouseActions->DisjunctRowSelect() || FMouseActions->DisjunctColSelect()) {
    const bool col_selected = Paint_Col_Selected(P.ACol);
    if (!P.FixedLike && !FMouseDown &&
        ((FMouseActions->DisjunctRowSelect() && !row_selected) ||
         (FMouseActions->DisjunctColSelect() && !col_selected))) {
      url_colour = FURLColor;
      ACanvas.Brush.Color = Color();
      ACanvas.Font_Color = FontColor();
      DoGetCellColor(RCol, ARow, P.State, ACanvas.Brush, ACanvas.Font, ACanvas.Font_Color);
    }
  }

  if (P.FilterButton) {
    // A column that filters shows the active glyph.
    const bool active = FFilter && FFilter->HasFilter(RCol);
    const QImage& glyph = active ? FFilterDropDown.GlyphActive() : FFilterDropDown.Glyph();
    // The button takes a 16 by 16 square in the top right corner of the whole cell, so neither
    // scrolling nor the cell object moves it. A cell with its right edge at 100 and its top at 20
    // gets 84 to 100 by 20 to 36.
    const TRect place{P.Cell.Right - 16, P.Cell.Top, P.Cell.Right, P.Cell.Top + 16};
    if (!glyph.isNull()) {
      DrawBitmapTransparent(ACanvas, glyph, FFixedColor, place);
    } else {
      // The built-in funnel.
      ACanvas.Brush.Style = TBrushStyle::bsSolid;
      ACanvas.Brush.Color = clBlack;
      ACanvas.Pen.Color = clBlack;
      Canvas_Polygon(ACanvas,
                     QPolygon({QPoint(place.Left + 3, place.Top + 4), QPoint(place.Left + 13, place.Top + 4),
                               QPoint(place.Left + 9, place.Top + 8), QPoint(place.Left + 9, place.Top + 12),
                               QPoint(place.Left + 7, place.Top + 13), QPoint(place.Left + 7, place.Top + 8)}));
      // The rich text branch fills its area with the canvas brush, so the black of the funnel must
      // not stay in it.
      ACanvas.Brush.Color = P.BrushColor;
    }
  }

  Draw_Background_In_Cell(ACanvas, P);

  // The selection outline and its resizer square.
  if (FPaintLook.SelectionRectangle && !IsFixed(P.ACol, ARow) && Paint_Is_Selected(P.ACol, ARow)) {
    // Each cell paints just those sides of the outline that lie on the edge of the selection. The
    // corners may come in either order, hence the min and max. A spanned cell counts with its last
    // column and row: with columns 2 to 4 selected, a cell in column 3 that spans one more draws
    // the right side.
    const TGridRect s = Selection();
    const int lw = GridLineWidth();
    ACanvas.Brush.Style = TBrushStyle::bsSolid;
    ACanvas.Brush.Color = FPaintLook.SelectionRectangleColor;
    const TRect c = P.Cell;
    const QPoint span = Shown_Span(P.ACol, ARow);
    if (P.ACol == std::min(s.Left, s.Right))
      ACanvas.Fill_Rect(TRect{c.Left - lw + 1, c.Top, c.Left - lw + 3, c.Bottom});
    if (P.ACol + std::max(0, span.x()) == std::max(s.Left, s.Right))
      ACanvas.Fill_Rect(TRect{c.Right - 2, c.Top, c.Right, c.Bottom});
    if (ARow == std::min(s.Top, s.Bottom)) ACanvas.Fill_Rect(TRect{c.Left, c.Top - lw + 1, c.Right, c.Top - lw + 3});
    const bool bottom = ARow + std::max(0, span.y()) == std::max(s.Top, s.Bottom);
    if (bottom) ACanvas.Fill_Rect(TRect{c.Left, c.Bottom - 2, c.Right, c.Bottom});
    if (FPaintLook.SelectionResizer && bottom && P.ACol + std::max(0, span.x()) == std::max(s.Left, s.Right))
      ACanvas.Fill_Rect(TRect{c.Right - 4, c.Bottom - 4, c.Right, c.Bottom});
    ACanvas.Brush.Color = P.BrushColor;
  }

  // When the object leaves no place for text, the background and the outline are already painted,
  // and the text sizes in P stay as they were.
  if (!P.Obj.TextShares) return;

  const QPoint xy = XYOffset();
  r.Left += xy.x();
  r.Top += xy.y();
  // The offset is taken from the right as well unless it is meant for the top left only, which
  // keeps the text evenly inset at both sides.
  if (!FPaintLook.XYOffsetTopLeftOnly) r.Right -= xy.x();

  const int w = P.Obj.W, h = P.Obj.H;
  int left_object = 0;
  // The object's room comes off the side where it stands. A 16 wide object before left-aligned
  // text moves r.Left by 16. For haLeft the rectangle is not moved here; the width is only
  // remembered, to push the sort glyph of left-aligned text further along.
  if (P.Obj.Graphic) {
    const TCellHAlign ha = P.Obj.HAlign;
    if (P.HA == taLeftJustify && ha == haBeforeText) r.Left += w;
    if (ha == haLeft) left_object = w;
    if ((P.HA == taLeftJustify || P.HA == taCenter) && ha == haAfterText) r.Right -= w;
    if (P.HA == taRightJustify && ha == haAfterText) r.Right -= w;
    if ((P.HA == taRightJustify || P.HA == taCenter) && ha == haBeforeText) r.Left += w;
    if (P.Obj.VAlign == vaAboveText) r.Top += h;
    if (P.Obj.VAlign == vaUnderText) r.Bottom -= h;
  }
  // The tree indent applies to storage column 0, wherever that column is displayed, and is left
  // out when the cell's own object is the node.
  if (RCol == 0 && HasNodes() && !(P.Obj.Graphic && P.Obj.Graphic->CellType == ctNode)) r.Left += RowNodeIndent(ARow);

  // A column carries the glyph if it is the main sort column or appears among the sort indexes.
  // Fixed columns at the left need FSortSettings.FixedCols too.
  const bool sort_header = ShowsSortGlyph(P.ACol, ARow) && FixedRows() > 0 &&
                           (P.ACol >= FixedCols() || FSortSettings.FixedCols) &&
                           (RCol == FSortSettings.Column || Sort_Index_Of(RCol) >= 0);
  // Reads r when called, not when defined, so later changes to r count. For r from 10 to 30 the
  // glyph's middle is at 20 when centred, 22 at the bottom and 18 at the top.
  auto glyph_y = [&] {
    if (P.VA == vtaCenter) return (r.Top + r.Bottom) / 2;
    if (P.VA == vtaBottom) return r.Bottom - 8;
    return r.Top + 8;
  };
  // Without shown indexes only the first sort column keeps its glyph. Index 0 and the "not found"
  // value both pass, so a plain single-column sort still shows one.
  const bool glyph_hidden = Sort_Index_Of(RCol) > 0 && !FSortSettings.IndexShow;

  if (kind == 1) {
    if (P.FilterButton) r.Right -= 18;
    r.Left -= 1;
    // The 10 pixels freed here take the sort glyph, whose middle is set 2 pixels right of the
    // narrowed text area.
    if (sort_header) r.Right -= 10;
    THtmlDrawParams html;
    html.Images = &FPaintLook.CellImageList;
    html.XPos = r.Left;
    html.YPos = r.Top;
    // The anchor under the mouse; a held button control draws pressed under
    // the point that holds it.
    html.HoverLink = FHoverCell == QPoint(RCol, ARow) ? FHoverlink : -1;
    html.BlinkVisible = FGridBlink;
    html.HoverUnderlineOnly = FPaintLook.URLUnderlineOnHover;
    html.WordWrap = !FPaintLook.EnhTextSize;
    html.MouseDown = FCtrlDown && FCtrlXY == QPoint(RCol, ARow);
    // While a control is held, the position passed on is the point of the press instead of the
    // text's origin; the assignment after mirroring must therefore leave it alone.
    if (html.MouseDown) {
      html.XPos = FCtrlDownPos.x();
      html.YPos = FCtrlDownPos.y();
    }
    html.ResFactor = 0;
    html.URLColor = url_colour;
    html.ShadowColor = clGray;
    html.PictureCache = &FImageCache;
    html.Pictures = FPictureContainer;
    html.WindowHandle = this;
    html.BiDiMode = layoutDirection() == Qt::RightToLeft ? bdRightToLeft : bdLeftToRight;
    THtmlDrawResult drawn;
    const TRect shown = Mirrored_In_Cell(r, P.Cell);
    if (!html.MouseDown) html.XPos = shown.Left;
    DrawHtmlText(ACanvas, text, shown, html, drawn);
    P.TextWidth = drawn.Width + 2;
    P.TextHeight = ACanvas.Text_Height(QStringLiteral("hg"));
    if (sort_header && !glyph_hidden)
      DrawSortGlyph(ACanvas, RCol, glyph_y(),
                    isRightToLeft() ? P.Cell.Left + P.Cell.Right - (r.Right + 2) : r.Right + 2);
    return;
  }

  if (kind == 2) {
    // Unless a selected cell without the focus shows no selection colour,
    // the text area takes the brush before the rich text is drawn on it.
    const bool unfocused_plain = (P.State & gdSelected) && !hasFocus() && FSelectionColor == clNone;
    if (!unfocused_plain) {
      ACanvas.Brush.Style = TBrushStyle::bsSolid;
      ACanvas.Fill_Rect(r);
    }
    DrawRichCell(RCol, ARow, r, ACanvas);
    ACanvas.Font_Color = clBlack;
    // This branch leaves P.TextWidth and P.TextHeight untouched and draws no sort glyph.
    return;
  }

  // Plain text.
  if (P.HA == taCenter && RCol == FSortSettings.Column && ARow == FSortSettings.Row && FSortSettings.Show) r.Left += 10;
  // The protocol is stripped before the text is measured, so the width, the alignment and the
  // glyph position fit what is shown. The underline set here is taken off again at the end.
  const bool url = FPaintLook.URLShow && IsUrlText(text);
  if (url) {
    if (!FPaintLook.URLFull) StripUrlProtocol(text);
    ACanvas.Font.setUnderline(true);
    ACanvas.Font_Color = url_colour;
  }
  const bool multi = FPaintLook.Multilinecells;
  unsigned flags = DT_EDITCONTROL;
  // A single line without word wrap loses any line end before drawing, and only such a text gets
  // DT_SINGLELINE here.
  if (CountTextLines(text, multi) == 1 && !P.WW) {
    QString first;
    ExtractFirstLine(text, false, first);
    text = first;
    flags |= DT_SINGLELINE;
    if (FPaintLook.EnhTextSize) flags |= DT_END_ELLIPSIS;
  }
  if (P.WW && !multi && FPaintLook.EnhTextSize) flags |= DT_END_ELLIPSIS;
  // Read right to left, the sides of the alignment swap.
  TAlignment shown_ha = P.HA;
  if (isRightToLeft() && P.HA != taCenter) shown_ha = P.HA == taLeftJustify ? taRightJustify : taLeftJustify;
  flags |= shown_ha == taRightJustify ? DT_RIGHT : shown_ha == taCenter ? DT_CENTER : DT_LEFT;
  const unsigned vflag = P.VA == vtaCenter ? DT_VCENTER : P.VA == vtaBottom ? DT_BOTTOM : DT_TOP;
  flags |= vflag;
  // Stored in the grid as well as in the flags; this method sets it for plain text only.
  FVAlign = vflag;
  if (P.WW || multi)
    flags |= DT_EDITCONTROL | DT_NOPREFIX | DT_WORDBREAK | DT_EXPANDTABS;
  else
    flags |= DT_NOPREFIX | DT_SINGLELINE | DT_EXPANDTABS;
  // Mirrored before the filter button takes its room: the button stays at
  // the right edge either way.
  TRect placed = Mirrored_In_Cell(r, P.Cell);
  // r is narrowed for the moment and widened again before the glyph is placed. Read right to left,
  // the mirrored area is merely capped: in a cell from 0 to 100, a right edge of 98 becomes 84.
  if (P.FilterButton) {
    r.Right -= 16;
    placed.Right = isRightToLeft() ? std::min(placed.Right, P.Cell.Right - 16) : r.Right;
  }

  // A clear brush lets the background painted earlier show through between the letters.
  ACanvas.Brush.Style = TBrushStyle::bsClear;
  // DT_CALCRECT rewrites the rectangle it is given, so the measuring runs on a copy and placed
  // stays whole for the drawing and the marker.
  TRect measured = placed;
  ACanvas.Draw_Text(text, measured, flags | DT_CALCRECT);
  const int text_width = measured.Width();
  // An empty text reports 0 and not the 2 pixel gap, so an object beside it is not pushed away.
  if (P.Obj.Graphic) P.TextWidth = text.isEmpty() ? 0 : text_width + 2;
  ACanvas.Draw_Text(text, placed, flags);
  if (marker_length > 0 && P.Obj.Graphic && (P.Obj.Graphic->CellType == ctEmpty || P.Obj.Graphic->CellType == ctValue))
    Draw_Text_Marker(ACanvas, text, placed, flags, measured, marker_start, marker_length);

  P.TextHeight = ACanvas.Text_Height(QStringLiteral("hg"));
  if (P.FilterButton) r.Right += 16;

  if (sort_header && !glyph_hidden) {
    // Text wider than the cell counts only up to 16 pixels short of r's width, which keeps the
    // glyph inside. For r 100 wide and a text of 120, shown is 84 and left-aligned text puts the
    // glyph's middle at r.Left + 94. A very narrow r gives 0, not a negative width.
    const int shown = std::max(0, std::min(r.Right - r.Left - 16, text_width));
    int x;
    if (P.HA == taLeftJustify)
      x = r.Left + shown + left_object + 10;
    else if (P.HA == taRightJustify)
      x = r.Right - shown - 10;
    else
      x = r.Left + 8;
    // The position was worked out in the unmirrored r, so it is reflected about the cell's middle:
    // in a cell from 100 to 200, 190 becomes 110.
    if (isRightToLeft()) x = P.Cell.Left + P.Cell.Right - x;
    DrawSortGlyph(ACanvas, RCol, glyph_y(), x);
  }
  if (url) ACanvas.Font.setUnderline(false);
  ACanvas.Brush.Style = TBrushStyle::bsSolid;
}

// X and Y give the point the glyph is built around, and ACol is a storage column here. Pen, brush,
// font and font colour are copied first and put back at the end, so callers may go on drawing with
// their own settings.
void TZadIrururOziz::DrawSortGlyph(TCanvas& ACanvas, int ACol, int Y, int X) {
  const TCanvas::Pen_State pen = ACanvas.Pen;
  const TCanvas::Brush_State brush = ACanvas.Brush;
  const QFont font = ACanvas.Font;
  const TColor font_colour = ACanvas.Font_Color;
  const int index = Sort_Index_Of(ACol);
  if (FSortSettings.IndexShow && index >= 0) {
    ACanvas.Brush.Color = FSortSettings.IndexColor;
    ACanvas.Brush.Style = TBrushStyle::bsSolid;
    ACanvas.Pen.Color = FSortSettings.IndexColor;
    ACanvas.Font_Color = clBlack;
    ACanvas.Font.setPointSize(6);
    ACanvas.Font.setBold(false);
    ACanvas.Font.setUnderline(false);
    const bool descending = !FSortIndexes.GetSortDirections(index);
    // Both images must be set; with just one of them, the triangles are drawn for both directions.
    const bool glyphs = !FSortSettings.IndexUpGlyph.isNull() && !FSortSettings.IndexDownGlyph.isNull();
    if (descending) {
      if (!glyphs)
        Canvas_Polygon(ACanvas, QPolygon({QPoint(X - 7, Y - 5), QPoint(X + 7, Y - 5), QPoint(X, Y + 8)}));
      else
        DrawBitmapTransparent(ACanvas, FSortSettings.IndexUpGlyph, FFixedColor, TRect{X - 7, Y - 7, X + 9, Y + 9});
    } else {
      if (!glyphs)
        Canvas_Polygon(ACanvas, QPolygon({QPoint(X - 6, Y + 8), QPoint(X + 6, Y + 8), QPoint(X, Y - 4)}));
      else
        DrawBitmapTransparent(ACanvas, FSortSettings.IndexDownGlyph, FFixedColor, TRect{X - 7, Y - 7, X + 9, Y + 9});
    }
    ACanvas.Brush.Style = TBrushStyle::bsClear;
    // Indexes count from 0 but are shown from 1. The number sits 2 pixels higher in the descending
    // triangle, whose wide side is at the top.
    ACanvas.Text_Out(X - 2, descending ? Y - 4 : Y - 2, QString::number(index + 1));
  } else {
    const bool glyphs = !FSortSettings.UpGlyph.isNull() && !FSortSettings.DownGlyph.isNull();
    ACanvas.Pen.Width = 1;
    if (FSortSettings.Direction == sdDescending) {
      if (!glyphs) {
        ACanvas.Pen.Color = clWhite;
        // The three sides are drawn as one path whose colour changes on the way: each Line_To goes
        // on from where the last ended, so the order of the calls shapes the triangle. The white
        // and grey sides give it an engraved look.
        ACanvas.Move_To(X + 4, Y - 4);
        ACanvas.Line_To(X, Y + 4);
        ACanvas.Pen.Color = clGray;
        ACanvas.Line_To(X - 4, Y - 4);
        ACanvas.Line_To(X + 4, Y - 4);
      } else {
        DrawBitmapTransparent(ACanvas, FSortSettings.DownGlyph, FFixedColor, TRect{X - 4, Y - 4, X + 12, Y + 12});
      }
    } else {
      if (!glyphs) {
        ACanvas.Pen.Color = clWhite;
        ACanvas.Move_To(X - 4, Y + 4);
        ACanvas.Line_To(X + 4, Y + 4);
        ACanvas.Line_To(X, Y - 4);
        ACanvas.Pen.Color = clGray;
        ACanvas.Line_To(X - 4, Y + 4);
      } else {
        DrawBitmapTransparent(ACanvas, FSortSettings.UpGlyph, FFixedColor, TRect{X - 4, Y - 4, X + 12, Y + 12});
      }
    }
  }
  ACanvas.Pen = pen;
  ACanvas.Brush = brush;
  ACanvas.Font = font;
  ACanvas.Font_Color = font_colour;
}

// Paints a bitmap or this cell's slice of a gradient, or returns without painting when the
// background is not meant for this kind of cell or a colour of the cell takes precedence.
void TZadIrururOziz::Draw_Background_In_Cell(TCanvas& ACanvas, const Cell_Paint& P) {
  const TBackGround& bg = FBackGround;
  const bool fixed = P.State & gdFixed;
  const bool cells_match =
      fixed ? (bg.Cells == bcFixed || bg.Cells == bcAll) : (bg.Cells == bcNormal || bg.Cells == bcAll);
  if (!cells_match) return;
  const TCellProperties* props = Block_Look_Props(P.RCol, P.ARow);
  // A brush colour equal to the grid's own counts as none, so such a cell still shows the
  // background.
  const bool own = props && props->BrushColor() != clNone && props->BrushColor() != Color();
  const int lw = GridLineWidth();
  if (!bg.Bitmap.isNull()) {
    if (own || ((P.State & gdSelected) && FShowSelection)) return;
    // Grid lines wider than one pixel are covered at the left and top: with a width of 3 the area
    // starts 2 pixels before the cell.
    const TRect r{P.Cell.Left - (lw - 1), P.Cell.Top - (lw - 1), P.Cell.Right, P.Cell.Bottom};
    QPainter& painter = ACanvas.Painter();
    painter.save();
    painter.setClipRect(r.To_QRect(), Qt::IntersectClip);
    if (bg.Display == bdFixed) {
      // The whole picture is drawn at the same place for each cell and the clip keeps this cell's
      // part, so neighbouring cells together show one picture.
      painter.drawImage(QPoint(bg.Left, bg.Top), bg.Bitmap);
    } else if (bg.Display == bdTile) {
      // The tiles run on from the first cell of the area they cover.
      const TRect first =
          UnclippedCellRect(bg.Cells == bcNormal ? FixedCols() : 0, bg.Cells == bcNormal ? FixedRows() : 0);
      // The offset keeps the pattern unbroken from cell to cell. With the first cell at 50 and
      // this area at 130 it is 80, so a 64 pixel tile starts 16 pixels in.
      painter.drawTiledPixmap(r.To_QRect(), QPixmap::fromImage(bg.Bitmap),
                              QPoint(r.Left - first.Left, r.Top - first.Top));
    }
    painter.restore();
    return;
  }
  if (bg.Display != bdGradientHorz && bg.Display != bdGradientVert) return;
  if (bg.ColorTo == clNone) return;
  // A cell colour of its own beats the gradient, except in a cell with a control.
  if (own && !HasCellControl(P.RCol, P.ARow)) return;
  // A selected cell keeps the selection colour; so does the focused cell
  // when the focus is drawn as selected.
  const bool focused = P.State & gdFocused;
  const bool shown_selected = ((P.State & gdSelected) && !focused) || (focused && (Options() & goDrawFocusSelected));
  if (FShowSelection && shown_selected) return;
  const TRect r{P.Cell.Left - 1, P.Cell.Top - lw, P.Cell.Right, P.Cell.Bottom + lw - 1};
  const bool horizontal = bg.Display == bdGradientHorz;
  // The gradient runs over the whole viewport, not over one cell. In a viewport 400 wide, a slice
  // from 100 to 200 goes from a quarter to half of the way between the colours. Clamping gives the
  // parts outside the viewport the end colours.
  const int extent = horizontal ? viewport()->width() : viewport()->height();
  const int from = horizontal ? r.Left : r.Top, to = horizontal ? r.Right : r.Bottom;
  const TColor c1 = InterpolateColor(bg.Color, bg.ColorTo, 0, std::clamp(from, 0, extent), extent);
  const TColor c2 = InterpolateColor(bg.Color, bg.ColorTo, 0, std::clamp(to, 0, extent), extent);
  Draw_Gradient_Steps(ACanvas, c1, c2, 128, r, horizontal);
}
