/*
 * Checks the texts and numbers of the Variables page and converts between its entry and the stored
 * variable. Variable_Entry_Text_Refusal and Variable_Entry_Error each stop at the first field that
 * fails, and Variable_From_Entry relies on the ranges the second has checked. Entry_Of_Variable
 * goes the other way and brings refused values back to the page instead of the numbers stored in
 * their place.
 */
#include "editors/m_bus/m_bus_variable_entry.h"

#include <utility>

#include "editors/files/m_bus_network_file.h"
#include "platform/number_entry.h"
#include "shell/rules/image_text_rules.h"
#include "shell/rules/m_bus_rules.h"
#include "shell/rules/text_rules.h"

QString Variable_Entry_Text_Refusal(const Variable_Entry& e) {
  if (const std::optional<QChar> bad = text_rules::First_Unwritable_Character(e.description))
    return text_rules::Refusal_Text(QStringLiteral("The description"), *bad);
  if (const std::optional<QChar> bad = text_rules::First_Unwritable_Character(e.vif_ascii))
    return text_rules::Refusal_Text(QStringLiteral("The VIF text"), *bad);
  // The image takes the text of "VIF is in ASCII" only, one byte a character
  // and its length in one byte.
  if (e.type_of_data != m_bus_rules::kVIF_In_ASCII) return {};
  // Characters are checked before the length, so a text that fails both is refused for its
  // character.
  if (const std::optional<char32_t> unheld = image_text_rules::First_Unheld_VIF_Character(e.vif_ascii))
    return image_text_rules::Refusal_Text(QStringLiteral("The VIF text"), *unheld);
  if (!m_bus_rules::VIF_Text_Fits(e.vif_ascii)) return m_bus_rules::VIF_Text_Too_Long_Text();
  return {};
}

std::optional<int> Variable_Entry_Error(const Variable_Entry& e) {
  using m_bus_rules::Field_Rule, m_bus_rules::kStorage_Number, m_bus_rules::kTariff, m_bus_rules::kLength,
      m_bus_rules::kPosition;
  // The storage number goes up to 4294967295, beyond the 2147483647 of a signed 32-bit number,
  // hence the 64-bit reading.
  const auto fails = [](const QString& text, const Field_Rule& rule) {
    return !Number64_In_Range(text, rule.range.lo, rule.range.hi);
  };
  // Length and position are read as 32-bit numbers, as they are stored.
  const auto fails32 = [](const QString& text, const Field_Rule& rule) {
    return !Number_In_Range(text, static_cast<int32_t>(rule.range.lo), static_cast<int32_t>(rule.range.hi));
  };
  if (fails(e.storage_number, kStorage_Number)) return kStorage_Number.text;
  if (fails(e.tariff, kTariff)) return kTariff.text;
  // A fixed size skips this check, so the length may still be any text when the entry is
  // converted.
  if (e.dimension == kVariable_Length && fails32(e.length, kLength)) return kLength.text;
  if (fails32(e.position, kPosition)) return kPosition.text;
  return std::nullopt;
}

TVariabile Variable_From_Entry(const Variable_Entry& e) {
  TVariabile v;
  v.Enable = e.enable;
  v.Description = e.description;
  v.Type_Of_Data = e.type_of_data;
  v.Function_Field = e.function_field;
  v.Dimension = e.dimension;
  v.Unita = e.unit;
  v.Scale = e.scale;
  // The narrowing is exact only after the range check: 4294967295 fits, while 4294967296 would
  // become 0.
  v.Storage_Number = static_cast<uint32_t>(Read_Number64(e.storage_number));
  v.Tariff = static_cast<int32_t>(Read_Number64(e.tariff));
  v.VIFE = static_cast<uint8_t>(e.vife);
  v.BCDtoINT = e.bcd;
  v.SWAP = e.swap ? 1 : 0;
  v.VIF_ASCII = e.vif_ascii;
  int32_t length = 0;
  v.Length = Try_Read_Number(e.length, length) ? length : 0;
  v.TP_Mod_Regs = e.time_point;
  v.Position = static_cast<uint8_t>(Read_Number(e.position));
  v.ForceInteger32 = e.force_integer32;
  return v;
}

Variable_Entry Entry_Of_Variable(const TVariabile& v) {
  Variable_Entry e;
  e.enable = v.Enable;
  e.description = v.Description;
  e.type_of_data = v.Type_Of_Data;
  e.function_field = v.Function_Field;
  e.dimension = v.Dimension;
  e.unit = v.Unita;
  e.scale = v.Scale;
  // A refused number shows as the file holds it, so that the page's button
  // refuses it too; a refused list position shows no entry rather than another.
  // So does a length the variable leaves unused.
  const auto shown = [&v](const char* attribute, const QString& number) {
    const QString name = QLatin1String(attribute);
    // The refused text comes first, then a kept one, and the stored number only when neither
    // exists.
    return Refused_Text(v.Refused, name).value_or(Refused_Text(v.Kept_Texts, name).value_or(number));
  };
  e.storage_number = shown("StoNumber", QString::number(v.Storage_Number));
  e.tariff = shown("Tariff", QString::number(v.Tariff));
  e.vife = v.VIFE;
  e.bcd = v.BCDtoINT;
  e.swap = v.SWAP == 1;
  e.vif_ascii = v.VIF_ASCII;
  e.length = shown("Length", QString::number(v.Length));
  e.time_point = v.TP_Mod_Regs;
  e.position = shown("Position", QString::number(v.Position));
  e.force_integer32 = v.ForceInteger32;
  // Runs after the assignments above because it overrides them. The pairs hold pointers into the
  // entry, so -1, a combo box's index for no selection, lands in its fields.
  for (auto [attribute, list] : {std::pair{"Type", &e.type_of_data}, std::pair{"Fun_Field", &e.function_field},
                                 std::pair{"Unit", &e.unit}, std::pair{"VIFE", &e.vife}})
    if (Refused_Text(v.Refused, QLatin1String(attribute))) *list = -1;
  return e;
}
