/*
 * Turns a three-letter manufacturer code into its number and words the refusal of an overlong VIF
 * text.
 */
#include "shell/rules/m_bus_rules.h"

namespace m_bus_rules {

int32_t Manufacturer_From_Letters(const QString& typed) {
  const QString letters = typed.trimmed().toUpper();
  if (letters.size() != 3) return -1;
  int32_t code = 0;
  for (QChar letter : letters) {
    if (letter < QLatin1Char('A') || letter > QLatin1Char('Z')) return -1;
    // "KAM" runs 11, then 11 * 32 + 1 = 353, then 353 * 32 + 13 = 11309.
    code = code * 32 + (letter.unicode() - 'A' + 1);
  }
  return code;
}

QString VIF_Text_Too_Long_Text() {
  return QStringLiteral("The VIF text is longer than %1 characters.").arg(kVIF_Text_Length);
}

}  // namespace m_bus_rules
