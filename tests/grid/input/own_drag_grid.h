#pragma once
// A grid whose own drags run through its own drop target with the events
// the platform sends (enter, move, and the drop where the move was taken),
// onto the cell (1, Target) or below the last row (Target -1); and the
// mouse gesture that starts such a drag.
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
  int Effect = -1;  // of the last drag; -1 while none ran
  std::unique_ptr<TZSGDropSource> CreateDragSource() override {
    struct Onto_Target : TZSGDropSource {
      Own_Drag_Grid* grid;
      explicit Onto_Target(Own_Drag_Grid* g) : TZSGDropSource(g), grid(g) {}
      int Run_Drag(QDrag* drag, int) override {
        const int row = grid->Target >= 0 ? grid->Target : grid->RowCount() - 1;
        const TRect cell = grid->CellRect(1, row);
        const QPoint at(cell.Left + 5, grid->Target >= 0 ? cell.Top + 5 : cell.Bottom + 6);
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(at, actions, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(grid->viewport(), &enter);
        QDragMoveEvent move(at, actions, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(grid->viewport(), &move);
        grid->Effect = DROPEFFECT_NONE;
        if (move.isAccepted()) {
          QDropEvent drop(QPointF(at), actions, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
          QCoreApplication::sendEvent(grid->viewport(), &drop);
          if (drop.isAccepted()) grid->Effect = int(drop.dropAction());
        }
        return grid->Effect;
      }
    };
    return std::make_unique<Onto_Target>(this);
  }

  // Pressed on cell (1, Row), moved 8 pixels and let go: a drag when the
  // press was inside the selection.
  void Drag_From(int Row) {
    const TRect cell = CellRect(1, Row);
    const QPoint p(cell.Left + 10, cell.Top + 5);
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
