/*
 * Tests the state in a fixed order, with the disabled frame ahead of the colours and the flat look
 * last.
 */
#include "dropdowns/edit/edit_border_rule.h"

Edit_Border Choose_Edit_Border(const Edit_Border_State& S) {
  if (S.Enabled && !S.Flat && S.BorderColor == clNone && S.FocusBorderColor == clNone) return {};
  if (!S.Enabled && S.Themed && S.DisabledBorder) return {Edit_Border_Kind::Frame, 0xC0C0C0};
  if (S.BorderColor != clNone && (!S.Focused || S.FocusBorderColor == clNone))
    return {Edit_Border_Kind::Frame, S.BorderColor};
  if (S.FocusBorderColor != clNone) {
    if (S.Focused) return {Edit_Border_Kind::Frame, S.FocusBorderColor};
    // A focus colour without focus gives no border, even when Flat is set.
    return {};
  }
  if (S.Flat) return {Edit_Border_Kind::Flat, clNone};
  return {};
}
