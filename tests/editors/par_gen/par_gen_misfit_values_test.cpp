// The "Set Communication" window over a ParGen.xml whose values it would save
// changed: a check box that is neither "0" nor "1" (shown off, saved "0") and
// a station name longer than its field (shown cut). Named at opening; OK asks
// before replacing the file, No by default, and the file stays.
#include <QCheckBox>
#include <QLineEdit>
#include <QtTest>
#include <memory>

#include "controls/zb_button.h"
#include "editors/files/par_gen_settings.h"
#include "editors/par_gen/par_gen_window.h"
#include "platform/dialogs.h"
#include "shell/core/device_profile.h"
#include "shell/core/globals.h"
#include "shell/core/lang_table.h"
#include "support/temp_dir.h"

class ParGenMisfitValuesTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Temp_Dir> dir;
  // Declared after dir, so it is destroyed first, while the folder still exists.
  std::unique_ptr<TFParGen> window;

 private Q_SLOTS:
  void initTestCase() { Load_Default_Texts(); }

  // Runs before each test and each data row, so every row starts with an empty folder of its own.
  void init() {
    dir = std::make_unique<Temp_Dir>();
    Path_ParGen_XML = dir->File("ParGen.xml");
    Active_Conf_Dir = dir->Path();
  }

  // Runs after a failed row too, where QVERIFY or QCOMPARE has returned early; as a member, the
  // window can still be dropped here before the type is reset.
  void cleanup() {
    window.reset();
    Override_Device_Type(0);
  }

  void Values_Saved_Changed_Are_Named_And_Ok_Asks_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("named");
    QTest::newRow("gateway check box 2")
        << 6 << Par_Gen_Text(Par_Gen_Settings{}, 6).replace("<Eth_EN_GAT>0</Eth_EN_GAT>", "<Eth_EN_GAT>2</Eth_EN_GAT>")
        << QStringList{"Ethernet, \"GATEWAY\" box is \"2\", which is neither 1 (on) nor 0 (off)"};
    QTest::newRow("check boxes as words")
        << 6
        << Par_Gen_Text(Par_Gen_Settings{}, 6)
               .replace("<CAN_SET_OPE>0</CAN_SET_OPE>", "<CAN_SET_OPE>yes</CAN_SET_OPE>")
               .replace("<CANopen_Enable_Sync>0</CANopen_Enable_Sync>", "<CANopen_Enable_Sync></CANopen_Enable_Sync>")
        << QStringList{"CANopen, \"Set Operational State at Start-Up\" box is \"yes\"",
                       "CANopen, \"Enable Sync (ms)\" box is \"\""};
    // devicename has 10 characters, so with 1234567 the name has 17, one more than the field
    // holds.
    QTest::newRow("station name of 17 characters")
        << 5
        << Par_Gen_Text(Par_Gen_Settings{}, 5)
               .replace("<PROFINET_NAME_STA>devicename1</PROFINET_NAME_STA>",
                        "<PROFINET_NAME_STA>devicename1234567</PROFINET_NAME_STA>")
        << QStringList{
               "PROFINET, \"PROFINET Name of Station\" is \"devicename1234567\", longer than the 16 characters"};
  }
  void Values_Saved_Changed_Are_Named_And_Ok_Asks() {
    QFETCH(int, type);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, named);
    // A replace that finds nothing leaves the default text unchanged; this stops such a row before
    // it tests a sound file.
    QVERIFY(bytes != Par_Gen_Text(Par_Gen_Settings{}, type));
    dialogs::Scripted_Scope script;
    Override_Device_Type(type);
    dir->Write("ParGen.xml", bytes);
    window = std::make_unique<TFParGen>();
    window->show();
    // Exactly one message, even for the row with two spoilt boxes: each expected part has to be in
    // that same text.
    QCOMPARE(script->messages.size(), size_t(1));
    for (const QString& part : named)
      QVERIFY2(script->messages[0].text.contains(part), qPrintable(script->messages[0].text));
    QTest::mouseClick(window->Btn_OK, Qt::LeftButton);
    QCOMPARE(script->messages.size(), size_t(2));
    // No answer was queued in the script, so the question gets its default, and the checks below
    // see that as No: window still open, file the same byte for byte.
    QCOMPARE(script->messages[1].kind, dialogs::Kind::Confirmation);
    QVERIFY(window->isVisible());
    QCOMPARE(dir->Read("ParGen.xml"), bytes);
  }

  // A sound file's check boxes and a name of 16 characters, as many as the
  // device keeps, say nothing.
  void Sound_Values_Say_Nothing() {
    dialogs::Scripted_Scope script;
    Override_Device_Type(5);
    Par_Gen_Settings settings;
    settings.PROFINET_EN_GAT = true;
    // 10 + 6 = 16 characters, the longest name that fits, one short of the row that is cut.
    settings.PROFINET_NAME_STA = QStringLiteral("devicename123456");
    Write_Par_Gen(Path_ParGen_XML, settings, 5);
    window = std::make_unique<TFParGen>();
    window->show();
    QCOMPARE(script->messages.size(), size_t(0));
    QCOMPARE(window->E_PROFINET_Name->text(), settings.PROFINET_NAME_STA);
    QTest::mouseClick(window->Btn_OK, Qt::LeftButton);
    // The messages are not counted again after OK; the closed window and the name read back show
    // that the save went through.
    QVERIFY(!window->isVisible());
    QCOMPARE(Read_Par_Gen(Path_ParGen_XML, 5).PROFINET_NAME_STA, settings.PROFINET_NAME_STA);
  }
};

QTEST_MAIN(ParGenMisfitValuesTest)
#include "par_gen_misfit_values_test.moc"
