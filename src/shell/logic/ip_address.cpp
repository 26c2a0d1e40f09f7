/*
 * Reads IPv4 addresses, either as one dotted text or as four separate fields, and checks fields
 * while they are being typed. One range test, 0 to 255 after trimming, decides in each of these
 * whether a part is valid, so the windows agree on what they accept.
 */
#include "shell/logic/ip_address.h"

#include <QStringList>

#include "platform/number_entry.h"
#include "shell/logic/text_trim.h"
#include "shell/rules/text_rules.h"

namespace {

// Cuts the part before the first "." off `rest`; false when there is none.
bool Take_Part(QString& rest, QString& part) {
  // Without a point both arguments stay as they were.
  const qsizetype dot = rest.indexOf(QLatin1Char('.'));
  if (dot < 0) return false;
  part = Trim_Blanks(rest.left(dot));
  rest = Trim_Blanks(rest.mid(dot + 1));
  return true;
}

bool Is_Octet(const QString& part) {
  int32_t value = 0;
  // A part that is not a number counts as out of range.
  if (!Try_Read_Number(part, value)) return false;
  return value >= 0 && value <= 255;
}

}  // namespace

bool Split_IP_Address(const QString& text, QString& oct1, QString& oct2, QString& oct3, QString& oct4) {
  QString rest = Trim_Blanks(text);
  if (!Take_Part(rest, oct1)) return false;
  if (!Take_Part(rest, oct2)) return false;
  if (!Take_Part(rest, oct3)) return false;
  // Everything after the third point is the fourth part and is judged whole.
  oct4 = rest;
  return Is_Octet(oct1) && Is_Octet(oct2) && Is_Octet(oct3) && Is_Octet(oct4);
}

std::optional<QString> IP_Address_Of_Parts(const std::array<QString, 4>& parts) {
  QStringList numbers;
  for (const QString& part : parts) {
    const QString trimmed = Trim_Blanks(part);
    if (!Is_Octet(trimmed)) return std::nullopt;
    int32_t value = 0;
    Try_Read_Number(trimmed, value);
    // The number is written back instead of the typed text, so the address is plain decimal.
    numbers << QString::number(value);
  }
  return numbers.join(QLatin1Char('.'));
}

QString IP_Address_Refusal(const std::array<QString, 4>& parts) {
  for (size_t i = 0; i < parts.size(); ++i)
    if (!Is_Octet(Trim_Blanks(parts[i])))
      return QStringLiteral("The IP address is not an address: its part %1, \"%2\", is not a number from 0 to 255.")
          .arg(i + 1)
          .arg(text_rules::Shown_In_Message(parts[i]));
  return {};
}

bool Is_IP_Address_Part(const QString& text) { return Is_Octet(Trim_Blanks(text)); }

bool Could_Be_IP_Address_Part(const QString& text) {
  // Stored texts are trimmed of control characters too; a paste holds none.
  if (text_rules::First_Unwritable_Character(text)) return false;
  // Tested before the length, so a valid part with many blanks around it still passes.
  if (Is_IP_Address_Part(text)) return true;
  if (text.size() > 4) return false;
  // isDigit() also accepts digits of other scripts, hence the limit to ASCII. "300" passes here as
  // short and all digits, although it is no valid part; an empty field passes too.
  for (const QChar c : text)
    if (!(c.isDigit() && c.unicode() < 0x80) && !QStringLiteral("$xXaAbBcCdDeEfF+- ").contains(c)) return false;
  return true;
}
