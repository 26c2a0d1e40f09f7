// The address Update Device offers, from the program's start on: the gateway
// address the configuration holds until the user has run an update of their
// own, whatever the settings file of earlier runs holds beside it; after a real
// update (a ping answered) that address, from run to run.
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "app/program.h"
#include "controls/zb_button.h"
#include "editors/files/par_gen_settings.h"
#include "outputs/update/boot_window.h"
#include "outputs/update/update_fixture.h"
#include "platform/dialogs.h"
#include "platform/guarded_application.h"
#include "shell/core/globals.h"
#include "shell/logic/config_folders.h"
#include "shell/shell_fixture.h"
#include "shell/step_session.h"
#include "shell/ui/main_window.h"
#include "support/hung_limit.h"
#include "support/snapshot.h"

namespace {

// The settings file of the runs before, holding `address` and, unless it is
// null, `from_update` (which older versions did not write).
QByteArray Settings_File(const QString& address, const char* from_update = nullptr) {
  return "<Conf_Settings><lastproj><projectname>Plant</projectname></lastproj><lastipadd><ipaddress>" +
         address.toUtf8() + "</ipaddress>" +
         (from_update ? QByteArray("<from_update>") + from_update + "</from_update>" : QByteArray()) +
         "</lastipadd><lastlang><language>English</language></lastlang><lastinternet>"
         "<enable_internet>0</enable_internet><enable_update>0</enable_update><enable_jump_field_tables>0"
         "</enable_jump_field_tables><Double_Click_Auto_Size>0</Double_Click_Auto_Size></lastinternet>"
         "</Conf_Settings>";
}

// What Set Communication writes for the configuration "Plant" of `type` with
// the gateway at `address` (type 3 with its Ethernet port).
void Set_Communication(int type, const QString& address) {
  Par_Gen_Settings settings;
  const QStringList parts = address.split('.');
  for (int n = 0; n < 4; ++n) settings.Eth_IP[size_t(n)] = settings.PROFINET_IP[size_t(n)] = parts[n];
  settings.Hardware_Type = 2;
  Write_Par_Gen(Dir_Projects + "/Plant/ParGen.xml", settings, type);
}

QString Shown_Address(const TFBoot& boot) {
  return boot.E_IP1->text() + "." + boot.E_IP2->text() + "." + boot.E_IP3->text() + "." + boot.E_IP4->text();
}

// One run of the program on the program folder of `folder`: started, the
// configuration "Plant" opened when the settings did not restore it, and
// closed (writing its settings file) when it goes.
class Program_Run {
 public:
  Program_Run() {
    program_ = std::make_unique<Program>();
    if (Active_Conf_Name != QLatin1String("Plant")) config_folders::Open_Configuration("Plant");
  }
  ~Program_Run() {
    Main().close();
    program_.reset();
  }
  TFOrvantoreFirmWare& Main() { return program_->Main_Window(); }

  // Clicks Update Device and gives the address its window offers; `act` then
  // runs on the window before it is closed.
  QString Offered(const std::function<void(TFBoot&)>& act = {}) {
    QString shown = QStringLiteral("(no window)");
    On_Next_Modal([&shown, act](QWidget* modal) {
      auto* boot = qobject_cast<TFBoot*>(modal);
      QVERIFY(boot);
      QCOMPARE(boot->Form_Type, 1);
      shown = Shown_Address(*boot);
      Snapshot(*boot, QStringLiteral("update_offered_type_%1_%2").arg(Device_Type()).arg(shown));
      if (act) act(*boot);
      boot->reject();
    });
    Main().Btn_Click(Main().Btn_CreateBin);
    return shown;
  }

 private:
  std::unique_ptr<Program> program_;
};

}  // namespace

class UpdateAddressStartTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Types 2, 4, 5 and 6 update over Ethernet, type 3 with its Ethernet port;
  // type 1 has only its serial updater.
  void configuredAddressUntilAnUpdateRan_data() {
    QTest::addColumn<int>("type");
    for (int type = 2; type <= 6; ++type) QTest::newRow(qPrintable(QStringLiteral("type %1").arg(type))) << type;
  }
  void configuredAddressUntilAnUpdateRan() {
    QFETCH(int, type);
    Override_Device_Type(type);
    Shell_Globals_Scope folder;
    dialogs::Scripted_Scope script;
    QVERIFY(QDir().mkpath(Dir_Projects + "/Plant/bin"));
    Set_Communication(type, "127.0.0.1");

    // A program folder whose settings file was never written.
    QVERIFY(!QFile::exists(folder.Temp().File("Orvanto.xml")));
    {
      Program_Run run;
      QCOMPARE(run.Offered(), QStringLiteral("127.0.0.1"));
    }
    // The first close wrote the default, as it always did, from no update.
    QVERIFY2(
        folder.Temp().Read("Orvanto.xml").contains("<ipaddress>192.168.2.205</ipaddress><from_update>0</from_update>"),
        folder.Temp().Read("Orvanto.xml").constData());
    {
      Program_Run run;
      QCOMPARE(run.Offered(), QStringLiteral("127.0.0.1"));
    }
    // A settings file that holds only the default, as older versions wrote it.
    folder.Temp().Write("Orvanto.xml", Settings_File("192.168.2.205"));
    Set_Communication(type, "127.0.0.2");
    {
      Program_Run run;
      QCOMPARE(run.Offered(), QStringLiteral("127.0.0.2"));
    }
    // The address of a real update, from a run of an older version.
    folder.Temp().Write("Orvanto.xml", Settings_File("10.1.2.3"));
    {
      Program_Run run;
      QCOMPARE(run.Offered(), QStringLiteral("10.1.2.3"));
    }
    // A real update to the default address, from a run before, wins as any other.
    folder.Temp().Write("Orvanto.xml", Settings_File("192.168.2.205", "1"));
    {
      Program_Run run;
      QCOMPARE(run.Offered(), QStringLiteral("192.168.2.205"));
    }
    // An address the file says came from no update is none.
    folder.Temp().Write("Orvanto.xml", Settings_File("10.1.2.3", "0"));
    {
      Program_Run run;
      QCOMPARE(run.Offered(), QStringLiteral("127.0.0.2"));
    }
    QCOMPARE(script->messages.size(), size_t(0));
  }

  // An update whose ping was answered makes the address typed the one
  // offered, in this run and the next, over a gateway address changed since:
  // the default address too. That one is answered by a scripted device, so
  // nothing is sent to it.
  void addressOfARealUpdateIsKept_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("loopback") << "127.0.0.1";
    QTest::newRow("default") << "192.168.2.205";
  }
  void addressOfARealUpdateIsKept() {
    QFETCH(QString, typed);
    Override_Device_Type(6);
    Shell_Globals_Scope folder;
    dialogs::Scripted_Scope script;
    QVERIFY(QDir().mkpath(Dir_Projects + "/Plant/bin"));
    QVERIFY(QDir().mkpath(folder.Temp().File("MASTER")));
    folder.Temp().Write("MASTER/Sim58221.sim", "firmware");
    Write_Stand_In(folder.Temp(), "Ethernet_Update.exe", 0);
    Set_Communication(6, "127.0.0.1");
    {
      Program_Run run;
      const QString offered = run.Offered([&typed](TFBoot& boot) {
        Scripted_Echo answering;
        answering.otherwise = Echo_Outcome::Reply_With_Data;
        if (typed != QLatin1String("127.0.0.1")) boot.Set_Echo_Client(&answering);
        for (QChar key : typed) QTest::keyClick(boot.focusWidget(), key.toLatin1());
        QCOMPARE(Shown_Address(boot), typed);
        boot.Btn_Update->Click();
        QTRY_VERIFY_WITH_TIMEOUT(!boot.Busy(), test_limits::kHung_Ms);
        boot.Set_Echo_Client(nullptr);
      });
      QCOMPARE(offered, QStringLiteral("127.0.0.1"));
      QCOMPARE(Stand_In_Starts(folder.Temp()), 1);
      Set_Communication(6, "127.0.0.2");
      QCOMPARE(run.Offered(), typed);
    }
    QVERIFY2(folder.Temp()
                 .Read("Orvanto.xml")
                 .contains("<ipaddress>" + typed.toUtf8() + "</ipaddress><from_update>1</from_update>"),
             folder.Temp().Read("Orvanto.xml").constData());
    {
      Program_Run run;
      QCOMPARE(run.Offered(), typed);
    }
    QVERIFY2(script->messages.empty(), qPrintable(script->messages.empty() ? "" : script->messages[0].text));
  }
};

int main(int argc, char** argv) {
  Guarded_Application app(argc, argv);
  UpdateAddressStartTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "update_address_start_test.moc"
