/*
 * Turns the editor's nodes and byte budget into the input of image_layout::Place, then searches
 * the placed result for a value beyond the image's addresses. Network_Layout joins Image_Node and
 * Image_Rules, and First_Image_Overflow works on what it returns. Nothing is kept between calls,
 * so each call lays out the whole network again.
 */
#include "editors/par_gen/process_image_layout.h"

#include "shell/rules/m_bus_rules.h"

image_layout::Rules Image_Rules(const Byte_Budget& budget, int device_type) {
  return image_layout::Fieldbus_Rules(device_type, budget.Working_Mode, budget.Transmit_Area ? 1 : 0,
                                      budget.Wired_Port ? 1 : 0);
}

image_layout::Node Image_Node(const TNodo& node, int device_type) {
  image_layout::Node placed;
  placed.enabled = node.Enable && !node.Is_Kept_Wireless();
  // The same node changes with the model: MBus_Type 0 is wireless under device type 4 or 5, but
  // wired under any other.
  placed.wireless = (device_type == 4 || device_type == 5) && node.MBus_Type == 0;
  placed.node_state = node.Node_State == 1;
  placed.ident_num = node.Ident_Num == 1;
  placed.rssi = node.RSSI == 1;
  placed.vars.reserve(node.Var_List.size());
  for (const TVariabile& v : node.Var_List) {
    image_layout::Variable variable;
    variable.enabled = v.Enable;
    variable.type_of_data = v.Type_Of_Data;
    variable.dim = v.Dimension;
    variable.length = v.Length;
    variable.time_point_option = v.TP_Mod_Regs;
    variable.force_int32 = v.ForceInteger32;
    variable.scale = v.Scale;
    placed.vars.push_back(variable);
  }
  return placed;
}

image_layout::Layout Network_Layout(const std::vector<TNodo>& nodes, const Byte_Budget& budget, int device_type) {
  std::vector<image_layout::Node> input;
  input.reserve(nodes.size());
  // Disabled nodes are passed on too, so input position i stays nodes[i].
  for (const TNodo& node : nodes) input.push_back(Image_Node(node, device_type));
  return image_layout::Place(input, Image_Rules(budget, device_type));
}

std::optional<Image_Overflow> First_Image_Overflow(const std::vector<TNodo>& nodes, const Byte_Budget& budget,
                                                   int device_type) {
  const image_layout::Layout layout = Network_Layout(nodes, budget, device_type);
  for (const image_layout::Placed_Node& node : layout.nodes)
    for (const image_layout::Placed_Variable& v : node.vars)
      if (!m_bus_rules::Value_Fits_Image(v.scale_address))
        return Image_Overflow{node.node, v.variable, v.scale_address};
  return std::nullopt;
}
