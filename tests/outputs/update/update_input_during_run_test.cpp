// Keys and clicks made while the updater runs change nothing the window shows:
// the address, the option and the read-back box stay as the running update
// took them, nothing else starts, and afterwards the control that started the
// run has the keyboard again, so the next Space or Enter runs as normal.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "controls/zb_button.h"
#include "outputs/update/boot_window.h"
#include "outputs/update/update_fixture.h"
#include "platform/dialogs.h"
#include "platform/guarded_application.h"
#include "support/hung_limit.h"
#include "support/snapshot.h"

namespace {

// Input as the window system hands it: to the window, which passes a key to
// its focused control and a click to the control under the pointer.
using Input = std::function<void(TFBoot&)>;

void Keys(TFBoot& boot, const QList<Qt::Key>& keys) {
  for (Qt::Key key : keys) QTest::keyClick(boot.windowHandle(), key);
}

void Click_At(TFBoot& boot, QWidget* control) {
  QTest::mouseClick(boot.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    control->mapTo(&boot, control->rect().center()));
}

QString Shown(const TFBoot& boot) {
  return QStringList{boot.E_IP1->text(),
                     boot.E_IP2->text(),
                     boot.E_IP3->text(),
                     boot.E_IP4->text(),
                     QString::number(boot.CB_Update_Options->currentIndex()),
                     boot.CB_Update_Option_Read_Back->isChecked() ? "read back" : "no read back"}
      .join(' ');
}

}  // namespace

class UpdateInputDuringRunTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() { Reset_Update_Window_Globals(); }

  void inputDuringTheRunChangesNothing_data() {
    QTest::addColumn<int>("form_type");
    QTest::addColumn<Input>("during");
    const Input space = [](TFBoot& boot) { Keys(boot, {Qt::Key_Space, Qt::Key_Space}); };
    const Input enter = [](TFBoot& boot) { Keys(boot, {Qt::Key_Return, Qt::Key_Enter}); };
    const Input digits = [](TFBoot& boot) { Keys(boot, {Qt::Key_1, Qt::Key_0}); };
    const Input tab_and_type = [](TFBoot& boot) { Keys(boot, {Qt::Key_Tab, Qt::Key_9, Qt::Key_Tab, Qt::Key_Down}); };
    const Input click_and_type = [](TFBoot& boot) {
      Click_At(boot, boot.E_IP4);
      Keys(boot, {Qt::Key_Backspace, Qt::Key_7});
      Click_At(boot, boot.CB_Update_Option_Read_Back);
      Click_At(boot, boot.Btn_Update);
    };
    const Input serial_keys = [](TFBoot& boot) {
      Keys(boot, {Qt::Key_Space, Qt::Key_Down, Qt::Key_Tab, Qt::Key_Space});
    };
    QTest::newRow("Space twice") << 1 << space;
    QTest::newRow("Enter twice") << 1 << enter;
    QTest::newRow("digits") << 1 << digits;
    QTest::newRow("Tab and typing") << 1 << tab_and_type;
    QTest::newRow("clicks on the address and the read-back box") << 1 << click_and_type;
    QTest::newRow("serial: keys") << 0 << serial_keys;
  }
  void inputDuringTheRunChangesNothing() {
    QFETCH(int, form_type);
    QFETCH(Input, during);
    Update_Scope scope(form_type == 1 ? 6 : 1);
    com_ports::Override_Device_Folder(scope.Temp().File("dev"));
    scope.Temp().Write("dev/ttyS2", "");
    scope.Temp().Write("dev/ttyS3", "");
    scope.Stand_In(form_type == 1 ? "Ethernet_Update.exe" : "Ser_58243_Update.exe", 1);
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
    // Execute gets the keyboard as a user's Tab would give it, and Space starts the run.
    boot.Btn_Update->setFocus(Qt::TabFocusReason);
    const QString before = Shown(boot);
    const QString port = boot.CB_COM_Port->currentText();
    Keys(boot, {Qt::Key_Space});
    QVERIFY(boot.Busy());

    QTRY_VERIFY_WITH_TIMEOUT(scope.Started(), test_limits::kHung_Ms);
    during(boot);
    Snapshot(boot, QStringLiteral("update_input_during_run_%1").arg(QTest::currentDataTag()).replace(' ', '_'));
    QVERIFY(boot.Busy());
    QTRY_VERIFY_WITH_TIMEOUT(!boot.Busy(), test_limits::kHung_Ms);

    QCOMPARE(scope.Starts(), 1);
    QCOMPARE(Shown(boot), before);
    QCOMPARE(boot.CB_COM_Port->currentText(), port);
    QCOMPARE(script->messages.size(), size_t(0));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(boot.Btn_Update));
    Keys(boot, {Qt::Key_Space});
    QVERIFY(boot.Busy());
    QTRY_VERIFY_WITH_TIMEOUT(!boot.Busy(), test_limits::kHung_Ms);
    QCOMPARE(scope.Starts(), 2);
  }
};

int main(int argc, char** argv) {
  Guarded_Application app(argc, argv);
  UpdateInputDuringRunTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "update_input_during_run_test.moc"
