/*
 * Checks how many bytes an M-Bus network file takes up in the PROFINET image. Small XML texts are
 * written to a temporary file and counted with a default Byte_Budget, or with the wired port
 * switched off. The expected totals are sums of node flags and enabled variables, with a floor of
 * 1 and a ceiling at the largest int32_t. Single-node cases run as a parameterized table, while
 * unreadable values and broken XML must throw.
 */
#include "editors/par_gen/auto_byte_count.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/config_document.h"
#include "platform/xml_document.h"
#include "support/temp_dir.h"

namespace {

int32_t Count_Text(const QByteArray& text) {
  Temp_Dir dir;
  return Calcolate_Byte_Used_in_MBus_Configuration(dir.Write("M_Bus.xml", text), Byte_Budget{});
}

// One node with the given attributes holding one variable with the given ones.
QByteArray One_Variable(const char* node, const char* variable) {
  // Descrizione, Desc and Fun_Field are already set here, so a caller must not pass them again: a
  // repeated attribute is not well-formed XML. Enable, Type and Dim are left to the caller, so a
  // case can omit one.
  return QByteArray("<M-Bus_Network><Nodo Descrizione=\"n\" ") + node + "><Variabile Desc=\"v\" Fun_Field=\"0\" " +
         variable + "/></Nodo></M-Bus_Network>";
}

TEST(AutoByteCount, FixtureNetworkCountsWhatTheImagePlaces) {
  // Node state 1 + ident 4 + (32-bit 4 + scale 1) + time point 6, as the
  // PROFINET image places them; the disabled variable counts nothing.
  EXPECT_EQ(Calcolate_Byte_Used_in_MBus_Configuration(Test_Data("par_gen_window/m_bus_one_node.xml"), Byte_Budget{}),
            16);
}

TEST(AutoByteCount, NoFileOrNothingEnabledCountsOne) {
  Temp_Dir dir;
  EXPECT_EQ(Calcolate_Byte_Used_in_MBus_Configuration(dir.File("M_Bus.xml"), Byte_Budget{}), 1);
  EXPECT_EQ(Count_Text("<M-Bus_Network/>"), 1);
  // Were the node on, this would be state 1 + variable 8 = 9; switched off, it leaves only the
  // floor of 1.
  EXPECT_EQ(Count_Text(One_Variable("Enable_Node=\"0\" Node_State=\"1\"", "Enable=\"1\" Type=\"0\" Dim=\"3\"")), 1);
  // A meter left unchecked by a scan stays off here too.
  EXPECT_EQ(Count_Text(One_Variable("Node_Enable=\"0\" Ident_Num=\"1\"", "Enable=\"1\" Type=\"0\" Dim=\"3\"")), 1);
}

// Adds a single byte, so the rest of a row's total comes from the node's flags.
constexpr const char* kByte = "Enable=\"1\" Type=\"0\" Dim=\"0\"";

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct Count_Row {
  std::string name;
  const char* node;
  const char* variable;
  int32_t expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Count_Row's namespace;
// without it a failure prints the row's raw bytes.
void PrintTo(const Count_Row& row, std::ostream* os) { *os << row.name; }

class AutoByteCountRows : public testing::TestWithParam<Count_Row> {};

TEST_P(AutoByteCountRows, CountsOneNode) {
  const Count_Row& row = GetParam();
  EXPECT_EQ(Count_Text(One_Variable(row.node, row.variable)), row.expected);
}

// Wireless RSSI adds 2, so wireless_rssi is 2 + 1 = 3, while a node without MBus_Type is wired and
// ignores it: state 1 + 1 = 2. In by_position_time_point the flag on Type 5 adds nothing: 8 +
// scale 1 = 9.
INSTANTIATE_TEST_SUITE_P(
    Rows, AutoByteCountRows,
    testing::Values(
        Count_Row{"dim0", "", "Enable=\"1\" Type=\"0\" Dim=\"0\"", 1},
        Count_Row{"dim1", "", "Enable=\"1\" Type=\"0\" Dim=\"1\"", 2},
        Count_Row{"dim3", "", "Enable=\"1\" Type=\"0\" Dim=\"3\"", 8},
        Count_Row{"dim4", "", "Enable=\"1\" Type=\"0\" Dim=\"4\"", 3},
        Count_Row{"dim5", "", "Enable=\"1\" Type=\"0\" Dim=\"5\"", 6},
        Count_Row{"dim6", "", "Enable=\"1\" Type=\"0\" Dim=\"6\"", 4},
        Count_Row{"dim7_length", "", "Enable=\"1\" Type=\"0\" Dim=\"7\" Length=\"17\"", 17},
        Count_Row{"dim7_no_length_scale", "", "Enable=\"1\" Type=\"0\" Dim=\"7\" Scale=\"1\"", 1},
        Count_Row{"dim7_negative_length", "Node_State=\"1\"", "Enable=\"1\" Type=\"0\" Dim=\"7\" Length=\"-9\"", 1},
        Count_Row{"dim_other", "", "Enable=\"1\" Type=\"0\" Dim=\"255\"", 2},
        Count_Row{"enable_not_exactly_1", "Node_State=\"1\"", "Enable=\"true\" Type=\"0\" Dim=\"3\"", 1},
        Count_Row{"force_integer_takes_four", "", "Enable=\"1\" Type=\"0\" Dim=\"3\" ForceInteger32=\"1\"", 4},
        Count_Row{"by_type_time_point_other_type", "", "Enable=\"1\" Type=\"5\" Dim=\"3\" TP_Mod_Regs=\"1\"", 8},
        Count_Row{"by_position_time_point", "Var_List_Type=\"1\"",
                  "Enable=\"1\" Type=\"5\" Dim=\"3\" TP_Mod_Regs=\"1\" Scale=\"1\"", 9},
        Count_Row{"wireless_rssi", "MBus_Type=\"0\" wMBus_RSSI=\"1\"", kByte, 3},
        Count_Row{"wired_rssi_ignored", "MBus_Type=\"1\" wMBus_RSSI=\"1\" Ident_Num=\"1\"", kByte, 5},
        Count_Row{"missing_type_is_wired", "wMBus_RSSI=\"1\" Node_State=\"1\"", kByte, 2},
        Count_Row{"node_flags_as_numbers", "Node_State=\"0x1\" Ident_Num=\"$1\"", kByte, 6},
        // The image places no node without an enabled variable.
        Count_Row{"flags_without_variable", "Node_State=\"1\" Ident_Num=\"1\"", "Enable=\"0\" Type=\"0\" Dim=\"3\"",
                  1}),
    [](const testing::TestParamInfo<Count_Row>& info) { return info.param.name; });

TEST(AutoByteCount, BadValuesOfCountedVariablesStopTheCount) {
  EXPECT_THROW(Count_Text(One_Variable("", "Enable=\"1\" Type=\"0\" Dim=\"x\"")), Config_Value_Error);
  // A missing Dim is refused like an unreadable one, not taken as 0.
  EXPECT_THROW(Count_Text(One_Variable("", "Enable=\"1\" Type=\"0\"")), Config_Value_Error);
  EXPECT_THROW(Count_Text(One_Variable("Var_List_Type=\"0\"", "Enable=\"1\" Type=\"t\" Dim=\"2\"")),
               Config_Value_Error);
  // A file that exists but breaks off throws, unlike an absent file, which counts 1.
  EXPECT_THROW(Count_Text("<M-Bus_Network><Nodo"), Xml_Error);
}

// The window's settings lay the image out: without the wired port no wired
// node is read, and the wireless meters follow the wired nodes.
TEST(AutoByteCount, SettingsOfTheWindowLayTheImageOut) {
  const QByteArray network =
      "<M-Bus_Network>"
      "<Nodo Descrizione=\"w\" MBus_Type=\"1\" Node_State=\"1\"><Variabile Desc=\"a\" Enable=\"1\" Type=\"0\" "
      "Fun_Field=\"0\" Dim=\"2\"/></Nodo>"
      "<Nodo Descrizione=\"r\" MBus_Type=\"0\" wMBus_RSSI=\"1\"><Variabile Desc=\"b\" Enable=\"1\" Type=\"20\" "
      "Fun_Field=\"0\" Dim=\"2\" TP_Mod_Regs=\"1\"/></Nodo></M-Bus_Network>";
  Temp_Dir dir;
  const QString path = dir.Write("M_Bus.xml", network);
  Byte_Budget settings;
  // Wired node: state 1 + 32-bit value 4 = 5. Wireless node: RSSI 2 + 6, as the time point takes
  // the place of the variable's four bytes.
  EXPECT_EQ(Calcolate_Byte_Used_in_MBus_Configuration(path, settings), 5 + 2 + 6);
  settings.Wired_Port = false;
  EXPECT_EQ(Calcolate_Byte_Used_in_MBus_Configuration(path, settings), 2 + 6);
}

TEST(AutoByteCount, HugeLengthsDoNotOverflow) {
  QByteArray text = "<M-Bus_Network><Nodo Descrizione=\"n\">";
  for (int i = 0; i < 3; ++i)
    text += "<Variabile Desc=\"v\" Enable=\"1\" Type=\"0\" Fun_Field=\"0\" Dim=\"7\" Length=\"2147483647\"/>";
  text += "</Nodo></M-Bus_Network>";
  // The true sum, 3 * 2147483647 = 6442450941, does not fit int32_t, so the count stops at its
  // maximum instead of wrapping.
  EXPECT_EQ(Count_Text(text), 2147483647);
}

}  // namespace
