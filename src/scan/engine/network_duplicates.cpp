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

// The meter a wired node names, as the M-Bus editor reads it: the legacy ID stands
// for the address of the node's ID type and the other one is 1.
struct Wired_Node {
  bool primary_addressed = true;
  Address primary;
  Address secondary;

  static Wired_Node Of(const Xml_Node& node) {
    Wired_Node w;
    w.primary_addressed = Number_Or(node, "Node_ID_Type", 0) == 0;
    const auto legacy = node.Find_Attribute(QStringLiteral("ID"));
    int32_t value = 0;
    if (legacy && Try_Read_Number(*legacy, value)) {
      w.primary = Address::Of(w.primary_addressed ? *legacy : QStringLiteral("1"));
      w.secondary = Address::Of(w.primary_addressed ? QStringLiteral("1") : *legacy);
    } else {
      w.primary = Address::Of(node.Find_Attribute(QStringLiteral("ID_Primary")).value_or(QStringLiteral("1")));
      w.secondary = Address::Of(node.Find_Attribute(QStringLiteral("ID_Secondary")).value_or(QStringLiteral("1")));
    }
    return w;
  }

  // A node of a primary scan carries the meter's secondary address beside its
  // primary one, so a meter is known by its secondary address whatever the node's
  // addressing, and by its primary address where the node is addressed by it.
  // A primary-addressed node's secondary 0 or 1 is the value of a node without one.
  bool Names(const TSlave_MBus& meter) const {
    if (primary_addressed) {
      if (primary == Address::Of(QString::number(meter.Primary_Addresss))) return true;
      // 0 and 1 are what a node without a secondary address holds.
      if (secondary.number && (*secondary.number == 0 || *secondary.number == 1)) return false;
    }
    return secondary == Address::Of(meter.Secondary_Addresss);
  }
};

}  // namespace

std::vector<size_t> Wired_Meters_In_File(const TList_Slave_MBus& list, const QString& file_name) {
  Xml_Document doc;
  doc.Load_File(file_name);
  std::vector<Wired_Node> held;
  const Xml_Node root = doc.Root();
  if (!root.Is_Null())
    for (Xml_Node n = root.First_Child(); !n.Is_Null(); n = n.Next_Sibling())
      if (n.Is_Element() && !Is_Wireless_Node(n)) held.push_back(Wired_Node::Of(n));
  std::vector<size_t> found;
  for (size_t m = 0; m < list.size(); ++m)
    for (const Wired_Node& node : held)
      if (node.Names(*list[m])) {
        found.push_back(m);
        break;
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
