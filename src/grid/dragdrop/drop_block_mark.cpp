/*
 * Draws a hollow rectangle over a block of cells as a child widget that starts hidden; Mark
 * places, raises and shows it, and the paint handler fills four strips along its edges.
 */
#include "grid/dragdrop/drop_block_mark.h"

#include <QPainter>

namespace {
constexpr int Frame_Width = 2;
}

TDropBlockMark::TDropBlockMark(QWidget* Viewport) : QWidget(Viewport) {
  setObjectName(QStringLiteral("dropBlockMark"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  hide();
}

void TDropBlockMark::Mark(const QRect& Cells, TColor Color) {
  if (Color != FColor) {
    FColor = Color;
    update();
  }
  setGeometry(Cells);
  raise();
  show();
}

// The frame only: the cells under it stay readable.
void TDropBlockMark::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor color = To_QColor(FColor);
  const QRect r = rect();
  painter.fillRect(QRect(r.left(), r.top(), r.width(), Frame_Width), color);
  // QRect::bottom() is top + height - 1, hence the + 1: at height 20 the strip starts at 18 and
  // fills rows 18 and 19.
  painter.fillRect(QRect(r.left(), r.bottom() - Frame_Width + 1, r.width(), Frame_Width), color);
  painter.fillRect(QRect(r.left(), r.top(), Frame_Width, r.height()), color);
  painter.fillRect(QRect(r.right() - Frame_Width + 1, r.top(), Frame_Width, r.height()), color);
}
