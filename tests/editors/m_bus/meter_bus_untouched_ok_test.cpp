// The "M-Bus Network" window opened on a file and closed with OK untouched:
// every value the file holds is written back as it stands, those the rules
// refuse, those the page neither shows nor uses, numbers the rules take but
// spelt otherwise than the writer spells them (" 1", "0x1"), and the check boxes' texts
// other than "0" and "1" (the PROFIBUS image takes several as bytes);
// also after MODIFY VARIABLE over a page left as shown. Its OK names a network
// past the end of the process image and writes nothing.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "controls/zb_button.h"
#include "editors/files/m_bus_network_file.h"
#include "editors/m_bus/meter_bus_folder.h"
#include "editors/m_bus/meter_bus_window.h"
#include "outputs/compiler/image_compiler.h"
#include "platform/dialogs.h"
#include "platform/xml_document.h"
#include "shell/core/device_profile.h"
#include "shell/core/globals.h"
#include "shell/core/lang_table.h"
#include "support/box_walker.h"
#include "support/m_bus_meters.h"
#include "support/temp_dir.h"

namespace {

// Every node value refused; variable 1 holds a refused value in every field,
// variable 2 a length over its rule, variable 3 only values the page shows as
// check boxes or leaves unused, so that its page can be applied untouched.
const QByteArray kWired_Network =
    R"(<M-Bus_Network><Nodo Enable_Node="2" ID_Primary="abc" ID_Secondary="1" Descrizione="Heat" )"
    R"(Send_SND_NKE="300" Reset_App="2" Node_State="-1" Ident_Num="x" BCDtoINT_IN="3" Swap_IN="5" )"
    R"(Node_ID_Type="0" Var_List_Type="9" Cut_After="300">)"
    R"(<Variabile Enable="2" Desc="All" Type="99" Fun_Field="9" Dim="2" Unit="x" Scale="2" )"
    R"(StoNumber="4294967296" Tariff="-1" VIFE="300" BCDtoINT="2" SWAP="257" VIF_ASCII="" Length="abc" )"
    R"(TP_Mod_Regs="5" ForceInteger32="yes" Position="300"/>)"
    R"(<Variabile Enable="1" Desc="Long" Type="0" Fun_Field="0" Dim="7" Unit="0" Scale="0" StoNumber="0" )"
    R"(Tariff="0" VIFE="0" BCDtoINT="0" SWAP="0" VIF_ASCII="" Length="192" TP_Mod_Regs="0" )"
    R"(ForceInteger32="0" Position="1"/>)"
    R"(<Variabile Enable="1" Desc="Boxes" Type="0" Fun_Field="0" Dim="0" Unit="0" Scale="2" StoNumber="0" )"
    R"(Tariff="0" VIFE="0" BCDtoINT="7" SWAP="257" VIF_ASCII="kWh" Length="0x10" TP_Mod_Regs="-1" )"
    R"(ForceInteger32="2" Position="1"/></Nodo></M-Bus_Network>)";

// A wireless meter with an enable box of another text and a variable whose unused length is no number.
const QByteArray kWireless_Network =
    R"(<M-Bus_Network><Nodo Enable_Node="yes" ID_Primary="1" ID_Secondary="1" Descrizione="Radio" )"
    R"(Send_SND_NKE="0" Reset_App="0" Node_State="0" Ident_Num="0" BCDtoINT_IN="0" Swap_IN="0" )"
    R"(Node_ID_Type="0" Var_List_Type="0" Cut_After="0" MBus_Type="0" wMBus_ManID="KAM" wMBus_Add="12345678" )"
    R"(wMBus_Ver="1" wMBus_DevType="7" wMBus_En_Key="0" wMBus_RSSI="0">)"
    R"(<Variabile Enable="1" Desc="E" Type="0" Fun_Field="0" Dim="1" Unit="0" Scale="0" StoNumber="0" )"
    R"(Tariff="0" VIFE="0" BCDtoINT="0" SWAP="0" VIF_ASCII="" Length=" 5" TP_Mod_Regs="0" )"
    R"(ForceInteger32="0" Position="1"/></Nodo></M-Bus_Network>)";

// Numbers the rules take, spelt otherwise than the writer spells them: with
// blanks before, leading zeros, a sign, in hexadecimal.
const QByteArray kSpelt_Network =
    R"(<M-Bus_Network><Nodo Enable_Node="1" ID_Primary="0x05" ID_Secondary="+12" Descrizione="Spelt" )"
    R"(Send_SND_NKE=" 1" Reset_App="00" Node_State="01" Ident_Num="$1" BCDtoINT_IN="0x0" Swap_IN=" 0" )"
    R"(Node_ID_Type="+0" Var_List_Type="00" Cut_After=" 1">)"
    R"(<Variabile Enable="1" Desc="Volume" Type="+0" Fun_Field="00" Dim=" 2" Unit="0x3" Scale="0" )"
    R"(StoNumber="0x1" Tariff="+0" VIFE="00" BCDtoINT="0" SWAP="0" VIF_ASCII="" Length="0" TP_Mod_Regs="0" )"
    R"(ForceInteger32="0" Position=" 1"/>)"
    R"(<Variabile Enable="1" Desc="Text" Type="0" Fun_Field="0" Dim="7" Unit="0" Scale="0" StoNumber="$10" )"
    R"(Tariff="0x2" VIFE="0" BCDtoINT="0" SWAP="0" VIF_ASCII="" Length="0x10" TP_Mod_Regs="0" )"
    R"(ForceInteger32="0" Position="+2"/></Nodo></M-Bus_Network>)";

// A wireless meter and a wired node of device types 4 and 5 whose kind and
// flags are spelt otherwise.
const QByteArray kSpelt_Wireless_Network =
    R"(<M-Bus_Network><Nodo Enable_Node="1" ID_Primary="1" ID_Secondary="1" Descrizione="Radio" )"
    R"(Send_SND_NKE="0" Reset_App="0" Node_State="+1" Ident_Num="0" BCDtoINT_IN="0" Swap_IN="0" )"
    R"(Node_ID_Type="0" Var_List_Type="0" Cut_After="0" MBus_Type="00" wMBus_ManID="KAM" wMBus_Add="12345678" )"
    R"(wMBus_Ver="1" wMBus_DevType="7" wMBus_En_Key=" 0" wMBus_RSSI="01">)"
    R"(<Variabile Enable="1" Desc="E" Type="0" Fun_Field="0" Dim="1" Unit="0" Scale="0" StoNumber=" 3" )"
    R"(Tariff="0" VIFE="0x2" BCDtoINT="0" SWAP="0" VIF_ASCII="" Length="0" TP_Mod_Regs="0" )"
    R"(ForceInteger32="0" Position="1"/></Nodo>)"
    R"(<Nodo Enable_Node="1" ID_Primary="2" ID_Secondary="1" Descrizione="Wire" Send_SND_NKE="0" Reset_App="0" )"
    R"(Node_State="0" Ident_Num="0" BCDtoINT_IN="0" Swap_IN="0" Node_ID_Type="0" Var_List_Type="0" )"
    R"(Cut_After="0x2" MBus_Type="+1">)"
    R"(<Variabile Enable="1" Desc="V" Type="0" Fun_Field="0" Dim="2" Unit="0" Scale="0" StoNumber="0" )"
    R"(Tariff="0" VIFE="0" BCDtoINT="0" SWAP="0" VIF_ASCII="" Length="0" TP_Mod_Regs="0" )"
    R"(ForceInteger32="0" Position="01"/></Nodo></M-Bus_Network>)";

// Every attribute of every element of `source` as `saved` holds it, one line each where they differ.
QStringList Differences(const QByteArray& source_text, const QByteArray& saved_text) {
  Xml_Document source, saved;
  source.Load_Text(source_text);
  saved.Load_Text(saved_text);
  QStringList differ;
  const auto compare = [&differ](const Xml_Node& from, const Xml_Node& to, const QString& where) {
    for (pugi::xml_attribute a = from.Raw().first_attribute(); a; a = a.next_attribute()) {
      const QString name = QString::fromUtf8(a.name());
      // The written dialect has no legacy ID: one that is a number is written as
      // the ID it stands for, and one that is none is read by nothing.
      if (name == QLatin1String("ID")) continue;
      const QString written =
          to.Is_Null() ? QStringLiteral("<no element>") : to.Find_Attribute(name).value_or(QStringLiteral("<none>"));
      if (written != QString::fromUtf8(a.value()))
        differ << QStringLiteral("%1 %2: \"%3\" written as \"%4\"")
                      .arg(where, name, QString::fromUtf8(a.value()), written);
    }
  };
  Xml_Node to_node = saved.Root().First_Child();
  int n = 0;
  for (Xml_Node node = source.Root().First_Child(); !node.Is_Null(); node = node.Next_Sibling()) {
    ++n;
    compare(node, to_node, QStringLiteral("node %1").arg(n));
    Xml_Node to_variable = to_node.Is_Null() ? Xml_Node() : to_node.First_Child();
    int v = 0;
    for (Xml_Node variable = node.First_Child(); !variable.Is_Null(); variable = variable.Next_Sibling()) {
      compare(variable, to_variable, QStringLiteral("node %1, variable %2").arg(n).arg(++v));
      if (!to_variable.Is_Null()) to_variable = to_variable.Next_Sibling();
    }
    if (!to_node.Is_Null()) to_node = to_node.Next_Sibling();
  }
  return differ;
}

// What the compile makes of the folder: its bank files, or its refusal.
QByteArray Compiled(int type, const Temp_Dir& dir) {
  QDir(dir.Path()).mkpath(QStringLiteral("bin"));
  try {
    Compile_And_Save_Bank_Files(type, dir.Path());
  } catch (const std::exception& e) {
    return QByteArray("refused: ") + e.what();
  }
  return dir.Read("bin/bank.bin") + dir.Read("bin/bank1.bin") + dir.Read("bin/bank2.bin");
}

}  // namespace

class MeterBusUntouchedOkTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Temp_Dir> dir;
  std::unique_ptr<TFMeter_Bus> window;

  void Open(int type) { window = Open_Meter_Bus(type); }

  void Select(QTreeWidgetItem* item) {
    window->TW->setCurrentItem(item);
    item->setSelected(true);
  }

 private Q_SLOTS:
  void initTestCase() { Load_Default_Texts(); }

  void init() { dir = New_Meter_Bus_Folder(); }
  void cleanup() { Close_Meter_Bus(window); }

  void Ok_Writes_Every_Value_As_Read_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("apply_variable_page");
    QTest::newRow("wired, every field") << kWired_Network << 6 << false;
    QTest::newRow("wired, device type 3") << kWired_Network << 3 << false;
    QTest::newRow("wired, MODIFY VARIABLE untouched") << kWired_Network << 6 << true;
    // The PROFIBUS images' fixture: a node marked "2" and a SWAP of 2, which that image compiles as they stand.
    QFile profibus(Test_Data(QStringLiteral("images/profibus/M_Bus.xml")));
    QVERIFY(profibus.open(QIODevice::ReadOnly));
    QTest::newRow("PROFIBUS images' network") << profibus.readAll() << 3 << false;
    QTest::newRow("wireless meter") << kWireless_Network << 4 << false;
    QTest::newRow("wireless meter, MODIFY VARIABLE untouched") << kWireless_Network << 5 << true;
    QTest::newRow("numbers spelt otherwise") << kSpelt_Network << 6 << false;
    QTest::newRow("numbers spelt otherwise, device type 3") << kSpelt_Network << 3 << false;
    QTest::newRow("numbers spelt otherwise, MODIFY VARIABLE untouched") << kSpelt_Network << 2 << true;
    QTest::newRow("wireless numbers spelt otherwise") << kSpelt_Wireless_Network << 4 << false;
    QTest::newRow("wireless numbers spelt otherwise, MODIFY VARIABLE untouched")
        << kSpelt_Wireless_Network << 5 << true;
  }

  void Ok_Writes_Every_Value_As_Read() {
    QFETCH(QByteArray, file);
    QFETCH(int, type);
    QFETCH(bool, apply_variable_page);
    dialogs::Scripted_Scope script;
    dir->Write("M_Bus.xml", file);
    const QByteArray compiled = Compiled(type, *dir);
    Open(type);
    QTreeWidgetItem* node = window->NODE_ORIG->child(0);
    if (apply_variable_page) {
      QTreeWidgetItem* variable = node->child(node->childCount() - 1);
      Select(variable);
      script->messages.clear();
      window->btn_Add_Var->Click();
      QVERIFY2(script->messages.empty(), qPrintable(script->messages.empty() ? QString() : script->messages[0].text));
    }
    window->ZbButton2->Click();
    QVERIFY(!window->isVisible());
    const QStringList differ = Differences(file, dir->Read("M_Bus.xml"));
    QVERIFY2(differ.isEmpty(), qPrintable(differ.join(QLatin1Char('\n'))));
    // The compile makes the same images of it, or refuses it alike.
    QCOMPARE(Compiled(type, *dir), compiled);
  }

  // A length typed for a size that uses it is the user's.
  void A_Length_Made_Used_Is_The_Users() {
    dialogs::Scripted_Scope script;
    dir->Write("M_Bus.xml", kWireless_Network);
    Open(4);
    QTreeWidgetItem* variable = window->NODE_ORIG->child(0)->child(0);
    Select(variable);
    QCOMPARE(window->E_Var_Len->text(), QStringLiteral(" 5"));
    window->CB_Var_Dim->setCurrentIndex(7);
    window->E_Var_Len->setText(QStringLiteral("12"));
    script->messages.clear();
    window->btn_Add_Var->Click();
    QCOMPARE(script->messages.size(), size_t(0));
    window->ZbButton2->Click();
    QVERIFY(!window->isVisible());
    Xml_Document saved;
    saved.Load_Text(dir->Read("M_Bus.xml"));
    QCOMPARE(saved.Root().First_Child().First_Child().Find_Attribute(QStringLiteral("Length")).value_or(""),
             QStringLiteral("12"));
  }

  // Device type 5 counting its bytes itself: the count is the image's own, held
  // to the 1439 bytes PROFINET carries before the process image's 65536 bytes.
  void Ok_Names_The_Process_Image_Size() {
    dialogs::Scripted_Scope script;
    const QByteArray before = Write_Too_Large_Network();
    Open(5);
    QCOMPARE(script->messages.size(), size_t(0));
    window->ZbButton2->Click();
    QVERIFY(window->isVisible());
    QCOMPARE(script->messages.size(), size_t(1));
    QCOMPARE(script->messages[0].text, Budget_Warning_Text(Read_Byte_Budget(Path_ParGen_XML, 5)));
    QVERIFY2(script->messages[0].text.endsWith("(1439)"), qPrintable(script->messages[0].text));
    QCOMPARE(dir->Read("M_Bus.xml"), before);
  }

  // With KELVRA_WALK_DIR set, under xvfb-run: OK pressed over that network,
  // its warning photographed and answered with Enter.
  void Walk_Image_Size_Warning() {
    const QString folder = qEnvironmentVariable("KELVRA_WALK_DIR");
    if (folder.isEmpty()) QSKIP("KELVRA_WALK_DIR is not set");
    Write_Too_Large_Network();
    Box_Walker walker(folder + "/mbus-image-size");
    Open(5);
    window->ZbButton2->Click();
    QCOMPARE(walker.texts.size(), 1);
    QVERIFY(window->isVisible());
  }

 private:
  QByteArray Write_Too_Large_Network() {
    dir->Write("ParGen.xml",
               "<Par_Gen><Sel_Dev_MBus_Present>1</Sel_Dev_MBus_Present><Working_mode>0</Working_mode>"
               "<PROFINET_NB_OUT>1439</PROFINET_NB_OUT><PROFINET_AUTO_CALC_BYTE>1</PROFINET_AUTO_CALC_BYTE></Par_Gen>");
    TNodo node = Numbered_Meter(0, false);
    node.Var_List.clear();
    TVariabile text;
    text.Enable = true;
    text.Description = QStringLiteral("T");
    text.Dimension = 7;
    text.Length = 191;
    text.Position = 1;
    for (int bytes = 0; bytes < 65536; bytes += 191) node.Var_List.push_back(text);
    Write_M_Bus_Network(Path_M_Bus_XML, {node}, 5);
    return dir->Read("M_Bus.xml");
  }
};

QTEST_MAIN(MeterBusUntouchedOkTest)
#include "meter_bus_untouched_ok_test.moc"
