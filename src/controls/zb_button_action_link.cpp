#include "controls/zb_button_action_link.h"

#include <QAction>
#include <QIcon>
#include <QPainter>

#include "controls/zb_button.h"

namespace {
// The size of an image from the action's image list: the icon's first size.
constexpr QSize kImageListSize(16, 16);
}  // namespace

TZbButtonActionLink::TZbButtonActionLink(TZbButton* Client, QAction* Action)
    : QObject(Client), FClient(Client), FAction(Action), FText(Action->text()) {
  FClient->Set_Caption(FText);
  FClient->Set_Hint(Action->toolTip());
  FClient->setEnabled(Action->isEnabled());
  Take_Image();
  connect(Action, &QAction::changed, this, &TZbButtonActionLink::Action_Changed);
}

bool TZbButtonActionLink::IsCaptionLinked() const { return FAction && FClient->Caption() == FText; }

void TZbButtonActionLink::Action_Changed() {
  if (!FAction) return;
  const bool caption_linked = IsCaptionLinked();  // as it was before this change
  FText = FAction->text();
  if (caption_linked) FClient->Set_Caption(FText);
  FClient->Set_Hint(FAction->toolTip());
  FClient->setEnabled(FAction->isEnabled());
  Take_Image();
}

void TZbButtonActionLink::Take_Image() {
  // A glyph the button already has (its own or an earlier image) stays.
  if (!FClient->Glyph().isNull() || FAction->icon().isNull()) return;
  const QList<QSize> sizes = FAction->icon().availableSizes();
  const QSize size = sizes.isEmpty() ? kImageListSize : sizes.front();
  QImage glyph(size, QImage::Format_RGB32);
  glyph.fill(QColor(0xFF, 0x00, 0xFF));  // the glyph's transparent colour
  {
    QPainter painter(&glyph);
    FAction->icon().paint(&painter, QRect(QPoint(0, 0), size));
  }
  FClient->Take_Action_Glyph(glyph);
}

void TZbButtonActionLink::Execute() {
  if (FAction) FAction->trigger();
}
