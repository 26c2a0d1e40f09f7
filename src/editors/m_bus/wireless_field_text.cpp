/*
 * Turns what is typed in the wireless fields into the fixed-width hexadecimal shown back, and
 * words the refusal of what cannot be taken. The Shown functions return the typed text unchanged
 * when it is unreadable or out of range, so nothing the user typed is lost. The manufacturer
 * functions share one reading, so the text shown back and the acceptance check follow the same
 * rule.
 */
#include "editors/m_bus/wireless_field_text.h"

#include "platform/number_entry.h"
#include "shell/rules/m_bus_rules.h"

namespace wireless_field_text {

QString Key_Byte_Shown(const QString& typed) {
  // Shown back as the field is left: blanks typed around the number go there.
  int32_t value = 0;
  if (!Try_Read_Number(typed.trimmed(), value) || !m_bus_rules::Key_Byte(0).range.Holds(value)) return typed;
  // Only the digits are upper-cased, so the prefix keeps its small x: 10 gives "0x0A", not "0X0A".
  return QStringLiteral("0x") + QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

QString Address_Shown(const QString& typed) {
  // 64 bits, since the upper half of the address range, from 0x80000000 on, does not fit an
  // int32_t.
  int64_t value = 0;
  if (!Try_Read_Number64(typed, value) || !m_bus_rules::kAddress.range.Holds(value)) return typed;
  return QStringLiteral("0x") +
         QStringLiteral("%1").arg(static_cast<qulonglong>(value), 8, 16, QLatin1Char('0')).toUpper();
}

int32_t Manufacturer_From_Letters(const QString& typed) { return m_bus_rules::Manufacturer_From_Letters(typed); }

namespace {

// Letters are tried first, then a number. -1 can stand for failure because it lies outside
// 0..0xFFFF.
int32_t Manufacturer_Value(const QString& typed) {
  if (const int32_t code = Manufacturer_From_Letters(typed); code >= 0) return code;
  int32_t value = 0;
  if (!Try_Read_Number(typed, value) || !m_bus_rules::kManufacturer.range.Holds(value)) return -1;
  return value;
}

}  // namespace

QString Manufacturer_Shown(const QString& typed) {
  const int32_t value = Manufacturer_Value(typed.trimmed());
  if (value < 0) return typed;
  return QStringLiteral("0x") + QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
}

bool Manufacturer_Accepted(const QString& typed) { return Manufacturer_Value(typed) >= 0; }

QString Manufacturer_Error(const QString& range_text) {
  return range_text + QStringLiteral(", or its three letters (for example KAM)");
}

QString Hex_Field_Error(const QString& typed, const QString& range_text, const QString& what, int digits,
                        qint64 largest) {
  // A number of 64 bits: an address beyond 32 bits is out of range, not unreadable.
  int64_t value = 0;
  if (Try_Read_Number64(typed.trimmed(), value)) return range_text;
  QString text = QStringLiteral("\"%1\" is not a number. ").arg(typed);
  bool hex = false;
  const qint64 meant = typed.trimmed().toLongLong(&hex, 16);
  // The hint is given only when the hexadecimal reading would itself fit the field. For a key byte
  // "0A" reads as 10 and suggests 0x0A, while "1FF" reads as 511, above 255, and gets the range
  // text without a hint.
  if (hex && meant >= 0 && meant <= largest)
    text +=
        QStringLiteral("%1 in hexadecimal is typed with 0x: %2. ")
            .arg(what, QStringLiteral("0x") + QStringLiteral("%1").arg(meant, digits, 16, QLatin1Char('0')).toUpper());
  return text + range_text;
}

QString Key_Byte_Error(const QString& typed, const QString& range_text) {
  return Hex_Field_Error(typed, range_text, QStringLiteral("A key byte"), 2, 0xFF);
}

}  // namespace wireless_field_text
