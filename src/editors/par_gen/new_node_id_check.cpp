/*
 * Judges the ID typed for a pasted node in two steps: first the range of the selected field, then
 * a search of the node list for the same ID. New_Node_ID_Of repeats the range check itself, so an
 * ID it returns can go straight to Check_Node_ID2 with its type.
 */
#include "editors/par_gen/new_node_id_check.h"

#include "platform/number_entry.h"
#include "shell/rules/m_bus_rules.h"

std::optional<int> New_Node_ID_Range_Error(const New_Node_ID_Entry& entry) {
  using namespace m_bus_rules;
  if (entry.Form_Type == 1) {
    const Field_Rule& rule = entry.secondary_selected ? kNew_Secondary_ID : kNew_Primary_ID;
    if (!rule.range.Holds(Read_Number(entry.secondary_selected ? entry.secondary_id : entry.primary_id)))
      return rule.text;
    return std::nullopt;
  }
  // The top address, 4294967295, exceeds the 2147483647 an int32_t can hold, hence the 64-bit
  // reader.
  if (entry.Form_Type == 2 && !kNew_Address.range.Holds(Read_Number64(entry.wmbus_address))) return kNew_Address.text;
  return std::nullopt;
}

std::optional<Node_ID> New_Node_ID_Of(const New_Node_ID_Entry& entry) {
  if (entry.Form_Type != 1 || New_Node_ID_Range_Error(entry)) return std::nullopt;
  if (entry.secondary_selected) return Node_ID{Read_Number(entry.secondary_id), 1};
  return Node_ID{Read_Number(entry.primary_id), 0};
}

bool Node_Holds_ID(const TNodo& node, int32_t id, int type_id) {
  if (node.Node_ID_Type != type_id) return false;
  return (type_id == 0 ? node.Node_ID_Primary : node.Node_ID_Secondary) == id;
}

bool Check_Node_ID2(const std::vector<TNodo>& nodes, int32_t id, int type_id) {
  for (const TNodo& node : nodes)
    if (!node.Is_Kept_Wireless() && Node_Holds_ID(node, id, type_id)) return false;
  return true;
}
