/*
 * Stores the colours a small button paints with and reports real changes. The colour and direction
 * setters store a value first and call OnChange afterwards, so a listener already sees the new
 * value; setting an equal value stays silent.
 */
#include "dropdowns/bars/zad_button_appearance.h"

#include "controls/popup_paint/drop_down_colors.h"

// The checked pair is shaded from literals equal to the default hot pair, so editing the hot
// defaults does not move it.
TZadButtonAppearance::TZadButtonAppearance()
    : FColorCheckedTo(Shade_Color(0xF9D2B2, -10, -10, 0)),
      FColorChecked(Shade_Color(0xF5F0E1, -10, -10, 0)),
      FFont(QStringLiteral("Tahoma")) {}

// Fires OnChange up to sixteen times, once for each setter whose value differs.
void TZadButtonAppearance::Assign(const TZadButtonAppearance& Source) {
  SetColor(Source.Color());
  SetColorTo(Source.ColorTo());
  SetColorHot(Source.ColorHot());
  SetColorHotTo(Source.ColorHotTo());
  SetColorDown(Source.ColorDown());
  SetColorDownTo(Source.ColorDownTo());
  SetColorChecked(Source.ColorChecked());
  SetColorCheckedTo(Source.ColorCheckedTo());
  SetColorDisabled(Source.ColorDisabled());
  SetColorDisabledTo(Source.ColorDisabledTo());
  SetBorderColor(Source.BorderColor());
  SetBorderColorHot(Source.BorderColorHot());
  SetBorderColorDown(Source.BorderColorDown());
  SetBorderColorChecked(Source.BorderColorChecked());
  SetBorderColorDisabled(Source.BorderColorDisabled());
  SetGradientHorizontal(Source.GradientHorizontal());
}

void TZadButtonAppearance::SetGradientHorizontal(bool Value) {
  if (FGradientHorizontal == Value) return;
  FGradientHorizontal = Value;
  Changed();
}

void TZadButtonAppearance::Set(TColor& Field, TColor Value) {
  if (Field == Value) return;
  Field = Value;
  Changed();
}

void TZadButtonAppearance::Changed() {
  if (OnChange) OnChange();
}
