// Cells on a print page. Geometry is worked out in print units with y up
// (Top above Bottom) and handed to the canvas with y turned down.
#include "grid/print/grid_print_cells.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <functional>

#include "controls/draw_gradient.h"
#include "grid/core/cell_picture.h"
#include "grid/core/rotated_text_origin.h"
#include "grid/draw/progress_paint.h"
#include "grid/print/grid_print_engine.h"
#include "grid/store/file_picture.h"
#include "grid/store/int_list.h"
#include "grid/store/text_helpers.h"
#include "platform/number_entry.h"

namespace {

// Halves go to the even neighbour under the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int Nearest(double x) { return static_cast<int>(std::nearbyint(x)); }

// A rectangle of print units (y up) as canvas coordinates.
TRect Down(int Left, int Top, int Right, int Bottom) { return TRect{Left, -Top, Right, -Bottom}; }

// The pattern tries the pair \r\n before the single characters, otherwise such a line end would
// add an empty line. The list has at least one entry, even for an empty text, so callers may take
// first().
QStringList Lines_Of(TZadIrururOziz& G, const QString& text) {
  if (!G.PaintLook().Multilinecells) return QStringList{text};
  return text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
}

// Used both for measuring and for drawing, so that the widths belong to the text that is really
// written.
QString Shown_Line(TZadIrururOziz& G, QString line) {
  if (G.URLShow() && !G.URLFull()) grid_text::StripUrlProtocol(line);
  return line;
}

unsigned Align_Flags(TAlignment HA) { return HA == taRightJustify ? DT_RIGHT : HA == taCenter ? DT_CENTER : 0; }

unsigned VAlign_Flags(TVAlignment VA) { return VA == vtaCenter ? DT_VCENTER : VA == vtaBottom ? DT_BOTTOM : 0; }

bool Is_Check_Kind(TCellType k) {
  return k == ctCheckBox || k == ctDataCheckBox || k == ctVirtCheckBox || k == ctRowCheckBox ||
         k == ctTriStateCheckBox || k == ctRadioButton;
}

// Where a cell's graphic goes and what is left for the text (print units).
struct Graphic_Place {
  TRect G;     // the graphic (Top above Bottom)
  TRect Text;  // the text area
};

// Both rectangles start as the whole cell; the horizontal choice and then the vertical one move
// the edges they concern. X and Y are the graphic's size in print units. With a cell of Left 100,
// Top 500, Right 400, Bottom 300, a 50 by 80 graphic, haLeft, vaCenter and scale 2.5, the graphic
// gets Left 102, Right 152, Top 500 - (200 - 80) / 2 = 440 and Bottom 360, and the text starts at
// 152.
Graphic_Place Place_Graphic(const TCellGraphic& g, const TRect& cell, int X, int Y, double scale) {
  Graphic_Place p{cell, cell};
  const int K = cell.Top - cell.Bottom, I = cell.Right - cell.Left;
  switch (g.CellHAlign) {
    case haLeft:
    case haBeforeText:
      p.G.Left = cell.Left + Nearest(scale);
      p.G.Right = p.G.Left + X;
      p.Text.Left = p.G.Right;
      break;
    case haRight:
    case haAfterText:
      p.G.Right = cell.Right;
      p.G.Left = cell.Right - X;
      p.Text.Right = p.G.Left;
      break;
    // A centred graphic takes no room from the text, which keeps the full width and may lie over
    // it.
    case haCenter:
      p.G.Left = cell.Left + (I - X) / 2;
      p.G.Right = p.G.Left + X;
      break;
    case haFull:
      break;
  }
  switch (g.CellVAlign) {
    case vaTop:
      p.G.Bottom = cell.Top - Y;
      break;
    case vaBottom:
      p.G.Top = cell.Bottom + Y;
      break;
    case vaCenter:
      p.G.Top = cell.Top - (K - Y) / 2;
      p.G.Bottom = p.G.Top - Y;
      break;
    // The graphic stands on the cell's bottom edge and the text area ends at the graphic's top, so
    // the text keeps the room above it.
    case vaUnderText:
      p.G.Top = cell.Bottom + Y;
      p.Text.Bottom = p.G.Top;
      break;
    case vaAboveText:
      p.G.Bottom = cell.Top - Y;
      p.Text.Top = p.G.Bottom;
      break;
    case vaFull:
      break;
  }
  // A graphic prints inside its cell: one larger than the cell (a progress
  // bar sized by the screen's row, a picture stretched to the room left of a
  // padding) is cut back to it, and the text area with it.
  p.G.Left = std::max(p.G.Left, cell.Left);
  p.G.Right = std::min(p.G.Right, cell.Right);
  p.G.Top = std::min(p.G.Top, cell.Top);
  p.G.Bottom = std::max(p.G.Bottom, cell.Bottom);
  // A graphic as wide as the cell or wider leaves a text area of no width at the cell's edge
  // instead of one reaching outside the cell.
  p.Text.Left = std::min(p.Text.Left, cell.Right);
  p.Text.Right = std::max(p.Text.Right, cell.Left);
  p.Text.Top = std::max(p.Text.Top, cell.Bottom);
  p.Text.Bottom = std::min(p.Text.Bottom, cell.Top);
  return p;
}

// The cell's whole number, read as the screen reads it: a text that is no
// number is no value (painting and printing never throw).
bool Cell_Int(TZadIrururOziz& G, int col, int row, int& value) {
  int32_t v = 0;
  // On failure value is left untouched, so callers set their own fallback first: -1 for an image
  // index, 0 for a progress bar.
  if (!Try_Read_Number(G.GetCellEx(col, row).trimmed(), v)) return false;
  value = v;
  return true;
}

// The image is laid over a bitmap filled with back, so its transparent parts show that colour. An
// index outside the list draws nothing.
void Draw_Image_List_Image(TZadIrururOziz& G, TCanvas& canvas, int index, const TRect& r, TColor back) {
  const auto& list = G.PaintLook().CellImageList;
  if (index < 0 || index >= int(list.size())) return;
  const QImage& src = list[size_t(index)];
  QImage img(src.size(), QImage::Format_RGB32);
  img.fill(To_QColor(back));
  {
    // The inner block ends the painter before the finished bitmap is used.
    QPainter p(&img);
    p.drawImage(0, 0, src);
  }
  StretchBitmapToCanvas(canvas, r, img);
}

// A picture drawn at its own size onto an opaque bitmap of the cell's
// colour (printers and PDF pages take no transparency), then stretched into
// r. A picture too large for one bitmap is stretched straight onto the page.
void Stretch_Flattened(TCanvas& canvas, const TRect& r, int width, int height,
                       const std::function<void(QPainter&, const QRect&)>& draw) {
  if (width <= 0 || height <= 0 || r.Is_Empty()) return;
  constexpr int largest = 8192;
  // Either side alone decides: a 9000 by 100 picture already goes straight to the page. There the
  // callback works on the page's own painter, hence the save and restore around it.
  if (width > largest || height > largest) {
    QPainter& p = canvas.Painter();
    p.save();
    draw(p, r.To_QRect());
    p.restore();
    return;
  }
  QImage img(width, height, QImage::Format_RGB888);
  img.fill(To_QColor(canvas.Brush.Color));
  {
    QPainter p(&img);
    draw(p, QRect(0, 0, width, height));
  }
  StretchBitmapToCanvas(canvas, r, img);
}

// Expects canvas.Brush to carry the cell's colour still, since several kinds are flattened onto
// it; PrintCells restores its saved brush only after this call. The placement comes with y up and
// is turned down once, into r, which the cases below draw in.
void Draw_Graphic(TGridPrintEngine& E, const TCellGraphic& g, int col, int ARow, const Graphic_Place& place,
                  const TRect& textArea, const QStringList& radioItems) {
  TZadIrururOziz& G = E.G;
  TCanvas& canvas = E.Canvas;
  const TRect r = Down(place.G.Left, place.G.Top, place.G.Right, place.G.Bottom);
  const QPoint screenSize = G.GetCellGraphicSize(col, ARow);
  // Check boxes and radio groups take their height from the screen size, not from the placed
  // rectangle, and hang from its top edge.
  const int checkH = Nearest(screenSize.y() * E.scale);
  // CellBitmap is an untyped slot whose content depends on CellType: an image, a list of indexes,
  // a picture object, an interface or a colour. Each cast below holds only for its own kind, so a
  // new kind has to agree with the code that fills the slot.
  switch (g.CellType) {
    case ctBitmap:
    case ctIcon:
      if (const auto* img = static_cast<const QImage*>(g.CellBitmap)) StretchBitmapToCanvas(canvas, r, *img);
      break;
    case ctImageList:
      Draw_Image_List_Image(G, canvas, g.CellIndex, r, canvas.Brush.Color);
      break;
    case ctDataImage: {
      // The cell text names the image (CellIndex only keeps the index the
      // cell was added with).
      int index = -1;
      if (Cell_Int(G, col, ARow, index)) Draw_Image_List_Image(G, canvas, index, r, canvas.Brush.Color);
      break;
    }
    case ctImages: {
      const auto* list = static_cast<const TIntList*>(g.CellBitmap);
      const auto& images = G.PaintLook().CellImageList;
      int x = r.Left, y = r.Top;
      for (int i = 0; list && i < list->Count(); ++i) {
        const int index = list->GetInteger(i);
        // An index outside the image list is skipped without leaving a gap.
        if (index < 0 || index >= int(images.size())) continue;
        const int iw = Nearest(images[size_t(index)].width() * E.scale);
        const int ih = Nearest(images[size_t(index)].height() * E.scale);
        Draw_Image_List_Image(G, canvas, index, TRect{x, y, x + iw, y + ih}, canvas.Brush.Color);
        // CellBoolean set lines the images up from left to right, otherwise they run from top to
        // bottom. The step is the scaled size of the image just drawn, so images of different
        // sizes do not overlap.
        if (g.CellBoolean)
          x += iw;
        else
          y += ih;
      }
      break;
    }
    case ctCheckBox:
    case ctDataCheckBox:
    case ctVirtCheckBox:
    case ctRowCheckBox:
    case ctTriStateCheckBox: {
      bool checked = false;
      G.GetCheckBoxState(col, ARow, checked);
      const TRect box{r.Left, r.Top, r.Right, r.Top + checkH};
      G.DrawCheckBoxGlyph(canvas, box, checked, g.CellCheckBoxState, g.CellType == ctTriStateCheckBox,
                          G.ControlLook().ControlStyle(), false, true, true);
      break;
    }
    case ctRadioButton:
      // One glyph without a text, as the screen draws it; the page places
      // it with the check boxes.
      G.DrawRadioGroup(canvas, r, false, E.scale, G.ControlLook().ControlStyle(), col, ARow, false, {}, false, false,
                       g.CellBoolean ? 0 : -2, 1);
      break;
    // The box is 20 print units wide around the centre, whatever the scale. The horizontal stroke
    // is always drawn, and CellBoolean adds the vertical one, which turns the minus into a plus.
    case ctNode: {
      const int cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
      const TRect sq{cx - 10, cy - 10, cx + 10, cy + 10};
      const TCanvas::Pen_State saved = canvas.Pen;
      canvas.Pen.Color = G.CellNode().NodeColor();
      canvas.Pen.Width = 1;
      canvas.Polyline({{sq.Left, sq.Top}, {sq.Right, sq.Top}, {sq.Right, sq.Bottom}, {sq.Left, sq.Bottom},
                       {sq.Left, sq.Top}});
      canvas.Polyline({{sq.Left + 4, cy}, {sq.Right - 3, cy}});
      if (g.CellBoolean) canvas.Polyline({{cx, sq.Top + 4}, {cx, sq.Bottom - 3}});
      canvas.Pen = saved;
      break;
    }
    case ctRadio: {
      // A positive CellAngle is the number of buttons; otherwise there are as many as there are
      // item texts.
      const int count = g.CellAngle > 0 ? g.CellAngle : int(radioItems.size());
      const TRect box{r.Left, r.Top, r.Right, r.Top + checkH};
      G.DrawRadioGroup(canvas, box, false, E.scale, G.ControlLook().ControlStyle(), col, ARow, false, radioItems,
                       false, g.CellBoolean, g.CellIndex, count);
      break;
    }
    case ctProgress: {
      const TColor bar = TCellGraphic::Slot_Color(g.CellBitmap), back = TCellGraphic::Slot_Color(g.CellIcon);
      // With CellBoolean set the text colours are stored in CellAngle and CellIndex. Otherwise
      // they are the complement of the colour behind them: 0x00FF80 gives 0xFF007F.
      const TColor backText = g.CellBoolean ? TColor(g.CellAngle) : (Color_To_RGB(back) ^ 0xFFFFFF);
      const TColor barText = g.CellBoolean ? TColor(g.CellIndex) : (Color_To_RGB(bar) ^ 0xFFFFFF);
      // The bar may run on to the right edge of the text area. It keeps 2 scaled units free at the
      // top and 4 at the bottom.
      const TRect pr{r.Left, r.Top + Nearest(2 * E.scale), std::max(r.Right, textArea.Right),
                     r.Bottom - Nearest(4 * E.scale)};
      // Read as the screen reads it: a fraction is cut off, a text that is
      // no number stands at the start of the bar, and so does a bar without
      // format whose range is empty.
      int value = 0;
      if (!Cell_Int(G, col, ARow, value)) {
        bool ok = false;
        const double d = grid_text::ToConversionNumberText(G.GetCellEx(col, ARow).trimmed()).toDouble(&ok);
        // Truncation goes towards zero, so 3.7 gives 3 and -3.7 gives -3. The clamp comes before
        // the cast because converting a double outside the int range is undefined.
        if (ok && std::isfinite(d)) value = static_cast<int>(std::clamp(std::trunc(d), -2147483648.0, 2147483647.0));
      }
      if (g.CellText.isEmpty() && g.CellErrLen == g.CellErrFrom) value = 0;
      // The page's canvas runs downwards as the screen's does, so the value
      // is placed as on the screen.
      DrawProgressBar(canvas, pr, bar, false, G.ControlLook().ProgressBorderColor(), g.CellText, g.CellErrLen,
                      g.CellErrFrom, G.ControlLook().ProgressMarginY(), G.ControlLook().ProgressMarginX(), value,
                      backText, back, barText);
      break;
    }
    case ctProgressPie:
      DrawProgressPie(canvas, r, TCellGraphic::Slot_Color(g.CellBitmap), true, g.CellAngle);
      break;
    case ctPicture:
      if (const auto* picture = static_cast<const TCellPicture*>(g.CellBitmap))
        Stretch_Flattened(canvas, r, picture->Width(), picture->Height(),
                          [picture](QPainter& p, const QRect& all) { picture->Draw(p, all); });
      break;
    case ctFilePicture:
      if (const auto* file = static_cast<const TFilePicture*>(g.CellBitmap)) {
        // The file is read again for the paper; one that went missing or
        // cannot be read prints nothing, as it shows nothing on the screen.
        try {
          Stretch_Flattened(canvas, r, file->Width(), file->Height(), [file](QPainter& p, const QRect& all) {
            // QRect::right() and bottom() name the last pixel inside, while TRect wants the edge
            // after it: a width of 100 from 0 has right() 99 and needs 100.
            file->DrawPicture(p, TRect{all.left(), all.top(), all.right() + 1, all.bottom() + 1});
          });
        } catch (const std::exception&) {
        }
      }
      break;
    case ctInterface:
      if (TCellInterface* face = Cell_Interface_Of(static_cast<TInterfacedPersistent*>(g.CellBitmap))) {
        // A size of 0 or less means the object has none of its own, and the target's size is used.
        // It draws into a bitmap starting at 0, 0, which is then stretched into r; from 8192
        // pixels a side on, nothing is drawn.
        const int iw = face->GetWidth() > 0 ? face->GetWidth() : r.Width();
        const int ih = face->GetHeight() > 0 ? face->GetHeight() : r.Height();
        if (iw > 0 && ih > 0 && iw < 8192 && ih < 8192) {
          QImage img(iw, ih, QImage::Format_RGB32);
          img.fill(To_QColor(canvas.Brush.Color));
          {
            QPainter p(&img);
            TCanvas ic(p);
            face->Draw(ic, TRect{0, 0, iw, ih}, col, ARow, false, &G);
          }
          StretchBitmapToCanvas(canvas, r, img);
        }
      }
      break;
    default:
      break;
  }
}

}  // namespace

// R is in canvas coordinates, y already turned down. An empty rectangle or a null image is passed
// over quietly.
void StretchBitmapToCanvas(TCanvas& Canvas, const TRect& R, const QImage& Bitmap) {
  if (R.Is_Empty() || Bitmap.isNull()) return;
  Canvas.Painter().drawImage(QRect(R.Left, R.Top, R.Width(), R.Height()), Bitmap);
}

// Prints one row, its top edge at y, for the shown columns FirstCol to LastCol, and returns the
// row's height. The height is worked out before the test for a drawn page, so a skipped page
// advances by the same amount as a printed one and the page breaks agree between passes. For each
// column it settles the size, then the content, and the border lines last so that they lie on top.
int PrintCells(TGridPrintEngine& E, int y, int FirstCol, int LastCol, int ARow) {
  TZadIrururOziz& G = E.G;
  TPrintSettings& PS = E.PS;
  TCanvas& canvas = E.Canvas;
  const int R = 2 * E.gap + E.PrintRowHeight(ARow) + PS.RowSpacing();
  if (!E.PageDrawn()) return R;
  // Holds for the whole row and is set back to 1.0 after the loop; a return added in between would
  // leave the grid with the print factor.
  G.SetFontscalefactor(E.fit);
  const int maxCol = int(E.MaxWidths.size()) - 1;

  for (int c = FirstCol; c <= LastCol; ++c) {
    if (!E.IsPrintCol(c)) continue;
    // c counts shown columns and indexes MaxWidths and Indents, while col is the grid's real
    // column, wanted by most cell queries. The Shown_ methods take c. Mixing the two goes wrong as
    // soon as a column is hidden or moved.
    const int col = G.RealColIndex(c);
    // A block prints over its shown columns, from its first shown cell.
    QPoint ext = G.CellExt(col, ARow);
    // The horizontal extent is recounted in shown columns from c to the block's right edge: with c
    // = 2 and a block ending at 4 it is 2, and the loop below adds the widths of columns 2, 3 and
    // 4.
    if (ext != QPoint(0, 0)) ext.setX(G.Shown_Block(c, ARow).Right - c);
    const bool block_first = !G.Is_Shown_Covered(c, ARow);
    int I = 0;
    for (int i = 0; i <= ext.x() && c + i <= maxCol; ++i) I += E.MaxWidths[c + i] + E.m;
    auto rowTerm = [&](int r) {
      // Estimates the height of a row in the block from its screen height. A height of 24 at scale
      // 2.5 gives (24 - 4) * 2.5 = 50, plus an eighth (6) makes 56, then the gaps and the spacing
      // are added. A block reaching past the last row reuses that row's height.
      const int t = static_cast<int>((G.RowHeights(std::min(r, G.RowCount() - 1)) - 4) * E.scale);
      return t + t / 8 + 2 * E.gap + PS.RowSpacing();
    };
    // K is the height of the whole block, R that of this row alone. With NoAutoSizeRow a block of
    // several rows takes the estimate for its first row too; otherwise the first row counts with
    // its real height R and only the rows below are estimated.
    int K = 0;
    if (PS.NoAutoSizeRow()) {
      if (ext.y() == 0)
        K = R;
      else
        for (int r = ARow; r <= ARow + ext.y(); ++r) K += rowTerm(r);
    } else {
      K = R;
      for (int r = ARow + 1; r <= ARow + ext.y(); ++r) K += rowTerm(r);
    }
    // y grows upwards here, so the bottom is y - K.
    const TRect cell{E.Indents[c], y, E.Indents[c] + I, y - K};

    // Border sides and pen.
    const TCanvas::Pen_State savedPen = canvas.Pen;
    TCellBorders sides = 0;
    // The Around styles give the same sides as their plain forms, and a style not listed starts
    // without lines. The handler called below may still change sides and pen.
    switch (PS.Borders()) {
      case pbSingle:
      case pbDouble:
        sides = cbTop | cbLeft | cbRight | cbBottom;
        break;
      case pbHorizontal:
      case pbAroundHorizontal:
        sides = cbTop | cbBottom;
        break;
      case pbVertical:
      case pbAroundVertical:
        sides = cbLeft | cbRight;
        break;
      default:
        break;
    }
    canvas.Pen.Width = 1;
    canvas.Pen.Color = PS.BorderColor();
    G.DoGetCellPrintBorder(col, ARow, sides, canvas.Pen);
    // Kept aside because the pen can change while the content is drawn; the lines at the end of
    // the loop use this copy.
    const TCanvas::Pen_State borderPen = canvas.Pen;
    TRect textArea = cell;

    // Only the first shown cell of a block prints background, text and graphic, over the block's
    // full size. The covered cells go straight on to their border lines.
    if (block_first) {
      const TCanvas::Brush_State savedBrush = canvas.Brush;
      const QFont savedFont = canvas.Font;
      const TColor savedFontColor = canvas.Font_Color;
      TGridDrawState state = 0;
      TCanvas::Brush_State brush = canvas.Brush;
      brush.Style = TBrushStyle::bsSolid;
      TColor colorTo = clNone, mirror = clNone, mirrorTo = clNone, fontColor = clBlack;
      QFont font = canvas.Font;
      font.setPointSize(E.PrintFontPoints());
      TAlignment HA = taLeftJustify;
      TVAlignment VA = vtaTop;
      bool WW = false;
      TCellGradientDirection GD{};
      G.GetVisualProperties(col, ARow, state, true, false, false, brush, colorTo, mirror, mirrorTo, font, fontColor,
                            HA, VA, WW, GD);
      canvas.Brush = brush;
      canvas.Font = E.PrintFont(font, TGridPrintEngine::PointsOf(font));
      canvas.Font_Color = fontColor;
      // The grid's setting is the default, and DoGetWordWrap may replace it for this cell.
      bool wrap = G.WordWrap();
      G.DoGetWordWrap(col, ARow, wrap);
      QString text = G.IsDataCellObject(col, ARow) ? QString() : G.GetFormattedCell(col, ARow);
      // The kind steers the rest: 1 is written by the HTML painter, 2 by the rich text painter,
      // and for 3 the text is first replaced by its calculated value and then written as plain
      // text.
      const int kind = grid_text::CellTextKind(text, G.EnableHTML());
      if (kind == 3) G.CalcCellText(col, ARow, text);

      // Background: a gradient from ColorTo at the bottom to the cell colour
      // at the top; it keeps clear of a side without a line.
      {
        const int pw = canvas.Pen.Width;
        TRect bg = cell;
        // Two pen widths stay free on a left or top side without a line. Since y grows upwards,
        // the top edge moves down by subtraction.
        if (!(sides & cbLeft)) bg.Left += 2 * pw;
        if (!(sides & cbTop)) bg.Top -= 2 * pw;
        const TRect down = Down(bg.Left, bg.Top, bg.Right, bg.Bottom);
        if (brush.Color != clNone && !down.Is_Empty()) {
          // With no second colour the area is filled evenly. The gradient takes one step per unit
          // of height, but no more than 64.
          if (colorTo == clNone)
            canvas.Fill_Rect(down);
          else
            DrawGradient(canvas, brush.Color, colorTo, false, down, std::clamp(down.Height(), 1, 64));
        }
      }

      TAlignment HA2 = HA;
      TVAlignment VA2 = VA;
      G.CellAlignment(col, ARow, HA2, VA2);
      HA = HA2;
      // Line height with spacing and an eighth added: 40 + 8 = 48 becomes 54. The line loop below
      // takes the spacing off again for its step.
      int S = canvas.Text_Height(QStringLiteral("gh")) + PS.RowSpacing();
      S += S / 8;
      const QStringList lines = Lines_Of(G, text);
      int U = 0;
      for (const QString& line : lines) U = std::max(U, canvas.Text_Width(Shown_Line(G, line)));
      int angle = 0;
      const bool rotated = G.IsRotated(col, ARow, angle);
      int escapement = 0;
      if (rotated) {
        const bool fix = E.Mode == TGridPrintEngine::pmPrint && G.PrinterDriverFix() &&
                         G.PrinterOrientationDegrees() != 270;
        // Escapement is in tenths of a degree, so 90 becomes 900. With the driver fix the sign is
        // reversed, but only when really printing and only if the printer's orientation is not 270
        // degrees.
        escapement = fix ? -angle * 10 : angle * 10;
      }

      TCellGraphic* graphic = PS.PrintGraphics() ? G.GetCellGraphic(col, ARow) : nullptr;
      // This kind has no image to place or draw; the turning of the text is taken from IsRotated
      // above.
      if (graphic && graphic->CellType == ctRotated) graphic = nullptr;
      Graphic_Place place{cell, cell};
      QStringList radioItems;
      if (graphic) {
        // The paper's size of the graphic for the room of the printed cell
        // (a stretched picture fills the printed cell, not the screen's).
        const QPoint gs = G.CalcPrintGraphicSize(col, ARow, I, K, E.scale);
        const int X = Nearest(gs.x() * E.scale), Y = Nearest(gs.y() * E.scale);
        place = Place_Graphic(*graphic, cell, X, Y, E.scale);
        textArea = place.Text;
        if (graphic->CellType == ctRadio) {
          if (const QStringList* items = G.GetRadioStrings(col, ARow)) radioItems = *items;
          // The captions are drawn with the radio group, so the cell text must not be written as
          // well.
          text.clear();
        }
        // A check box or radio button without text follows the cell's alignment instead of its
        // own. In a cell from 100 to 400 a 50 wide glyph is centred at 100 + (300 - 50) / 2 = 225
        // to 275. Left alignment keeps the place found above.
        if (Is_Check_Kind(graphic->CellType) && text.isEmpty()) {
          const int X2 = place.G.Right - place.G.Left;
          if (HA == taRightJustify) {
            place.G.Right = cell.Right - Nearest(E.scale);
            place.G.Left = place.G.Right - X2;
          } else if (HA == taCenter) {
            place.G.Left = cell.Left + (cell.Right - cell.Left - X2) / 2;
            place.G.Right = place.G.Left + X2;
          }
        }
      }

      // Text is written with a clear brush so that it does not paint over the background just
      // drawn; the brush turns solid again before the graphic.
      canvas.Brush.Style = TBrushStyle::bsClear;
      const QPointF span = G.Shown_Span(c, ARow);
      // Only a right edge beyond the page width E.PW is pulled back, to the end of column E.w,
      // which is where the following column's indent lies.
      auto cutRight = [&](int right) { return right > E.PW ? std::min(right, E.Indents[E.w + 1]) : right; };
      if (text.isEmpty()) {
        // nothing to write
      } else if (kind == 1) {
        TRect box = textArea;
        box.Right -= E.halfG + Nearest(2 * E.scale);
        box.Bottom -= Nearest(E.gap * E.scale);
        // The HTML painter works in device coordinates. The box has to be converted before
        // SetDevice switches the painter over, and SetMetric and the print font must be back
        // before anything else is drawn.
        const TRect dev = E.ToDevice(box);
        E.SetDevice();
        QFont f = font;
        // The device font is scaled by fit here; the floor of 1 is needed because Qt rejects a
        // point size of 0.
        f.setPointSize(std::max(1, static_cast<int>(TGridPrintEngine::PointsOf(font) * E.fit)));
        canvas.Font = f;
        THtmlDrawParams params;
        params.Print = true;
        params.ResFactor = E.resRatio;
        params.URLColor = G.URLColor();
        params.PictureCache = &G.ImageCache();
        params.Pictures = G.PictureContainer();
        params.ShadowColor = TColor(0x808080);
        params.BiDiMode = G.layoutDirection() == Qt::RightToLeft ? bdRightToLeft : bdLeftToRight;
        THtmlDrawResult result;
        DrawHtmlText(canvas, text, dev, params, result);
        E.SetMetric();
        canvas.Font = E.PrintFont(font, TGridPrintEngine::PointsOf(font));
      } else if (kind == 2) {
        G.DrawRichCell(col, ARow, Down(textArea.Left, textArea.Top, textArea.Right, textArea.Bottom), canvas);
      } else if (wrap && PS.NoAutoSize() && !rotated) {
        TRect box = textArea;
        box.Right = cutRight(box.Right);
        box.Left += Nearest(2 * E.scale);
        if (HA == taLeftJustify || HA == taCenter) box.Left += E.halfG;
        if (HA == taRightJustify || HA == taCenter) box.Right -= E.halfG;
        TRect d = Down(box.Left, box.Top, box.Right, box.Bottom);
        unsigned flags = 0x2850 | Align_Flags(HA);
        if (G.layoutDirection() == Qt::RightToLeft) flags |= DT_RTLREADING;
        canvas.Draw_Text(text, d, flags);
      } else if (lines.size() == 1) {
        const QString line = Shown_Line(G, lines.first());
        // The box is one row high plus spacing at first; text that spans further shown cells
        // widens or deepens it below.
        TRect box{textArea.Left, textArea.Top, textArea.Right, textArea.Top - R - PS.RowSpacing()};
        box.Right = cutRight(box.Right);
        if (rotated) {
          // Each further row counts with this row's height: R = 60, spacing 5 and a span of 2
          // lower the bottom by 130.
          if (span.y() > 0) box.Bottom -= int(span.y()) * (PS.RowSpacing() + R);
          if (span.x() > 0) box.Right = E.Indents[std::min(c + int(span.x()) + 1, maxCol + 1)];
          box.Top -= E.halfG;
          box.Bottom += E.halfG;
          // The turned line's block stands in the box by the alignment, placed
          // as on the screen; paper's y grows upwards, so the projections
          // that run down the screen come negated.
          const double e = angle * M_PI / 180.0;
          // The fraction is cut off before the sign is dropped. At 90 degrees with U = 200 and S =
          // 54 the cosine parts vanish to 0, leaving sinW = 200 and sinH = 54: the line stands 200
          // high and 54 wide.
          auto projection = [](double v) { return std::abs(static_cast<int>(v)); };
          const int cosW = projection(std::cos(e) * U), sinH = projection(std::sin(e) * S);
          const int sinW = projection(std::sin(e) * U), cosH = projection(std::cos(e) * S);
          TRect origin = box;
          RotatedTextOrigin(origin, HA, VA, angle, cosW, sinH, -sinW, -cosH);
          QPainter& p = canvas.Painter();
          p.save();
          const TRect clip = Down(box.Left, box.Top, box.Right, box.Bottom);
          // The clip is intersected with the one already set, so a turned line leaves neither its
          // box nor the outer clip.
          p.setClipRect(clip.To_QRect(), Qt::IntersectClip);
          canvas.Text_Out_Rotated(origin.Left, -origin.Top, line, escapement);
          p.restore();
        } else if (G.PaintLook().EnhTextSize && PS.NoAutoSize()) {
          TRect t = textArea;
          t.Right = box.Right;
          // This branch insets the text by the grid's XYOffset instead of the print gaps used in
          // the next one.
          t.Left += G.XYOffset().x();
          t.Top = box.Top - G.XYOffset().y();
          TRect d = Down(t.Left, t.Top, t.Right, box.Bottom);
          canvas.Draw_Text(line, d, 0xA820 | Align_Flags(HA));
        } else {
          if (HA == taLeftJustify || HA == taCenter) box.Left += E.halfG;
          if (HA == taRightJustify || HA == taCenter) box.Right -= E.halfG;
          if (span.y() > 0) box.Bottom -= int(span.y()) * (PS.RowSpacing() + R);
          // The right edge is the indent after the last spanned column: c = 2 with a span of 2
          // ends at Indents[5]. The cap maxCol + 1 is the outer end of the last column, so Indents
          // must hold one entry more than MaxWidths.
          if (span.x() > 0) box.Right = E.Indents[std::min(c + int(span.x()) + 1, maxCol + 1)];
          box.Top -= E.gap;
          TRect d = Down(box.Left, box.Top, box.Right, box.Bottom);
          canvas.Draw_Text(line, d, 0x2820 | Align_Flags(HA) | VAlign_Flags(VA));
        }
      } else {
        const int n = int(lines.size());
        int o = 0;
        // o is the free height above the first line. With R = 200 and three lines stepping by 46
        // the text takes 138, so centring gives 31 and bottom alignment 62. A merged cell starts
        // at its top, as R covers only one of its rows.
        if (VA == vtaCenter) o = (R - (S - PS.RowSpacing()) * n) / 2;
        if (VA == vtaBottom) o = R - (S - PS.RowSpacing()) * n;
        if (ext.x() > 0 || ext.y() > 0) o = 0;
        int top = textArea.Top;
        QPainter& p = canvas.Painter();
        p.save();
        const TRect clip = Down(textArea.Left, textArea.Top, textArea.Right, textArea.Bottom);
        p.setClipRect(clip.To_QRect(), Qt::IntersectClip);
        for (int i = 0; i < n; ++i) {
          const QString line = Shown_Line(G, lines[i]);
          const int lw = canvas.Text_Width(line);
          int x = textArea.Left + E.halfG;
          if (HA == taRightJustify) x = textArea.Right - E.halfG - lw;
          if (HA == taCenter) x = textArea.Left + (textArea.Right - textArea.Left - lw) / 2;
          E.TextOut(x, top - o, line);
          // The offset is applied once: the first line is written at top - o, and top then takes
          // it over for the rest. With o = 31 and a step of 46 the lines stand 31, 77 and 123
          // below the top.
          if (i == 0 && o > 0) top -= o;
          o = 0;
          top -= S - PS.RowSpacing();
        }
        p.restore();
      }

      canvas.Brush.Style = TBrushStyle::bsSolid;
      if (graphic) Draw_Graphic(E, *graphic, col, ARow, place, textArea, radioItems);
      canvas.Font = savedFont;
      canvas.Brush = savedBrush;
      canvas.Font_Color = savedFontColor;

      // Runs after text and graphic, so the handler draws over them. It gets a device rectangle
      // one row high even for a merged block, and the painter in device coordinates; metric mode,
      // font, brush and colour are restored afterwards because later cells rely on them.
      if (G.OnCustomCellDraw) {
        const TRect dev = E.ToDevice(TRect{textArea.Left, y, textArea.Right, y - R});
        E.SetDevice();
        QFont f = PS.Font();
        f.setPointSize(E.PrintFontPoints());
        canvas.Font = f;
        G.OnCustomCellDraw(&G, canvas, col, ARow, TGridDrawState(0), dev, true);
        E.SetMetric();
        canvas.Font = savedFont;
        canvas.Brush = savedBrush;
        canvas.Font_Color = savedFontColor;
      }
    }

    // Border lines.
    canvas.Pen = borderPen;
    // A covered cell leaves out the lines that would cut through its block. In a block of three
    // columns the middle cell has ext.x = 1 and drops both its left and right lines; the last has
    // ext.x = 0 and drops only the left, so its right line still closes the block. Rows follow the
    // same pattern with top and bottom.
    if (!block_first) {
      if (ext.x() > 0) sides &= ~(cbLeft | cbRight);
      if (ext.y() > 0) sides &= ~(cbTop | cbBottom);
    }
    if (G.IsYMergedCell(col, ARow) && ext.y() == 0 && !block_first) sides &= ~cbTop;
    if (G.IsXMergedCell(col, ARow) && ext.x() == 0 && !block_first) sides &= ~cbLeft;
    // When printing, the width grows with the scale. Elsewhere it is raised if needed: at 96 dpi a
    // pixel is 254 / 96 = 2.65 units, so the pen is at least 3 wide.
    int penW = borderPen.Width;
    if (E.Mode == TGridPrintEngine::pmPrint)
      penW = Nearest(penW * E.scale);
    else
      penW = std::max(penW, static_cast<int>(std::ceil(254.0 / E.DpiX())));  // one device pixel at least
    canvas.Pen.Width = std::max(1, penW);
    TRect b = cell;
    if (b.Bottom < E.PB + PS.FooterSize()) {
      // Cut at the page's printable bottom: the rest of the merge is not on it.
      b.Bottom = y - R;
      sides &= ~cbBottom;
    }
    // The right line then falls on the end of the page's last column instead of off the page.
    if (b.Right > E.PW) b.Right = std::min(b.Right, E.Indents[E.w + 1]);
    if (sides & cbLeft) {
      // After the first column the left line moves out by one pen width, clear of the cell's own
      // area; the first column has no neighbour on its left and keeps the line on its edge.
      const int x = c > FirstCol ? b.Left - canvas.Pen.Width : b.Left;
      E.Line(x, b.Top, x, b.Bottom);
    }
    if (sides & cbRight) E.Line(b.Right, b.Top, b.Right, b.Bottom);
    if (sides & cbTop) E.Line(b.Left, b.Top, b.Right, b.Top);
    if (sides & cbBottom) E.Line(b.Left, b.Bottom, b.Right, b.Bottom);
    canvas.Pen = savedPen;
  }
  G.SetFontscalefactor(1.0);
  return R;
}
