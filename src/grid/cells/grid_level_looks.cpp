// Grid-level settings of TZadIrururOziz beside the cell accessors: the
// cursor to come back to, integral height and the fixed cells' gradient
// colours.
#include <QScrollBar>

#include "grid/core/zad_irurur_oziz.h"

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
