/*
 * Works out what a typed character, a paste or a look-up does to an editor's text and selection,
 * without a widget. Filter_Char gives a verdict on one character and Type_Char applies it to a
 * copy of the state, while Filter_Paste builds the merged text first and judges it as a whole.
 * Nothing is kept between calls: all input comes in through Edit_State and Filter_Settings.
 * Sel_Start and Sel_Length are used as given, so the caller must keep them inside the text.
 */
#include "grid/editfilter/edit_char_filter.h"

#include <algorithm>

#include "grid/editfilter/edit_line_breaks.h"
#include "grid/store/text_helpers.h"

namespace edit_filter {
namespace {

constexpr QChar Backspace = QChar(8);
constexpr QChar Tab = QChar(9);
constexpr QChar Line_Feed = QChar(10);
constexpr QChar Enter = QChar(13);
constexpr QChar Escape = QChar(27);
constexpr QChar Ctrl_A = QChar(1);
// Completion never adds more than this many characters.
constexpr int Max_Completion = 255;

bool Is_Control_Key(QChar ch) { return ch == Backspace || ch == Tab || ch == Enter || ch == Escape; }

QString Selected(const Edit_State& s) { return s.Text.mid(s.Sel_Start, s.Sel_Length); }

// A non-empty Valid_Chars decides alone. Otherwise a code beyond the end of Valid_Char_Set is
// refused, so with both empty no character is valid.
bool In_Valid_Chars(QChar ch, const Filter_Settings& f) {
  if (!f.Valid_Chars.isEmpty()) return f.Valid_Chars.contains(ch);
  const ushort code = ch.unicode();
  return code < f.Valid_Char_Set.size() && f.Valid_Char_Set[code];
}

Char_Result Insert(QChar ch, bool recase = false) { return {Char_Action::Insert, ch, recase}; }
Char_Result Pass(QChar ch) { return {Char_Action::Pass, ch, false}; }
Char_Result Drop() { return {Char_Action::Drop, QChar(), false}; }
Char_Result Beep() { return {Char_Action::Beep, QChar(), false}; }

// A line break is two characters of cell text (CR LF) and counts so
// against the length limit.
Char_Result Line_Break(QChar ch, const Edit_State& s, const Filter_Settings& f) {
  if (f.Single_Line) return Drop();
  // The selection goes and two characters come: 9 characters with 1 selected make 9 - 1 + 2 = 10,
  // which still fits a limit of 10.
  if (f.Length_Limit > 0 && s.Text.size() - s.Sel_Length + 2 > f.Length_Limit) return Drop();
  return {Char_Action::New_Line, ch, false};
}

Char_Result Float_Char(QChar ch, const Edit_State& s, const Filter_Settings& f, bool allow_minus) {
  if (Is_Control_Key(ch)) return Pass(ch);
  const bool listed = ch.isDigit() || ch == QLatin1Char(',') || ch == QLatin1Char('.') || ch == f.Decimal_Separator ||
                      (allow_minus && ch == QLatin1Char('-'));
  // With Ctrl down an unlisted character is a shortcut for the edit control, not input.
  if (!listed) return f.Ctrl_Down ? Pass(ch) : Drop();
  const QString sel = Selected(s);
  // A second decimal separator is taken only when the selection it replaces holds one.
  if (ch == f.Decimal_Separator && s.Text.contains(ch) && !sel.contains(ch)) return Drop();
  // Comma and point are both listed above, so this test is what keeps the grouping one out: with
  // the default separators "," ends here and "." goes on.
  if (ch == f.Thousand_Separator) return Drop();
  if (ch == QLatin1Char('-') && (s.Sel_Start != 0 || s.Text.contains(ch)) && !sel.contains(ch)) return Beep();
  return Insert(ch);
}

bool Is_Integer_Text(const QString& text, bool allow_minus) {
  return grid_text::ClassifyNumberText(text) == 0 && (allow_minus || !text.contains(QLatin1Char('-')));
}

// Kind 0, all that Is_Integer_Text takes, passes here too: a float editor accepts a whole number.
bool Is_Float_Text(const QString& text, bool allow_minus) {
  const int kind = grid_text::ClassifyNumberText(text);
  return (kind == 0 || kind == 1) && (allow_minus || !text.contains(QLatin1Char('-')));
}

}  // namespace

// The last switch of Filter_Char handles these same types and drops every character for the
// others, so a new text type has to be added in both places.
bool Is_Text_Editor(TEditorType editor) {
  switch (editor) {
    case edNormal:
    case edNumeric:
    case edPositiveNumeric:
    case edFloat:
    case edCapital:
    case edMixedCase:
    case edPassword:
    case edLowerCase:
    case edUpperCase:
    case edValidChars:
    case edPositiveFloat:
      return true;
    default:
      return false;
  }
}

// The order of the tests matters: Line_Feed is settled before the general rule for codes below 32,
// which would pass it on, and the length limit comes before the rules of the editor type.
Char_Result Filter_Char(QChar ch, const Edit_State& s, const Filter_Settings& f) {
  if (ch == Ctrl_A && f.Ctrl_Down) return Drop();
  if (ch == Line_Feed) {
    if (!f.Ctrl_Enter_Allowed) return Drop();
    // Ctrl+Enter breaks the line only where any character may be typed.
    switch (f.Editor) {
      case edNormal:
      case edPassword:
      case edCapital:
      case edMixedCase:
      case edLowerCase:
      case edUpperCase:
        return Line_Break(ch, s, f);
      case edNumeric:
      case edPositiveNumeric:
      case edValidChars:
        return Beep();
      default:
        return Drop();
    }
  }
  // A selection lets a character in at the limit because it replaces at least one. Enter goes on
  // because it may add nothing; where it breaks the line, Line_Break does its own count.
  if (f.Length_Limit > 0 && s.Text.size() >= f.Length_Limit && s.Sel_Length == 0 && ch != Backspace && ch != Escape &&
      ch != Enter)
    return Drop();
  switch (f.Editor) {
    case edNormal:
    case edCapital:
    case edMixedCase:
    case edLowerCase:
    case edUpperCase:
    case edValidChars:
      // Without Line_Feed_On_Enter, Enter goes on to the switch below and is passed to the
      // control.
      if (ch == Enter && f.Line_Feed_On_Enter) return Line_Break(ch, s, f);
      break;
    default:
      break;
  }
  // Other control characters (Ctrl shortcuts) are the edit control's.
  if (ch.unicode() < 32 && !Is_Control_Key(ch)) return Pass(ch);
  switch (f.Editor) {
    case edNormal:
    case edPassword:
      return Is_Control_Key(ch) ? Pass(ch) : Insert(ch);
    case edNumeric:
      if (Is_Control_Key(ch)) return Pass(ch);
      if (ch.isDigit()) return Insert(ch);
      if (ch == QLatin1Char('-') && !s.Text.contains(ch) && s.Sel_Start == 0) return Insert(ch);
      return Beep();
    case edPositiveNumeric:
      if (Is_Control_Key(ch)) return Pass(ch);
      return ch.isDigit() ? Insert(ch) : Beep();
    case edFloat:
      return Float_Char(ch, s, f, true);
    case edPositiveFloat:
      return Float_Char(ch, s, f, false);
    case edCapital:
    case edUpperCase:
      // QChar::toUpper maps one character to one character, so typing cannot lengthen the text the
      // way upper-casing a whole pasted string can.
      return Is_Control_Key(ch) ? Pass(ch) : Insert(ch.toUpper());
    case edLowerCase:
      return Is_Control_Key(ch) ? Pass(ch) : Insert(ch.toLower());
    case edMixedCase:
      // The character goes in as typed; the flag makes Type_Char re-case the whole text
      // afterwards.
      return Is_Control_Key(ch) ? Pass(ch) : Insert(ch, true);
    case edValidChars:
      if (ch == Backspace || ch == Enter) return Pass(ch);
      return In_Valid_Chars(ch, f) ? Insert(ch) : Beep();
    default:
      return Drop();
  }
}

Edit_State Type_Char(QChar ch, const Edit_State& s, const Filter_Settings& f, Char_Result* result) {
  const Char_Result r = Filter_Char(ch, s, f);
  if (result) *result = r;
  Edit_State out = s;
  if (r.Action == Char_Action::Insert || r.Action == Char_Action::New_Line) {
    // Cell texts break their lines with CR LF.
    const QString typed = r.Action == Char_Action::New_Line ? QStringLiteral("\r\n") : QString(r.Char);
    // "abcd" with Sel_Start 1 and Sel_Length 2 becomes "axd" on typing x, with the caret at 2; a
    // line break moves the caret by two.
    out.Text = s.Text.left(s.Sel_Start) + typed + s.Text.mid(s.Sel_Start + s.Sel_Length);
    out.Sel_Start = s.Sel_Start + int(typed.size());
    out.Sel_Length = 0;
    if (r.Recase) out.Text = grid_text::MixedCaseText(out.Text);
  } else if (r.Action == Char_Action::Pass && ch == Backspace) {
    if (s.Sel_Length > 0) {
      out.Text.remove(s.Sel_Start, s.Sel_Length);
    } else if (s.Sel_Start > 0) {
      out.Text.remove(s.Sel_Start - 1, 1);
      out.Sel_Start = s.Sel_Start - 1;
    }
    out.Sel_Length = 0;
  }
  return out;
}

// Every refusal returns the result as set up here, with Taken false and the state unchanged. The
// type rules look at the merged text, not the clip, because a harmless piece can spoil its
// surroundings: "-" pasted into the middle of "12" is judged as "1-2".
Paste_Result Filter_Paste(const QString& clip, const Edit_State& s, const Filter_Settings& f) {
  Paste_Result result{false, s};
  QString text = clip;
  if (f.Length_Limit > 0 && text.size() > f.Length_Limit) return result;
  // One trailing line end (as a copied spreadsheet cell carries) is not part
  // of the value; a text with earlier line ends keeps them all.
  const int first_break = text.indexOf(QLatin1String("\r\n"));
  // "12\r\n" has its first break at 2 = 4 - 2 and becomes "12"; "a\r\nb\r\n" has it at 1, not at 6
  // - 2 = 4, and stays whole.
  if (first_break >= 0 && first_break == text.size() - 2) text.chop(2);
  if (f.Single_Line) text = First_Line(text);
  QString merged = s.Text.left(s.Sel_Start) + text + s.Text.mid(s.Sel_Start + s.Sel_Length);
  if (f.Length_Limit > 0 && merged.size() > f.Length_Limit) return result;
  switch (f.Editor) {
    case edNumeric:
    case edPositiveNumeric:
      if (!Is_Integer_Text(merged, f.Editor == edNumeric)) return result;
      break;
    case edFloat:
    case edPositiveFloat:
      if (!Is_Float_Text(merged, f.Editor == edFloat)) return result;
      break;
    case edMixedCase:
      merged = grid_text::MixedCaseText(merged);
      break;
    case edLowerCase:
      merged = merged.toLower();
      break;
    case edUpperCase:
    case edCapital:
      merged = merged.toUpper();
      break;
    case edValidChars:
      // Characters already in the editor are tested too, so an invalid one outside the selection
      // refuses the paste.
      for (QChar ch : merged)
        if (!In_Valid_Chars(ch, f)) return result;
      break;
    default:
      break;
  }
  // A change of case may lengthen the text ("\u00DF" upper-cases to "SS"):
  // the limit holds for what is kept.
  if (f.Length_Limit > 0 && merged.size() > f.Length_Limit) return result;
  // The pasted piece as it now stands: what the text grew by.
  const int kept = int(s.Text.size()) - s.Sel_Length;
  // std::clamp needs an upper bound not below its lower one, hence the floor of 0; the bound
  // itself keeps the selection inside the text.
  const int room = std::max(0, int(merged.size()) - s.Sel_Start);
  // "abcdef" with "cd" selected keeps 4 characters; pasting "xyz" gives 7, so the piece is 7 - 4 =
  // 3, within the room of 7 - 2 = 5.
  const int piece = std::clamp(int(merged.size()) - kept, 0, room);
  result.Taken = true;
  result.State.Text = merged;
  // A paste over a selection leaves the new piece selected; a paste at the caret puts the caret
  // behind it.
  if (s.Sel_Length > 0) {
    result.State.Sel_Start = s.Sel_Start;
    result.State.Sel_Length = piece;
  } else {
    result.State.Sel_Start = s.Sel_Start + piece;
    result.State.Sel_Length = 0;
  }
  return result;
}

// The first match in list order wins, and out is written only then. Text after the caret does not
// survive a completion.
bool Lookup_Complete(const Edit_State& s, const QStringList& items, bool case_sensitive, Edit_State& out) {
  if (items.isEmpty() || s.Sel_Length > 0 || s.Sel_Start <= 0) return false;
  const QString prefix = s.Text.left(s.Sel_Start);
  const Qt::CaseSensitivity cs = case_sensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
  for (const QString& item : items) {
    if (!item.startsWith(prefix, cs)) continue;
    // The typed part keeps its own case: "be" with the item "Berlin" gives "berlin" when case is
    // ignored, with 4 characters selected from position 2.
    out.Text = s.Text.left(prefix.size()) + item.mid(prefix.size()).left(Max_Completion);
    out.Sel_Start = int(prefix.size());
    out.Sel_Length = int(out.Text.size() - prefix.size());
    return true;
  }
  return false;
}

}  // namespace edit_filter
