/*
 * Answers 0 for the text cursor's width and passes other metrics to QProxyStyle.
 */
#include "dropdowns/edit/hidden_caret_style.h"

int Hidden_Caret_Style::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  if (metric == PM_TextCursorWidth) return 0;
  return QProxyStyle::pixelMetric(metric, option, widget);
}
