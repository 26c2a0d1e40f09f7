// Texts that are no number, VIF texts the image cannot take and networks
// larger than the images hold, on every road that reads M_Bus.xml: the
// window's page (as it shows the node or variable) and its OK (what it writes
// back), the compile, the network import, the check after Save Conf. and the
// GSD writer. Each refuses in the window's words, naming the same value; an
// absent value keeps its fallback everywhere.
#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include "editors/files/m_bus_network_file.h"
#include "editors/m_bus/m_bus_network_checks.h"
#include "editors/m_bus/m_bus_network_editor.h"
#include "editors/m_bus/network_import.h"
#include "editors/par_gen/byte_budget.h"
#include "editors/par_gen/par_gen_checks.h"
#include "outputs/compiler/compile_error.h"
#include "outputs/compiler/compile_refusal.h"
#include "outputs/compiler/image_compiler.h"
#include "outputs/compiler/images_fixture.h"
#include "outputs/compiler/network_text_edit.h"
#include "outputs/descriptions/description_file_error.h"
#include "outputs/descriptions/gsd_writer.h"
#include "outputs/descriptions/gsdml_writer.h"
#include "platform/xml_document.h"
#include "shell/core/lang_table.h"
#include "shell/rules/m_bus_rules.h"
#include "shell/rules/text_rules.h"
#include "support/m_bus_meters.h"

namespace {

// Node 1 a wireless heat meter (key enabled), node 2 a wired meter whose
// second variable is a VIF text, nodes 3 and 4 wireless.
QByteArray Wireless_Network() { return Images_File(QStringLiteral("wireless/M_Bus.xml")); }

struct Text_Row {
  const char* name;
  int node;
  int variable;  // from 1; 0 for the node
  QByteArray attribute;
  QByteArray value;  // as the file holds it (references resolved by the reader)
  QString read;      // the text the reader sees
  // The window's refusal of the page that shows it: a language text, or the
  // text refusal of the Variables page.
  int window_text = 0;
  QString window_refusal;
};

QString Long_Text(int length) { return QString(length, QLatin1Char('v')); }

std::vector<Text_Row> Text_Rows() {
  const QByteArray vif_256 = Long_Text(256).toLatin1();
  return {
      {"manufacturer of four letters", 1, 0, "wMBus_ManID", "KAMX", "KAMX", 589, {}},
      {"manufacturer of a letter and a digit", 1, 0, "wMBus_ManID", "K1M", "K1M", 589, {}},
      {"manufacturer empty", 1, 0, "wMBus_ManID", "", "", 589, {}},
      {"address of letters", 1, 0, "wMBus_Add", "xyz", "xyz", 590, {}},
      {"version of letters", 1, 0, "wMBus_Ver", "abc", "abc", 591, {}},
      {"device type empty", 1, 0, "wMBus_DevType", "", "", 592, {}},
      {"last key byte of letters", 1, 0, "wMBus_Key_16", "zz", "zz", 1208, {}},
      {"wired primary ID of letters", 2, 0, "ID_Primary", "abc", "abc", 546, {}},
      {"wired primary ID with a trailing blank", 2, 0, "ID_Primary", "5 ", "5 ", 546, {}},
      {"storage number of letters", 2, 1, "StoNumber", "x", "x", 542, {}},
      {"tariff empty", 2, 1, "Tariff", "", "", 543, {}},
      {"position of letters", 2, 1, "Position", "first", "first", 545, {}},
      // Read with their low bits until now.
      {"storage number 2^32", 2, 1, "StoNumber", "4294967296", "4294967296", 542, {}},
      {"position 300", 2, 1, "Position", "300", "300", 545, {}},
      {"cut after 300", 2, 0, "Cut_After", "300", "300", 0, {}},
      {"VIFE 300", 2, 1, "VIFE", "300", "300", 0, {}},
      {"swap of letters", 2, 0, "Swap_IN", "none", "none", 0, {}},
      // The VIF text of "VIF is in ASCII" (node 2, variable 2).
      {"VIF text of 256 characters", 2, 2, "VIF_ASCII", vif_256, Long_Text(256), 0,
       m_bus_rules::VIF_Text_Too_Long_Text()},
      {"VIF text with a control character", 2, 2, "VIF_ASCII", "k&#1;Wh", QStringLiteral("k\u0001Wh"), 0,
       QStringLiteral("The VIF text holds the control character U+0001")},
      // The image keeps one byte a character: U+2028 would be 0x28, "(".
      {"VIF text with a line separator", 2, 2, "VIF_ASCII", "a&#x2028;b", QStringLiteral("a\u2028b"), 0,
       QStringLiteral("The VIF text holds the character U+2028, which the device keeps in one byte")},
      {"VIF text with a euro sign as UTF-8", 2, 2, "VIF_ASCII", "\xE2\x82\xAC/kWh", QStringLiteral("\u20AC/kWh"), 0,
       QStringLiteral("The VIF text holds the character U+20AC")},
      {"VIF text with a character beyond U+FFFF", 2, 2, "VIF_ASCII", "m&#x1F600;",
       QStringLiteral("m") + QString::fromUtf8("\xF0\x9F\x98\x80"), 0,
       QStringLiteral("The VIF text holds the character U+1F600")},
      {"VIF text with U+0100, the first beyond the image", 2, 2, "VIF_ASCII", "&#x100;", QStringLiteral("\u0100"), 0,
       QStringLiteral("The VIF text holds the character U+0100")},
  };
}

QString Place(const Text_Row& row) {
  return row.variable > 0 ? QStringLiteral("node %1, variable %2").arg(row.node).arg(row.variable)
                          : QStringLiteral("node %1").arg(row.node);
}

QString Value_Named(const Text_Row& row) {
  return QStringLiteral("\"%1\" (\"%2\")").arg(QString::fromLatin1(row.attribute), row.read);
}

QByteArray Network_Of(const Text_Row& row) {
  return With_Attribute(Wireless_Network(), row.node, row.variable, row.attribute, row.value.constData());
}

// The attribute as a file written from `nodes` holds it.
std::optional<QString> Written(const std::vector<TNodo>& nodes, const Text_Row& row) {
  Xml_Document doc;
  doc.Load_Text(M_Bus_Network_Text(nodes, 4));
  Xml_Node element = doc.Root().First_Child();
  for (int n = 1; n < row.node; ++n) element = element.Next_Sibling();
  if (row.variable > 0) {
    element = element.First_Child();
    for (int v = 1; v < row.variable; ++v) element = element.Next_Sibling();
  }
  return element.Find_Attribute(QString::fromLatin1(row.attribute));
}

class M_Bus_Text_Roads : public ::testing::Test {
 protected:
  void SetUp() override { Load_Default_Texts(); }
};

TEST_F(M_Bus_Text_Roads, EveryRoadRefusesWhatTheWindowRefuses) {
  for (const Text_Row& row : Text_Rows()) {
    SCOPED_TRACE(row.name);
    const QByteArray network = Network_Of(row);
    ASSERT_NE(network, Wireless_Network());

    // The compile stops, naming the place and the value, and keeps the images.
    Expect_Compile_Refuses(
        QStringLiteral("wireless"), 4, network,
        {QStringLiteral("M_Bus.xml, ") + Place(row) + QStringLiteral(": the value "), Value_Named(row)});

    // The import writes nothing and names the value.
    Temp_Dir dir;
    const QString source = dir.Write("chosen.xml", network);
    const QString target = dir.Write("M_Bus.xml", "<M-Bus_Network/>");
    const Network_Import_Result result = Import_M_Bus_Network(source, target, 4);
    // A character no XML file can keep, even as a reference, makes the source no
    // well-formed XML, which the import refuses before it reads any value.
    const QString import_named = text_rules::First_Unwritable_Character(row.read)
                                     ? QStringLiteral("it is not well-formed XML")
                                     : Value_Named(row);
    EXPECT_TRUE(result.error.contains(import_named)) << result.error.toStdString();
    EXPECT_EQ(dir.Read("M_Bus.xml"), QByteArray("<M-Bus_Network/>"));

    // Opened in the window: the value is named, and OK writes it back as the
    // file holds it, not as the reader's fallback or its low bits.
    const M_Bus_Network_Load load = Read_M_Bus_Network(source, 4);
    ASSERT_TRUE(load.Complete()) << load.error.toStdString();
    const QString named = m_bus_checks::Refused_Values_Text(load.nodes, 4);
    EXPECT_TRUE(named.contains(QStringLiteral("node %1 (").arg(row.node)) && named.contains(Value_Named(row)))
        << named.toStdString();
    EXPECT_EQ(Written(load.nodes, row), row.read);

    // Its page shows it so that the page's button refuses it.
    const TNodo& node = load.nodes[size_t(row.node - 1)];
    if (row.window_text != 0 && row.variable == 0) {
      EXPECT_EQ(Node_Entry_Error(Entry_Of_Node(node, 4), 4), row.window_text);
    } else if (row.window_text != 0) {
      EXPECT_EQ(Variable_Entry_Error(Entry_Of_Variable(node.Var_List[size_t(row.variable - 1)])), row.window_text);
    } else if (!row.window_refusal.isEmpty()) {
      const QString refusal = Variable_Entry_Text_Refusal(Entry_Of_Variable(node.Var_List[size_t(row.variable - 1)]));
      EXPECT_TRUE(refusal.contains(row.window_refusal)) << refusal.toStdString();
    }

    // The check after Save Conf. names it with the others M-Bus Access refuses.
    const QString after_save = m_bus_checks::Network_Refusals(load.nodes, Byte_Budget{}, 4);
    EXPECT_TRUE(after_save.contains(Value_Named(row))) << after_save.toStdString();
  }
}

// What the window leaves a value it cannot show: its page shows the list
// empty (the check box off), and applying the page keeps the file's text of a
// list or check box left as it was shown; the user's choice replaces it.
TEST_F(M_Bus_Text_Roads, ApplyingAPageKeepsTheListsTheUserLeft) {
  QByteArray network = Wireless_Network();
  network = With_Attribute(network, 2, 0, "Cut_After", "300");
  network = With_Attribute(network, 2, 0, "Node_State", "2");
  network = With_Attribute(network, 2, 1, "VIFE", "300");
  network = With_Attribute(network, 2, 1, "Unit", "11");
  Temp_Dir dir;
  const QString source = dir.Write("M_Bus.xml", network);
  M_Bus_Network_Editor editor;
  editor.Start(Read_M_Bus_Network(source, 4).nodes, 4);
  const auto attribute = [&](int node, int variable, const char* name) {
    return Written(editor.Nodi_List, {"", node, variable, name, "", "", 0, {}});
  };

  // Shown as no entry, not as the low bits' entry.
  Node_Entry node = Entry_Of_Node(editor.Nodi_List[1], 4);
  EXPECT_EQ(node.cut_after, -1);
  Variable_Entry variable = Entry_Of_Variable(editor.Nodi_List[1].Var_List[0]);
  EXPECT_EQ(variable.vife, -1);
  EXPECT_EQ(variable.unit, -1);

  // A description typed and applied: the lists and the check box stay as the file holds them.
  editor.Select(1, -1);
  node.description = QStringLiteral("Renamed");
  ASSERT_TRUE(editor.Node_Button(node).done);
  editor.Select(1, 0);
  variable.description = QStringLiteral("Renamed too");
  ASSERT_TRUE(editor.Var_Button(variable).done);
  for (const auto& [variable_number, name, text] :
       {std::tuple{0, "Cut_After", "300"}, std::tuple{0, "Node_State", "2"}, std::tuple{0, "Descrizione", "Renamed"},
        std::tuple{1, "VIFE", "300"}, std::tuple{1, "Unit", "11"}, std::tuple{1, "Desc", "Renamed too"}})
    EXPECT_EQ(attribute(2, variable_number, name), QString::fromLatin1(text)) << name;

  // A copy pasted as another node keeps them too.
  editor.Select(1, -1);
  ASSERT_EQ(editor.Copy_Selected_Node(), 0);
  ASSERT_TRUE(editor.Paste_Node({1, false, QStringLiteral("9"), QStringLiteral("1"), QString()}).done);
  EXPECT_EQ(attribute(5, 0, "Cut_After"), QStringLiteral("300"));
  EXPECT_EQ(attribute(5, 1, "VIFE"), QStringLiteral("300"));

  // The user's choice replaces them; what the user left stays.
  editor.Select(1, -1);
  node = Entry_Of_Node(editor.Nodi_List[1], 4);
  node.cut_after = 9;
  node.node_state = true;
  ASSERT_TRUE(editor.Node_Button(node).done);
  editor.Select(1, 0);
  variable = Entry_Of_Variable(editor.Nodi_List[1].Var_List[0]);
  variable.vife = 3;
  ASSERT_TRUE(editor.Var_Button(variable).done);
  for (const auto& [variable_number, name, text] : {std::tuple{0, "Cut_After", "9"}, std::tuple{0, "Node_State", "1"},
                                                    std::tuple{1, "VIFE", "3"}, std::tuple{1, "Unit", "11"}})
    EXPECT_EQ(attribute(2, variable_number, name), QString::fromLatin1(text)) << name;
  // Named at the next opening: what the user left, of node 2 and of its pasted copy (node 5).
  const QString named = m_bus_checks::Refused_Values_Text(editor.Nodi_List, 4);
  EXPECT_EQ(named.count(QLatin1String("\"Unit\" (\"11\")")), 2) << named.toStdString();
  EXPECT_EQ(named.count(QLatin1String("\"VIFE\" (\"300\")")), 1) << named.toStdString();
  EXPECT_EQ(named.count(QLatin1String("\"Cut_After\" (\"300\")")), 1) << named.toStdString();
}

// An absent value keeps its fallback on every road: nothing is refused.
TEST_F(M_Bus_Text_Roads, AnAbsentValueKeepsItsFallback) {
  const struct {
    int node;
    int variable;
    const char* attribute;
  } rows[] = {{1, 0, "wMBus_Ver"}, {1, 0, "wMBus_ManID"}, {2, 0, "ID_Primary"},
              {2, 0, "Cut_After"}, {2, 1, "Position"},    {2, 1, "StoNumber"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.attribute);
    const QByteArray network = With_Attribute(Wireless_Network(), row.node, row.variable, row.attribute, nullptr);
    ASSERT_NE(network, Wireless_Network());
    Config_Folder folder;
    Fill_From(folder, QStringLiteral("wireless"));
    folder.Write(QStringLiteral("M_Bus.xml"), network);
    EXPECT_NO_THROW(Compile_And_Save_Bank_Files(4, folder.Path()));
    Temp_Dir dir;
    const QString source = dir.Write("chosen.xml", network);
    const Network_Import_Result result = Import_M_Bus_Network(source, dir.File("M_Bus.xml"), 4);
    EXPECT_TRUE(result.Ok()) << result.error.toStdString();
    const M_Bus_Network_Load load = Read_M_Bus_Network(source, 4);
    EXPECT_TRUE(m_bus_checks::Refused_Values_Text(load.nodes, 4).isEmpty());
    // Saved by the window's OK, the network still compiles: a wireless text the
    // file did not hold is not written as an empty one.
    folder.Write(QStringLiteral("M_Bus.xml"), M_Bus_Network_Text(load.nodes, 4));
    EXPECT_NO_THROW(Compile_And_Save_Bank_Files(4, folder.Path()));
  }
}

// The GSD writer reads a node's check boxes and a variable's type and length:
// a text that is no number is refused there as by the compile.
TEST_F(M_Bus_Text_Roads, TheGsdWriterRefusesTextsThatAreNoNumber) {
  const QByteArray profibus = Images_File(QStringLiteral("profibus/M_Bus.xml"));
  const struct {
    const char* name;
    int variable;
    QByteArray attribute;
    const char* value;
    const char* extra;  // Dim="7" for the length
  } rows[] = {
      {"node state of letters", 0, "Node_State", "yes", nullptr},
      {"identification number empty", 0, "Ident_Num", "", nullptr},
      {"variable length of letters", 2, "Length", "ten", "7"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QByteArray network = With_Attribute(profibus, 2, row.variable, row.attribute, row.value);
    if (row.extra) network = With_Attribute(network, 2, row.variable, "Dim", row.extra);
    const QString named = QStringLiteral("\"%1\" (\"%2\")").arg(QString::fromLatin1(row.attribute), row.value);
    Config_Folder folder;
    Fill_From(folder, QStringLiteral("profibus"));
    folder.Write(QStringLiteral("M_Bus.xml"), network);
    try {
      Read_GSD_Modules(folder.Path() + QStringLiteral("/ParGen.xml"), folder.Path());
      ADD_FAILURE() << "no error";
    } catch (const Description_File_Error& e) {
      EXPECT_TRUE(QString::fromStdString(e.what()).contains(named)) << e.what();
    }
    Expect_Compile_Refuses(QStringLiteral("profibus"), 3, network, {named});
  }
}

// A VIF text of Latin-1 characters is the image's own: it goes in one byte a
// character, reversed, and no road names it.
TEST_F(M_Bus_Text_Roads, AVifTextOfLatin1CharactersIsTaken) {
  const Text_Row row{"", 2, 2, "VIF_ASCII", "m\xC2\xB3/\xC3\xBF", QStringLiteral("m\u00B3/\u00FF"), 0, {}};
  const QByteArray network = Network_Of(row);
  Config_Folder folder;
  Fill_From(folder, QStringLiteral("wireless"));
  folder.Write(QStringLiteral("M_Bus.xml"), network);
  ASSERT_NO_THROW(Compile_And_Save_Bank_Files(4, folder.Path()));
  EXPECT_TRUE(folder.Bank2().contains(QByteArray("\xFF/\xB3m"))) << folder.Bank2().toHex().toStdString();
  Temp_Dir dir;
  const QString source = dir.Write("chosen.xml", network);
  const Network_Import_Result result = Import_M_Bus_Network(source, dir.File("M_Bus.xml"), 4);
  EXPECT_TRUE(result.Ok()) << result.error.toStdString();
  const M_Bus_Network_Load load = Read_M_Bus_Network(source, 4);
  EXPECT_TRUE(m_bus_checks::Refused_Values_Text(load.nodes, 4).isEmpty());
  EXPECT_TRUE(Variable_Entry_Text_Refusal(Entry_Of_Variable(load.nodes[1].Var_List[1])).isEmpty());
}

// The PROFINET station name goes into the gateway's record one byte a
// character, 16 at most, and into the GSDML whole: the settings window (by its
// field's label), the compile and the GSDML writer refuse alike what the
// record cannot hold, so that the two names never differ.
TEST_F(M_Bus_Text_Roads, AStationNameTheRecordCannotHoldIsRefusedOnEveryRoad) {
  const struct {
    const char* name;
    const char* value;  // as ParGen.xml holds it
    QString read;
    const char* refusal;  // after the field's name; empty: taken
  } rows[] = {
      {"control character by reference", "gate&#1;way", QStringLiteral("gate\u0001way"),
       "holds the control character U+0001"},
      {"tab", "gate&#9;way", QStringLiteral("gate\tway"), "holds the control character U+0009"},
      {"line feed", "gate&#10;way", QStringLiteral("gate\nway"), "holds the control character U+000A"},
      {"carriage return", "gate&#13;way", QStringLiteral("gate\rway"), "holds the control character U+000D"},
      {"raw tab", "gate\tway", QStringLiteral("gate\tway"), "holds the control character U+0009"},
      {"delete", "gate&#127;way", QStringLiteral("gate\u007Fway"), "holds the control character U+007F"},
      {"C1 next line", "gate&#x85;way", QStringLiteral("gate\u0085way"), "holds the control character U+0085"},
      {"line separator", "gate&#x2028;way", QStringLiteral("gate\u2028way"), "holds the character U+2028"},
      {"euro sign as UTF-8", "gate\xE2\x82\xAC", QStringLiteral("gate\u20AC"), "holds the character U+20AC"},
      {"character beyond U+FFFF", "gate&#x1F600;", QStringLiteral("gate") + QString::fromUtf8("\xF0\x9F\x98\x80"),
       "holds the character U+1F600"},
      {"17 characters", "gateway-north-123", QStringLiteral("gateway-north-123"), "holds 17 characters"},
      {"Latin-1 letters", "gar\xC3\xA7on-\xC3\xBF", QStringLiteral("gar\u00E7on-\u00FF"), ""},
      {"16 characters", "gateway-north-12", QStringLiteral("gateway-north-12"), ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const QString refusal = QString::fromLatin1(row.refusal);
    // The window, naming its field by the label.
    Par_Gen_Settings settings;
    settings.PROFINET_NAME_STA = row.read;
    const QString window = Station_Name_Refusal(settings, 5);
    EXPECT_EQ(window.isEmpty(), refusal.isEmpty()) << window.toStdString();
    if (!refusal.isEmpty())
      EXPECT_TRUE(window.startsWith(QStringLiteral("Error PROFINET!! \"PROFINET Name of Station\" ") + refusal))
          << window.toStdString();

    Config_Folder folder;
    Fill_From(folder, QStringLiteral("profinet"));
    const QByteArray par_gen = folder.Read(QStringLiteral("ParGen.xml"));
    ASSERT_TRUE(par_gen.contains("<PROFINET_NAME_STA>"));
    folder.Write(QStringLiteral("ParGen.xml"), With_Element(par_gen, "PROFINET_NAME_STA", row.value));
    const QString file_refusal = QStringLiteral("ParGen.xml: PROFINET_NAME_STA ") + refusal;
    // The compile.
    try {
      Compile_And_Save_Bank_Files(5, folder.Path());
      EXPECT_TRUE(refusal.isEmpty()) << "compiled";
    } catch (const Compile_Error& e) {
      EXPECT_TRUE(!refusal.isEmpty() && QString::fromStdString(e.what()).contains(file_refusal)) << e.what();
    }
    // The GSDML writer.
    try {
      const GSDML_Parameters p = Read_GSDML_Parameters(folder.Path() + QStringLiteral("/ParGen.xml"));
      EXPECT_TRUE(refusal.isEmpty()) << "read";
      EXPECT_EQ(p.Station_Name, row.read);
    } catch (const Description_File_Error& e) {
      EXPECT_TRUE(!refusal.isEmpty() && QString::fromStdString(e.what()).contains(file_refusal)) << e.what();
    }
  }
}

// The image's capacity is named by the window's OK and the check after Save
// Conf. where the compile refuses it, and a network that fits passes all three.
TEST_F(M_Bus_Text_Roads, TheCapacityIsNamedBeforeTheCompile) {
  const struct {
    const char* name;
    int device_type;
    const char* fixture;
    int nodes;
    bool wireless;
    const char* named;  // empty: fits
  } rows[] = {
      {"33 wireless meters", 4, "wireless", 33, true, "33 wireless meters"},
      {"32 wireless meters", 4, "wireless", 32, true, ""},
      {"256 wired nodes", 1, "devicenet", 256, false, "256 nodes"},
      {"255 wired nodes", 1, "devicenet", 255, false, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<TNodo> nodes;
    for (int i = 0; i < row.nodes; ++i) nodes.push_back(Numbered_Meter(i, row.wireless));
    // A disabled node is left out of the count.
    nodes.push_back(Numbered_Meter(row.nodes, row.wireless));
    nodes.back().Enable = false;

    const QString refusal = m_bus_checks::Capacity_Refusal(nodes, row.device_type);
    EXPECT_EQ(refusal.contains(QLatin1String(row.named)), true) << refusal.toStdString();
    EXPECT_EQ(refusal.isEmpty(), QByteArray(row.named).isEmpty()) << refusal.toStdString();
    const QString after_save = m_bus_checks::Network_Refusals(nodes, Byte_Budget{}, row.device_type);
    EXPECT_EQ(after_save.isEmpty(), refusal.isEmpty()) << after_save.toStdString();
    if (!refusal.isEmpty()) {
      EXPECT_TRUE(after_save.contains(refusal)) << after_save.toStdString();
    }

    Config_Folder folder;
    Fill_From(folder, QString::fromLatin1(row.fixture));
    folder.Write(QStringLiteral("M_Bus.xml"), M_Bus_Network_Text(nodes, row.device_type));
    bool compiled = true;
    try {
      Compile_And_Save_Bank_Files(row.device_type, folder.Path());
    } catch (const Compile_Error& e) {
      compiled = false;
      EXPECT_FALSE(refusal.isEmpty()) << e.what();
    }
    EXPECT_EQ(compiled, refusal.isEmpty());
  }
}

}  // namespace
