#pragma once
// The view's reach walked afresh from the sizes a grid reports, and what is
// wrong with its top row, left column and scroll bars against it: the first
// scrolled line lies between the fixed ones and the highest one with which
// the lines to the end fill the room, and each bar stands on it with that
// range.
#include <QScrollBar>
#include <QString>
#include <algorithm>
#include <functional>

#include "grid/core/floating_footer.h"
#include "grid/core/zad_irurur_oziz.h"

namespace view_and_bars {

inline int Highest_First(int count, int fixed, int room, const std::function<int(int)>& size) {
  int sum = 0, i = count - 1;
  while (i >= fixed && sum + size(i) <= room) sum += size(i--);
  return std::max(fixed, std::min(i + 1, count - 1));
}

// The room under the fixed rows, less what a search panel or a footer
// panel covers at the bottom.
inline int Row_Room(TZadIrururOziz& g) {
  int room = g.viewport()->height() - g.SearchPanelHeight();
  for (int r = 0; r < g.FixedRows(); ++r) room -= g.RowHeights(r);
  const TFloatingFooter& footer = g.FloatingFooter();
  if (footer.Visible() && footer.FooterStyle() != fsFixedLastRow) room -= footer.Height();
  return room;
}

inline int Max_Top(TZadIrururOziz& g) {
  return Highest_First(g.RowCount(), g.FixedRows(), Row_Room(g), [&](int r) { return g.RowHeights(r); });
}

inline int Max_Left(TZadIrururOziz& g) {
  int room = g.viewport()->width();
  for (int c = 0; c < g.FixedCols(); ++c) room -= g.ColWidths(c);
  return Highest_First(g.ColCount(), g.FixedCols(), room, [&](int c) { return g.ColWidths(c); });
}

// Empty when the view and the bars agree.
inline QString Fault(TZadIrururOziz& g) {
  const auto line = [](const char* what, int first, int fixed, int max, const QScrollBar* bar) -> QString {
    if (first < fixed || first > max)
      return QStringLiteral("%1 %2 outside [%3, %4]").arg(QLatin1String(what)).arg(first).arg(fixed).arg(max);
    if (bar->value() != first || bar->minimum() != fixed || bar->maximum() != max)
      return QStringLiteral("%1 %2 in [%3, %4], its bar %5 in [%6, %7]")
          .arg(QLatin1String(what))
          .arg(first)
          .arg(fixed)
          .arg(max)
          .arg(bar->value())
          .arg(bar->minimum())
          .arg(bar->maximum());
    return {};
  };
  const QString rows = line("top row", g.TopRow(), g.FixedRows(), Max_Top(g), g.verticalScrollBar());
  return rows.isEmpty() ? line("left column", g.LeftCol(), g.FixedCols(), Max_Left(g), g.horizontalScrollBar()) : rows;
}

}  // namespace view_and_bars
