// A click on Execute made while the updater runs never starts another run,
// however late the click reaches the window, and the window cannot be closed
// until the run's outcome is shown.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <memory>
#include <optional>
#include <QtTest>

#include "controls/zb_button.h"
#include "outputs/update/boot_window.h"
#include "outputs/update/update_fixture.h"
#include "outputs/update/updater_start.h"
#include "platform/dialogs.h"
#include "platform/guarded_application.h"
#include "support/hung_limit.h"
#include "support/snapshot.h"

namespace {

// A press and a release on the middle of `button`, queued as the window
// system queues a user's click.
void Post_Click(QWidget* button) {
  const QPointF local = QRectF(button->rect()).center();
  const QPointF global = button->mapToGlobal(local);
  QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, local, global, Qt::LeftButton,
                                                      Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, local, global, Qt::LeftButton,
                                                      Qt::NoButton, Qt::NoModifier));
}

// Scripted answers, and whether the window was still busy when a box came.
class Busy_At_Box_Scope {
 public:
  explicit Busy_At_Box_Scope(const TFBoot& boot) {
    auto provider = std::make_unique<Provider>(boot);
    provider_ = provider.get();
    dialogs::Install(std::move(provider));
  }
  ~Busy_At_Box_Scope() { dialogs::Restore_Default(); }
  const std::vector<dialogs::Scripted_Provider::Shown>& Messages() const { return provider_->messages; }
  // Every box came while the buttons were still disabled.
  bool Busy_At_Every_Box() const { return provider_->busy_at_every_box; }

 private:
  struct Provider : dialogs::Scripted_Provider {
    explicit Provider(const TFBoot& window) : boot(window) {}
    int Message(QWidget* parent, dialogs::Kind kind, const QString& text, int buttons) override {
      busy_at_every_box = busy_at_every_box && boot.Busy() && !boot.Btn_Update->isEnabled();
      return Scripted_Provider::Message(parent, kind, text, buttons);
    }
    const TFBoot& boot;
    bool busy_at_every_box = true;
  };
  Provider* provider_;
};

// Waits until every event queued before this call has been delivered.
void Deliver_Queued_Events() {
  bool delivered = false;
  QMetaObject::invokeMethod(qApp, [&delivered] { delivered = true; }, Qt::QueuedConnection);
  QTRY_VERIFY_WITH_TIMEOUT(delivered, test_limits::kHung_Ms);
}

}  // namespace

class UpdateSecondClickTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() { Reset_Update_Window_Globals(); }

  void secondClickDuringTheRunStartsNothing_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("form_type");
    QTest::addColumn<QString>("updater");
    QTest::addColumn<int>("exit_code");
    QTest::newRow("ethernet") << 6 << 1 << "Ethernet_Update.exe" << 0;
    QTest::newRow("ethernet, updater failed") << 2 << 1 << "Ethernet_Update.exe" << 3;
    QTest::newRow("serial") << 1 << 0 << "Ser_58243_Update.exe" << 0;
  }
  void secondClickDuringTheRunStartsNothing() {
    QFETCH(int, type);
    QFETCH(int, form_type);
    QFETCH(QString, updater);
    QFETCH(int, exit_code);
    Update_Scope scope(type);
    com_ports::Override_Device_Folder(scope.Temp().File("dev"));
    scope.Temp().Write("dev/ttyS2", "");
    scope.Stand_In(updater, 2, exit_code);
    Scripted_Echo echo;
    echo.otherwise = Echo_Outcome::Reply_With_Data;
    TFBoot boot;
    Busy_At_Box_Scope script(boot);
    boot.Set_Echo_Client(&echo);
    boot.Form_Type = form_type;
    boot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&boot));

    // While the updater runs: a second click, and requests to close.
    bool clicked_again = false;
    bool busy_then = false;
    QTimer::singleShot(300, &boot, [&] {
      busy_then = boot.Busy() && !boot.Btn_Update->isEnabled() && !boot.Btn_Cancel->isEnabled();
      Snapshot(boot, QStringLiteral("update_running_%1").arg(QTest::currentDataTag()).replace(' ', '_'));
      Post_Click(boot.Btn_Update);
      boot.close();
      boot.reject();
      clicked_again = true;
    });
    QTest::mouseClick(boot.Btn_Update, Qt::LeftButton, Qt::NoModifier, boot.Btn_Update->rect().center());
    QTRY_VERIFY_WITH_TIMEOUT(clicked_again && !boot.Busy(), test_limits::kHung_Ms);
    Deliver_Queued_Events();
    QTRY_VERIFY_WITH_TIMEOUT(!boot.Busy(), test_limits::kHung_Ms);

    QVERIFY(busy_then);
    QCOMPARE(scope.Starts(), 1);
    QVERIFY(boot.isVisible());
    QVERIFY(boot.Btn_Update->isEnabled());
    QVERIFY(boot.Btn_Cancel->isEnabled());
    // The run's outcome, said once before the window takes clicks again.
    QCOMPARE(script.Messages().size(), size_t(exit_code == 0 ? 0 : 1));
    QVERIFY(script.Busy_At_Every_Box());
    QTest::mouseClick(boot.Btn_Update, Qt::LeftButton, Qt::NoModifier, boot.Btn_Update->rect().center());
    QTRY_VERIFY_WITH_TIMEOUT(!boot.Busy(), test_limits::kHung_Ms);
    QCOMPARE(scope.Starts(), 2);
  }

  // An updater still running at the limit is left to run on, as one that
  // ended well: the watch says so and takes the next run.
  void updaterStillRunningAtTheLimitIsLeftToRun() {
    Temp_Dir folder;
    const QString updater = Write_Stand_In(folder, "Ethernet_Update.exe", 3);
    int64_t now = 0;
    Updater_Watch watch({[&now] { return now += 10000; }, [](int) {}});
    std::optional<Updater_Start_Result> seen;
    QVERIFY(watch.Start(updater, QString(), [&seen](const Updater_Start_Result& run) { seen = run; }).started);
    QVERIFY(watch.Running());
    QTRY_VERIFY_WITH_TIMEOUT(seen.has_value(), test_limits::kHung_Ms);
    QVERIFY(seen->started);
    QVERIFY(!seen->ended);
    QVERIFY(now >= kStart_Program_Limit_Ms);
    QVERIFY(!watch.Running());
    QTRY_COMPARE_WITH_TIMEOUT(Stand_In_Starts(folder), 1, test_limits::kHung_Ms);
  }
};

int main(int argc, char** argv) {
  Guarded_Application app(argc, argv);
  UpdateSecondClickTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "update_second_click_test.moc"
