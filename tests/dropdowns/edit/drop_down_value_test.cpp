/*
 * Checks the value rules behind the drop-down edit by calling its functions directly, with no
 * window: typing into an Edit_State, normalising written values, reading them back, converting
 * numbers and filtering pastes. It also checks the colours that the style presets assign. Typed
 * builds the settings for a case, State_Of turns a marked text into an edit state, and Marked
 * turns the result back, so one string comparison covers text, caret and selection. The decimal
 * and thousand separators are not part of those settings but come from the Format_Settings_Scope
 * in force.
 */
#include "dropdowns/edit/drop_down_value.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "controls/format_settings.h"
#include "controls/popup_paint/bar_appearance.h"
#include "dropdowns/bars/zad_button_appearance.h"
#include "dropdowns/edit/drop_down_styles.h"
#include "dropdowns/selector/item_appearance.h"

namespace {

// The defaults: a point for decimals and a comma between thousands.
Format_Settings Us() { return Format_Settings{}; }

Format_Settings German() {
  Format_Settings s;
  s.Decimal_Separator = QLatin1Char(',');
  s.Thousand_Separator = QLatin1Char('.');
  return s;
}

// Fills in just the three settings that vary most between the cases. Prefix, suffix, length limit
// and valid characters keep their defaults unless a test sets them afterwards.
Drop_Down_Value_Settings Typed(TDropDownEditType Type, int Precision = 0, bool Signed = false) {
  Drop_Down_Value_Settings s;
  s.EditType = Type;
  s.Precision = Precision;
  s.Signed = Signed;
  return s;
}

// Window text with "|" for the caret (no selection) or "[...]" around the
// selection, caret at its end.
Edit_State State_Of(const QString& Marked) {
  Edit_State s;
  QString text = Marked;
  const qsizetype open = text.indexOf(u'[');
  if (open >= 0) {
    // The opening bracket goes first, so the closing one is found at its place in the text without
    // marks: 1[.25] becomes 1.25 with the anchor at 1 and the caret at 4.
    text.remove(open, 1);
    const qsizetype close = text.indexOf(u']');
    text.remove(close, 1);
    s.Anchor = static_cast<int>(open);
    s.Caret = static_cast<int>(close);
  } else {
    // A text without brackets must contain the bar, as its index is used unchecked.
    const qsizetype bar = text.indexOf(u'|');
    text.remove(bar, 1);
    s.Set_Caret(static_cast<int>(bar));
  }
  s.Text = text;
  return s;
}

QString Marked(const Edit_State& S) {
  QString t = S.Text;
  if (S.Sel_Length() == 0) return t.insert(S.Caret, u'|');
  // The end mark goes in before the start mark, because inserting at the start first would move
  // the end by one. The result does not show on which side of the selection the caret is.
  t.insert(S.Sel_End(), u']');
  return t.insert(S.Sel_Start(), u'[');
}

// One row of the typing table. The before and after texts use the caret and selection marks
// described above.
struct Typing_Case {
  const char* name;
  Drop_Down_Value_Settings settings;
  bool german;
  const char* before;
  const char* keys;  // "\b" for Backspace
  const char* after;
};

TEST(DropDownTyping, KeysGiveTheValueTheTypeAllows) {
  Drop_Down_Value_Settings money = Typed(etMoney, 2);
  Drop_Down_Value_Settings limited = Typed(etFloat, 2);
  // The limit counts digits, not characters: a fourth digit is dropped from 123, but a decimal
  // point is still taken and gives 123. with four characters.
  limited.LengthLimit = 3;
  Drop_Down_Value_Settings prefixed = Typed(etNumeric);
  prefixed.Prefix = QStringLiteral("$");
  prefixed.Suffix = QStringLiteral(" kg");
  Drop_Down_Value_Settings valid = Typed(etValidChars);
  valid.ValidChars = QStringLiteral("xy");
  // Some rows traced: 5 typed into 1,2|34 gives the digits 12534, regrouped as 12,534 with the
  // caret behind the 5. In 1.|25 both decimals are in use, so 7 overwrites the 2 and gives 1.7|5.
  // A second decimal point in 1,2|34.5 inserts nothing and moves the caret behind the existing
  // one. A minus typed behind 12 goes to the front, and two on an empty value cancel out. A digit
  // typed before a sign lands behind it.
  const Typing_Case cases[] = {
      {"money groups as typed", money, false, "|", "1234", "1,234|"},
      {"money groups under de_DE", money, true, "|", "1234", "1.234|"},
      {"money keeps more than 15 digits", money, false, "|", "12345678901234567890", "12,345,678,901,234,567,890|"},
      {"money decimal then digits", money, false, "|", "12.5", "12.5|"},
      {"money second decimal jumps", money, false, "1,2|34.5", ".", "1,234.|5"},
      {"money decimal over all gives zero", money, false, "[1,234.00]", ".", "0.|00"},
      {"money digit in the middle regroups", money, false, "1,2|34", "5", "12,5|34"},
      {"signed numeric minus on empty", Typed(etNumeric, 0, true), false, "|", "-", "-|"},
      {"signed numeric minus twice", Typed(etNumeric, 0, true), false, "|", "--", "|"},
      {"signed numeric minus toggles front", Typed(etNumeric, 0, true), false, "12|", "-", "-12|"},
      {"unsigned numeric drops minus", Typed(etNumeric), false, "12|", "-", "12|"},
      {"numeric drops letters", Typed(etNumeric), false, "|", "1a2", "12|"},
      {"float precision reached drops", Typed(etFloat, 2), false, "1.25|", "7", "1.25|"},
      {"float precision overwrites", Typed(etFloat, 2), false, "1.|25", "7", "1.7|5"},
      {"float decimal jumps past separator", Typed(etFloat, 2), false, "1|.25", ".", "1.|25"},
      {"float no decimal with precision 0", Typed(etFloat, 0), false, "12|", ".", "12|"},
      {"float decimal into empty", Typed(etFloat, 2), false, "|", ".", "0.|"},
      {"float de_DE comma is decimal", Typed(etFloat, 2), true, "1|", ",5", "1,5|"},
      {"float separator too close", Typed(etFloat, 2), false, "1,23|", ".", "1,23|"},
      {"length limit drops digit", limited, false, "|123", "4", "|123"},
      {"length limit takes decimal", limited, false, "123|", ".", "123.|"},
      {"range separator after separator", Typed(etRange), false, "1-|", ",", "1-|"},
      {"range separator at start", Typed(etRange), false, "|", ";", "|"},
      {"range list", Typed(etRange), false, "|", "1-3;5", "1-3;5|"},
      {"hex drops g", Typed(etHex), false, "|", "fg0", "f0|"},
      {"alphanumeric", Typed(etAlphaNumeric), false, "|", "a-b_1", "ab1|"},
      {"valid chars", valid, false, "|", "xzy", "xy|"},
      {"upper case", Typed(etUppercase), false, "|", "ab", "AB|"},
      {"mixed case", Typed(etMixedCase), false, "|", "hELLO wORLD", "Hello World|"},
      {"backspace stops at prefix", prefixed, false, "$|12 kg", "\b", "$|12 kg"},
      {"backspace inside value", prefixed, false, "$12| kg", "\b", "$1| kg"},
      {"minus after prefix", Typed(etNumeric, 0, true), false, "|5", "-", "-|5"},
      {"digit before the sign follows it", Typed(etNumeric, 0, true), false, "|-5", "3", "-3|5"},
      {"money digit before the sign", Typed(etMoney, 2, true), false, "|-123", "4", "-4,|123"},
  };
  for (const Typing_Case& c : cases) {
    // Made anew per row and undone at the end of the pass, so a German row cannot affect the next
    // one.
    const Format_Settings_Scope scope(c.german ? German() : Us());
    Edit_State s = State_Of(QString::fromUtf8(c.before));
    // The keys go one at a time into the same state, so a later key meets the regrouped text and
    // moved caret left by the earlier ones.
    for (QChar ch : QString::fromUtf8(c.keys)) Type_Char(c.settings, s, ch);
    EXPECT_EQ(Marked(s), QString::fromUtf8(c.after)) << c.name;
  }
}

// Both helpers take a position in the text, and the answer depends on it as much as on the text.
TEST(DropDownTyping, SeparatorSpacingAndPrecision) {
  const Format_Settings_Scope scope(Us());
  EXPECT_FALSE(Separator_Too_Close(QStringLiteral("1234"), 4));
  // Exactly three digits stand between the separator and position 5, so another separator may
  // follow.
  EXPECT_FALSE(Separator_Too_Close(QStringLiteral("1,234"), 5));
  // Two digits before the position are too few, and the four in the next line are too many.
  EXPECT_TRUE(Separator_Too_Close(QStringLiteral("1,234"), 4));
  EXPECT_TRUE(Separator_Too_Close(QStringLiteral("1,2345"), 6));
  // Two decimals are present, so a precision of 2 is used up wherever the position is behind the
  // point, at its start (2) as well as at its end (4).
  EXPECT_TRUE(Precision_Reached(2, QStringLiteral("1.25"), 4));
  EXPECT_TRUE(Precision_Reached(2, QStringLiteral("1.25"), 2));
  EXPECT_FALSE(Precision_Reached(2, QStringLiteral("1.2"), 3));
  // Position 1 is before the point, where a digit adds to the whole part and the decimals do not
  // matter.
  EXPECT_FALSE(Precision_Reached(2, QStringLiteral("1.25"), 1));
}

// A value handed to the edit by code and the text that should be written for it.
struct Write_Case {
  Drop_Down_Value_Settings settings;
  bool german;
  const char* value;
  const char* written;
};

TEST(DropDownValue, WritesNormaliseForTheType) {
  // Numeric types turn an empty value into zero and pad to the precision, so 1,5 under the German
  // settings becomes 1,50. The word Error passes through a float unchanged. The two string rows
  // have a precision of 2 as well, to show that it has no effect on strings.
  const Write_Case cases[] = {
      {Typed(etFloat, 2), false, "", "0.00"},
      {Typed(etFloat, 2), false, "Error", "Error"},
      {Typed(etFloat, 2), true, "1,5", "1,50"},
      {Typed(etMoney, 2), false, "1234", "1,234.00"},
      {Typed(etMoney, 2), true, "1234", "1.234,00"},
      {Typed(etMoney, 2), false, "1,234.5", "1,234.50"},
      {Typed(etNumeric), false, "", "0"},
      {Typed(etHex), false, "ff", "FF"},
      {Typed(etHex), false, "", "0"},
      {Typed(etString, 2), false, "", ""},
      {Typed(etString, 2), false, "abc", "abc"},
  };
  for (const Write_Case& c : cases) {
    const Format_Settings_Scope scope(c.german ? German() : Us());
    EXPECT_EQ(Value_To_Write(c.settings, QString::fromUtf8(c.value)), QString::fromUtf8(c.written)) << c.value;
  }
}

TEST(DropDownValue, ReadsBetweenPrefixAndSuffix) {
  Drop_Down_Value_Settings s;
  s.Prefix = QStringLiteral("$");
  s.Suffix = QStringLiteral(" kg");
  // Prefix and suffix are stripped independently: the cases below lack one or the other, and the
  // part that is there is still removed.
  EXPECT_EQ(Value_Of(s, QStringLiteral("$12 kg")), QStringLiteral("12"));
  EXPECT_EQ(Value_Of(s, QStringLiteral("$12")), QStringLiteral("12"));
  // A text not ending in the suffix keeps its last characters.
  EXPECT_EQ(Value_Of(s, QStringLiteral("$1234")), QStringLiteral("1234"));
  EXPECT_EQ(Value_Of(s, QStringLiteral("12 kg")), QStringLiteral("12"));
}

TEST(DropDownValue, NumbersPerType) {
  const Format_Settings_Scope scope(Us());
  EXPECT_EQ(Float_Value(Typed(etHex), QStringLiteral("FF")), 255);
  // The thousand separator is skipped and a decimal point with nothing after it is accepted, since
  // both occur while a value is being typed.
  EXPECT_EQ(Float_Value(Typed(etMoney), QStringLiteral("1,234.")), 1234);
  // A lone minus is another halfway state and reads as zero, as do texts that are not numbers.
  EXPECT_EQ(Float_Value(Typed(etMoney), QStringLiteral("-")), 0);
  EXPECT_EQ(Float_Value(Typed(etFloat), QStringLiteral("Error")), 0);
  EXPECT_EQ(Float_Value(Typed(etFloat), QStringLiteral("x1")), 0);
  // A plain string is read as a number when it looks like one, whereas an upper-case string gives
  // zero for the same text.
  EXPECT_EQ(Float_Value(Typed(etString), QStringLiteral("2.5")), 2.5);
  EXPECT_EQ(Float_Value(Typed(etUppercase), QStringLiteral("2.5")), 0);
  // A precision of -1 writes the decimals the value needs and no padding.
  EXPECT_EQ(Float_Text(Typed(etFloat, -1), 0.1), QStringLiteral("0.1"));
  EXPECT_EQ(Float_Text(Typed(etNumeric, 0), 1234567), QStringLiteral("1,234,567"));
  // The fraction is cut off, not rounded: 255.9 gives FF, where rounding to 256 would give 100.
  EXPECT_EQ(Float_Text(Typed(etHex), 255.9), QStringLiteral("FF"));
  // A range has no text for a single number. The result is a null string, which differs from an
  // empty one.
  EXPECT_TRUE(Float_Text(Typed(etRange), 1).isNull());
  // Negative hex is a minus sign and the magnitude, 16 being 10 in hex, and not a two's complement
  // pattern.
  EXPECT_EQ(Int_Text(Typed(etHex), -16), QStringLiteral("-10"));
  // 1e300 has 301 digits before the decimal separator. The other 19 characters are the separator
  // and 18 decimals, so the requested 1000 decimals are cut down.
  EXPECT_EQ(Format_Number(1e300, Number_Format::Fixed, 1000).size(), 301 + 19);
  // No exponent: a value written back must be one the edit lets the user type.
  EXPECT_EQ(Float_Text(Typed(etMoney, -1), 1e-7), QStringLiteral("0.0000001"));
  const QString huge = Float_Text(Typed(etMoney, -1), 9.99999999e45);
  // 9.99999999e45 has 46 digits before the decimal point, so the text holds them and nothing else:
  // no exponent, separator or decimals.
  EXPECT_EQ(huge.size(), 46);
  EXPECT_TRUE(std::all_of(huge.begin(), huge.end(), [](QChar c) { return c.isDigit(); })) << huge.toStdString();
}

// One row of the paste table. The value is the text the paste would produce, and it is filled in
// for refused pastes too.
struct Paste_Case {
  const char* name;
  Drop_Down_Value_Settings settings;
  const char* before;
  const char* clip;
  bool accepted;
  const char* value;
};

TEST(DropDownPaste, TypesFilterThePastedValue) {
  const Format_Settings_Scope scope(Us());
  Drop_Down_Value_Settings valid = Typed(etValidChars);
  valid.ValidChars = QStringLiteral("ab");
  // Pasting is stricter than typing: a foreign character refuses the whole clip, while the same
  // character typed is just dropped. The candidate is built from the text around the selection, so
  // 2 pasted over the marked part of 1[.25] gives 12. Upper case applies to the whole result, the
  // a already there included.
  const Paste_Case cases[] = {
      {"money decimal", Typed(etMoney, 2), "|", "1234.5", true, "1234.5"},
      {"numeric range refused", Typed(etNumeric), "|", "12-5", false, "12-5"},
      {"numeric minus needs signed", Typed(etNumeric), "|", "-12", false, "-12"},
      {"signed numeric minus", Typed(etNumeric, 0, true), "|", "-12", true, "-12"},
      {"float decimal with precision 0", Typed(etFloat, 0), "|", "1.5", false, "1.5"},
      {"float into selection", Typed(etFloat, 2), "1[.25]", "2", true, "12"},
      {"hex ignored", Typed(etHex), "|", "ff", false, "ff"},
      {"range ignored", Typed(etRange), "|", "1-2", false, "1-2"},
      {"upper case", Typed(etUppercase), "a|", "bc", true, "ABC"},
      {"valid chars refused", valid, "|", "abc", false, "abc"},
      {"valid chars", valid, "|", "ba", true, "ba"},
  };
  for (const Paste_Case& c : cases) {
    const Paste_Outcome out =
        Paste_Text(c.settings, State_Of(QString::fromUtf8(c.before)), QString::fromUtf8(c.clip), 0);
    EXPECT_EQ(out.Accepted, c.accepted) << c.name;
    EXPECT_EQ(out.Value, QString::fromUtf8(c.value)) << c.name;
  }
  // The last argument limits the length: three characters plus two make five, more than the four
  // allowed. The zero in the other calls sets no limit.
  EXPECT_FALSE(Paste_Text(Typed(etString), State_Of("abc|"), QStringLiteral("de"), 4).Accepted);
  const Paste_Outcome money = Paste_Text(Typed(etMoney, 2), State_Of("|"), QStringLiteral("1234.5"), 0);
  // The money value itself comes back as pasted, 1234.5. These two flags tell the caller to format
  // it and then select it.
  EXPECT_TRUE(money.Select_All && money.Reformat);
  // A refused paste leaves the caret where it was (not in the suffix).
  Drop_Down_Value_Settings suffixed = valid;
  suffixed.Suffix = QStringLiteral(" kg");
  // The minus is not among the valid characters a and b, so the paste is refused and the caret
  // stays at 1, right behind the a.
  const Paste_Outcome refused = Paste_Text(suffixed, State_Of("a| kg"), QStringLiteral("-"), 0);
  EXPECT_FALSE(refused.Accepted);
  EXPECT_EQ(refused.Sel_Start, 1);
  const Paste_Outcome inserted = Paste_Text(Typed(etString), State_Of("a|b"), QStringLiteral("xy"), 0);
  // The caret moves from 1 past the two pasted characters to 3, with nothing selected.
  EXPECT_EQ(inserted.Sel_Start, 3);
  EXPECT_EQ(inserted.Sel_Length, 0);
}

// The colours expected after a style has been applied to objects that hold known starting values.
struct Style_Row {
  TDUDStyle style;
  TColor color, color_to, border;
  TColor header_border, footer_color, footer_color_to, footer_border, footer_font;
  TColor button_color;
};

TEST(DropDownStyles, EveryStyleColoursPopupBarsAndButtons) {
  // The popup border marker: styles that keep it leave this value.
  constexpr TColor kOld = 0x123456;
  // The tsCustom row expects the starting values from the loop below, since that style must change
  // nothing.
  const Style_Row rows[] = {
      {tsOffice2003Blue, 0xFFFFFF, clNone, kOld, 0x000000, 0xFCE1CB, 0xE0A57D, 0x962D00, 0x000000, 0xFCE1CB},
      {tsOffice2003Silver, 0xFFFFFF, clNone, kOld, 0x947C7C, 0xECE2E1, 0xB39698, 0x947C7C, 0x000000, 0xECE2E1},
      {tsOffice2003Olive, 0xFFFFFF, clNone, clNone, 0x588060, 0xCFF0EA, 0x8CC0B1, 0x588060, 0x000000, 0xCFF0EA},
      {tsOffice2003Classic, 0xF2F2F2, 0xF2F2F2, clNone, 0x808080, 0x808080, 0x808080, 0x808080, 0xFFFFFF, 0xFFFFFF},
      {tsOffice2007Luna, 0xF3E5DA, 0xF0DED0, clNone, 0xFFD2AF, 0xFFEFE3, 0xFFD2AF, 0xFFD2AF, 0x723708, 0xFFEFE3},
      {tsOffice2007Obsidian, 0xFFFFFF, clNone, clNone, 0x5C534C, 0xF2F1F0, 0xC9C2BD, 0x5C534C, 0x433C37, 0xF2F1F0},
      {tsWindowsXP, 0xFFFFFF, clNone, kOld, 0x808080, 0xFFFFFF, clBtnFace, 0x808080, 0x000000, 0xFFFFFF},
      {tsWhidbey, 0xF5F9FA, 0xF5F9FA, clNone, 0x962D00, 0xEBEEEF, 0x7E9898, 0x962D00, 0xFFFFFF, 0xFFFFFF},
      {tsCustom, 0x111111, 0x222222, kOld, 0x333333, 0x444444, 0x555555, 0x666666, 0x777777, 0x888888},
      {tsOffice2007Silver, 0xF8F4F1, 0xF0E8E3, clNone, 0x74706F, 0xF8F7F6, 0xE8E0DB, 0x74706F, 0x8B4215, 0xF9F8F8},
      {tsWindowsVista, 0xFFFFFF, 0xFFFFFF, 0x979797, 0xFCF2DA, 0xFFFAF0, 0xFFFDF9, 0xFCF2DA, 0x000000, 0xFFFDF9},
      {tsWindows7, 0xFFFFFF, 0xFFFFFF, 0x979797, 0xFBD6B8, 0xFDFBFA, 0xFDF3EB, 0xFBD6B8, 0x000000, 0xFDFBFA},
      {tsTerminal, 0xFFFFFF, 0xFFFFFF, 0x808080, clNone, clBtnFace, clBtnFace, clNone, 0x000000, clBtnFace},
      {tsOffice2010Blue, 0xFFFFFF, 0xF1EFED, 0xEDEDEC, 0xC7B29F, 0xFDF6EF, 0xF0DAC7, 0xC7B29F, 0x5B391E, 0xFDF6EF},
      {tsOffice2010Silver, 0xFFFFFF, 0xF1EFED, 0xEDEDEC, 0xD2CDC8, 0xFFFFFF, 0xEDE5E0, 0xD2CDC8, 0x5B391E, 0xFFFFFF},
      {tsOffice2010Black, 0xFFFFFF, 0xF1EFED, 0xEDEDEC, 0x6D6D6D, 0xBFBFBF, 0x919191, 0x6D6D6D, 0xD7D7D6, 0xBFBFBF},
  };
  // Fails when a row is added or dropped without this count being changed too. Being an ASSERT, it
  // stops the test before the loop.
  ASSERT_EQ(std::size(rows), 16u);
  for (const Style_Row& r : rows) {
    // Fresh objects per row, so no colour carries over from the style before. The starting values
    // differ from one another, so a colour that was skipped or put in the wrong property shows up
    // in the comparison.
    Popup_Colors popup{0x111111, 0x222222, kOld};
    THeaderAppearance header(nullptr);
    TFooterAppearance footer(nullptr);
    header.BorderColor = 0x333333;
    footer.Color = 0x444444;
    footer.ColorTo = 0x555555;
    footer.BorderColor = 0x666666;
    footer.FontColor = 0x777777;
    TZadButtonAppearance buttons;
    buttons.SetColor(0x888888);
    Apply_Drop_Down_Style(r.style, popup, header, footer, buttons);
    EXPECT_EQ(popup.Color, r.color) << r.style;
    EXPECT_EQ(popup.ColorTo, r.color_to) << r.style;
    EXPECT_EQ(popup.BorderColor, r.border) << r.style;
    EXPECT_EQ(header.BorderColor, r.header_border) << r.style;
    EXPECT_EQ(footer.Color, r.footer_color) << r.style;
    EXPECT_EQ(footer.ColorTo, r.footer_color_to) << r.style;
    EXPECT_EQ(footer.BorderColor, r.footer_border) << r.style;
    EXPECT_EQ(footer.FontColor, r.footer_font) << r.style;
    EXPECT_EQ(buttons.Color(), r.button_color) << r.style;
  }
}

TEST(DropDownStyles, ItemAppearancePresets) {
  TItemAppearance a;
  // A marker that must survive the custom style, which leaves the appearance as it is.
  a.ColorHot = 0x010101;
  Apply_Item_Appearance_Style(&a, tsCustom);
  EXPECT_EQ(a.ColorHot, 0x010101u);
  Apply_Item_Appearance_Style(&a, tsWindowsXP);
  EXPECT_EQ(a.ColorHot, 0xEFD3C6u);
  // For this style the selection uses system colours and not fixed values, so it follows the
  // user's colour scheme.
  EXPECT_EQ(a.ColorSelected, clHighlight);
  EXPECT_EQ(a.ColorSelectedText, clHighlightText);
  EXPECT_EQ(a.ColorHotText, clBlack);
  // Applied on top of the previous preset on purpose: the selected text must change from the
  // system highlight colour to black, so a preset has to overwrite what an earlier one set.
  Apply_Item_Appearance_Style(&a, tsWindows7);
  EXPECT_EQ(a.EdgeColor, 0xE0C5AEu);
  EXPECT_EQ(a.ColorSelectedText, clBlack);
  // A null appearance is accepted. There is nothing to compare, so the test passes if the call
  // returns.
  Apply_Item_Appearance_Style(nullptr, tsWindows7);
}

}  // namespace
