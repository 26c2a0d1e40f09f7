/*
 * Finds the first character that a one-byte text field cannot take and words its refusal. Both
 * searches run through First, which joins UTF-16 surrogate pairs before applying the caller's
 * test. Station_Name_Refusal looks at the characters before the length, so a bad character is
 * reported ahead of an overlong name.
 */
#include "shell/rules/image_text_rules.h"

namespace image_text_rules {

namespace {

bool Is_Control(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// First has already joined valid pairs, so a value still in this range had no partner.
bool Is_Lone_Surrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

template <typename Refused>
std::optional<char32_t> First(const QString& text, Refused refused) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    char32_t c = text[i].unicode();
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(text[i], text[i + 1]);
      // Steps over the low half, which would otherwise be tested again as an unpaired surrogate.
      ++i;
    }
    if (refused(c)) return c;
  }
  return std::nullopt;
}

// Pads to four digits but never cuts: 0x9 gives U+0009, 0x1F600 gives U+1F600.
QString Name(char32_t c) {
  return QStringLiteral("U+") + QString::number(c, 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

}  // namespace

std::optional<char32_t> First_Unheld_VIF_Character(const QString& text) {
  return First(text, [](char32_t c) { return c > 0xFF; });
}

std::optional<char32_t> First_Unheld_Station_Name_Character(const QString& text) {
  return First(text, [](char32_t c) { return c > 0xFF || Is_Control(c); });
}

QString Refusal_Text(const QString& field, char32_t c) {
  // Control characters lie below U+0100, so the one-byte wording further down would be untrue for
  // them.
  if (Is_Control(c))
    return QStringLiteral("%1 holds the control character %2, which a station name cannot hold. Remove it.")
        .arg(field, Name(c));
  const QString kind =
      Is_Lone_Surrogate(c) ? QStringLiteral("the unpaired surrogate") : QStringLiteral("the character");
  return QStringLiteral("%1 holds %2 %3, which the device keeps in one byte: only U+0000 to U+00FF fit. Remove it.")
      .arg(field, kind, Name(c));
}

QString Station_Name_Refusal(const QString& field, const QString& name) {
  if (const std::optional<char32_t> unheld = First_Unheld_Station_Name_Character(name))
    return Refusal_Text(field, *unheld);
  // Every character is one code unit now.
  if (name.size() <= kStation_Name_Bytes) return {};
  return QStringLiteral("%1 holds %2 characters; the device keeps %3.")
      .arg(field)
      .arg(name.size())
      .arg(kStation_Name_Bytes);
}

}  // namespace image_text_rules
