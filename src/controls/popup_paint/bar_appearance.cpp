/*
 * Copies the look of one popup bar onto another and passes change notices on to handlers. A cast
 * or kind check comes first, so a header never takes values from a footer. Most fields are stored
 * silently, while visibility goes through SetVisible and the button items through SetButtons, and
 * both can run handlers in the middle of a copy.
 */
#include "controls/popup_paint/bar_appearance.h"

void TDropDownBarAppearance::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  if (OnChange) OnChange();
}

void TDropDownBarAppearance::AssignColors(const TDropDownBarAppearance& Source) {
  if (!Same_Kind(Source)) return;
  ColorTo = Source.ColorTo;
  Color = Source.Color;
  BorderColor = Source.BorderColor;
  Font = Source.Font;
  FontColor = Source.FontColor;
  GradientHorizontal = Source.GradientHorizontal;
}

THeaderAppearance::THeaderAppearance(QObject* AOwner) : TDropDownBarAppearance(AOwner), FButtons(AOwner) {
  Font.setFamily(QStringLiteral("Tahoma"));
  // Capturing this is sound because FButtons is a member and the class cannot be copied.
  FButtons.OnChange = [this] { Buttons_Changed(); };
}

void THeaderAppearance::Assign(const TDropDownBarAppearance& Source) {
  const auto* s = dynamic_cast<const THeaderAppearance*>(&Source);
  if (!s || s == this) return;
  ColorTo = s->ColorTo;
  Color = s->Color;
  BorderColor = s->BorderColor;
  Caption = s->Caption;
  Font = s->Font;
  FontColor = s->FontColor;
  ImageIndex = s->ImageIndex;
  BorderWidth = s->BorderWidth;
  GradientHorizontal = s->GradientHorizontal;
  Height = s->Height;
  // May run OnChange at this point, when ButtonAlignment and the buttons still hold their old
  // values.
  SetVisible(s->Visible());
  ButtonAlignment = s->ButtonAlignment;
  // Fires OnButtonsChanged even when the items are equal, since the collection is rebuilt and not
  // compared.
  SetButtons(s->FButtons);
}

TFooterAppearance::TFooterAppearance(QObject* AOwner) : TDropDownBarAppearance(AOwner), FButtons(AOwner) {
  FButtons.OnChange = [this] { Buttons_Changed(); };
}

void TFooterAppearance::Assign(const TDropDownBarAppearance& Source) {
  const auto* s = dynamic_cast<const TFooterAppearance*>(&Source);
  if (!s || s == this) return;
  BorderColor = s->BorderColor;
  Color = s->Color;
  ColorTo = s->ColorTo;
  GradientHorizontal = s->GradientHorizontal;
  Font = s->Font;
  FontColor = s->FontColor;
  Caption = s->Caption;
  SizeGrip = s->SizeGrip;
  BorderWidth = s->BorderWidth;
  Height = s->Height;
  ImageIndex = s->ImageIndex;
  SetVisible(s->Visible());
  ButtonAlignment = s->ButtonAlignment;
  SetButtons(s->FButtons);
}
