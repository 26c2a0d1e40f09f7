#include "outputs/compiler/m_bus_ranges.h"

#include "outputs/compiler/compile_error.h"
#include "outputs/compiler/config_reader.h"
#include "platform/number_entry.h"
#include "shell/core/globals.h"
#include "shell/rules/m_bus_rules.h"

namespace m_bus_ranges {

namespace {

// The attribute's number when it is present and a number.
std::optional<int64_t> Number(const Xml_Node& node, const QString& name, QString& text) {
  const std::optional<QString> stored = config_reader::Attribute_Text(node, name);
  int64_t value = 0;
  if (!stored || !Try_Read_Number64(*stored, value)) return std::nullopt;
  text = *stored;
  return value;
}

// A position in one of the window's lists, or a check box (0 or 1).
void Check_List(const Xml_Node& node, const char* name, int count, const QString& where) {
  const QString attribute = QString::fromLatin1(name);
  QString text;
  const std::optional<int64_t> value = Number(node, attribute, text);
  if (!value || m_bus_rules::List(count).Holds(*value)) return;
  throw Compile_Error(
      QStringLiteral("%1: the value \"%2\" (\"%3\") is outside 0 to %4.").arg(where, attribute, text).arg(count - 1));
}

// A typed field, refused in the window's own words.
void Check_Field(const Xml_Node& node, const QString& attribute, const m_bus_rules::Field_Rule& rule,
                 const QString& where) {
  QString text;
  const std::optional<int64_t> value = Number(node, attribute, text);
  if (!value || rule.range.Holds(*value)) return;
  throw Compile_Error(QStringLiteral("%1: the value \"%2\" (\"%3\") is refused: %4")
                          .arg(where, attribute, text, Lang(rule.text).trimmed()));
}

}  // namespace

void Check_Wired_Node(const Xml_Node& node, const QString& where) {
  using namespace m_bus_rules;
  QString type_text;
  const bool by_secondary = Number(node, QStringLiteral("Node_ID_Type"), type_text).value_or(0) != 0;
  const Field_Rule& id_rule = by_secondary ? kSecondary_ID : kPrimary_ID;
  // A legacy ID that is a 32-bit number stands for the ID of the node's type,
  // as the window reads it.
  const std::optional<QString> legacy = config_reader::Attribute_Text(node, QStringLiteral("ID"));
  int32_t legacy_id = 0;
  if (legacy && Try_Read_Number(*legacy, legacy_id))
    Check_Field(node, QStringLiteral("ID"), id_rule, where);
  else
    Check_Field(node, by_secondary ? QStringLiteral("ID_Secondary") : QStringLiteral("ID_Primary"), id_rule, where);
  for (const char* flag : {"Send_SND_NKE", "Reset_App", "Node_State", "Ident_Num", "BCDtoINT_IN"})
    Check_List(node, flag, 2, where);
  Check_List(node, "Swap_IN", kSwap_Count, where);
  Check_List(node, "Var_List_Type", kVar_List_Type_Count, where);
  Check_List(node, "Cut_After", kCut_After_Count, where);
}

void Check_Variable(const Xml_Node& variable, const QString& where) {
  using namespace m_bus_rules;
  Check_List(variable, "Type", kType_Of_Data_Count, where);
  Check_List(variable, "Fun_Field", kFunction_Count, where);
  Check_List(variable, "Unit", kUnit_Count, where);
  Check_List(variable, "VIFE", kVIFE_Count, where);
  Check_Field(variable, QStringLiteral("StoNumber"), kStorage_Number, where);
  Check_Field(variable, QStringLiteral("Tariff"), kTariff, where);
  // The length counts only for a variable-length value; the window keeps it for the others.
  if (config_reader::Attribute_Number(variable, QStringLiteral("Dim"), -1) == kVariable_Length)
    Check_Field(variable, QStringLiteral("Length"), kLength, where);
  Check_Field(variable, QStringLiteral("Position"), kPosition, where);
}

}  // namespace m_bus_ranges
