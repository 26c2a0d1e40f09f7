#include "outputs/compiler/network_checks.h"

#include "editors/files/m_bus_network_file.h"
#include "editors/m_bus/m_bus_network_checks.h"
#include "editors/par_gen/byte_budget.h"
#include "outputs/compiler/compile_error.h"
#include "platform/file_resolver.h"

void Check_M_Bus_Network(int device_type, const QString& conf_dir) {
  const M_Bus_Network_Load network =
      Read_M_Bus_Network(file_resolver::Resolve(conf_dir, QStringLiteral("M_Bus.xml")), device_type);
  if (network.nodes.empty()) return;  // the editor's count says 1 for no network at all
  // A file read only in part is checked on the part read: a duplicate there is one, and
  // a count beyond the budget only grows with the rest. The strict reads follow.
  if (const auto unread = m_bus_checks::First_Unread_Secondary(network.nodes, device_type, true))
    throw Compile_Error(QStringLiteral("M_Bus.xml: ") +
                        m_bus_checks::Unread_Secondary_Text(network.nodes[size_t(*unread)], device_type));
  if (const auto duplicate = m_bus_checks::First_Duplicate_ID(network.nodes, device_type, true))
    throw Compile_Error(QStringLiteral("M_Bus.xml: ") +
                        m_bus_checks::Duplicate_ID_Text(network.nodes, *duplicate, device_type));
  const Byte_Budget budget =
      Read_Byte_Budget(file_resolver::Resolve(conf_dir, QStringLiteral("ParGen.xml")), device_type);
  if (!Budget_Allows(budget, Calcola_Byte_Usati(network.nodes, budget, device_type), device_type))
    throw Compile_Error(QStringLiteral("M_Bus.xml: ") + Budget_Warning_Text(budget));
}
