/*
 * Finds the characters an XML file cannot keep and words the messages about them.
 * First_Unwritable_Character holds the rule; the element check and the quoting of texts in
 * messages both rely on it.
 */
#include "shell/rules/text_rules.h"

namespace text_rules {

std::optional<QChar> First_Unwritable_Character(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    // A surrogate pair is one character beyond U+FFFF; a lone half is none,
    // and a writer could only put "?" in its place.
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      ++i;
      continue;
    }
    if (c.unicode() < 0x20 || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF || c.isSurrogate()) return c;
  }
  return std::nullopt;
}

std::optional<QChar> First_Unwritable_Element_Character(const QString& element_text) {
  QString text = element_text;
  // Works on a copy in which tabs and line ends become blanks, so the stricter attribute rule lets
  // them pass.
  for (QChar& c : text)
    if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) c = QLatin1Char(' ');
  return First_Unwritable_Character(text);
}

QString Character_Name(QChar c) {
  return QStringLiteral("U+") + QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

QString Refusal_Text(const QString& field, QChar c) {
  const QString kind =
      c.isSurrogate() ? QStringLiteral("the unpaired surrogate") : QStringLiteral("the control character");
  return QStringLiteral("%1 holds %2 %3, which the file cannot keep: remove it.").arg(field, kind, Character_Name(c));
}

QString Shown_In_Message(const QString& text, int most) {
  QString shown;
  qsizetype i = 0;
  // The limit is tested before each step and a character's name is added whole, so the result may
  // run past `most`: with 3, "ab" and U+0001 give the ten characters "ab<U+0001>".
  for (; i < text.size() && shown.size() < most; ++i) {
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      shown += c;
      shown += text[++i];
    } else if (First_Unwritable_Character(QString(c))) {
      // A lone surrogate also ends up here, since the branch above took the complete pairs.
      shown += QLatin1Char('<') + Character_Name(c) + QLatin1Char('>');
    } else {
      shown += c;
    }
  }
  if (i < text.size()) shown += QStringLiteral("...");
  return shown;
}

}  // namespace text_rules
