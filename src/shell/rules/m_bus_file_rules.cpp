#include "shell/rules/m_bus_file_rules.h"

#include "platform/number_entry.h"
#include "shell/core/globals.h"
#include "shell/rules/image_text_rules.h"
#include "shell/rules/m_bus_rules.h"
#include "shell/rules/text_rules.h"

namespace m_bus_file_rules {

namespace {

using m_bus_rules::Field_Rule;
using Found = std::vector<Refusal>;

// The attribute's number when it is present and a number.
std::optional<int64_t> Number(const Xml_Node& node, const QString& name) {
  if (node.Is_Null()) return std::nullopt;
  const std::optional<QString> stored = node.Find_Attribute(name);
  int64_t value = 0;
  if (!stored || !Try_Read_Number64(*stored, value)) return std::nullopt;
  return value;
}

// The attribute's text when it is present.
std::optional<QString> Stored(const Xml_Node& node, const QString& name) {
  return node.Is_Null() ? std::nullopt : node.Find_Attribute(name);
}

// A position in one of the window's lists, or a check box (0 or 1). The
// window writes numbers only, so a text that is none is refused too.
void List(Found& found, const Xml_Node& node, const char* name, int count) {
  const QString attribute = QString::fromLatin1(name);
  const std::optional<QString> text = Stored(node, attribute);
  if (!text) return;
  const std::optional<int64_t> value = Number(node, attribute);
  if (value && m_bus_rules::List(count).Holds(*value)) return;
  found.push_back({attribute, *text,
                   value ? QStringLiteral("is outside 0 to %1.").arg(count - 1)
                         : QStringLiteral("is not a number of the list 0 to %1.").arg(count - 1)});
}

Refusal Typed_Refusal(const QString& attribute, const QString& text, const Field_Rule& rule) {
  return {attribute, text, QStringLiteral("is refused: ") + Lang(rule.text).trimmed()};
}

// A typed field, refused in the window's own words: a number outside its range
// or a text that is no number (the window refuses both).
void Field(Found& found, const Xml_Node& node, const QString& attribute, const Field_Rule& rule) {
  const std::optional<QString> text = Stored(node, attribute);
  if (!text) return;
  const std::optional<int64_t> value = Number(node, attribute);
  if (!value || !rule.range.Holds(*value)) found.push_back(Typed_Refusal(attribute, *text, rule));
}

void Flags(Found& found, const Xml_Node& node, std::initializer_list<const char*> names) {
  for (const char* name : names) List(found, node, name, 2);
}

// The VIF text as the image takes it: one byte a character, its length one byte.
void VIF_Text(Found& found, const Xml_Node& variable) {
  const QString attribute = QStringLiteral("VIF_ASCII");
  const std::optional<QString> text = Stored(variable, attribute);
  if (!text) return;
  if (const std::optional<QChar> bad = text_rules::First_Unwritable_Character(*text)) {
    found.push_back({attribute, *text,
                     QStringLiteral("is refused: ") + text_rules::Refusal_Text(QStringLiteral("The VIF text"), *bad)});
    return;
  }
  if (Number(variable, QStringLiteral("Type")) != m_bus_rules::kVIF_In_ASCII) return;
  if (const std::optional<char32_t> unheld = image_text_rules::First_Unheld_VIF_Character(*text)) {
    found.push_back(
        {attribute, *text,
         QStringLiteral("is refused: ") + image_text_rules::Refusal_Text(QStringLiteral("The VIF text"), *unheld)});
    return;
  }
  if (!m_bus_rules::VIF_Text_Fits(*text))
    found.push_back({attribute, *text, QStringLiteral("is refused: ") + m_bus_rules::VIF_Text_Too_Long_Text()});
}

// The node's enable: "0" off; "1", any other spelling of 1 and a text that is
// no number on. The images told other numbers apart (the PROFIBUS image
// compiled "2" and "00", the others left them out), so no reader guesses.
void Enable(Found& found, const Xml_Node& node) {
  QString attribute = QStringLiteral("Enable_Node");
  std::optional<QString> text = Stored(node, attribute);
  if (!text) {
    attribute = QStringLiteral("Node_Enable");
    text = Stored(node, attribute);
  }
  if (!text || *text == QLatin1String("0")) return;
  const std::optional<int64_t> value = Number(node, attribute);
  if (!value || *value == 1) return;
  found.push_back({attribute, *text, QStringLiteral("is refused: a node is enabled by 1 and disabled by 0.")});
}

std::optional<Refusal> First(const Found& found) {
  if (found.empty()) return std::nullopt;
  return found.front();
}

}  // namespace

std::optional<Refusal> List_Refusal(const Xml_Node& node, const char* attribute, int count) {
  Found found;
  List(found, node, attribute, count);
  return First(found);
}

std::optional<Refusal> Field_Refusal(const Xml_Node& node, const QString& attribute,
                                     const m_bus_rules::Field_Rule& rule) {
  Found found;
  Field(found, node, attribute, rule);
  return First(found);
}

QString Refusal::Text() const { return QStringLiteral("the value \"%1\" (\"%2\") %3").arg(attribute, text, reason); }

bool Is_Wireless(const Xml_Node& node, int device_type) {
  if ((device_type != 4 && device_type != 5) || node.Is_Null()) return false;
  // Read on 32 bits, as the compiler has always told the two kinds apart.
  const std::optional<QString> stored = node.Find_Attribute(QStringLiteral("MBus_Type"));
  int32_t type = 1;
  return stored && Try_Read_Number(*stored, type) && type != 1;
}

std::optional<Refusal> Kind_Refusal(const Xml_Node& node, int device_type) {
  const QString attribute = QStringLiteral("MBus_Type");
  const std::optional<QString> stored = Stored(node, attribute);
  if (!stored) return std::nullopt;
  const std::optional<int64_t> value = Number(node, attribute);
  if (device_type == 4 || device_type == 5) {
    if (value) return std::nullopt;
    return Refusal{attribute, *stored,
                   QStringLiteral("is not a number of the list 0 to 1: the node cannot be told a wired node (1) "
                                  "from a wireless meter (0).")};
  }
  if (!value || *value == 1) return std::nullopt;
  const QString address = Stored(node, QStringLiteral("wMBus_Add")).value_or(QString());
  return Refusal{attribute, *stored,
                 QStringLiteral("makes the node a wireless meter (address \"%1\") of a wireless gateway, which this "
                                "gateway cannot read; it is kept as it stands. Disable or delete it to compile.")
                     .arg(address)};
}

std::vector<Refusal> Wired_Node_Refusals(const Xml_Node& node) {
  using namespace m_bus_rules;
  Found found;
  Enable(found, node);
  List(found, node, "Node_ID_Type", 2);
  const bool by_secondary = Number(node, QStringLiteral("Node_ID_Type")).value_or(0) != 0;
  const Field_Rule& id_rule = by_secondary ? kSecondary_ID : kPrimary_ID;
  // A legacy ID that is a 32-bit number stands for the ID of the node's type,
  // as the window reads it.
  if (Legacy_ID(node)) {
    Field(found, node, QStringLiteral("ID"), id_rule);
    // The primary ID beside it is read too, and only as a number.
    const std::optional<QString> primary = Stored(node, QStringLiteral("ID_Primary"));
    int32_t primary_id = 0;
    if (by_secondary && primary && !Try_Read_Number(*primary, primary_id))
      found.push_back(Typed_Refusal(QStringLiteral("ID_Primary"), *primary, kPrimary_ID));
  } else {
    // The window keeps both IDs and takes a primary ID only as a number; a
    // secondary ID that is none (a scan's non-BCD address) is kept as text and
    // named by the checks of the whole network.
    const std::optional<QString> primary = Stored(node, QStringLiteral("ID_Primary"));
    int32_t primary_id = 0;
    if (primary && !Try_Read_Number(*primary, primary_id))
      found.push_back(Typed_Refusal(QStringLiteral("ID_Primary"), *primary, kPrimary_ID));
    else if (!by_secondary)
      Field(found, node, QStringLiteral("ID_Primary"), kPrimary_ID);
    if (by_secondary && Number(node, QStringLiteral("ID_Secondary")))
      Field(found, node, QStringLiteral("ID_Secondary"), kSecondary_ID);
  }
  Flags(found, node, {"Send_SND_NKE", "Reset_App", "Node_State", "Ident_Num", "BCDtoINT_IN"});
  List(found, node, "Swap_IN", kSwap_Count);
  List(found, node, "Var_List_Type", kVar_List_Type_Count);
  List(found, node, "Cut_After", kCut_After_Count);
  return found;
}

std::optional<Refusal> Wired_Node_Refusal(const Xml_Node& node) { return First(Wired_Node_Refusals(node)); }

std::optional<int32_t> Legacy_ID(const Xml_Node& node) {
  if (node.Is_Null()) return std::nullopt;
  const std::optional<QString> legacy = node.Find_Attribute(QStringLiteral("ID"));
  int32_t value = 0;
  if (!legacy || !Try_Read_Number(*legacy, value)) return std::nullopt;
  if (node.Find_Attribute(QStringLiteral("ID_Primary")) && node.Find_Attribute(QStringLiteral("ID_Secondary")))
    return std::nullopt;
  return value;
}

std::optional<Refusal> Enable_Refusal(const Xml_Node& node) {
  Found found;
  Enable(found, node);
  return First(found);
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

std::vector<Refusal> Wireless_Node_Refusals(const Xml_Node& node) {
  using namespace m_bus_rules;
  Found found;
  Enable(found, node);
  List(found, node, "MBus_Type", kMBus_Type_Count);
  // Three letters or a number; the window refuses any other text, the empty one too.
  if (const std::optional<QString> text = Stored(node, QStringLiteral("wMBus_ManID"))) {
    const std::optional<int64_t> code = Manufacturer(node);
    if (!code || !kManufacturer.range.Holds(*code))
      found.push_back(Typed_Refusal(QStringLiteral("wMBus_ManID"), *text, kManufacturer));
  }
  for (const auto& [name, rule] :
       {std::pair{"wMBus_Add", kAddress}, std::pair{"wMBus_Ver", kVersion}, std::pair{"wMBus_DevType", kDevice_Type}})
    Field(found, node, QString::fromLatin1(name), rule);
  List(found, node, "wMBus_En_Key", 2);
  // The key bytes count only when the key is enabled; the window keeps them otherwise.
  if (Number(node, QStringLiteral("wMBus_En_Key")).value_or(0) == 1)
    for (int i = 0; i < kKey_Bytes; ++i) Field(found, node, QStringLiteral("wMBus_Key_%1").arg(i + 1), Key_Byte(i));
  Flags(found, node, {"Node_State", "Ident_Num", "wMBus_RSSI", "BCDtoINT_IN"});
  List(found, node, "Swap_IN", kSwap_Count);
  List(found, node, "Var_List_Type", kVar_List_Type_Count);
  return found;
}

std::optional<Refusal> Wireless_Node_Refusal(const Xml_Node& node) { return First(Wireless_Node_Refusals(node)); }

std::vector<Refusal> Variable_Refusals(const Xml_Node& variable) {
  using namespace m_bus_rules;
  Found found;
  List(found, variable, "Type", kType_Of_Data_Count);
  List(found, variable, "Fun_Field", kFunction_Count);
  List(found, variable, "Unit", kUnit_Count);
  List(found, variable, "VIFE", kVIFE_Count);
  Field(found, variable, QStringLiteral("StoNumber"), kStorage_Number);
  Field(found, variable, QStringLiteral("Tariff"), kTariff);
  // The length counts only for a variable-length value; the window keeps it for the others.
  if (Number(variable, QStringLiteral("Dim")).value_or(-1) == kVariable_Length)
    Field(found, variable, QStringLiteral("Length"), kLength);
  Field(found, variable, QStringLiteral("Position"), kPosition);
  VIF_Text(found, variable);
  return found;
}

std::optional<Refusal> Variable_Refusal(const Xml_Node& variable) { return First(Variable_Refusals(variable)); }

}  // namespace m_bus_file_rules
