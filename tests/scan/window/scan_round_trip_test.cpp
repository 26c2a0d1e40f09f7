// A network written by a scan, opened in the M-Bus editor and saved with OK
// unchanged keeps its values: the seven sample meters of gateway-sim, scanned by
// primary address through the Scan & Decode window against the simulator.
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "controls/zb_button.h"
#include "editors/m_bus/meter_bus_window.h"
#include "platform/dialogs.h"
#include "platform/xml_document.h"
#include "scan/decode/slave_lists.h"
#include "scan/simulator_process.h"
#include "scan/window/scan_decode_window.h"
#include "shell/core/device_profile.h"
#include "shell/core/globals.h"
#include "shell/core/lang_table.h"
#include "support/box_walker.h"
#include "support/hung_limit.h"
#include "support/temp_dir.h"

namespace {

class Fast_Sleeper : public Interruptible_Sleeper {
 public:
  void Sleep(int ms) override { Interruptible_Sleeper::Sleep(ms > 0 ? std::max(1, ms / 50) : 0); }
};

bool Wait_For(const std::function<bool()>& ready, int limit_ms = test_limits::kHung_Ms) {
  QElapsedTimer clock;
  clock.start();
  while (!ready()) {
    if (clock.elapsed() > limit_ms) return false;
    QTest::qWait(10);
  }
  return true;
}

// The values both dialects carry, node by node: what the round trip must keep.
const char* const kNode_Values[] = {"ID_Primary",   "ID_Secondary", "Node_ID_Type", "Descrizione",
                                    "Send_SND_NKE", "Reset_App",    "Cut_After"};
const char* const kVariable_Values[] = {"Desc",      "Type",   "VIF_ASCII", "Fun_Field", "Length", "Dim",     "Unit",
                                        "StoNumber", "Tariff", "VIFE",      "BCDtoINT",  "SWAP",   "Position"};

// An attribute's text; "(none)" when the element does not carry it.
QString Text(const Xml_Node& element, const char* name) {
  return element.Find_Attribute(QLatin1String(name)).value_or(QStringLiteral("(none)"));
}

// One line per value: "node 3 Cut_After=2", "node 3 variable 1 Dim=2"; the enable
// flag under one name for both dialects.
QStringList Values(const QString& path) {
  Xml_Document doc;
  doc.Load_File(path);
  QStringList lines;
  int n = 0;
  for (Xml_Node nodo = doc.Root().First_Child(); !nodo.Is_Null(); nodo = nodo.Next_Sibling()) {
    if (!nodo.Is_Element()) continue;
    ++n;
    const QString node = QStringLiteral("node %1 ").arg(n);
    const auto enabled = nodo.Find_Attribute("Enable_Node");
    lines << node + "enabled=" + enabled.value_or(Text(nodo, "Node_Enable"));
    for (const char* name : kNode_Values) lines << node + name + "=" + Text(nodo, name);
    int v = 0;
    for (Xml_Node var = nodo.First_Child(); !var.Is_Null(); var = var.Next_Sibling()) {
      const QString variable = node + QStringLiteral("variable %1 ").arg(++v);
      lines << variable + "Enable=" + Text(var, "Enable");
      for (const char* name : kVariable_Values) lines << variable + name + "=" + Text(var, name);
    }
  }
  return lines;
}

void Click_Node(TFMeter_Bus& editor, int node) {
  QTreeWidgetItem* item = editor.NODE_ORIG->child(node);
  editor.TW->setCurrentItem(item);
  item->setSelected(true);
}

}  // namespace

class ScanRoundTripTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    Load_Default_Texts();
    SW_Code = "SW58221";
    Override_Device_Type(6);
  }

  void Scan_Then_Editor_Ok_Keeps_The_Values() {
    Temp_Dir dir;
    Path_ParGen_XML = dir.File("ParGen.xml");
    Path_M_Bus_XML = dir.File("M_Bus.xml");
    Active_Conf_Dir = dir.Path();
    // The sample file by the folder the build was made from; a simulator that does not
    // start fails this test alone.
    std::unique_ptr<Simulator_Process> sim;
    try {
      sim = std::make_unique<Simulator_Process>(
          QStringLiteral(GATEWAY_SIM),
          QStringList{"--meters", QStringLiteral(KELVRA_SOURCE_DIR "/tools/gateway-sim/sample-seven-meters.txt")});
    } catch (const std::exception& e) {
      QFAIL(e.what());
    }
    dialogs::Scripted_Scope script;
    {
      Scan_Platform platform;
      platform.sleeper = std::make_shared<Fast_Sleeper>();
      platform.gateway_command_port = sim->Port();
      TFScanDecode scan(nullptr, std::move(platform));
      scan.XML_Code_Dev = 19;
      scan.FileName_MBus = Path_M_Bus_XML;
      scan.show();
      const char* parts[] = {"127", "0", "0", "1"};
      for (int i = 0; i < 4; ++i) scan.E_IP[size_t(i)]->setText(parts[i]);
      scan.Btn_StartScan->Click();
      QVERIFY(Wait_For([&] { return scan.State() != 2; }));
      QCOMPARE(scan.State(), 3);
      QCOMPARE(List_Slave_MBus.size(), size_t(7));
      scan.Btn_SaveConf->Click();
      QCOMPARE(script->messages.size(), size_t(1));
      // Meter 4's manufacturer-specific records (type 65535) are outside the type list:
      // they are left out and named after the saved text, the rest is saved.
      const QString& saved_text = script->messages[0].text;
      QVERIFY2(saved_text.startsWith(Lang(730) + "\n\n"), qPrintable(saved_text));
      QVERIFY2(saved_text.contains("primary address 4") && saved_text.contains("its record 17, \""),
               qPrintable(saved_text));
      Clear_Slave_List(List_Slave_MBus);
    }
    const QStringList scanned = Values(Path_M_Bus_XML);
    // The scan window's "Cut After 3" is the editor's "3 frames".
    QVERIFY(scanned.contains("node 1 Cut_After=2"));
    QVERIFY(scanned.contains("node 4 ID_Secondary=50002E5"));

    TFMeter_Bus editor;
    editor.show();
    QCOMPARE(editor.CB_Cut_After->itemText(editor.Editor.Nodi_List[0].Cut_After), QStringLiteral("3"));
    // The non-BCD secondary ID of a node addressed by its primary ID is kept as the
    // scan wrote it: nothing to warn of.
    QCOMPARE(script->messages.size(), size_t(1));
    Click_Node(editor, 3);
    QCOMPARE(editor.E_ID_Secondary->text(), QStringLiteral("050002E5"));
    editor.ZbButton2->Click();
    QVERIFY(!editor.isVisible());
    QCOMPARE(script->messages.size(), size_t(1));

    QStringList saved = Values(Path_M_Bus_XML);
    QCOMPARE(saved.size(), scanned.size());
    // Every value as the scan wrote it.
    QStringList changed;
    for (int i = 0; i < saved.size(); ++i)
      if (saved[i] != scanned[i]) changed << scanned[i] + " -> " + saved[i];
    QCOMPARE(changed, QStringList{});
  }

  // Device type 2 as its user goes: a scan by primary address saved with Save
  // Conf., the network looked at in M-Bus Access and closed with OK untouched,
  // a scan by secondary address saved onto it. The file keeps every byte
  // through the OK, both IDs of each meter, and one node per meter. With
  // KELVRA_WALK_DIR set, under xvfb-run: the program's own boxes, each
  // photographed and answered with Enter, and the windows photographed.
  void Type_2_Scan_Save_Look_Ok_Scan_Again() {
    Override_Device_Type(2);
    Temp_Dir dir;
    Path_ParGen_XML = dir.File("ParGen.xml");
    Path_M_Bus_XML = dir.File("M_Bus.xml");
    Active_Conf_Dir = dir.Path();
    std::unique_ptr<Simulator_Process> sim;
    try {
      sim = std::make_unique<Simulator_Process>(
          QStringLiteral(GATEWAY_SIM),
          QStringList{"--meters", QStringLiteral(KELVRA_SOURCE_DIR "/tools/gateway-sim/sample-meters.txt")});
    } catch (const std::exception& e) {
      QFAIL(e.what());
    }
    const QString folder = qEnvironmentVariable("KELVRA_WALK_DIR");
    std::unique_ptr<Box_Walker> walker;
    std::unique_ptr<dialogs::Scripted_Scope> script;
    if (folder.isEmpty()) {
      script = std::make_unique<dialogs::Scripted_Scope>();
      (*script)->message_answers = {dialogs::Ok, dialogs::Ok, dialogs::Yes, dialogs::Ok};
    } else {
      walker = std::make_unique<Box_Walker>(folder + "/type2-scan-ok-scan");
    }
    const auto boxes = [&] { return walker ? walker->texts.size() : qsizetype((*script)->messages.size()); };
    const auto box = [&](qsizetype i) { return walker ? walker->texts[i] : (*script)->messages[size_t(i)].text; };
    Scan_Platform platform;
    platform.sleeper = std::make_shared<Fast_Sleeper>();
    platform.gateway_command_port = sim->Port();
    TFScanDecode scan(nullptr, std::move(platform));
    scan.XML_Code_Dev = 10;
    scan.FileName_MBus = Path_M_Bus_XML;
    scan.show();
    const char* parts[] = {"127", "0", "0", "1"};
    for (int i = 0; i < 4; ++i) scan.E_IP[size_t(i)]->setText(parts[i]);
    const auto scan_by = [&](int by) {
      scan.CB_ScanBy->setCurrentIndex(by);
      if (scan.State() != 1) scan.Btn_NewScan->Click();
      scan.Btn_StartScan->Click();
      QVERIFY(Wait_For([&] { return scan.State() != 2; }));
      QCOMPARE(scan.State(), 3);
    };
    scan_by(0);
    QCOMPARE(List_Slave_MBus.size(), size_t(3));
    if (walker) walker->Shot("primary-scan");
    scan.Btn_SaveConf->Click();
    QTRY_COMPARE(boxes(), qsizetype(1));
    QCOMPARE(box(0), Lang(730));
    const QByteArray saved = dir.Read("M_Bus.xml");

    {
      TFMeter_Bus editor;
      editor.show();
      QVERIFY(QTest::qWaitForWindowExposed(&editor));
      QCOMPARE(editor.NODE_ORIG->childCount(), 3);
      Click_Node(editor, 0);
      QCOMPARE(editor.E_ID_Primary->text(), QStringLiteral("3"));
      QCOMPARE(editor.E_ID_Secondary->text(), QStringLiteral("12345678"));
      if (walker) walker->Shot("m-bus-access-meter-3");
      Click_Node(editor, 1);
      QCOMPARE(editor.E_ID_Primary->text(), QStringLiteral("17"));
      QCOMPARE(editor.E_ID_Secondary->text(), QStringLiteral("12399999"));
      if (walker) walker->Shot("m-bus-access-meter-17");
      editor.ZbButton2->Click();
      QVERIFY(!editor.isVisible());
    }
    QCOMPARE(boxes(), qsizetype(1));
    QCOMPARE(dir.Read("M_Bus.xml"), saved);

    // The same meters by their numbers (the meters at 3 and 42 share theirs,
    // which the scan names): the file holds them already.
    scan_by(1);
    QTRY_COMPARE(boxes(), qsizetype(2));
    QVERIFY2(box(1).contains("12345678"), qPrintable(box(1)));
    QCOMPARE(List_Slave_MBus.size(), size_t(1));
    if (walker) walker->Shot("secondary-scan");
    scan.Btn_SaveConf->Click();
    QTRY_VERIFY(boxes() >= 3);
    QCOMPARE(box(2), Lang(737));
    QTRY_COMPARE(boxes(), qsizetype(4));
    QVERIFY2(box(3).contains("already"), qPrintable(box(3)));
    QCOMPARE(dir.Read("M_Bus.xml"), saved);
    Xml_Document file;
    file.Load_File(Path_M_Bus_XML);
    QStringList ids;
    for (Xml_Node n = file.Root().First_Child(); !n.Is_Null(); n = n.Next_Sibling())
      ids << Text(n, "ID_Primary") + "/" + Text(n, "ID_Secondary");
    QCOMPARE(ids, QStringList({"3/12345678", "17/12399999", "42/12345678"}));
    Clear_Slave_List(List_Slave_MBus);
    Override_Device_Type(6);
  }
};

QTEST_MAIN(ScanRoundTripTest)
#include "scan_round_trip_test.moc"
