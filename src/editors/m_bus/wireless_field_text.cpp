#include "editors/m_bus/wireless_field_text.h"

#include "platform/number_entry.h"

namespace wireless_field_text {

QString Key_Byte_Shown(const QString& typed) {
  // Shown back as the field is left: blanks typed around the number go there.
  int32_t value = 0;
  if (!Try_Read_Number(typed.trimmed(), value) || value < 0 || value > 0xFF) return typed;
  return QStringLiteral("0x") + QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

QString Address_Shown(const QString& typed) {
  int64_t value = 0;
  if (!Try_Read_Number64(typed, value) || value < 0 || value > 0xFFFFFFFFLL) return typed;
  return QStringLiteral("0x") +
         QStringLiteral("%1").arg(static_cast<qulonglong>(value), 8, 16, QLatin1Char('0')).toUpper();
}

int32_t Manufacturer_From_Letters(const QString& typed) {
  const QString letters = typed.trimmed().toUpper();
  if (letters.size() != 3) return -1;
  int32_t code = 0;
  for (QChar letter : letters) {
    if (letter < QLatin1Char('A') || letter > QLatin1Char('Z')) return -1;
    code = code * 32 + (letter.unicode() - 'A' + 1);
  }
  return code;
}

namespace {

int32_t Manufacturer_Value(const QString& typed) {
  if (const int32_t code = Manufacturer_From_Letters(typed); code >= 0) return code;
  int32_t value = 0;
  if (!Try_Read_Number(typed, value) || value < 0 || value > 0xFFFF) return -1;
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
