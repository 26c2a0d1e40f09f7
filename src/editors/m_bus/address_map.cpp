/*
 * Turns the network's process image layout into CSV lines and writes them as a Windows-1252 file.
 * The layout decides which items exist, their order and their addresses; this code only adds the
 * node's ID and the item's name. An export settles the file name, turns away refused nodes, builds
 * the lines, writes them, and then looks for characters the encoding lost. The lines stay Unicode
 * until the write, because the lost characters can no longer be told from the encoded bytes.
 */
#include "editors/m_bus/address_map.h"

#include <QStringList>

#include "editors/files/m_bus_network_file.h"
#include "editors/m_bus/m_bus_tree_labels.h"
#include "editors/par_gen/process_image_layout.h"
#include "platform/ansi_codec.h"
#include "platform/atomic_file.h"

namespace {

QString Node_ID_Text(const TNodo& node, int device_type) {
  // Tested before the ID type, since a wireless meter is identified by its wireless address
  // whatever its ID fields hold.
  if ((device_type == 4 || device_type == 5) && node.MBus_Type == 0)
    return m_bus_tree_labels::Wireless_Address(node.wMBus_Add);
  if (node.Node_ID_Type == 0) return QString::number(node.Node_ID_Primary);
  return m_bus_tree_labels::Secondary_ID(node);
}

QString Item_Name(const TNodo& node, const image_layout::Item& item) {
  switch (item.kind) {
    case image_layout::Item_Kind::Node_State:
      return QStringLiteral("Node State");
    case image_layout::Item_Kind::Ident_Num:
      return QStringLiteral("Identification Number");
    case image_layout::Item_Kind::RSSI:
      return QStringLiteral("RSSI");
    case image_layout::Item_Kind::Value:
      // The variable index is used only for Value and Scale items; the other kinds belong to the
      // node as a whole.
      return node.Var_List[size_t(item.variable)].Description;
    case image_layout::Item_Kind::Scale:
      return QStringLiteral("Scale - ") + node.Var_List[size_t(item.variable)].Description;
  }
  return QString();
}

// The characters of `text` that Windows-1252 has no place for, each once, in
// the order they first stand: "ā" (U+0101).
QStringList Unencodable_Characters(const QString& text) {
  QStringList found;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // A pair of surrogates is one character.
    const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
    const QString character = text.mid(i, length);
    // The loop's own ++i adds the last step, so a surrogate pair advances by two and is never
    // looked at by halves.
    i += length - 1;
    // A character that comes back unchanged from a round trip has a place in the code page. A real
    // "?" in a description therefore is not reported.
    if (ansi::Decode(ansi::Encode(character)) == character) continue;
    const QString name = QStringLiteral("\"%1\" (U+%2)")
                             .arg(character)
                             .arg(QString::number(character.toUcs4().value(0), 16).toUpper().rightJustified(4, '0'));
    if (!found.contains(name)) found << name;
  }
  return found;
}

}  // namespace

QByteArray Address_Map_Text(const std::vector<TNodo>& nodes, const Byte_Budget& settings, int device_type) {
  return ansi::Encode(Address_Map_Lines(nodes, settings, device_type));
}

QString Address_Map_Lines(const std::vector<TNodo>& nodes, const Byte_Budget& settings, int device_type) {
  QString text = QStringLiteral("ID Node; Node Description; Variable Description; Position; Length;\r\n");
  for (const image_layout::Item& item : Network_Layout(nodes, settings, device_type).Items()) {
    // Items refer to nodes by position, so the layout must be made from this same list.
    const TNodo& node = nodes[size_t(item.node)];
    text += QStringLiteral("%1; %2; %3; %4; %5;\r\n")
                .arg(Node_ID_Text(node, device_type), node.Description, Item_Name(node, item))
                .arg(item.address)
                .arg(item.bytes);
  }
  return text;
}

QString Address_Map_File_Name(const QString& chosen) {
  // The extension counts anywhere in the name: "map.CSV" and "map.csv.bak" stay as they are, "map"
  // becomes "map.csv".
  if (chosen.contains(QStringLiteral(".csv"), Qt::CaseInsensitive)) return chosen;
  return chosen + QStringLiteral(".csv");
}

Address_Map_Result Export_Address_Map(const QString& chosen_name, const std::vector<TNodo>& nodes,
                                      const Byte_Budget& settings, int device_type) {
  Address_Map_Result result;
  // Set before anything can fail, so the caller has the final name along with an error too.
  result.file = Address_Map_File_Name(chosen_name);
  // The compile refuses such a node: a map of it would place values the image never holds.
  if (const std::optional<QString> refused = Refused_Enable_Text(nodes)) {
    result.error = QStringLiteral("M_Bus.xml, ") + *refused;
    return result;
  }
  const QString text = Address_Map_Lines(nodes, settings, device_type);
  try {
    atomic_file::Write(result.file, ansi::Encode(text));
  } catch (const File_Write_Error& e) {
    result.error = QString::fromStdString(e.what());
    return result;
  }
  // Runs only after a successful write. Lost characters give a warning and leave the error empty,
  // so Ok() still holds.
  if (const QStringList lost = Unencodable_Characters(text); !lost.isEmpty())
    result.warning = QStringLiteral(
                         "The address map \"%1\" was written in the Windows-1252 character set, which has no place "
                         "for these characters of the descriptions: they stand in it as \"?\".\n%2")
                         .arg(result.file, lost.join(QStringLiteral(", ")));
  return result;
}
