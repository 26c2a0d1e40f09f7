// The drop-down edit's value operations, keys, character filter and
// clipboard: the window side of the value model in drop_down_value.h.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QProxyStyle>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "dropdowns/edit/drop_down_form.h"
#include "dropdowns/edit/zad_custom_drop_down.h"
#include "dropdowns/paint/number_text.h"

namespace {

// Shows "*" for every character of a password whatever the platform uses.
class Password_Style : public QProxyStyle {
 public:
  int styleHint(StyleHint Hint, const QStyleOption* Option, const QWidget* Widget,
                QStyleHintReturn* ReturnData) const override {
    // The hint is returned as an int, so the character's code itself is the result; it takes
    // effect only while the echo mode hides the text.
    if (Hint == SH_LineEdit_PasswordCharacter) return u'*';
    return QProxyStyle::styleHint(Hint, Option, Widget, ReturnData);
  }
};

bool Is_Enter(int Key) { return Key == Qt::Key_Return || Key == Qt::Key_Enter; }

}  // namespace

// ---- value ----

Drop_Down_Value_Settings TZadCustomDropDown::Value_Settings() const {
  // A snapshot built afresh on each call, so the value functions work on plain data and never on
  // the control. One held across a setter call keeps the old settings.
  Drop_Down_Value_Settings s;
  s.EditType = FEditType;
  s.Prefix = FPrefix;
  s.Suffix = FSuffix;
  s.Precision = FPrecision;
  s.Signed = FSigned;
  s.LengthLimit = FLengthLimit;
  s.ValidChars = FValidChars;
  s.AutoThousandSeparator = FAutoThousandSeparator;
  return s;
}

int TZadCustomDropDown::Prefix_End() const {
  // Gives 0 when the window text does not start with the prefix, as it may after SetRawText. With
  // prefix "$", the text "$12" gives 1 and "12" gives 0, so callers can add the result to a value
  // position in both cases.
  return !FPrefix.isEmpty() && text().startsWith(FPrefix) ? static_cast<int>(FPrefix.size()) : 0;
}

double TZadCustomDropDown::GetFloatValue() const { return Float_Value(Value_Settings(), Text()); }

void TZadCustomDropDown::SetFloatValue(double Value) {
  const QString t = Float_Text(Value_Settings(), Value);
  // Null, unlike merely empty, means there is no text to show: the edit keeps what it has, while
  // the modified state is still set below.
  if (!t.isNull()) {
    SetText(t);
    if (FEditType == etMoney) ApplyThousandSeparators();
  }
  SetModified(true);
}

void TZadCustomDropDown::SetIntValue(int64_t Value) {
  const QString t = Int_Text(Value_Settings(), Value);
  if (!t.isNull()) {
    SetText(t);
    if (FEditType == etMoney) ApplyThousandSeparators();
  }
  SetModified(true);
}

void TZadCustomDropDown::SetEditType(TDropDownEditType Value) {
  // Setting the present type again returns here, so the value is not checked or reset a second
  // time.
  if (FEditType == Value) return;
  FEditType = Value;
  if (Value == etPassword) {
    // With FCanUndo off, Esc neither selects the value nor clears the modified state. Leaving the
    // password type does not turn it back on; SetCanUndo does.
    FCanUndo = false;
    Apply_Password_Style();
    setEchoMode(QLineEdit::Password);
  } else {
    setEchoMode(QLineEdit::Normal);
  }
  // The value is judged after the switch, and one the new type cannot hold becomes 0: "12.5" does
  // not survive a change to etNumeric. The comparison with nkDecimal relies on the order of the
  // TNumberKind values, so kinds added there must respect it.
  const TNumberKind kind = Classify_Number_Text(Text());
  if (Value == etNumeric && kind != nkInteger)
    SetIntValue(0);
  else if (Value == etHex && kind != nkInteger && kind != nkHex)
    SetIntValue(0);
  else if ((Value == etFloat || Value == etMoney) && kind > nkDecimal)
    SetFloatValue(0);
}

void TZadCustomDropDown::Apply_Password_Style() {
  // One style per control is enough: it stays installed when the type changes, and the echo mode
  // decides whether it shows. setStyle takes no ownership, so the parent set below is what frees
  // it.
  if (FPasswordStyle) return;
  auto* style = new Password_Style;
  style->setParent(this);
  FPasswordStyle = style;
  setStyle(style);
}

void TZadCustomDropDown::SetPrecision(int Value) {
  if (FPrecision == Value) return;
  // For other types the new precision is dropped, not stored for later.
  if (FEditType != etString && FEditType != etFloat && FEditType != etMoney) return;
  FPrecision = static_cast<int16_t>(Value);
  // A free text keeps what it says; only numbers are re-formatted.
  if (FEditType == etString) return;
  // Grouping is removed first so that thousand separators do not make a valid number look like
  // text. Both outcomes go through SetFloatValue, so a changed precision also marks an editable
  // control as modified.
  if (Classify_Number_Text(Remove_Thousand_Separators(Text())) > nkDecimal)
    SetFloatValue(0);
  else
    SetFloatValue(GetFloatValue());
}

void TZadCustomDropDown::SetModified(bool Flag) {
  // The guard holds for clearing as well as setting. FIsModified is kept beside the line edit's
  // own flag because setText resets that one.
  if (!FEditorEnabled || isReadOnly()) return;
  setModified(Flag);
  FIsModified = Flag;
}

void TZadCustomDropDown::ApplyThousandSeparators() {
  Edit_State state = Current_State();
  // The regrouping works on a copy, and a false result leaves before FBlockChange is raised. That
  // flag must be followed by a real text change, since it would otherwise swallow a later, genuine
  // notice.
  if (!Regroup_Money(Value_Settings(), state)) return;
  // Outside a keystroke the regrouping's own change notice is swallowed.
  if (FKeyDepth == 0) FBlockChange = true;
  Apply_State(state);
}

void TZadCustomDropDown::SelectAll() {
  const int pre = Prefix_End();
  setSelection(pre, static_cast<int>(Text().size()));
}

void TZadCustomDropDown::SelectAfterDecimal() {
  // With prefix "$" and "." as separator, "$12.50" has its separator at value position 2, so the
  // caret goes to 1 + 3 = 4; SelectBeforeDecimal puts it at 3.
  const qsizetype at = Text().indexOf(Decimal_Separator());
  setCursorPosition(Prefix_End() + static_cast<int>(at >= 0 ? at + 1 : 0));
}

void TZadCustomDropDown::SelectBeforeDecimal() {
  const qsizetype at = Text().indexOf(Decimal_Separator());
  setCursorPosition(Prefix_End() + static_cast<int>(at >= 0 ? at : 0));
}

Edit_State TZadCustomDropDown::Current_State() const {
  Edit_State s;
  s.Text = text();
  s.Caret = cursorPosition();
  s.Anchor = s.Caret;
  if (hasSelectedText()) {
    const int start = selectionStart(), end = selectionEnd();
    // The line edit reports only the two ends of a selection, so the fixed end is worked out as
    // the one where the caret is not. With 1 to 4 selected and the caret at 1, the anchor is 4.
    s.Anchor = s.Caret == start ? end : start;
  }
  return s;
}

void TZadCustomDropDown::Apply_State(const Edit_State& State) {
  // setText clears the undo history and the selection, so it runs only for a real difference, and
  // the caret is placed after it.
  if (text() != State.Text) setText(State.Text);
  const int size = static_cast<int>(State.Text.size());
  // Positions beyond the new text are pulled back to its ends. The selection length below may be
  // negative, which keeps its direction: anchor 4 and caret 1 give setSelection(4, -3), with the
  // caret on the left.
  const int caret = std::clamp(State.Caret, 0, size), anchor = std::clamp(State.Anchor, 0, size);
  if (caret == anchor)
    setCursorPosition(caret);
  else
    setSelection(anchor, caret - anchor);
}

void TZadCustomDropDown::Text_Changed() {
  // Inside a key or clipboard step the notice is dropped, not queued. Whoever raised FKeyDepth
  // must compare the text before and after and fire once itself.
  if (FKeyDepth > 0) return;
  if (FBlockChange) {
    FBlockChange = false;
    return;
  }
  Fire_Change();
}

void TZadCustomDropDown::Fire_Change() { HandleTextChange(); }

void TZadCustomDropDown::HandleTextChange() {
  if (OnChange) OnChange(this);
}

void TZadCustomDropDown::Clamp_Selection() {
  const int pre = Prefix_End(), end = pre + static_cast<int>(Text().size());
  const int start = hasSelectedText() ? selectionStart() : cursorPosition();
  const int stop = hasSelectedText() ? selectionEnd() : cursorPosition();
  // With "$125 kg", prefix "$" and suffix " kg", the value spans 1 to 4. A caret at 0 selects the
  // whole value, a caret at 6 moves to 4, and a selection from 0 to 7 shrinks to 1 to 4.
  if (start < pre && stop <= pre) {
    SelectAll();
  } else if (start > end) {
    setCursorPosition(end);
  } else if (stop > end || start < pre) {
    setSelection(std::max(start, pre), std::min(stop, end) - std::max(start, pre));
  }
}

void TZadCustomDropDown::Post_Key(QObject* Target, int Key, Qt::KeyboardModifiers Shift) {
  if (!Target) return;
  // Posted events are handled after the current key handler has returned, and the event queue
  // deletes them, hence the plain new.
  QCoreApplication::postEvent(Target, new QKeyEvent(QEvent::KeyPress, Key, Shift));
  QCoreApplication::postEvent(Target, new QKeyEvent(QEvent::KeyRelease, Key, Shift));
}

// ---- keys ----

bool TZadCustomDropDown::event(QEvent* Event) {
  // Accepting this event makes Qt deliver the key to the edit as an ordinary key press instead of
  // triggering a shortcut.
  if (Event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(Event);
    // Esc closes an open popup before any shortcut of the window sees it.
    if (key->key() == Qt::Key_Escape && FDropDownForm && FDropDownForm->isVisible()) {
      Event->accept();
      return true;
    }
    // The edit's own cut, copy and paste, not a window's shortcut.
    if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Paste)) {
      Event->accept();
      return true;
    }
  }
  return QLineEdit::event(Event);
}

void TZadCustomDropDown::Handle_Key(QKeyEvent* Event) {
  const int key = Event->key();
  const Qt::KeyboardModifiers shift = Event->modifiers();
  // Accepted up front, so a branch that wants the parent to see the key must call ignore() before
  // returning.
  Event->accept();
  // Tested before the editor checks, so these keys reach the popup even when typing is off or the
  // edit is read-only.
  if ((key == Qt::Key_Up || key == Qt::Key_Down) && (shift & Qt::AltModifier)) {
    Handle_Popup_Key(key, shift);
    return;
  }
  if (!FEditorEnabled && isEnabled()) {
    if (!isReadOnly() && Handle_Popup_Key(key, shift)) return;
    // Enter and Esc go on to the dialog; everything else is swallowed.
    if (Is_Enter(key) || key == Qt::Key_Escape) Event->ignore();
    return;
  }
  // Left to the parent, and placed before the FReturnIsTab test so that Ctrl+Enter is not turned
  // into a Tab.
  if ((key == Qt::Key_Tab || Is_Enter(key)) && (shift & Qt::ControlModifier)) {
    Event->ignore();
    return;
  }
  // Enter ends here: neither the popup keys nor OnKeyPress see it while FReturnIsTab is on.
  if (Is_Enter(key) && FReturnIsTab) {
    if (isVisible()) Post_Key(this, Qt::Key_Tab, Qt::NoModifier);
    return;
  }
  if (Event->matches(QKeySequence::Copy)) return HandleCopy();
  if (Event->matches(QKeySequence::Cut)) return HandleCut();
  if (Event->matches(QKeySequence::Paste)) return HandlePaste();
  if (Handle_Caret_Key(Event)) return;
  // The keypad flag is ignored so that both Delete keys behave alike. With Ctrl or Shift, Delete
  // is not taken here and falls to the line edit unless it was a clipboard key above.
  if (key == Qt::Key_Delete && !(shift & ~Qt::KeypadModifier)) return Handle_Delete(Event);
  // Must precede the Esc and Enter branches, so that the popup can use those keys before the
  // dialog gets them.
  if (Handle_Popup_Key(key, shift)) return;
  // Enter and Esc reach the parent: with DefaultHandling as the key itself passed on
  // (the window's default and cancel buttons see it), without it as a fresh key-down
  // and key-up posted to the parent.
  if (key == Qt::Key_Escape) {
    if (FCanUndo) {
      SelectAll();
      SetModified(false);
    }
    if (!FDefaultHandling && parentWidget()) return Post_Key(parentWidget(), Qt::Key_Escape, Qt::NoModifier);
    Event->ignore();
    return;
  }
  if (Is_Enter(key)) {
    QChar enter = QLatin1Char('\r');
    // A notice only: what the handler writes into the character is not read back.
    if (OnKeyPress) OnKeyPress(this, enter);
    if (!FDefaultHandling && parentWidget()) return Post_Key(parentWidget(), Qt::Key_Return, Qt::NoModifier);
    Event->ignore();
    return;
  }
  if (key == Qt::Key_Backspace && !(shift & Qt::ControlModifier)) return Handle_Char(QLatin1Char('\b'), Event);
  const QString typed = Event->text();
  // Ctrl together with Alt still counts as typing, because AltGr characters arrive that way on
  // Windows.
  const bool shortcut = (shift & (Qt::ControlModifier | Qt::MetaModifier)) && !(shift & Qt::AltModifier);
  if (typed.size() == 1 && typed[0].isPrint() && !shortcut) return Handle_Char(typed[0], Event);
  // Navigation, selection and undo stay the line edit's, kept out of the
  // prefix afterwards.
  QLineEdit::keyPressEvent(Event);
  if (cursorPosition() < Prefix_End() && !hasSelectedText()) setCursorPosition(Prefix_End());
}

// Returns true when the key is used up, including when the caret is simply held at the edge of the
// value. Without a prefix or suffix on the side concerned, the line edit's own handling is right
// and the result is false.
bool TZadCustomDropDown::Handle_Caret_Key(QKeyEvent* Event) {
  const int key = Event->key();
  const bool shift = Event->modifiers() & Qt::ShiftModifier;
  const int pre = Prefix_End(), value_end = pre + static_cast<int>(Text().size());
  const int sel_end = hasSelectedText() ? selectionEnd() : cursorPosition();
  if (key == Qt::Key_Right && !FSuffix.isEmpty() && sel_end >= value_end && !shift) return true;
  if (key == Qt::Key_Right && !FSuffix.isEmpty() && cursorPosition() >= value_end) return true;
  if (key == Qt::Key_Left && !FPrefix.isEmpty() && cursorPosition() <= pre) return true;
  if (key == Qt::Key_End && !FSuffix.isEmpty()) {
    if (shift) {
      // Either way this is the left end of the selection, or the caret without one. With 1 to 3
      // selected in a value ending at 5, Shift+End selects 1 to 5.
      const int from = hasSelectedText() && cursorPosition() == selectionEnd() ? selectionStart() : cursorPosition();
      setSelection(from, value_end - from);
    } else {
      setCursorPosition(value_end);
    }
    return true;
  }
  if (key == Qt::Key_Home && !FPrefix.isEmpty()) {
    if (shift)
      setSelection(value_end, pre - value_end);
    else
      setCursorPosition(pre);
    return true;
  }
  return false;
}

void TZadCustomDropDown::Handle_Delete(QKeyEvent* Event) {
  (void)Event;
  if (isReadOnly()) return;
  const int pre = Prefix_End(), value_end = pre + static_cast<int>(Text().size());
  // The deletion is tried on this copy first, so that a refused one leaves the edit untouched.
  Edit_State state = Current_State();
  // A caret at the end of the value would delete the first character of the suffix.
  if (!FSuffix.isEmpty() && state.Sel_End() >= value_end && state.Sel_Length() == 0) return;
  if (state.Caret < pre && state.Sel_Length() == 0) return;
  if (state.Sel_Length() > 0)
    Insert_At_Selection(state, QString());
  else
    state.Text.remove(state.Caret, 1);
  // Deleting can lengthen the integer part: removing the separator from "12.34" joins it to
  // "1234", four digits against a limit of three.
  if (FLengthLimit > 0 && Integer_Length(Value_Settings(), Value_Of(Value_Settings(), state.Text)) > FLengthLimit)
    return;
  // The real deletion goes through the line edit, which keeps its undo history, rather than
  // writing the tried text back.
  del();
  SetModified(true);
  if (FEditType == etMoney) ApplyThousandSeparators();
  if (cursorPosition() < Prefix_End()) setCursorPosition(Prefix_End());
}

void TZadCustomDropDown::Handle_Char(QChar Ch, QKeyEvent* Event) {
  if (!FEditorEnabled || isReadOnly()) return;
  // A character typed over the whole value, selected, is notified like any
  // other: it changes the value, and OnChange is how the owner hears of it.
  // A masked edit takes what its mask allows.
  if (!inputMask().isEmpty()) {
    QLineEdit::keyPressEvent(Event);
    return;
  }
  const Drop_Down_Value_Settings settings = Value_Settings();
  Edit_State state = Current_State();
  Char_Keys keys;
  keys.Ctrl = Event->modifiers() & Qt::ControlModifier;
  keys.Keypad = Event->modifiers() & Qt::KeypadModifier;
  keys.ExcelStyleDecimalSeparator = FExcelStyleDecimalSeparator;
  // The filter may alter the state as well as judge the character, and the character to insert is
  // outcome.Char, which need not be the one typed.
  const Char_Outcome outcome = Filter_Char(settings, state, Ch, keys);
  const Edit_State now = Current_State();
  // Written back before the insertion, because backspace() and insert() act on the edit's actual
  // caret and selection.
  if (state.Text != now.Text || state.Caret != now.Caret || state.Anchor != now.Anchor) Apply_State(state);
  if (outcome.Pass) {
    if (outcome.Char == QLatin1Char('\b'))
      backspace();
    else
      insert(QString(outcome.Char));
    // Read again after the edit so that Finish_Char works on the real result. It changes this
    // copy, which is why the typed text is kept for the comparison.
    Edit_State after = Current_State();
    const QString typed_text = after.Text;
    Finish_Char(settings, after, outcome);
    if (after.Text != typed_text || outcome.Then != Char_Outcome::After::Nothing) Apply_State(after);
  }
  if (outcome.Modified) SetModified(true);
}

// ---- clipboard ----

void TZadCustomDropDown::HandleCopy() {
  // A password is not handed out.
  if (echoMode() != QLineEdit::Normal) return;
  bool allow = true;
  // The handler is given the value part of the selection, while copy() below takes the selected
  // text as it stands.
  if (OnClipboardCopy && !FBlockCopy) OnClipboardCopy(this, Value_Of(Value_Settings(), selectedText()), allow);
  if (allow) copy();
  FBlockCopy = false;
}

void TZadCustomDropDown::HandleCut() {
  if (!FEditorEnabled || isReadOnly() || echoMode() != QLineEdit::Normal) return;
  bool allow = true;
  if (OnClipboardCut) OnClipboardCut(this, selectedText(), allow);
  if (!allow) return;
  FBlockCopy = true;
  const QString before = text();
  // Raising the depth drops the notice of cut() itself, so a cut followed by a regrouping is
  // reported once, at the end. Inside a key the depth is still above 0 there, and the report is
  // left to the key.
  ++FKeyDepth;
  cut();
  --FKeyDepth;
  FBlockCopy = false;
  SetModified(true);
  if (FEditType == etMoney) ApplyThousandSeparators();
  if (text() != before && FKeyDepth == 0) Fire_Change();
}

void TZadCustomDropDown::HandlePaste() {
  if (isReadOnly() || !FEditorEnabled) return;
  QString clip = QGuiApplication::clipboard()->text();
  if (clip.isEmpty()) return;
  // One line of the clipboard: a line edit holds no line breaks.
  const qsizetype line_end = clip.indexOf(QRegularExpression(QStringLiteral("[\\r\\n]")));
  // "12", a line break and "34" paste as "12"; a clipboard that starts with a break pastes
  // nothing.
  if (line_end >= 0) clip.truncate(line_end);
  if (clip.isEmpty()) return;
  const Drop_Down_Value_Settings settings = Value_Settings();
  // Worked out without touching the edit, so the handler sees the resulting value and can still
  // refuse it.
  const Paste_Outcome outcome = Paste_Text(settings, Current_State(), clip, maxLength());
  bool allow = true;
  if (OnClipboardPaste) OnClipboardPaste(this, outcome.Value, allow);
  if (!allow) return;
  // The selection is replaced, so it does not count. With a limit of 5, the value "1234" and one
  // character selected, pasting "56" gives 2 + 4 - 1 = 5 and fits, while "567" gives 6 and is
  // refused.
  if (maxLength() > 0 && clip.size() + Text().size() - selectedText().size() > maxLength()) return;
  const QString before = text();
  // SetText and the reformatting can each change the text; the raised depth folds them into the
  // single notice at the end.
  ++FKeyDepth;
  if (outcome.Accepted) {
    SetText(outcome.Value);
    if (outcome.Reformat) SetFloatValue(GetFloatValue());
    SetModified(true);
  }
  if (outcome.Select_All) {
    SelectAll();
  } else {
    // Measured after the value was set, since formatting may have made the text shorter than the
    // outcome's positions assume.
    const int size = static_cast<int>(text().size());
    const int start = std::clamp(outcome.Sel_Start, 0, size);
    setSelection(start, std::clamp(outcome.Sel_Length, 0, size - start));
    // A value shortened by its formatting leaves the caret at its end.
    Edit_State state = Current_State();
    Clamp_To_Value(settings, state);
    Apply_State(state);
  }
  --FKeyDepth;
  if (text() != before && FKeyDepth == 0) Fire_Change();
}

void TZadCustomDropDown::contextMenuEvent(QContextMenuEvent* Event) {
  QMenu* menu = createStandardContextMenu();
  // The menu's cut, copy and paste run the edit's own handlers. The line
  // edit's actions carry their shortcut after a tab in the text.
  struct Route {
    QKeySequence::StandardKey key;
    const char* name;
    void (TZadCustomDropDown::*handler)();
  };
  const Route routes[] = {{QKeySequence::Cut, "edit-cut", &TZadCustomDropDown::HandleCut},
                          {QKeySequence::Copy, "edit-copy", &TZadCustomDropDown::HandleCopy},
                          {QKeySequence::Paste, "edit-paste", &TZadCustomDropDown::HandlePaste}};
  for (QAction* action : menu->actions()) {
    // An action text such as "Cu&t", a tab and "Ctrl+X" yields "Ctrl+X". Matching by shortcut
    // keeps this independent of the translated label.
    const QString shortcut = action->text().section(QLatin1Char('\t'), 1);
    if (shortcut.isEmpty()) continue;
    for (const Route& r : routes) {
      const QList<QKeySequence> bindings = QKeySequence::keyBindings(r.key);
      if (bindings.isEmpty() || bindings.first().toString(QKeySequence::NativeText) != shortcut) continue;
      action->setObjectName(QLatin1String(r.name));
      // Without this the line edit's own slot would run beside the handler and bypass its checks
      // and events.
      action->disconnect();
      // Copied by value because the menu outlives this function, and with it the routes table the
      // reference points into.
      const auto handler = r.handler;
      connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    }
  }
  // popup() returns at once, so the menu has to delete itself when it closes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(Event->globalPos());
}
