/*
 * Exercises the network editor and its checks without a window. Entries hold what the fields show,
 * mostly as text; the checks give the number of the first failing field's message or nothing, and
 * the conversions turn an entry into a stored node or variable and back. The table tests change
 * one thing in a valid entry and expect one message number. The editor tests follow a fixed order:
 * Start loads a network and a device type, Select sets IND_NODO and IND_VAR, and the buttons,
 * delete, copy and paste then act on that selection.
 */
#include "editors/m_bus/m_bus_network_editor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editors/m_bus/m_bus_network_checks.h"
#include "editors/m_bus/m_bus_tree_labels.h"

namespace {

// Secondary ID 1 stands for a node without one when nodes are addressed differently, so the
// default does not make helper nodes clash. Variables are named V0, V1 and so on, and get position
// 1 because the variable check refuses 0 even where the field is hidden.
TNodo Wired(int32_t primary, int32_t secondary = 1, int id_type = 0, int variables = 0) {
  TNodo n;
  n.Enable = true;
  n.MBus_Type = 1;
  n.Description = QStringLiteral("Meter %1").arg(primary);
  n.Node_ID_Primary = primary;
  n.Node_ID_Secondary = secondary;
  n.Node_ID_Type = static_cast<uint8_t>(id_type);
  for (int i = 0; i < variables; ++i) {
    TVariabile v;
    v.Enable = true;
    v.Description = QStringLiteral("V%1").arg(i);
    v.Dimension = 2;
    v.Position = 1;
    n.Var_List.push_back(v);
  }
  return n;
}

// The wired IDs stay filled in beside the wireless address. Tests use that: the paste dialog's ID
// test still finds the primary ID, and device type 6 labels the node by it.
TNodo Wireless(int32_t primary) {
  TNodo n = Wired(primary);
  n.MBus_Type = 0;
  n.wMBus_Add = QStringLiteral("0x12345678");
  return n;
}

// Takes text, not a number, so that a test can pass what a user might type, an empty field
// included. The fields left at their defaults pass the checks of a wired node.
Node_Entry Primary(const QString& id) {
  Node_Entry e;
  e.description = QStringLiteral("New");
  e.primary_id = id;
  return e;
}

// --- node checks ---------------------------------------------------------

struct Node_Row {
  std::string name;
  int type;
  // Applied to an entry that passes, so the expected number comes from this change alone.
  std::function<void(Node_Entry&)> edit;
  int text;  // 0: passes
};

// GoogleTest finds this function through the row's namespace and prints the name in its messages;
// without it a failing row would appear as raw bytes.
void PrintTo(const Node_Row& row, std::ostream* os) { *os << row.name; }

class NodeEntryCheck : public testing::TestWithParam<Node_Row> {};

TEST_P(NodeEntryCheck, FirstFailingFieldGivesItsText) {
  const Node_Row& row = GetParam();
  Node_Entry entry;
  // Fills the wireless fields with valid values, so that a row which switches to wireless fails at
  // the field it changes and not at an earlier one left empty.
  entry.manufacturer_id = "0x1234";
  entry.address = "1";
  entry.version = "1";
  entry.device_type = "7";
  for (QString& k : entry.key) k = "0";
  row.edit(entry);
  const std::optional<int> failed = Node_Entry_Error(entry, row.type);
  // No failure becomes 0, which lets one number in the row stand for both outcomes.
  EXPECT_EQ(failed.value_or(0), row.text);
}

// Turns the entry into a wireless one. It lives at namespace scope, so the row lambdas can call it
// without capturing it.
const auto wireless = [](Node_Entry& e) { e.mbus_type = 0; };

// Bounds come in pairs, the last value accepted and the first refused. 546 belongs to the primary
// ID, 547 to the secondary, 589 to 592 to the four wireless fields, and the key bytes have numbers
// of their own. Numbers may be typed in decimal or in hexadecimal with "$" or "0x".
INSTANTIATE_TEST_SUITE_P(Rows, NodeEntryCheck,
                         testing::Values(Node_Row{"primary 255", 6, [](Node_Entry& e) { e.primary_id = "255"; }, 0},
                                         Node_Row{"primary hex", 6, [](Node_Entry& e) { e.primary_id = "$FF"; }, 0},
                                         Node_Row{"primary 256", 6, [](Node_Entry& e) { e.primary_id = "256"; }, 546},
                                         Node_Row{"primary empty", 6, [](Node_Entry& e) { e.primary_id = ""; }, 546},
                                         Node_Row{"secondary 99999999", 6,
                                                  [](Node_Entry& e) {
                                                    // The range of a secondary ID is tested just when it
                                                    // is the one selected. 99999999 is the largest
                                                    // number of eight digits.
                                                    e.secondary_selected = true;
                                                    e.secondary_id = "99999999";
                                                  },
                                                  0},
                                         Node_Row{"secondary over", 6,
                                                  [](Node_Entry& e) {
                                                    // One more than the largest eight-digit number.
                                                    e.secondary_selected = true;
                                                    e.secondary_id = "100000000";
                                                  },
                                                  547},
                                         Node_Row{"unselected secondary out of range is stored", 6,
                                                  [](Node_Entry& e) { e.secondary_id = "100000000"; }, 0},
                                         Node_Row{"unselected secondary not a number", 6,
                                                  [](Node_Entry& e) { e.secondary_id = "abc"; }, 547},
                                         Node_Row{"unselected primary not a number", 6,
                                                  [](Node_Entry& e) {
                                                    // An ID the node does not use must still be a
                                                    // number, since it is stored as well; merely its
                                                    // range is left unchecked.
                                                    e.secondary_selected = true;
                                                    e.primary_id = "";
                                                  },
                                                  546},
                                         Node_Row{"type 6 ignores the M-Bus type list", 6,
                                                  [](Node_Entry& e) {
                                                    // Device type 6 treats the entry as wired whatever
                                                    // this list says, so the primary ID 300 is tested
                                                    // against its range and refused.
                                                    e.mbus_type = 0;
                                                    e.primary_id = "300";
                                                  },
                                                  546},
                                         Node_Row{"wireless passes without IDs in range", 4,
                                                  [](Node_Entry& e) {
                                                    // The same 300 that fails under device type 6 passes
                                                    // here, because a wireless node is not addressed by
                                                    // it.
                                                    wireless(e);
                                                    e.primary_id = "300";
                                                  },
                                                  0},
                                         Node_Row{"manufacturer 0x10000", 4,
                                                  [](Node_Entry& e) {
                                                    wireless(e);
                                                    // One above 0xFFFF, the largest value of 16 bits.
                                                    e.manufacturer_id = "0x10000";
                                                  },
                                                  589},
                                         Node_Row{"manufacturer as three letters", 4,
                                                  [](Node_Entry& e) {
                                                    wireless(e);
                                                    // Three letters are accepted in place of a number,
                                                    // and the next row shows that four are not.
                                                    e.manufacturer_id = "KAM";
                                                  },
                                                  0},
                                         Node_Row{"manufacturer as four letters", 4,
                                                  [](Node_Entry& e) {
                                                    wireless(e);
                                                    e.manufacturer_id = "KAMS";
                                                  },
                                                  589},
                                         Node_Row{"address 0xFFFFFFFF", 5,
                                                  [](Node_Entry& e) {
                                                    wireless(e);
                                                    // The largest unsigned 32-bit value, which a signed
                                                    // conversion would refuse or turn negative.
                                                    e.address = "0xFFFFFFFF";
                                                  },
                                                  0},
                                         Node_Row{"address 4294967296", 5,
                                                  [](Node_Entry& e) {
                                                    wireless(e);
                                                    // 2 to the power of 32, the first value that no
                                                    // longer fits.
                                                    e.address = "4294967296";
                                                  },
                                                  590},
                                         Node_Row{"address -1", 4,
                                                  [](Node_Entry& e) {
                                                    wireless(e);
                                                    e.address = "-1";
                                                  },
                                                  590},
                                         Node_Row{"version 256", 4,
                                                  [](Node_Entry& e) {
                                                    wireless(e);
                                                    e.version = "256";
                                                  },
                                                  591},
                                         Node_Row{"device type empty", 4,
                                                  [](Node_Entry& e) {
                                                    wireless(e);
                                                    e.device_type = "";
                                                  },
                                                  592},
                                         Node_Row{"key byte 1", 4,
                                                  [](Node_Entry& e) {
                                                    wireless(e);
                                                    // Key bytes are checked just with this switch on; a
                                                    // later row leaves it off and passes with junk in a
                                                    // key field.
                                                    e.key_enable = true;
                                                    e.key[0] = "256";
                                                  },
                                                  593},
                                         Node_Row{"key byte 7", 4,
                                                  [](Node_Entry& e) {
                                                    wireless(e);
                                                    e.key_enable = true;
                                                    // Message numbers follow the index up to the seventh
                                                    // byte: index 6 gives 593 + 6 = 599.
                                                    e.key[6] = "x";
                                                  },
                                                  599},
                                         Node_Row{"key byte 8", 4,
                                                  [](Node_Entry& e) {
                                                    wireless(e);
                                                    e.key_enable = true;
                                                    // From the eighth byte on the numbering starts again
                                                    // at 1200, so a plain sum from 593 would give the
                                                    // wrong message.
                                                    e.key[7] = "-1";
                                                  },
                                                  1200},
                                         Node_Row{"key byte 16", 5,
                                                  [](Node_Entry& e) {
                                                    wireless(e);
                                                    e.key_enable = true;
                                                    // The last byte, index 15, gives 1200 + (15 - 7) =
                                                    // 1208. The value 0x100 is 256, one past a byte.
                                                    e.key[15] = "0x100";
                                                  },
                                                  1208},
                                         Node_Row{"keys not checked without Key Enable", 4,
                                                  [](Node_Entry& e) {
                                                    wireless(e);
                                                    e.key[3] = "junk";
                                                  },
                                                  0},
                                         Node_Row{"wireless hidden ID not a number", 4,
                                                  [](Node_Entry& e) {
                                                    wireless(e);
                                                    // The field is hidden for a wireless node, but an
                                                    // empty one is refused all the same, as for an ID
                                                    // that a wired node does not use.
                                                    e.primary_id = "";
                                                  },
                                                  546}));

// --- variable checks -----------------------------------------------------

struct Variable_Row {
  std::string name;
  // Applied to a default entry, which the first row of the table shows to be valid.
  std::function<void(Variable_Entry&)> edit;
  int text;
};

// The overload for node rows does not cover this type, so the variable rows need their own to be
// printed by name.
void PrintTo(const Variable_Row& row, std::ostream* os) { *os << row.name; }

class VariableEntryCheck : public testing::TestWithParam<Variable_Row> {};

TEST_P(VariableEntryCheck, FirstFailingFieldGivesItsText) {
  const Variable_Row& row = GetParam();
  Variable_Entry entry;
  row.edit(entry);
  EXPECT_EQ(Variable_Entry_Error(entry).value_or(0), row.text);
}

// 542 belongs to the storage number, 543 to the tariff, 544 to the length and 545 to the position.
// The storage number may fill 32 bits, the tariff 20 bits (0xFFFFF is 1048575), the length goes up
// to 191 and the position runs from 1 to 100.
INSTANTIATE_TEST_SUITE_P(
    Rows, VariableEntryCheck,
    testing::Values(Variable_Row{"defaults", [](Variable_Entry&) {}, 0},
                    Variable_Row{"storage 4294967295", [](Variable_Entry& e) { e.storage_number = "4294967295"; }, 0},
                    Variable_Row{"storage 4294967296", [](Variable_Entry& e) { e.storage_number = "4294967296"; }, 542},
                    Variable_Row{"storage -1", [](Variable_Entry& e) { e.storage_number = "-1"; }, 542},
                    Variable_Row{"storage empty", [](Variable_Entry& e) { e.storage_number = ""; }, 542},
                    Variable_Row{"tariff 0xFFFFF", [](Variable_Entry& e) { e.tariff = "0xFFFFF"; }, 0},
                    Variable_Row{"tariff 0x100000", [](Variable_Entry& e) { e.tariff = "0x100000"; }, 543},
                    Variable_Row{"length 191",
                                 [](Variable_Entry& e) {
                                   // The length field counts just for this dimension; with a fixed
                                   // size the same 192 that fails here is ignored, as a later row
                                   // shows.
                                   e.dimension = kVariable_Length;
                                   e.length = "191";
                                 },
                                 0},
                    Variable_Row{"length 192",
                                 [](Variable_Entry& e) {
                                   e.dimension = kVariable_Length;
                                   e.length = "192";
                                 },
                                 544},
                    Variable_Row{"length not checked for a fixed size", [](Variable_Entry& e) { e.length = "192"; }, 0},
                    Variable_Row{"position 0", [](Variable_Entry& e) { e.position = "0"; }, 545},
                    Variable_Row{"position 101", [](Variable_Entry& e) { e.position = "101"; }, 545},
                    Variable_Row{"position 100", [](Variable_Entry& e) { e.position = "100"; }, 0},
                    Variable_Row{"storage before position",
                                 [](Variable_Entry& e) {
                                   // Both fields are wrong, and the expected 542 fixes the order:
                                   // the storage number is tested before the position.
                                   e.storage_number = "";
                                   e.position = "0";
                                 },
                                 542}));

TEST(VariableEntry, ConversionKeepsTheValuesAndReadsBack) {
  Variable_Entry e;
  e.description = "Heat";
  e.type_of_data = 21;
  e.dimension = 3;
  e.storage_number = "4294967295";
  e.tariff = "0xFFFFF";
  e.vife = 151;
  e.swap = true;
  e.vif_ascii = "kWh";
  e.length = "";  // a fixed size: not checked, stored as 0
  // Hexadecimal in the "$" notation: 6 * 16 + 4 = 100, the highest position allowed.
  e.position = "$64";
  e.force_integer32 = true;
  const TVariabile v = Variable_From_Entry(e);
  EXPECT_EQ(v.Storage_Number, 4294967295u);
  EXPECT_EQ(v.Tariff, 0xFFFFF);
  EXPECT_EQ(v.Length, 0);
  EXPECT_EQ(v.Position, 100);
  EXPECT_EQ(v.SWAP, 1);
  EXPECT_EQ(v.VIFE, 151);
  // The texts need not return as typed, but the values must: showing a stored variable and storing
  // it again may not change it, or pressing the button without an edit would alter the network.
  EXPECT_EQ(Variable_From_Entry(Entry_Of_Variable(v)), v);
  // Read as a signed number, this would be shown as -1, which the check then refuses.
  EXPECT_EQ(Entry_Of_Variable(v).storage_number, QString("4294967295"));
}

// --- node conversion -----------------------------------------------------

TEST(NodeEntry, WirelessNodeTakesThePanelAndKeysInOrder) {
  Node_Entry e = Primary("1");
  e.mbus_type = 0;
  e.address = "0x00AB";
  e.manufacturer_id = "0x2C2D";
  e.key_enable = true;
  // Sixteen different values, so that two swapped key bytes would be noticed.
  for (int i = 0; i < 16; ++i) e.key[i] = QString::number(i + 1);
  // The wired and the wireless fields get opposite values for the state and the list type. The
  // node must end up with the wireless ones, which shows that the two sets are not mixed.
  e.node_state = false;
  e.w_node_state = true;
  e.w_rssi = true;
  e.w_var_list = 1;
  e.var_list = 0;
  // The null pointer stands for a new node, with no earlier one to take values from.
  const TNodo n = Node_From_Entry(e, 4, nullptr);
  EXPECT_EQ(n.MBus_Type, 0);
  EXPECT_EQ(n.wMBus_Add, QString("0x00AB"));
  EXPECT_EQ(n.Node_State, 1);
  EXPECT_EQ(n.RSSI, 1);
  EXPECT_EQ(n.Var_List_Type, 1);
  EXPECT_EQ(n.wMBus_En_Key, 1);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(n.wMBus_Key[i], QString::number(i + 1));
  // Shown again, the sixteen fields hold the bytes in order, as a field shows a
  // byte once it is left.
  const Node_Entry shown = Entry_Of_Node(n, 4);
  // The upper case is applied to the digits alone, so the prefix keeps its small x: byte 10 is
  // shown as "0x0A" and byte 16 as "0x10".
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(shown.key[i], QStringLiteral("0x") + QStringLiteral("%1").arg(i + 1, 2, 16, QLatin1Char('0')).toUpper());
  // The node stores the address as typed, "0x00AB", and just the shown entry widens it to eight
  // digits.
  EXPECT_EQ(shown.address, QString("0x000000AB"));
  EXPECT_TRUE(shown.w_rssi);
  EXPECT_EQ(shown.w_var_list, 1);
}

TEST(NodeEntry, WiredNodeOfTypes4And5KeepsRssiOnlyWhenModified) {
  TNodo old = Wired(3, 1, 0, 2);
  old.RSSI = 1;
  const Node_Entry e = Entry_Of_Node(old, 5);
  // The entry of a wired node brings along neither RSSI nor the variable list, so both come from
  // the old node handed in. With a null pointer the same entry gives a new node without either.
  EXPECT_EQ(Node_From_Entry(e, 5, &old).RSSI, 1);
  EXPECT_EQ(Node_From_Entry(e, 5, &old).Var_List.size(), 2u);
  EXPECT_EQ(Node_From_Entry(e, 5, nullptr).RSSI, 0);
  EXPECT_TRUE(Node_From_Entry(e, 5, nullptr).Var_List.empty());
}

TEST(NodeEntry, OtherTypesStoreNoWirelessValues) {
  Node_Entry e = Primary("0x10");
  // The entry asks for a wireless node, but device type 6 stores MBus_Type 1 and drops the address
  // and the key switch. RSSI goes to 0 even though the old node had it, unlike under type 5 above.
  e.mbus_type = 0;
  e.address = "5";
  e.key_enable = true;
  e.secondary_id = "77";
  TNodo old = Wired(1);
  old.RSSI = 1;
  const TNodo n = Node_From_Entry(e, 6, &old);
  EXPECT_EQ(n.MBus_Type, 1);
  EXPECT_EQ(n.Node_ID_Primary, 16);
  EXPECT_EQ(n.Node_ID_Secondary, 77);
  EXPECT_EQ(n.RSSI, 0);
  EXPECT_EQ(n.wMBus_En_Key, 0);
  EXPECT_TRUE(n.wMBus_Add.isEmpty());
}

// --- one meter, two nodes ---------------------------------------------------

// Two nodes name the same meter when they are addressed alike by one ID, or,
// addressed differently, share the secondary ID (a primary scan's node carries
// the meter's secondary address beside its primary one).
TEST(NetworkChecks, SameMeterWhateverTheAddressing) {
  // The arguments of Wired are primary ID, secondary ID and ID type, where type 1 addresses the
  // node by its secondary ID. Between nodes addressed differently, secondary IDs 0 and 1 mean none
  // and match nothing; between two nodes of type 1 they are compared like other numbers.
  const struct {
    TNodo a, b;
    bool same;
    const char* why;
  } rows[] = {
      {Wired(3, 8021382, 0), Wired(3, 1, 0), true, "one primary ID"},
      {Wired(3, 8021382, 0), Wired(4, 8021382, 0), false, "primary-addressed: the secondary does not count"},
      {Wired(1, 8021382, 1), Wired(2, 8021382, 1), true, "one secondary ID"},
      {Wired(3, 8021382, 0), Wired(9, 8021382, 1), true, "a primary scan's node and a secondary scan's node"},
      {Wired(9, 8021382, 1), Wired(3, 8021382, 0), true, "the other way round"},
      {Wired(3, 8021382, 0), Wired(3, 8021383, 1), false, "secondary IDs differ, the primary is not the ID used"},
      {Wired(5, 1, 0), Wired(1, 5, 1), false, "a primary ID never clashes with a secondary ID of that number"},
      {Wired(5, 1, 0), Wired(9, 1, 1), false, "1 is the secondary ID of a node without one"},
      {Wired(5, 0, 0), Wired(9, 0, 1), false, "and so is 0"},
      {Wired(5, 1, 1), Wired(9, 1, 1), true, "addressed alike, 1 is an ID like any other"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(m_bus_checks::Same_Meter(row.a, row.b), row.same) << row.why;
    // The search through a network must agree with the comparison of two nodes, so the same rows
    // are put to both.
    const auto duplicate = m_bus_checks::First_Duplicate_ID({row.a, row.b}, 6, false);
    EXPECT_EQ(duplicate.has_value(), row.same) << row.why;
  }
  // The refusal names both nodes and, addressed differently, the secondary ID.
  const std::vector<TNodo> nodes = {Wired(3, 8021382, 0), Wired(9, 8021382, 1)};
  // The pair {0, 1} holds positions in the list. The first node is shown by its primary ID without
  // added zeros, the second by its secondary ID with eight digits.
  EXPECT_TRUE(m_bus_checks::Duplicate_ID_Text(nodes, {0, 1}, 6)
                  .endsWith("\nID 3 - Meter 3\nID 08021382 - Meter 9\nBoth name the meter with secondary ID 08021382."))
      << m_bus_checks::Duplicate_ID_Text(nodes, {0, 1}, 6).toStdString();
}

// A node keeps the secondary ID it could not read only while its field shows it
// unchanged; the node addressed by it is refused, by OK and the compile alike.
TEST(NetworkChecks, UnreadSecondaryIdIsKeptOrRefused) {
  // ID type 1 with a text that could not be read: the number 1 beside it is not the meter's ID,
  // and the text is what the user must see.
  TNodo scanned = Wired(3, 1, 1);
  scanned.ID_Secondary_Unread = "50002E5";
  Node_Entry entry = Entry_Of_Node(scanned, 6);
  EXPECT_EQ(entry.secondary_id, QString("050002E5"));
  // The flag is set when the field still shows what the node shows, here the text filled up to
  // eight characters.
  const Node_Entry kept = Keeping_Unread_Secondary(entry, scanned);
  EXPECT_TRUE(kept.keep_unread_secondary);
  // The field holds a letter and would fail as a number; the flag is what lets it pass, so the
  // node's other fields can be edited without losing the ID.
  EXPECT_FALSE(Node_Entry_Error(kept, 6).has_value());
  // Stored again as the file held it, without the zero added for display.
  EXPECT_EQ(Node_From_Entry(kept, 6, &scanned).ID_Secondary_Unread, QString("50002E5"));
  entry.secondary_id = "8021382";
  // A typed number clears the flag, and the conversion then drops the old text. Were it kept, the
  // map and the tree would go on showing it instead of the new ID.
  const Node_Entry changed = Keeping_Unread_Secondary(entry, scanned);
  EXPECT_FALSE(changed.keep_unread_secondary);
  const TNodo typed = Node_From_Entry(changed, 6, &scanned);
  EXPECT_TRUE(typed.ID_Secondary_Unread.isEmpty());
  EXPECT_EQ(typed.Node_ID_Secondary, 8021382);

  // Addressed by its primary ID, so its unread secondary ID does no harm and is not reported.
  TNodo unused = Wired(4, 1, 0);
  unused.ID_Secondary_Unread = "50002E5";
  TNodo disabled = scanned;
  disabled.Enable = false;
  EXPECT_EQ(m_bus_checks::First_Unread_Secondary({unused, Wired(5)}, 6, false), std::nullopt);
  // The result is a position in the list, not an ID: the first node is passed over and the second,
  // at 1, is reported.
  EXPECT_EQ(m_bus_checks::First_Unread_Secondary({unused, scanned}, 6, false), 1);
  EXPECT_EQ(m_bus_checks::First_Unread_Secondary({disabled}, 6, false), 0);
  // With the last argument true a disabled node is left out, while the call before it, with false,
  // reports the same node.
  EXPECT_EQ(m_bus_checks::First_Unread_Secondary({disabled}, 6, true), std::nullopt);
  EXPECT_TRUE(m_bus_checks::Unread_Secondary_Text(scanned, 6).contains("\"ID 050002E5 - Meter 3\""));
}

// A refusal caused by an ID field the node does not use names that field.
TEST(NodeEntry, RefusalOfAnUnusedIdField) {
  // The special text is meant for a user told about a field that plays no part in the node's
  // address. Where the failing field is the one in use, as in the rows with nullptr, the function
  // must return an empty text and the usual message is shown.
  const struct {
    int type;
    bool secondary;
    int mbus_type;
    const char* primary;
    const char* secondary_id;
    const char* named;  // nullptr: the language text stands
  } rows[] = {
      {6, true, 1, "", "12345678", "The Primary ID field holds no number. A Secondary ID Node does not use it"},
      {6, false, 1, "5", "x", "The Secondary ID field holds no number. A Primary ID Node does not use it"},
      {6, false, 1, "", "1", nullptr},
      {6, true, 1, "1", "100000000", nullptr},
      {4, false, 0, "", "1", "The Primary ID field holds no number. A wM-Bus node does not use it"},
  };
  for (const auto& row : rows) {
    Node_Entry e = Primary(row.primary);
    e.secondary_selected = row.secondary;
    e.secondary_id = row.secondary_id;
    e.mbus_type = row.mbus_type;
    // Valid wireless values, so that the row of device type 4 fails at its empty primary ID and
    // not before.
    e.manufacturer_id = e.address = e.version = e.device_type = "1";
    const std::optional<int> failed = Node_Entry_Error(e, row.type);
    // The number is dereferenced below, so a row that passes the check has to end the test here.
    ASSERT_TRUE(failed.has_value()) << row.primary << " " << row.secondary_id;
    const QString text = Unused_ID_Refusal(e, row.type, *failed);
    if (row.named == nullptr)
      EXPECT_TRUE(text.isEmpty()) << text.toStdString();
    else
      EXPECT_TRUE(text.startsWith(row.named)) << text.toStdString();
  }
}

// Tree labels: wireless addresses in the scan window's eight hexadecimal digits,
// secondary IDs with their eight decimal digits.
TEST(TreeLabels, AddressesAsTheScanListsThem) {
  TNodo wireless = Wired(1);
  wireless.MBus_Type = 0;
  wireless.Description = "W";
  // Decimal, "0x" and "$" notation all lead to the same form: 305419896 is 0x12345678, and "$abc"
  // is filled up to 00000ABC. A text that is no number is shown as it stands.
  const struct {
    const char* stored;
    const char* label;
  } rows[] = {{"305419896", "wM-Bus Node - Address 12345678 - W"},
              {"0x00BC614F", "wM-Bus Node - Address 00BC614F - W"},
              {"$abc", "wM-Bus Node - Address 00000ABC - W"},
              {"junk", "wM-Bus Node - Address junk - W"}};
  for (const auto& row : rows) {
    wireless.wMBus_Add = row.stored;
    EXPECT_EQ(m_bus_tree_labels::Node(wireless, 4), QString(row.label)) << row.stored;
  }
  TNodo secondary = Wired(1, 8021382, 1);
  secondary.Description = "S";
  EXPECT_EQ(m_bus_tree_labels::Node(secondary, 6), QString("ID 08021382 - S"));
  // The third argument replaces the stored ID as the text to show. A secondary ID given this way
  // still gets its eight digits, while a primary ID such as "0x07" stays as typed.
  EXPECT_EQ(m_bus_tree_labels::Node(secondary, 6, "8021382"), QString("ID 08021382 - S"));
  EXPECT_EQ(m_bus_tree_labels::Node(Wired(7), 6, "0x07"), QString("ID 0x07 - Meter 7"));
}

// --- the editor ------------------------------------------------------------

class NetworkEditor : public testing::Test {
 protected:
  // GoogleTest builds the fixture anew for each test, so selection, clipboard and change flag do
  // not carry over from one to the next.
  M_Bus_Network_Editor editor;
  // Device type 6 by default, under which nodes count as wired; the tests about wireless nodes
  // pass 4 or 5.
  void Start(std::vector<TNodo> nodes, int type = 6) { editor.Start(std::move(nodes), type); }
};

TEST_F(NetworkEditor, SelectionDecidesTheModesAndTheirTexts) {
  Start({Wired(1, 1, 0, 1), Wired(2, 1, 0, 3)});
  struct Row {
    int node, var;
    int ind_nodo, ind_var;
    int node_text, var_text;
  };
  // A node out of range clears both indexes, and a variable out of range clears just its own:
  // variable 9 of node 0 leaves the node selected. The node button modifies (522) when the node
  // itself is selected and adds (521) when a variable or the root is; the variable button modifies
  // (540) just with a variable selected.
  const Row rows[] = {
      {1, 2, 1, 2, 521, 540},      // a variable
      {1, -1, 1, -1, 522, 539},    // its node
      {-1, -1, -1, -1, 521, 539},  // the root
      {5, 0, -1, -1, 521, 539},    // outside the network
      {0, 9, 0, -1, 522, 539},
  };
  for (const Row& r : rows) {
    // Selections follow each other on one editor without a reset, so Select has to set both
    // indexes and may leave none from the row before.
    editor.Select(r.node, r.var);
    EXPECT_EQ(editor.IND_NODO, r.ind_nodo) << r.node << "/" << r.var;
    EXPECT_EQ(editor.IND_VAR, r.ind_var) << r.node << "/" << r.var;
    EXPECT_EQ(editor.Node_Button_Text(), r.node_text) << r.node << "/" << r.var;
    EXPECT_EQ(editor.Var_Button_Text(), r.var_text) << r.node << "/" << r.var;
  }
}

TEST_F(NetworkEditor, DuplicatePrimaryIsRefusedAndAddsNothing) {
  // The first node has primary ID 5. The second is addressed by secondary ID 5, and its own
  // primary ID is 9.
  Start({Wired(5), Wired(9, 5, 1)});
  // Nothing is selected after Start, so the button tries to add a node. The refusal must leave
  // both the list and the change flag alone.
  const Edit_Result clash = editor.Node_Button(Primary("5"));
  EXPECT_EQ(clash.error_text, 1209);
  EXPECT_FALSE(clash.done);
  EXPECT_EQ(editor.Nodi_List.size(), 2u);
  EXPECT_FALSE(editor.Is_Change);

  // Secondary 5 of the second node does not clash with primary 5.
  editor.Nodi_List.erase(editor.Nodi_List.begin());
  EXPECT_TRUE(editor.Node_Button(Primary("5")).done);
  EXPECT_EQ(editor.Nodi_List.size(), 2u);
  EXPECT_EQ(editor.Nodi_List[1].Node_ID_Primary, 5);
  EXPECT_EQ(editor.Nodi_List[1].MBus_Type, 1);
  EXPECT_TRUE(editor.Is_Change);
}

TEST_F(NetworkEditor, ModifyingANodeSkipsItselfOnly) {
  Start({Wired(5, 1, 0, 2), Wired(6)});
  // With the node itself selected the button modifies it, and its own ID must not count as a
  // duplicate.
  editor.Select(0, -1);
  Node_Entry same = Entry_Of_Node(editor.Nodi_List[0], 6);
  same.description = "Renamed";
  EXPECT_TRUE(editor.Node_Button(same).done);
  EXPECT_EQ(editor.Nodi_List.size(), 2u);
  EXPECT_EQ(editor.Nodi_List[0].Description, QString("Renamed"));
  // The entry carries no variables, so these two must have been taken over from the node being
  // replaced.
  EXPECT_EQ(editor.Nodi_List[0].Var_List.size(), 2u);

  // ID 6 belongs to the other node. The refusal comes before anything is stored, so the first node
  // still has ID 5.
  same.primary_id = "6";
  EXPECT_EQ(editor.Node_Button(same).error_text, 1209);
  EXPECT_EQ(editor.Nodi_List[0].Node_ID_Primary, 5);
}

TEST_F(NetworkEditor, AddingWithAVariableSelectedComparesItsNodeToo) {
  Start({Wired(5, 1, 0, 1)});
  // With a variable selected the node button adds instead of modifying, so the node around the
  // variable is not skipped in the duplicate test and its ID 5 clashes.
  editor.Select(0, 0);
  EXPECT_EQ(editor.Node_Button(Primary("5")).error_text, 1209);
}

TEST_F(NetworkEditor, WirelessNodesStayOutOfTheNodeButtonsTestButNotTheDialogs) {
  Start({Wireless(1)}, 4);
  // The two tests differ on purpose: the node button passes over wireless nodes, while the test
  // for pasting counts the primary ID they still carry.
  EXPECT_TRUE(editor.Check_Node_ID(1, 0));
  EXPECT_FALSE(editor.Check_Node_ID2(1, 0));
  EXPECT_TRUE(editor.Node_Button(Primary("1")).done);
  // A wireless entry gets no duplicate test at all.
  Node_Entry w = Primary("1");
  // Primary ID 1 is now held by two nodes, and a third with the same ID is still added, because a
  // wireless node is told apart by its address.
  w.mbus_type = 0;
  w.manufacturer_id = w.address = w.version = w.device_type = "1";
  EXPECT_TRUE(editor.Node_Button(w).done);
  EXPECT_EQ(editor.Nodi_List.size(), 3u);
}

TEST_F(NetworkEditor, VariableButtonAddsToTheSelectedNodeOrModifiesTheVariable) {
  Start({Wired(1), Wired(2, 1, 0, 2)});
  Variable_Entry v;
  v.description = "Added";
  EXPECT_FALSE(editor.Var_Button(v).done);  // nothing selected: nothing happens
  // Neither done nor a message: with no selection the button has nowhere to put the variable and
  // stays silent.
  EXPECT_EQ(editor.Var_Button(v).error_text, 0);

  // With a node selected the button appends to that node's list. A refused position leaves the
  // list at its two variables, and the accepted one becomes the third.
  editor.Select(1, -1);
  v.position = "0";
  EXPECT_EQ(editor.Var_Button(v).error_text, 545);
  EXPECT_EQ(editor.Nodi_List[1].Var_List.size(), 2u);
  v.position = "1";
  EXPECT_TRUE(editor.Var_Button(v).done);
  ASSERT_EQ(editor.Nodi_List[1].Var_List.size(), 3u);
  EXPECT_EQ(editor.Nodi_List[1].Var_List[2].Description, QString("Added"));

  // With a variable selected the same button replaces it in place, so the count stays at 3.
  editor.Select(1, 0);
  v.description = "Changed";
  EXPECT_TRUE(editor.Var_Button(v).done);
  EXPECT_EQ(editor.Nodi_List[1].Var_List[0].Description, QString("Changed"));
  EXPECT_EQ(editor.Nodi_List[1].Var_List.size(), 3u);
}

TEST_F(NetworkEditor, StoredPositionOutOfRangeBlocksModifyEvenWhenHidden) {
  TNodo n = Wired(1, 1, 0, 1);
  n.Var_List[0].Position = 0;  // read from a file of a "By Type" node
  Start({n});
  editor.Select(0, 0);
  // Nothing is edited here: the stored 0 comes back as the field's text and is refused with 545,
  // so the check does not ask whether the position is in use.
  const Variable_Entry shown = Entry_Of_Variable(editor.Nodi_List[0].Var_List[0]);
  EXPECT_EQ(editor.Var_Button(shown).error_text, 545);
}

TEST_F(NetworkEditor, DeleteBySelection) {
  Start({Wired(1, 1, 0, 2), Wired(2, 1, 0, 1)});
  // The question follows the selection: 549 for the whole network, 550 for a node, 551 for a
  // variable.
  EXPECT_EQ(editor.Delete_Question(), 549);
  editor.Select(0, 1);
  EXPECT_EQ(editor.Delete_Question(), 551);
  EXPECT_TRUE(editor.Delete_Selected().done);
  EXPECT_EQ(editor.Nodi_List[0].Var_List.size(), 1u);
  // Deleting moves the selection one level up, from the variable to its node and below from the
  // node to the root. A second delete without a new selection therefore removes more than the
  // first.
  EXPECT_EQ(editor.IND_NODO, 0);
  EXPECT_EQ(editor.IND_VAR, -1);
  EXPECT_EQ(editor.Delete_Question(), 550);
  EXPECT_TRUE(editor.Delete_Selected().done);
  ASSERT_EQ(editor.Nodi_List.size(), 1u);
  EXPECT_EQ(editor.Nodi_List[0].Node_ID_Primary, 2);
  EXPECT_EQ(editor.IND_NODO, -1);
  EXPECT_EQ(editor.Delete_Question(), 549);
  // With nothing selected, the delete empties the network.
  EXPECT_TRUE(editor.Delete_Selected().done);
  EXPECT_TRUE(editor.Nodi_List.empty());
  // An empty network still counts one byte.
  EXPECT_EQ(editor.Bytes_Used(Byte_Budget{}), 1);

  // Deleting all nodes of an empty network changes nothing.
  editor.Is_Change = false;
  // Cleared by hand above because the earlier deletes had set it; the flag must stay down when
  // there was nothing to delete.
  EXPECT_FALSE(editor.Delete_Selected().done);
  EXPECT_FALSE(editor.Is_Change);
}

TEST_F(NetworkEditor, CopyAndPasteNeedASelection) {
  Start({Wired(1, 1, 0, 1), Wired(2)});
  EXPECT_EQ(editor.Copy_Variable(), 553);
  EXPECT_EQ(editor.Copy_Selected_Node(), 554);
  // Nothing is copied and nothing is selected; 555 shows that the missing copy is reported before
  // the missing selection, which gives 556 further down.
  EXPECT_EQ(editor.Paste_Variable().error_text, 555);
  editor.Select(0, -1);
  // A selected node without a variable gets another message than no selection at all: 552 instead
  // of 553.
  EXPECT_EQ(editor.Copy_Variable(), 552);
  editor.Select(0, 0);
  EXPECT_EQ(editor.Copy_Variable(), 0);
  editor.Select(-1, -1);
  // The copy made before is still held after the selection is gone, so now the missing target is
  // what stops the paste.
  EXPECT_EQ(editor.Paste_Variable().error_text, 556);
  editor.Select(1, -1);
  EXPECT_TRUE(editor.Paste_Variable().done);
  ASSERT_EQ(editor.Nodi_List[1].Var_List.size(), 1u);
  EXPECT_EQ(editor.Nodi_List[1].Var_List[0], editor.Nodi_List[0].Var_List[0]);
  // With a variable of the node selected the copy goes to that node's end.
  editor.Select(1, 0);
  EXPECT_TRUE(editor.Paste_Variable().done);
  EXPECT_EQ(editor.Nodi_List[1].Var_List.size(), 2u);
  EXPECT_EQ(editor.Nodi_List[0].Var_List.size(), 1u);
}

TEST_F(NetworkEditor, PastedNodesAreIndependentCopies) {
  Start({Wired(7, 1, 0, 2)});
  editor.Select(0, -1);
  EXPECT_EQ(editor.Copy_Selected_Node(), 0);
  // The original is deleted before the paste, so the clipboard must own its copy and not point
  // into the list.
  EXPECT_TRUE(editor.Delete_Selected().done);
  EXPECT_TRUE(editor.Nodi_List.empty());

  for (const char* id : {"8", "9"}) {
    // The values are 1 for a wired node, false for addressing by primary ID, then the primary ID,
    // the secondary ID and the wireless address. The clipboard is not used up: both pastes come
    // from one copy.
    New_Node_ID_Entry identity{1, false, id, "1", ""};
    EXPECT_TRUE(editor.Paste_Node(identity).done);
  }
  ASSERT_EQ(editor.Nodi_List.size(), 2u);
  EXPECT_EQ(editor.Nodi_List[0].Node_ID_Primary, 8);
  EXPECT_EQ(editor.Nodi_List[1].Node_ID_Primary, 9);
  EXPECT_EQ(editor.Nodi_List[0].Var_List.size(), 2u);
  EXPECT_EQ(editor.Nodi_List[1].Var_List.size(), 2u);

  editor.Select(0, 1);
  Variable_Entry changed = Entry_Of_Variable(editor.Nodi_List[0].Var_List[1]);
  changed.description = "Only here";
  EXPECT_TRUE(editor.Var_Button(changed).done);
  EXPECT_EQ(editor.Nodi_List[1].Var_List[1].Description, QString("V1"));
  // Changing a variable of the first pasted node must reach neither the second node nor the
  // clipboard, or later pastes would carry the edit.
  EXPECT_EQ(editor.Copy_Node->Var_List[1].Description, QString("V1"));
}

TEST_F(NetworkEditor, PasteRefusesAnIdentityThatIsNoNumberOrInUse) {
  Start({Wired(7)});
  editor.Select(0, -1);
  editor.Copy_Selected_Node();
  // 548 means the ID is in use. The next two rows have a field that is no number, and it is
  // refused even when it is the ID not selected: 1109 for the secondary, 1108 for the primary.
  EXPECT_EQ(editor.Paste_Node({1, false, "7", "1", ""}).error_text, 548);
  EXPECT_EQ(editor.Paste_Node({1, false, "8", "", ""}).error_text, 1109);
  EXPECT_EQ(editor.Paste_Node({1, true, "x", "8", ""}).error_text, 1108);
  EXPECT_EQ(editor.Nodi_List.size(), 1u);
  EXPECT_FALSE(editor.Is_Change);
  // Primary ID 7 is taken, but the node is to be addressed by secondary ID 8, so the 7 is no
  // clash.
  EXPECT_TRUE(editor.Paste_Node({1, true, "7", "8", ""}).done);
  EXPECT_EQ(editor.Nodi_List[1].Node_ID_Type, 1);
  EXPECT_EQ(editor.Nodi_List[1].Node_ID_Secondary, 8);
}

TEST_F(NetworkEditor, WirelessPasteTakesTheAddress) {
  Start({Wireless(1)}, 5);
  editor.Select(0, -1);
  editor.Copy_Selected_Node();
  EXPECT_TRUE(editor.Paste_Is_Wireless());
  // 4294967296 is one past 32 bits and is refused; 0xFFFFFFFF on the next line is the largest
  // address that passes.
  EXPECT_EQ(editor.Paste_Node({2, false, "1", "1", "4294967296"}).error_text, 1110);
  EXPECT_TRUE(editor.Paste_Node({2, false, "1", "1", "0xFFFFFFFF"}).done);
  // Stored as typed, prefix included; the tree label below brings it to eight digits without the
  // prefix.
  EXPECT_EQ(editor.Nodi_List[1].wMBus_Add, QString("0xFFFFFFFF"));
  EXPECT_EQ(editor.Nodi_List[1].MBus_Type, 0);
  EXPECT_EQ(m_bus_tree_labels::Node(editor.Nodi_List[1], 5), QString("wM-Bus Node - Address FFFFFFFF - Meter 1"));
}

TEST_F(NetworkEditor, ClipboardSurvivesANewNetwork) {
  Start({Wired(1, 1, 0, 1)});
  editor.Select(0, 0);
  editor.Copy_Variable();
  // A variable is selected, and copying the node then takes the node around it.
  editor.Copy_Selected_Node();
  // Start replaces the list and clears the selection but leaves both copies, so a node can be
  // carried from one network into another.
  Start({});
  EXPECT_TRUE(editor.Copy_Var.has_value());
  EXPECT_TRUE(editor.Copy_Node.has_value());
  EXPECT_EQ(editor.IND_NODO, -1);
}

TEST(TreeLabels, WiredLabelsShowTheIdOfTheIdType) {
  // The last argument of Wired chooses the ID shown: 0 the primary 5, 1 the secondary 12345678.
  // The other one does not appear in the label.
  EXPECT_EQ(m_bus_tree_labels::Node(Wired(5, 12345678, 0), 6), QString("ID 5 - Meter 5"));
  EXPECT_EQ(m_bus_tree_labels::Node(Wired(5, 12345678, 1), 6), QString("ID 12345678 - Meter 5"));
  EXPECT_EQ(m_bus_tree_labels::Node(Wired(5), 6, "0x05"), QString("ID 0x05 - Meter 5"));
  // Type 6 knows no wireless nodes.
  EXPECT_EQ(m_bus_tree_labels::Node(Wireless(3), 6), QString("ID 3 - Meter 3"));
  TVariabile v;
  v.Description = "Energy";
  EXPECT_EQ(m_bus_tree_labels::Variable(v), QString("VAR - Energy"));
}

}  // namespace
