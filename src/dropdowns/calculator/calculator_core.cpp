/*
 * Runs a calculator as a small state machine over the display text. Key dispatches on the tag:
 * digits edit the display, while an operator first completes the waiting operation and then leaves
 * its own in FPrevop. FPrevval holds the left operand, FNewval makes the next digit start a new
 * number, and FDecim is the divisor for the next fractional digit, 0 while whole digits are
 * entered. FMVal is a separate memory that the operators do not touch.
 */
#include "dropdowns/calculator/calculator_core.h"

#include <cmath>

#include "dropdowns/edit/drop_down_value.h"
#include "dropdowns/paint/number_text.h"

namespace {

// Both written to the display and compared with it, so writers and checks must share this one
// text.
const QString kError = QStringLiteral("Error");

bool Empty_Or_Error(const QString& Display) { return Display.isEmpty() || Display == kError; }

}  // namespace

long double Calculator_Core::Read_Display() const { return Text_To_Float(FDisplay.Display()); }

void Calculator_Core::Show(long double Value) {
  // A result beyond the number range clears the accumulator and shows 0.
  if (!std::isfinite(static_cast<double>(Value))) {
    FPrevval = 0;
    FDisplay.Show(0);
    return;
  }
  FDisplay.Show(static_cast<double>(Value));
}

// In 2 + 3 * 4 = the + stores 2, the * computes 3 + 2 = 5, and the = computes 4 * 5 = 20. For
// subtraction and division the accumulator is the left operand.
void Calculator_Core::ApplyPendingOperation() {
  if (Empty_Or_Error(FDisplay.Display())) FDisplay.Write_Display(QStringLiteral("0"));
  const long double x = Read_Display();
  switch (FPrevop) {
    case coAdd:
      FPrevval = x + FPrevval;
      break;
    case coMultiply:
      FPrevval = x * FPrevval;
      break;
    case coSubtract:
      FPrevval = FPrevval - x;
      break;
    case coDivide:
      if (x == 0) {
        FPrevval = 0;
        FDisplay.Write_Display(kError);
        // Returns before Show, which would replace the error text with a number.
        return;
      }
      FPrevval = FPrevval / x;
      break;
    default:
      // Nothing was pending, so the display itself becomes the left operand.
      FPrevval = x;
      break;
  }
  if (!std::isfinite(static_cast<double>(FPrevval))) FPrevval = 0;
  Show(FPrevval);
  FNewval = true;
}

void Calculator_Core::CalcAdd() {
  ApplyPendingOperation();
  FPrevop = coAdd;
}

void Calculator_Core::CalcSubtract() {
  ApplyPendingOperation();
  FPrevop = coSubtract;
}

void Calculator_Core::CalcMultiply() {
  ApplyPendingOperation();
  FPrevop = coMultiply;
}

void Calculator_Core::CalcDivide() {
  ApplyPendingOperation();
  FPrevop = coDivide;
}

void Calculator_Core::CalcResult() {
  ApplyPendingOperation();
  if (FDisplay.Display().isEmpty()) FDisplay.Write_Display(QStringLiteral("0"));
  FPrevop = coNone;
  // Reads the result back, so that the accumulator matches the number as displayed. After an error
  // it keeps the 0 set by the division.
  if (FDisplay.Display() != kError) FPrevval = Read_Display();
}

void Calculator_Core::CalcPercent() {
  if (Empty_Or_Error(FDisplay.Display())) FDisplay.Write_Display(QStringLiteral("0"));
  const long double x = Read_Display();
  // With 200 + 10 on the way this gives 200 * 10 / 100 = 20. The addition stays pending, so = then
  // gives 220.
  const long double percent = FPrevval * x / 100;
  if (!std::isfinite(static_cast<double>(percent))) {
    FDisplay.Write_Display(QStringLiteral("0"));
    return;
  }
  FDisplay.Write_Display(Format_Number(static_cast<double>(percent), Number_Format::General, 0));
}

// The memory in FMVal survives.
void Calculator_Core::Clear() {
  FDisplay.Write_Display(QStringLiteral("0"));
  FPrevval = 0;
  FPrevop = coNone;
}

void Calculator_Core::Digit(int Value) {
  const double v = FDisplay.Display_Value();
  // A lone 0 or a finished result is replaced by the digit instead of extended.
  if ((v == 0 && FDecim == 0) || FNewval) {
    FDisplay.Write_Display(QString::number(Value));
    FNewval = false;
    return;
  }
  double next = v;
  // The digit takes the sign of the number, so that -12 followed by 5 gives -120 - 5 = -125.
  const double digit = v < 0 ? -Value : Value;
  if (FDecim == 0) {
    next = v * 10 + digit;
  } else {
    // Digits finer than the largest divisor are ignored.
    if (FDecim > kMaxDecimalDivisor) return;
    next = v + digit / static_cast<double>(FDecim);
    // After 1 and the point FDecim is 10: the digit 2 adds 2/10, then 5 adds 5/100, giving 1.25.
    // The fifteenth fractional digit is the last one accepted.
    FDecim *= 10;
  }
  Show(next);
}

void Calculator_Core::Sign() {
  const QString d = FDisplay.Display();
  if (d.contains(QLatin1Char('-')))
    FDisplay.Write_Display(d.mid(1));
  else
    FDisplay.Write_Display(QLatin1Char('-') + d);
}

void Calculator_Core::Decimal_Point() {
  const QChar sep = Decimal_Separator();
  if (!FDisplay.Display().contains(sep)) FDisplay.Write_Display(FDisplay.Display() + sep);
  FDecim = 10;
  // After a result the point begins a new number: the display becomes 0 while FDecim stays 10, so
  // a following 5 gives 0.5.
  if (FNewval) FDisplay.Write_Display(QStringLiteral("0"));
  FNewval = false;
}

void Calculator_Core::Back() {
  // Deletes only while no operation is pending. Removing the last character turns 125 into 12 and
  // a single digit into an empty text, which the operators take as 0.
  if (FPrevop >= 0) return;
  QString t = Format_Number(FDisplay.Display_Value(), Number_Format::General, 0);
  t.chop(1);
  FDisplay.Write_Display(t);
}

void Calculator_Core::Key(int Tag) {
  // These keys end the entry of fractional digits. The point, tag 15, is not among them because it
  // starts that entry.
  if ((Tag >= 10 && Tag <= 14) || (Tag >= 16 && Tag <= 18) || Tag == 30 || Tag == 32) FDecim = 0;
  // A full display takes no more digits, signs or decimal points.
  if (((Tag >= 0 && Tag <= 9) || Tag == 14 || Tag == 15) && FDisplay.Max_Length() > 0 &&
      FDisplay.Display().size() == FDisplay.Max_Length())
    return;
  switch (Tag) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
      Digit(Tag);
      break;
    case 10:
      CalcAdd();
      break;
    case 11:
      CalcSubtract();
      break;
    case 12:
      CalcMultiply();
      break;
    case 13:
      CalcDivide();
      break;
    case 14:
      Sign();
      break;
    case 15:
      Decimal_Point();
      break;
    case 16:
    case 30:
    case 32:
      Clear();
      break;
    case 17:
      CalcResult();
      break;
    case 18:
      CalcPercent();
      break;
    case 31:
      Back();
      break;
    case 33:
      FMVal = 0;
      break;
    case 34:
      Show(FMVal);
      break;
    case 35:
      FMVal = Read_Display();
      break;
    case 36:
      FMVal = Read_Display() + FMVal;
      // A sum beyond the range of a double empties the memory instead of storing an infinity.
      if (!std::isfinite(static_cast<double>(FMVal))) FMVal = 0;
      break;
    case 37: {
      const double v = FDisplay.Display_Value();
      if (v >= 0)
        Show(std::sqrt(static_cast<long double>(v)));
      else
        FDisplay.Write_Display(kError);
      break;
    }
    case 38: {
      const double v = FDisplay.Display_Value();
      if (v != 0)
        Show(1.0L / v);
      else
        FDisplay.Write_Display(kError);
      break;
    }
    default:
      break;
  }
  // Reached by memory keys and unknown tags too, but not by a key turned away by the full display.
  FDisplay.Set_Modified();
}
