// The IP address fields of Update Device and of Scan & Decode: a paste that
// is no part of an address is not taken, both windows read " 10 " as 10 and
// refuse "300", and Scan & Decode's refusal quotes a field cut and escaped.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QtTest>
#include <array>
#include <memory>

#include "controls/zb_button.h"
#include "outputs/update/boot_window.h"
#include "outputs/update/update_fixture.h"
#include "platform/dialogs.h"
#include "scan/window/scan_decode_window.h"
#include "shell/core/lang_table.h"
#include "shell/rules/text_rules.h"
#include "support/box_walker.h"

// Drives the address fields of two real windows through the clipboard and their buttons, and
// checks what the fields hold and what a click leads to. Both main tests first send their four
// fields through the same paste table, then set texts directly and click. In the update window a
// scripted echo client records the hosts pinged; in the scan window the scripted dialogs record
// the refusal. The last test needs an environment variable and shows a real box.
class AddressFieldsTest : public QObject {
  Q_OBJECT

  // What a field holds after `pasted` is pasted over its text "7".
  static QString After_Paste(QLineEdit* field, const QString& pasted) {
    // The old text is selected, so an accepted paste replaces it whole; a result of "7" therefore
    // means the paste was refused, not added to.
    field->setText(QStringLiteral("7"));
    field->selectAll();
    QApplication::clipboard()->setText(pasted);
    field->paste();
    return field->text();
  }

  // A failing QVERIFY2 returns from this helper only; the calling test goes on, though it is
  // marked as failed.
  static void Check_Pastes(const std::array<QLineEdit*, 4>& fields) {
    // Blanks and hex are held as pasted, so " 10 " keeps its blanks here and they are dropped only
    // when the address is read. A whole dotted address is refused too, not spread over the four
    // fields.
    const struct {
      QString pasted;
      const char* held;
    } rows[] = {
        {"10", "10"},
        {" 10 ", " 10 "},
        {"0x0A", "0x0A"},
        {"hello world", "7"},
        {"192.168.2.205", "7"},
        {QString(5000, QLatin1Char('9')), "7"},
        {QString("1") + QChar(0x1), "7"},
        {"1\n2", "7"},
    };
    for (QLineEdit* field : fields)
      for (const auto& row : rows) {
        const QString held = After_Paste(field, row.pasted);
        QVERIFY2(held == QLatin1String(row.held),
                 qPrintable(field->objectName() + ": " + text_rules::Shown_In_Message(row.pasted, 20) + " gave " +
                            text_rules::Shown_In_Message(held, 20)));
      }
  }

 private Q_SLOTS:
  // QtTest runs this once before the tests, which compare messages with the loaded texts.
  void initTestCase() { Load_Default_Texts(); }

  void Update_Device_Reads_The_Fields_As_Scan_Does() {
    Update_Scope scope(6);
    scope.Stand_In("Ethernet_Update.exe", 0);
    dialogs::Scripted_Scope script;
    TFBoot boot;
    Scripted_Echo echo;
    echo.otherwise = Echo_Outcome::Reply_With_Data;
    boot.Set_Echo_Client(&echo);
    boot.show();
    Check_Pastes({boot.E_IP1, boot.E_IP2, boot.E_IP3, boot.E_IP4});
    // Blanks around a part: the address without them.
    const QStringList parts = {" 10 ", "9", "0x09", " 9"};
    QLineEdit* fields[] = {boot.E_IP1, boot.E_IP2, boot.E_IP3, boot.E_IP4};
    for (int i = 0; i < 4; ++i) fields[i]->setText(parts[i]);
    boot.Btn_Update->Click();
    // The updater runs on while the window's event loop goes on.
    QTRY_VERIFY_WITH_TIMEOUT(!boot.Busy(), 10000);
    // The conditional keeps messages[0] from being indexed when the list is empty.
    QVERIFY2(script->messages.empty(), qPrintable(script->messages.empty() ? "" : script->messages[0].text));
    QVERIFY(!echo.hosts.isEmpty());
    QCOMPARE(echo.hosts.front(), QStringLiteral("10.9.9.9"));
    QCOMPARE(Last_IP_Address, QStringLiteral("10.9.9.9"));
    // 300 is none: nothing is pinged.
    echo.hosts.clear();
    // setText is not held to the paste rules, so a refused value can get in; the other three parts
    // stay valid.
    boot.E_IP4->setText("300");
    boot.Btn_Update->Click();
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].text, Lang(637));
    QVERIFY(echo.hosts.isEmpty());
  }

  void Scan_Refuses_A_Field_That_Is_No_Part() {
    dialogs::Scripted_Scope script;
    Temp_Dir dir;
    Path_ParGen_XML = dir.File("ParGen.xml");
    TFScanDecode window(nullptr);
    window.XML_Code_Dev = 19;
    window.FileName_MBus = dir.File("M_Bus.xml");
    window.Form_Type = 0;
    window.show();
    Check_Pastes({window.E_IP[0], window.E_IP[1], window.E_IP[2], window.E_IP[3]});
    const struct {
      QString part;
      QString said;
    } rows[] = {
        {"300", "The IP address is not an address: its part 4, \"300\", is not a number from 0 to 255."},
        {QString(5000, QLatin1Char('9')), "The IP address is not an address: its part 4, \"" +
                                              QString(40, QLatin1Char('9')) + "...\", is not a number from 0 to 255."},
        {QString("1") + QChar(0x1) + "\n2",
         "The IP address is not an address: its part 4, \"1<U+0001><U+000A>2\", is not a number from 0 to 255."},
    };
    for (const auto& row : rows) {
      // The first three parts are valid, blanks included, so the refusal has to name part 4.
      for (int i = 0; i < 3; ++i) window.E_IP[size_t(i)]->setText(i == 0 ? " 127 " : "0");
      window.E_IP[3]->setText(row.part);  // as ParGen.xml may hold it
      // Cleared for each row, so the count of one below belongs to this click alone.
      script->messages.clear();
      window.Btn_StartScan->Click();
      QCOMPARE(script->messages.size(), size_t(1));
      QCOMPARE(script->messages[0].kind, dialogs::Kind::Error);
      QCOMPARE(script->messages[0].text, row.said);
      QCOMPARE(window.State(), 1);
    }
  }

  // With KELVRA_WALK_DIR set, under xvfb-run: Scan & Decode's refusal of a
  // field of 5,000 characters in its real box, photographed.
  void Walk_Refusal_Of_A_Long_Field() {
    const QString folder = qEnvironmentVariable("KELVRA_WALK_DIR");
    if (folder.isEmpty()) QSKIP("KELVRA_WALK_DIR is not set");
    // No scripted dialogs here: the walker meets the real box and keeps its text.
    Box_Walker walker(folder + "/address-fields");
    Temp_Dir dir;
    Path_ParGen_XML = dir.File("ParGen.xml");
    TFScanDecode window(nullptr);
    window.XML_Code_Dev = 19;
    window.FileName_MBus = dir.File("M_Bus.xml");
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.E_IP[3]->setText(QString(5000, QLatin1Char('9')) + QChar(0x1));
    window.Btn_StartScan->Click();
    QCOMPARE(walker.texts.size(), 1);
    // The bound of 200 shows the 5,001 characters were cut, and the raw control character must not
    // appear.
    QVERIFY(walker.texts[0].size() < 200 && !walker.texts[0].contains(QChar(0x1)));
    walker.Shot("after");
  }
};

// Supplies the QApplication that the widgets and the clipboard need.
QTEST_MAIN(AddressFieldsTest)
#include "address_fields_test.moc"
