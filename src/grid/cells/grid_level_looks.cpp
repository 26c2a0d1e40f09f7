// Grid-level settings of TZadIrururOziz beside the cell accessors: zoom,
// the cursor to come back to, integral height and the fixed cells'
// gradient colours.
#include <QList>
#include <QScrollBar>
#include <QVariant>

#include "grid/core/zad_irurur_oziz.h"

namespace {

// The widths and heights the grid had at zoom level 0, kept on the grid
// while it is zoomed: the auto-size after each zoom step changes them in
// ways the reverse step cannot undo.
const char* const kUnzoomed_Widths = "kelvra_unzoomed_widths";
const char* const kUnzoomed_Heights = "kelvra_unzoomed_heights";

}  // namespace

void TZadIrururOziz::Follow_Zoom_Columns(const std::vector<int>& Display, int Shown_After) {
  const QList<int> widths = property(kUnzoomed_Widths).value<QList<int>>();
  if (widths.isEmpty()) return;
  // A column put in while zoomed goes back to the default width.
  QList<int> moved(Shown_After, DefaultColWidth());
  for (qsizetype d = 0; d < widths.size() && d < qsizetype(Display.size()); ++d)
    if (const int to = Display[size_t(d)]; to >= 0 && to < Shown_After) moved[to] = widths[d];
  setProperty(kUnzoomed_Widths, QVariant::fromValue(moved));
}

void TZadIrururOziz::Zoom(int x) {
  const int n = FPaintLook.ZoomFactor + x;
  if (n > 10 || n < -10) return;
  const bool locked = FScrollLock;
  FScrollLock = true;
  if (FPaintLook.ZoomFactor == 0 && n != 0) {
    QList<int> widths, heights;
    for (int c = 0; c < ColCount(); ++c) widths << ColWidths(c);
    for (int r = 0; r < RowCount(); ++r) heights << RowHeights(r);
    setProperty(kUnzoomed_Widths, QVariant::fromValue(widths));
    setProperty(kUnzoomed_Heights, QVariant::fromValue(heights));
  }
  FPaintLook.ZoomFactor = n;
  const QList<int> widths = property(kUnzoomed_Widths).value<QList<int>>();
  const QList<int> heights = property(kUnzoomed_Heights).value<QList<int>>();
  if (n == 0 && widths.size() == ColCount() && heights.size() == RowCount()) {
    // Back at level 0: the grid's own layout, as it was before the zoom.
    for (int c = 0; c < ColCount(); ++c) SetColWidths(c, widths[c]);
    for (int r = 0; r < RowCount(); ++r) SetRowHeights(r, heights[r]);
  } else {
    // A column or row that would vanish keeps its size, so zooming back
    // does not grow it from nothing.
    for (int c = 0; c < ColCount(); ++c) {
      const int w = ColWidths(c);
      if (w > 0 && w + x > 0) SetColWidths(c, w + x);
    }
    for (int r = 0; r < RowCount(); ++r) {
      const int h = RowHeights(r);
      if (h > 0 && h + x > 0) SetRowHeights(r, h + x);
    }
  }
  if (n == 0) {
    setProperty(kUnzoomed_Widths, QVariant());
    setProperty(kUnzoomed_Heights, QVariant());
  }
  FScrollLock = locked;
  if (FScrollProportional) {
    UpdateProportionalScrollV();
    UpdateProportionalScrollH();
  }
  RepaintAll();
}

void TZadIrururOziz::SetCursor(const QCursor& Value) {
  setCursor(Value);
  FOldCursor = Value;
}

void TZadIrururOziz::SetIntegralHeight(bool Value) {
  FIntegralHeight = Value;
  SetBounds(x(), y(), width(), height());
}

int TZadIrururOziz::Integral_Height(int AHeight) const {
  const int h = DefaultRowHeight();
  if (!FIntegralHeight || FUpdateCount != 0 || h <= 0) return AHeight;
  // Room for the horizontal bar while not all columns fit; the frame as
  // a single border.
  const int s = VisibleColCount() + FixedCols() < ColCount() ? horizontalScrollBar()->sizeHint().height() : 0;
  const int b = frameWidth() > 0 ? 2 : 0;
  if (AHeight - s - b < 0) return AHeight;  // no whole row fits: nothing to cut
  return AHeight + b - ((AHeight - s - b) % h);
}

void TZadIrururOziz::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  setGeometry(ALeft, ATop, AWidth, Integral_Height(AHeight));
}

void TZadIrururOziz::SetDUDGradientFrom(TColor Value) {
  FPaintLook.DUDGradFrom = Color_To_RGB(Value);
  InvalidateGrid();
}

void TZadIrururOziz::SetDUDGradientTo(TColor Value) {
  FPaintLook.DUDGradTo = Color_To_RGB(Value);
  InvalidateGrid();
}

void TZadIrururOziz::SetDUDGradientMirrorFrom(TColor Value) {
  FPaintLook.DUDGradMirrorFrom = Color_To_RGB(Value);
  InvalidateGrid();
}

void TZadIrururOziz::SetDUDGradientMirrorTo(TColor Value) {
  FPaintLook.DUDGradMirrorTo = Color_To_RGB(Value);
  InvalidateGrid();
}
