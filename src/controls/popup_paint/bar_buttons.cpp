/*
 * Copies a button's values, using setters where a change may need notice.
 */
#include "controls/popup_paint/bar_buttons.h"

void THeaderButton::Assign(const THeaderButton& Source) {
  SetCaption(Source.Caption());
  ImageIndex = Source.ImageIndex;
  SetEnabled(Source.Enabled());
  SetWidth(Source.Width());
  SetHeight(Source.Height());
}
