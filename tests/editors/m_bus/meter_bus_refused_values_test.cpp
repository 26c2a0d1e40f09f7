// The "M-Bus Network" window over a file holding values the rules refuse (a
// hand-edited file, or one an older Save Conf. wrote): it names each when it
// opens, its OK writes each back as the file holds it, the page's button
// refuses what it shows; and its OK names a network larger than the images.
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "controls/zb_button.h"
#include "editors/files/m_bus_network_file.h"
#include "editors/m_bus/meter_bus_folder.h"
#include "editors/m_bus/meter_bus_window.h"
#include "editors/m_bus/wide_combo_box.h"
#include "platform/dialogs.h"
#include "platform/xml_document.h"
#include "shell/core/device_profile.h"
#include "shell/core/globals.h"
#include "shell/core/lang_table.h"
#include "support/box_walker.h"
#include "support/m_bus_meters.h"
#include "support/temp_dir.h"

namespace {

// A wired node and its variable with the four values that were read by their
// low bits: 300 as 44, 2^32 as 0.
const QByteArray kRefused_Network =
    "<M-Bus_Network><Nodo Enable_Node=\"1\" ID_Primary=\"5\" ID_Secondary=\"1\" Descrizione=\"Heat\" "
    "Send_SND_NKE=\"0\" Reset_App=\"0\" Node_State=\"0\" Ident_Num=\"0\" BCDtoINT_IN=\"0\" Swap_IN=\"0\" "
    "Node_ID_Type=\"0\" Var_List_Type=\"0\" Cut_After=\"300\"><Variabile Enable=\"1\" Desc=\"Energy\" Type=\"0\" "
    "Fun_Field=\"0\" Dim=\"2\" Unit=\"0\" Scale=\"0\" StoNumber=\"4294967296\" Tariff=\"0\" VIFE=\"300\" "
    "BCDtoINT=\"0\" SWAP=\"0\" VIF_ASCII=\"\" Length=\"0\" TP_Mod_Regs=\"0\" ForceInteger32=\"0\" "
    "Position=\"300\"/></Nodo></M-Bus_Network>";

// A wireless meter holding wired values the rules refuse, and a wired node
// holding wireless flags they refuse: the window shows none of them and
// nothing reads them, but its reading took their low bits (300 as 44).
const QByteArray kUnshown_Network =
    "<M-Bus_Network><Nodo Enable_Node=\"1\" ID_Primary=\"99999999999\" ID_Secondary=\"1\" Descrizione=\"Radio\" "
    "Send_SND_NKE=\"300\" Reset_App=\"-1\" Node_State=\"0\" Ident_Num=\"0\" BCDtoINT_IN=\"0\" Swap_IN=\"0\" "
    "Node_ID_Type=\"256\" Var_List_Type=\"0\" Cut_After=\"300\" MBus_Type=\"0\" wMBus_ManID=\"KAM\" "
    "wMBus_Add=\"12345678\" wMBus_Ver=\"1\" wMBus_DevType=\"7\" wMBus_En_Key=\"0\" wMBus_RSSI=\"0\"/>"
    "<Nodo Enable_Node=\"1\" ID_Primary=\"5\" ID_Secondary=\"1\" Descrizione=\"Wire\" Send_SND_NKE=\"0\" "
    "Reset_App=\"0\" Node_State=\"0\" Ident_Num=\"0\" BCDtoINT_IN=\"0\" Swap_IN=\"0\" Node_ID_Type=\"0\" "
    "Var_List_Type=\"0\" Cut_After=\"0\" MBus_Type=\"1\" wMBus_En_Key=\"300\" wMBus_RSSI=\"257\"/>"
    "</M-Bus_Network>";

QString Attribute(const QString& path, bool variable, const QString& name) {
  Xml_Document doc;
  doc.Load_File(path);
  Xml_Node element = doc.Root().First_Child();
  if (variable) element = element.First_Child();
  return element.Find_Attribute(name).value_or(QStringLiteral("<none>"));
}

}  // namespace

class MeterBusRefusedValuesTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Temp_Dir> dir;
  std::unique_ptr<TFMeter_Bus> window;

  void Open(int type) { window = Open_Meter_Bus(type); }

 private Q_SLOTS:
  void initTestCase() { Load_Default_Texts(); }

  void init() { dir = New_Meter_Bus_Folder(); }
  void cleanup() { Close_Meter_Bus(window); }

  // Opened without a word and closed with OK untouched, the file used to hold
  // 44, 0, 44 and 44, which the compile takes.
  void Opening_Names_Each_Value_And_Ok_Keeps_Them() {
    dialogs::Scripted_Scope script;
    dir->Write("M_Bus.xml", kRefused_Network);
    Open(6);
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].kind, dialogs::Kind::Warning);
    const QString warning = script->messages[0].text;
    for (const char* named : {"node 1 (ID 5 - Heat): the value \"Cut_After\" (\"300\") is outside 0 to 249.",
                              "variable 1 (VAR - Energy): the value \"StoNumber\" (\"4294967296\") is refused",
                              "variable 1 (VAR - Energy): the value \"VIFE\" (\"300\") is outside 0 to 151.",
                              "variable 1 (VAR - Energy): the value \"Position\" (\"300\") is refused"})
      QVERIFY2(warning.contains(QLatin1String(named)), qPrintable(warning));

    window->ZbButton2->Click();
    QVERIFY(!window->isVisible());
    QCOMPARE(Attribute(Path_M_Bus_XML, false, "Cut_After"), QStringLiteral("300"));
    QCOMPARE(Attribute(Path_M_Bus_XML, true, "StoNumber"), QStringLiteral("4294967296"));
    QCOMPARE(Attribute(Path_M_Bus_XML, true, "VIFE"), QStringLiteral("300"));
    QCOMPARE(Attribute(Path_M_Bus_XML, true, "Position"), QStringLiteral("300"));
  }

  // Opened and closed with OK untouched, every attribute of each node reads
  // as the file held it; none is named, as none is shown or compiled.
  void Ok_Keeps_The_Unshown_Values() {
    dialogs::Scripted_Scope script;
    dir->Write("M_Bus.xml", kUnshown_Network);
    Open(4);
    QCOMPARE(script->messages.size(), size_t(0));
    window->ZbButton2->Click();
    QVERIFY(!window->isVisible());
    Xml_Document source;
    source.Load_Text(kUnshown_Network);
    Xml_Document saved;
    saved.Load_File(Path_M_Bus_XML);
    Xml_Node written = saved.Root().First_Child();
    for (Xml_Node node = source.Root().First_Child(); !node.Is_Null(); node = node.Next_Sibling()) {
      QVERIFY(!written.Is_Null());
      for (pugi::xml_attribute a = node.Raw().first_attribute(); a; a = a.next_attribute()) {
        const QString name = QString::fromUtf8(a.name());
        QCOMPARE(written.Find_Attribute(name).value_or(QStringLiteral("<none>")), QString::fromUtf8(a.value()));
      }
      written = written.Next_Sibling();
    }
  }

  // The variable's page shows the file's numbers, so MODIFY VARIABLE refuses
  // them as it refuses them typed; once typed right, they are the user's.
  void The_Page_Refuses_What_It_Shows() {
    dialogs::Scripted_Scope script;
    dir->Write("M_Bus.xml", kRefused_Network);
    Open(6);
    script->messages.clear();
    QTreeWidgetItem* variable = window->NODE_ORIG->child(0)->child(0);
    window->TW->setCurrentItem(variable);
    variable->setSelected(true);
    QCOMPARE(window->E_Var_Sto->text(), QStringLiteral("4294967296"));
    QCOMPARE(window->E_Var_Pos->text(), QStringLiteral("300"));
    // A list shows no entry rather than the one of the low bits.
    QCOMPARE(window->CB_VIFE->currentIndex(), -1);
    window->btn_Add_Var->Click();
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].text, Lang(542));

    window->E_Var_Sto->setText(QStringLiteral("7"));
    window->E_Var_Pos->setText(QStringLiteral("3"));
    window->btn_Add_Var->Click();
    QCOMPARE(script->messages.size(), size_t(1));
    window->ZbButton2->Click();
    QVERIFY(!window->isVisible());
    QCOMPARE(Attribute(Path_M_Bus_XML, true, "StoNumber"), QStringLiteral("7"));
    QCOMPARE(Attribute(Path_M_Bus_XML, true, "Position"), QStringLiteral("3"));
    // The list the user left keeps the file's text.
    QCOMPARE(Attribute(Path_M_Bus_XML, true, "VIFE"), QStringLiteral("300"));
  }

  // With KELVRA_WALK_DIR set, under xvfb-run: the file opened, the warning
  // that names its values photographed and answered with Enter, the variable
  // shown with the file's numbers photographed, OK pressed.
  void Walk_Open_And_Ok() {
    const QString folder = qEnvironmentVariable("KELVRA_WALK_DIR");
    if (folder.isEmpty()) QSKIP("KELVRA_WALK_DIR is not set");
    dir->Write("M_Bus.xml", kRefused_Network);
    Box_Walker walker(folder + "/mbus-refused");
    Override_Device_Type(6);
    window = std::make_unique<TFMeter_Bus>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(walker.texts.size(), 1);
    QTreeWidgetItem* variable = window->NODE_ORIG->child(0)->child(0);
    window->NODE_ORIG->child(0)->setExpanded(true);
    window->TW->setCurrentItem(variable);
    variable->setSelected(true);
    walker.Shot("variable");
    window->ZbButton2->Click();
    QVERIFY(!window->isVisible());
    QCOMPARE(Attribute(Path_M_Bus_XML, true, "Position"), QStringLiteral("300"));
  }

  // 33 wireless meters: the key table holds 32. OK names it and writes nothing.
  void Ok_Names_The_Key_Table_Capacity() {
    dialogs::Scripted_Scope script;
    std::vector<TNodo> nodes;
    for (int i = 0; i < 33; ++i) nodes.push_back(Numbered_Meter(i, true));
    Write_M_Bus_Network(Path_M_Bus_XML, nodes, 4);
    const QByteArray before = dir->Read("M_Bus.xml");
    Open(4);
    QCOMPARE(script->messages.size(), size_t(0));
    window->ZbButton2->Click();
    QVERIFY(window->isVisible());
    QCOMPARE(script->messages.size(), size_t(1));
    QVERIFY2(script->messages[0].text.contains("33 wireless meters") &&
                 script->messages[0].text.contains("key table holds at most 32"),
             qPrintable(script->messages[0].text));
    QCOMPARE(dir->Read("M_Bus.xml"), before);
  }
};

QTEST_MAIN(MeterBusRefusedValuesTest)
#include "meter_bus_refused_values_test.moc"
