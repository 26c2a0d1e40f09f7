// OK refuses a text M_Bus.xml cannot keep in the window's words: the node and
// variable as the tree names them and the field by its label, never the
// file's element and attribute names.
#include "editors/m_bus/m_bus_text_check.h"

#include <gtest/gtest.h>

namespace {

// Fills in only the enable flag, primary ID and description; the rest keeps TNodo's defaults, so
// each refusal below comes from the one control character a row plants.
TNodo Node(int primary, const QString& description) {
  TNodo node;
  node.Enable = true;
  node.Node_ID_Primary = primary;
  node.Description = description;
  return node;
}

TEST(MBusTextCheck, TheRefusedTextIsNamedAsTheWindowShowsIt) {
  TNodo clean = Node(1, "Heat");
  TNodo tabbed = Node(2, "a\tb");
  TNodo with_variable = Node(3, "Water");
  TVariabile v;
  v.Description = "Flow";
  v.VIF_ASCII = QString("k") + QChar(0x1B) + "Wh";
  // The default variable in front puts the bad one at index 1, so a result stuck at 0 fails the
  // row.
  with_variable.Var_List = {TVariabile{}, v};
  TNodo wireless = Node(4, "Radio");
  // With device type 4 the expected text names this node by its address, 12345678 without the 0x,
  // and not by primary ID 4.
  wireless.MBus_Type = 0;
  wireless.wMBus_Add = "0x12345678";
  wireless.wMBus_Ver = QString("1") + QChar(0x7);
  const struct {
    const char* name;
    std::vector<TNodo> nodes;
    int device_type;
    // Zero-based position in nodes, not the primary ID: the node with ID 2 is expected at 1.
    int node;
    // -1 when the refused text belongs to the node itself.
    int variable;
    const char* text;
  } rows[] = {
      {"description",
       {clean, tabbed},
       6,
       1,
       -1,
       "Node \"ID 2 - a<U+0009>b\": The description holds the control character U+0009, which the file cannot keep: "
       "remove it."},
      {"VIF text",
       {clean, with_variable},
       6,
       1,
       1,
       "Node \"ID 3 - Water\", variable \"VAR - Flow\": The VIF text holds the control character U+001B, which the "
       "file cannot keep: remove it."},
      {"wireless version",
       {wireless},
       4,
       0,
       -1,
       "Node \"wM-Bus Node - Address 12345678 - Radio\": The version holds the control character U+0007, which the "
       "file cannot keep: remove it."},
  };
  for (const auto& row : rows) {
    const std::optional<Unwritable_Network_Text> found = First_Unwritable_Network_Text(row.nodes, row.device_type);
    // Ends the test on an empty result, because the checks below dereference it.
    ASSERT_TRUE(found) << row.name;
    EXPECT_EQ(found->node, row.node) << row.name;
    EXPECT_EQ(found->variable, row.variable) << row.name;
    EXPECT_EQ(found->text, QString::fromUtf8(row.text)) << row.name;
  }
  EXPECT_FALSE(First_Unwritable_Network_Text({clean}, 6));
}

}  // namespace
