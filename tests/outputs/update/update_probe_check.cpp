// Hand probe: the whole program for a chosen device type on a chosen program
// folder, to be driven under a real X server. Each window shown lists its
// named controls with their centres on the screen, for the driving script.
//   update_probe_check <type 1..6> <program folder>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "app/program.h"
#include "grid/theme/qstyle_theme_backend.h"
#include "grid_dropdown_editors/register_drop_down_editors.h"
#include "platform/guarded_application.h"
#include "platform/program_folder.h"
#include "shell/core/device_profile.h"
#include "shell/ui/main_window.h"

namespace {
class Control_Lister : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::Show && widget && widget->isWindow()) {
      QPointer<QWidget> window(widget);
      QTimer::singleShot(300, [window] {
        if (!window) return;
        for (QWidget* child : window->findChildren<QWidget*>()) {
          if (!child->isVisible() || child->objectName().isEmpty()) continue;
          const QPoint centre = child->mapToGlobal(child->rect().center());
          const auto* edit = qobject_cast<QLineEdit*>(child);
          std::printf("CONTROL|%s|%s|%d|%d|%s\n", qPrintable(window->windowTitle()), qPrintable(child->objectName()),
                      centre.x(), centre.y(), edit ? qPrintable(edit->text()) : "");
        }
        std::fflush(stdout);
      });
    }
    return false;
  }
};
}  // namespace

int main(int argc, char** argv) {
  Guarded_Application app(argc, argv);
  if (argc < 3) return 2;
  Override_Device_Type(QString::fromLocal8Bit(argv[1]).toInt());
  program_folder::Override(QDir(QString::fromLocal8Bit(argv[2])).absolutePath());
  QStyle_Theme_Backend::Install_And_Load();
  Register_Grid_Drop_Down_Editors();
  Control_Lister lister;
  app.installEventFilter(&lister);
  Program program;
  program.Main_Window().show();
  return app.exec();
}
