// Network files written by each gateway model, opened, imported and confirmed
// untouched in every other model: a wireless meter is named as one at opening
// and at import, OK asks before saving it (No, the default, leaves the file as
// it was) and then keeps it a wireless meter with its address, and the compile
// of a wired-only model refuses it rather than poll its primary ID on the wire.
// An MBus_Type that is no number keeps its text in the wireless models too.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "controls/zb_button.h"
#include "editors/files/m_bus_network_file.h"
#include "editors/m_bus/meter_bus_folder.h"
#include "editors/m_bus/meter_bus_window.h"
#include "editors/par_gen/new_id_node.h"
#include "outputs/compiler/image_compiler.h"
#include "outputs/descriptions/gsd_writer.h"
#include "platform/dialogs.h"
#include "platform/xml_document.h"
#include "shell/core/lang_table.h"
#include "support/box_walker.h"
#include "support/m_bus_meters.h"
#include "support/temp_dir.h"

namespace {

bool Is_Wireless_Model(int type) { return type == 4 || type == 5; }

// The network a model writes: a wired node at primary 5 and, in the wireless
// models, a wireless meter at address 12345678 with its key and RSSI.
QByteArray Network_Of(int type) {
  std::vector<TNodo> nodes;
  TNodo wired = Numbered_Meter(4, false);
  wired.Node_ID_Type = 0;
  nodes.push_back(wired);
  if (Is_Wireless_Model(type)) {
    TNodo meter = Numbered_Meter(0, true);
    meter.wMBus_Add = QStringLiteral("12345678");
    meter.wMBus_En_Key = 1;
    for (int i = 0; i < 16; ++i) meter.wMBus_Key[size_t(i)] = QString::number(i + 1);
    meter.RSSI = 1;
    nodes.push_back(meter);
  }
  return M_Bus_Network_Text(nodes, type);
}

// Each node's kind and address as the wireless models read the file: "wireless
// 12345678" or "wired 5".
QStringList Kinds(const QByteArray& text) {
  Xml_Document doc;
  doc.Load_Text(text);
  QStringList kinds;
  for (Xml_Node node = doc.Root().First_Child(); !node.Is_Null(); node = node.Next_Sibling()) {
    const QString mbus_type = node.Find_Attribute(QStringLiteral("MBus_Type")).value_or(QStringLiteral("<none>"));
    if (mbus_type != QLatin1String("<none>") && mbus_type != QLatin1String("1"))
      kinds << QStringLiteral("MBus_Type %1 at %2, key %3, RSSI %4")
                   .arg(mbus_type, node.Find_Attribute(QStringLiteral("wMBus_Add")).value_or(QString()),
                        node.Find_Attribute(QStringLiteral("wMBus_Key_16")).value_or(QString()),
                        node.Find_Attribute(QStringLiteral("wMBus_RSSI")).value_or(QString()));
    else
      kinds << QStringLiteral("wired %1").arg(node.Find_Attribute(QStringLiteral("ID_Primary")).value_or(QString()));
  }
  return kinds;
}

QString All_Texts(const dialogs::Scripted_Provider& script, size_t from = 0) {
  QString all;
  for (size_t m = from; m < script.messages.size(); ++m) all += script.messages[m].text + QLatin1Char('\n');
  return all;
}

}  // namespace

class MeterBusOtherModelTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Temp_Dir> dir;
  std::unique_ptr<TFMeter_Bus> window;
  std::unique_ptr<TFNewIDNode> new_id;  // outlives the window that asks it

 private Q_SLOTS:
  void initTestCase() { Load_Default_Texts(); }
  void init() { dir = New_Meter_Bus_Folder(); }
  void cleanup() { Close_Meter_Bus(window); }

  void Network_Of_Another_Model_data() {
    QTest::addColumn<int>("written_by");
    QTest::addColumn<int>("opened_by");
    QTest::addColumn<bool>("imported");
    for (int written_by = 1; written_by <= 6; ++written_by)
      for (int opened_by = 1; opened_by <= 6; ++opened_by)
        for (bool imported : {false, true})
          if (written_by != opened_by)
            QTest::addRow("type %d file %s type %d", written_by, imported ? "imported by" : "opened by", opened_by)
                << written_by << opened_by << imported;
  }

  void Network_Of_Another_Model() {
    QFETCH(int, written_by);
    QFETCH(int, opened_by);
    QFETCH(bool, imported);
    const QByteArray file = Network_Of(written_by);
    const bool foreign_meter = Is_Wireless_Model(written_by) && !Is_Wireless_Model(opened_by);
    dialogs::Scripted_Scope script;
    if (imported) {
      Temp_Dir source;
      source.Write("M_Bus.xml", file);
      window = Open_Meter_Bus(opened_by);
      QCOMPARE(script->messages.size(), size_t(0));
      script->file_answers = {source.File("M_Bus.xml")};
      window->Btn_ImportNetClick();
      QCOMPARE(dir->Read("M_Bus.xml"), file);
    } else {
      dir->Write("M_Bus.xml", file);
      window = Open_Meter_Bus(opened_by);
    }
    const QString opening = All_Texts(*script);
    if (foreign_meter) {
      QVERIFY2(opening.contains("wireless meter") && opening.contains("12345678"), qPrintable(opening));
      // The tree shows the address as the wireless models do, in hexadecimal.
      QVERIFY2(window->NODE_ORIG->child(1)->text(0).startsWith("wM-Bus Node - Address 00BC614E"),
               qPrintable(window->NODE_ORIG->child(1)->text(0)));
    } else {
      QVERIFY2(opening.isEmpty(), qPrintable(opening));
    }

    // OK untouched leaves the file as it stands and asks nothing.
    const size_t opened = script->messages.size();
    window->ZbButton2->Click();
    QCOMPARE(script->messages.size(), opened);
    QVERIFY(!window->isVisible());
    QCOMPARE(dir->Read("M_Bus.xml"), file);
    // After an edit (as any leaves it): asked first where a meter is kept, No leaves the file.
    window->show();
    const size_t before_ok = script->messages.size();
    window->Editor.Is_Change = true;
    window->ZbButton2->Click();
    if (foreign_meter) {
      QCOMPARE(script->messages.size(), before_ok + 1);
      QCOMPARE(script->messages.back().kind, dialogs::Kind::Confirmation);
      QVERIFY(script->messages.back().text.contains("00BC614E"));
      QVERIFY(window->isVisible());
      QCOMPARE(dir->Read("M_Bus.xml"), file);
      script->message_answers.push_back(dialogs::Yes);
      window->ZbButton2->Click();
    }
    QVERIFY2(!window->isVisible(), qPrintable(All_Texts(*script, before_ok)));
    QCOMPARE(Kinds(dir->Read("M_Bus.xml")), Kinds(file));

    // The compile never polls a wireless meter's primary ID on the wire.
    QDir(dir->Path()).mkpath(QStringLiteral("bin"));
    QString compiled;
    try {
      Compile_And_Save_Bank_Files(opened_by, dir->Path());
    } catch (const std::exception& e) {
      compiled = QString::fromUtf8(e.what());
    }
    if (foreign_meter)
      QVERIFY2(compiled.contains("node 2") && compiled.contains("wireless meter"), qPrintable(compiled));
    else
      QVERIFY2(compiled.isEmpty(), qPrintable(compiled));
    // Nor does the GSD file describe its variables as modules of the PROFIBUS gateway.
    if (opened_by == 3) {
      dir->Write("ParGen.xml", "<Par_Gen><PROFI_GSD>1</PROFI_GSD></Par_Gen>");
      QString described;
      try {
        Read_GSD_Modules(Path_ParGen_XML, dir->Path());
      } catch (const std::exception& e) {
        described = QString::fromUtf8(e.what());
      }
      QVERIFY2(described.contains("wireless meter") == foreign_meter, qPrintable(described));
    }
  }

  // With KELVRA_WALK_DIR set, under xvfb-run: a type-4 network opened in
  // type 6, its opening warning, the tree, OK's question answered No (Enter),
  // then Yes; each photographed.
  void Walk_Wireless_Network_In_Type_6() {
    const QString folder = qEnvironmentVariable("KELVRA_WALK_DIR");
    if (folder.isEmpty()) QSKIP("KELVRA_WALK_DIR is not set");
    dir->Write("M_Bus.xml", Network_Of(4));
    Box_Walker walker(folder + "/wireless-in-type-6");
    walker.keys = {Qt::Key_Return, Qt::Key_Return, Qt::Key_Y};
    window = Open_Meter_Bus(6);
    QTest::qWait(400);
    QTreeWidgetItem* meter = window->NODE_ORIG->child(1);
    window->TW->setCurrentItem(meter);
    meter->setSelected(true);
    QTest::qWait(200);
    walker.Shot(QStringLiteral("tree"));
    window->ZbButton2->Click();
    QTest::qWait(400);
    QVERIFY(window->isVisible());
    window->ZbButton2->Click();
    QTest::qWait(400);
    QVERIFY(!window->isVisible());
    QCOMPARE(walker.texts.size(), 3);
    QCOMPARE(Kinds(dir->Read("M_Bus.xml")), Kinds(Network_Of(4)));
  }

  // A disabled wireless meter is kept and compiles as no node at all.
  void Disabled_Meter_Compiles_In_A_Wired_Model() {
    dialogs::Scripted_Scope script;
    dir->Write("M_Bus.xml", Network_Of(4));
    window = Open_Meter_Bus(6);
    QTreeWidgetItem* meter = window->NODE_ORIG->child(1);
    window->TW->setCurrentItem(meter);
    meter->setSelected(true);
    window->CB_Node_Enable->setChecked(false);
    window->btn_Add_Node->Click();
    script->message_answers.push_back(dialogs::Yes);
    window->ZbButton2->Click();
    QVERIFY(!window->isVisible());
    const QByteArray saved = dir->Read("M_Bus.xml");
    QVERIFY2(saved.contains("MBus_Type=\"0\"") && saved.contains("wMBus_Add=\"12345678\""), saved.constData());
    QDir(dir->Path()).mkpath(QStringLiteral("bin"));
    Compile_And_Save_Bank_Files(6, dir->Path());
    QCOMPARE(static_cast<uint8_t>(dir->Read("bin/bank1.bin").at(0x234)), uint8_t(0));
  }

  // Beside the wired node, a type 4 meter kept by a wired-only model changes
  // neither the bytes used nor the address map, and Paste Node names it
  // rather than ask for an ID for a copy.
  void Kept_Meter_Is_No_Wired_Node_data() {
    QTest::addColumn<int>("type");
    for (int type : {1, 2, 3, 6}) QTest::addRow("type %d", type) << type;
  }

  void Kept_Meter_Is_No_Wired_Node() {
    QFETCH(int, type);
    dialogs::Scripted_Scope script;
    dir->Write("M_Bus.xml", Network_Of(type));
    window = Open_Meter_Bus(type);
    const QString wired_bytes = window->L_MBus_NumByte->text();
    script->file_answers = {dir->File("wired.csv")};
    window->Btn_Export_Map->Click();
    Close_Meter_Bus(window);

    dir->Write("M_Bus.xml", Network_Of(4));
    window = Open_Meter_Bus(type);
    QCOMPARE(window->NODE_ORIG->childCount(), 2);
    QCOMPARE(window->L_MBus_NumByte->text(), wired_bytes);
    script->file_answers = {dir->File("with_meter.csv")};
    window->Btn_Export_Map->Click();
    QCOMPARE(dir->Read("with_meter.csv"), dir->Read("wired.csv"));

    new_id = std::make_unique<TFNewIDNode>();
    window->Set_New_ID_Dialog(new_id.get());
    QTreeWidgetItem* meter = window->NODE_ORIG->child(1);
    window->TW->setCurrentItem(meter);
    meter->setSelected(true);
    window->CopyNode1->trigger();
    QVERIFY(window->PasteNode1->isEnabled());
    // Were the New Node ID dialog to open, it is closed unanswered.
    const auto asked = std::make_shared<bool>(false);
    QTimer::singleShot(0, window.get(), [asked] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        *asked = true;
        modal->close();
      }
    });
    const size_t before = script->messages.size();
    window->PasteNode1->trigger();
    QCoreApplication::processEvents();
    QVERIFY(!*asked);
    QCOMPARE(script->messages.size(), before + 1);
    QCOMPARE(script->messages.back().kind, dialogs::Kind::Warning);
    QVERIFY2(script->messages.back().text.contains("00BC614E"), qPrintable(script->messages.back().text));
    QCOMPARE(window->NODE_ORIG->childCount(), 2);
    QCOMPARE(window->Editor.Nodi_List.size(), size_t(2));
    QVERIFY(!window->Editor.Is_Change);
  }

  // An MBus_Type that is no number in the wireless models: named at opening,
  // kept at OK, refused by the compile rather than taken for a wired node.
  void Kind_That_Is_No_Number_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("mbus_type");
    for (int type : {4, 5})
      for (const char* text : {"", "abc"}) QTest::addRow("type %d, \"%s\"", type, text) << type << QString(text);
  }

  void Kind_That_Is_No_Number() {
    QFETCH(int, type);
    QFETCH(QString, mbus_type);
    QByteArray file = Network_Of(type);
    file.replace("MBus_Type=\"0\"", "MBus_Type=\"" + mbus_type.toUtf8() + "\"");
    dialogs::Scripted_Scope script;
    // Without ParGen.xml the wired port counts as present: the node is compiled.
    dir->Write("M_Bus.xml", file);
    window = Open_Meter_Bus(type);
    const QString opening = All_Texts(*script);
    QVERIFY2(opening.contains("\"MBus_Type\" (\"" + mbus_type + "\")"), qPrintable(opening));
    window->ZbButton2->Click();
    QVERIFY(!window->isVisible());
    QVERIFY(dir->Read("M_Bus.xml").contains("MBus_Type=\"" + mbus_type.toUtf8() + "\""));
    QDir(dir->Path()).mkpath(QStringLiteral("bin"));
    try {
      Compile_And_Save_Bank_Files(type, dir->Path());
      QFAIL("the compile took the node for a wired one");
    } catch (const std::exception& e) {
      QVERIFY2(QString::fromUtf8(e.what()).contains("MBus_Type"), e.what());
    }
  }
};

QTEST_MAIN(MeterBusOtherModelTest)
#include "meter_bus_other_model_test.moc"
