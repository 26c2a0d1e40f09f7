// A key or a click made while the updater ran, that the window gets only
// after the run ended (the program was not scheduled over the run's end),
// starts no second update; one made after the outcome was shown does.
#include <QApplication>
#include <QKeyEvent>
#include <QtTest>
#include <functional>

#include "controls/zb_button.h"
#include "outputs/update/boot_window.h"
#include "outputs/update/update_fixture.h"
#include "platform/dialogs.h"
#include "platform/guarded_application.h"
#include "platform/input_fence.h"
#include "support/hung_limit.h"
#include "support/window_input.h"

namespace {

using window_input::Fresh;

// Input as the window system hands it, with the time stamp it was made at.
using Late_Input = std::function<void(TFBoot&, uint32_t stamp)>;

// To the control with the keyboard, as the window passes a key on.
void Key(Qt::Key key, uint32_t stamp) {
  QWidget* focus = QApplication::focusWidget();
  QVERIFY(focus != nullptr);
  const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
  for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent event(type, key, Qt::NoModifier, text);
    event.setTimestamp(stamp);
    QApplication::sendEvent(focus, &event);
  }
}

}  // namespace

class UpdateLateInputTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() {
    Reset_Update_Window_Globals();
    // Under a real X server the stamps are the server's and the fence judges
    // them itself; elsewhere the tests' stamps are taken as they are.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) Input_Fence::Override_Stamp_Trust(true);
  }
  void cleanup() { Input_Fence::Override_Stamp_Trust(std::nullopt); }

  void inputMadeDuringTheRunNeverStartsAnother_data() {
    QTest::addColumn<int>("form_type");
    QTest::addColumn<int>("exit_code");
    QTest::addColumn<Late_Input>("late");
    const Late_Input click = [](TFBoot& boot, uint32_t stamp) { window_input::Click_On(boot, boot.Btn_Update, stamp); };
    const Late_Input enter = [](TFBoot&, uint32_t stamp) { Key(Qt::Key_Return, stamp); };
    const Late_Input space = [](TFBoot&, uint32_t stamp) { Key(Qt::Key_Space, stamp); };
    QTest::newRow("Ethernet: click on Execute") << 1 << 0 << click;
    QTest::newRow("Ethernet: Return") << 1 << 0 << enter;
    QTest::newRow("Ethernet: Space") << 1 << 0 << space;
    QTest::newRow("serial: click on Execute") << 0 << 0 << click;
    QTest::newRow("serial: Return") << 0 << 0 << enter;
    QTest::newRow("failed run: click on Execute") << 1 << 3 << click;
  }
  void inputMadeDuringTheRunNeverStartsAnother() {
    QFETCH(int, form_type);
    QFETCH(int, exit_code);
    QFETCH(Late_Input, late);
    Update_Scope scope(form_type == 1 ? 6 : 1);
    com_ports::Override_Device_Folder(scope.Temp().File("dev"));
    scope.Temp().Write("dev/ttyS2", "");
    scope.Stand_In(form_type == 1 ? "Ethernet_Update.exe" : "Ser_58243_Update.exe", 1, exit_code);
    Last_IP_Address = "127.0.0.1";
    Scripted_Echo echo;
    echo.otherwise = Echo_Outcome::Reply_With_Data;
    dialogs::Scripted_Scope script;
    TFBoot boot;
    boot.Set_Echo_Client(&echo);
    boot.Form_Type = form_type;
    boot.show();
    boot.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&boot));
    boot.Btn_Update->setFocus(Qt::TabFocusReason);

    window_input::Click_On(boot, boot.Btn_Update, Fresh());
    QVERIFY(boot.Busy());
    QTRY_VERIFY_WITH_TIMEOUT(scope.Started(), test_limits::kHung_Ms);
    const uint32_t during = Input_Fence::Now_Ms();
    QTRY_VERIFY_WITH_TIMEOUT(!boot.Busy(), test_limits::kHung_Ms);
    const size_t boxes = script->messages.size();
    QCOMPARE(boxes, size_t(exit_code == 0 ? 0 : 1));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(boot.Btn_Update));

    late(boot, during);
    QVERIFY(!boot.Busy());
    QCOMPARE(scope.Starts(), 1);
    QCOMPARE(script->messages.size(), boxes);

    // Made after the outcome was shown: runs as before.
    window_input::Click_On(boot, boot.Btn_Update, Fresh());
    QVERIFY(boot.Busy());
    QTRY_VERIFY_WITH_TIMEOUT(!boot.Busy(), test_limits::kHung_Ms);
    QCOMPARE(scope.Starts(), 2);
  }
};

int main(int argc, char** argv) {
  Guarded_Application app(argc, argv);
  UpdateLateInputTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "update_late_input_test.moc"
