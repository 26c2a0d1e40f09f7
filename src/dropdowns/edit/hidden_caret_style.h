#pragma once
// The application's style with a text caret of no width: a line edit under it
// shows no caret (the drop-down edit while typing into it is off).
#include <QProxyStyle>

class Hidden_Caret_Style : public QProxyStyle {
 public:
  Hidden_Caret_Style() = default;
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
};
