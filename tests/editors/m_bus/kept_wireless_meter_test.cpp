// A wireless model's meter kept by a wired-only model (types 1, 2, 3 and 6)
// is no wired node: beside a wired network it changes no count, no address,
// no map line and no ID test, and Paste Node makes no copy of it.
#include <gtest/gtest.h>

#include <vector>

#include "editors/m_bus/address_map.h"
#include "editors/m_bus/m_bus_network_checks.h"
#include "editors/m_bus/m_bus_network_editor.h"
#include "editors/par_gen/byte_budget.h"
#include "editors/par_gen/new_node_id_check.h"
#include "editors/par_gen/process_image_layout.h"
#include "shell/rules/m_bus_rules.h"

namespace {

constexpr int kWired_Models[] = {1, 2, 3, 6};

TVariabile Variable(int32_t dimension, int64_t length = 0) {
  TVariabile v;
  v.Enable = true;
  v.Description = QStringLiteral("Energy");
  v.Dimension = dimension;
  v.Length = length;
  v.Scale = true;
  v.Position = 1;
  return v;
}

TNodo Wired(int32_t primary) {
  TNodo n;
  n.Enable = true;
  n.MBus_Type = 1;
  n.Description = QStringLiteral("Wired %1").arg(primary);
  n.Node_ID_Primary = primary;
  n.Node_ID_Secondary = 1;
  n.Node_ID_Type = 0;
  n.Node_State = 1;
  n.Var_List.push_back(Variable(2));
  return n;
}

// As the reader of a wired-only model holds a type 4 meter: MBus_Type 1 of its
// own, the file's wireless attributes kept, the primary ID the file held.
TNodo Kept_Meter(int32_t primary, int32_t dimension = 2, int64_t length = 0) {
  TNodo n = Wired(primary);
  n.Description = QStringLiteral("Radio");
  n.Ident_Num = 1;
  n.Var_List = {Variable(dimension, length)};
  n.Foreign_Wireless = {{QStringLiteral("MBus_Type"), QStringLiteral("0")},
                        {QStringLiteral("wMBus_Add"), QStringLiteral("12345678")},
                        {QStringLiteral("wMBus_RSSI"), QStringLiteral("1")}};
  return n;
}

}  // namespace

TEST(KeptWirelessMeter, CountsNoBytesAndTakesNoMapLine) {
  const std::vector<TNodo> wired = {Wired(5)};
  const std::vector<TNodo> with_meter = {Kept_Meter(5), Wired(5)};
  for (int type : kWired_Models) {
    SCOPED_TRACE(type);
    EXPECT_EQ(Calcola_Byte_Usati(with_meter, Byte_Budget{}, type), Calcola_Byte_Usati(wired, Byte_Budget{}, type));
    // Alone it counts as an empty network.
    EXPECT_EQ(Calcola_Byte_Usati({Kept_Meter(5)}, Byte_Budget{}, type), 1);
    EXPECT_EQ(Address_Map_Lines(with_meter, Byte_Budget{}, type).toStdString(),
              Address_Map_Lines(wired, Byte_Budget{}, type).toStdString());
  }
}

TEST(KeptWirelessMeter, TakesNoPlaceInTheProcessImage) {
  // A meter whose value alone would pass the image's end.
  const std::vector<TNodo> nodes = {Kept_Meter(1, 7, m_bus_rules::kProcess_Image_Bytes + 10), Wired(2)};
  for (int type : kWired_Models) {
    SCOPED_TRACE(type);
    EXPECT_FALSE(First_Image_Overflow(nodes, Byte_Budget{}, type).has_value());
    EXPECT_TRUE(m_bus_checks::Image_Size_Refusal(nodes, Byte_Budget{}, type).isEmpty());
  }
}

TEST(KeptWirelessMeter, TakesNoNodeEntry) {
  std::vector<TNodo> nodes;
  for (int i = 0; i < m_bus_rules::kMax_Nodes; ++i) nodes.push_back(Wired(i));
  nodes.push_back(Kept_Meter(0));
  for (int type : kWired_Models) {
    SCOPED_TRACE(type);
    EXPECT_TRUE(m_bus_checks::Capacity_Refusal(nodes, type).isEmpty())
        << m_bus_checks::Capacity_Refusal(nodes, type).toStdString();
  }
}

TEST(KeptWirelessMeter, HoldsNoWiredID) {
  // The meter's primary ID and an unreadable secondary ID are leftovers of the
  // file, no address on the wire.
  TNodo secondary = Kept_Meter(9);
  secondary.Node_ID_Type = 1;
  secondary.ID_Secondary_Unread = QStringLiteral("1234ABCD");
  const std::vector<TNodo> nodes = {Kept_Meter(5), Wired(5), secondary};
  for (int type : kWired_Models) {
    SCOPED_TRACE(type);
    for (bool in_use_only : {false, true}) {
      EXPECT_FALSE(m_bus_checks::First_Duplicate_ID(nodes, type, in_use_only).has_value());
      EXPECT_FALSE(m_bus_checks::First_Unread_Secondary(nodes, type, in_use_only).has_value());
    }
    // A wired node may take the ID the meter's file held: by the node button and by a paste.
    EXPECT_TRUE(Check_Node_ID2({Kept_Meter(7)}, 7, 0));
    M_Bus_Network_Editor editor;
    editor.device_type = type;
    editor.Nodi_List = {Kept_Meter(7)};
    EXPECT_TRUE(editor.Check_Node_ID(7, 0));
    EXPECT_TRUE(editor.Check_Node_ID2(7, 0));
  }
}

TEST(KeptWirelessMeter, PasteNodeAddsNothing) {
  for (int type : kWired_Models) {
    SCOPED_TRACE(type);
    M_Bus_Network_Editor editor;
    editor.device_type = type;
    editor.Nodi_List = {Kept_Meter(5)};
    editor.IND_NODO = 0;
    ASSERT_EQ(editor.Copy_Selected_Node(), 0);
    EXPECT_TRUE(editor.Paste_Is_Kept_Wireless());
    EXPECT_FALSE(editor.Paste_Node({1, false, "20", "1", ""}).done);
    EXPECT_EQ(editor.Nodi_List.size(), size_t(1));
    EXPECT_FALSE(editor.Is_Change);
    const QString refusal = m_bus_checks::Kept_Wireless_Paste_Refusal(*editor.Copy_Node, type);
    EXPECT_TRUE(refusal.contains("wireless meter") && refusal.contains("00BC614E")) << refusal.toStdString();
    // A wired node copied beside it still pastes.
    editor.Nodi_List.push_back(Wired(6));
    editor.IND_NODO = 1;
    ASSERT_EQ(editor.Copy_Selected_Node(), 0);
    EXPECT_FALSE(editor.Paste_Is_Kept_Wireless());
    EXPECT_TRUE(editor.Paste_Node({1, false, "20", "1", ""}).done);
  }
}

// The copy outlives a change of configuration: a wireless meter copied in a
// wireless model is not pasted in a wired-only one as a wired node.
TEST(KeptWirelessMeter, WirelessCopyOfAnotherModelIsNotPasted) {
  TNodo meter = Wired(5);
  meter.MBus_Type = 0;
  meter.wMBus_Add = QStringLiteral("12345678");
  for (int type : kWired_Models) {
    SCOPED_TRACE(type);
    M_Bus_Network_Editor editor;
    editor.Start({meter}, 4);
    editor.IND_NODO = 0;
    ASSERT_EQ(editor.Copy_Selected_Node(), 0);
    EXPECT_FALSE(editor.Paste_Is_Kept_Wireless());
    editor.Start({Wired(6)}, type);
    EXPECT_TRUE(editor.Paste_Is_Kept_Wireless());
    EXPECT_FALSE(editor.Paste_Node({1, false, "20", "1", ""}).done);
    EXPECT_EQ(editor.Nodi_List.size(), size_t(1));
    const QString refusal = m_bus_checks::Kept_Wireless_Paste_Refusal(*editor.Copy_Node, type);
    EXPECT_TRUE(refusal.contains("cannot read") && refusal.contains("00BC614E")) << refusal.toStdString();
    // Back in a wireless model it pastes as the meter it is.
    editor.Start({}, 5);
    EXPECT_FALSE(editor.Paste_Is_Kept_Wireless());
    EXPECT_TRUE(editor.Paste_Node({2, false, "1", "1", "0x00000001"}).done);
  }
}
