// The page control as a dock site: a control dropped on it gets a sheet of its
// own and leaves it again by a drag out of its tab or a double click on it.
#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "controls/dock_drag.h"
#include "controls/page_control.h"

namespace {

// A docked control's title names its tab up to the first line break.
QString First_Line(const QString& text) {
  const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
  return end < 0 ? text : text.left(end);
}

}  // namespace

void TZadPageControl::Set_DockSite(bool value) {
  dock_site_ = value;
  setAcceptDrops(value);
}

QWidget* TZadPageControl::Docked_Control(const TZadTabSheet* sheet) const {
  return sheet != nullptr && sheet->page_control_ == this ? sheet->docked_client_.data() : nullptr;
}

TZadTabSheet* TZadPageControl::Dock_Sheet(const QWidget* control) const {
  if (control == nullptr) return nullptr;
  for (TZadTabSheet* page : pages_)
    if (page->docked_client_ == control) return page;
  return nullptr;
}

TZadTabSheet* TZadPageControl::Dock_Control(QWidget* control) {
  if (control == nullptr || control == this || control->isAncestorOf(this)) return nullptr;
  if (Dock_Sheet(control) != nullptr) return nullptr;  // docked here already
  // A control docked in another page control leaves it once it is here.
  auto* old_sheet = qobject_cast<TZadTabSheet*>(control->parentWidget());
  TZadPageControl* old_site = old_sheet != nullptr ? old_sheet->ZadPageControl() : nullptr;
  if (old_site != nullptr && old_site->Docked_Control(old_sheet) != control) old_site = nullptr;

  const bool visible = !control->isHidden();
  // A window's title (kept by a window docked elsewhere before); a plain control has none.
  const QString caption = First_Line(control->windowTitle());
  auto* sheet = new TZadTabSheet(this);
  try {
    sheet->Set_Caption(caption);
    if (old_site != nullptr) {
      control->removeEventFilter(old_site);
      old_sheet->docked_client_ = nullptr;
    }
    control->setParent(sheet);            // a window becomes a plain child
    auto* fill = new QVBoxLayout(sheet);  // the control fills its sheet
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(control);
    sheet->docked_client_ = control;
    control->setVisible(visible);
    sheet->Set_TabVisible(visible);
    control->installEventFilter(this);
    if (visible) Set_ActivePage(sheet);
  } catch (...) {
    delete sheet;
    throw;
  }
  if (old_site != nullptr) delete old_sheet;  // its page control selects the next page
  update();
  return sheet;
}

void TZadPageControl::Undock_Control(QWidget* control, QPoint global_pos) {
  TZadTabSheet* sheet = Dock_Sheet(control);
  if (sheet == nullptr) return;
  const QSize size = control->size();
  control->removeEventFilter(this);
  sheet->docked_client_ = nullptr;
  // Floating: a tool window of its own over the program's window.
  control->setParent(window(), Qt::Tool);
  control->resize(size);
  control->move(global_pos);
  control->show();
  delete sheet;  // after selecting the next page
  update();
}

bool TZadPageControl::eventFilter(QObject* watched, QEvent* event) {
  auto* control = qobject_cast<QWidget*>(watched);
  TZadTabSheet* sheet = control != nullptr ? Dock_Sheet(control) : nullptr;
  if (sheet == nullptr) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::WindowTitleChange:
      sheet->Set_Caption(First_Line(control->windowTitle()));
      break;
    case QEvent::ShowToParent:
      sheet->Set_TabVisible(true);
      break;
    case QEvent::HideToParent:
      sheet->Set_TabVisible(false);
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

bool TZadPageControl::Dock_Drag_Move(QMouseEvent* event) {
  if (dock_press_client_ == nullptr || !(event->buttons() & Qt::LeftButton)) return false;
  if ((event->position().toPoint() - dock_press_pos_).manhattanLength() < QApplication::startDragDistance())
    return true;
  Drag_Out(dock_press_client_);
  return true;
}

void TZadPageControl::Drag_Out(QWidget* control) {
  dock_press_client_ = nullptr;
  QDrag* drag = Make_Dock_Drag(this, control);
  const Qt::DropAction action = Run_Dock_Drag ? Run_Dock_Drag(*drag) : drag->exec(Qt::MoveAction);
  drag->deleteLater();
  // Dropped where no dock site took it: the control floats there.
  if (action == Qt::IgnoreAction && control != nullptr && Dock_Sheet(control) != nullptr)
    Undock_Control(control, QCursor::pos());
}

void TZadPageControl::mouseDoubleClickEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (event->button() == Qt::LeftButton) {
    if (QWidget* control = Docked_Control(Tab_Sheet(IndexOfTabAt(p.x(), p.y())))) {
      dock_press_client_ = nullptr;
      Undock_Control(control, event->globalPosition().toPoint());
      return;
    }
  }
  QWidget::mouseDoubleClickEvent(event);
}

void TZadPageControl::dragEnterEvent(QDragEnterEvent* event) {
  QWidget* control = Dock_Control_Of(event->mimeData());
  if (!dock_site_ || control == nullptr || control == this || control->isAncestorOf(this)) {
    event->ignore();
    return;
  }
  event->setDropAction(Qt::MoveAction);
  event->accept();
  dock_hover_ = true;
  update();
}

void TZadPageControl::dragMoveEvent(QDragMoveEvent* event) {
  if (!dock_hover_) {
    event->ignore();
    return;
  }
  // The whole control is the dock rectangle.
  event->setDropAction(Qt::MoveAction);
  event->accept(rect());
}

void TZadPageControl::dragLeaveEvent(QDragLeaveEvent* event) {
  QWidget::dragLeaveEvent(event);
  dock_hover_ = false;
  update();
}

void TZadPageControl::dropEvent(QDropEvent* event) {
  dock_hover_ = false;
  update();
  QWidget* control = Dock_Control_Of(event->mimeData());
  if (!dock_site_ || control == nullptr) {
    event->ignore();
    return;
  }
  // Dropped back on its own page control: it stays where it is.
  if (Dock_Sheet(control) == nullptr) Dock_Control(control);
  event->setDropAction(Qt::MoveAction);
  event->accept();
}

void TZadPageControl::Paint_Dock_Target(QPainter& painter) {
  if (!dock_hover_) return;
  QPen pen(palette().color(QPalette::Highlight), 2, Qt::DashLine);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(rect().adjusted(1, 1, -1, -1));
}
