#include "shell/rules/text_rules.h"

namespace text_rules {

std::optional<QChar> First_Unwritable_Character(const QString& text) {
  for (const QChar c : text)
    if (c.unicode() < 0x20 || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF) return c;
  return std::nullopt;
}

QString Character_Name(QChar c) {
  return QStringLiteral("U+") + QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

QString Refusal_Text(const QString& field, QChar c) {
  return QStringLiteral("%1 holds the control character %2, which the file cannot keep: remove it.")
      .arg(field, Character_Name(c));
}

}  // namespace text_rules
