/*
 * Converts between a stored M-Bus node and a page entry of typed texts and list positions, and
 * checks an entry before it is converted. Entry_Of_Node fills the page from a node; on the way
 * back Node_Entry_Error has to pass before Node_From_Entry turns the texts into numbers. When a
 * node is modified, Keeping_Unread_Secondary comes before that check. Device types 4 and 5 bring
 * in the wireless fields, and there mbus_type 0 makes the entry a wireless one. The functions
 * share no state and work on their arguments alone.
 */
#include "editors/m_bus/m_bus_node_entry.h"

#include <utility>
#include <vector>

#include "editors/files/m_bus_network_file.h"
#include "editors/m_bus/m_bus_tree_labels.h"
#include "editors/m_bus/wireless_field_text.h"
#include "platform/number_entry.h"
#include "shell/rules/m_bus_rules.h"
#include "shell/rules/text_rules.h"

namespace {

bool Is_Number32(const QString& text) {
  int32_t value = 0;
  return Try_Read_Number(text, value);
}

bool Holds(const QString& text, const m_bus_rules::Field_Rule& rule) {
  return Number64_In_Range(text, rule.range.lo, rule.range.hi);
}

std::optional<int> Wireless_Error(const Node_Entry& e) {
  using namespace m_bus_rules;
  if (!wireless_field_text::Manufacturer_Accepted(e.manufacturer_id)) return kManufacturer.text;
  // The pairs hold pointers to the entry's texts, and their order decides which failure is
  // reported when several fields are wrong.
  for (const auto& [text, rule] :
       {std::pair{&e.address, kAddress}, std::pair{&e.version, kVersion}, std::pair{&e.device_type, kDevice_Type}})
    if (!Holds(*text, rule)) return rule.text;
  // Key bytes are checked only while the key is enabled. With the key off they may hold unchecked
  // text, which Node_From_Entry still stores.
  if (e.key_enable)
    for (int i = 0; i < kKey_Bytes; ++i)
      if (!Holds(e.key[i], Key_Byte(i))) return Key_Byte(i).text;
  return std::nullopt;
}

uint8_t Flag(bool checked) { return checked ? 1 : 0; }

}  // namespace

bool Is_Wireless_Entry(const Node_Entry& entry, int device_type) {
  return (device_type == 4 || device_type == 5) && entry.mbus_type == 0;
}

QString Node_Entry_Text_Refusal(const Node_Entry& entry, int device_type) {
  std::vector<std::pair<QString, QString>> fields = {{QStringLiteral("The description"), entry.description}};
  // Types 4 and 5 store the wireless texts as typed, also from a hidden panel.
  if (device_type == 4 || device_type == 5) {
    fields.insert(fields.end(), {{QStringLiteral("The manufacturer ID"), entry.manufacturer_id},
                                 {QStringLiteral("The address"), entry.address},
                                 {QStringLiteral("The version"), entry.version},
                                 {QStringLiteral("The device type"), entry.device_type}});
    // Positions count from 0 but the message counts from 1: key[0] is named "Key byte 1" and
    // key[15] "Key byte 16".
    for (size_t k = 0; k < entry.key.size(); ++k)
      fields.emplace_back(QStringLiteral("Key byte %1").arg(k + 1), entry.key[k]);
  }
  for (const auto& [field, text] : fields)
    if (const std::optional<QChar> bad = text_rules::First_Unwritable_Character(text))
      return text_rules::Refusal_Text(field, *bad);
  return {};
}

std::optional<int> Node_Entry_Error(const Node_Entry& entry, int device_type) {
  using m_bus_rules::kPrimary_ID, m_bus_rules::kSecondary_ID;
  // Only the ID in use gets a range check. With the secondary ID selected and valid, a primary
  // field of "300" passes, while "abc" there is caught by the number test below and returns the
  // primary text.
  if (Is_Wireless_Entry(entry, device_type)) {
    if (const std::optional<int> failed = Wireless_Error(entry)) return failed;
  } else if (!entry.secondary_selected) {
    if (!Holds(entry.primary_id, kPrimary_ID)) return kPrimary_ID.text;
  } else {
    if (!Holds(entry.secondary_id, kSecondary_ID)) return kSecondary_ID.text;
  }
  // Both fields become the node's IDs: a field that holds no number must not
  // reach the model half converted.
  if (!Is_Number32(entry.primary_id)) return kPrimary_ID.text;
  if (!Is_Number32(entry.secondary_id)) return kSecondary_ID.text;
  return std::nullopt;
}

QString Unused_ID_Refusal(const Node_Entry& entry, int device_type, int text) {
  const bool primary_field = text == m_bus_rules::kPrimary_ID.text;
  if (!primary_field && text != m_bus_rules::kSecondary_ID.text) return QString();
  const bool wireless = Is_Wireless_Entry(entry, device_type);
  // For a wired entry, the failed field is unused when both sides are equal: the primary text with
  // the secondary ID selected gives true and true, so the check goes on. With the primary ID
  // selected the values differ and the ordinary range text stands.
  if (!wireless && primary_field != entry.secondary_selected) return QString();  // the ID in use
  // A field that does hold a number cannot have failed the number test, so the special wording
  // would not fit.
  if (Is_Number32(primary_field ? entry.primary_id : entry.secondary_id)) return QString();
  return QStringLiteral(
             "The %1 field holds no number. %2 does not use it, but it is saved with the node: enter a "
             "number there (1 will do).")
      .arg(primary_field ? QStringLiteral("Primary ID") : QStringLiteral("Secondary ID"),
           wireless ? QStringLiteral("A wM-Bus node")
                    : (primary_field ? QStringLiteral("A Secondary ID Node") : QStringLiteral("A Primary ID Node")));
}

QString Secondary_ID_Shown(const QString& typed) {
  int32_t value = 0;
  // Text that is no number or lies out of range, such as "123456789", is returned untouched, so
  // the user sees what was typed when the check refuses it.
  if (!Try_Read_Number(typed, value) || !m_bus_rules::kSecondary_ID.range.Holds(value)) return typed;
  return m_bus_tree_labels::Secondary_ID(value);
}

int32_t Entry_Node_ID(const Node_Entry& entry) {
  return Read_Number(entry.secondary_selected ? entry.secondary_id : entry.primary_id);
}

int Entry_Node_ID_Type(const Node_Entry& entry) { return entry.secondary_selected ? 1 : 0; }

Node_Entry Keeping_Unread_Secondary(Node_Entry entry, const TNodo& node) {
  // The field counts as untouched only if it equals the label text that Entry_Of_Node put there.
  // The number then replaces it so that the entry passes the check, and the flag tells
  // Node_From_Entry to keep the text.
  if (node.ID_Secondary_Unread.isEmpty() || entry.secondary_id != m_bus_tree_labels::Secondary_ID(node)) return entry;
  entry.secondary_id = QString::number(node.Node_ID_Secondary);
  entry.keep_unread_secondary = true;
  return entry;
}

TNodo Node_From_Entry(const Node_Entry& e, int device_type, const TNodo* modified) {
  TNodo node;
  // Starting from the old node carries over its variables and whatever else is not assigned below.
  if (modified != nullptr) node = *modified;
  if (!e.keep_unread_secondary) node.ID_Secondary_Unread.clear();
  node.Enable = e.enable;
  node.Description = e.description;
  node.Node_ID_Primary = Read_Number(e.primary_id);
  node.Node_ID_Secondary = Read_Number(e.secondary_id);
  node.Send_SNK = Flag(e.send_snk);
  node.Reset_App = Flag(e.reset_app);
  node.Node_State = Flag(e.node_state);
  node.Ident_Num = Flag(e.ident_num);
  node.BCDtoINT_IN = Flag(e.bcd);
  node.Swap_Ident = e.swap;
  node.Node_ID_Type = static_cast<uint8_t>(Entry_Node_ID_Type(e));
  node.Var_List_Type = static_cast<uint8_t>(e.var_list);
  node.Cut_After = static_cast<uint8_t>(e.cut_after);
  // Wired is the default; only device types 4 and 5 take the value from the list.
  node.MBus_Type = 1;
  if (device_type == 4 || device_type == 5) {
    node.MBus_Type = static_cast<uint8_t>(e.mbus_type);
    // Kept as typed, also for a wired node from its hidden panel.
    // Three letters become the number the image compiler reads; a number stays as typed.
    node.wMBus_ManID = wireless_field_text::Manufacturer_From_Letters(e.manufacturer_id) >= 0
                           ? wireless_field_text::Manufacturer_Shown(e.manufacturer_id)
                           : e.manufacturer_id;
    node.wMBus_Add = e.address;
    node.wMBus_Ver = e.version;
    node.wMBus_DevType = e.device_type;
    node.wMBus_Key = e.key;
    node.wMBus_En_Key = Flag(e.key_enable);
    // The wireless panel has its own controls for these settings, so they overwrite the wired
    // values assigned above. Send_SNK, Reset_App and Cut_After have no wireless twin and keep the
    // values from the shared fields.
    if (Is_Wireless_Entry(e, device_type)) {
      node.Node_State = Flag(e.w_node_state);
      node.Ident_Num = Flag(e.w_ident_num);
      node.RSSI = Flag(e.w_rssi);
      node.BCDtoINT_IN = Flag(e.w_bcd);
      node.Swap_Ident = e.w_swap;
      node.Var_List_Type = static_cast<uint8_t>(e.w_var_list);
    } else if (modified == nullptr) {
      node.RSSI = 0;
    }
  } else {
    // Other device types have no wireless part, so whatever the copy of a modified node brought
    // along is cleared.
    node.RSSI = 0;
    node.wMBus_En_Key = 0;
    node.wMBus_ManID.clear();
    node.wMBus_Add.clear();
    node.wMBus_Ver.clear();
    node.wMBus_DevType.clear();
    node.wMBus_Key = {};
  }
  return node;
}

Node_Entry Entry_Of_Node(const TNodo& node, int device_type) {
  Node_Entry e;
  e.enable = node.Enable;
  e.description = node.Description;
  // A refused ID shows as the file holds it, so that the page's button refuses it too.
  e.primary_id = Refused_Text(node.Refused, QStringLiteral("ID_Primary")).value_or(QString::number(node.Node_ID_Primary));
  e.secondary_id = m_bus_tree_labels::Secondary_ID(node);
  e.secondary_selected = node.Node_ID_Type != 0;
  // A flag shows as checked only when it is exactly 1: a stored 2 shows unchecked, and
  // Node_From_Entry then turns it into 0.
  e.send_snk = node.Send_SNK == 1;
  e.reset_app = node.Reset_App == 1;
  e.node_state = node.Node_State == 1;
  e.ident_num = node.Ident_Num == 1;
  e.bcd = node.BCDtoINT_IN == 1;
  e.swap = node.Swap_Ident;
  e.var_list = node.Var_List_Type;
  e.cut_after = node.Cut_After;
  // A list whose file value the rules refuse shows no entry rather than another one.
  const auto refused = [&node](const char* attribute) {
    return Refused_Text(node.Refused, QLatin1String(attribute)).has_value();
  };
  // Position -1 stands for no entry. Converted back, a list left at -1 becomes 255 in
  // Var_List_Type or Cut_After; the same happens to the node Node_Button rebuilds from the shown
  // page, so an untouched list gives equal values on both sides.
  if (refused("Swap_IN")) e.swap = -1;
  if (refused("Var_List_Type")) e.var_list = -1;
  if (refused("Cut_After")) e.cut_after = -1;
  e.mbus_type = 1;
  if (device_type == 4 || device_type == 5) {
    e.mbus_type = node.MBus_Type;
    // As a field shows what it took once it is left, so that a page never
    // mixes "13" and "0x0C".
    e.manufacturer_id = wireless_field_text::Manufacturer_Shown(node.wMBus_ManID);
    e.address = wireless_field_text::Address_Shown(node.wMBus_Add);
    e.version = wireless_field_text::Key_Byte_Shown(node.wMBus_Ver);
    e.device_type = wireless_field_text::Key_Byte_Shown(node.wMBus_DevType);
    for (int i = 0; i < 16; ++i) e.key[i] = wireless_field_text::Key_Byte_Shown(node.wMBus_Key[i]);
    e.key_enable = node.wMBus_En_Key == 1;
    // Both panels show the same node fields. These copies come after the refused lists were set to
    // -1, so the wireless lists show no entry either.
    e.w_node_state = e.node_state;
    e.w_ident_num = e.ident_num;
    e.w_rssi = node.RSSI == 1;
    e.w_bcd = e.bcd;
    e.w_swap = e.swap;
    e.w_var_list = e.var_list;
  }
  return e;
}
