// Every road that takes an M-Bus network value from outside the window holds
// the window's rules: the compile of the wired and wireless nodes and the
// network import refuse the same values, name the same place, and leave what
// they would have replaced as it was; a valid network passes both unchanged.
#include <gtest/gtest.h>

#include <optional>

#include "editors/files/m_bus_network_file.h"
#include "editors/m_bus/m_bus_node_entry.h"
#include "editors/m_bus/network_import.h"
#include "outputs/compiler/compile_error.h"
#include "outputs/compiler/compile_refusal.h"
#include "outputs/compiler/image_compiler.h"
#include "outputs/compiler/images_fixture.h"
#include "outputs/compiler/network_text_edit.h"
#include "shell/core/lang_table.h"

namespace {

// The wireless fixture: node 1 a wireless heat meter (key enabled), node 2 a
// wired meter with two variables, nodes 3 and 4 wireless.
QByteArray Wireless_Network() { return Images_File(QStringLiteral("wireless/M_Bus.xml")); }

struct Refused_Row {
  const char* name;
  int node;
  bool variable;
  QByteArray attribute;
  QByteArray value;
  // The window's own refusal of the same typed text (a wireless field), when it has a field for it.
  std::optional<int> window_text;
};

std::vector<Refused_Row> Refused_Rows() {
  return {
      // A wireless meter's fields were written by their low bits.
      {"version 256", 1, false, "wMBus_Ver", "256", 591},
      {"address beyond 32 bits", 1, false, "wMBus_Add", "0x100000000", 590},
      {"manufacturer beyond 16 bits", 1, false, "wMBus_ManID", "0x10000", 589},
      {"first key byte 256", 1, false, "wMBus_Key_1", "256", 593},
      {"last key byte 256", 1, false, "wMBus_Key_16", "0x100", 1208},
      {"device type 300", 1, false, "wMBus_DevType", "300", 592},
      {"key enable 2", 1, false, "wMBus_En_Key", "2", std::nullopt},
      {"wireless node state 2", 1, false, "Node_State", "2", std::nullopt},
      {"signal strength 2", 1, false, "wMBus_RSSI", "2", std::nullopt},
      {"wireless swap 2", 1, false, "Swap_IN", "2", std::nullopt},
      {"wireless identification 256", 1, false, "Ident_Num", "256", std::nullopt},
      {"wireless list type 2", 1, false, "Var_List_Type", "2", std::nullopt},
      // The compile took 2 for a wireless meter, the window for a wired node.
      {"M-Bus type 2", 3, false, "MBus_Type", "2", std::nullopt},
      // A wired node and its variable.
      {"primary ID 300", 2, false, "ID_Primary", "300", std::nullopt},
      {"cut after 255", 2, false, "Cut_After", "255", std::nullopt},
      {"type 99", 2, true, "Type", "99", std::nullopt},
      {"position 300", 2, true, "Position", "300", std::nullopt},
      {"unit 11", 2, true, "Unit", "11", std::nullopt},
      {"storage number 2^32", 2, true, "StoNumber", "4294967296", std::nullopt},
  };
}

QString Node_Place(const Refused_Row& row) {
  return row.variable ? QStringLiteral("node %1, variable 1").arg(row.node) : QStringLiteral("node %1").arg(row.node);
}

QString Value_Named(const Refused_Row& row) {
  return QStringLiteral("\"%1\" (\"%2\")").arg(QString::fromLatin1(row.attribute), QString::fromLatin1(row.value));
}

class M_Bus_Value_Roads : public ::testing::Test {
 protected:
  void SetUp() override { Load_Default_Texts(); }
};

TEST_F(M_Bus_Value_Roads, TheCompileAndTheImportRefuseWhatTheWindowRefuses) {
  for (const Refused_Row& row : Refused_Rows()) {
    SCOPED_TRACE(row.name);
    const QByteArray network = With(Wireless_Network(), row.node, row.variable, row.attribute, row.value);
    ASSERT_NE(network, Wireless_Network());

    // The compile of device type 4 stops, naming the place and the value, and keeps the images.
    Expect_Compile_Refuses(QStringLiteral("wireless"), 4, network,
                           {QStringLiteral("M_Bus.xml, ") + Node_Place(row) + QStringLiteral(": the value "),
                            Value_Named(row)});

    // The import writes nothing and names the node, the attribute and the value.
    Temp_Dir dir;
    const QString source = dir.Write("chosen.xml", network);
    const QString target = dir.Write("M_Bus.xml", "<M-Bus_Network/>");
    const Network_Import_Result result = Import_M_Bus_Network(source, target, 4);
    // The node and its variable as the window's tree names them.
    EXPECT_TRUE(result.error.contains(QLatin1String("\nNode \"")) &&
                (!row.variable || result.error.contains(QLatin1String("\", variable \"VAR - "))) &&
                result.error.contains(QStringLiteral("holds the value ") + Value_Named(row)))
        << result.error.toStdString();
    EXPECT_EQ(dir.Read("M_Bus.xml"), QByteArray("<M-Bus_Network/>"));

    // The window refuses the same typed text where it has a field for it.
    if (!row.window_text) continue;
    const M_Bus_Network_Load load = Read_M_Bus_Network(source, 4);
    ASSERT_TRUE(load.Complete()) << load.error.toStdString();
    EXPECT_EQ(Node_Entry_Error(Entry_Of_Node(load.nodes[size_t(row.node - 1)], 4), 4), row.window_text);
  }
}

// Texts no other XML reader takes (a character reference or a raw control
// byte) are refused by the import, named with their node and attribute.
TEST_F(M_Bus_Value_Roads, TheImportRefusesControlCharacters) {
  const struct {
    const char* name;
    int node;
    bool variable;
    QByteArray attribute;
    QByteArray value;
    const char* message;
  } rows[] = {
      // No XML reader takes these: the file is not well-formed.
      {"description by reference", 1, false, "Descrizione", "a&#x1;b", "not well-formed XML (line 1, column "},
      {"description as a raw byte", 2, false, "Descrizione", "a\x01z", "not well-formed XML (line 1, column "},
      // A line end and a tab it may hold, but not in the window's texts.
      {"description with a tab", 1, false, "Descrizione", "a&#9;b",
       "Node \"wM-Bus Node - Address 00000102 - a<U+0009>b\": Descrizione holds the control character U+0009"},
      {"variable text with a line end", 2, true, "Desc", "a&#10;b",
       "\", variable \"VAR - a<U+000A>b\": Desc holds the control character U+000A"},
      {"VIF text with a tab", 2, true, "VIF_ASCII", "k&#9;Wh", "\", variable \"VAR - "},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Temp_Dir dir;
    const QString source =
        dir.Write("chosen.xml", With(Wireless_Network(), row.node, row.variable, row.attribute, row.value));
    const QString target = dir.Write("M_Bus.xml", "<M-Bus_Network/>");
    const Network_Import_Result result = Import_M_Bus_Network(source, target, 4);
    EXPECT_TRUE(result.error.contains(QLatin1String(row.message))) << result.error.toStdString();
    EXPECT_EQ(dir.Read("M_Bus.xml"), QByteArray("<M-Bus_Network/>"));
  }
}

// A valid network is imported byte for byte and compiles to the images the
// file compiled to where it stood; a manufacturer kept as its three letters
// compiles as the code the window shows for them.
TEST_F(M_Bus_Value_Roads, AValidNetworkIsImportedAndCompiledUnchanged) {
  Config_Folder original;
  Fill_From(original, QStringLiteral("wireless"));
  Compile_And_Save_Bank_Files(4, original.Path());

  Config_Folder imported;
  Fill_From(imported, QStringLiteral("wireless"));
  imported.Write(QStringLiteral("M_Bus.xml"), "<M-Bus_Network/>");
  Temp_Dir dir;
  const QString source = dir.Write("chosen.xml", Wireless_Network());
  const Network_Import_Result result = Import_M_Bus_Network(source, imported.Path() + "/M_Bus.xml", 4);
  ASSERT_TRUE(result.Ok()) << result.error.toStdString();
  EXPECT_EQ(imported.Read(QStringLiteral("M_Bus.xml")), Wireless_Network());
  Compile_And_Save_Bank_Files(4, imported.Path());
  EXPECT_TRUE(imported.Bank1() == original.Bank1());
  EXPECT_TRUE(imported.Bank2() == original.Bank2());

  Config_Folder letters;
  Fill_From(letters, QStringLiteral("wireless"));
  letters.Write(QStringLiteral("M_Bus.xml"), With(Wireless_Network(), 1, false, "wMBus_ManID", " kam "));
  Compile_And_Save_Bank_Files(4, letters.Path());
  EXPECT_TRUE(letters.Bank1() == original.Bank1());
  EXPECT_TRUE(letters.Bank2() == original.Bank2());
}

}  // namespace
