#include "shell/rules/m_bus_file_rules.h"

#include "platform/number_entry.h"
#include "shell/core/globals.h"
#include "shell/rules/m_bus_rules.h"

namespace m_bus_file_rules {

namespace {

using m_bus_rules::Field_Rule;
using Found = std::optional<Refusal>;

// The attribute's number when it is present and a number.
std::optional<int64_t> Number(const Xml_Node& node, const QString& name, QString& text) {
  if (node.Is_Null()) return std::nullopt;
  const std::optional<QString> stored = node.Find_Attribute(name);
  int64_t value = 0;
  if (!stored || !Try_Read_Number64(*stored, value)) return std::nullopt;
  text = *stored;
  return value;
}

// A position in one of the window's lists, or a check box (0 or 1).
Found List(const Xml_Node& node, const char* name, int count) {
  const QString attribute = QString::fromLatin1(name);
  QString text;
  const std::optional<int64_t> value = Number(node, attribute, text);
  if (!value || m_bus_rules::List(count).Holds(*value)) return std::nullopt;
  return Refusal{attribute, text, QStringLiteral("is outside 0 to %1.").arg(count - 1)};
}

// A typed field, refused in the window's own words.
Found Field(const Xml_Node& node, const QString& attribute, const Field_Rule& rule) {
  QString text;
  const std::optional<int64_t> value = Number(node, attribute, text);
  if (!value || rule.range.Holds(*value)) return std::nullopt;
  return Refusal{attribute, text, QStringLiteral("is refused: ") + Lang(rule.text).trimmed()};
}

Found Flags(const Xml_Node& node, std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (Found found = List(node, name, 2)) return found;
  return std::nullopt;
}

}  // namespace

QString Refusal::Text() const { return QStringLiteral("the value \"%1\" (\"%2\") %3").arg(attribute, text, reason); }

bool Is_Wireless(const Xml_Node& node, int device_type) {
  if ((device_type != 4 && device_type != 5) || node.Is_Null()) return false;
  // Read on 32 bits, as the compiler has always told the two kinds apart.
  const std::optional<QString> stored = node.Find_Attribute(QStringLiteral("MBus_Type"));
  int32_t type = 1;
  return stored && Try_Read_Number(*stored, type) && type != 1;
}

Found Wired_Node_Refusal(const Xml_Node& node) {
  using namespace m_bus_rules;
  QString type_text;
  const bool by_secondary = Number(node, QStringLiteral("Node_ID_Type"), type_text).value_or(0) != 0;
  const Field_Rule& id_rule = by_secondary ? kSecondary_ID : kPrimary_ID;
  // A legacy ID that is a 32-bit number stands for the ID of the node's type,
  // as the window reads it.
  const std::optional<QString> legacy = node.Is_Null() ? std::nullopt : node.Find_Attribute(QStringLiteral("ID"));
  int32_t legacy_id = 0;
  Found found =
      legacy && Try_Read_Number(*legacy, legacy_id)
          ? Field(node, QStringLiteral("ID"), id_rule)
          : Field(node, by_secondary ? QStringLiteral("ID_Secondary") : QStringLiteral("ID_Primary"), id_rule);
  if (!found) found = Flags(node, {"Send_SND_NKE", "Reset_App", "Node_State", "Ident_Num", "BCDtoINT_IN"});
  if (!found) found = List(node, "Swap_IN", kSwap_Count);
  if (!found) found = List(node, "Var_List_Type", kVar_List_Type_Count);
  if (!found) found = List(node, "Cut_After", kCut_After_Count);
  return found;
}

std::optional<int64_t> Manufacturer(const Xml_Node& node) {
  const std::optional<QString> stored =
      node.Is_Null() ? std::nullopt : node.Find_Attribute(QStringLiteral("wMBus_ManID"));
  if (!stored) return std::nullopt;
  if (const int32_t code = m_bus_rules::Manufacturer_From_Letters(*stored); code >= 0) return code;
  int64_t value = 0;
  if (!Try_Read_Number64(*stored, value)) return std::nullopt;
  return value;
}

Found Wireless_Node_Refusal(const Xml_Node& node) {
  using namespace m_bus_rules;
  if (Found found = List(node, "MBus_Type", kMBus_Type_Count)) return found;
  if (const std::optional<int64_t> code = Manufacturer(node); code && !kManufacturer.range.Holds(*code))
    return Refusal{QStringLiteral("wMBus_ManID"), node.Attribute(QStringLiteral("wMBus_ManID")),
                   QStringLiteral("is refused: ") + Lang(kManufacturer.text).trimmed()};
  for (const auto& [name, rule] :
       {std::pair{"wMBus_Add", kAddress}, std::pair{"wMBus_Ver", kVersion}, std::pair{"wMBus_DevType", kDevice_Type}})
    if (Found found = Field(node, QString::fromLatin1(name), rule)) return found;
  if (Found found = List(node, "wMBus_En_Key", 2)) return found;
  QString key_text;
  // The key bytes count only when the key is enabled; the window keeps them otherwise.
  if (Number(node, QStringLiteral("wMBus_En_Key"), key_text).value_or(0) == 1)
    for (int i = 0; i < kKey_Bytes; ++i)
      if (Found found = Field(node, QStringLiteral("wMBus_Key_%1").arg(i + 1), Key_Byte(i))) return found;
  if (Found found = Flags(node, {"Node_State", "Ident_Num", "wMBus_RSSI", "BCDtoINT_IN"})) return found;
  if (Found found = List(node, "Swap_IN", kSwap_Count)) return found;
  return List(node, "Var_List_Type", kVar_List_Type_Count);
}

Found Variable_Refusal(const Xml_Node& variable) {
  using namespace m_bus_rules;
  Found found = List(variable, "Type", kType_Of_Data_Count);
  if (!found) found = List(variable, "Fun_Field", kFunction_Count);
  if (!found) found = List(variable, "Unit", kUnit_Count);
  if (!found) found = List(variable, "VIFE", kVIFE_Count);
  if (!found) found = Field(variable, QStringLiteral("StoNumber"), kStorage_Number);
  if (!found) found = Field(variable, QStringLiteral("Tariff"), kTariff);
  // The length counts only for a variable-length value; the window keeps it for the others.
  QString dim_text;
  if (!found && Number(variable, QStringLiteral("Dim"), dim_text).value_or(-1) == kVariable_Length)
    found = Field(variable, QStringLiteral("Length"), kLength);
  if (!found) found = Field(variable, QStringLiteral("Position"), kPosition);
  return found;
}

}  // namespace m_bus_file_rules
