#include "editors/m_bus/network_import.h"

#include <QFile>
#include <QFileInfo>

#include "editors/files/m_bus_network_file.h"
#include "editors/m_bus/m_bus_tree_labels.h"
#include "platform/atomic_file.h"
#include "platform/file_resolver.h"
#include "platform/whole_file.h"
#include "platform/xml_document.h"
#include "platform/xml_well_formed.h"
#include "shell/rules/m_bus_file_rules.h"
#include "shell/rules/text_rules.h"

namespace {

const QString kNetwork_Root = QStringLiteral("M-Bus_Network");

QString Cannot_Import(const QString& source, const QString& reason) {
  return QStringLiteral("Cannot import \"%1\": %2").arg(source, reason);
}

// The first attribute of the element that the file could not keep: a
// character XML 1.0 has no way to hold (read from "&#x1;" or a raw byte).
QString Unwritable_Attribute(const Xml_Node& element) {
  for (const pugi::xml_attribute& attribute : element.Raw().attributes())
    if (const auto bad = text_rules::First_Unwritable_Character(QString::fromUtf8(attribute.value())))
      return text_rules::Refusal_Text(QString::fromUtf8(attribute.name()), *bad);
  return {};
}

// "the value "ID_Primary" ("300"), which the M-Bus Network window refuses:"
// and the window's own message on a line of its own, or "..., which is
// outside 0 to 25." for a list position.
QString Refused(const m_bus_file_rules::Refusal& refusal) {
  static const QString kWindow_Text = QStringLiteral("is refused: ");
  const QString value = QStringLiteral("holds the value \"%1\" (\"%2\"), which ").arg(refusal.attribute, refusal.text);
  if (!refusal.reason.startsWith(kWindow_Text)) return value + refusal.reason;
  return value + QStringLiteral("the M-Bus Network window refuses:\n") + refusal.reason.mid(kWindow_Text.size());
}

// The node as the window's tree names it ("ID 5 - Meter", "wM-Bus Node -
// Address 12345678 - Meter"), its primary ID as the file holds it.
QString Node_Place(const Xml_Node& element, const TNodo& node, int device_type) {
  const QString label = m_bus_tree_labels::Node(
      node, device_type,
      element.Find_Attribute(QStringLiteral("ID_Primary")).value_or(QString::number(node.Node_ID_Primary)));
  // The description may hold the character refused, or be pages long.
  return QStringLiteral("Node \"%1\"").arg(text_rules::Shown_In_Message(label, 80));
}

// What the window would not have saved: a value outside its rule or a text
// the file could not keep, in any node or variable, disabled ones too (the
// window keeps them and writes them back). Nodes and variables are walked as
// the reader walks them, so `nodes` holds the one read from each.
QString Refused_Value(const Xml_Node& root, const std::vector<TNodo>& nodes, int device_type) {
  size_t node_index = 0;
  for (Xml_Node node = root.First_Child(); !node.Is_Null(); node = node.Next_Sibling()) {
    if (Is_Blank_Text(node.Raw())) continue;
    const TNodo& read = nodes.at(node_index++);
    if (!node.Is_Element()) continue;
    const QString where = Node_Place(node, read, device_type);
    if (const QString text = Unwritable_Attribute(node); !text.isEmpty()) return where + QStringLiteral(": ") + text;
    const auto refusal = m_bus_file_rules::Is_Wireless(node, device_type)
                             ? m_bus_file_rules::Wireless_Node_Refusal(node)
                             : m_bus_file_rules::Wired_Node_Refusal(node);
    if (refusal) return where + QLatin1Char(' ') + Refused(*refusal);
    size_t variable_index = 0;
    for (Xml_Node variable = node.First_Child(); !variable.Is_Null(); variable = variable.Next_Sibling()) {
      if (Is_Blank_Text(variable.Raw())) continue;
      const TVariabile& read_variable = read.Var_List.at(variable_index++);
      if (!variable.Is_Element()) continue;
      const QString place =
          where + QStringLiteral(", variable \"%1\"")
                      .arg(text_rules::Shown_In_Message(m_bus_tree_labels::Variable(read_variable), 80));
      if (const QString text = Unwritable_Attribute(variable); !text.isEmpty())
        return place + QStringLiteral(": ") + text;
      if (const auto found = m_bus_file_rules::Variable_Refusal(variable))
        return place + QLatin1Char(' ') + Refused(*found);
    }
  }
  return {};
}

// Why the bytes are not a network the editor can open; empty when they are.
QString Network_Error(const QByteArray& bytes, int device_type) {
  // The file is copied as it is: what a strict XML reader refuses would make
  // an M_Bus.xml that only this program's reader takes.
  switch (const Xml_Form form = Check_Xml_Form(bytes); form.kind) {
    case Xml_Form::Kind::Taken:
      break;
    case Xml_Form::Kind::Not_Well_Formed:
      return QStringLiteral("it is not well-formed XML (%1)").arg(form.text);
    // Well-formed, or not known to be otherwise: said for what it is.
    case Xml_Form::Kind::Unread_Encoding:
      return QStringLiteral(
                 "it is written in the encoding \"%1\", which this program does not read: save it as UTF-8, "
                 "UTF-16 or ISO-8859-1 (%2)")
          .arg(form.encoding, form.text);
    case Xml_Form::Kind::Unread_Version:
      return QStringLiteral(
                 "it is written as XML version %1, which this program does not read: save it as XML version 1.0 "
                 "(%2)")
          .arg(form.encoding, form.text);
    case Xml_Form::Kind::Document_Type:
      return QStringLiteral(
                 "it holds a document type declaration (<!DOCTYPE ...>), which an M-Bus network file never holds: "
                 "its entities and default attributes would read otherwise here than in other programs (%1)")
          .arg(form.text);
  }
  Xml_Document doc;
  try {
    doc.Load_Text(bytes);
  } catch (const Xml_Error& e) {
    return QStringLiteral("it is not an XML file (%1)").arg(QString::fromStdString(e.what()));
  }
  // Both the editor and the scan write this root; another file's elements
  // (or an empty root of another kind) would read as a network of nothing.
  const Xml_Node root = doc.Root();
  if (root.Is_Null() || root.Name() != kNetwork_Root)
    return QStringLiteral("it is not an M-Bus network (its root element is not \"%1\")").arg(kNetwork_Root);
  const M_Bus_Network_Load load = Read_M_Bus_Network(doc, device_type);
  if (!load.Complete()) return QStringLiteral("it is not an M-Bus network (%1)").arg(load.error);
  if (const QString refused = Refused_Value(root, load.nodes, device_type); !refused.isEmpty())
    return QStringLiteral("it holds what the M-Bus Network window would not have saved.\n%1").arg(refused);
  return {};
}

}  // namespace

bool Network_Import_Asks(const QString& m_bus_path) {
  return QFileInfo(file_resolver::Resolve_Path(m_bus_path)).isFile();
}

Network_Import_Result Import_M_Bus_Network(const QString& source, const QString& m_bus_path, int device_type) {
  Network_Import_Result result;
  const QString target = file_resolver::Resolve_Path(m_bus_path);
  const QFileInfo source_info(source);
  const QFileInfo target_info(target);
  // Deleting the old file before copying it onto itself would lose it.
  if (source_info.exists() && target_info.exists() &&
      source_info.canonicalFilePath() == target_info.canonicalFilePath())
    return result;

  // Opened without waiting: a FIFO in the file's place is refused, not waited on.
  QFile file;
  try {
    whole_file::Open(source, file);
  } catch (const File_Read_Error& e) {
    result.error = Cannot_Import(source, source_info.isDir() ? QStringLiteral("it is a folder")
                                         : e.Error() != 0    ? e.Reason()
                                                             : QStringLiteral("it is ") + e.Reason());
    return result;
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    result.error = Cannot_Import(source, file.errorString());
    return result;
  }
  if (const QString why = Network_Error(bytes, device_type); !why.isEmpty()) {
    result.error = Cannot_Import(source, why);
    return result;
  }
  try {
    atomic_file::Write(target, bytes);
  } catch (const File_Write_Error& e) {
    result.error = QString::fromStdString(e.what());
  }
  return result;
}
