/*
 * Drives the update window with clicks and keys and checks its layout, its texts, the boxes it
 * raises and what a run leaves in globals and files. Every test makes an Update_Scope before the
 * window, so that the window works in a temporary program folder. Form_Type and the remembered
 * choices must be set before show(), because show() picks the layout and fills the fields from
 * them. The ping runs inside the click, but a started updater runs on after it, so tests wait
 * until Busy() is false before they read results. Scripted dialogs collect the boxes instead of
 * stopping the test.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "controls/zb_button.h"
#include "outputs/update/boot_window.h"
#include "outputs/update/update_fixture.h"
#include "platform/dialogs.h"
#include "platform/guarded_application.h"
#include "shell/core/lang_table.h"
#include "shell/ui/title_panel.h"
#include "support/hung_limit.h"
#include "support/snapshot.h"

namespace {

// The two failures must stay apart: this text comes as a warning after a ping without answer, the
// next one as an error for an address that is not valid.
const QString kNot_Found = QStringLiteral("Device Not Found!");
const QString kCheck_Address = QStringLiteral("Error!!! Check the Ip Address");

// Keys go where the window's focus is, as typing does.
void Type_Into_Focus(QWidget& window, const QString& keys) {
  // The focus is looked up again for each key, so when a "." moves it, the next digit lands in the
  // next edit.
  for (QChar key : keys) QTest::keyClick(window.focusWidget(), key.toLatin1());
}

// Sets the edits directly, past focus and key handling. Parts that are not there become empty, so
// "..." clears all four. Call it after show() when the address is to be used, as show() fills the
// edits again.
void Set_Address(TFBoot& boot, const QString& address) {
  const QStringList parts = address.split('.');
  QLineEdit* edits[] = {boot.E_IP1, boot.E_IP2, boot.E_IP3, boot.E_IP4};
  for (int n = 0; n < 4; ++n) edits[n]->setText(parts.value(n));
}

}  // namespace

// QTest runs each private slot as a test, and a slot with a _data partner once for each of its
// rows.
class UpdateWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // QTest calls this before every test and every data row. Runs store the address and the options
  // in globals, and some tests overwrite entries of Lang_Table, so without the reset a result
  // would depend on the order of the tests.
  void init() {
    Load_Default_Texts();
    SW_Code = "SW58221";
    Last_IP_Address = "192.168.2.205";
    Update_Option_Index = 0;
    Update_Read_Back = true;
  }

  // The two serial rows differ only in their label, "COM Port" against "COM port": the text
  // depends on the device type as well as on the form type.
  void layoutPerFormType_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("form_type");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("com_label");
    QTest::newRow("ethernet") << 6 << 1 << 230 << "Update Device by Ethernet (UDP)"
                              << "";
    QTest::newRow("serial type 1") << 1 << 0 << 232 << "Update Device by Serial"
                                   << "Select the COM Port for the Update";
    QTest::newRow("serial type 3") << 3 << 0 << 232 << "Update Device by Serial"
                                   << "Select the COM port for the Update";
  }
  void layoutPerFormType() {
    QFETCH(int, type);
    QFETCH(int, form_type);
    QFETCH(int, height);
    QFETCH(QString, caption);
    QFETCH(QString, com_label);
    Update_Scope scope(type);
    com_ports::Override_Device_Folder(scope.Temp().File("dev"));
    scope.Temp().Write("dev/ttyS2", "");
    scope.Temp().Write("dev/ttyUSB0", "");
    // Both values differ from those set in init(), so the checks below prove that the window takes
    // them over and does not just show its defaults.
    Update_Option_Index = 2;
    Update_Read_Back = false;
    TFBoot boot;
    boot.Form_Type = form_type;
    boot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&boot));
    QCOMPARE(boot.size(), QSize(449, height));
    QCOMPARE(boot.windowTitle(), caption);
    QCOMPARE(boot.L_SW_Code->text(), QStringLiteral("SW58221"));
    QCOMPARE(boot.L_SW_Desc->text(), form_type == 0 ? QStringLiteral("Update Device Using the Serial Port")
                                                    : QStringLiteral("Update Device Using the Ethernet Port"));
    QCOMPARE(boot.P_IP_Address->isVisible(), form_type == 1);
    QCOMPARE(boot.P_Serial->isVisible(), form_type == 0);
    QVERIFY(boot.P_Options->isVisible());
    // Panels stacked under the title in their order, the buttons at the bottom.
    QCOMPARE(boot.P_Title->geometry(), QRect(0, 0, 449, 69));
    // The title is 69 high, so the first panel starts at 69. The options then start at 120 or 118,
    // which makes the serial panel 51 high and the address panel 49; the same 2 pixels separate
    // the window heights 232 and 230.
    QCOMPARE((form_type == 0 ? boot.P_Serial : boot.P_IP_Address)->y(), 69);
    QCOMPARE(boot.P_Options->y(), form_type == 0 ? 120 : 118);
    QCOMPARE(boot.P_Button->geometry(), QRect(0, height - 40, 449, 40));
    QCOMPARE(boot.CB_Update_Options->count(), 3);
    QCOMPARE(boot.CB_Update_Options->itemText(0), QStringLiteral("Firmware + Configuration"));
    QCOMPARE(boot.CB_Update_Options->currentIndex(), 2);
    QVERIFY(!boot.CB_Update_Option_Read_Back->isChecked());
    // The remembered option writes the configuration alone, and the button says so.
    QCOMPARE(boot.Btn_Update->Caption(), QStringLiteral("Execute Update Configuration"));
    if (form_type == 0) {
      QCOMPARE(boot.L_COM_Port->text(), com_label);
      // The two device files give two entries: ttyS2 is COM3, and USB ports count from 65, so
      // ttyUSB0 is COM65.
      QCOMPARE(boot.CB_COM_Port->count(), 2);
      QCOMPARE(boot.CB_COM_Port->itemText(0), QStringLiteral("COM3"));
      QCOMPARE(boot.CB_COM_Port->itemText(1), QStringLiteral("COM65"));
      QCOMPARE(boot.CB_COM_Port->currentIndex(), 0);
      QCOMPARE(boot.focusWidget(), static_cast<QWidget*>(boot.CB_COM_Port));
      // The refresh button reads the ports again.
      scope.Temp().Write("dev/ttyS0", "");
      // The new port file appears while the window is open, and the list takes it in on this
      // click. It is ordered by number, so COM1 comes before COM3.
      boot.Btn_COM_List->Click();
      QCOMPARE(boot.CB_COM_Port->itemText(0), QStringLiteral("COM1"));
    } else {
      QCOMPARE(boot.E_IP4->text(), QStringLiteral("205"));
      QCOMPARE(boot.E_IP1->toolTip(), QStringLiteral("Insert first byte of IP Address"));
      QCOMPARE(boot.focusWidget(), static_cast<QWidget*>(boot.E_IP1));
    }
    // The row's name becomes part of the picture's name with blanks replaced, for example
    // update_window_serial_type_1.
    Snapshot(boot, QStringLiteral("update_window_%1").arg(QTest::currentDataTag()).replace(' ', '_'));
    boot.hide();

    // The other layout on the next show, texts and all.
    boot.Form_Type = 1 - form_type;
    // The same window object is shown again with form type 0 and 1 swapped, so everything that
    // depends on the form must be set at show() and not once in the constructor. The device type
    // stays as it was.
    boot.show();
    QCOMPARE(boot.height(), form_type == 0 ? 230 : 232);
    QCOMPARE(boot.windowTitle(), form_type == 0 ? QStringLiteral("Update Device by Ethernet (UDP)")
                                                : QStringLiteral("Update Device by Serial"));
  }

  // Blanks around a part are dropped. An address with fewer than four parts, or with a part above
  // 255 such as 256, counts as none, and the default is shown instead of a half-filled address.
  void storedAddressFillsTheEdits_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("valid") << "192.168.2.205"
                           << "192.168.2.205";
    QTest::newRow("blanks") << " 10 . 0 .1. 7 "
                            << "10.0.1.7";
    // None of the user's own, and the configuration gives none either.
    QTest::newRow("empty") << ""
                           << "192.168.2.205";
    QTest::newRow("three parts") << "1.2.3"
                                 << "192.168.2.205";
    QTest::newRow("out of range") << "256.1.1.1"
                                  << "192.168.2.205";
  }
  void storedAddressFillsTheEdits() {
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    Update_Scope scope(6);
    TFBoot boot;
    // The edits start with another address, and the stored one is set only after the window was
    // built. What is shown afterwards can therefore only have been filled in by show().
    Set_Address(boot, "1.2.3.4");
    Last_IP_Address = stored;
    boot.show();
    QCOMPARE(boot.E_IP1->text() + "." + boot.E_IP2->text() + "." + boot.E_IP3->text() + "." + boot.E_IP4->text(),
             shown);
  }

  void dotMovesToTheNextPart() {
    Update_Scope scope(6);
    // With nothing stored, show() fills in the default address, so the keys below also have to
    // replace what is already in the edits.
    Last_IP_Address.clear();
    TFBoot boot;
    Set_Address(boot, "...");
    boot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&boot));
    QCOMPARE(boot.focusWidget(), static_cast<QWidget*>(boot.E_IP1));
    // Each "." moves on to the next part and is not entered: 10 goes to the first edit, 20 to the
    // second, and so on. At the fourth part there is nowhere to go, so the focus stays.
    Type_Into_Focus(boot, "10.20.30.40.");
    QCOMPARE(boot.E_IP1->text(), QStringLiteral("10"));
    QCOMPARE(boot.E_IP2->text(), QStringLiteral("20"));
    QCOMPARE(boot.E_IP3->text(), QStringLiteral("30"));
    QCOMPARE(boot.E_IP4->text(), QStringLiteral("40"));  // the last "." is swallowed too
    QCOMPARE(boot.focusWidget(), static_cast<QWidget*>(boot.E_IP4));
    // Other keys are not filtered.
    Type_Into_Focus(boot, "x");
    // The edit takes a letter without complaint; an address that is none is turned down when
    // Update is clicked.
    QCOMPARE(boot.E_IP4->text(), QStringLiteral("40x"));
  }

  // A language file's text is shown as written, whatever markup it holds.
  void labelsShowLanguageTextsAsWritten() {
    Update_Scope scope(6);
    // The entry is changed before the window is built, and the label is read without a show, so
    // the constructor has to fill it from the table.
    Lang_Table[606] = QStringLiteral("Address <b>of</b> the device");
    TFBoot boot;
    // A QLabel left at its default format guesses whether a text is rich text and would render the
    // <b> as bold. Every label of the window is checked, so one added later without plain text
    // fails here.
    for (QLabel* label : boot.findChildren<QLabel*>()) QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(boot.L_IP_Address->text(), Lang_Table[606]);
  }

  // Each part is selected when "." reaches it, so a new address typed over a
  // remembered one replaces it part by part.
  void addressTypedOverTheRememberedOneReplacesIt_data() {
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<QString>("typed");
    // Without the selection the old digits would stay: 10 typed after 127 would give 12710. The
    // second row checks the same with new parts that are longer than the old ones.
    QTest::newRow("shorter parts") << "127.0.0.1"
                                   << "10.0.0.2";
    QTest::newRow("longer parts") << "1.2.3.4"
                                  << "192.168.100.254";
  }
  void addressTypedOverTheRememberedOneReplacesIt() {
    QFETCH(QString, remembered);
    QFETCH(QString, typed);
    Update_Scope scope(6);
    Last_IP_Address = remembered;
    TFBoot boot;
    boot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&boot));
    QCOMPARE(boot.focusWidget(), static_cast<QWidget*>(boot.E_IP1));
    Type_Into_Focus(boot, typed);
    QCOMPARE(boot.E_IP1->text() + "." + boot.E_IP2->text() + "." + boot.E_IP3->text() + "." + boot.E_IP4->text(),
             typed);
  }

  void realPingRunsTheUpdaterAndWaitsForIt() {
    Update_Scope scope(6);
    scope.Stand_In("Ethernet_Update.exe", 2);
    dialogs::Scripted_Scope script;
    TFBoot boot;
    boot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&boot));
    Set_Address(boot, "127.0.0.1");
    QVERIFY(boot.CB_Update_Option_Read_Back->isChecked());
    QCOMPARE(boot.CB_Update_Options->currentIndex(), 0);
    QElapsedTimer clock;
    clock.start();
    // The ping is over when this returns, while the updater is still running; the buttons stay
    // disabled until it ends.
    boot.Btn_Update->Click();
    QVERIFY(boot.Busy());
    QVERIFY(!boot.Btn_Update->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!boot.Busy(), test_limits::kHung_Ms);
    const qint64 elapsed = clock.elapsed();
    // The box's text is read only if there is one, as messages[0] does not exist in an empty list.
    QVERIFY2(script->messages.empty(), qPrintable(script->messages.empty() ? "" : script->messages[0].text));
    QCOMPARE(boot.ping_res, 1);
    QVERIFY(scope.Started());
    // At least 1900 ms shows that the window waited for the two-second updater; less than 10000 ms
    // shows that it noticed the end instead of sitting out some limit.
    QVERIFY2(elapsed >= 1900 && elapsed < 10000, qPrintable(QString::number(elapsed)));
    QCOMPARE(Last_IP_Address, QStringLiteral("127.0.0.1"));
    QVERIFY(boot.isVisible());  // the window stays open for further updates
    QVERIFY(boot.Btn_Update->isEnabled());
    const QString file = QString::fromUtf8(scope.Temp().Read("Ethernet_Update.xml"));
    const QString head =
        "<Ethernet_Update><Version>1000</Version><Title>Kelvra - SW58221 Ethernet Update</Title>"
        "<IP_Address_Dev>127.0.0.1</IP_Address_Dev><Application_Port>10000</Application_Port>"
        "<Boot_Port>2008</Boot_Port><Boot_Port_Sec>2007</Boot_Port_Sec>"
        "<Address_Protection>0x78000</Address_Protection>"
        "<Protections><Protection>0x1DF</Protection></Protections><Operations><Operation>";
    // The head is compared as one string, so the order of the elements counts as well as their
    // values.
    QVERIFY2(file.startsWith(head), qPrintable(file));
    // With option 0 the file holds three operations in this order: the firmware, then bank2, then
    // bank1, each with its own start address from the list below.
    const QStringList files = {Dir_Master + "/Sim58221.sim", Active_Conf_Dir + "/bin/bank2.bin",
                               Active_Conf_Dir + "/bin/bank1.bin"};
    const QStringList starts = {"0x8000", "0x50800", "0x68000"};
    qsizetype at = 0;
    for (int n = 0; n < 3; ++n) {
      // Each search starts at the previous hit, so a block that is there but out of order is not
      // found and gives -1. A hit at 0 is impossible, since the file begins with the head.
      at = file.indexOf("<Ope_FileName>" + files[n] + "</Ope_FileName><Ope_Start_Address>" + starts[n], at);
      QVERIFY2(at > 0, qPrintable(files[n]));
    }
    // Read back is on from init() and must be passed on to all three operations.
    QCOMPARE(file.count("<Ope_Read_Back>1</Ope_Read_Back>"), 3);
    QVERIFY(file.endsWith("<Ope_GoToApp_After>1</Ope_GoToApp_After></Operation></Operations></Ethernet_Update>"));
  }

  // The address is refused within the click, so there is nothing to wait for. The remembered
  // address must stay as it was, since it is replaced only once a ping has succeeded.
  void addressThatIsNoneGivesTheAddressError() {
    Update_Scope scope(6);
    scope.Stand_In("Ethernet_Update.exe", 0);
    dialogs::Scripted_Scope script;
    TFBoot boot;
    boot.show();
    Set_Address(boot, "999.1.1.1");
    boot.Btn_Update->Click();
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].kind, dialogs::Kind::Error);
    QCOMPARE(script->messages[0].text, kCheck_Address);
    QCOMPARE(Last_IP_Address, QStringLiteral("192.168.2.205"));
    QVERIFY(!QFile::exists(scope.Temp().File("Ethernet_Update.xml")));
    QVERIFY(!scope.Started());
  }

  // A device that never answers, through a pinger that waits out each echo.
  // Meanwhile the window repaints, but neither Update nor Cancel acts.
  void silentDeviceGivesNotFoundAndWritesNothing() {
    Update_Scope scope(6);
    scope.Stand_In("Ethernet_Update.exe", 0);
    dialogs::Scripted_Scope script;
    TFBoot boot;
    Scripted_Echo echo;
    boot.Set_Echo_Client(&echo);
    boot.show();
    Set_Address(boot, "10.9.9.9");
    int reentered = 0;
    // Runs inside every echo and keeps the event loop turning for 400 ms, as a slow pinger would.
    // It then tries to start a second run and to close the window, and counts the echoes during
    // which both buttons were disabled.
    echo.during_echo = [&] {
      QTest::qWait(400);
      if (!boot.Btn_Update->isEnabled() && !boot.Btn_Cancel->isEnabled()) ++reentered;
      boot.Btn_Update->Click();  // ignored while busy
      boot.Btn_Cancel->Click();
      // This goes round the disabled Cancel button, so the window itself has to refuse to close
      // while it is busy.
      boot.reject();
    };
    QElapsedTimer clock;
    clock.start();
    boot.Btn_Update->Click();
    // No wait is needed after the click, because the whole ping phase runs inside it. The phase
    // lasts at least five seconds.
    QVERIFY(clock.elapsed() >= 5000);
    QCOMPARE(reentered, static_cast<int>(echo.hosts.size()));
    // Five seconds at 400 ms for each echo make 12.5 requests; the range leaves room for the one
    // under way at the limit and for slow timers.
    QVERIFY(echo.hosts.size() >= 12 && echo.hosts.size() <= 14);
    // A single box also proves that the clicks made during the echoes did not start runs of their
    // own.
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].kind, dialogs::Kind::Warning);
    QCOMPARE(script->messages[0].text, kNot_Found);
    QCOMPARE(boot.ping_res, 2);
    QCOMPARE(Last_IP_Address, QStringLiteral("192.168.2.205"));
    QVERIFY(!QFile::exists(scope.Temp().File("Ethernet_Update.xml")));
    QVERIFY(!scope.Started());
    QVERIFY(boot.isVisible());
    QVERIFY(boot.Btn_Update->isEnabled());
  }

  // An updater that ends with an exit code other than 0 has not updated the
  // device: the window says so, naming the program and the code.
  void updaterExitCodeIsSaid_data() {
    QTest::addColumn<int>("exit_code");
    QTest::newRow("success") << 0;
    QTest::newRow("failure") << 3;
    QTest::newRow("other failure") << 255;
  }
  // The echo answers at once, so the row's exit code alone decides how the run ends. The third
  // argument of Stand_In is that code.
  void updaterExitCodeIsSaid() {
    QFETCH(int, exit_code);
    Update_Scope scope(6);
    scope.Stand_In("Ethernet_Update.exe", 0, exit_code);
    dialogs::Scripted_Scope script;
    TFBoot boot;
    Scripted_Echo echo;
    echo.otherwise = Echo_Outcome::Reply_With_Data;
    boot.Set_Echo_Client(&echo);
    boot.show();
    Set_Address(boot, "10.9.9.9");
    boot.Btn_Update->Click();
    QTRY_VERIFY_WITH_TIMEOUT(!boot.Busy(), test_limits::kHung_Ms);
    QVERIFY(scope.Started());
    if (exit_code == 0) {
      QCOMPARE(script->messages.size(), size_t(0));
      // A successful update raises no box; the user sees its end only by the window taking clicks
      // again.
      return;
    }
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].kind, dialogs::Kind::Error);
    const QString text = script->messages[0].text;
    QVERIFY2(text.contains("Ethernet_Update.exe") && text.contains(QStringLiteral("exit code %1").arg(exit_code)),
             qPrintable(text));
    // A failed updater leaves the window open and usable, so the user can try again without
    // opening it anew.
    QVERIFY(boot.isVisible());
    QVERIFY(boot.Btn_Update->isEnabled());
  }

  // Without an address of a last update, the one the configuration gives its
  // gateway in ParGen.xml; a stored address stays first; the default when
  // neither is one.
  void configurationAddressWhenNoneIsStored_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QByteArray>("par_gen");
    QTest::addColumn<QString>("shown");
    const QByteArray whole =
        "<Par_Gen><Eth_IP1>10</Eth_IP1><Eth_IP2>0</Eth_IP2><Eth_IP3>0</Eth_IP3>"
        "<Eth_IP4>5</Eth_IP4></Par_Gen>";
    QTest::newRow("stored first") << "192.168.2.205" << whole << "192.168.2.205";
    QTest::newRow("none stored") << "" << whole << "10.0.0.5";
    QTest::newRow("stored is none") << "256.1.1.1" << whole << "10.0.0.5";
    // The configuration's address counts only as a whole. With one part absent, or with a part
    // such as "x" that is no number, the default is shown and not a mixture of the two.
    QTest::newRow("part missing") << "" << QByteArray("<Par_Gen><Eth_IP1>10</Eth_IP1></Par_Gen>")
                                  << "192.168.2.205";
    QTest::newRow("part no number") << ""
                                    << QByteArray(
                                           "<Par_Gen><Eth_IP1>10</Eth_IP1><Eth_IP2>0</Eth_IP2><Eth_IP3>x"
                                           "</Eth_IP3><Eth_IP4>5</Eth_IP4></Par_Gen>")
                                    << "192.168.2.205";
    QTest::newRow("no file") << "" << QByteArray() << "192.168.2.205";
  }
  void configurationAddressWhenNoneIsStored() {
    QFETCH(QString, stored);
    QFETCH(QByteArray, par_gen);
    QFETCH(QString, shown);
    Update_Scope scope(6);
    // An empty row writes no file at all, so it tests a configuration folder without ParGen.xml.
    if (!par_gen.isEmpty()) scope.Temp().Write("PROJECTS/Plant/ParGen.xml", par_gen);
    TFBoot boot;
    Set_Address(boot, "1.2.3.4");
    Last_IP_Address = stored;
    boot.show();
    QCOMPARE(boot.E_IP1->text() + "." + boot.E_IP2->text() + "." + boot.E_IP3->text() + "." + boot.E_IP4->text(),
             shown);
  }

  // The Update button names what the chosen option writes.
  void updateCaptionFollowsTheOption() {
    Update_Scope scope(6);
    TFBoot boot;
    boot.show();
    // Keyboard focus takes effect only in an active window, so the test waits for that before it
    // sets the focus and sends keys.
    QVERIFY(QTest::qWaitForWindowActive(&boot));
    QCOMPARE(boot.Btn_Update->Caption(), QStringLiteral("Execute Update Firmware"));
    boot.CB_Update_Options->setFocus();
    // These are the captions after one and after two steps down, hence n + 1 for the index.
    // Options 0 and 1 share the firmware caption, although option 0 writes the configuration too;
    // only option 2 changes it.
    const QString expected[] = {"Execute Update Firmware", "Execute Update Configuration"};
    for (int n = 0; n < 2; ++n) {
      QTest::keyClick(boot.CB_Update_Options, Qt::Key_Down);
      QCOMPARE(boot.CB_Update_Options->currentIndex(), n + 1);
      QCOMPARE(boot.Btn_Update->Caption(), expected[n]);
    }
    QTest::keyClick(boot.CB_Update_Options, Qt::Key_Up);
    QCOMPARE(boot.Btn_Update->Caption(), QStringLiteral("Execute Update Firmware"));
    // A window shown again with the configuration remembered names it at once.
    Update_Option_Index = 2;
    // The remembered index is changed behind the open window, which takes it over at the next
    // show.
    boot.hide();
    boot.show();
    QCOMPARE(boot.Btn_Update->Caption(), QStringLiteral("Execute Update Configuration"));
  }

  void missingUpdaterIsNamedInAnErrorBox() {
    Update_Scope scope(6);
    dialogs::Scripted_Scope script;
    Last_IP_Address = "127.0.0.1";
    TFBoot boot;
    boot.show();
    boot.Btn_Update->Click();
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].kind, dialogs::Kind::Error);
    QVERIFY2(script->messages[0].text.contains(scope.Temp().File("Ethernet_Update.exe")),
             qPrintable(script->messages[0].text));
    QVERIFY(script->messages[0].text.contains("does not exist"));
  }

  void unwritableParameterFileIsReported() {
    Update_Scope scope(6);
    scope.Stand_In("Ethernet_Update.exe", 0);
    // A folder that is not empty takes the file's name, so the file can neither be opened for
    // writing nor put in its place.
    QDir().mkpath(scope.Temp().File("Ethernet_Update.xml/blocked"));
    dialogs::Scripted_Scope script;
    Last_IP_Address = "127.0.0.1";
    TFBoot boot;
    boot.show();
    boot.Btn_Update->Click();
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].kind, dialogs::Kind::Error);
    QVERIFY(script->messages[0].text.contains("Ethernet_Update.xml"));
    QVERIFY(!scope.Started());
    // The window must leave its busy state after a failed write too; while busy it ignores both
    // Update and Cancel, and the user would be stuck.
    QVERIFY(boot.Btn_Update->isEnabled());
  }

  void serialUpdaterGetsThePortDevice() {
    Update_Scope scope(1);
    com_ports::Override_Device_Folder(scope.Temp().File("dev"));
    scope.Temp().Write("dev/ttyS2", "");
    scope.Stand_In("Ser_58243_Update.exe", 0);
    dialogs::Scripted_Scope script;
    TFBoot boot;
    boot.Form_Type = 0;
    boot.show();
    QCOMPARE(boot.CB_COM_Port->currentText(), QStringLiteral("COM3"));
    // The choices are made after show(), which would otherwise overwrite them with the remembered
    // ones.
    boot.CB_Update_Options->setCurrentIndex(2);
    boot.CB_Update_Option_Read_Back->setChecked(false);
    boot.Btn_Update->Click();
    QTRY_VERIFY_WITH_TIMEOUT(!boot.Busy(), test_limits::kHung_Ms);
    QVERIFY(script->messages.empty());
    // Option 2 without read back leaves PW as the only active word. COM3 is handed over as the
    // path of its device file, not by the name in the list.
    QCOMPARE(scope.Arguments(), QStringList({scope.Temp().File("dev/ttyS2"), "NO", "NO", "PW", "NO",
                                             Dir_Master + "/sim58243.sim", Active_Conf_Dir + "/bin/"}));
    QCOMPARE(Update_Option_Index, 2);
    QVERIFY(!Update_Read_Back);
    // The choice comes back at the next show.
    boot.hide();
    // Hiding and showing makes the window read the globals again, so this checks that the run
    // stored the choices and that show() uses them.
    boot.show();
    QCOMPARE(boot.CB_Update_Options->currentIndex(), 2);
    QVERIFY(!boot.CB_Update_Option_Read_Back->isChecked());
  }

  // The entries are changed after the window was built, so texts set once in the constructor would
  // still be the old ones. 620 is the caption of the Update button for option 0, and 615 is the
  // first entry of the options list.
  void languageTextsApplyAtEachShow() {
    Update_Scope scope(6);
    TFBoot boot;
    Lang_Table[620] = QStringLiteral("Aggiorna");
    Lang_Table[615] = QStringLiteral("Tutto");
    boot.show();
    QCOMPARE(boot.Btn_Update->Caption(), QStringLiteral("Aggiorna"));
    QCOMPARE(boot.CB_Update_Options->itemText(0), QStringLiteral("Tutto"));
  }
};

// The application object has to exist before any widget is made. qExec returns the number of
// failed tests, so the exit code is 0 only when all have passed.
int main(int argc, char** argv) {
  Guarded_Application app(argc, argv);
  UpdateWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "update_window_test.moc"
