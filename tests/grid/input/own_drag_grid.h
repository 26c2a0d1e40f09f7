#pragma once
// A grid whose own drags run through its own drop target with the events
// the platform sends (enter, move, and the drop where the move was taken),
// onto the cell (Target_Col, Target) or below the last row (Target -1);
// the mouse gesture that starts such a drag; and data from elsewhere
// dropped the same way.
#include <QCoreApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

#include "grid/core/zad_irurur_oziz.h"
#include "grid/dragdrop/drop_source.h"

class Own_Drag_Grid : public TZadIrururOziz {
 public:
  int Target = 2;
  int Target_Col = 1;
  Qt::KeyboardModifiers Keys = Qt::NoModifier;  // held through the drag (Ctrl: a copy)
  int Effect = -1;  // of the last drag; -1 while none ran
  std::unique_ptr<TZSGDropSource> CreateDragSource() override {
    struct Onto_Target : TZSGDropSource {
      Own_Drag_Grid* grid;
      explicit Onto_Target(Own_Drag_Grid* g) : TZSGDropSource(g), grid(g) {}
      int Run_Drag(QDrag* drag, int) override { return grid->Effect = grid->Drop_Data(*drag->mimeData()); }
    };
    return std::make_unique<Onto_Target>(this);
  }

  // Inside the cell (Target_Col, Target) near its top-left corner (a
  // merged cell's rectangle is its block's), or below the last row.
  QPoint Target_Point() const {
    const int row = Target >= 0 ? Target : RowCount() - 1;
    const TRect cell = CellRect(Target_Col, row);
    const int x = cell.Left + std::min(5, (cell.Right - cell.Left) / 2);
    return QPoint(x, Target >= 0 ? cell.Top + std::min(5, (cell.Bottom - cell.Top) / 2) : cell.Bottom + 6);
  }

  // Data dragged onto the target point, from this grid or from elsewhere:
  // enter, move, and the drop where the move was taken; the effect the
  // drop answered.
  int Drop_Data(const QMimeData& data) {
    const QPoint at = Target_Point();
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Keys);
    QCoreApplication::sendEvent(viewport(), &enter);
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Keys);
    QCoreApplication::sendEvent(viewport(), &move);
    if (!move.isAccepted()) return DROPEFFECT_NONE;
    QDropEvent drop(QPointF(at), actions, &data, Qt::LeftButton, Keys);
    QCoreApplication::sendEvent(viewport(), &drop);
    return drop.isAccepted() ? int(drop.dropAction()) : DROPEFFECT_NONE;
  }

  // Pressed on cell (Col, Row), moved 8 pixels and let go: a drag when the
  // press was inside the selection.
  void Drag_From(int Row, int Col = 1) {
    const TRect cell = CellRect(Col, Row);
    const QPoint p(cell.Left + std::min(10, (cell.Right - cell.Left) / 2),
                   cell.Top + std::min(5, (cell.Bottom - cell.Top) / 2));
    const QPointF global = viewport()->mapToGlobal(QPointF(p));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport(), &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(p + QPoint(8, 0)), global, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(viewport(), &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(p + QPoint(8, 0)), global, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport(), &release);
  }
};
