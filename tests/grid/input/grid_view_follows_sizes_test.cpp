// The top row, the left column and the scroll bars after every road that
// changes row heights, column widths, counts or fixed lines: the view keeps
// no blank stretch past the last row (column), the thumbs stand where the
// view is, and a view that moved says so.
#include <QtTest>
#include <functional>
#include <random>

#include "grid/core/zad_irurur_oziz.h"
#include "grid/filter/filter_collection.h"
#include "view_and_bars.h"

namespace {

constexpr int Rows = 80, Cols = 14, Key_Col = 2;

using view_and_bars::Max_Left;
using view_and_bars::Max_Top;
using view_and_bars::Fault;

// Rows and columns of varied sizes in a shown grid of a few lines' room.
void Fill(TZadIrururOziz& g, std::mt19937& dice) {
  g.SetColCount(Cols);
  g.SetRowCount(Rows);
  g.SetFixedRows(1);
  g.SetFixedCols(1);
  // Set before any scrolling: new options bring the current cell into view.
  g.SetOptions(g.Options() | goRowSizing);
  for (int c = 0; c < Cols; ++c) g.SetColWidths(c, 30 + int(dice() % 60));
  for (int r = 0; r < Rows; ++r) {
    g.SetRowHeights(r, 12 + int(dice() % 40));
    g.SetCellEx(1, r, QStringLiteral("r%1").arg(dice() % 1000, 3, 10, QLatin1Char('0')));
    g.SetCellEx(Key_Col, r, QStringLiteral("k%1").arg(dice() % 4));
  }
}

// The grid clamps a top row past the last one into reach.
void Scroll_To_End(TZadIrururOziz& g) {
  g.SetTopRow(g.RowCount() - 1);
  g.SetLeftCol(g.ColCount() - 1);
}

void Scroll_To_Middle(TZadIrururOziz& g) {
  g.SetTopRow(g.RowCount() / 2);
  g.SetLeftCol(g.ColCount() / 2);
}

int Pick(std::mt19937& dice, int low, int high) { return high <= low ? low : low + int(dice() % unsigned(high - low + 1)); }

// A row near the end (most of the roads are felt there when scrolled to it).
int Row_Near_End(TZadIrururOziz& g, std::mt19937& dice) {
  return Pick(dice, std::max(g.FixedRows(), g.RowCount() - 8), g.RowCount() - 1);
}
int Col_Near_End(TZadIrururOziz& g, std::mt19937& dice) {
  return Pick(dice, std::max(g.FixedCols(), g.ColCount() - 4), g.ColCount() - 1);
}

void Drag_Row_Border(TZadIrururOziz& g, int r, int by) {
  const int bottom = g.UnclippedCellRect(0, r).Bottom;
  auto send = [&](QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(p), g.viewport()->mapToGlobal(QPointF(p)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(g.viewport(), &event);
  };
  const QPoint border(5, bottom);
  send(QEvent::MouseButtonPress, border, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseMove, border + QPoint(0, by / 2), Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseMove, border + QPoint(0, by), Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, border + QPoint(0, by), Qt::LeftButton, Qt::NoButton);
}

struct Road {
  const char* name;
  std::function<void(TZadIrururOziz&, std::mt19937&)> run;
};

// Every road that changes what the view's reach depends on. A road added
// here runs in each test below.
const std::vector<Road>& Roads() {
  static const std::vector<Road> roads{
      {"rows near the end taller",
       [](TZadIrururOziz& g, std::mt19937& d) {
         for (int r = std::max(g.FixedRows(), g.RowCount() - 4); r < g.RowCount(); ++r)
           g.SetRowHeights(r, g.RowHeights(r) + Pick(d, 10, 90));
       }},
      {"a row near the end shorter",
       [](TZadIrururOziz& g, std::mt19937& d) { g.SetRowHeights(Row_Near_End(g, d), Pick(d, 0, 10)); }},
      {"default row height", [](TZadIrururOziz& g, std::mt19937& d) { g.SetDefaultRowHeight(Pick(d, 8, 70)); }},
      {"columns near the end wider",
       [](TZadIrururOziz& g, std::mt19937& d) {
         for (int c = std::max(g.FixedCols(), g.ColCount() - 3); c < g.ColCount(); ++c)
           g.SetColWidths(c, g.ColWidths(c) + Pick(d, 20, 150));
       }},
      {"a column near the end narrower",
       [](TZadIrururOziz& g, std::mt19937& d) { g.SetColWidths(Col_Near_End(g, d), Pick(d, 0, 12)); }},
      {"default column width", [](TZadIrururOziz& g, std::mt19937& d) { g.SetDefaultColWidth(Pick(d, 10, 160)); }},
      {"sorted (heights go with their rows)",
       [](TZadIrururOziz& g, std::mt19937& d) { g.SortByColumn(d() % 2 ? 1 : Key_Col); }},
      {"a row's height moved",
       [](TZadIrururOziz& g, std::mt19937& d) {
         g.Move_Row_Height(Pick(d, g.FixedRows(), g.RowCount() / 2), Row_Near_End(g, d));
       }},
      {"a row's height deleted",
       [](TZadIrururOziz& g, std::mt19937& d) {
         const int r = Row_Near_End(g, d);
         g.Set_Past_End_Height(g.RowCount(), Pick(d, 60, 120));
         g.Delete_Row_Height(r);
       }},
      {"rows hidden",
       [](TZadIrururOziz& g, std::mt19937& d) {
         const int r = g.RealRowIndex(Row_Near_End(g, d));
         g.HideRows(r, r + Pick(d, 0, 3));
       }},
      {"rows shown",
       [](TZadIrururOziz& g, std::mt19937&) {
         if (!g.FilterActive()) g.UnHideRowsAll();
       }},
      {"filter on or off",
       [](TZadIrururOziz& g, std::mt19937& d) {
         if (g.FilterActive() || g.NumNodes() > 0) {
           g.SetFilterActive(false);
           return;
         }
         g.Filter().Clear();
         TFilterData* condition = g.Filter().Add();
         condition->SetColumn(Key_Col);
         condition->SetCondition(QStringLiteral("!k%1").arg(d() % 4));
         g.SetFilterActive(true);
       }},
      {"grouped, contracted, expanded, ungrouped",
       [](TZadIrururOziz& g, std::mt19937& d) {
         if (g.FilterActive()) return;
         if (g.NumNodes() == 0) {
           g.Group(Key_Col);
           g.ContractAll();
         } else if (d() % 2) {
           g.ExpandAll();
         } else {
           g.UnGroup();
         }
       }},
      {"fixed rows", [](TZadIrururOziz& g, std::mt19937& d) { g.SetFixedRows(Pick(d, 0, 4)); }},
      {"fixed columns", [](TZadIrururOziz& g, std::mt19937& d) { g.SetFixedCols(Pick(d, 0, 3)); }},
      {"row count",
       [](TZadIrururOziz& g, std::mt19937& d) {
         if (g.NumNodes() == 0) g.SetRowCount(Pick(d, 2, Rows + 10));
       }},
      {"column count", [](TZadIrururOziz& g, std::mt19937& d) { g.SetColCount(Pick(d, 2, Cols + 4)); }},
      {"rows put in and taken out",
       [](TZadIrururOziz& g, std::mt19937& d) {
         const int r = Row_Near_End(g, d);
         if (d() % 2)
           g.InsertRows(r, Pick(d, 1, 4));
         else
           g.RemoveRows(r, Pick(d, 1, 4));
       }},
      {"columns put in and taken out",
       [](TZadIrururOziz& g, std::mt19937& d) {
         const int c = Col_Near_End(g, d);
         if (d() % 2)
           g.InsertCols(c, Pick(d, 1, 3));
         else if (g.ColCount() > 3)
           g.RemoveCols(c, 1);
       }},
      {"a tall row moved to the end",
       [](TZadIrururOziz& g, std::mt19937& d) {
         const int from = Pick(d, g.FixedRows(), g.RowCount() - 1);
         g.SetRowHeights(from, Pick(d, 80, 150));
         g.MoveRow(from, Row_Near_End(g, d));
       }},
      {"rows of one height moved among themselves",
       [](TZadIrururOziz& g, std::mt19937& d) {
         const int first = std::max(g.FixedRows(), g.RowCount() - 6), height = Pick(d, 20, 60);
         for (int r = first; r < g.RowCount(); ++r) g.SetRowHeights(r, height);
         g.MoveRow(first, g.RowCount() - 1);
       }},
      {"a tall row moved from far above to the end",
       [](TZadIrururOziz& g, std::mt19937& d) {
         g.SetRowHeights(g.FixedRows(), Pick(d, 100, 150));
         g.MoveRow(g.FixedRows(), g.RowCount() - 1);
       }},
      {"rows moved",
       [](TZadIrururOziz& g, std::mt19937& d) {
         const int count = Pick(d, 1, 3), from = Pick(d, g.FixedRows(), g.RowCount() - count - 1);
         if (from < g.FixedRows()) return;
         // Now and then rows of one height (the usual case), else a tall one among them.
         if (d() % 2)
           g.SetRowHeights(from, Pick(d, 80, 150));
         else
           for (int r = from; r < g.RowCount(); ++r) g.SetRowHeights(r, g.RowHeights(from));
         g.MoveRows(from, std::max(g.FixedRows(), g.RowCount() - count), count);
       }},
      {"rows swapped",
       [](TZadIrururOziz& g, std::mt19937& d) {
         g.SwapRows(Pick(d, g.FixedRows(), g.RowCount() - 1), Row_Near_End(g, d));
       }},
      {"a wide column moved to the end",
       [](TZadIrururOziz& g, std::mt19937& d) {
         const int from = Pick(d, g.FixedCols(), g.ColCount() - 1);
         g.SetColWidths(from, Pick(d, 150, 260));
         g.MoveColumn(from, Col_Near_End(g, d));
       }},
      {"a row's border dragged",
       [](TZadIrururOziz& g, std::mt19937& d) {
         if (g.FixedCols() == 0) g.SetFixedCols(1);
         Drag_Row_Border(g, std::min(g.RowCount() - 1, g.TopRow() + 1), Pick(d, 30, 120));
       }},
      {"the last column stretched",
       [](TZadIrururOziz& g, std::mt19937&) {
         g.ColumnSize().SetStretch(true);
         g.ColumnSize().SetStretchColumn(-1);
         g.StretchColumnWidth(-1);
         g.ColumnSize().SetStretch(false);
       }},
      {"zoomed", [](TZadIrururOziz& g, std::mt19937& d) { g.Zoom(d() % 2 ? 2 : -2); }},
      {"the grid resized",
       [](TZadIrururOziz& g, std::mt19937& d) { g.resize(Pick(d, 150, 520), Pick(d, 110, 420)); }},
  };
  return roads;
}

// The road played on the grid: the view and its bars agree at once and once
// the bars settled, and a view that moved told its watchers.
QString After(TZadIrururOziz& g, const Road& road, std::mt19937& dice) {
  int told = 0;
  const auto watch = QObject::connect(&g, &Platform_Grid::TopLeftChangedSignal, [&] { ++told; });
  const int top = g.TopRow(), left = g.LeftCol();
  road.run(g, dice);
  QString fault = Fault(g);
  if (fault.isEmpty() && (g.TopRow() != top || g.LeftCol() != left) && told == 0)
    fault = QStringLiteral("the view moved from (%1, %2) to (%3, %4) untold")
                .arg(left)
                .arg(top)
                .arg(g.LeftCol())
                .arg(g.TopRow());
  // Bars coming or going resize the viewport.
  QCoreApplication::processEvents();
  if (fault.isEmpty()) fault = Fault(g);
  QObject::disconnect(watch);
  return fault.isEmpty() ? fault : QStringLiteral("after \"%1\": %2").arg(QLatin1String(road.name), fault);
}

void Show(TZadIrururOziz& g) {
  g.resize(360, 260);
  g.show();
  QVERIFY(QTest::qWaitForWindowExposed(&g));
}

}  // namespace

class GridViewFollowsSizesTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The rows at the end grow while the grid is scrolled to its end: the
  // view stays where it was, the bar's end moves on and its thumb stays
  // where the view is; shrinking back, the view follows the bar's end
  // (before, the top row stayed past it, a blank stretch under the last
  // row and the thumb elsewhere).
  void rows_growing_and_shrinking_at_the_end() {
    TZadIrururOziz g;
    g.SetRowCount(40);
    g.SetColCount(4);
    Show(g);
    Scroll_To_End(g);
    const int end_before = g.TopRow();
    QVERIFY(end_before > g.FixedRows());
    for (int r = g.RowCount() - 3; r < g.RowCount(); ++r) g.SetRowHeights(r, 70);
    QCOMPARE(Fault(g), QString());
    QCOMPARE(g.TopRow(), end_before);
    QVERIFY(Max_Top(g) > end_before);
    QCOMPARE(g.verticalScrollBar()->value(), g.TopRow());
    QCOMPARE(g.verticalScrollBar()->maximum(), Max_Top(g));
    Scroll_To_End(g);
    // The rows shrinking back leave no blank stretch under the last row.
    for (int r = g.RowCount() - 3; r < g.RowCount(); ++r) g.SetRowHeights(r, 10);
    QCOMPARE(Fault(g), QString());
    QCOMPARE(g.TopRow(), Max_Top(g));
  }

  // Each road once, on a grid scrolled to its end and one scrolled to the
  // middle.
  void each_road_leaves_the_view_and_bars_agreeing_data() {
    QTest::addColumn<int>("road");
    QTest::addColumn<bool>("at_end");
    for (int i = 0; i < int(Roads().size()); ++i)
      for (const bool at_end : {true, false})
        QTest::addRow("%s, %s", Roads()[size_t(i)].name, at_end ? "at the end" : "in the middle") << i << at_end;
  }
  void each_road_leaves_the_view_and_bars_agreeing() {
    QFETCH(int, road);
    QFETCH(bool, at_end);
    for (unsigned seed = 1; seed <= 6; ++seed) {
      std::mt19937 dice(seed);
      TZadIrururOziz g;
      Fill(g, dice);
      Show(g);
      at_end ? Scroll_To_End(g) : Scroll_To_Middle(g);
      QCOMPARE(Fault(g), QString());
      if (at_end) QCOMPARE(g.TopRow(), Max_Top(g));
      const QString fault = After(g, Roads()[size_t(road)], dice);
      QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("seed %1 %2").arg(seed).arg(fault)));
    }
  }

  // Roads one after another in random order, the grid scrolled back to its
  // end (or middle) now and then.
  void random_roads_keep_the_view_and_bars_agreeing_data() {
    QTest::addColumn<bool>("at_end");
    QTest::newRow("scrolled to the end") << true;
    QTest::newRow("scrolled to the middle") << false;
  }
  void random_roads_keep_the_view_and_bars_agreeing() {
    QFETCH(bool, at_end);
    const std::vector<Road>& roads = Roads();
    for (unsigned seed = 1; seed <= 12; ++seed) {
      std::mt19937 dice(seed * 7919u + (at_end ? 1 : 0));
      TZadIrururOziz g;
      Fill(g, dice);
      Show(g);
      QStringList played;
      for (int step = 0; step < 60; ++step) {
        if (step % 4 == 0) at_end ? Scroll_To_End(g) : Scroll_To_Middle(g);
        const Road& road = roads[dice() % roads.size()];
        played << QLatin1String(road.name);
        const QString fault = After(g, road, dice);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("seed %1, steps %2: %3")
                                                 .arg(seed)
                                                 .arg(played.join(QStringLiteral(" | ")), fault)));
      }
    }
  }
};

QTEST_MAIN(GridViewFollowsSizesTest)
#include "grid_view_follows_sizes_test.moc"
