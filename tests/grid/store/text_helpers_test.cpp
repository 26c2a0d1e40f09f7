/*
 * Checks the text helpers by exact input and output: line-break codings, wide cell text, cell
 * kinds, quoted CSV text, numbers, dates and small string tools. Larger sets of cases sit in
 * tables whose loop prints the input when a row fails. Helpers that depend on separators are
 * called while a Format_Settings_Scope is alive, so the expected text is tied to the separators
 * named in the test. One test compares CellTextKind with a plain rule over random texts from a
 * fixed seed, so a failure comes back on the next run.
 */
#include "grid/store/text_helpers.h"

#include <gtest/gtest.h>

#include <random>

#include "controls/format_settings.h"

using namespace grid_text;

namespace {

// Adds the units one at a time, so a zero or another control character can stand inside the
// string, where a plain literal would end at the zero.
QString Chars(std::initializer_list<ushort> units) {
  QString s;
  for (ushort u : units) s += QChar(u);
  return s;
}

Format_Settings Separators(QChar decimal, QChar thousand) {
  Format_Settings settings;
  settings.Decimal_Separator = decimal;
  settings.Thousand_Separator = thousand;
  return settings;
}

TEST(LineCodings, PackAndUnpackFollowTheStoredForm) {
  // CR is stored as #9 and LF as #8, in that order. The TAB is #9 already, so after packing
  // nothing tells it from a CR.
  const QString packed = PackLineBreaks("a\r\nb\tc");
  EXPECT_EQ(packed, Chars({'a', 9, 8, 'b', 9, 'c'}));
  // The TAB beside a line break comes back as a CR: the coding is lossy there.
  EXPECT_EQ(UnpackLineBreaks(packed, true), QString("a\r\nb\rc"));
  // With false the result stops at the first line break, so only "a" is left of the two lines.
  EXPECT_EQ(UnpackLineBreaks(packed, false), QString("a"));
  // No line break: stored unchanged, TAB and #1 included.
  EXPECT_EQ(PackLineBreaks(Chars({'a', 'b', 9, 1})), Chars({'a', 'b', 9, 1}));
  // A bare LF is coded too, so that it cannot split a stored line.
  EXPECT_EQ(PackLineBreaks("a\nb"), Chars({'a', 8, 'b'}));
  // The LF comes back alone: unpacking adds no CR that was not stored as #9.
  EXPECT_EQ(UnpackLineBreaks(PackLineBreaks("a\nb"), true), QString("a\nb"));
  // Beside a TAB it stays: the TAB would come back as a CR.
  EXPECT_EQ(PackLineBreaks("\n\t"), QString("\n\t"));
  EXPECT_EQ(PackLineBreaks("a\tb"), QString("a\tb"));
  EXPECT_EQ(UnpackLineBreaks("a\tb", true), QString("a\tb"));
  // A lone CR is stored as #9 and, without #8, comes back as a TAB.
  EXPECT_EQ(UnpackLineBreaks(PackLineBreaks("a\rb"), true), QString("a\tb"));
  // #0 travels as #1.
  EXPECT_EQ(PackLineBreaks(Chars({'\r', '\n', 0})), Chars({9, 8, 1}));
  // The #8 is what makes #9 read as a CR here; the lone #9 above, with no #8, read as a TAB.
  EXPECT_EQ(UnpackLineBreaks(Chars({9, 8, 1}), true), Chars({'\r', '\n', 0}));
}

TEST(LineCodings, OtherCodingsTable) {
  struct Row {
    QString (*f)(const QString&);
    QString in, out;
  };
  // Some pairs are not exact inverses: CR LF escapes to a backslash and n, which unescapes to a
  // lone CR. Restoring drops the outer quotes only where a #11 was found, so "a" in quotes keeps
  // them. A single ^ stands for empty text, while ^^ stays as it is.
  const Row rows[] = {
      {QuoteMultiLineText, "a\r\nb", QString("\"a") + QChar(11) + "b\""},
      {RestoreMultiLineText, QString("a") + QChar(11) + "b", "a\r\nb"},
      {RestoreMultiLineText, "\"a\"", "\"a\""},
      {LineBreaksToTilde, "a\r\nb", "a~b"},
      {TildeToLineBreaks, "a~b", "a\r\nb"},
      {TildeToLineBreaks, "^", ""},
      {TildeToLineBreaks, "^^", "^^"},
      {EscapeLineBreaks, "a\r\nb", "a\\nb"},
      {UnescapeLineBreaks, "a\\nb", "a\rb"},
      {LineBreaksToHtml, "a\r\nb", "a<br>\nb"},
      {LineBreaksToHtml, "a\nb", "a\nb"},
      {RemoveCrFromCrLf, "a\r\nb\rc", "a\nb\rc"},
      {RemoveCarriageReturns, "a\r\nb\r", "a\nb"},
      {CrToLf, "a\rb", "a\nb"},
      {QuoteDoubling, "say \"x\"", "say \"\"x\"\""},
  };
  for (const Row& row : rows) EXPECT_EQ(row.f(row.in), row.out) << row.in.toStdString();
}

TEST(LineCodings, ExtractFirstLineAndCount) {
  QString text = "one\r\ntwo\r\nthree";
  QString first;
  // The text argument is cut in place: the first line and its break go, the rest stays for the
  // next call.
  ExtractFirstLine(text, true, first);
  EXPECT_EQ(first, "one");
  EXPECT_EQ(text, "two\r\nthree");
  // With false the rest is thrown away, so "three" is lost along with the line just taken.
  ExtractFirstLine(text, false, first);
  EXPECT_EQ(first, "two");
  EXPECT_TRUE(text.isEmpty());
  text = "single";
  ExtractFirstLine(text, true, first);
  EXPECT_EQ(first, "single");
  EXPECT_TRUE(text.isEmpty());
  // Two CRs separate three lines; with false the same text counts as one line.
  EXPECT_EQ(CountTextLines("a\rb\rc", true), 3);
  EXPECT_EQ(CountTextLines("a\rb\rc", false), 1);
}

TEST(WideText, EncodesTwoBytesPerUnitAndRoundTrips) {
  // After the two-character prefix, each unit becomes two characters, high byte first: 'A' is
  // 0x0041, so it is written as 0 and then 'A'.
  EXPECT_EQ(EncodeWideCellText("A"), Chars({'|', '\\', 0, 'A'}));
  EXPECT_EQ(DecodeWideCellText(Chars({'|', '\\', 0, 'A'})), "A");
  // The euro sign, U+20AC, has a high byte that is not zero and é, U+00E9, does not, so a swapped
  // or dropped byte would show.
  const QString wide = QString::fromUtf8("\xe2\x82\xac x\xc3\xa9");
  EXPECT_EQ(DecodeWideCellText(EncodeWideCellText(wide)), wide);
  EXPECT_EQ(DecodeWideCellText("plain"), "plain");
  // A trailing odd character is ignored.
  EXPECT_EQ(DecodeWideCellText(Chars({'|', '\\', 0, 'A', 0})), "A");
}

TEST(CellTextKind, Table) {
  struct Row {
    QString text;
    bool html;
    int kind;
  };
  // Kind 0 is plain text, 1 text with HTML tags, 2 RTF, 3 a formula and 5 wide text. A formula
  // inside wide text still gives 3, so the content is looked at before the prefix decides.
  // "<b>x</b>" counts as HTML through its "</", as a lower-case letter after '<' does not.
  const Row rows[] = {
      {"", true, 0},
      {"=1+2", false, 3},
      {EncodeWideCellText("=1"), false, 3},
      {EncodeWideCellText("x1"), false, 5},
      {"|\\", false, 5},
      {"{\\rtf1 x}", false, 2},
      {"a<br>b", true, 0},
      {"<B>x</B>", true, 1},
      {"<B>x</B>", false, 0},
      {"<b>x</b>", true, 1},
      {"<i>x", true, 0},
      // One character short of a prefix or a tag at the end of the text.
      {"|", false, 0},
      {"{", false, 0},
      {"x<", true, 0},
  };
  for (const Row& row : rows) EXPECT_EQ(CellTextKind(row.text, row.html), row.kind) << row.text.toStdString();
}

// Short texts are read in place and long ones searched: random texts of
// every length up to some hundred characters, rich in '<' and tag letters,
// against the rule read plainly (a '<' followed by '/', 'B', 'I' or 'C').
TEST(CellTextKind, HtmlTagsFoundAtAnyLength) {
  // The first five entries can form a tag and the last five cannot; the picks below rely on this
  // split.
  const char16_t letters[] = {u'<', u'/', u'B', u'I', u'C', u'b', u'a', u' ', u'>', u'\u00E9'};
  std::mt19937 random(7);
  for (int step = 0; step < 20000; ++step) {
    const int length = int(random() % 200);
    QString text;
    for (int i = 0; i < length; ++i) {
      // Mostly plain letters, so that many texts hold no tag at all.
      const bool plain = random() % 8 != 0;
      text += QChar(plain ? letters[5 + random() % 5] : letters[random() % 5]);
    }
    bool tag = false;
    // The bound keeps the look ahead inside the text and means that a '<' at the very end is no
    // tag.
    for (int i = 0; i + 1 < length; ++i)
      if (text[i] == u'<' && QStringLiteral("/BIC").contains(text[i + 1])) tag = true;
    ASSERT_EQ(CellTextKind(text, true), tag ? 1 : 0) << text.toStdString();
    // None of the letters is '=', '|' or '{', so with HTML off no other kind can turn up.
    ASSERT_EQ(CellTextKind(text, false), 0) << text.toStdString();
  }
}

TEST(CsvHelpers, PairedCharacters) {
  // Pairs collapse from the left: of three quotes in a row, two become one and the third stays,
  // which leaves two.
  EXPECT_EQ(UnDoubleChar('"', "a\"\"b\"\"\"c"), "a\"b\"\"c");
  EXPECT_EQ(UnDoubleChar('"', "abc"), "abc");
  int pos = -5;
  // Positions count from 1 and 0 means not found. The pair at 3 and 4 is skipped, so the single
  // quote at 6 is the answer.
  EXPECT_EQ(FindUnpairedChar('"', "ab\"\"c\",d", pos), 6);
  EXPECT_EQ(FindUnpairedChar('"', "abc\"", pos), 4);
  EXPECT_EQ(FindUnpairedChar('"', "abc", pos), 0);
  EXPECT_EQ(FindUnpairedChar('"', "", pos), 0);
  EXPECT_EQ(CountUnpairedChars('"', "a\"b\"c"), 2);
  EXPECT_EQ(CountUnpairedChars('"', "\"\"\"\""), 1);
  // The comma at 3 lies inside the quotes, so the semicolon at 6 is found first.
  EXPECT_EQ(FindFirstOfOutsideQuotes({',', ';'}, "\"a,b\";c", pos), QChar(';'));
  EXPECT_EQ(pos, 6);
  EXPECT_EQ(FindFirstOfOutsideQuotes({','}, "\"a,b\"", pos), QChar(0));
  EXPECT_EQ(pos, -1);
}

TEST(NumberText, ClassifyWithCommaThousandsAndPointDecimal) {
  Format_Settings_Scope scope(Separators('.', ','));
  struct Row {
    const char* text;
    int kind;
  };
  // Kind 0 is a whole number, 1 one with valid thousands groups, 5 one with an exponent and 2
  // anything else. "1,23,4" gives 2 because its middle group has two digits.
  const Row rows[] = {{"123", 0}, {"-12", 0},   {"1,234.5", 1}, {"1,23,4", 2}, {"1,234,567", 1},
                      {"1e5", 5}, {"1e-5", 5},  {"-1e-5", 5},   {"e5", 2},     {"1e", 2},
                      {"--1", 2}, {"1.2.3", 2}, {"", 2},        {"12a", 2},    {"1e5e3", 2}};
  for (const Row& row : rows) EXPECT_EQ(ClassifyNumberText(row.text), row.kind) << row.text;
}

TEST(NumberText, NormalizeUnderEitherConvention) {
  {
    Format_Settings_Scope scope(Separators(',', '.'));
    // Brackets mean a negative number. The thousands points go and the decimal comma becomes a
    // point, whatever the settings use.
    EXPECT_EQ(NormalizeNumberText("(1.234,5 EUR)"), "-1234.5");
    EXPECT_EQ(NormalizeNumberText("$ 12,5"), "12.5");
    // A leading letter e counts as part of a number, as in an exponent.
    EXPECT_EQ(NormalizeNumberText("EUR 12,5"), "E");
    EXPECT_EQ(ToConversionNumberText("1.234,5"), "1234.5");
  }
  Format_Settings_Scope scope(Separators('.', ','));
  EXPECT_EQ(NormalizeNumberText("-$1,000.25"), "-1000.25");
  EXPECT_EQ(NormalizeNumberText(""), "");
  EXPECT_EQ(NormalizeNumberText("12 kg"), "12");
}

TEST(Dates, ParseWithWindowedAndWrittenYears) {
  EXPECT_EQ(ParseDateDMY("31/12/99"), EncodeDate(1999, 12, 31));
  EXPECT_EQ(ParseDateDMY("31/12/2012"), EncodeDate(2012, 12, 31));
  EXPECT_EQ(ParseDateDMY("31/02/99"), 0);
  // Two-digit years up to 25 fall in the 2000s and 26 starts the 1900s, as this line and the next
  // show.
  EXPECT_EQ(ParseDateMDY("1-2-25"), EncodeDate(2025, 1, 2));
  EXPECT_EQ(ParseDateMDY("1-2-26"), EncodeDate(1926, 1, 2));
  EXPECT_EQ(ParseDateDMY("1.2.3"), EncodeDate(2003, 2, 1));
  EXPECT_EQ(ParseDateDMY("12/2012"), 0);
  EXPECT_EQ(ParseDateDMY("20121231"), 0);
  EXPECT_EQ(ParseDateDMY("a/b/c"), 0);
  EXPECT_EQ(ParseDateDMY("-1/12/99"), 0);
  // Dates count days from 30 December 1899, so 1 January 1900 is 2. A rejected date above gives
  // the same 0.
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
  EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
}

TEST(Dates, AddToDateShiftsAndNormalises) {
  const TDateTime jan31 = EncodeDate(2020, 1, 31);
  EXPECT_EQ(AddToDate(0, 0, 3, 0, jan31), EncodeDate(2020, 2, 3));
  EXPECT_EQ(AddToDate(1, 0, 0, 0, jan31), EncodeDate(2021, 1, 31));
  EXPECT_EQ(AddToDate(0, -1, 0, 0, EncodeDate(2020, 1, 15)), EncodeDate(2019, 12, 15));
  EXPECT_EQ(AddToDate(0, 11, 0, 0, EncodeDate(2020, 3, 15)), EncodeDate(2021, 2, 15));
  // Months carry into years: 3 + 25 is 28, which is two years and month 4. Below, 3 - 14 is -11,
  // which becomes month 1 of the year before.
  EXPECT_EQ(AddToDate(0, 25, 0, 0, EncodeDate(2020, 3, 15)), EncodeDate(2022, 4, 15));
  EXPECT_EQ(AddToDate(0, -14, 0, 0, EncodeDate(2020, 3, 15)), EncodeDate(2019, 1, 15));
  EXPECT_EQ(AddToDate(0, 1, 0, 0, jan31), 0);  // 31 February does not exist
  // With a fourth argument other than zero, the year and month shifts are not applied: the 7.5
  // days are simply added.
  EXPECT_EQ(AddToDate(1, 1, 0, 7.5, jan31), jan31 + 7.5);
}

TEST(Dates, LooksLikeDateUsesTheDateSeparator) {
  Format_Settings settings;
  settings.Date_Separator = '.';
  Format_Settings_Scope scope(settings);
  EXPECT_TRUE(LooksLikeDate("1.2.2020"));
  EXPECT_FALSE(LooksLikeDate(".1.2"));
  EXPECT_FALSE(LooksLikeDate("1..2"));
  EXPECT_FALSE(LooksLikeDate("1/2/2020"));
}

TEST(SmallHelpers, Table) {
  EXPECT_EQ(MixedCaseText("john mcdonald iii"), "John McDonald III");
  EXPECT_EQ(MixedCaseText("ANNE-MARIE o'neil"), "Anne-Marie O'Neil");
  QPoint p(7, 7);
  EXPECT_TRUE(ParseCellReference("r12c3", p));
  // The column becomes x and the row y, so r12c3 reads as (3, 12).
  EXPECT_EQ(p, QPoint(3, 12));
  p = QPoint(7, 7);
  EXPECT_FALSE(ParseCellReference("RxC3", p));
  EXPECT_FALSE(ParseCellReference("R1C", p));
  // The point still holds its start value, so a failed parse writes nothing, not even a valid half
  // such as the row of "R1C".
  EXPECT_EQ(p, QPoint(7, 7));
  EXPECT_TRUE(IsUrlText("see http://x"));
  EXPECT_TRUE(IsUrlText("mailto:a@b"));
  QString url = "https://host/x";
  StripUrlProtocol(url);
  EXPECT_EQ(url, "host/x");
  url = "mailto:a@b";
  StripUrlProtocol(url);
  EXPECT_EQ(url, "a@b");
  QString text = "key=value=x";
  // The cut is at the first separator, which is dropped; later ones stay in the text.
  EXPECT_EQ(CutAtSeparator(text, "="), "key");
  EXPECT_EQ(text, "value=x");
  text = "novalue";
  EXPECT_EQ(CutAtSeparator(text, "="), "");
  EXPECT_EQ(text, "novalue");
  EXPECT_EQ(CharPos('b', "abc"), 2);
  EXPECT_EQ(CharPos('z', "abc"), 0);
  EXPECT_EQ(UpperCasePos("BC", "abc"), 2);
  EXPECT_EQ(CountChar('a', "banana"), 3);
  text = "abc";
  FillTextWithChar(text, '*');
  EXPECT_EQ(text, "***");
  EXPECT_EQ(ClampToLimits(50, 10, 40), 40);
  EXPECT_EQ(ClampToLimits(5, 10, 40), 10);
  // An upper limit of 0 means no upper limit, so 50 passes through.
  EXPECT_EQ(ClampToLimits(50, 0, 0), 50);
  EXPECT_EQ(ClampToLimits(50, 10, 0), 50);
  // A QRect made from two points includes both corners, so cell (3, 2) is inside and column 4 is
  // not.
  EXPECT_TRUE(CellInGridRect(QRect(QPoint(1, 1), QPoint(3, 2)), 3, 2));
  EXPECT_FALSE(CellInGridRect(QRect(QPoint(1, 1), QPoint(3, 2)), 4, 2));
}

}  // namespace
