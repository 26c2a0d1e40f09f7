/*
 * Converts cell texts between multi-line and single-line forms, packs UTF-16 text into byte-sized
 * characters, and reads numbers, dates and cell references from text. The functions keep no
 * changing state and build on one another: unpacking can end in the first-line cutter, both date
 * parsers share one field reader and one encoder, and the number functions read the same
 * separators from the current format settings. Search positions are the index plus one, so 0 means
 * not found; the search outside quotes reports -1 instead.
 */
#include "grid/store/text_helpers.h"

#include <QDate>

#include "controls/format_settings.h"

namespace grid_text {

namespace {

const QChar CR('\r');
const QChar LF('\n');

bool Starts_Wide(const QString& text) { return text.size() >= 2 && text[0] == '|' && text[1] == '\\'; }

// Maps all three characters in one pass, so a character just written is not mapped again. Separate
// replace calls would lose that whenever one pair's target is another pair's source.
QString Map_Chars(const QString& text, QChar a, QChar a_to, QChar b, QChar b_to, QChar c, QChar c_to) {
  QString result = text;
  for (QChar& ch : result) {
    if (ch == a)
      ch = a_to;
    else if (ch == b)
      ch = b_to;
    else if (ch == c)
      ch = c_to;
  }
  return result;
}

// A field of a date text: optional sign and decimal digits, nothing else.
bool Read_Field(const QString& field, int& value, int& digits) {
  QString text = field.trimmed();
  int i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // At most nine digits pass, so the largest value, 999999999, fits an int and the loop below
  // cannot overflow.
  if (i >= text.size() || text.size() - i > 9) return false;
  // Counts the digits as written, without the sign but with leading zeros. Parse_Date windows a
  // year by this count, so "25" becomes 2025 while "0025" stays year 25.
  digits = text.size() - i;
  int result = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    result = result * 10 + (text[i].unicode() - '0');
  }
  value = negative ? -result : result;
  return true;
}

const QDate& Date_Base() {
  static const QDate base(1899, 12, 30);
  return base;
}

// Reads three fields split by one separator, and gives 0 for a text that does not fit. The third
// field is everything after the second separator, so a time behind the year makes Read_Field fail
// and the whole text gives 0.
TDateTime Parse_Date(const QString& text, bool month_first) {
  int sep_pos = -1;
  QChar sep;
  // The separators are tried in this order, wherever they stand in the text: "1-2/3" is split at
  // the slash and then fails for want of a second one.
  for (QChar candidate : {QChar('/'), QChar('.'), QChar('-')}) {
    sep_pos = text.indexOf(candidate);
    if (sep_pos >= 0) {
      sep = candidate;
      break;
    }
  }
  if (sep_pos < 0) return 0;
  const QString first = text.left(sep_pos);
  QString rest = text.mid(sep_pos + 1);
  const int second_end = rest.indexOf(sep);
  if (second_end < 0) return 0;
  const QString second = rest.left(second_end);
  const QString third = rest.mid(second_end + 1);
  int a, b, year, digits;
  if (!Read_Field(first, a, digits) || !Read_Field(second, b, digits) || !Read_Field(third, year, digits)) return 0;
  // Here digits still holds the count of the third field, the last one read: "25" gives 2025 and
  // "26" gives 1926.
  if (digits <= 2) year += year <= 25 ? 2000 : 1900;
  return month_first ? EncodeDate(year, a, b) : EncodeDate(year, b, a);
}

bool Is_Separator_For_Case(QChar ch) { return ch == ' ' || ch == '\'' || ch == ',' || ch == '-' || ch == '.'; }

}  // namespace

int CellTextKind(const QString& text, bool htmlAware) {
  // The rules read the text with one blank appended; the blank completes no
  // prefix and no tag, so the text itself is read without that copy: every
  // file export asks this of every cell.
  if (text.isEmpty()) return 0;
  const QStringView view(text);
  const char16_t first = view[0].unicode();
  if (first == u'=') return 3;
  // In packed text the first unit's low byte is at index 3 and the second unit's high byte at
  // index 4. A packed "=A" therefore shows '=' and then 0 there and counts as a formula, while a
  // packed "=" alone has only four characters and stays kind 5.
  if (first == u'|' && Starts_Wide(text)) return text.size() >= 5 && text[3] == '=' && text[4].unicode() == 0 ? 3 : 5;
  if (first == u'{' && view.size() >= 2 && view[1] == u'\\') return 2;
  if (!htmlAware) return 0;
  // "</", "<B", "<I" or "<C", case-sensitive: from one '<' to the next.
  // A long text is searched by indexOf, many characters at a time; a short
  // one, as most cells are, is read in place: the call alone cost more
  // than that, and a save asks it of every cell.
  constexpr qsizetype Short = 64;
  const qsizetype n = view.size();
  const char16_t* chars = view.utf16();
  // Reads the character after i, so both loops below must keep i + 1 < n.
  const auto tag_after = [chars](qsizetype i) {
    const char16_t next = chars[i + 1];
    return next == u'/' || next == u'B' || next == u'I' || next == u'C';
  };
  if (n <= Short) {
    for (qsizetype i = 0; i + 1 < n; ++i)
      if (chars[i] == u'<' && tag_after(i)) return 1;
    return 0;
  }
  for (qsizetype i = view.indexOf(u'<'); i >= 0 && i + 1 < n; i = view.indexOf(u'<', i + 1))
    if (tag_after(i)) return 1;
  return 0;
}

// Puts a multi-line text on one line: "a", CR, LF, "b" becomes "a", #9, #8, "b". Text that needs
// no coding is returned as it is.
QString PackLineBreaks(const QString& text) {
  // A bare LF needs the coding as much as a CR: left as it is, it would
  // split the text's line in a file of lines. Not beside a TAB, though: the
  // coding brings a TAB back as a CR, which would end the text's first line
  // and lose the rest.
  if (!text.contains(CR) && (!text.contains(LF) || text.contains(QChar(9)))) return text;
  return Map_Chars(text, CR, QChar(9), LF, QChar(8), QChar(0), QChar(1));
}

// #8 is the only sign that a text was packed; without it a TAB is an ordinary TAB and must not
// turn into a CR. With keepAll false only the part before the first CR is returned, so a text
// broken by bare LFs still comes back whole.
QString UnpackLineBreaks(const QString& text, bool keepAll) {
  if (!text.contains(QChar(8))) return text;
  QString result = Map_Chars(text, QChar(9), CR, QChar(8), LF, QChar(1), QChar(0));
  if (keepAll) return result;
  QString first;
  ExtractFirstLine(result, false, first);
  return first;
}

// Only CR LF pairs are coded; a lone CR or LF stays. Quotes inside the text are not doubled here,
// and QuoteDoubling has to run before this call, or it would double the enclosing quotes too.
QString QuoteMultiLineText(const QString& text) {
  QString result = text;
  result.replace(QLatin1String("\r\n"), QString(QChar(11)));
  return '"' + result + '"';
}

// Brings back the line breaks only; the enclosing quotes are left for the caller to remove.
QString RestoreMultiLineText(const QString& text) {
  if (!text.contains(QChar(11))) return text;
  QString result = text;
  result.replace(QChar(11), QLatin1String("\r\n"));
  return result;
}

QString LineBreaksToTilde(const QString& text) {
  QString result;
  result.reserve(text.size());
  for (QChar ch : text) {
    if (ch == CR)
      result += '~';
    else if (ch != LF)
      result += ch;
  }
  return result;
}

QString TildeToLineBreaks(const QString& text) {
  QString result = text;
  result.replace(QChar('~'), QLatin1String("\r\n"));
  // Only a text that is "^" as a whole means empty; a "^" among other characters is kept.
  if (result == QLatin1String("^")) return QString();
  return result;
}

QString EscapeLineBreaks(const QString& text) {
  QString result;
  result.reserve(text.size());
  for (QChar ch : text) {
    if (ch == CR)
      result += QLatin1String("\\n");
    else if (ch != LF)
      result += ch;
  }
  return result;
}

// Gives back a bare CR, not a CR LF pair, because the LF was dropped when escaping.
QString UnescapeLineBreaks(const QString& text) {
  QString result = text;
  result.replace(QLatin1String("\\n"), QString(CR));
  return result;
}

// Only the CR is replaced, so the LF of a pair stays behind the tag.
QString LineBreaksToHtml(const QString& text) {
  if (!text.contains(CR)) return text;
  QString result = text;
  result.replace(CR, QLatin1String("<br>"));
  return result;
}

QString RemoveCrFromCrLf(const QString& text) {
  QString result = text;
  result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  return result;
}

QString RemoveCarriageReturns(const QString& text) {
  QString result = text;
  result.remove(CR);
  return result;
}

// Each CR becomes an LF on its own, so a CR LF pair ends up as two LFs; RemoveCrFromCrLf turns a
// pair into one.
QString CrToLf(const QString& text) {
  QString result = text;
  result.replace(CR, LF);
  return result;
}

// Moves the first line from text into first, so repeated calls with keepRest walk through the
// lines until text is empty. The two must be different strings, as first is written before text is
// cut.
void ExtractFirstLine(QString& text, bool keepRest, QString& first) {
  const int cr = text.indexOf(CR);
  if (cr < 0) {
    first = text;
    text.clear();
    return;
  }
  first = text.left(cr);
  int cut = cr + 1;
  // The LF of a pair belongs to the break: for "a", CR, LF, "b" cut goes from 2 to 3 and "b"
  // remains. Without this step the next line would start with an LF.
  if (cut < text.size() && text[cut] == LF) ++cut;
  text.remove(0, cut);
  if (!keepRest) text.clear();
}

// Counts CRs, so a bare LF adds no line and an empty text has one.
int CountTextLines(const QString& text, bool multiLine) { return multiLine ? text.count(CR) + 1 : 1; }

// Writes each UTF-16 unit as two characters: 0x20AC becomes 0x20 and 0xAC. The result is always 2
// + 2n characters long.
QString EncodeWideCellText(const QString& wide) {
  QString result = QStringLiteral("|\\");
  result.reserve(2 + wide.size() * 2);
  for (QChar unit : wide) {
    result += QChar(unit.unicode() >> 8);
    result += QChar(unit.unicode() & 0xFF);
  }
  return result;
}

QString DecodeWideCellText(const QString& text) {
  if (!Starts_Wide(text)) return text;
  QString result;
  // The division drops an odd last character, so the loop reads whole pairs only.
  const int pairs = (text.size() - 2) / 2;
  result.reserve(pairs);
  for (int i = 0; i < pairs; ++i) {
    const ushort high = text[2 + 2 * i].unicode() & 0xFF;
    const ushort low = text[3 + 2 * i].unicode() & 0xFF;
    result += QChar(ushort(high << 8 | low));
  }
  return result;
}

QString QuoteDoubling(const QString& text) {
  QString result = text;
  result.replace(QLatin1String("\""), QLatin1String("\"\""));
  return result;
}

// Each pair becomes one character and a single one stays, so a run of three leaves two.
QString UnDoubleChar(QChar ch, const QString& text) {
  if (!text.contains(ch)) return text;
  QString result;
  result.reserve(text.size());
  for (int i = 0; i < text.size(); ++i) {
    result += text[i];
    if (text[i] == ch && i + 1 < text.size() && text[i + 1] == ch) ++i;
  }
  return result;
}

// Skips runs of even length as doubled characters and returns the end of the first odd run. A run
// that reaches the end of the text is not measured: its last position is returned whatever its
// length.
int FindUnpairedChar(QChar ch, const QString& text, int& pos) {
  pos = 0;
  int i = 0;
  while (i < text.size()) {
    if (text[i] != ch) {
      ++i;
      continue;
    }
    int run_end = i;
    while (run_end < text.size() && text[run_end] == ch) ++run_end;
    if ((run_end - i) % 2 == 1 && run_end < text.size()) {
      pos = run_end;  // 1-based position of the run's last character
      return pos;
    }
    i = run_end;
  }
  if (!text.isEmpty() && text.back() == ch) pos = text.size();
  return pos;
}

int CountUnpairedChars(QChar ch, const QString& text) {
  QString rest = text;
  int count = 0;
  int pos = 0;
  // Each find removes at least one character, so the loop ends.
  while (FindUnpairedChar(ch, rest, pos) > 0) {
    ++count;
    // Cutting through the end of the run found means the next search starts with a fresh run.
    rest.remove(0, pos);
  }
  return count;
}

QChar FindFirstOfOutsideQuotes(const TCharSet& set, const QString& text, int& pos) {
  int quotes = 0;
  for (int i = 0; i < text.size(); ++i) {
    // The quote is counted before the test, so an opening quote is already inside and a closing
    // one already outside. A doubled quote flips the state twice and changes nothing after it.
    if (text[i] == '"') ++quotes;
    if (quotes % 2 == 0) {
      for (QChar member : set) {
        if (member == text[i]) {
          pos = i + 1;
          return text[i];
        }
      }
    }
  }
  pos = -1;
  return QChar(0);
}

// isNumber accepts every Unicode number character, not just 0 to 9.
bool IsNumberChar(QChar ch) { return ch.isNumber(); }

bool IsNumberOrMinusChar(QChar ch) { return ch.isNumber() || ch == '-'; }

bool IsNumberOrSeparatorChar(QChar ch) {
  const Format_Settings& seps = Process_Format_Settings();
  return ch.isNumber() || ch == seps.Thousand_Separator || ch == seps.Decimal_Separator || ch == 'e' || ch == 'E';
}

bool IsSignedNumberOrSeparatorChar(QChar ch) { return IsNumberOrSeparatorChar(ch) || ch == '+' || ch == '-'; }

// Keeps one verdict per number form during a single pass, and picks the result from them
// afterwards.
int ClassifyNumberText(const QString& text) {
  if (text.isEmpty()) return 2;
  const Format_Settings& seps = Process_Format_Settings();
  bool all_digits = true;
  bool decimal_ok = true;
  bool has_exponent = false;
  bool exponent_ok = true;
  int exponent_count = 0;
  int minus_count = 0;
  int decimal_count = 0;
  // Far enough back that the first thousand separator passes the distance test below.
  int last_thousand = -100;
  for (int i = 0; i < text.size(); ++i) {
    const QChar ch = text[i];
    const bool digit = ch.isNumber();
    const bool minus = ch == '-';
    const bool is_e = ch == 'e' || ch == 'E';
    if (minus) ++minus_count;
    if (ch == seps.Decimal_Separator) ++decimal_count;
    if (is_e) {
      has_exponent = true;
      ++exponent_count;
    }
    if (!(digit || minus) || (minus && i > 0)) all_digits = false;
    if (!(digit || minus || ch == seps.Thousand_Separator || ch == seps.Decimal_Separator) || (minus && i > 0))
      decimal_ok = false;
    if (ch == seps.Thousand_Separator) {
      // Requires at least three characters between two thousand separators: "1,234,567" has them
      // at 1 and 5 and passes, "1,23,456" at 1 and 4 does not.
      if (i - last_thousand <= 3) decimal_ok = false;
      last_thousand = i;
    }
    if (!(digit || ch == seps.Decimal_Separator || is_e || ch == '+' || minus)) exponent_ok = false;
  }
  const QChar last = text.back();
  if (exponent_count > 1 || text[0] == 'e' || text[0] == 'E' || last == '+' || last == '-' || last == 'e' ||
      last == 'E')
    exponent_ok = false;
  int result = all_digits ? 0 : (decimal_ok && !has_exponent ? 1 : 2);
  // An exponent form may carry a second minus, as in "-1e-5", so two are counted as one before the
  // test below turns repeated signs into 2.
  if (exponent_ok && has_exponent) {
    result = 5;
    if (minus_count == 2) minus_count = 1;
  }
  if (minus_count > 1 || decimal_count > 1) result = 2;
  return result;
}

QString NormalizeNumberText(const QString& text) {
  bool stopped = false;
  return NormalizeNumberText(text, stopped);
}

// With ',' for thousands and '.' for decimals, "(1,234.50)" loses its opening parenthesis, drops
// the comma, ends at the closing one and gives "-1234.50" with Stopped false. "$ 12 kg" gives "12"
// with Stopped true.
QString NormalizeNumberText(const QString& text, bool& Stopped) {
  Stopped = false;
  if (text.isEmpty()) return QString();
  const Format_Settings& seps = Process_Format_Settings();
  QString work = text;
  const bool enclosed = work.startsWith('(') && work.endsWith(')');
  bool negative = enclosed;
  // Drops leading characters such as a currency sign, but leaves at least one. A minus dropped
  // here is remembered and put back at the end.
  while (work.size() >= 2 && !IsNumberOrSeparatorChar(work[0])) {
    if (work[0] == '-') negative = true;
    work.remove(0, 1);
  }
  QString result;
  for (qsizetype i = 0; i < work.size(); ++i) {
    const QChar ch = work[i];
    // Tested before '.', so where '.' groups thousands it is skipped and not taken as a decimal
    // point.
    if (ch == seps.Thousand_Separator) continue;
    if (ch == seps.Decimal_Separator) {
      result += '.';
    } else if (ch.isNumber() || ch == '-' || ch == '.' || ch == 'e' || ch == 'E' || ch == '+') {
      result += ch;
    } else {
      Stopped = !(enclosed && ch == ')' && i == work.size() - 1);
      break;
    }
  }
  return negative ? '-' + result : result;
}

// Unlike NormalizeNumberText this neither stops nor drops other characters, so a stray letter
// stays in the result.
QString ToConversionNumberText(const QString& text) {
  const Format_Settings& seps = Process_Format_Settings();
  QString result;
  result.reserve(text.size());
  for (QChar ch : text) {
    if (ch == seps.Decimal_Separator)
      result += '.';
    else if (ch != seps.Thousand_Separator)
      result += ch;
  }
  return result;
}

TDateTime EncodeDate(int year, int month, int day) {
  const QDate date(year, month, day);
  // QDate also accepts years before 1, which are refused here. 1900-01-01 gives 2; the base date
  // itself gives 0 and cannot be told from "no date".
  if (!date.isValid() || year < 1) return 0;
  return TDateTime(Date_Base().daysTo(date));
}

TDateTime ParseDateMDY(const QString& text) { return Parse_Date(text, true); }

TDateTime ParseDateDMY(const QString& text) { return Parse_Date(text, false); }

bool LooksLikeDate(const QString& text) {
  const QChar sep = Process_Format_Settings().Date_Separator;
  const int first = text.indexOf(sep);
  if (first < 1) return false;  // position 2 or later (1-based)
  // Starting two past the first separator asks for at least one character between them: "1/2/24"
  // passes, "1//2" does not. The fields themselves are not checked.
  return text.indexOf(sep, first + 2) >= 0;
}

TDateTime AddToDate(int years, int months, int days, double delta, TDateTime date) {
  const QDate current = Date_Base().addDays(qint64(date));
  const double time = date - qint64(date);
  auto encode = [&](int y, int m, int d) {
    const TDateTime result = EncodeDate(y, m, d);
    // The time of day is added back to a valid date only; otherwise the zero date would turn into
    // a bare time.
    return result == 0 ? 0 : result + time;
  };
  if (days != 0 && years == 0 && months == 0) return date + days;
  if (years != 0 && months == 0 && days == 0) return encode(current.year() + years, current.month(), current.day());
  if (months != 0 && years == 0 && days == 0) {
    // Normalised for any shift, not only one wrap of the year.
    const int total = current.year() * 12 + (current.month() - 1) + months;
    // Rounds down for negative totals too, so the month stays within 1 to 12. November 2023 plus 3
    // gives total 24289, year 2024, remainder 1, thus February.
    const int year = total >= 0 ? total / 12 : -((-total + 11) / 12);
    return encode(year, total - year * 12 + 1, current.day());
  }
  // Reached when none or several of the three parts are given; then delta alone counts.
  return date + delta;
}

// Lower-cases everything first, then raises the first letter after each separator. Digits leave
// the flag standing, so "3abc" becomes "3Abc"; "MCDONALD" becomes "McDonald".
QString MixedCaseText(const QString& text) {
  QString result = text.toLower();
  bool capitalise = true;
  for (int i = 0; i < result.size(); ++i) {
    if (capitalise && result[i].isLetter()) {
      result[i] = result[i].toUpper();
      capitalise = false;
    } else if (Is_Separator_For_Case(result[i])) {
      capitalise = true;
    } else if (result[i].isLetter()) {
      capitalise = false;
    }
    // "Mc" at the start or after a blank capitalises the next letter.
    if (i >= 1 && result[i] == 'c' && result[i - 1] == 'M' && (i == 1 || result[i - 2] == ' ')) capitalise = true;
  }
  // Roman numerals at the end: " Ii" -> " II", " Iii" -> " III".
  const int n = result.size();
  // Runs left to right because the third letter is tested against the second one just raised. Any
  // letter after " I" is raised, so " Iv" becomes " IV".
  for (int i = std::max(1, n - 3); i < n; ++i) {
    if (result[i].isLetter() && i >= 2 && result[i - 1] == 'I' && (result[i - 2] == ' ' || result[i - 2] == 'I'))
      result[i] = result[i].toUpper();
  }
  return result;
}

// Reads "R3C5" in either case as column 5, row 3, with the column in x. On failure point is left
// untouched, and the numbers are not compared with any grid size.
bool ParseCellReference(const QString& text, QPoint& point) {
  const QString upper = text.toUpper();
  if (upper.size() < 4 || upper[0] != 'R') return false;
  const int c = upper.indexOf('C');
  if (c < 0) return false;
  bool row_ok = false, col_ok = false;
  const int row = upper.mid(1, c - 1).toInt(&row_ok);
  const int col = upper.mid(c + 1).toInt(&col_ok);
  if (!row_ok || !col_ok) return false;
  point = QPoint(col, row);
  return true;
}

bool IsUrlText(const QString& text) {
  return text.contains(QLatin1String("://")) || text.contains(QLatin1String("mailto:"));
}

// Removes everything up to and including the protocol mark, so words before it go too.
void StripUrlProtocol(QString& text) {
  int pos = text.indexOf(QLatin1String("://"));
  if (pos >= 0) {
    text.remove(0, pos + 3);
    return;
  }
  pos = text.indexOf(QLatin1String("mailto:"));
  if (pos >= 0) text.remove(0, pos + 7);
}

int CharPos(QChar ch, const QString& text) { return text.indexOf(ch) + 1; }

int VarCharPos(QChar ch, const QString& text, int& pos) { return pos = CharPos(ch, text); }

int VarPos(const QString& sub, const QString& text, int& pos) { return pos = text.indexOf(sub) + 1; }

// Only text is upper-cased, so sub must already be in upper case to match.
int UpperCasePos(const QString& sub, const QString& text) { return text.toUpper().indexOf(sub) + 1; }

int WidePos(const QString& sub, const QString& wide) { return wide.indexOf(sub) + 1; }

// Without a separator the result is empty and text stays whole, so a caller splitting "a;b;c"
// finds the last field "c" left in text.
QString CutAtSeparator(QString& text, const QString& sep) {
  const int pos = text.indexOf(sep);
  if (pos < 0 || sep.isEmpty()) return QString();
  const QString head = text.left(pos);
  text.remove(0, pos + sep.size());
  return head;
}

QString ConcatStrings(const QStringList& list) { return list.join(QString()); }

int CountChar(QChar ch, const QString& text) { return int(text.count(ch)); }

void FillTextWithChar(QString& text, QChar ch) { text.fill(ch); }

int IntMax(int a, int b) { return a > b ? a : b; }

int IntMin(int a, int b) { return a < b ? a : b; }

// A limit of 0 or less is switched off, and equal limits switch off both: 300 with limits 0 and
// 200 gives 200, 5 with limits 10 and 0 gives 10.
int ClampToLimits(int value, int min, int max) {
  if (min == max) return value;
  if (value > max && max > 0) return max;
  if (value < min && min > 0) return min;
  return value;
}

bool CellInGridRect(const QRect& rect, int col, int row) {
  return rect.left() <= col && col <= rect.right() && rect.top() <= row && row <= rect.bottom();
}

}  // namespace grid_text
