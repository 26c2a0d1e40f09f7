#pragma once
// TDropBlockMark: the frame over the cells a dragged cell block will be
// written to, drawn on the grid's viewport in the drag arrows' colour. It
// takes no mouse input, so the drag goes on to the viewport under it.
#include <QWidget>

#include "controls/tcolor.h"

class TDropBlockMark : public QWidget {
  Q_OBJECT

 public:
  explicit TDropBlockMark(QWidget* Viewport);

  // Frames Cells (viewport pixels) in Color and shows the frame.
  void Mark(const QRect& Cells, TColor Color);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TColor FColor = clLime;
};
