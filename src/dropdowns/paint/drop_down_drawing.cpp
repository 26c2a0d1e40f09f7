/*
 * Offers stateless painting helpers that work on the caller's canvas: framed fills, an image with
 * its caption, a masked glyph, and text that is measured, shortened or laid out as mini-HTML.
 * Draw_Filled_Rect leaves its brush and pen settings on the canvas, while Draw_Image_Text puts the
 * brush style back.
 */
#include "dropdowns/paint/drop_down_drawing.h"

#include <QPainter>

#include "controls/popup_paint/draw_gradient_steps.h"
#include "grid/html/draw_html_text.h"

void Draw_Filled_Rect(TCanvas* Canvas, const TRect& R, TColor Color, TColor ColorTo, TColor BorderColor,
                      int BorderWidth, bool Horizontal) {
  if (!Canvas) return;
  // ColorTo decides first: with it set a gradient is drawn, whatever Color holds.
  if (ColorTo != clNone) {
    Draw_Gradient_Steps(*Canvas, Color, ColorTo, 80, R, Horizontal);
  } else if (Color != clNone) {
    Canvas->Brush.Style = TBrushStyle::bsSolid;
    Canvas->Brush.Color = Color;
    Canvas->Fill_Rect(R);
  }
  if (BorderColor != clNone && BorderWidth > 0) {
    // A clear brush makes Rectangle draw the outline alone and spares the fill beneath.
    Canvas->Brush.Style = TBrushStyle::bsClear;
    Canvas->Pen.Style = TPenStyle::psSolid;
    Canvas->Pen.Width = BorderWidth;
    Canvas->Pen.Color = BorderColor;
    Canvas->Rectangle(R);
  }
}

void Draw_Image_Text(TCanvas* Canvas, const TRect& R, const QString& Caption, const TDropDownImages* Images,
                     int ImageIndex) {
  if (!Canvas) return;
  TRect text = R;
  bool image_drawn = false;
  if (ImageIndex >= 0 && Images && ImageIndex < static_cast<int>(Images->size())) {
    const QImage& image = (*Images)[static_cast<size_t>(ImageIndex)];
    Canvas->Painter().drawImage(QPoint(R.Left + 4, R.Top + (R.Height() - image.height()) / 2), image);
    // The 8 is the 4 pixels before the image and 4 after it: with Left 10 and a 16 pixel wide
    // image, the image covers 14 to 30 and the text starts at 34.
    text.Left = R.Left + image.width() + 8;
    image_drawn = true;
  }
  if (Caption.isEmpty()) return;
  const TBrushStyle saved = Canvas->Brush.Style;
  Canvas->Brush.Style = TBrushStyle::bsClear;
  Canvas->Draw_Text(Caption, text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | (image_drawn ? DT_LEFT : DT_CENTER));
  Canvas->Brush.Style = saved;
}

void Draw_Glyph_Masked(TCanvas& Canvas, const QImage& Glyph, TColor BackgroundColor, const TRect& Target) {
  if (Glyph.isNull()) return;
  QImage scratch(Glyph.size(), QImage::Format_ARGB32);
  const QRgb background = To_QColor(BackgroundColor).rgba();
  const QImage glyph = Glyph.convertToFormat(QImage::Format_ARGB32);
  // Read after the conversion, so that it compares with pixels of the same format. The match is
  // exact, alpha included.
  const QRgb transparent = glyph.pixel(0, 0);
  for (int y = 0; y < glyph.height(); ++y)
    for (int x = 0; x < glyph.width(); ++x) {
      const QRgb p = glyph.pixel(x, y);
      scratch.setPixel(x, y, p == transparent ? background : p);
    }
  // The source rectangle has the target's size, so a larger glyph is cut off at the right and
  // bottom.
  Canvas.Painter().drawImage(QPoint(Target.Left, Target.Top), scratch, QRect(0, 0, Target.Width(), Target.Height()));
}

QSize Measure_Text(TCanvas& Canvas, const QString& Text) {
  if (Text.isEmpty()) return {0, 0};
  // Just a starting box: DT_CALCRECT replaces its right and bottom, which equal the size because
  // left and top are 0.
  TRect r{0, 0, 1000, 500};
  Canvas.Draw_Text(Text, r, DT_CALCRECT | DT_SINGLELINE);
  return {r.Right, r.Bottom};
}

QString Fit_Text_With_Ellipsis(TCanvas& Canvas, const QString& Text, int MaxWidth, bool AddEllipsis) {
  if (MaxWidth >= Canvas.Text_Width(Text)) return Text;
  // Drops one character at a time: Abcd is tried as Abc..., Ab..., A... and last the dots alone. A
  // shortened text must be narrower than MaxWidth, while the whole text may equal it.
  for (qsizetype keep = Text.size() - 1; keep >= 0; --keep) {
    QString candidate = Text.left(keep);
    if (AddEllipsis) candidate += QStringLiteral("...");
    if (Canvas.Text_Width(candidate) < MaxWidth) return candidate;
  }
  return Text;
}

QPoint Draw_Html_Caption(TCanvas& Canvas, const QString& Caption, const TRect& R, const TDropDownImages* Images,
                         bool Draw, const QObject* WindowHandle) {
  if (Caption.isEmpty()) return {0, 0};
  THtmlDrawParams params;
  params.Images = Images;
  // The one setting that differs between measuring and drawing, so a measured extent fits the
  // later drawing.
  params.MeasureOnly = !Draw;
  params.URLColor = clBlue;
  params.ShadowColor = clGray;
  params.HoverColor = clNone;
  params.HoverFontColor = clNone;
  params.WindowHandle = WindowHandle;
  params.BiDiMode = bdLeftToRight;
  THtmlDrawResult result;
  DrawHtmlText(Canvas, Caption, R, params, result);
  return {result.Width, result.Height};
}
