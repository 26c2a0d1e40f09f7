/*
 * Turns a refusal from m_bus_file_rules into a Compile_Error, so a check returns silently or stops
 * the compile at its first refusal.
 */
#include "outputs/compiler/m_bus_ranges.h"

#include "outputs/compiler/compile_error.h"
#include "shell/rules/m_bus_file_rules.h"

namespace m_bus_ranges {

namespace {

// An empty optional passes. Both texts go through one arg call, so a "%1" inside the place or the
// refusal is not replaced again.
void Refuse(const std::optional<m_bus_file_rules::Refusal>& refusal, const QString& where) {
  if (refusal) throw Compile_Error(QStringLiteral("%1: %2").arg(where, refusal->Text()));
}

}  // namespace

void Check_Node_Enable(const Xml_Node& node, const QString& where) {
  Refuse(m_bus_file_rules::Enable_Refusal(node), where);
}

void Check_Wired_Node(const Xml_Node& node, const QString& where, int device_type) {
  Refuse(m_bus_file_rules::Kind_Refusal(node, device_type), where);
  Refuse(m_bus_file_rules::Wired_Node_Refusal(node), where);
}

void Check_Wireless_Node(const Xml_Node& node, const QString& where) {
  Refuse(m_bus_file_rules::Wireless_Node_Refusal(node), where);
}

void Check_Variable(const Xml_Node& variable, const QString& where) {
  Refuse(m_bus_file_rules::Variable_Refusal(variable), where);
}

}  // namespace m_bus_ranges
