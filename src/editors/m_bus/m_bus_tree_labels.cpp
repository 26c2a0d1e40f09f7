/*
 * Builds the label texts of the network tree from the stored nodes and variables. The short Node
 * form hands the stored primary ID to the longer one, which tries two wireless forms before the
 * wired one. Both wireless forms print their address through Wireless_Address, and a node's
 * secondary ID goes through the Secondary_ID pair.
 */
#include "editors/m_bus/m_bus_tree_labels.h"

#include "platform/number_entry.h"
#include "shell/rules/m_bus_rules.h"

namespace m_bus_tree_labels {

QString Root() { return QStringLiteral("M-Bus Network"); }

QString Node(const TNodo& node, int device_type) {
  return Node(node, device_type, QString::number(node.Node_ID_Primary));
}

QString Node(const TNodo& node, int device_type, const QString& id_text) {
  if ((device_type == 4 || device_type == 5) && node.MBus_Type == 0)
    return QStringLiteral("wM-Bus Node - Address ") + Wireless_Address(node.wMBus_Add) + QStringLiteral(" - ") +
           node.Description;
  // A wireless meter kept by a wired-only model is shown as the meter it is,
  // never as a wired node at its unused primary ID.
  if (!node.Foreign_Wireless.empty()) {
    // Stays empty when the kept texts have no "wMBus_Add".
    QString address;
    for (const auto& [name, text] : node.Foreign_Wireless)
      if (name == QLatin1String("wMBus_Add")) address = text;
    return QStringLiteral("wM-Bus Node - Address ") + Wireless_Address(address) + QStringLiteral(" - ") +
           node.Description;
  }
  // id_text counts for a primary ID only; a secondary ID is taken from the node.
  const QString id = node.Node_ID_Type == 0 ? id_text : Secondary_ID(node);
  return QStringLiteral("ID ") + id + QStringLiteral(" - ") + node.Description;
}

QString Variable(const TVariabile& variable) { return QStringLiteral("VAR - ") + variable.Description; }

QString Secondary_ID(int32_t id) {
  if (id < 0) return QString::number(id);
  return QStringLiteral("%1").arg(id, 8, 10, QLatin1Char('0'));
}

QString Secondary_ID(const TNodo& node) {
  if (node.ID_Secondary_Unread.isEmpty()) return Secondary_ID(node.Node_ID_Secondary);
  // Longer texts stay whole, shorter ones are filled: " 1a2b " gives "00001A2B".
  return node.ID_Secondary_Unread.trimmed().toUpper().rightJustified(8, QLatin1Char('0'));
}

QString Wireless_Address(const QString& stored) {
  int64_t value = 0;
  // A stored "305419896" is read as a number and shown as "12345678".
  if (!Try_Read_Number64(stored, value) || !m_bus_rules::kAddress.range.Holds(value)) return stored;
  return QStringLiteral("%1").arg(static_cast<qulonglong>(value), 8, 16, QLatin1Char('0')).toUpper();
}

}  // namespace m_bus_tree_labels
