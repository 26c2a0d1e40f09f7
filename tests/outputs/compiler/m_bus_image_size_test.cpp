// The process image's 65536 bytes where no byte budget holds the network:
// device type 3 in single-slave mode. Device type 5 counting its bytes itself
// holds the image to the 1439 bytes PROFINET carries. The window's OK and the
// check after Save Conf. name the network exactly where the compile refuses
// it, in the tree's words.
#include <gtest/gtest.h>

#include <vector>

#include "editors/files/m_bus_network_file.h"
#include "editors/m_bus/m_bus_network_checks.h"
#include "editors/par_gen/byte_budget.h"
#include "outputs/compiler/compile_error.h"
#include "outputs/compiler/image_compiler.h"
#include "outputs/compiler/images_fixture.h"
#include "shell/core/lang_table.h"
#include "support/m_bus_meters.h"

namespace {

constexpr int kLongest = 191;  // the longest variable-length value

// A variable-length value of `length` bytes.
TVariabile Text_Value(int length, bool scale = false) {
  TVariabile v;
  v.Enable = true;
  v.Description = QStringLiteral("T%1").arg(length);
  // Dimension 7 is the variable-length kind, the one for which Length and not a fixed size gives
  // the bytes taken.
  v.Dimension = 7;
  v.Length = length;
  // A scale byte comes on top of Length, so a scaled value takes length + 1 bytes.
  v.Scale = scale;
  v.Position = 1;
  return v;
}

// A meter whose values take `bytes` bytes, the longest values first.
TNodo Meter_Of(int number, int64_t bytes, bool wireless = false) {
  TNodo node = Numbered_Meter(number, wireless);
  // The meter's own variables are dropped so that the bytes counted are exactly those added below.
  node.Var_List.clear();
  // Stops at 191 or less, so the last value holds the remainder: 1439 bytes become seven values of
  // 191 (1337) and one of 102.
  for (; bytes > kLongest; bytes -= kLongest) node.Var_List.push_back(Text_Value(kLongest));
  node.Var_List.push_back(Text_Value(static_cast<int>(bytes)));
  return node;
}

// One network with the settings it is tried under and the outcome that the window's check, the
// check after Save Conf. and the compile must share.
struct Image_Row {
  const char* name;
  int device_type;
  std::vector<std::pair<const char*, const char*>> par_gen;  // elements set in the fixture's ParGen.xml
  std::vector<TNodo> nodes;
  const char* named;  // part of the refusal; empty: the network fits
};

// The rows stand in pairs on either side of a limit. For type 5 that is 1439 bytes against 1440.
// For type 3 in single slave, 2 bytes of transmit area and 4 more precede the node, so 65529 bytes
// end at 65535 and pass, while 65530 end at 65536 and are refused. Without the transmit area only
// the 4 remain, and 65531 bytes pass.
std::vector<Image_Row> Rows() {
  // The wired port must be present here, or the wired nodes would not be counted at all.
  const std::vector<std::pair<const char*, const char*>> profinet_auto{{"PROFINET_AUTO_CALC_BYTE", "1"},
                                                                       {"Sel_Dev_MBus_Present", "1"}};
  // In single slave every node is laid out from the same start, so two nodes of 40000 bytes fit
  // although their sum would not.
  const std::vector<std::pair<const char*, const char*>> profibus_single{{"Working_mode", "1"}, {"Enable_TX", "1"}};
  TNodo scaled_last = Meter_Of(0, 65535);
  scaled_last.Var_List.back().Scale = true;  // its scale byte is the image's last
  TNodo state_and_number = Meter_Of(1, 65531);
  state_and_number.Node_State = state_and_number.Ident_Num = 1;
  TNodo wireless_small = Meter_Of(2, 5, true);
  // Signal strength adds 2 bytes to the 5 of the value: 7 + 1434 of the wired node gives the 1441
  // expected below.
  wireless_small.RSSI = 1;
  return {
      {"type 5, an image of the 1439 bytes PROFINET carries", 5, profinet_auto, {Meter_Of(0, 1439)}, ""},
      {"type 5, an image of 1440 bytes", 5, profinet_auto, {Meter_Of(0, 1440)}, "needs 1440 bytes"},
      {"type 5, the wireless meter after the wired node",
       5,
       profinet_auto,
       {wireless_small, Meter_Of(0, 1434)},
       "needs 1441 bytes"},
      {"type 5, a disabled node takes no bytes",
       5,
       profinet_auto,
       {Meter_Of(0, 1439),
        [] {
          // Counted, these 500 bytes would bring the image to 1939.
          TNodo off = Meter_Of(1, 500);
          off.Enable = false;
          return off;
        }()},
       ""},
      {"type 5 without its wired port, the wired node is not read",
       5,
       {{"PROFINET_AUTO_CALC_BYTE", "1"}, {"Sel_Dev_MBus_Present", "0"}},
       {Meter_Of(0, 65536)},
       ""},
      {"type 3 single slave, after the transmit area", 3, profibus_single, {Meter_Of(0, 65529)}, ""},
      {"type 3 single slave, one byte more", 3, profibus_single, {Meter_Of(0, 65530)}, "node 1"},
      {"type 3 single slave, the nodes share one window",
       3,
       profibus_single,
       {Meter_Of(0, 40000), Meter_Of(1, 40000)},
       ""},
      {"type 3 single slave without the transmit area",
       3,
       {{"Working_mode", "1"}, {"Enable_TX", "0"}},
       {Meter_Of(0, 65531)},
       ""},
  };
}

class M_Bus_Image_Size : public ::testing::Test {
 protected:
  void SetUp() override { Load_Default_Texts(); }
};

TEST_F(M_Bus_Image_Size, TheWindowNamesWhatTheCompileRefuses) {
  for (const Image_Row& row : Rows()) {
    SCOPED_TRACE(row.name);
    Config_Folder folder;
    const QString fixture = row.device_type == 3 ? QStringLiteral("profibus") : QStringLiteral("profinet");
    Fill_From(folder, fixture);
    // The name is spelled as in the fixture, so that the edited file replaces the copied one even
    // where file names are case-sensitive.
    const QString par_gen_name = row.device_type == 3 ? QStringLiteral("PARGEN.XML") : QStringLiteral("ParGen.xml");
    QByteArray par_gen = folder.Read(par_gen_name);
    for (const auto& [element, value] : row.par_gen) {
      // With_Element returns the text unchanged when the element is absent, so a missing one would
      // leave the row testing the fixture's own setting.
      ASSERT_TRUE(par_gen.contains(QByteArray("<") + element + ">")) << element;
      par_gen = With_Element(par_gen, element, value);
    }
    folder.Write(par_gen_name, par_gen);
    folder.Write(QStringLiteral("M_Bus.xml"), M_Bus_Network_Text(row.nodes, row.device_type));

    // Read only after the edited file is written, so that the budget reflects the row's settings.
    const Byte_Budget budget = Read_Byte_Budget(folder.Path() + QLatin1Char('/') + par_gen_name, row.device_type);
    const bool profinet = row.device_type == 5;
    // PROFINET's 1439 bytes hold the image long before its address fields do.
    ASSERT_EQ(Budget_Applies(budget, row.device_type), profinet);
    // A PROFINET row is refused by its byte budget, which the network check covers; for type 3 the
    // address limit is asked for directly.
    const QString refusal = profinet ? m_bus_checks::Network_Refusals(row.nodes, budget, row.device_type)
                                     : m_bus_checks::Image_Size_Refusal(row.nodes, budget, row.device_type);
    const bool fits = QByteArray(row.named).isEmpty();
    EXPECT_EQ(refusal.isEmpty(), fits) << refusal.toStdString();
    if (!fits) EXPECT_TRUE(refusal.contains(QLatin1String(row.named))) << refusal.toStdString();
    // Only the address limit speaks of the 65536 bytes; a PROFINET refusal gives the bytes needed
    // instead.
    if (!fits && !profinet) {
      EXPECT_TRUE(refusal.contains(QLatin1String(row.named))) << refusal.toStdString();
      EXPECT_TRUE(refusal.contains(QLatin1String("65536 bytes of the gateway's process image")))
          << refusal.toStdString();
    }
    const QString after_save = m_bus_checks::Network_Refusals(row.nodes, budget, row.device_type);
    // Decides nothing for a row that fits, whose refusal is empty; the next check covers that
    // case.
    EXPECT_EQ(after_save.contains(refusal), true) << after_save.toStdString();
    EXPECT_EQ(after_save.isEmpty(), fits) << after_save.toStdString();

    bool compiled = true;
    try {
      Compile_And_Save_Bank_Files(row.device_type, folder.Path());
    } catch (const Compile_Error& e) {
      compiled = false;
      EXPECT_FALSE(fits) << e.what();
    }
    // Catches the opposite case too: a network that should be refused but compiles without
    // throwing.
    EXPECT_EQ(compiled, fits);
  }
}

}  // namespace
