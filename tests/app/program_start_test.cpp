// Program start: the seventeen windows are created once each, in their fixed
// order, the main window first (its creation sets up what the others read).
#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QtTest>
#include <memory>

#include "app/program.h"
#include "platform/guarded_application.h"
#include "shell/core/device_profile.h"
#include "shell/shell_fixture.h"

namespace {

// Notes each window when it takes its first child, which it does while it is
// being built: the order of the notes is the order of creation. The class is read
// once construction is over (a base class may build the children).
class Window_Creation_Log : public QObject {
 public:
  // The program's windows in the order noted (popups of controls left out).
  QStringList Classes() const {
    QStringList classes;
    for (const QPointer<QWidget>& window : seen_) {
      if (window.isNull()) continue;
      const QString name = QString::fromLatin1(window->metaObject()->className());
      if (name.startsWith(QLatin1String("TF"))) classes << name;
    }
    return classes;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ChildAdded) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget != nullptr && widget->isWindow() && !seen_.contains(widget)) seen_ << widget;
    return false;
  }

 private:
  QList<QPointer<QWidget>> seen_;
};

}  // namespace

class ProgramStartTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void windowsAreCreatedOnceInTheirOrder_data() {
    QTest::addColumn<int>("type");
    for (int type = 1; type <= 6; ++type) QTest::newRow(qPrintable(QStringLiteral("type %1").arg(type))) << type;
  }
  void windowsAreCreatedOnceInTheirOrder() {
    QFETCH(int, type);
    Shell_Globals_Scope scope;
    Override_Device_Type(type);
    Window_Creation_Log log;
    qApp->installEventFilter(&log);
    auto program = std::make_unique<Program>();
    qApp->removeEventFilter(&log);
    const QStringList expected = {
        "TFOrvantoreFirmWare",
        "TFNew_Project",
        "TFOpenConf",
        "TFAbout",
        "TFSoftOptions",
        "TFParGen",
        "TFMeter_Bus",
        "TFNewIDNode",
        "TFBoot",
        "TFInsertKeyWireless",
        "TFModbusStartAdd_SD",
        "TFScanDecode",
        "TFScanModbusStart",
        "TFProfinetFileName",
        "TFSet_PDO_Access",
        "TFSet_SDO_Client_Access",
        "TFSet_SDO_Server_Access",
    };
    QCOMPARE(log.Classes(), expected);
    program.reset();
    Override_Device_Type(0);
  }
};

int main(int argc, char** argv) {
  Guarded_Application app(argc, argv);
  ProgramStartTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "program_start_test.moc"
