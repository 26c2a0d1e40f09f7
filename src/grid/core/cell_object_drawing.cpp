// The object layer of a cell: the layout of its cell object, where the object
// sits beside the text, and how each kind draws; the check-box and radio
// glyph painters; rotated cells.
//
// Payloads as the object slots hold them here: colours are stored as the
// pointer value of CellBitmap/CellIcon, a bitmap or icon cell points to a
// QImage, an image cell indexes CellImageList (Cell_Images), a radio group's
// CellBitmap is its QStringList of items.
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "grid/core/cell_paint.h"
#include "grid/core/cell_picture.h"
#include "grid/core/rotated_text_origin.h"
#include "grid/draw/bitmap_paint.h"
#include "grid/draw/canvas_shapes.h"
#include "grid/draw/cell_shape.h"
#include "grid/draw/classic_frames.h"
#include "grid/draw/glyph_paint.h"
#include "grid/draw/node_glyphs.h"
#include "grid/draw/progress_paint.h"
#include "grid/store/file_picture.h"
#include "grid/store/int_list.h"
#include "grid/store/text_helpers.h"
#include "grid/theme/office_theme.h"
#include "grid/theme/theme_api.h"
#include "platform/number_entry.h"

namespace {

TColor Slot_Color(const void* slot) { return TCellGraphic::Slot_Color(slot); }

// Valid only for kinds that keep a QImage in the slot; colour kinds store a number there, so the
// kind has to be checked before the result is used.
const QImage* Slot_Image(void* slot) { return static_cast<const QImage*>(slot); }

void Line(TCanvas& canvas, int x1, int y1, int x2, int y2) {
  canvas.Move_To(x1, y1);
  canvas.Line_To(x2, y2);
}

// A length of the screen's check box at the scale k a printed box is drawn at
// (k is 1 on the screen, where every length stays as it is).
int Scaled(int v, double k) { return k == 1.0 ? v : int(std::lround(v * k)); }

// A check box drawn by hand: a sunken white box (flat: one grey frame), the
// tick when checked, a grey square when grayed. On paper (k above 1) the
// lines and the tick grow with the box.
void Draw_Box_Check(TCanvas& canvas, const TRect& box, bool checked, bool grayed, bool enabled, bool flat, TColor tick,
                    double k = 1.0) {
  // A line is at least one pixel wide; at a scale of 2.5 it becomes 3.
  const int lw = std::max(1, Scaled(1, k));
  canvas.Brush.Style = TBrushStyle::bsSolid;
  canvas.Brush.Color = enabled ? clWindow : clBtnFace;
  canvas.Fill_Rect(box);
  if (flat) {
    canvas.Brush.Color = clBtnShadow;
    // A one-pixel frame is drawn directly. A wider one is built from four filled strips that stay
    // within the box, so the box keeps its outer size.
    if (lw == 1) {
      canvas.Frame_Rect(box);
    } else {
      canvas.Fill_Rect(TRect{box.Left, box.Top, box.Right, box.Top + lw});
      canvas.Fill_Rect(TRect{box.Left, box.Bottom - lw, box.Right, box.Bottom});
      canvas.Fill_Rect(TRect{box.Left, box.Top, box.Left + lw, box.Bottom});
      canvas.Fill_Rect(TRect{box.Right - lw, box.Top, box.Right, box.Bottom});
    }
  } else {
    // Wide lines stand inside the box.
    const int a = lw / 2, b = lw - 1 - a;
    // A width of 3 gives a and b of 1, which moves the line centres one pixel inwards. At width 1
    // both are 0 and the lines run on the outermost pixels.
    canvas.Pen.Width = lw;
    canvas.Pen.Color = clBtnShadow;
    Line(canvas, box.Left + a, box.Bottom - 1 - b, box.Left + a, box.Top + a);
    Line(canvas, box.Left + a, box.Top + a, box.Right, box.Top + a);
    canvas.Pen.Color = clBtnHighlight;
    Line(canvas, box.Right - 1 - b, box.Top, box.Right - 1 - b, box.Bottom);
    Line(canvas, box.Left, box.Bottom - 1 - b, box.Right, box.Bottom - 1 - b);
  }
  // A grey box is mixed whether or not it says checked (the row header's
  // box of a partial row selection).
  if (!checked && !grayed) return;
  const TColor colour = grayed || !enabled ? clGray : tick;
  // Grayed wins over checked: the square is drawn and the tick is skipped. An inset of 4 leaves a
  // 5-pixel square in a 13-pixel box.
  if (grayed) {
    canvas.Brush.Color = colour;
    canvas.Fill_Rect(box.Inflate(-Scaled(4, k), -Scaled(4, k)));
    return;
  }
  canvas.Pen.Color = colour;
  canvas.Pen.Width = lw;
  const int size = box.Width();
  // In a 13-pixel box at scale 1 the tick runs from (3, 5) down to (5, 7) and up to (10, 2),
  // counted from the box's top-left corner.
  const int x = box.Left + Scaled(3, k), y = box.Top + size / 2 - Scaled(1, k);
  const int two = Scaled(2, k), three = Scaled(3, k);
  // The second pass repeats the tick one line width lower, which makes the stroke thicker without
  // a wider pen.
  for (int d = 0; d < 2; ++d) {
    const int dy = d * lw;
    Line(canvas, x, y + dy, x + two, y + two + dy);
    Line(canvas, x + two, y + two + dy, box.Right - three, y - three + dy);
  }
}

// A classic radio circle, sunken by its shadow, with the dot when checked;
// its outline lw wide (wider on paper).
void Draw_Radio_Circle(TCanvas& canvas, int X, int Y, int Size, bool Checked, bool Disabled, int lw) {
  canvas.Brush.Style = TBrushStyle::bsSolid;
  canvas.Pen.Width = lw;
  canvas.Brush.Color = Disabled ? clBtnFace : clWindow;
  canvas.Pen.Color = clBtnShadow;
  Canvas_Ellipse(canvas, X, Y, X + Size, Y + Size);
  if (Checked) {
    const TColor dot = Disabled ? clGray : clBlack;
    canvas.Brush.Color = dot;
    // The pen takes the dot's colour too, or the shadow-coloured outline would show as a ring
    // around it.
    canvas.Pen.Color = dot;
    // A circle of 13 is inset by 4 and leaves a dot of 5; the minimum of 2 keeps the dot off the
    // outline of very small circles.
    const int inset = std::max(2, Size / 3);
    Canvas_Ellipse(canvas, X + inset, Y + inset, X + Size - inset, Y + Size - inset);
  }
}

// The images a cell's image objects draw from: a descendant's own list for
// the cell or GridImages, as they are now (an image appended after the cell
// was added is drawn as it is measured); without a list the paint look's.
struct Cell_Images {
  // Both pointers are borrowed and own wins over grid. At checks no bounds and needs one of the
  // two set, so callers compare the index with Count first.
  const QList<QImage>* own = nullptr;
  const std::vector<QImage>* grid = nullptr;
  qsizetype Count() const { return own ? own->size() : grid ? qsizetype(grid->size()) : 0; }
  const QImage& At(qsizetype i) const { return own ? own->at(i) : (*grid)[size_t(i)]; }
};

}  // namespace

double TZadIrururOziz::ClampPercent(double X) { return std::clamp(X, 0.0, 100.0); }

double TZadIrururOziz::Paint_Float(int RCol, int ARow) {
  // Painting never throws: a text that is not a number paints as 0.
  bool ok = false;
  const double value = grid_text::ToConversionNumberText(GetCellEx(RCol, ARow).trimmed()).toDouble(&ok);
  return ok && std::isfinite(value) ? value : 0.0;
}

// Tries the text as a 32-bit integer first and falls back on Paint_Float, cutting the fraction off
// towards zero.
int TZadIrururOziz::Paint_Int(int RCol, int ARow) {
  int32_t value = 0;
  if (Try_Read_Number(GetCellEx(RCol, ARow).trimmed(), value)) return value;
  // Converting a double outside the int range is undefined in C++, hence the clamp before the
  // cast: 3e10 ends as 2147483647.
  return int(std::clamp(std::trunc(Paint_Float(RCol, ARow)), -2147483648.0, 2147483647.0));
}

// ---- rotated cells

void TZadIrururOziz::AddRotated(int ACol, int ARow, int AAngle, const QString& s) {
  // Unlike SetRotated, this asks for a new object without looking for an existing one, and it
  // writes the cell's text as well.
  TCellGraphic* g = CreateCellGraphic(ACol, ARow);
  g->CellType = ctRotated;
  g->SetAngle(AAngle);
  SetCellEx(ACol, ARow, s);
}

void TZadIrururOziz::SetRotated(int ACol, int ARow, int AAngle) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  // An object already in the cell is turned into a rotated one and keeps its other slots; one is
  // created only when the cell has none.
  if (!g) g = CreateCellGraphic(ACol, ARow);
  g->CellType = ctRotated;
  g->SetAngle(AAngle);
  // The object is found by ACol as given, whereas the repaint needs the column as DisplColIndex
  // translates it.
  RepaintCell(DisplColIndex(ACol), ARow);
}

void TZadIrururOziz::RemoveRotated(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctRotated); }

// aAngle is written only when the answer is true; otherwise the caller's value stays as it was.
bool TZadIrururOziz::IsRotated(int ACol, int ARow, int& aAngle) {
  const TCellGraphic* g = GetCellGraphic(ACol, ARow);
  if (!g || g->CellType != ctRotated) return false;
  aAngle = g->CellAngle;
  return true;
}

namespace {

// The start of text turned by Angle, measured in the font that draws it.
void Place_Rotated(TRect& R, int Angle, const QString& Text, TAlignment HAlign, TVAlignment VAlign, const QFont& Font) {
  const QFontMetrics fm(Font);
  const int w = Text.isEmpty() ? 0 : fm.horizontalAdvance(Text), h = fm.height();
  // The inset of 2 matches the clip rectangle set where rotated cells are drawn, so text placed at
  // an edge is not cut by it.
  R = R.Inflate(-2, -2);
  const double e = Angle * M_PI / 180.0;
  auto projection = [](double v) { return std::abs(int(std::trunc(v))); };
  // Passes how far the text's width and height reach along each axis. At 45 degrees a text 100
  // wide and 20 high gives 70, 14, 70 and 14. The signs are dropped, so the direction has to come
  // from Angle itself.
  RotatedTextOrigin(R, HAlign, VAlign, Angle, projection(std::cos(e) * w), projection(std::sin(e) * h),
                    projection(std::sin(e) * w), projection(std::cos(e) * h));
}

}  // namespace

void TZadIrururOziz::PlaceRotatedText(TRect& R, int Angle, const QString& Text, TAlignment HAlign, TVAlignment VAlign) {
  // This measures in the grid's font. DrawCellObject calls Place_Rotated with the canvas font
  // instead, because a cell may be drawn in a font of its own.
  Place_Rotated(R, Angle, Text, HAlign, VAlign, GridFont());
}

// ---- layout

TZadIrururOziz::Cell_Object_Layout TZadIrururOziz::GetCellGraphicLayout(int ACol, int ARow) {
  Cell_Object_Layout L;
  // The object is looked up at the base cell, so a position inside a merged area gets the object
  // of the whole area.
  const QPoint base = BaseCell(ACol, ARow);
  TCellGraphic* g = GetCellGraphic(base.x(), base.y());
  // Graphic is then left unset. DrawCellObject dereferences it without a test, so its caller must
  // check it first.
  if (!g) return L;
  L.Graphic = g;
  L.HAlign = g->CellHAlign;
  L.VAlign = g->CellVAlign;
  const QList<QImage>* own = CellImageList(base.x(), base.y());
  const Cell_Images images = own ? Cell_Images{own} : Cell_Images{nullptr, &FPaintLook.CellImageList};
  // The first image stands for the size of the whole list; an empty list is laid out as 16 by 16.
  const QSize image = images.Count() > 0 ? images.At(0).size() : QSize(16, 16);
  const int check = FControlLook.CheckSize();
  switch (g->CellType) {
    case ctBitmap:
    case ctIcon:
      // Without an image the layout keeps its default size, and the drawing step skips the cell's
      // picture too.
      if (const QImage* img = Slot_Image(g->CellBitmap)) L.W = img->width(), L.H = img->height();
      break;
    case ctImageList:
      L.W = image.width(), L.H = image.height();
      break;
    case ctDataImage:
      // TextShares is cleared because the cell text is the image's index, which is read again when
      // the cell is drawn.
      L.W = image.width(), L.H = image.height(), L.TextShares = false;
      break;
    case ctCheckBox:
    case ctTriStateCheckBox:
      L.W = L.H = check;
      break;
    case ctDataCheckBox:
    case ctVirtCheckBox:
    case ctRowCheckBox:
      L.W = L.H = check, L.TextShares = false;
      break;
    case ctRotated:
    case ctRadio:
    case ctProgress:
    case ctRangeIndicator:
    case ctXPProgress:
      L.TextShares = false;
      break;
    case ctImages: {
      const auto* list = static_cast<const TIntList*>(g->CellBitmap);
      const int n = list ? list->Count() : 0;
      // Three images of 16 by 16 take 48 by 16 side by side and 16 by 48 stacked. A missing list
      // counts as no images.
      if (g->CellBoolean)
        L.W = n * image.width(), L.H = image.height();
      else
        L.W = image.width(), L.H = n * image.height();
      break;
    }
    case ctPicture:
    case ctFilePicture: {
      const QPoint size = CalcCellGraphicSize(base.x(), base.y(), 0);
      L.W = size.x(), L.H = size.y();
      break;
    }
    case ctButton:
    case ctBitButton:
      // Undoes the packing of SetButton: 1638480 gives 80 by 25. The shift is done unsigned so
      // that the height's top bit is not spread as a sign.
      L.W = g->CellIndex & 0xFFFF, L.H = (uint32_t(g->CellIndex) >> 16) & 0xFFFF;
      break;
    case ctProgressPie:
      // The drawing code uses the same fixed 20 for the pie, so the two have to change together.
      L.W = L.H = 20;
      break;
    case ctRadioButton:
      L.W = L.H = FControlLook.RadioSize() + 4;
      break;
    case ctShape:
      // The shape is square, as high as the row less the vertical offset above and below; a very
      // low row gives 0, not a negative size.
      L.W = L.H = std::max(0, RowHeights(ARow) - 2 * XYOffset().y());
      break;
    case ctRating:
      // CellAngle is the number of stars and 18 the step from one star to the next in the drawing
      // loop, so five stars take 90 pixels.
      L.W = g->CellAngle * 18, L.H = 16, L.TextShares = false;
      break;
    case ctInterface:
      // An object that does not offer the interface keeps the default size.
      if (TCellInterface* face = Cell_Interface(*g)) L.W = face->GetWidth(), L.H = face->GetHeight();
      break;
    default:
      break;
  }
  return L;
}

// ---- drawing

void TZadIrururOziz::DrawCellObject(TCanvas& ACanvas, Cell_Paint& P) {
  // P.Obj must hold the layout of this cell with Graphic set. P.Rect comes in as the room for the
  // object and goes out as the rectangle the object took. The method first finds x and y from the
  // alignments, then lets check-box kinds replace the horizontal place, and finally draws by kind.
  TCellGraphic& g = *P.Obj.Graphic;
  const TCellType kind = g.CellType;
  if (kind == ctInterface) {
    Draw_Interfaced_Cell(ACanvas, P);
    // The rectangle handed back is one larger at the left and top, as it is for the object's own
    // Draw.
    P.Rect = TRect{P.Rect.Left - 1, P.Rect.Top - 1, P.Rect.Right, P.Rect.Bottom};
    return;
  }
  TRect r = P.Rect;
  // Nodes and bars get the full rectangle here; the bars apply margins of their own when they are
  // drawn.
  const bool unshrunk = kind == ctNode || kind == ctProgress || kind == ctRangeIndicator || kind == ctXPProgress;
  if (!unshrunk) {
    // An offset of 2 takes one pixel off each side. The placements below add the other pixel
    // themselves.
    const int dx = XYOffset().x() - 1, dy = XYOffset().y() - 1;
    r = TRect{r.Left + dx, r.Top + dy, r.Right - dx, r.Bottom - dy};
  }
  const int W = P.Obj.W, H = P.Obj.H;
  // T is the room the text needs including a gap of 2, and 0 without text, so that no gap is kept
  // for nothing.
  const int T = P.TextWidth > 0 ? P.TextWidth + 2 : 0;
  const int width = r.Width(), height = r.Height();

  int x = r.Left + 1;
  switch (P.Obj.HAlign) {
    case haLeft:
      x = r.Left + 1;
      break;
    case haRight:
      x = r.Right - 1 - W;
      break;
    case haCenter:
      // In a room of 100 an object 16 wide starts at 42. One that does not fit starts at the left
      // edge, so its beginning stays visible.
      x = W < width ? r.Left + (width - W) / 2 : r.Left + 1;
      break;
    case haBeforeText:
      // Left-aligned text needs no case, since x already stands at the left edge. With a room of
      // 100, T of 42 and W of 16, right-aligned text puts the object at 42 and centred text at 21.
      if (P.HA == taRightJustify)
        x = std::max(r.Left + 1, r.Right - T - W);
      else if (P.HA == taCenter)
        x = std::max(r.Left + 1, r.Left + (width - T - W) / 2);
      break;
    case haAfterText:
      // Centred text and object are placed as one block: with a room of 100, T of 42 and W of 16
      // the text has 21 to 63 and the object starts at 63.
      if (P.HA == taLeftJustify)
        x = r.Left + T;
      else if (P.HA == taRightJustify)
        x = r.Right - 1 - W;
      else
        x = r.Left + T + (width - T - W) / 2;
      break;
    case haFull:
      x = r.Left;
      break;
  }
  const bool check_kind = kind == ctCheckBox || kind == ctDataCheckBox || kind == ctVirtCheckBox ||
                          kind == ctRowCheckBox || kind == ctRadioButton || kind == ctTriStateCheckBox;
  TCellVAlign va = P.Obj.VAlign;
  // A check kind follows the cell's vertical alignment once that differs from the grid's; while
  // they are equal, the object's own alignment holds.
  if (check_kind && P.VA != FVAlignment) va = P.VA == vtaTop ? vaTop : P.VA == vtaCenter ? vaCenter : vaBottom;
  int y = r.Top + 1;
  switch (va) {
    case vaTop:
    case vaAboveText:
      y = r.Top + 1;
      break;
    case vaBottom:
      y = r.Bottom - 1 - H;
      break;
    case vaCenter:
      y = H < height ? r.Top + (height - H) / 2 : r.Top + 1;
      break;
    case vaUnderText:
      y = r.Bottom - H;
      break;
    case vaFull:
      y = r.Top;
      break;
  }
  // Full alignment ignores W or H and runs to the far edge of the room.
  TRect obj{x, y, P.Obj.HAlign == haFull ? r.Right : x + W, va == vaFull ? r.Bottom : y + H};

  if (check_kind) {
    const bool data_kind = kind == ctDataCheckBox || kind == ctVirtCheckBox || kind == ctRowCheckBox;
    // Check kinds are placed by the cell's horizontal text alignment, which overrides the x found
    // above. Only Left is chosen in the branches; Right follows from it afterwards.
    if (P.HA == taLeftJustify) {
      obj.Left = r.Left + 1;
    } else if (P.HA == taRightJustify) {
      // The data kinds keep no room for text at the right edge, whereas the other check kinds
      // stand to the left of it.
      const int right = data_kind ? r.Right : r.Right - T;
      obj.Left = std::max(r.Left + 1, right - W - 1);
    } else {
      obj.Left = T > 0 ? std::max(r.Left + 1, r.Left + (width - T - W) / 2) : r.Left + (width - W) / 2;
    }
    obj.Right = obj.Left + W;
    // Classic boxes read right to left stand at the mirrored place; the
    // picture looks keep theirs.
    const TControlStyle style = FControlLook.ControlStyle();
    if (style == csClassic || style == csFlat || style == csTheme) obj = Mirrored_In_Cell(obj, P.Cell);
    // Starts as true and is passed by reference, so the cell counts as editable unless
    // CheckCellEditable changes it.
    bool editable = true;
    CheckCellEditable(P.RCol, P.ARow, editable);
    switch (kind) {
      case ctCheckBox:
      case ctRowCheckBox:
        // CellAngle of a cell's own check box only says it carries a balloon;
        // of the row check box it says some rows are selected.
        DrawCheckBoxGlyph(ACanvas, obj, g.CellBoolean, cbUnchecked, false, FControlLook.ControlStyle(),
                          kind == ctRowCheckBox && g.CellAngle > 0, editable);
        break;
      case ctDataCheckBox:
      case ctVirtCheckBox: {
        QString check_true;
        DoGetCheckTrue(P.RCol, P.ARow, check_true);
        // The box is checked only when the text equals the check-true text exactly, including
        // letter case and spaces; another text shows as unchecked.
        DrawCheckBoxGlyph(ACanvas, obj, GetCellEx(P.RCol, P.ARow) == check_true, cbUnchecked, false,
                          FControlLook.ControlStyle(), false, editable);
        break;
      }
      case ctTriStateCheckBox:
        // The plain checked flag is passed as false because the tri-state value replaces it inside
        // the glyph painter.
        DrawCheckBoxGlyph(ACanvas, obj, false, g.CellCheckBoxState, true, FControlLook.ControlStyle(), false, editable);
        break;
      default: {  // radio button
        const TRect radio{r.Left + XYOffset().x(), obj.Top, r.Left + XYOffset().x() + FControlLook.RadioSize(),
                          obj.Top + FControlLook.RadioSize()};
        // A single item without a label is drawn. Index 0 checks it and -2 matches nothing; -1
        // would not do for "off", as it means that items are compared with the cell text.
        DrawRadioGroup(ACanvas, radio, false, 1.0, FControlLook.ControlStyle(), P.RCol, P.ARow, false, {}, !editable,
                       false, g.CellBoolean ? 0 : -2, 1);
        break;
      }
    }
    // Check kinds are finished here, so the switch below has no cases for them.
    P.Rect = obj;
    return;
  }

  if (kind == ctBitmap || kind == ctIcon || kind == ctPicture || kind == ctFilePicture)
    obj = Mirrored_In_Cell(obj, P.Cell);
  QPainter& painter = ACanvas.Painter();
  // A descendant may give each cell images of its own.
  const QList<QImage>* own = CellImageList(P.RCol, P.ARow);
  // The list is fetched again for drawing and may be shorter than an index stored earlier, which
  // is why each image kind below checks its index against Count.
  const Cell_Images images = own ? Cell_Images{own} : Cell_Images{nullptr, &FPaintLook.CellImageList};
  switch (kind) {
    case ctPicture:
      if (const auto* picture = static_cast<const TCellPicture*>(g.CellBitmap)) {
        if (g.CellAngle != noStretch) {
          picture->Draw(painter, obj.To_QRect());
        } else {
          // Unstretched, the picture keeps its own size from the object's
          // top-left corner (the object is that size but for haFull/vaFull).
          picture->Draw(painter, QRect(obj.Left, obj.Top, picture->Width(), picture->Height()));
        }
      }
      break;
    case ctFilePicture:
      if (const auto* file = static_cast<const TFilePicture*>(g.CellBitmap)) {
        // A file that went missing or cannot be read shows nothing.
        try {
          file->DrawPicture(painter, obj);
        } catch (const std::exception&) {
        }
      }
      break;
    case ctBitmap:
    case ctIcon:
      if (const QImage* img = Slot_Image(g.CellBitmap)) {
        // A transparent bitmap lets the cell show where it has the colour of
        // its first pixel.
        if (kind == ctBitmap && g.CellTransparent)
          DrawBitmapTransparent(ACanvas, *img, ACanvas.Brush.Color, obj);
        else
          painter.drawImage(QPoint(obj.Left, obj.Top), *img);
      }
      break;
    case ctImageList:
      // An index outside the current list draws nothing.
      if (g.CellIndex >= 0 && g.CellIndex < images.Count())
        painter.drawImage(QPoint(obj.Left, obj.Top), images.At(g.CellIndex));
      break;
    case ctDataImage: {
      // The cell text names the image, as the image picker writes it
      // (CellIndex only keeps the index the cell was added with); a text
      // that names no image of the list shows none.
      int32_t index = -1;
      if (Try_Read_Number(GetCellEx(P.RCol, P.ARow).trimmed(), index) && index >= 0 && index < images.Count())
        painter.drawImage(QPoint(obj.Left, obj.Top), images.At(index));
      break;
    }
    case ctImages: {
      const auto* list = static_cast<const TIntList*>(g.CellBitmap);
      int px = obj.Left, py = obj.Top;
      for (int i = 0; list && i < list->Count(); ++i) {
        const int index = list->GetInteger(i);
        // An index without an image is skipped and leaves no gap, though the layout counted it in
        // the object's size.
        if (index < 0 || index >= images.Count()) continue;
        const QImage& img = images.At(index);
        painter.drawImage(QPoint(px, py), img);
        if (g.CellBoolean)
          px += img.width();
        else
          py += img.height();
      }
      break;
    }
    case ctRotated: {
      const QString text = GetCellEx(P.RCol, P.ARow);
      TRect start = P.Cell;
      // The cell's own font (a header's, a size of its own) draws it, so it
      // is also the one the start is measured in.
      Place_Rotated(start, g.CellAngle, text, P.HA, P.VA, ACanvas.Font);
      painter.save();
      // The clip keeps slanted text inside its cell. It is intersected with the clip already set,
      // so a partial repaint stays within its own area, and restore takes it off again.
      painter.setClipRect(P.Cell.Inflate(-2, -2).To_QRect(), Qt::IntersectClip);
      ACanvas.Brush.Style = TBrushStyle::bsClear;
      // The canvas call gets the angle in tenths of a degree, so 90 is passed as 900.
      ACanvas.Text_Out_Rotated(start.Left, start.Top, text, g.CellAngle * 10);
      painter.restore();
      // A rotated header draws its own sort glyph. The column must be the sorted one or part of
      // the sort index, and index columns after the first show it only with IndexShow.
      if (ShowsSortGlyph(P.ACol, P.ARow) && FixedRows() >= 1 && (P.ACol >= FixedCols() || FSortSettings.FixedCols) &&
          (P.RCol == FSortSettings.Column || Sort_Index_Of(P.RCol) >= 0) &&
          (Sort_Index_Of(P.RCol) < 1 || FSortSettings.IndexShow))
        DrawSortGlyph(ACanvas, P.RCol, P.Cell.Top + 8, P.Cell.Right - 10);
      break;
    }
    case ctNode:
      Draw_Node_Glyph(ACanvas, g, P.ARow, r, (P.State & gdSelected) && FShowSelection);
      break;
    case ctRadio: {
      bool editable = true;
      CheckCellEditable(P.RCol, P.ARow, editable);
      const auto* items = static_cast<const QStringList*>(g.CellBitmap);
      const QStringList list = items ? *items : QStringList();
      // A positive CellAngle sets the number of buttons; otherwise the item list does. With more
      // buttons than items, the extra ones have no label.
      const int count = g.CellAngle > 0 ? g.CellAngle : int(list.size());
      // CellBoolean sets the buttons side by side, and CellIndex is the zero-based checked item,
      // or -1 to check the item whose text equals the cell's.
      DrawRadioGroup(ACanvas, P.Cell, false, 1.0, FControlLook.ControlStyle(), P.RCol, P.ARow,
                     (P.State & gdSelected) != 0, list, !editable, g.CellBoolean, g.CellIndex, count);
      break;
    }
    case ctProgress: {
      // The two pointer slots hold plain colours for this kind and must not be dereferenced.
      const TColor bar = Slot_Color(g.CellBitmap), back = Slot_Color(g.CellIcon);
      // Without a format the bar reads its value as the percentage; an empty
      // range stands at 0 %.
      double value = Paint_Float(P.RCol, P.ARow);
      const TControlStyle style = FControlLook.ControlStyle();
      // When the theme cannot draw the bar, the condition fails and the plain bar below is drawn
      // instead.
      if ((style == csWinXP || style == csTheme) && FControlLook.ProgressXP() &&
          Draw_Themed_Progress(ACanvas, r.Inflate(-FControlLook.ProgressMarginX(), -FControlLook.ProgressMarginY()),
                               value))
        break;
      if (g.CellText.isEmpty() && g.CellErrLen == g.CellErrFrom) value = 0;
      // With CellBoolean set, the text colours come from CellAngle and CellIndex. Otherwise each
      // is the inverse of the colour behind it: white 0xFFFFFF gives black. Color_To_RGB comes
      // first because a system colour constant holds no RGB bits to invert.
      const TColor back_text = g.CellBoolean ? TColor(g.CellAngle) : (Color_To_RGB(back) ^ 0xFFFFFF);
      const TColor bar_text = g.CellBoolean ? TColor(g.CellIndex) : (Color_To_RGB(bar) ^ 0xFFFFFF);
      DrawProgressBar(ACanvas, r.Inflate(-2, -2), bar, false, FControlLook.ProgressBorderColor(), g.CellText,
                      g.CellErrLen, g.CellErrFrom, FControlLook.ProgressMarginY(), FControlLook.ProgressMarginX(),
                      value, back_text, back, bar_text);
      break;
    }
    case ctComment:
      if (FControlLook.CommentColor() != clNone) {
        // CellAngle only tells that the comment has a colour of its own; the colour itself is in
        // CellIndex.
        const TColor colour =
            TColor(g.CellAngle) != clNone && g.CellAngle != 0 ? TColor(g.CellIndex) : FControlLook.CommentColor();
        ACanvas.Brush.Color = colour;
        ACanvas.Pen.Color = colour;
        const TRect& c = P.Cell;
        // The marker is a five-pixel triangle in the cell's top-right corner, placed by the cell
        // and not by the object's rectangle.
        Canvas_Polygon(ACanvas, QPolygon({QPoint(c.Right - 7, c.Top), QPoint(c.Right - 2, c.Top),
                                          QPoint(c.Right - 2, c.Top + 5)}));
        // Puts the brush back to the grid's colour, so that what is painted next does not take the
        // marker's.
        ACanvas.Brush.Color = Color();
      }
      break;
    case ctButton:
    case ctBitButton:
    case ctExpand: {
      // The expand button is always 13 by 13 in the top-right corner, whatever the layout gave.
      if (kind == ctExpand) obj = TRect{P.Cell.Right - 13, P.Cell.Top, P.Cell.Right, P.Cell.Top + 13};
      // Keeps where the button was last painted, relative to the cell, with top in the upper bits
      // and left in the lower 16. Top 3 and left 5 give 3 * 65536 + 5 = 196613.
      g.CellValue = double(((obj.Top - P.Cell.Top) << 16) | (obj.Left - P.Cell.Left));
      bool editable = true;
      CheckCellEditable(P.RCol, P.ARow, editable);
      if (FControlLook.NoDisabledButtonLook()) editable = true;
      const int look = Cell_Button_Look();
      // Hot while the mouse rests on it or holds it.
      const QPoint here(P.ACol, P.ARow);
      const bool hot = here == FHoverButton || here == FPushedCellButton;
      int state = g.CellBoolean ? kStateDown : hot ? kStateHot : kStateNormal;
      // Disabled overrides pressed and hot, so it must be tested after them. The expand button is
      // exempt and works in read-only cells as well.
      if (!editable && kind != ctExpand) state = kStateDisabled;
      ACanvas.Brush.Color = clBtnFace;
      DrawPushButton(ACanvas, this, obj, FTones, state, look);
      // A pressed button moves its caption and glyph one pixel right and down.
      const int shift = state == kStateDown ? 1 : 0;
      if (kind == ctExpand) {
        ACanvas.Pen.Color = clBlack;
        const int right = P.Cell.Right;
        // The chevron shows the expand state; CellBoolean is the pressed face.
        if (g.CellVar.toBool())
          Canvas_Polygon(ACanvas, QPolygon({QPoint(right - 10, obj.Top + 8), QPoint(right - 3, obj.Top + 8),
                                            QPoint(right - 7, obj.Top + 4)}));
        else
          Canvas_Polygon(ACanvas, QPolygon({QPoint(right - 10, obj.Top + 5), QPoint(right - 3, obj.Top + 5),
                                            QPoint(right - 7, obj.Top + 9)}));
        break;
      }
      TRect caption = obj.Offset(shift, shift);
      if (kind == ctBitButton) {
        if (const QImage* glyph = Slot_Image(g.CellBitmap)) {
          // The room is what a glyph with 3 pixels on either side leaves for the caption. A button
          // 80 wide with a glyph of 16 leaves 58.
          const int room = caption.Width() - glyph->width() - 6;
          // The glyph shares the button only if more than half the caption fits: one of 100 pixels
          // needs over 50, and the ellipsis stands for the rest. Otherwise the glyph is centred
          // alone and the caption is not drawn.
          const bool beside = !g.CellText.isEmpty() && room > ACanvas.Text_Width(g.CellText) / 2;
          const int gx = beside ? caption.Left + 3 : caption.Left + (caption.Width() - glyph->width()) / 2;
          const int gy = glyph->height() < caption.Height() ? caption.Top + (caption.Height() - glyph->height()) / 2
                                                            : caption.Top + 3;
          DrawBitmapTransparent(ACanvas, *glyph, clBtnFace, TRect{gx, gy, gx + glyph->width(), gy + glyph->height()});
          if (!beside) break;
          caption.Left = gx + glyph->width() + 3;
        }
      }
      ACanvas.Brush.Style = TBrushStyle::bsClear;
      if (look == kLookTones)
        ACanvas.Font_Color = Tone_For_State(FTones, state).TextColor;
      else
        ACanvas.Font_Color = state == kStateDisabled ? clGrayText : clBtnText;
      // A carriage return in the caption switches to several lines; without one the text stays on
      // a single line.
      const unsigned wrap = g.CellText.contains(QLatin1Char('\r')) ? DT_WORDBREAK : DT_SINGLELINE;
      ACanvas.Draw_Text(g.CellText, caption, DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX | wrap);
      // Text was drawn with a clear brush; later fills on this canvas need a solid one.
      ACanvas.Brush.Style = TBrushStyle::bsSolid;
      break;
    }
    case ctProgressPie:
      // The pie gets its value from CellAngle, not from the cell text as the bars do.
      DrawProgressPie(ACanvas, TRect{obj.Left, obj.Top, obj.Left + 20, obj.Top + 20}, Slot_Color(g.CellBitmap), false,
                      g.CellAngle);
      break;
    case ctRangeIndicator: {
      const TRect bar = r.Inflate(-FControlLook.ProgressMarginX(), -FControlLook.ProgressMarginY());
      DrawCenteredBar(ACanvas, bar, Paint_Int(P.RCol, P.ARow), Slot_Color(g.CellIcon), Slot_Color(g.CellBitmap),
                      g.CellBoolean, g.CellIndex);
      break;
    }
    case ctXPProgress: {
      TRect bar = r.Inflate(-FControlLook.ProgressMarginX(), -FControlLook.ProgressMarginY());
      bar.Right -= 1;
      bar.Bottom -= 1;
      const double range = double(g.CellErrLen) - g.CellErrFrom;
      // CellErrFrom and CellErrLen are the two ends of the range here. From 20 to 120 a cell value
      // of 70 gives 50 percent, and an empty range gives 0 instead of dividing by zero.
      const double percent = range == 0 ? 0 : std::abs(Paint_Int(P.RCol, P.ARow) - g.CellErrFrom) / range * 100;
      // The look is a copy, so the font and background set below do not reach the appearance
      // shared by other cells.
      TProgressLook look = FPaintLook.ProgressAppearance;
      look.Font = GridFont();
      if (look.BackgroundColor == clNone) look.BackgroundColor = ACanvas.Brush.Color;
      DrawLevelProgressBar(ACanvas, bar, int(std::lround(ClampPercent(percent))), look);
      break;
    }
    case ctShape:
      PaintCellShape(ACanvas, obj.Left, obj.Top, Slot_Color(g.CellBitmap), TColor(g.CellIndex), g.CellAngle,
                     obj.Height() - 1, obj.Width() - 1);
      break;
    case ctRating: {
      // The value counts in half stars, rounded down.
      const double v = std::trunc(2 * Paint_Float(P.RCol, P.ARow)) / 2;
      const TColor empty = Slot_Color(g.CellBitmap), full = TColor(g.CellIndex);
      int sx = obj.Left;
      for (int i = 1; i <= g.CellAngle; ++i) {
        // With a value of 3.5, stars 1 to 3 are full and star 4 is drawn empty at first.
        if (i > v)
          PaintCellShape(ACanvas, sx, obj.Top, empty, empty, csStar, 16, 16);
        else
          PaintCellShape(ACanvas, sx, obj.Top, full, full, csStar, 16, 16);
        // The half star goes over the empty star just drawn, so it must come second. For 3.5 only
        // star 4 passes the test; a whole number has no half star.
        if (i - 1 < v && v < i) PaintCellShape(ACanvas, sx, obj.Top, full, full, csHalfStar, 16, 16);
        sx += 18;
      }
      break;
    }
    default:
      break;
  }
  // Hands the object's final rectangle back to the caller in place of the room it was given.
  P.Rect = obj;
}

// Returns false when no theme is in use or the frame could not be drawn, and the caller then
// paints its own bar. The result depends on the frame alone; an empty filled part still counts as
// drawn.
bool TZadIrururOziz::Draw_Themed_Progress(TCanvas& ACanvas, const TRect& R, double Percent) {
  Theme_Library& themes = Zad_Theme_Library();
  if (!Themes_In_Use(themes)) return false;
  HTHEME progress = themes.OpenThemeData(this, QString::fromLatin1(kThemeProgress));
  bool drawn = themes.DrawThemeBackground(progress, ACanvas.Painter(), PP_BAR, 1, R.To_QRect(), this);
  if (drawn) {
    TRect chunk = R.Inflate(-2, -2);
    // The filled part is measured inside the two-pixel border: in a bar 104 wide, 37.5 percent of
    // the inner 100 becomes 38 pixels.
    chunk.Right = chunk.Left + int(std::lround(chunk.Width() * ClampPercent(Percent) / 100.0));
    if (chunk.Width() > 0 && chunk.Height() > 0)
      themes.DrawThemeBackground(progress, ACanvas.Painter(), PP_CHUNK, 1, Mirrored_In_Cell(chunk, R).To_QRect(),
                                 this);
  }
  // Reached whether or not the drawing worked, so each opened theme handle is closed again.
  themes.CloseThemeData(progress);
  return drawn;
}

void TZadIrururOziz::Draw_Node_Glyph(TCanvas& ACanvas, const TCellGraphic& G, int ARow, TRect R, bool selected) {
  const int indent = FCellNode.NodeIndent();
  // A row indent of 40 with a node indent of 20 moves the glyph 40 - 10 - 4 = 26 pixels to the
  // right. The maximum keeps a row with a small indent from being drawn left of the cell.
  R.Left = std::max(R.Left, R.Left + RowNodeIndent(ARow) - indent / 2 - 4);
  // Remembered before the brush is changed, because the drawn node types leave the brush in this
  // colour at the end. A brush without colour falls back on the fixed or grid colour, and a
  // selected cell uses the selection's.
  TColor background = ACanvas.Brush.Color;
  if (background == clNone) background = FixedCols() > 0 ? FFixedColor : Color();
  if (selected) background = FSelectionColor;
  const bool collapsed = G.CellBoolean;
  const TNodeType type = FCellNode.NodeType();
  // The picture types return early and leave the canvas brush as they found it.
  if (type == cnXP) {
    ACanvas.Painter().drawImage(QPoint(R.Left + 4, R.Top + (R.Height() - 10) / 2), Xp_Node_Glyph(collapsed));
    return;
  }
  if (type == cnLeaf) {
    ACanvas.Painter().drawImage(QPoint(R.Left, R.Top + (R.Height() - 12) / 2), Leaf_Node_Glyph(collapsed));
    return;
  }
  const int top = R.Top + (R.Height() - 8) / 2;
  const TRect box{R.Left + 4, top, R.Left + 12, top + 8};
  // Both glyphs must be set. With either one missing, the node is drawn as a box like the plain
  // type, so it does not vanish in one of its states.
  if (type == cnGlyph && !FCellNode.ExpandGlyph().isNull() && !FCellNode.ContractGlyph().isNull()) {
    const QImage& glyph = collapsed ? FCellNode.ContractGlyph() : FCellNode.ExpandGlyph();
    ACanvas.Painter().drawImage(QPoint(R.Left, R.Top + (R.Height() - glyph.height()) / 2), glyph);
    return;
  }
  ACanvas.Brush.Style = TBrushStyle::bsSolid;
  if (type == cn3D) {
    // A raised face behind the glyph.
    ACanvas.Brush.Color = FCellNode.Color();
    ACanvas.Fill_Rect(R);
    ACanvas.Pen.Color = clWhite;
    Line(ACanvas, R.Left, R.Bottom - 1, R.Left, R.Top);
    Line(ACanvas, R.Left, R.Top, R.Right, R.Top);
    ACanvas.Pen.Color = clGray;
    Line(ACanvas, R.Right - 1, R.Top, R.Right - 1, R.Bottom);
    Line(ACanvas, R.Left, R.Bottom - 1, R.Right, R.Bottom - 1);
  }
  ACanvas.Brush.Color = FCellNode.Color();
  ACanvas.Fill_Rect(box);
  if (type == cnFlat) {
    ACanvas.Brush.Color = FCellNode.NodeColor();
    ACanvas.Frame_Rect(box);
  } else {
    // Raised when collapsed, sunken when expanded.
    ACanvas.Pen.Color = collapsed ? clWhite : clGray;
    Line(ACanvas, box.Left, box.Bottom - 1, box.Left, box.Top);
    Line(ACanvas, box.Left, box.Top, box.Right, box.Top);
    ACanvas.Pen.Color = collapsed ? clGray : clWhite;
    Line(ACanvas, box.Right - 1, box.Top, box.Right - 1, box.Bottom);
    Line(ACanvas, box.Left, box.Bottom - 1, box.Right, box.Bottom - 1);
  }
  ACanvas.Pen.Color = FCellNode.NodeColor();
  // The horizontal line alone is a minus for an expanded node; the vertical line added when
  // collapsed makes it a plus.
  Line(ACanvas, box.Left + 2, box.Top + 4, box.Right - 2, box.Top + 4);
  if (collapsed) Line(ACanvas, box.Left + 4, box.Top + 2, box.Left + 4, box.Bottom - 2);
  ACanvas.Brush.Color = background;
}

// Settles the state first, with the control look's overrides and then the tri-state value, and
// only then draws by style. On the screen the size comes from the control look and R gives the
// place; when printing, the glyph fills R.
void TZadIrururOziz::DrawCheckBoxGlyph(TCanvas& ACanvas, const TRect& R, bool Checked, TCheckBoxState TriState,
                                       bool UseTriState, TControlStyle Style, bool Grayed, bool Enabled,
                                       bool Printing) {
  if (FControlLook.NoDisabledCheckRadioLook() || FControlLook.CheckAlwaysActive()) Enabled = true;
  // Without a desktop theme the themed style is the classic one.
  if (Style == csTheme && !(IsComCtl6() && Themes_In_Use())) Style = csClassic;
  // The tri-state value replaces both flags the caller passed. Grayed counts as checked too, so a
  // style that has no grey form shows it as checked.
  if (UseTriState) {
    Checked = TriState == cbChecked || TriState == cbGrayed;
    Grayed = TriState == cbGrayed;
  }
  const int size = FControlLook.CheckSize();
  // On paper the box is as large as the rectangle the page gives it; its
  // lines and tick grow by the same factor.
  const double k = Printing && size > 0 ? std::max(1.0, double(std::min(R.Width(), R.Height())) / size) : 1.0;
  // On the screen the square hangs from R's top-left corner with the given side; on paper it is
  // all of R.
  auto square = [&](int side) { return Printing ? R : TRect{R.Left, R.Top, R.Left + side, R.Top + side}; };
  switch (Style) {
    case csGlyph: {
      const QImage& glyph = Checked ? FControlLook.CheckedGlyph() : FControlLook.UnCheckedGlyph();
      // Without a picture for this state nothing is drawn. This style shows neither grayed nor
      // disabled.
      if (glyph.isNull()) break;
      if (Printing)
        ACanvas.Painter().drawImage(R.To_QRect(), glyph);
      else
        ACanvas.Painter().drawImage(QPoint(R.Left, R.Top), glyph);
      break;
    }
    case csBorland: {
      const TRect box = square(size);
      const int lw = std::max(1, Scaled(1, k)), a = lw / 2, b = lw - 1 - a;
      ACanvas.Brush.Style = TBrushStyle::bsSolid;
      ACanvas.Brush.Color = Enabled ? clBtnFace : clBtnShadow;
      ACanvas.Fill_Rect(box);
      ACanvas.Pen.Width = lw;
      ACanvas.Pen.Color = clBtnHighlight;
      // The light lines lie at the top and left and the dark ones at the bottom and right, so the
      // box looks raised, the reverse of the classic box.
      Line(ACanvas, box.Left + a, box.Bottom - 1 - b, box.Left + a, box.Top + a);
      Line(ACanvas, box.Left + a, box.Top + a, box.Right, box.Top + a);
      ACanvas.Pen.Color = clBtnShadow;
      Line(ACanvas, box.Right - 1 - b, box.Top, box.Right - 1 - b, box.Bottom);
      Line(ACanvas, box.Left, box.Bottom - 1 - b, box.Right, box.Bottom - 1 - b);
      if (Checked) {
        // In a 13-pixel box at scale 1 the tick goes from (2, 6) to (5, 10) and up to (11, 3); the
        // second pass repeats it one line width lower.
        const int half = box.Width() / 2, two = Scaled(2, k), three = Scaled(3, k), one = Scaled(1, k);
        ACanvas.Pen.Color = Enabled ? FControlLook.Color() : clGray;
        for (int d = 0; d < 2; ++d) {
          const int dy = d * lw;
          Line(ACanvas, box.Left + two, box.Top + half + dy, box.Left + half - one, box.Bottom - three + dy);
          Line(ACanvas, box.Left + half - one, box.Bottom - three + dy, box.Right - two, box.Top + three + dy);
        }
      }
      break;
    }
    case csWinXP:
    case csDUD: {
      // The pictures of these looks: a rounded box with a green or blue tick.
      const int side = Style == csDUD ? 20 : 16;
      // The side never exceeds the control look's check size, so a size of 13 gives 13 in both
      // styles. TColor has blue in its high byte, which makes 0xC06000 the blue tick.
      Draw_Box_Check(ACanvas, square(std::min(side, size)), Checked, Grayed, Enabled, true,
                     Style == csDUD ? 0xC06000 : 0x21A121, k);
      break;
    }
    case csTheme: {
      const int state = Grayed    ? (Enabled ? CBS_MIXEDNORMAL : CBS_MIXEDDISABLED)
                        : Checked ? (Enabled ? CBS_CHECKEDNORMAL : CBS_CHECKEDDISABLED)
                                  : (Enabled ? CBS_UNCHECKEDNORMAL : CBS_UNCHECKEDDISABLED);
      // If the theme draws nothing, control falls into the classic case. Style is still csTheme
      // there, so the sunken box is drawn and not the flat one.
      if (Draw_Themed_Glyph(ACanvas, BP_CHECKBOX, state, square(size).To_QRect())) break;
      [[fallthrough]];
    }
    case csClassic:
    case csFlat: {
      // This box is centred in R, unlike the styles above that start at its corner: a size of 13
      // in a rectangle of 20 stands 3 pixels in. A printed box is R itself.
      const TRect box = Printing
                            ? R
                            : TRect{R.Left + (R.Width() - size) / 2, R.Top + (R.Height() - size) / 2,
                                    R.Left + (R.Width() - size) / 2 + size, R.Top + (R.Height() - size) / 2 + size};
      Draw_Box_Check(ACanvas, box, Checked, Grayed, Enabled, Style == csFlat, clBlack, k);
      break;
    }
  }
}

// Draws Count buttons in a row or in a column from R's top-left corner, with a label for each one
// that has an item. R is not a clip: a long group runs past it, and Upward places the later items
// above its top.
void TZadIrururOziz::DrawRadioGroup(TCanvas& ACanvas, const TRect& R, bool Upward, double Scale, TControlStyle Style,
                                    int ACol, int ARow, bool Selected, const QStringList& Items, bool Disabled,
                                    bool SideBySide, int Index, int Count) {
  if (FControlLook.NoDisabledCheckRadioLook() || FControlLook.RadioAlwaysActive()) Disabled = false;
  if (Count <= 0) return;
  // Falling back to classic has to happen before glyph_style is computed, since that picks the
  // sizes and the painter.
  if (Style == csTheme && !Themes_In_Use()) Style = csClassic;
  const QString cell = GetCellEx(ACol, ARow);
  const bool glyph_style = Style != csClassic && Style != csFlat;
  // The layout's lengths are screen pixels; on paper (Scale above 1) they
  // grow with the glyphs, so a label stays right of its circle. Text heights
  // are measured on the canvas and are in its units already.
  const double k = Scale > 0 ? Scale : 1.0;
  const int size =
      glyph_style ? Scaled(16, k) : int(FControlLook.RadioSize() * Scale) + (Style == csFlat ? Scaled(2, k) : 0);
  // A line is at least as high as the glyph, so buttons in a column do not overlap when the font
  // is small.
  const int line = std::max(ACanvas.Text_Height(QStringLiteral("gh")), glyph_style ? Scaled(16, k) : 0);
  const TColor text_colour =
      Selected && FShowSelection && FSelectionTextColor != clNone ? FSelectionTextColor : ACanvas.Font_Color;
  const int two = Scaled(2, k), four = Scaled(4, k), indent = Scaled(glyph_style ? 18 : 20, k);
  int x = R.Left + two;
  for (int i = 1; i <= Count; ++i) {
    const QString text = i - 1 < Items.size() ? Items[i - 1] : QString();
    // With Index -1 the item equal to the cell text is checked, and each one of several equal
    // items is. Otherwise Index counts from 0 while i counts from 1; -1 gives 0 in the second test
    // and matches no item.
    const bool checked = (Index == -1 && text == cell) || i == Index + 1;
    int gx, gy;
    if (SideBySide) {
      gx = x;
      gy = R.Top + (R.Height() - size) / 2;
    } else {
      // With a line of 16 the third item stands 34 pixels below R's top at scale 1, or 30 above it
      // when Upward.
      gy = R.Top + line * (i - 1) * (Upward ? -1 : 1) + two;
      // Buttons without labels are centred across R, as there is no text to make room for.
      gx = Items.isEmpty() ? R.Left + (R.Width() - size) / 2 : R.Left + two;
    }
    if (glyph_style)
      Draw_Radio_Glyph(ACanvas, Style, gx, gy, size, checked, Disabled);
    else
      Draw_Radio_Circle(ACanvas, gx, gy, size, checked, Disabled, std::max(1, Scaled(1, k)));
    if (!text.isEmpty()) {
      ACanvas.Brush.Style = TBrushStyle::bsClear;
      ACanvas.Font_Color = text_colour;
      const int tx = SideBySide ? gx + size + four : R.Left + indent;
      ACanvas.Text_Out(tx, SideBySide ? R.Top + (R.Height() - ACanvas.Text_Height(text)) / 2 : gy, text);
      // Moves x past the label for the next button side by side; in a column x is not used.
      x = tx + ACanvas.Text_Width(text) + four;
    } else {
      x = gx + size + four;
    }
  }
  ACanvas.Brush.Style = TBrushStyle::bsSolid;
}

// Returns whether the theme drew the part. Both callers need that answer to fall back on a glyph
// drawn by hand.
bool TZadIrururOziz::Draw_Themed_Glyph(TCanvas& ACanvas, int Part, int State, const QRect& R) {
  Theme_Library& themes = Zad_Theme_Library();
  HTHEME button = themes.OpenThemeData(this, QString::fromLatin1(kThemeButton));
  const bool drawn = themes.DrawThemeBackground(button, ACanvas.Painter(), Part, State, R, this);
  themes.CloseThemeData(button);
  return drawn;
}

void TZadIrururOziz::Draw_Radio_Glyph(TCanvas& ACanvas, TControlStyle Style, int X, int Y, int Size, bool Checked,
                                      bool Disabled) {
  if (Style == csGlyph) {
    const QImage& glyph = Checked ? FControlLook.RadioOnGlyph() : FControlLook.RadioOffGlyph();
    if (glyph.isNull()) return;
    // A printed glyph grows as the 16-pixel glyph square does.
    if (Size == 16)
      ACanvas.Painter().drawImage(QPoint(X, Y), glyph);
    else
      ACanvas.Painter().drawImage(QRect(X, Y, glyph.width() * Size / 16, glyph.height() * Size / 16), glyph);
    return;
  }
  if (Style == csTheme) {
    const int state = Checked ? (Disabled ? RBS_CHECKEDDISABLED : RBS_CHECKEDNORMAL)
                              : (Disabled ? RBS_UNCHECKEDDISABLED : RBS_UNCHECKEDNORMAL);
    // Without a themed picture the code goes on to the drawn circle at the end.
    if (Draw_Themed_Glyph(ACanvas, BP_RADIOBUTTON, state, QRect(X, Y, Size, Size))) return;
  }
  ACanvas.Brush.Style = TBrushStyle::bsSolid;
  ACanvas.Pen.Width = 1;
  if (Style == csBorland) {
    // A 12-pixel diamond, raised; sunken with a small inner diamond when checked.
    const int d = Size * 3 / 4, cx = X + d / 2, cy = Y + (Size - d) / 2 + d / 2, h = d / 2;
    // For a Size of 16 the diamond is 12 wide, its centre lies at (6, 8) from the given corner and
    // each tip is 6 away from it.
    const QPoint top(cx, cy - h), left(cx - h, cy), bottom(cx, cy + h), right(cx + h, cy);
    ACanvas.Brush.Color = clBtnFace;
    ACanvas.Pen.Color = clBtnFace;
    Canvas_Polygon(ACanvas, QPolygon({top, right, bottom, left}));
    // Light and shadow change places between the upper and lower edges, which turns the raised
    // diamond into a sunken one.
    ACanvas.Pen.Color = Checked ? clBtnShadow : clBtnHighlight;
    Line(ACanvas, left.x(), left.y(), top.x(), top.y());
    Line(ACanvas, top.x(), top.y(), right.x(), right.y());
    ACanvas.Pen.Color = Checked ? clBtnHighlight : clBtnShadow;
    Line(ACanvas, left.x(), left.y(), bottom.x(), bottom.y());
    Line(ACanvas, bottom.x(), bottom.y(), right.x(), right.y());
    if (Checked) {
      const TColor dot = Disabled ? clGray : FControlLook.Color();
      ACanvas.Brush.Color = dot;
      ACanvas.Pen.Color = dot;
      Canvas_Polygon(ACanvas,
                     QPolygon({QPoint(cx, cy - 2), QPoint(cx + 2, cy), QPoint(cx, cy + 2), QPoint(cx - 2, cy)}));
    }
    return;
  }
  // The styles with no picture of their own end here, as does the themed one when the theme did
  // not draw.
  Draw_Radio_Circle(ACanvas, X, Y, Size, Checked, Disabled, 1);
}
