/*
 * Gives the appearance its starting colours and font and carries out the shared write path of the
 * colour setters. A write reaches Set, which stores a differing value and then calls Changed.
 * Assign goes through the same setters, so a single call can send several notices, or none when
 * the colours they cover already match.
 */
#include "dropdowns/calculator/button_appearance.h"

#include "controls/popup_paint/drop_down_colors.h"

TButtonAppearance::TButtonAppearance()
    : FColorCheckedTo(Shade_Color(0xF9D2B2, -10, -10, 0)),
      FColorDisabled(Shade_Color(0xFFFFFF, -5, -5, -5)),
      FColorDisabledTo(FColorDisabled),
      FColorChecked(Shade_Color(0xF5F0E1, -10, -10, 0)) {
  FFont.setPointSize(10);
  FFont.setBold(true);
}

void TButtonAppearance::Set(TColor& Field, TColor Value) {
  // The early return spares the listener a notice, and so a repaint, when a colour is written
  // again unchanged.
  if (Field == Value) return;
  Field = Value;
  Changed();
}

void TButtonAppearance::Changed() {
  if (OnChange) OnChange();
}

// OnChange is not copied, so the target keeps its own listener.
void TButtonAppearance::Assign(const TButtonAppearance& Source) {
  SetBorderColor(Source.FBorderColor);
  SetBorderColorHot(Source.FBorderColorHot);
  SetBorderColorDown(Source.FBorderColorDown);
  SetBorderColorChecked(Source.FBorderColorChecked);
  SetColor(Source.FColor);
  SetColorTo(Source.FColorTo);
  SetColorDown(Source.FColorDown);
  SetColorDownTo(Source.FColorDownTo);
  SetColorHot(Source.FColorHot);
  SetColorHotTo(Source.FColorHotTo);
  SetColorCheckedTo(Source.FColorCheckedTo);
  SetColorDisabled(Source.FColorDisabled);
  SetColorDisabledTo(Source.FColorDisabledTo);
  SetColorChecked(Source.FColorChecked);
  FShineColor = Source.FShineColor;
  FGlowColorHot = Source.FGlowColorHot;
  FGlowColorDown = Source.FGlowColorDown;
  FFont = Source.FFont;
  SetTextColor(Source.FTextColor);
  SetSpecialTextColor(Source.FSpecialTextColor);
}
