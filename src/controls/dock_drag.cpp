/*
 * Carries a control through a drag as a guarded pointer inside the mime object, beside a marker
 * format with empty data. Make_Dock_Drag packs it and Dock_Control_Of gets it back by casting.
 */
#include "controls/dock_drag.h"

#include <QDrag>
#include <QPixmap>

Dock_Mime_Data::Dock_Mime_Data(QWidget* control) : control_(control) {
  setData(QString::fromLatin1(kDock_Mime_Type), QByteArray());
}

// Also gives nullptr once the control has been destroyed, because QPointer clears itself.
QWidget* Dock_Control_Of(const QMimeData* data) {
  const auto* dock = qobject_cast<const Dock_Mime_Data*>(data);
  return dock != nullptr ? dock->Control() : nullptr;
}

QDrag* Make_Dock_Drag(QWidget* source, QWidget* control) {
  auto* drag = new QDrag(source);
  drag->setMimeData(new Dock_Mime_Data(control));
  // A small picture of the control, so the user sees what is being moved.
  QPixmap picture = control->grab();
  if (!picture.isNull()) {
    // boundedTo keeps small pictures from being enlarged; 400x100 is bounded to 160x100 and then
    // scaled to 160x40.
    picture = picture.scaled(picture.size().boundedTo(QSize(160, 120)), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    drag->setPixmap(picture);
    drag->setHotSpot(QPoint(8, 8));
  }
  return drag;
}
