#include "editors/par_gen/par_gen_window.h"

#include <sys/stat.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QWindow>
#include <QtTest>
#include <memory>

#include "controls/zb_button.h"
#include "editors/files/par_gen_settings.h"
#include "platform/dialogs.h"
#include "shell/core/device_profile.h"
#include "shell/core/globals.h"
#include "shell/core/lang_table.h"
#include "shell/core/modal_result.h"
#include "support/box_walker.h"
#include "support/temp_dir.h"

class ParGenWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Temp_Dir> dir;
  std::unique_ptr<TFParGen> window;

  // A window of device type `type` over a configuration folder that holds the
  // default ParGen.xml of that type, shown as the Set Communication step does.
  TFParGen& Open(int type, bool with_file = true) {
    Override_Device_Type(type);
    window = std::make_unique<TFParGen>();
    if (with_file) Write_Par_Gen(Path_ParGen_XML, Par_Gen_Settings{}, type);
    window->show();
    return *window;
  }

  QByteArray Par_Gen_File() const { return dir->Read("ParGen.xml"); }

  // "Name=value" edits: text of an edit, position of a list, "1"/"0" of a check box.
  void Apply(const QStringList& edits) {
    for (const QString& edit : edits) {
      const QString name = edit.section('=', 0, 0);
      const QString value = edit.section('=', 1);
      QObject* control = window->findChild<QObject*>(name);
      QVERIFY2(control, qPrintable(name));
      if (auto* line = qobject_cast<QLineEdit*>(control))
        line->setText(value);
      else if (auto* list = qobject_cast<QComboBox*>(control))
        list->setCurrentIndex(value.toInt());
      else if (auto* check = qobject_cast<QCheckBox*>(control))
        check->setChecked(value == "1");
    }
  }

 private Q_SLOTS:
  void initTestCase() {
    Load_Default_Texts();
    SW_Code = "SW58221";
  }

  void init() {
    dir = std::make_unique<Temp_Dir>();
    Path_ParGen_XML = dir->File("ParGen.xml");
    Path_M_Bus_XML = dir->File("M_Bus.xml");
  }

  void cleanup() {
    window.reset();
    Override_Device_Type(0);
  }

  // OK runs the checks of the device type in order; the first failing field
  // shows its text alone and nothing is written.
  void Checks_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("message");  // empty: OK saves and closes

    QTest::newRow("type6 first of two faults") << 6 << QStringList{"E_EtherNetIP_IP1=256", "E_ID_CANopen=0"}
                                               << "Error Ethernet!! IP Address 1 must be between 0 and 255";
    QTest::newRow("type6 id after ip fixed")
        << 6 << QStringList{"E_ID_CANopen=0"} << "Error CANopen!! ID Device must be between 1 and 127";
    QTest::newRow("type3 hidden ethernet still checked")
        << 3 << QStringList{"Cmb_Select_Device=0", "E_EtherNetIP_IP3=300"}
        << "Error Ethernet!! IP Address 3 must be between 0 and 255\nThe field is in the group \"Ethernet\", shown "
           "while \"Select Device\" is \"HD58232-B2 (With Ethernet Port)\"; the image takes it all the same.";
    // The image takes the delay with or without the wire: refused while its
    // group is hidden, saying how to show it.
    QTest::newRow("type4 no wired mbus still checked")
        << 4 << QStringList{"Cmb_MBus_On_Wire=0", "E_MBus_Delay=x"}
        << "Error M-Bus!! Cyclic Delay must be between 0 and 65535 seconds\nThe field is in the group \"M-Bus\", "
           "shown while \"M-Bus on Wire\" is \"Present\"; the image takes it all the same.";
    QTest::newRow("type4 wired mbus") << 4 << QStringList{"Cmb_MBus_On_Wire=1", "E_MBus_Delay=x"}
                                      << "Error M-Bus!! Cyclic Delay must be between 0 and 65535 seconds";
    QTest::newRow("type5 no wired mbus still checked")
        << 5 << QStringList{"Cmb_MBus_On_Wire=0", "E_MBus_NodeState=256"}
        << "Error M-Bus!! Node State value when slave device is not present must be between 0 and 255\nThe field is "
           "in the group \"M-Bus\", shown while \"M-Bus on Wire\" is \"Present\"; the image takes it all the same.";
    QTest::newRow("type5 byte count 0") << 5 << QStringList{"E_NB_OUT_PROFINET=0"}
                                        << "Error PROFINET!! Number Byte IN must be between 1 and 1439";
    QTest::newRow("type5 gateway used") << 5 << QStringList{"CB_EN_GAT=1", "E_GAT2=x"}
                                        << "Error PROFINET!! Gateway 2 must be between 0 and 255";
    QTest::newRow("type2 byte count") << 2 << QStringList{"E_EtherNetIP_NB_Output=497"}
                                      << "Error EtherNet/IP!! Number Byte Out must be between 0 and 496";
    QTest::newRow("type1 id") << 1 << QStringList{"E_DeviceNet_Slave_ID=64"}
                              << "Error DeviceNet Slave!! ID Device must be between 0 and 63";
    QTest::newRow("type6 network delay unchecked") << 6 << QStringList{"E_NO_Delay_CANopen=x"} << QString();
    QTest::newRow("type6 network delay checked")
        << 6 << QStringList{"CB_CANopen_Net_Ope=1", "E_NO_Delay_CANopen=256"}
        << "Error CANopen!! Network Start at Start-up Delay must be between 0 and 255 seconds";
    QTest::newRow("type6 sdo timeout") << 6 << QStringList{"E_SDO_TO_CANopen=0"}
                                       << "Error CANopen!! SDO Client TimeOut must be between 1 and 100000000 "
                                          "tenths of millisecond";
    // The sync row is hidden, yet a sync time the device cannot use is refused.
    QTest::newRow("type6 sync time checked")
        << 6 << QStringList{"CB_CANopen_Enable_Sync=1", "E_CANopen_Sync_Time=4000001"}
        << "Error CANopen!! Sync Time must be between 0 and 4000000 milliseconds";
    QTest::newRow("type6 sync time unchecked") << 6 << QStringList{"E_CANopen_Sync_Time=4000001"} << QString();
    // A PROFIBUS station address and input byte count go into one byte of the image each.
    QTest::newRow("type3 station address 999")
        << 3 << QStringList{"E_PROFIBUS_Slave_ID_DEV=999"} << "Error PROFIBUS!! ID Device must be between 0 and 125";
    QTest::newRow("type3 input bytes 9999") << 3 << QStringList{"E_PROFIBUS_Slave_Byte_IN=9999"}
                                            << "Error PROFIBUS!! Number Byte IN must be between 0 and 244";
    QTest::newRow("type3 output bytes 300")
        << 3 << QStringList{"CB_PROFIBUS_Slave_Enable_TX=1", "E_PROFIBUS_Slave_Byte_OUT=300"}
        << "Error PROFIBUS!! Enable Tx in M-Bus. N Byte must be between 0 and 244";
    QTest::newRow("type3 output bytes 300 with transmission off")
        << 3 << QStringList{"E_PROFIBUS_Slave_Byte_OUT=300"}
        << "Error PROFIBUS!! Enable Tx in M-Bus. N Byte must be between 0 and 244";
    // The station name goes into the image one byte a character: refused by
    // the field's label, not by the file's element name.
    QTest::newRow("type5 station name with a tab")
        << 5 << QStringList{"E_PROFINET_Name=gate\tway"}
        << "Error PROFINET!! \"PROFINET Name of Station\" holds the control character U+0009, which a station name "
           "cannot hold. Remove it.";
    QTest::newRow("type5 station name with a line feed")
        << 5 << QStringList{"E_PROFINET_Name=gate\nway"}
        << "Error PROFINET!! \"PROFINET Name of Station\" holds the control character U+000A, which a station name "
           "cannot hold. Remove it.";
    QTest::newRow("type5 station name with a line separator")
        << 5 << QStringList{"E_PROFINET_Name=gate\u2028way"}
        << "Error PROFINET!! \"PROFINET Name of Station\" holds the character U+2028, which the device keeps in one "
           "byte: only U+0000 to U+00FF fit. Remove it.";
    QTest::newRow("type5 station name of Latin-1 letters")
        << 5 << QStringList{"E_PROFINET_Name=gar\u00E7on"} << QString();
    QTest::newRow("type3 range ends") << 3
                                      << QStringList{"E_PROFIBUS_Slave_ID_DEV=125", "E_PROFIBUS_Slave_Byte_IN=244",
                                                     "E_PROFIBUS_Slave_Byte_OUT=244"}
                                      << QString();
  }

  void Checks() {
    QFETCH(int, type);
    QFETCH(QStringList, edits);
    QFETCH(QString, message);
    dialogs::Scripted_Scope script;
    TFParGen& w = Open(type);
    const QByteArray before = Par_Gen_File();
    Apply(edits);
    w.Btn_OK->Click();
    if (message.isEmpty()) {
      QCOMPARE(script->messages.size(), size_t(0));
      QVERIFY(!w.isVisible());
      QCOMPARE(w.result(), mrOk);
      return;
    }
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].kind, dialogs::Kind::Error);
    QCOMPARE(script->messages[0].text, message);
    QVERIFY(w.isVisible());
    QCOMPARE(Par_Gen_File(), before);
  }

  // The window shows the file's values; OK writes them back with the edits,
  // and the hidden sync row of type 6 keeps what the file held (as written,
  // hexadecimal included; a time out of range would be refused).
  void Load_And_Save() {
    Override_Device_Type(6);
    Par_Gen_Settings s;
    s.Eth_IP = {"10", "0", "0", "$7"};
    s.CAN_ID_DEV = "0x10";
    s.CAN_BAUD = 3;
    s.CAN_NET_OPE = true;
    s.CANopen_Enable_Sync = true;
    s.CANopen_Sync_Time = "0x9C4";
    Write_Par_Gen(Path_ParGen_XML, s, 6);
    dialogs::Scripted_Scope script;
    window = std::make_unique<TFParGen>();
    window->show();
    QCOMPARE(window->E_EtherNetIP_IP[3]->text(), QString("$7"));
    QCOMPARE(window->E_ID_CANopen->text(), QString("0x10"));
    QCOMPARE(window->Cmb_CANopen_Baud->currentIndex(), 3);
    QVERIFY(window->CB_CANopen_Net_Ope->isChecked());
    QVERIFY(!window->CB_CANopen_Enable_Sync->isVisibleTo(window.get()));
    QVERIFY(!window->Is_Change);
    window->E_MBus_Delay->setText("250");
    window->Btn_OK->Click();
    QCOMPARE(script->messages.size(), size_t(0));
    s.Meter_Req_Delay = "250";
    QCOMPARE(Read_Par_Gen(Path_ParGen_XML, 6), s);
  }

  // Every showing reads the file afresh: a cancelled edit is gone.
  void Cancelled_Edit_Does_Not_Survive() {
    dialogs::Scripted_Scope script;
    TFParGen& w = Open(6);
    w.E_ID_CANopen->setText("99");
    script->message_answers.push_back(dialogs::Yes);
    w.Btn_Cancel->Click();
    QVERIFY(!w.isVisible());
    w.show();
    QCOMPARE(w.E_ID_CANopen->text(), QString("1"));
  }

  // A file cut short: its parse error is shown, then what could be read (the
  // elements complete before the cut), the rest at its defaults. OK asks before
  // replacing the file, No by default: the file stays byte for byte; Yes saves.
  void Damaged_File_Shows_What_Was_Read_And_Ok_Asks() {
    dialogs::Scripted_Scope script;
    Override_Device_Type(6);
    Par_Gen_Settings settings;
    settings.Eth_IP = {"10", "0", "0", "7"};
    settings.CAN_ID_DEV = "9";
    const QByteArray whole = Par_Gen_Text(settings, 6);
    const qsizetype cut_at = whole.indexOf("</Eth_IP4>") + int(strlen("</Eth_IP4>"));
    QVERIFY(cut_at > 20);
    const QByteArray cut = whole.left(cut_at + 9);  // into the next element
    dir->Write("ParGen.xml", cut);
    window = std::make_unique<TFParGen>();
    window->show();
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].kind, dialogs::Kind::Error);
    TFParGen& w = *window;
    QCOMPARE(w.E_EtherNetIP_IP[3]->text(), QString("7"));
    QCOMPARE(w.E_EtherNetIP_IP[0]->text(), QString("10"));
    QCOMPARE(w.E_ID_CANopen->text(), QString("1"));
    w.Btn_OK->Click();
    QCOMPARE(script->messages.size(), size_t(2));
    QCOMPARE(script->messages[1].kind, dialogs::Kind::Confirmation);
    QVERIFY2(script->messages[1].text.contains("could not be read completely"), qPrintable(script->messages[1].text));
    QCOMPARE(script->messages[1].buttons, dialogs::Yes | dialogs::No | dialogs::Default_No);
    QVERIFY(w.isVisible());
    QCOMPARE(Par_Gen_File(), cut);
    script->message_answers.push_back(dialogs::Yes);
    w.Btn_OK->Click();
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(mrOk));
    QCOMPARE(Read_Par_Gen(Path_ParGen_XML, 6).Eth_IP, settings.Eth_IP);
    // Read whole again: no question.
    w.show();
    w.Btn_OK->Click();
    QCOMPARE(script->messages.size(), size_t(3));
    QVERIFY(!w.isVisible());
  }

  // With KELVRA_WALK_DIR set, under xvfb-run: a ParGen.xml cut after its IP
  // element opened with the real message boxes, OK, and Enter on the question:
  // the file stays byte for byte. Every box and step is photographed.
  // With KELVRA_WALK_DIR set, under xvfb-run: a type-5 station name with a
  // character the image cannot hold; OK's refusal, by the field's label,
  // photographed over the window.
  void Walk_Station_Name_Refused() {
    const QString folder = qEnvironmentVariable("KELVRA_WALK_DIR");
    if (folder.isEmpty()) QSKIP("KELVRA_WALK_DIR is not set");
    Box_Walker walker(folder + "/pargen-station");
    TFParGen& w = Open(5);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.E_PROFINET_Name->setText(QStringLiteral("gate\u2028way"));
    w.Btn_OK->Click();
    QCOMPARE(walker.texts.size(), 1);
    QVERIFY(walker.texts[0].contains("\"PROFINET Name of Station\" holds the character U+2028"));
    QVERIFY(w.isVisible());
    w.E_PROFINET_Name->setText(QStringLiteral("gate\tway"));
    w.Btn_OK->Click();
    QCOMPARE(walker.texts.size(), 2);
    QVERIFY(walker.texts[1].contains("holds the control character U+0009"));
  }

  void Walk_Damaged_File() {
    const QString folder = qEnvironmentVariable("KELVRA_WALK_DIR");
    if (folder.isEmpty()) QSKIP("KELVRA_WALK_DIR is not set");
    Box_Walker walker(folder + "/pargen");
    Override_Device_Type(6);
    Par_Gen_Settings settings;
    settings.Eth_IP = {"10", "0", "0", "7"};
    const QByteArray whole = Par_Gen_Text(settings, 6);
    const QByteArray cut = whole.left(whole.indexOf("</Eth_IP4>") + 10 + 9);
    dir->Write("ParGen.xml", cut);
    window = std::make_unique<TFParGen>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    walker.Shot("opened");
    QCOMPARE(walker.texts.size(), 1);
    window->Btn_OK->Click();
    QCOMPARE(walker.texts.size(), 2);
    QVERIFY(walker.texts[1].contains("could not be read completely"));
    QVERIFY(window->isVisible());
    QCOMPARE(Par_Gen_File(), cut);
    walker.Shot("after-no");
  }

  // A file that is not a ParGen.xml of this device (a copy of M_Bus.xml, another
  // root, none of the device's elements), list positions outside their lists, a
  // folder or a FIFO in its place, or a configuration folder that became a file
  // (it read as no file, with the defaults and without a word): named at opening, the fallbacks shown, and
  // OK (a mouse click) asks before replacing it, No by default: the file stays. What no save can replace
  // (a folder, a FIFO, a folder that is a file) OK refuses at once, without the question.
  void Misfit_File_Is_Named_And_Ok_Asks_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("special");
    QTest::addColumn<QStringList>("named");
    QTest::newRow("copy of M_Bus.xml")
        << QByteArray(
               "<M-Bus_Network><Nodo ID_Primary=\"5\"><Variabile Enable=\"1\" Dim=\"0\"/></Nodo>"
               "</M-Bus_Network><!--SW_VERSION = 2.003-->")
        << QString() << QStringList{"is not a communication settings file", "\"M-Bus_Network\""};
    QTest::newRow("other root") << QByteArray("<Settings><CAN_ID_DEV>5</CAN_ID_DEV></Settings>") << QString()
                                << QStringList{"root element is \"Settings\""};
    QTest::newRow("no known element") << QByteArray("<Par_Gen><Colour>red</Colour></Par_Gen>") << QString()
                                      << QStringList{"none of the communication settings"};
    QTest::newRow("lists outside") << Par_Gen_Text(Par_Gen_Settings{}, 6)
                                          .replace("<Meter_Baud>0</Meter_Baud>", "<Meter_Baud>99</Meter_Baud>")
                                          .replace("<CAN_BAUD>8</CAN_BAUD>", "<CAN_BAUD>42</CAN_BAUD>")
                                   << QString()
                                   << QStringList{"M-Bus, \"Baudrate\" is \"99\"", "CANopen, \"Baudrate\" is \"42\"",
                                                  "(0 to 7)", "(0 to 8)"};
    QTest::newRow("folder") << QByteArray() << QString("folder") << QStringList{"is a folder, not a regular file"};
    QTest::newRow("fifo") << QByteArray() << QString("fifo") << QStringList{"is a FIFO, not a regular file"};
    QTest::newRow("configuration folder a file")
        << QByteArray() << QString("folder a file") << QStringList{"is a regular file, not a folder"};
  }
  void Misfit_File_Is_Named_And_Ok_Asks() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, special);
    QFETCH(QStringList, named);
    dialogs::Scripted_Scope script;
    Override_Device_Type(6);
    if (special == "folder")
      QVERIFY(QDir().mkdir(Path_ParGen_XML));
    else if (special == "fifo")
      QCOMPARE(mkfifo(QFile::encodeName(Path_ParGen_XML).constData(), 0600), 0);
    else if (special == "folder a file")
      Path_ParGen_XML = dir->Write("Plant", "kept") + "/ParGen.xml";
    else
      dir->Write("ParGen.xml", bytes);
    window = std::make_unique<TFParGen>();
    window->show();
    TFParGen& w = *window;
    QCOMPARE(script->messages.size(), size_t(1));
    // Values of a settings file are named in a warning; a file that is none is an error.
    QCOMPARE(script->messages[0].kind,
             QTest::currentDataTag() == QByteArray("lists outside") ? dialogs::Kind::Warning : dialogs::Kind::Error);
    for (const QString& part : named)
      QVERIFY2(script->messages[0].text.contains(part), qPrintable(script->messages[0].text));
    const QString path = special == "folder a file" ? QFileInfo(Path_ParGen_XML).path() : Path_ParGen_XML;
    QVERIFY2(script->messages[0].text.contains(path), qPrintable(script->messages[0].text));
    // The fallbacks, never another entry of the list.
    QCOMPARE(w.Cmb_MBus_Baud->currentIndex(), 0);
    QCOMPARE(w.Cmb_CANopen_Baud->currentIndex(), 8);
    QTest::mouseClick(w.Btn_OK, Qt::LeftButton);
    QCOMPARE(script->messages.size(), size_t(2));
    if (special.isEmpty()) {
      QCOMPARE(script->messages[1].kind, dialogs::Kind::Confirmation);
      QCOMPARE(script->messages[1].buttons, dialogs::Yes | dialogs::No | dialogs::Default_No);
    } else {
      // Nothing to ask about: no save can replace it, and OK says so at once.
      QCOMPARE(script->messages[1].kind, dialogs::Kind::Error);
      // In the words of the opening message.
      QVERIFY2(script->messages[1].text.contains(path) && script->messages[1].text.contains(named[0]),
               qPrintable(script->messages[1].text));
    }
    QVERIFY(w.isVisible());
    if (special.isEmpty()) QCOMPARE(Par_Gen_File(), bytes);
    if (special == "fifo") QVERIFY(QFileInfo(Path_ParGen_XML).isFile() == false);
    if (special == "folder a file") QCOMPARE(dir->Read("Plant"), QByteArray("kept"));
  }

  // A sound file of every device type says nothing at opening.
  void Sound_File_Says_Nothing_data() {
    QTest::addColumn<int>("type");
    for (int type = 1; type <= 6; ++type) QTest::newRow(qPrintable(QString("type %1").arg(type))) << type;
  }
  void Sound_File_Says_Nothing() {
    QFETCH(int, type);
    dialogs::Scripted_Scope script;
    Open(type);
    QCOMPARE(script->messages.size(), size_t(0));
    window->Btn_OK->Click();
    QCOMPARE(script->messages.size(), size_t(0));
    QVERIFY(!window->isVisible());
  }

  // With KELVRA_WALK_DIR set, under xvfb-run: a copy of M_Bus.xml as ParGen.xml
  // opened with the real message boxes, then OK and Enter on its question: the
  // file stays byte for byte. Every box and step is photographed.
  void Walk_File_Of_Another_Kind() {
    const QString folder = qEnvironmentVariable("KELVRA_WALK_DIR");
    if (folder.isEmpty()) QSKIP("KELVRA_WALK_DIR is not set");
    Box_Walker walker(folder + "/pargen-other-kind");
    Override_Device_Type(6);
    const QByteArray m_bus =
        "<M-Bus_Network><Nodo ID_Primary=\"5\"><Variabile Enable=\"1\" Dim=\"0\"/></Nodo></M-Bus_Network>";
    dir->Write("ParGen.xml", m_bus);
    window = std::make_unique<TFParGen>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    walker.Shot("opened");
    QCOMPARE(walker.texts.size(), 1);
    QTest::mouseClick(window->Btn_OK, Qt::LeftButton);
    QCOMPARE(walker.texts.size(), 2);
    QVERIFY(window->isVisible());
    QCOMPARE(Par_Gen_File(), m_bus);
    walker.Shot("after-enter");
  }

  // A file whose first element holds others, or no root at all, gives the
  // defaults; nothing of it is taken for a value.
  void Damaged_File_Without_Readable_Elements_Gives_Defaults_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("only the root opened") << QByteArray("<Par_Gen>");
    QTest::newRow("element cut in its text") << QByteArray("<Par_Gen><CAN_ID_DEV>5");
    QTest::newRow("element holding an element") << QByteArray("<Par_Gen><CAN_ID_DEV><x>5</x></CAN_ID_DEV><");
    QTest::newRow("no xml") << QByteArray("garbage");
  }
  void Damaged_File_Without_Readable_Elements_Gives_Defaults() {
    QFETCH(QByteArray, bytes);
    dir->Write("ParGen.xml", bytes);
    const Par_Gen_Load load = Read_Par_Gen_Salvaged(Path_ParGen_XML, 6);
    QVERIFY(!load.Complete());
    QVERIFY(load.settings == Par_Gen_Settings{});
  }

  // Cancel, Escape and the title-bar close box ask with text 467 once
  // something was edited.
  void Cancel_Question_data() {
    QTest::addColumn<bool>("edited");
    QTest::addColumn<QString>("how");  // "button", "escape", "escape in edit", "close"
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");
    QTest::newRow("unedited cancel") << false << "button" << 0 << false << true;
    QTest::newRow("edited cancel no") << true << "button" << int(dialogs::No) << true << false;
    QTest::newRow("edited cancel yes") << true << "button" << int(dialogs::Yes) << true << true;
    QTest::newRow("edited escape no") << true << "escape" << int(dialogs::No) << true << false;
    QTest::newRow("edited escape in edit yes") << true << "escape in edit" << int(dialogs::Yes) << true << true;
    QTest::newRow("check box click counts as edit")
        << false << "click then button" << int(dialogs::No) << true << false;
    QTest::newRow("unedited close box") << false << "close" << 0 << false << true;
    QTest::newRow("edited close box no") << true << "close" << int(dialogs::No) << true << false;
    QTest::newRow("edited close box yes") << true << "close" << int(dialogs::Yes) << true << true;
  }

  void Cancel_Question() {
    QFETCH(bool, edited);
    QFETCH(QString, how);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closed);
    dialogs::Scripted_Scope script;
    TFParGen& w = Open(6);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QByteArray before = Par_Gen_File();
    if (edited) QTest::keyClicks(w.E_MBus_Delay, "5");
    if (answer != 0) script->message_answers.push_back(answer);
    if (how == "button") {
      w.Btn_Cancel->Click();
    } else if (how == "click then button") {
      QTest::mouseClick(w.CB_CANopen_Set_Ope, Qt::LeftButton, {}, QPoint(5, w.CB_CANopen_Set_Ope->height() / 2));
      w.Btn_Cancel->Click();
    } else if (how == "escape") {
      QTest::keyClick(&w, Qt::Key_Escape);
    } else if (how == "escape in edit") {
      QTest::keyClick(w.E_MBus_Delay, Qt::Key_Escape);
    } else {
      // The close request comes from the window system.
      w.windowHandle()->close();
    }
    QCOMPARE(script->messages.size(), size_t(asked ? 1 : 0));
    if (asked) {
      QCOMPARE(script->messages[0].kind, dialogs::Kind::Confirmation);
      QCOMPARE(script->messages[0].text, QString("Do you want to exit without saving changes?"));
      // Enter keeps the window and its edits.
      QCOMPARE(script->messages[0].buttons, dialogs::Yes | dialogs::No | dialogs::Default_No);
    }
    QCOMPARE(!w.isVisible(), closed);
    QCOMPARE(Par_Gen_File(), before);
  }

  // Groups stack from 70 with 6 pixels between them; OK and Cancel sit 13
  // under the last one and the window ends 54 under it.
  void Layout_Per_Type_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("groups");
    QTest::newRow("type1") << 1 << QStringList{"GB_DNET_Slave", "GB_MBus"};
    QTest::newRow("type2") << 2 << QStringList{"GB_EtherNetIP", "GB_MBus"};
    QTest::newRow("type3") << 3 << QStringList{"GB_Select_Device", "GB_PROFIBUS_Slave", "GB_MBus", "GB_EtherNetIP"};
    QTest::newRow("type4") << 4 << QStringList{"GB_Sel_Dev_Wire_Present", "GB_EtherNetIP", "GB_wMBus"};
    QTest::newRow("type5") << 5 << QStringList{"GB_Sel_Dev_Wire_Present", "GB_wMBus", "GB_PROFINET"};
    QTest::newRow("type6") << 6 << QStringList{"GB_MBus", "GB_CANopen", "GB_EtherNetIP"};
  }

  void Layout_Per_Type() {
    QFETCH(int, type);
    QFETCH(QStringList, groups);
    TFParGen& w = Open(type);
    int top = 70;
    for (const QString& name : groups) {
      auto* group = w.findChild<QGroupBox*>(name);
      QVERIFY2(group && group->isVisible(), qPrintable(name));
      QCOMPARE(group->geometry().topLeft(), QPoint(8, top));
      top = group->geometry().bottom() + 1 + 6;
    }
    const int bottom = top - 6;
    int shown = 0;
    for (QGroupBox* group : w.findChildren<QGroupBox*>()) shown += group->isVisible() ? 1 : 0;
    QCOMPARE(shown, int(groups.size()));
    QCOMPARE(w.Btn_OK->y(), bottom + 13);
    QCOMPARE(w.Btn_Cancel->y(), bottom + 13);
    QCOMPARE(w.size(), QSize(312, bottom + 54));
  }

  // The group's height ends 15 under its last control; rows the type does not
  // use are hidden.
  void Group_Heights() {
    TFParGen& w = Open(6);
    QCOMPARE(w.GB_MBus->height(), w.E_MBus_NodeState->geometry().bottom() + 1 + 15);
    QCOMPARE(w.GB_CANopen->height(), w.E_SDO_TO_CANopen->geometry().bottom() + 1 + 15);
    QCOMPARE(w.GB_EtherNetIP->height(), w.E_EtherNetIP_GAT[3]->geometry().bottom() + 1 + 15);
    QVERIFY(!w.E_EtherNetIP_Port->isVisibleTo(&w));
    QVERIFY(!w.Cmb_EtherNetIP_WM->isVisibleTo(&w));
    QCOMPARE(w.GB_EtherNetIP->title(), QString(" Ethernet "));
    window.reset();
    TFParGen& w2 = Open(2);
    QCOMPARE(w2.GB_EtherNetIP->height(), w2.Cmb_EtherNetIP_WM->geometry().bottom() + 1 + 15);
    QVERIFY(w2.E_EtherNetIP_Port->isVisibleTo(&w2));
    QCOMPARE(w2.E_EtherNetIP_Port->text(), QString("44818"));
    QCOMPARE(w2.GB_EtherNetIP->title(), QString(" EtherNet/IP "));
  }

  // The device lists show or hide their dependent group at once.
  void Device_Lists_Move_Groups() {
    TFParGen& w = Open(3);
    w.Cmb_Select_Device->setCurrentIndex(0);
    QVERIFY(!w.GB_EtherNetIP->isVisible());
    const int short_height = w.height();
    w.Cmb_Select_Device->setCurrentIndex(2);
    QVERIFY(w.GB_EtherNetIP->isVisible());
    QCOMPARE(w.GB_EtherNetIP->y(), w.GB_MBus->geometry().bottom() + 1 + 6);
    QVERIFY(w.height() > short_height);
    window.reset();

    TFParGen& w5 = Open(5);
    QVERIFY(!w5.GB_MBus->isVisible());
    w5.Cmb_MBus_On_Wire->setCurrentIndex(1);
    QVERIFY(w5.GB_MBus->isVisible());
    QCOMPARE(w5.GB_MBus->y(), w5.GB_wMBus->geometry().bottom() + 1 + 6);
    QCOMPARE(w5.GB_PROFINET->y(), w5.GB_MBus->geometry().bottom() + 1 + 6);
  }

  // A folded group keeps its caption line only, and stays folded after
  // Cancel and the next showing; unfolding gives its height back.
  void Collapse_Survives_Showings() {
    dialogs::Scripted_Scope script;
    TFParGen& w = Open(6);
    const int full = w.GB_MBus->height();
    auto* collapse = w.GB_MBus->findChild<TZbButton*>("Btn_Collapse_GB_MBus");
    auto* expand = w.GB_MBus->findChild<TZbButton*>("Btn_Expand_GB_MBus");
    QVERIFY(collapse && expand);
    QCOMPARE(collapse->geometry(), QRect(280, 10, 11, 11));
    collapse->Click();
    QCOMPARE(w.GB_MBus->height(), 26);
    QVERIFY(!w.GB_MBus_Visible);
    QVERIFY(!w.Cmb_MBus_Baud->isVisibleTo(&w));
    QVERIFY(expand->isVisibleTo(&w) && !collapse->isVisibleTo(&w));
    QCOMPARE(w.GB_CANopen->y(), 70 + 26 + 6);

    w.Btn_Cancel->Click();
    QVERIFY(!w.isVisible());
    w.show();
    QCOMPARE(w.GB_MBus->height(), 26);
    QCOMPARE(w.GB_CANopen->y(), 70 + 26 + 6);

    expand->Click();
    QVERIFY(w.GB_MBus_Visible);
    QCOMPARE(w.GB_MBus->height(), full);
    QVERIFY(w.Cmb_MBus_Baud->isVisibleTo(&w));
    QCOMPARE(script->messages.size(), size_t(0));
  }

  // "." in an address field is never typed: it moves to the next field, for
  // every type with address fields (type 3's Ethernet group too), so that
  // "127.0.0.1" typed from byte 1 fills the four bytes. From byte 4 it moves
  // to mask byte 1; in gateway byte 4 it only disappears.
  void Dot_Moves_Between_Address_Fields_data() {
    QTest::addColumn<int>("type");
    for (int type : {2, 3, 4, 5, 6}) QTest::newRow(qPrintable(QString("type %1").arg(type))) << type;
  }
  void Dot_Moves_Between_Address_Fields() {
    QFETCH(int, type);
    TFParGen& w = Open(type);
    if (type == 3) w.Cmb_Select_Device->setCurrentIndex(2);
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const TFParGen::Address_Fields& ip = type == 5 ? w.E_IP : w.E_EtherNetIP_IP;
    const TFParGen::Address_Fields& mask = type == 5 ? w.E_SM : w.E_EtherNetIP_SM;
    const TFParGen::Address_Fields& gateway = type == 5 ? w.E_GAT : w.E_EtherNetIP_GAT;
    QVERIFY(ip[0]->isVisible());
    QTest::mouseClick(ip[0], Qt::LeftButton);
    QTest::keyClick(ip[0], Qt::Key_A, Qt::ControlModifier);
    for (const QChar c : QString("127.0.0.1")) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    QCOMPARE((QStringList{ip[0]->text(), ip[1]->text(), ip[2]->text(), ip[3]->text()}),
             (QStringList{"127", "0", "0", "1"}));
    QCOMPARE(QApplication::focusWidget(), ip[3]);
    QTest::keyClick(ip[3], '.');
    QCOMPARE(QApplication::focusWidget(), mask[0]);
    gateway[3]->setFocus();
    const QString last = gateway[3]->text();
    QTest::keyClick(gateway[3], '.');
    QCOMPARE(gateway[3]->text(), last);
    QCOMPARE(QApplication::focusWidget(), gateway[3]);
    QVERIFY(w.Is_Change);
  }

  // Ticking the automatic count fills the byte count from M_Bus.xml (the bytes
  // its image places with the window's settings: the wired node only with the
  // wired port) and disables the field; unticking enables it again with the
  // count kept.
  void Automatic_Byte_Count() {
    dialogs::Scripted_Scope script;
    TFParGen& w = Open(5);
    QFile::copy(Test_Data("par_gen_window/m_bus_one_node.xml"), Path_M_Bus_XML);
    w.Cmb_MBus_On_Wire->setCurrentIndex(1);
    QTest::mouseClick(w.CB_Auto_Calc_Byte, Qt::LeftButton, {}, QPoint(5, w.CB_Auto_Calc_Byte->height() / 2));
    QVERIFY(w.CB_Auto_Calc_Byte->isChecked());
    QCOMPARE(w.E_NB_OUT_PROFINET->text(), QString("16"));
    QVERIFY(!w.E_NB_OUT_PROFINET->isEnabled());
    QVERIFY(w.Is_Change);
    QTest::mouseClick(w.CB_Auto_Calc_Byte, Qt::LeftButton, {}, QPoint(5, w.CB_Auto_Calc_Byte->height() / 2));
    QVERIFY(w.E_NB_OUT_PROFINET->isEnabled());
    QCOMPARE(w.E_NB_OUT_PROFINET->text(), QString("16"));

    QFile::remove(Path_M_Bus_XML);
    QTest::mouseClick(w.CB_Auto_Calc_Byte, Qt::LeftButton, {}, QPoint(5, w.CB_Auto_Calc_Byte->height() / 2));
    QCOMPARE(w.E_NB_OUT_PROFINET->text(), QString("1"));
    QCOMPARE(script->messages.size(), size_t(0));

    // Saved with the count, and the next showing takes the count afresh.
    w.Btn_OK->Click();
    QVERIFY(!w.isVisible());
    QCOMPARE(Read_Par_Gen(Path_ParGen_XML, 5).PROFINET_NB_OUT, QString("1"));
    QFile::copy(Test_Data("par_gen_window/m_bus_one_node.xml"), Path_M_Bus_XML);
    window = std::make_unique<TFParGen>();
    window->show();
    QVERIFY(window->CB_Auto_Calc_Byte->isChecked());
    QCOMPARE(window->E_NB_OUT_PROFINET->text(), QString("16"));
    QVERIFY(!window->E_NB_OUT_PROFINET->isEnabled());
  }

  // The program keeps one window: a showing that finds the box still ticked
  // from the last one takes the count afresh too, as the network may have
  // grown meanwhile (ticked first, the network typed afterwards).
  void Automatic_Byte_Count_Afresh_At_Every_Showing() {
    dialogs::Scripted_Scope script;
    TFParGen& w = Open(5);
    w.Cmb_MBus_On_Wire->setCurrentIndex(1);
    QTest::mouseClick(w.CB_Auto_Calc_Byte, Qt::LeftButton, {}, QPoint(5, w.CB_Auto_Calc_Byte->height() / 2));
    QCOMPARE(w.E_NB_OUT_PROFINET->text(), QString("1"));
    w.Btn_OK->Click();
    QVERIFY(!w.isVisible());

    QFile::copy(Test_Data("par_gen_window/m_bus_one_node.xml"), Path_M_Bus_XML);
    w.show();
    QVERIFY(w.CB_Auto_Calc_Byte->isChecked());
    QCOMPARE(w.E_NB_OUT_PROFINET->text(), QString("16"));
    QVERIFY(!w.E_NB_OUT_PROFINET->isEnabled());
    QVERIFY(!w.Is_Change);
    w.Btn_OK->Click();
    QCOMPARE(Read_Par_Gen(Path_ParGen_XML, 5).PROFINET_NB_OUT, QString("16"));

    // Turned off in the file: the field is the typed count again.
    Par_Gen_Settings typed = Read_Par_Gen(Path_ParGen_XML, 5);
    typed.PROFINET_AUTO_CALC_BYTE = false;
    typed.PROFINET_NB_OUT = QStringLiteral("40");
    Write_Par_Gen(Path_ParGen_XML, typed, 5);
    w.show();
    QVERIFY(!w.CB_Auto_Calc_Byte->isChecked());
    QVERIFY(w.E_NB_OUT_PROFINET->isEnabled());
    QCOMPARE(w.E_NB_OUT_PROFINET->text(), QString("40"));
    QCOMPARE(script->messages.size(), size_t(0));
  }

  // The count is the image's with the wired port the list shows: changing the
  // list with the box ticked counts afresh (the wired node in or out).
  void Automatic_Byte_Count_Follows_The_Wired_Port() {
    dialogs::Scripted_Scope script;
    TFParGen& w = Open(5);
    QFile::copy(Test_Data("par_gen_window/m_bus_one_node.xml"), Path_M_Bus_XML);
    w.Cmb_MBus_On_Wire->setCurrentIndex(1);
    QTest::mouseClick(w.CB_Auto_Calc_Byte, Qt::LeftButton, {}, QPoint(5, w.CB_Auto_Calc_Byte->height() / 2));
    QCOMPARE(w.E_NB_OUT_PROFINET->text(), QString("16"));
    w.Cmb_MBus_On_Wire->setCurrentIndex(0);
    QCOMPARE(w.E_NB_OUT_PROFINET->text(), QString("1"));
    w.Cmb_MBus_On_Wire->setCurrentIndex(1);
    QCOMPARE(w.E_NB_OUT_PROFINET->text(), QString("16"));
    // Unticked, the field is the user's: the list leaves it alone.
    QTest::mouseClick(w.CB_Auto_Calc_Byte, Qt::LeftButton, {}, QPoint(5, w.CB_Auto_Calc_Byte->height() / 2));
    w.E_NB_OUT_PROFINET->setText("40");
    w.Cmb_MBus_On_Wire->setCurrentIndex(0);
    QCOMPARE(w.E_NB_OUT_PROFINET->text(), QString("40"));
    QCOMPARE(script->messages.size(), size_t(0));
  }

  // Single Slave counts nothing automatically: switching to it with the box
  // ticked is refused as ticking it there is, and the field is the user's again.
  void Automatic_Byte_Count_Ends_With_Single_Slave() {
    dialogs::Scripted_Scope script;
    TFParGen& w = Open(5);
    QFile::copy(Test_Data("par_gen_window/m_bus_one_node.xml"), Path_M_Bus_XML);
    w.Cmb_MBus_On_Wire->setCurrentIndex(1);
    QTest::mouseClick(w.CB_Auto_Calc_Byte, Qt::LeftButton, {}, QPoint(5, w.CB_Auto_Calc_Byte->height() / 2));
    QCOMPARE(w.E_NB_OUT_PROFINET->text(), QString("16"));
    w.Cmb_PROFINET_WM->setCurrentIndex(1);
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].text, Lang(859));
    QVERIFY(!w.CB_Auto_Calc_Byte->isChecked());
    QVERIFY(w.E_NB_OUT_PROFINET->isEnabled());
    w.Btn_OK->Click();
    QVERIFY(!Read_Par_Gen(Path_ParGen_XML, 5).PROFINET_AUTO_CALC_BYTE);
  }

  void Automatic_Byte_Count_Refused_In_Single_Slave() {
    dialogs::Scripted_Scope script;
    TFParGen& w = Open(5);
    w.Cmb_PROFINET_WM->setCurrentIndex(1);
    QTest::mouseClick(w.CB_Auto_Calc_Byte, Qt::LeftButton, {}, QPoint(5, w.CB_Auto_Calc_Byte->height() / 2));
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].kind, dialogs::Kind::Error);
    QCOMPARE(script->messages[0].text, Lang(859));
    QVERIFY(!Lang(859).trimmed().isEmpty());
    QVERIFY(!w.CB_Auto_Calc_Byte->isChecked());
    QVERIFY(w.E_NB_OUT_PROFINET->isEnabled());
  }

  // A variable whose size is not a number stops the count: its error shows,
  // the box stays ticked and the field disabled with its old text.
  void Automatic_Byte_Count_Failure() {
    dialogs::Scripted_Scope script;
    TFParGen& w = Open(5);
    dir->Write("M_Bus.xml",
               "<M-Bus_Network><Nodo Descrizione=\"n\"><Variabile Desc=\"v\" Enable=\"1\" Type=\"0\" "
               "Fun_Field=\"0\" Dim=\"big\"/>"
               "</Nodo></M-Bus_Network>");
    w.E_NB_OUT_PROFINET->setText("77");
    QTest::mouseClick(w.CB_Auto_Calc_Byte, Qt::LeftButton, {}, QPoint(5, w.CB_Auto_Calc_Byte->height() / 2));
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].kind, dialogs::Kind::Error);
    QVERIFY(script->messages[0].text.contains("big"));
    QVERIFY(w.CB_Auto_Calc_Byte->isChecked());
    QVERIFY(!w.E_NB_OUT_PROFINET->isEnabled());
    QCOMPARE(w.E_NB_OUT_PROFINET->text(), QString("77"));
  }

  // The count goes into the file as a typed number does: one beyond the range
  // is refused at OK in words that say it was counted, and nothing is written.
  void Automatic_Byte_Count_Beyond_The_Range() {
    dialogs::Scripted_Scope script;
    TFParGen& w = Open(5);
    const QByteArray before = Par_Gen_File();
    QByteArray variables;
    for (int i = 0; i < 200; ++i)
      variables += "<Variabile Desc=\"v\" Enable=\"1\" Type=\"0\" Fun_Field=\"0\" Dim=\"3\"/>";
    dir->Write("M_Bus.xml", "<M-Bus_Network><Nodo Descrizione=\"n\">" + variables + "</Nodo></M-Bus_Network>");
    w.Cmb_MBus_On_Wire->setCurrentIndex(1);
    QTest::mouseClick(w.CB_Auto_Calc_Byte, Qt::LeftButton, {}, QPoint(5, w.CB_Auto_Calc_Byte->height() / 2));
    const QString count = w.E_NB_OUT_PROFINET->text();
    QVERIFY2(count.toInt() > 1439, qPrintable(count));
    w.Btn_OK->Click();
    QVERIFY(w.isVisible());
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].kind, dialogs::Kind::Error);
    const QString text = script->messages[0].text;
    QVERIFY2(text.startsWith(Lang(1428)), qPrintable(text));
    QVERIFY2(text.contains("automatic byte count of the M-Bus network: " + count), qPrintable(text));
    QVERIFY2(text.contains(Lang(1409)), qPrintable(text));
    QCOMPARE(Par_Gen_File(), before);
  }

  // A file that cannot be replaced keeps the window open with its error.
  void Failed_Save_Keeps_Window_Open() {
    dialogs::Scripted_Scope script;
    TFParGen& w = Open(6);
    Path_ParGen_XML = dir->File("missing_folder/ParGen.xml");
    w.Btn_OK->Click();
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].kind, dialogs::Kind::Error);
    QVERIFY(script->messages[0].text.contains("ParGen.xml"));
    QVERIFY(w.isVisible());
  }

  void Screenshots() {
    const QString folder = qEnvironmentVariable("KELVRA_SCREENSHOTS");
    if (folder.isEmpty()) QSKIP("set KELVRA_SCREENSHOTS to a folder to save pictures of the window");
    for (int type = 1; type <= 6; ++type) {
      TFParGen& w = Open(type);
      if (type == 3) w.Cmb_Select_Device->setCurrentIndex(2);
      if (type == 4 || type == 5) w.Cmb_MBus_On_Wire->setCurrentIndex(1);
      QVERIFY(QTest::qWaitForWindowExposed(&w));
      w.grab().save(QStringLiteral("%1/par_gen_type%2.png").arg(folder).arg(type));
      if (type == 6) {
        w.GB_CANopen->findChild<TZbButton*>("Btn_Collapse_GB_CANopen")->Click();
        w.grab().save(QStringLiteral("%1/par_gen_type6_folded.png").arg(folder));
      }
      window.reset();
    }
    // Type 5 with the automatic count ticked over a network: the count is the image's.
    QFile::copy(Test_Data("par_gen_window/m_bus_one_node.xml"), Path_M_Bus_XML);
    TFParGen& w = Open(5);
    w.Cmb_MBus_On_Wire->setCurrentIndex(1);
    QTest::mouseClick(w.CB_Auto_Calc_Byte, Qt::LeftButton, {}, QPoint(5, w.CB_Auto_Calc_Byte->height() / 2));
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.grab().save(QStringLiteral("%1/par_gen_type5_auto_count.png").arg(folder));
    window.reset();
  }
};

QTEST_MAIN(ParGenWindowTest)
#include "par_gen_window_test.moc"
