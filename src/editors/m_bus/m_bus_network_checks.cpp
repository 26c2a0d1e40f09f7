#include "editors/m_bus/m_bus_network_checks.h"

#include <QFileInfo>
#include <exception>

#include "editors/m_bus/m_bus_tree_labels.h"
#include "editors/par_gen/new_node_id_check.h"
#include "platform/file_resolver.h"
#include "platform/number_entry.h"
#include "platform/xml_document.h"
#include "shell/core/globals.h"

namespace m_bus_checks {

namespace {

bool Is_Wired(const TNodo& node, int device_type) {
  return !((device_type == 4 || device_type == 5) && node.MBus_Type == 0);
}

bool In_Use(const TNodo& node) {
  if (!node.Enable) return false;
  for (const TVariabile& v : node.Var_List)
    if (v.Enable) return true;
  return false;
}

int32_t ID_Of(const TNodo& node) { return node.Node_ID_Type == 0 ? node.Node_ID_Primary : node.Node_ID_Secondary; }

}  // namespace

std::optional<Duplicate_ID> First_Duplicate_ID(const std::vector<TNodo>& nodes, int device_type, bool in_use_only) {
  const auto counts = [&](const TNodo& node) { return Is_Wired(node, device_type) && (!in_use_only || In_Use(node)); };
  for (int later = 1; later < static_cast<int>(nodes.size()); ++later) {
    const TNodo& node = nodes[size_t(later)];
    if (!counts(node)) continue;
    for (int earlier = 0; earlier < later; ++earlier) {
      const TNodo& other = nodes[size_t(earlier)];
      if (counts(other) && Node_Holds_ID(other, ID_Of(node), node.Node_ID_Type)) return Duplicate_ID{earlier, later};
    }
  }
  return std::nullopt;
}

QString Duplicate_ID_Text(const std::vector<TNodo>& nodes, const Duplicate_ID& duplicate, int device_type) {
  return Lang(1209).trimmed() + QLatin1Char('\n') +
         m_bus_tree_labels::Node(nodes[size_t(duplicate.earlier)], device_type) + QLatin1Char('\n') +
         m_bus_tree_labels::Node(nodes[size_t(duplicate.later)], device_type);
}

std::vector<Unheld_Value> Unheld_IDs(const QString& path, int device_type) {
  std::vector<Unheld_Value> found;
  const QString file = file_resolver::Resolve_Path(path);
  if (!QFileInfo::exists(file)) return found;
  Xml_Document doc;
  try {
    doc.Load_File(file);
  } catch (const std::exception&) {
    return found;  // the reader says what is wrong with the file
  }
  const Xml_Node root = doc.Root();
  if (root.Is_Null()) return found;
  int number = 0;
  for (Xml_Node n = root.First_Child(); !n.Is_Null(); n = n.Next_Sibling()) {
    ++number;
    if (!n.Is_Element()) continue;
    int32_t mbus_type = 1;
    if ((device_type == 4 || device_type == 5) &&
        Try_Read_Number(n.Find_Attribute(QStringLiteral("MBus_Type")).value_or(QString()), mbus_type) &&
        (mbus_type & 0xFF) == 0)
      continue;
    int32_t value = 0;
    const auto legacy = n.Find_Attribute(QStringLiteral("ID"));
    if (legacy && Try_Read_Number(*legacy, value)) continue;  // the legacy ID takes the place of both
    for (const QString& name : {QStringLiteral("ID_Primary"), QStringLiteral("ID_Secondary")}) {
      const auto text = n.Find_Attribute(name);
      if (!text || Try_Read_Number(*text, value)) continue;  // no ID at all is the file's own default
      Unheld_Value unheld;
      unheld.node = number;
      unheld.description = n.Find_Attribute(QStringLiteral("Descrizione")).value_or(QString());
      unheld.attribute = name;
      unheld.text = *text;
      unheld.shown = QStringLiteral("1");  // the reader's fallback
      found.push_back(unheld);
    }
  }
  return found;
}

QString Unheld_Values_Text(const std::vector<Unheld_Value>& values) {
  QString text = QStringLiteral("M_Bus.xml holds IDs this editor cannot keep as they are:");
  for (const Unheld_Value& v : values)
    text += QStringLiteral("\nnode %1 (%2): %3 \"%4\" is shown as %5")
                .arg(v.node)
                .arg(v.description, v.attribute, v.text, v.shown);
  text += QStringLiteral("\nOK writes the values shown.");
  return text;
}

}  // namespace m_bus_checks
