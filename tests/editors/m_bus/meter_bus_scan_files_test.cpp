// The "M-Bus Network" window over the files the program writes itself: the
// scan's Save Conf. of device types 1 and 2 (its legacy ID beside both IDs,
// by primary and by secondary address, one scan appended to another), a file
// brought in with Import Network, and the window's own. An untouched OK
// leaves each byte for byte; the window shows both IDs of a scanned meter and,
// once the network is changed, writes both back.
#include <QLineEdit>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "controls/zb_button.h"
#include "editors/files/m_bus_network_file.h"
#include "editors/m_bus/meter_bus_folder.h"
#include "editors/m_bus/meter_bus_window.h"
#include "platform/dialogs.h"
#include "platform/xml_document.h"
#include "scan/decode/slave_mbus.h"
#include "scan/engine/save_conf_xml.h"
#include "shell/core/lang_table.h"
#include "support/m_bus_meters.h"
#include "support/temp_dir.h"

namespace {

std::unique_ptr<TSlave_MBus> Meter(uint16_t primary, const char* secondary) {
  auto m = std::make_unique<TSlave_MBus>();
  m->Primary_Addresss = primary;
  m->Secondary_Addresss = QString::fromLatin1(secondary);
  m->descManufacture = QStringLiteral("ABC");
  auto v = std::make_unique<TVariable_MBus>();
  v->dimension = 4;  // 32-bit integer
  v->type_data = 2;
  v->Set_Texts(QStringLiteral("Volume m3"), QString());
  m->List_Var.push_back(std::move(v));
  return m;
}

// One Save Conf. of the scan's window for device types 1 and 2 (scan device
// code 10): the meters found, scanned by primary (0) or secondary (1) address.
void Save_Conf(const QString& file, int id_type, bool append, std::vector<std::pair<uint16_t, const char*>> meters) {
  TList_Slave_MBus list;
  for (const auto& [primary, secondary] : meters) list.push_back(Meter(primary, secondary));
  TSaveConfXML conf;
  conf.Append = append ? 1 : 0;
  conf.XML_Code_Dev = 10;
  conf.Mod_Start = 1;
  conf.Node_ID_Type = id_type;
  conf.Cut_After = 3;
  conf.File_Name = file;
  if (!Save_XML_Conf_Wired(list, conf, false)) qWarning("Save Conf. saved nothing");
}

struct Scan {
  int id_type;
  std::vector<std::pair<uint16_t, const char*>> meters;
};

}  // namespace

class MeterBusScanFilesTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Temp_Dir> dir;
  std::unique_ptr<TFMeter_Bus> window;

  void Write_Scans(const std::vector<Scan>& scans) {
    bool append = false;
    for (const Scan& scan : scans) {
      Save_Conf(Path_M_Bus_XML, scan.id_type, append, scan.meters);
      append = true;
    }
  }

 private Q_SLOTS:
  void initTestCase() { Load_Default_Texts(); }
  void init() { dir = New_Meter_Bus_Folder(); }
  void cleanup() { Close_Meter_Bus(window); }

  void untouched_ok_keeps_the_file_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("source");
    QTest::newRow("type 1, Save Conf. by primary address") << 1 << "primary";
    QTest::newRow("type 1, Save Conf. by secondary address") << 1 << "secondary";
    QTest::newRow("type 2, Save Conf. by primary address") << 2 << "primary";
    QTest::newRow("type 2, Save Conf. by secondary address") << 2 << "secondary";
    QTest::newRow("type 2, primary scan, secondary scan appended") << 2 << "both";
    QTest::newRow("type 2, Import Network of a Save Conf. file") << 2 << "import";
    QTest::newRow("type 2, the window's own file") << 2 << "window";
    QTest::newRow("type 6, the window's own file") << 6 << "window";
  }
  void untouched_ok_keeps_the_file() {
    QFETCH(int, type);
    QFETCH(QString, source);
    dialogs::Scripted_Scope script;
    const Scan primary{0, {{3, "12345678"}, {17, "12399999"}}};
    const Scan secondary{1, {{18, "12399998"}, {4, "22334455"}}};
    if (source == "primary") Write_Scans({primary});
    if (source == "secondary") Write_Scans({secondary});
    if (source == "both") Write_Scans({primary, secondary});
    if (source == "window")
      Write_M_Bus_Network(Path_M_Bus_XML, {Numbered_Meter(0, false), Numbered_Meter(1, false)}, type);
    const QString imported = dir->File("scanned.xml");
    if (source == "import") {
      Save_Conf(imported, 0, false, {{3, "12345678"}});
      Save_Conf(imported, 1, true, {{18, "12399999"}});
      Write_Scans({primary});
    }
    const QByteArray before = dir->Read(source == "import" ? "scanned.xml" : "M_Bus.xml");
    QVERIFY(!before.isEmpty());
    window = Open_Meter_Bus(type);
    if (source == "import") {
      script->file_answers = {imported};
      script->message_answers = {dialogs::Yes};  // overwrite the network
      window->Btn_ImportNet->Click();
    }
    script->messages.clear();
    window->ZbButton2->Click();
    QVERIFY2(!window->isVisible(), qPrintable(script->messages.empty() ? QString() : script->messages[0].text));
    QCOMPARE(dir->Read("M_Bus.xml"), before);
  }

  // Both IDs of every scanned meter are shown and, once the network is changed
  // and saved, written back as the scan wrote them.
  void scanned_ids_are_kept_data() {
    QTest::addColumn<int>("type");
    QTest::newRow("type 1") << 1;
    QTest::newRow("type 2") << 2;
  }
  void scanned_ids_are_kept() {
    QFETCH(int, type);
    dialogs::Scripted_Scope script;
    Write_Scans({{0, {{3, "12345678"}, {17, "12399999"}}}, {1, {{18, "12399998"}}}});
    window = Open_Meter_Bus(type);
    struct Ids {
      const char* primary;
      const char* secondary;
    };
    const Ids expected[] = {{"3", "12345678"}, {"17", "12399999"}, {"18", "12399998"}};
    for (int n = 0; n < 3; ++n) {
      QTreeWidgetItem* item = window->NODE_ORIG->child(n);
      window->TW->setCurrentItem(item);
      item->setSelected(true);
      QCOMPARE(window->E_ID_Primary->text(), QString(expected[n].primary));
      QCOMPARE(window->E_ID_Secondary->text(), QString(expected[n].secondary));
    }
    // MODIFY NODE over the last node's page as shown: a change of the network.
    script->messages.clear();
    window->btn_Add_Node->Click();
    QCOMPARE(script->messages.size(), size_t(0));
    window->ZbButton2->Click();
    QVERIFY(!window->isVisible());
    Xml_Document saved;
    saved.Load_File(Path_M_Bus_XML);
    int n = 0;
    for (Xml_Node node = saved.Root().First_Child(); !node.Is_Null(); node = node.Next_Sibling(), ++n) {
      QVERIFY(n < 3);
      QCOMPARE(node.Find_Attribute("ID_Primary").value_or("<none>"), QString(expected[n].primary));
      QCOMPARE(node.Find_Attribute("ID_Secondary").value_or("<none>"), QString(expected[n].secondary));
    }
    QCOMPARE(n, 3);
  }
};

QTEST_MAIN(MeterBusScanFilesTest)
#include "meter_bus_scan_files_test.moc"
