/*
 * Searches a network in list order for the first text that cannot be written, and reports its
 * position with a message naming the place. Each node's own fields come before its variables, and
 * the search stops at the first hit.
 */
#include "editors/m_bus/m_bus_text_check.h"

#include "editors/m_bus/m_bus_node_entry.h"
#include "editors/m_bus/m_bus_tree_labels.h"
#include "editors/m_bus/m_bus_variable_entry.h"
#include "shell/rules/text_rules.h"

std::optional<Unwritable_Network_Text> First_Unwritable_Network_Text(const std::vector<TNodo>& nodes, int device_type) {
  for (size_t n = 0; n < nodes.size(); ++n) {
    const TNodo& node = nodes[n];
    // The label shows the description, which may be the text refused.
    const QString place =
        QStringLiteral("Node \"%1\"").arg(text_rules::Shown_In_Message(m_bus_tree_labels::Node(node, device_type), 80));
    // The node is checked through its page entry, so the refusal is worded as on the Nodes page.
    // Position -1 marks a hit in the node itself, as in the editor's Select.
    if (const QString refusal = Node_Entry_Text_Refusal(Entry_Of_Node(node, device_type), device_type);
        !refusal.isEmpty())
      return Unwritable_Network_Text{int(n), -1, place + QStringLiteral(": ") + refusal};
    for (size_t v = 0; v < node.Var_List.size(); ++v) {
      const TVariabile& variable = node.Var_List[v];
      if (const QString refusal = Variable_Entry_Text_Refusal(Entry_Of_Variable(variable)); !refusal.isEmpty())
        return Unwritable_Network_Text{
            int(n), int(v),
            place +
                QStringLiteral(", variable \"%1\": ")
                    .arg(text_rules::Shown_In_Message(m_bus_tree_labels::Variable(variable), 80)) +
                refusal};
    }
  }
  return std::nullopt;
}
