/*
 * Connects a number edit, its popup keypad and the calculator FCalc, which all work on the same
 * display text. Input comes in three ways: keypad clicks go to FCalc.Key by the button's tag,
 * characters typed into the edit pass through HandleKeyPress, and keys pressed in the popup arrive
 * at the DoDropDownForm handlers. FCalc.FNewval is the state they share: while it is true, the
 * next digit typed starts a new number instead of extending the display. The keypad is made once
 * with the popup form, then coloured and arranged again before each opening.
 */
#include "dropdowns/calculator/zad_calculator_dropdown.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

#include "dropdowns/calculator/custom_button_panel.h"
#include "dropdowns/edit/drop_down_form.h"
#include "dropdowns/paint/number_text.h"

TZadCalculatorDropdown::TZadCalculatorDropdown(QWidget* AOwner) : TZadCustomDropDown(AOwner) {}

TZadCalculatorDropdown::~TZadCalculatorDropdown() = default;

void TZadCalculatorDropdown::Finish_Construction() {
  SetDropDownColor(0xFFFFFF);
  // The same 230 pixels that CreateDropDownForm gives the keypad.
  SetDropDownWidth(230);
  DropDownHeader().SetVisible(false);
  DropDownFooter().SetVisible(false);
  SetEditType(etFloat);
  FCalc.FPrevop = coNone;
  SetPrecision(2);
  FCalc.FDecim = 0;
  FCalcClosed = true;
  FCalc.FMVal = 0;
  SetModified(false);
}

// ---- value ----

long double TZadCalculatorDropdown::Value() {
  // Reading the value can therefore change the edit: an empty text is replaced before the
  // calculator reads it.
  if (Text().isEmpty()) SetText(QStringLiteral("0"));
  return FCalc.Read_Display();
}

void TZadCalculatorDropdown::SetValue(long double Value) {
  // The value is narrowed to double for formatting, so digits that only a long double can hold are
  // lost.
  SetText(Format_Number(static_cast<double>(Value), Number_Format::General, 0));
}

void TZadCalculatorDropdown::CalcResult() { FCalc.CalcResult(); }

void TZadCalculatorDropdown::StartCalculation() {
  FCalc.FPrevval = 0;
  FCalc.FPrevop = coNone;
  FCalc.FNewval = false;
  FCalc.FDecim = 0;
}

void TZadCalculatorDropdown::SetShowThousandSeparator(bool Value) {
  if (FShowThousandSeparator == Value) return;
  FShowThousandSeparator = Value;
  SetEditType(Value ? etMoney : etFloat);
  // Writes the number back after the change of edit type, so that the display is rewritten under
  // the new type. The early return above keeps an unchanged setting from touching the text.
  SetFloatValue(GetFloatValue());
}

// ---- popup ----

void TZadCalculatorDropdown::CreateDropDownForm() {
  TZadCustomDropDown::CreateDropDownForm();
  if (!DropDownForm()) return;
  // The panel is built only once, with the form as its parent. A later call keeps it and only
  // hands it to the form and sets its click handler again.
  if (!FZadButtonPanel) {
    FZadButtonPanel = new TCustomButtonPanel(DropDownForm());
    FZadButtonPanel->SetZadDropDown(this);
    FZadButtonPanel->resize(230, 150);
    FZadButtonPanel->CreateCalculatorButtons();
  }
  SetControl(FZadButtonPanel);
  FZadButtonPanel->OnButtonClick = [this](QObject* Sender, int Index) { Calculator_Button_Click(Sender, Index); };
}

void TZadCalculatorDropdown::DoBeforeDropDown() {
  TZadCustomDropDown::DoBeforeDropDown();
  // Leaving the popup for another window keeps the display.
  if (DropDownForm()) DropDownForm()->SetCancelOnDeActivate(false);
  if (FZadButtonPanel) {
    // The colours are copied at each opening, so changes made to FCalcButtonAppearance while the
    // popup is open show at the next one.
    FZadButtonPanel->ButtonAppearance().Assign(FCalcButtonAppearance);
    FZadButtonPanel->SetColor(DropDownColor());
    FZadButtonPanel->ArrangeButtons();
  }
  // The number already in the edit stays visible as an operand, but the first digit typed replaces
  // it. FPrevop is not reset here, so opening the popup does not itself drop a pending operation.
  FCalc.FNewval = true;
  FCalc.FDecim = 0;
  FCalcClosed = false;
}

bool TZadCalculatorDropdown::Popup_Showing() const {
  // FCalcClosed covers the time before the first opening; after that the form's visibility
  // decides.
  return !FCalcClosed && DropDownForm() && DropDownForm()->isVisible();
}

void TZadCalculatorDropdown::DoBeforeCalcInput() {}

void TZadCalculatorDropdown::Calculator_Button_Click(QObject* Sender, int Index) {
  (void)Sender;
  // This method is public and can be called before the popup, and with it the panel, exists.
  if (!FZadButtonPanel) return;
  const TButtonItem* item = FZadButtonPanel->Buttons().Items(Index);
  if (!item) return;
  DoBeforeCalcInput();
  // The tag selects the action, not the index, which only finds the button.
  FCalc.Key(item->Tag());
}

// ---- keys ----

void TZadCalculatorDropdown::Caret_After_First() { setCursorPosition(static_cast<int>(Prefix().size()) + 1); }

bool TZadCalculatorDropdown::HandleKeyPress(QChar Key) {
  // With the popup closed the operators typed into the edit work the
  // calculator.
  if (!Popup_Showing()) {
    // Only done with the popup closed: DoDropDownFormKeyPress relays operators to the edit and
    // then runs them itself, so handling them here too would calculate twice.
    switch (Key.unicode()) {
      case u'=':
        FCalc.CalcResult();
        return true;
      case u'%':
        FCalc.CalcPercent();
        return true;
      case u'*':
        FCalc.CalcMultiply();
        return true;
      case u'+':
        FCalc.CalcAdd();
        return true;
      case u'-':
        FCalc.CalcSubtract();
        return true;
      case u'/':
        FCalc.CalcDivide();
        return true;
      case u'C':
      case u'c':
        SetText(QStringLiteral("0"));
        FCalc.FNewval = true;
        FCalc.FPrevop = coNone;
        return true;
      default:
        break;
    }
  }
  const bool digit = Key >= u'0' && Key <= u'9';
  const QChar dec = Decimal_Separator();
  // Returning true swallows the character. What passes is a digit, the decimal separator,
  // Backspace or a minus.
  if (!digit && Key != dec && Key != u'\b' && Key != u'-') return true;
  const QString display = Text();
  // A zero display is replaced by the first digit, unless the caret already
  // stands among its decimals.
  const qsizetype dec_at = display.indexOf(dec);
  // The cursor position counts the prefix but the display does not, so the prefix length is taken
  // off. If zero is written as "0.00", the separator is at 1: a digit typed at caret 0 or 1
  // replaces the whole text, while at caret 2 it edits the decimals.
  const int caret = cursorPosition() - static_cast<int>(Prefix().size());
  const bool zero =
      display == QLatin1String("0") ||
      (display == Value_To_Write(Value_Settings(), QStringLiteral("0")) && (dec_at < 0 || caret <= dec_at));
  if ((zero || FCalc.FNewval) && digit) {
    SetText(QString(Key));
    SetModified(true);
    Caret_After_First();
    FCalc.FNewval = false;
    return true;
  }
  // Deleting the only character would leave the display empty, so "7" becomes "0".
  if (display.size() == 1 && Key == u'\b') {
    SetText(QStringLiteral("0"));
    SetModified(true);
    Caret_After_First();
    return true;
  }
  if (Key == Thousand_Separator() && Key != dec) return true;
  // A second decimal separator goes on to the edit, which moves the caret
  // behind the one there is.
  return false;
}

void TZadCalculatorDropdown::keyPressEvent(QKeyEvent* Event) {
  const bool typing = EditorEnabled() && !isReadOnly() && isEnabled();
  const bool shortcut = Event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier);
  QChar key;
  // Backspace is recognised by its key code because its text is a control character, which the
  // isPrint test would reject. Shortcuts leave key null and go straight to the base class.
  if (Event->key() == Qt::Key_Backspace && !shortcut)
    key = QLatin1Char('\b');
  else if (Event->text().size() == 1 && Event->text()[0].isPrint() && !shortcut)
    key = Event->text()[0];
  if (typing && !key.isNull() && HandleKeyPress(key)) {
    Event->accept();
    return;
  }
  TZadCustomDropDown::keyPressEvent(Event);
  // Delete repairs an "Error" display.
  if (Event->key() == Qt::Key_Delete && (Text().isEmpty() || Text() == QLatin1String("Error")))
    SetText(QStringLiteral("0"));
}

void TZadCalculatorDropdown::DoDropDownFormKeyPress(QChar& Key) {
  // Enter, Esc and Backspace are the popup's own; everything else is also
  // typed into the edit, whose filter drops what is not a digit.
  const bool own = Key == u'\r' || Key == QChar(0x1B) || Key == u'\b';
  if (!own) TZadCustomDropDown::DoDropDownFormKeyPress(Key);
  DoBeforeCalcInput();
  const QChar dec = Decimal_Separator();
  if (Key == dec) {
    // The relay above may already have put the separator into the text, so it is added only if
    // still absent.
    if (!Text().contains(dec)) SetText(Text() + dec);
    FCalc.FDecim = 10;
  }
  const bool digit = Key >= u'0' && Key <= u'9';
  // A digit that finds the text at full length leaves before FNewval is touched. A maxLength of 0
  // or less turns this check off.
  if (digit && maxLength() > 0 && Text().size() == maxLength()) return;
  switch (Key.unicode()) {
    case u'\r':
      // Calculated before closing, so that the edit is left with the result and not with the last
      // operand.
      FCalc.CalcResult();
      DoHideDropDown(false);
      break;
    case 0x1B:
      DoHideDropDown(true);
      break;
    case u'%':
      FCalc.CalcPercent();
      break;
    case u'*':
      FCalc.CalcMultiply();
      break;
    case u'+':
      FCalc.CalcAdd();
      break;
    case u'-':
      FCalc.CalcSubtract();
      break;
    case u'/':
      FCalc.CalcDivide();
      break;
    case u'=':
      FCalc.CalcResult();
      break;
    case u'C':
    case u'c':
      SetText(QStringLiteral("0"));
      FCalc.FPrevval = 0;
      FCalc.FNewval = true;
      FCalc.FPrevop = coNone;
      break;
    default:
      // The digit itself was relayed to the edit above; here only the new-number state is ended.
      if (digit && (Text() == QLatin1String("0") || FCalc.FNewval)) FCalc.FNewval = false;
      break;
  }
}

void TZadCalculatorDropdown::DoDropDownFormKeyDown(int& Key, Qt::KeyboardModifiers Shift) {
  // DoDropDownFormKeyPress does not relay Backspace, so the last character is removed here: "12"
  // becomes "1" and "7" becomes "0".
  if (Key == Qt::Key_Backspace) {
    QString t = Text();
    t.chop(1);
    if (t.isEmpty() || t == QLatin1String("Error")) t = QStringLiteral("0");
    SetText(t);
    SetModified(true);
    return;
  }
  // Enter and Esc close through their characters (computing first).
  if (Key == Qt::Key_Return || Key == Qt::Key_Enter || Key == Qt::Key_Escape) return;
  TZadCustomDropDown::DoDropDownFormKeyDown(Key, Shift);
  // Tab and F4 close without calculating, unlike Enter.
  if (Key == Qt::Key_Tab || Key == Qt::Key_F4) DoHideDropDown(false);
}

void TZadCalculatorDropdown::focusInEvent(QFocusEvent* Event) {
  TZadCustomDropDown::focusInEvent(Event);
  // With the left button down the focus comes from a click, and selecting everything would get in
  // the way of the caret the user is placing.
  if (AutoSelect() && !(QApplication::mouseButtons() & Qt::LeftButton)) SelectAll();
}

// ---- style ----

void TZadCalculatorDropdown::SetComponentStyle(TDUDStyle AStyle) {
  // The base class goes first because the colours copied below are read from its ButtonAppearance.
  // They overwrite colours set earlier through CalcButtonAppearance.
  TZadCustomDropDown::SetComponentStyle(AStyle);
  const TZadButtonAppearance& b = ButtonAppearance();
  TButtonAppearance& c = FCalcButtonAppearance;
  c.SetBorderColor(b.BorderColor());
  c.SetBorderColorHot(b.BorderColorHot());
  c.SetBorderColorDown(b.BorderColorDown());
  c.SetColor(b.Color());
  c.SetColorTo(b.ColorTo());
  c.SetColorDown(b.ColorDown());
  c.SetColorDownTo(b.ColorDownTo());
  c.SetColorHot(b.ColorHot());
  c.SetColorHotTo(b.ColorHotTo());
  if (AStyle == tsOffice2010Blue || AStyle == tsOffice2010Silver || AStyle == tsOffice2010Black) {
    c.SetGlowColorHot(b.ColorHot());
    c.SetGlowColorDown(b.ColorHot());
  } else {
    c.SetGlowColorHot(b.ColorDownTo());
    c.SetGlowColorDown(0xD5C244);
  }
}
