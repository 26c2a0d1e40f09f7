/*
 * Turns gateway settings and a node list into byte addresses. Fieldbus_Rules or Plain_Rules first
 * reduces the settings to a Rules value. Place then carries one running address through the nodes,
 * asking Is_Placed whether a node counts and Value_Bytes how far each enabled variable moves the
 * address. The resulting Layout is flattened by Items and measured by Bytes_Used. No state is kept
 * between calls.
 */
#include "shell/rules/image_layout.h"

#include <algorithm>
#include <limits>

namespace image_layout {

namespace {

constexpr int32_t kTime_Point = 20;
constexpr int32_t kVariable_Length = 7;
constexpr int64_t kSingle_Slave_Start = 4;
constexpr int64_t kTransmit_Area = 2;

}  // namespace

Rules Fieldbus_Rules(int device_type, int32_t working_mode, int32_t transmit, int32_t wired_port) {
  Rules rules;
  if (device_type == 6) return rules;
  rules.single_slave = (working_mode & 0xFF) == 1;
  rules.profibus = device_type == 3;
  rules.wireless_after_wired = device_type == 4 || device_type == 5;
  if (rules.wireless_after_wired) rules.wired_port = (wired_port & 0xFF) == 1;
  const int64_t transmit_area = rules.profibus && (transmit & 0xFF) != 0 ? kTransmit_Area : 0;
  // The two offsets add up: PROFIBUS with transmit on and single-slave mode starts at 2 + 4 = 6.
  rules.start = transmit_area + (rules.single_slave ? kSingle_Slave_Start : 0);
  return rules;
}

// Type 2 sets neither the PROFIBUS nor the wireless rule, so the transmit and port arguments have
// no effect and only the working mode can move the start.
Rules Plain_Rules(int32_t working_mode) { return Fieldbus_Rules(2, working_mode, 0, 1); }

int64_t Dimension_Bytes(int32_t dim, int64_t length) {
  static constexpr int64_t kBytes[] = {1, 2, 4, 8, 3, 6, 4};
  if (dim == kVariable_Length) return std::max<int64_t>(length, 0);
  return dim >= 0 && dim < 7 ? kBytes[dim] : 2;
}

// The order of the tests decides: PROFIBUS returns before force_int32 is looked at, and elsewhere
// a time point wins over it. Outside PROFIBUS a forced variable at size position 3 takes 4 bytes
// instead of 8.
int64_t Value_Bytes(const Variable& v, const Rules& rules) {
  const bool time_point = v.type_of_data == kTime_Point && v.time_point_option;
  if (rules.profibus) return time_point ? 5 : Dimension_Bytes(v.dim, v.length);
  if (time_point) return 6;
  if (v.force_int32) return 4;
  return Dimension_Bytes(v.dim, v.length);
}

bool Is_Placed(const Node& node, const Rules& rules) {
  if (!node.enabled) return false;
  if (rules.wireless_after_wired && !node.wireless && !rules.wired_port) return false;
  // A node joins the image with its first enabled variable: one without any leaves no trace.
  return std::any_of(node.vars.begin(), node.vars.end(), [](const Variable& v) { return v.enabled; });
}

Layout Place(const std::vector<Node>& nodes, const Rules& rules) {
  Layout layout;
  layout.rules = rules;
  layout.end = rules.start;
  int64_t address = rules.start;
  const auto place = [&](int n) {
    const Node& node = nodes[size_t(n)];
    if (rules.single_slave) address = rules.start;
    Placed_Node placed;
    placed.node = n;
    placed.wireless = rules.wireless_after_wired && node.wireless;
    placed.node_state = node.node_state;
    placed.ident_num = node.ident_num;
    // Only a wireless meter has a signal strength.
    placed.rssi = placed.wireless && node.rssi;
    // Each address is stored whether or not its item exists; an absent item shares the address of
    // what follows. From 0 with state and identification but no signal strength: state 0,
    // identification 1, signal strength and variables both 5.
    placed.state_address = address;
    if (placed.node_state) address += 1;
    placed.ident_address = address;
    if (placed.ident_num) address += 4;
    placed.rssi_address = address;
    if (placed.rssi) address += 2;
    placed.variables_address = address;
    for (size_t v = 0; v < node.vars.size(); ++v) {
      const Variable& variable = node.vars[v];
      if (!variable.enabled) continue;
      Placed_Variable pv;
      pv.variable = int(v);
      pv.value_address = address;
      pv.value_bytes = Value_Bytes(variable, rules);
      address += pv.value_bytes;
      pv.scale_address = address;
      pv.scale = variable.scale;
      if (pv.scale) address += 1;
      placed.vars.push_back(pv);
    }
    // Nodes overlap in single-slave mode, so a shorter later node must not lower the end: nodes of
    // 10 and 6 bytes from address 4 leave it at 14.
    layout.end = std::max(layout.end, address);
    layout.nodes.push_back(std::move(placed));
  };
  const int count = static_cast<int>(nodes.size());
  // The first pass takes wired nodes, the second wireless ones, each in list order. Without the
  // wireless rule every node counts as wired, so one pass is enough.
  for (const bool wireless : {false, true}) {
    for (int n = 0; n < count; ++n) {
      const Node& node = nodes[size_t(n)];
      const bool is_wireless = rules.wireless_after_wired && node.wireless;
      if (is_wireless == wireless && Is_Placed(node, rules)) place(n);
    }
    if (!rules.wireless_after_wired) break;
  }
  return layout;
}

std::vector<Item> Layout::Items() const {
  std::vector<Item> items;
  for (const Placed_Node& node : nodes) {
    if (node.node_state) items.push_back({Item_Kind::Node_State, node.node, -1, node.state_address, 1});
    if (node.ident_num) items.push_back({Item_Kind::Ident_Num, node.node, -1, node.ident_address, 4});
    if (node.rssi) items.push_back({Item_Kind::RSSI, node.node, -1, node.rssi_address, 2});
    for (const Placed_Variable& v : node.vars) {
      items.push_back({Item_Kind::Value, node.node, v.variable, v.value_address, v.value_bytes});
      if (v.scale) items.push_back({Item_Kind::Scale, node.node, v.variable, v.scale_address, 1});
    }
  }
  return items;
}

// The end counts from address 0, so a start offset is included. An empty layout starting at 0
// gives 1, and an end beyond 32 bits is capped instead of wrapping.
int32_t Layout::Bytes_Used() const {
  return static_cast<int32_t>(std::clamp<int64_t>(end, 1, std::numeric_limits<int32_t>::max()));
}

}  // namespace image_layout
