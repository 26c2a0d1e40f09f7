#pragma once
// Dragging a control to a dock site within the program (the page control): the
// drag carries the control itself, so only this process's dock sites take it.
#include <QMimeData>
#include <QPointer>
#include <QWidget>

class QDrag;

inline constexpr char kDock_Mime_Type[] = "application/x-kelvra-dock-control";

class Dock_Mime_Data : public QMimeData {
  Q_OBJECT

 public:
  explicit Dock_Mime_Data(QWidget* control);
  QWidget* Control() const { return control_; }

 private:
  QPointer<QWidget> control_;
};

// The control a drag event carries, nullptr for any other drag.
QWidget* Dock_Control_Of(const QMimeData* data);

// A move drag of `control`, started from `source`, with a picture of the
// control under the pointer; the caller runs it (QDrag::exec).
QDrag* Make_Dock_Drag(QWidget* source, QWidget* control);
