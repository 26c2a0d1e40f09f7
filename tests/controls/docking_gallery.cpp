// The docking gallery (`controls_gallery --docking`): a page control that takes
// controls dropped on it, and two tool windows to drop there. Drag a tool
// window by its grip bar onto the page control: it becomes a sheet with the
// window's title as caption. Drag its tab out (or double-click it) and it
// floats again. The windows open at fixed places so that a script can drive
// the mouse: the page control at (20, 20) 460 x 320, the grips of the tools at
// (560, 40) and (560, 260), 200 x 20 each.
#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWidget>

#include "controls/dock_drag.h"
#include "controls/page_control.h"

namespace {

// The strip on top of a tool window that starts a docking drag.
class Dock_Grip : public QLabel {
 public:
  Dock_Grip(QWidget* tool, QWidget* parent) : QLabel(parent), tool_(tool) {
    setText(QStringLiteral("  :: drag here to dock"));
    setFixedHeight(20);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x31, 0x6A, 0xC5));
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);
    setCursor(Qt::SizeAllCursor);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override { press_ = event->position().toPoint(); }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (!(event->buttons() & Qt::LeftButton)) return;
    if ((event->position().toPoint() - press_).manhattanLength() < QApplication::startDragDistance()) return;
    QDrag* drag = Make_Dock_Drag(this, tool_);
    // Dropped where no page control takes it: a floating tool just moves there.
    if (drag->exec(Qt::MoveAction) == Qt::IgnoreAction && tool_->isWindow()) tool_->move(QCursor::pos());
  }

 private:
  QWidget* tool_;
  QPoint press_;
};

QWidget* Make_Tool(const QString& title, const QStringList& rows, QPoint at) {
  auto* tool = new QWidget(nullptr, Qt::Tool);
  tool->setWindowTitle(title);
  auto* layout = new QVBoxLayout(tool);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new Dock_Grip(tool, tool));
  auto* list = new QListWidget(tool);
  list->addItems(rows);
  layout->addWidget(list);
  tool->setGeometry(at.x(), at.y(), 200, 180);
  return tool;
}

}  // namespace

int Docking_Gallery(QApplication& app) {
  QWidget window;
  window.setWindowTitle(QStringLiteral("Page control docking"));
  window.setGeometry(10, 10, 480, 340);
  auto* control = new TZadPageControl(&window);
  control->setGeometry(10, 10, 460, 320);
  control->Set_DockSite(true);
  control->Set_ActiveColor(0xF0D0A0);
  control->Set_TabHoverColor(clYellow);
  for (const char* caption : {"Overview", "Settings"}) {
    auto* sheet = new TZadTabSheet(control);
    sheet->Set_Caption(QString::fromLatin1(caption));
    auto* label =
        new QLabel(QStringLiteral("The %1 page. Drop a tool window here.").arg(QString::fromLatin1(caption)), sheet);
    label->move(20, 20);
  }
  control->Pages(1)->Set_Highlighted(true);
  window.show();
  QWidget* meters = Make_Tool(QStringLiteral("Meter list\nwired"), {"Meter 1", "Meter 2", "Meter 3"}, {550, 20});
  QWidget* readings = Make_Tool(QStringLiteral("Readings"), {"12.5 m3", "7.25 kWh"}, {550, 240});
  meters->show();
  readings->show();
  const int result = app.exec();
  // Floating tools are windows of their own; docked ones die with their sheet.
  for (QWidget* tool : {meters, readings})
    if (tool->isWindow()) delete tool;
  return result;
}
