#pragma once
#include <cstdint>
#include <vector>

// Where the gateway's image puts the network's values in the process image
// the fieldbus carries: which nodes and items are placed, in which order, at
// which address and in how many bytes. The image compiler writes these
// addresses into the node tables; the address map, the description files, the
// byte counts and the editor's checks read the same layout, so none of them
// can give a value another place than the gateway does.
//
// A node is placed when it is enabled and has an enabled variable (and, in
// the wireless models, is a wireless meter or has the wired port present).
// The wireless models place the wired nodes first, then the wireless meters.
// Each placed node takes, from the running address: its node-state byte, its
// 4-byte identification number, its 2-byte signal strength (wireless meters
// with RSSI), then each enabled variable's value and, when scaled, one scale
// byte after it. Single-slave mode starts every node again at the same
// address, 4 bytes in; the PROFIBUS image with M-Bus transmit on starts 2
// bytes further.
namespace image_layout {

// The image a layout is taken for.
struct Rules {
  bool profibus = false;  // time point in 5 bytes, no forced 32-bit integer
  bool wireless_after_wired = false;
  bool wired_port = true;  // wireless models: without it no wired node is read
  bool single_slave = false;
  int64_t start = 0;  // address of the first node's first item
};

// The image on the fieldbus of `device_type` 1 to 6 with these settings, read
// as the compile reads them (each the low byte of its element). The CANopen
// image (type 6) knows no working mode.
Rules Fieldbus_Rules(int device_type, int32_t working_mode, int32_t transmit, int32_t wired_port);
// The plain image of the gateway parameter pass (types 2 and 3: bank2.bin).
Rules Plain_Rules(int32_t working_mode);

struct Variable {
  bool enabled = false;
  int32_t type_of_data = 0;
  int32_t dim = 0;                 // the editor's size list position
  int64_t length = 0;              // bytes of a variable-length value
  bool time_point_option = false;  // TP_Mod_Regs: a time point in 6 (PROFIBUS: 5) bytes
  bool force_int32 = false;
  bool scale = false;
};

struct Node {
  bool enabled = false;
  bool wireless = false;  // a wireless meter of a wireless model
  bool node_state = false;
  bool ident_num = false;
  bool rssi = false;
  std::vector<Variable> vars;
};

// Bytes a variable's value takes in the image (its scale byte not counted).
int64_t Value_Bytes(const Variable& variable, const Rules& rules);
// Bytes a value of this size list position takes; `length` for variable
// length (none when negative), 2 for a position outside the list.
int64_t Dimension_Bytes(int32_t dim, int64_t length);

bool Is_Placed(const Node& node, const Rules& rules);

struct Placed_Variable {
  int variable = 0;  // index among the node's variables
  int64_t value_address = 0;
  int64_t value_bytes = 0;
  int64_t scale_address = 0;  // the address after the value, also when not scaled
  bool scale = false;
};

struct Placed_Node {
  int node = 0;  // index among the nodes given
  bool wireless = false;
  int64_t state_address = 0;
  int64_t ident_address = 0;
  int64_t rssi_address = 0;
  int64_t variables_address = 0;
  bool node_state = false, ident_num = false, rssi = false;
  std::vector<Placed_Variable> vars;
};

enum class Item_Kind { Node_State, Ident_Num, RSSI, Value, Scale };

struct Item {
  Item_Kind kind = Item_Kind::Value;
  int node = 0;       // index among the nodes given
  int variable = -1;  // index among the node's variables, for values and scales
  int64_t address = 0;
  int64_t bytes = 0;
};

struct Layout {
  Rules rules;
  std::vector<Placed_Node> nodes;  // in image order
  // One past the highest byte placed; `rules.start` when nothing is placed.
  int64_t end = 0;

  // Every item in image order.
  std::vector<Item> Items() const;
  // The bytes the fieldbus must carry for this image (at least 1).
  int32_t Bytes_Used() const;
};

Layout Place(const std::vector<Node>& nodes, const Rules& rules);

}  // namespace image_layout
