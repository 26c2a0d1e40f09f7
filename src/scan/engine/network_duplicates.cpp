#include "scan/engine/network_duplicates.h"

#include <algorithm>
#include <optional>

#include "platform/number_entry.h"
#include "platform/xml_document.h"
#include "shell/rules/m_bus_file_rules.h"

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

// The meter a wired node stands for: its primary address and its identification
// number, each when the file holds one.
struct Wired_Node {
  bool primary_addressed = true;
  std::optional<Address> primary;
  std::optional<Address> number;

  static Wired_Node Of(const Xml_Node& node) {
    Wired_Node w;
    w.primary_addressed = Number_Or(node, "Node_ID_Type", 0) == 0;
    const auto legacy = node.Find_Attribute(QStringLiteral("ID"));
    const auto primary = node.Find_Attribute(QStringLiteral("ID_Primary"));
    const auto secondary = node.Find_Attribute(QStringLiteral("ID_Secondary"));
    // The legacy ID as every reader of the network takes it.
    const bool legacy_id = m_bus_file_rules::Legacy_ID(node).has_value();
    if (legacy_id && w.primary_addressed)
      w.primary = Address::Of(*legacy);
    else if (primary)
      w.primary = Address::Of(*primary);
    else if (w.primary_addressed)
      w.primary = Address::Of(QStringLiteral("1"));  // as the M-Bus editor reads a node without one
    if (legacy_id && !w.primary_addressed) {
      w.number = Address::Of(*legacy);
    } else if (secondary) {
      const Address number = Address::Of(*secondary);
      // 0 and 1 are what a node typed by its primary ID without a number holds.
      if (!w.primary_addressed || !number.number || (*number.number != 0 && *number.number != 1)) w.number = number;
    } else if (!w.primary_addressed) {
      w.number = Address::Of(QStringLiteral("1"));
    }
    return w;
  }

  bool At(const TSlave_MBus& meter) const {
    return primary && *primary == Address::Of(QString::number(meter.Primary_Addresss));
  }
  bool Numbered(const TSlave_MBus& meter) const { return number && *number == Address::Of(meter.Secondary_Addresss); }

  // The same meter: its number, and its primary address where the file holds one.
  bool Is(const TSlave_MBus& meter) const { return Numbered(meter) && (!primary || At(meter)); }

  // Cannot be told: a node without a number polling the meter's primary address, or one
  // polling the meter's number by secondary address whose primary address is another
  // (the meter moved, or another maker's meter shares the number).
  bool May_Be(const TSlave_MBus& meter) const {
    if (primary_addressed) return !number && At(meter);
    return Numbered(meter);
  }
};

// A wireless meter is told apart by four fields; two meters of one maker may share an
// address and differ in version or device type.
struct Wireless_Identity {
  uint16_t manufacturer = 0;
  uint32_t address = 0;
  uint8_t version = 0;
  uint8_t device_type = 0;

  bool operator==(const Wireless_Identity&) const = default;

  static Wireless_Identity Of(const TSlave_wMBus& meter) {
    return {meter.ALA_Manufacturer, static_cast<uint32_t>(meter.ALA_Address), meter.ALA_Version, meter.ALA_DeviceType};
  }

  // The identity the compile gives the node: the manufacturer as three letters or a
  // number, each field's low bits, a field left out 0. A field that is no number names
  // no meter (the compile refuses the node).
  static std::optional<Wireless_Identity> Of(const Xml_Node& node) {
    Wireless_Identity identity;
    if (node.Find_Attribute(QStringLiteral("wMBus_ManID"))) {
      const std::optional<int64_t> manufacturer = m_bus_file_rules::Manufacturer(node);
      if (!manufacturer) return std::nullopt;
      identity.manufacturer = static_cast<uint16_t>(*manufacturer);
    }
    int64_t address = 0, version = 0, device_type = 0;
    if (!Number_Or_Zero(node, "wMBus_Add", address) || !Number_Or_Zero(node, "wMBus_Ver", version) ||
        !Number_Or_Zero(node, "wMBus_DevType", device_type))
      return std::nullopt;
    identity.address = static_cast<uint32_t>(address);
    identity.version = static_cast<uint8_t>(version);
    identity.device_type = static_cast<uint8_t>(device_type);
    return identity;
  }

 private:
  static bool Number_Or_Zero(const Xml_Node& node, const char* name, int64_t& value) {
    value = 0;
    const std::optional<QString> text = node.Find_Attribute(QLatin1String(name));
    return !text || Try_Read_Number64(*text, value);
  }
};

}  // namespace

Meters_In_File Wired_Meters_In_File(const TList_Slave_MBus& list, const QString& file_name) {
  Xml_Document doc;
  doc.Load_File(file_name);
  std::vector<Wired_Node> held;
  const Xml_Node root = doc.Root();
  if (!root.Is_Null())
    for (Xml_Node n = root.First_Child(); !n.Is_Null(); n = n.Next_Sibling())
      if (n.Is_Element() && !Is_Wireless_Node(n)) held.push_back(Wired_Node::Of(n));
  Meters_In_File found;
  std::vector<bool> taken(held.size(), false);
  for (size_t m = 0; m < list.size(); ++m) {
    bool same = false, perhaps = false;
    for (size_t n = 0; n < held.size() && !same; ++n) {
      if (taken[n]) continue;
      if (held[n].Is(*list[m])) {
        taken[n] = same = true;
      } else if (held[n].May_Be(*list[m])) {
        perhaps = true;
      }
    }
    if (same)
      found.held.push_back(m);
    else if (perhaps)
      found.uncertain.push_back(m);
  }
  return found;
}

Meters_In_File Wireless_Meters_In_File(const TList_Slave_wMBus& list, const QString& file_name) {
  Xml_Document doc;
  doc.Load_File(file_name);
  std::vector<Wireless_Identity> held;
  const Xml_Node root = doc.Root();
  if (!root.Is_Null())
    for (Xml_Node n = root.First_Child(); !n.Is_Null(); n = n.Next_Sibling())
      if (n.Is_Element() && Is_Wireless_Node(n))
        if (const std::optional<Wireless_Identity> identity = Wireless_Identity::Of(n)) held.push_back(*identity);
  Meters_In_File found;
  for (size_t m = 0; m < list.size(); ++m) {
    const auto node = std::find(held.begin(), held.end(), Wireless_Identity::Of(*list[m]));
    if (node == held.end()) continue;
    held.erase(node);  // one node, one meter
    found.held.push_back(m);
  }
  return found;
}

}  // namespace network_duplicates
