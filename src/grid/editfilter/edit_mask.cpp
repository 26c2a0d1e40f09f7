/*
 * Translates a mask character by character into QLineEdit's mask language and appends the blank
 * character. Symbols with a counterpart are mapped, and the rest goes through Literal, which
 * escapes what QLineEdit would read as a symbol. "!90/00" with "/" as date separator becomes
 * "09/99;_".
 */
#include "grid/editfilter/edit_mask.h"

#include <QStringList>

namespace edit_mask {
namespace {

// Characters the input mask reads as placeholders or switches: written as
// literals they need an escape.
bool Special_In_Input_Mask(QChar ch) {
  static const QString special = QStringLiteral("AaNnXx90Dd#HhBb><!\\;[]{}");
  return special.contains(ch);
}

void Literal(QString& out, QChar ch) {
  if (Special_In_Input_Mask(ch)) out += QLatin1Char('\\');
  out += ch;
}

}  // namespace

QString Input_Mask(const QString& mask, QChar time_separator, QChar date_separator) {
  const QStringList fields = mask.split(QLatin1Char(';'));
  // QStringList::value gives an empty string for a field that is not there, so a mask without
  // semicolons needs no special case here or for the blank below.
  const QString& body = fields.value(0);
  if (body.isEmpty()) return QString();
  QString out;
  for (int i = 0; i < body.size(); ++i) {
    const QChar ch = body[i];
    switch (ch.unicode()) {
      // The two digits swap roles: in QLineEdit's masks 9 is the required digit and 0 the optional
      // one.
      case '0':
        out += QLatin1Char('9');
        break;
      case '9':
        out += QLatin1Char('0');
        break;
      case '#':
        out += QLatin1Char('#');
        break;
      case 'L':
        out += QLatin1Char('A');
        break;
      case 'l':
        out += QLatin1Char('a');
        break;
      case 'A':
        out += QLatin1Char('N');
        break;
      case 'a':
        out += QLatin1Char('n');
        break;
      case 'C':
        out += QLatin1Char('X');
        break;
      case 'c':
        out += QLatin1Char('x');
        break;
      case '>':
        out += QLatin1Char('>');
        break;
      case '<':
        // "<>" is read as one symbol and its ">" skipped, otherwise that would switch to upper
        // case on the next round.
        if (i + 1 < body.size() && body[i + 1] == QLatin1Char('>')) {
          out += QLatin1Char('!');
          ++i;
        } else {
          out += QLatin1Char('<');
        }
        break;
      case '!':
        break;
      case '\\':
        // A backslash at the very end has nothing to escape and is left out.
        if (i + 1 < body.size()) Literal(out, body[++i]);
        break;
      case ':':
        Literal(out, time_separator);
        break;
      case '/':
        Literal(out, date_separator);
        break;
      case '_':
        out += QLatin1Char(' ');
        break;
      default:
        Literal(out, ch);
        break;
    }
  }
  // The blank character shows the places still to fill ("_" unless given).
  const QString blank = fields.value(2);
  out += QLatin1Char(';');
  out += blank.isEmpty() ? QChar(QLatin1Char('_')) : blank[0];
  return out;
}

}  // namespace edit_mask
