#include "scan/engine/network_duplicates.h"

#include <optional>

#include "platform/number_entry.h"
#include "platform/xml_document.h"

namespace network_duplicates {

namespace {

// An address as a number when it reads as one, else as its upper-case text.
struct Address {
  std::optional<int64_t> number;
  QString text;

  static Address Of(const QString& text) {
    Address a;
    int64_t value = 0;
    if (Try_Read_Number64(text.trimmed(), value)) a.number = value;
    a.text = text.trimmed().toUpper();
    return a;
  }
  bool operator==(const Address& other) const {
    if (number && other.number) return *number == *other.number;
    return !number && !other.number && text == other.text;
  }
};

int32_t Number_Or(const Xml_Node& node, const char* name, int32_t fallback) {
  int32_t value = 0;
  const auto text = node.Find_Attribute(QLatin1String(name));
  return text && Try_Read_Number(*text, value) ? value : fallback;
}

bool Is_Wireless_Node(const Xml_Node& node) {
  const auto type = node.Find_Attribute(QStringLiteral("MBus_Type"));
  int32_t value = 1;
  return type && Try_Read_Number(*type, value) && (value & 0xFF) == 0;
}

// The address a wired node is identified by, when its ID type is `type_id`.
std::optional<Address> Node_Address(const Xml_Node& node, int32_t type_id) {
  if (Number_Or(node, "Node_ID_Type", 0) != type_id) return std::nullopt;
  const auto legacy = node.Find_Attribute(QStringLiteral("ID"));
  int32_t value = 0;
  if (legacy && Try_Read_Number(*legacy, value)) return Address::Of(*legacy);
  const auto text = node.Find_Attribute(type_id == 0 ? QStringLiteral("ID_Primary") : QStringLiteral("ID_Secondary"));
  return Address::Of(text.value_or(QStringLiteral("1")));
}

}  // namespace

std::vector<size_t> Wired_Meters_In_File(const TList_Slave_MBus& list, int32_t node_id_type, const QString& file_name) {
  Xml_Document doc;
  doc.Load_File(file_name);
  std::vector<Address> held;
  const Xml_Node root = doc.Root();
  if (!root.Is_Null())
    for (Xml_Node n = root.First_Child(); !n.Is_Null(); n = n.Next_Sibling()) {
      if (!n.Is_Element() || Is_Wireless_Node(n)) continue;
      if (auto address = Node_Address(n, node_id_type)) held.push_back(*address);
    }
  std::vector<size_t> found;
  for (size_t m = 0; m < list.size(); ++m) {
    const TSlave_MBus& meter = *list[m];
    const Address address = node_id_type == 0 ? Address::Of(QString::number(meter.Primary_Addresss))
                                              : Address::Of(meter.Secondary_Addresss);
    for (const Address& h : held)
      if (h == address) {
        found.push_back(m);
        break;
      }
  }
  return found;
}

std::vector<size_t> Wireless_Meters_In_File(const TList_Slave_wMBus& list, const QString& file_name) {
  Xml_Document doc;
  doc.Load_File(file_name);
  std::vector<std::pair<int64_t, int64_t>> held;  // manufacturer, address
  const Xml_Node root = doc.Root();
  if (!root.Is_Null())
    for (Xml_Node n = root.First_Child(); !n.Is_Null(); n = n.Next_Sibling()) {
      if (!n.Is_Element() || !Is_Wireless_Node(n)) continue;
      int64_t manufacturer = 0, address = 0;
      if (Try_Read_Number64(n.Find_Attribute(QStringLiteral("wMBus_ManID")).value_or(QString()).trimmed(),
                            manufacturer) &&
          Try_Read_Number64(n.Find_Attribute(QStringLiteral("wMBus_Add")).value_or(QString()).trimmed(), address))
        held.emplace_back(manufacturer, address & 0xFFFFFFFFLL);
    }
  std::vector<size_t> found;
  for (size_t m = 0; m < list.size(); ++m) {
    const std::pair<int64_t, int64_t> identity{list[m]->ALA_Manufacturer, static_cast<uint32_t>(list[m]->ALA_Address)};
    for (const auto& h : held)
      if (h == identity) {
        found.push_back(m);
        break;
      }
  }
  return found;
}

}  // namespace network_duplicates
