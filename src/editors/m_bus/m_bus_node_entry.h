#pragma once
#include <QString>
#include <array>
#include <optional>

#include "editors/files/nodo.h"

// What the Nodes page of the M-Bus network editor holds: the fields as typed
// and the lists as positions. The page's controls fill it; the checks and the
// conversion into a node read only this, so they work without a window.
struct Node_Entry {
  bool enable = true;
  QString description;
  bool secondary_selected = false;  // "Secondary ID Node" rather than "Primary ID Node"
  QString primary_id = QStringLiteral("1");
  QString secondary_id = QStringLiteral("1");
  bool node_state = false;
  bool ident_num = false;
  int swap = 0;  // "None", "Type 1"
  bool bcd = false;
  bool send_snk = false;
  bool reset_app = false;
  int var_list = 0;   // "By Type", "By Position"
  int cut_after = 0;  // position in "1" .. "250"

  // Device types 4 and 5: the M-Bus type list and the wireless panel.
  int mbus_type = 1;  // 0 "wM-Bus", 1 "M-Bus on wires"
  QString manufacturer_id;
  QString address;
  QString version;
  QString device_type;
  bool key_enable = false;
  std::array<QString, 16> key;  // byte 1 first
  bool w_node_state = false;
  bool w_ident_num = false;
  bool w_rssi = false;
  bool w_bcd = false;
  int w_swap = 0;
  int w_var_list = 0;

  // The secondary ID field still shows the text of the file that the node could
  // not read as a number (Keeping_Unread_Secondary): the node keeps that text.
  bool keep_unread_secondary = false;

  bool operator==(const Node_Entry&) const = default;
};

// The entry that modifies `node`: when the node holds an unread secondary ID and
// the field still shows it as Entry_Of_Node did, the field stands for the value
// the node holds and the text is kept; a changed field replaces both.
Node_Entry Keeping_Unread_Secondary(Node_Entry entry, const TNodo& node);

// Whether the entry describes a wireless node: device types 4 and 5 with the
// M-Bus type list at "wM-Bus".
bool Is_Wireless_Entry(const Node_Entry& entry, int device_type);

// The range checks of the fields the node needs, in the order the user meets
// them: the language text of the first failing field, nullopt when all pass.
// A wireless node checks its identity and, with "Key Enable", its sixteen key
// bytes (589 .. 599, 1200 .. 1208). Any other node checks the ID that its radio
// button selects (546 primary 0..255, 547 secondary 0..99999999). Both ID
// fields are stored whichever is selected, so the other one (hidden for a
// wireless node) must at least be a number: its range text when it is not.
// The duplicate test is not part of this check.
// The first text of the page the file could not keep (a control character
// typed or pasted into the description or a wireless field): the refusal that
// names the field and the character, empty when there is none.
QString Node_Entry_Text_Refusal(const Node_Entry& entry, int device_type);

std::optional<int> Node_Entry_Error(const Node_Entry& entry, int device_type);

// The refusal when `text` (546 or 547 from Node_Entry_Error) is about an ID field
// the node does not use (the one its radio button does not select, or either for a
// wireless node) that holds no number: the field is saved with the node all the
// same, so it is named as such rather than by the range of an ID in use. Empty when
// the refusal is about the ID the node uses.
QString Unused_ID_Refusal(const Node_Entry& entry, int device_type, int text);

// The secondary ID field once it is left: a number 0..99999999 with its eight
// digits ("123" gives "00000123"); any other text as it stands for the check.
QString Secondary_ID_Shown(const QString& typed);

// The ID that the duplicate test compares for a wired entry and its ID type
// (0 primary, 1 secondary). Only meaningful once Node_Entry_Error passed.
int32_t Entry_Node_ID(const Node_Entry& entry);
int Entry_Node_ID_Type(const Node_Entry& entry);

// The node the page describes. `modified` is the node being changed (null for
// a new node): it keeps its variables and, for a wired node of device types 4
// and 5, its RSSI flag. Call only after Node_Entry_Error passed.
TNodo Node_From_Entry(const Node_Entry& entry, int device_type, const TNodo* modified);

// The page showing a node: both ID fields in decimal (the secondary ID with
// its eight digits, or the text the node could not read), every list and check
// box from its field, the wireless panel from the same fields as the wired one,
// its numbers in hexadecimal as the fields show them once left.
Node_Entry Entry_Of_Node(const TNodo& node, int device_type);
