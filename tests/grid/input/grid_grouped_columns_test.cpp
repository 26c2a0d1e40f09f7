// Column operations on a grouped or sub-grouped grid: every key comes back
// with its row at UnGroup / SubUnGroup whatever column moved, left or was
// cut, including column 1 (the captions' value column) and the sub-group
// column with the column right of it (the sub-captions' value column).
// A sort of a grouped grid keeps each caption over its own rows, and a
// hidden row stays in its group while groups come and go; a swap of two
// columns takes every per-column state along.
#include <QtTest>
#include <functional>

#include "grid/core/zad_irurur_oziz.h"

namespace {

// Rows r1..r6 under a fixed row; columns: fixed, name, value, key, sub, x.
const QStringList Keys = {"B", "A", "C", "A", "B", "C"};

struct Grouped_Grid {
  TZadIrururOziz grid;
  Grouped_Grid() {
    grid.SetColCount(6);
    grid.SetRowCount(7);
    grid.SetFixedCols(1);
    for (int r = 1; r <= 6; ++r) {
      grid.SetCellEx(0, r, QStringLiteral("n%1").arg(r));
      grid.SetCellEx(1, r, QStringLiteral("r%1").arg(r));
      grid.SetCellEx(2, r, QStringLiteral("v%1").arg(r));
      grid.SetCellEx(3, r, Keys[r - 1]);
      grid.SetCellEx(4, r, r % 2 ? QStringLiteral("s1") : QStringLiteral("s0"));
      grid.SetCellEx(5, r, QStringLiteral("x%1").arg(r));
    }
  }
  // The shown row named n<k>, -1 when none shows it.
  int Shown(int k) {
    for (int r = grid.FixedRows(); r < grid.RowCount(); ++r)
      if (grid.GetCellEx(0, r) == QStringLiteral("n%1").arg(k)) return r;
    return -1;
  }
  // Every row back in the grid, flat, in name order, with all its columns.
  QStringList All(int Cols) {
    if (grid.GroupColumn() > 0) grid.UnGroup();
    grid.UnHideRowsAll();
    grid.SetColCount(Cols);
    QStringList rows;
    for (int k = 1; k <= 6; ++k) {
      const int r = Shown(k);
      QStringList cells;
      for (int c = 1; c < grid.ColCount(); ++c) cells << (r < 0 ? QStringLiteral("?") : grid.GetCellEx(c, r));
      rows << cells.join('|');
    }
    return rows;
  }
};

// The rows as they started, shaped by Shape.
QStringList Expected(const std::function<QStringList(QStringList)>& Shape) {
  QStringList rows;
  for (int r = 1; r <= 6; ++r)
    rows << Shape({QStringLiteral("r%1").arg(r), QStringLiteral("v%1").arg(r), Keys[r - 1],
                   r % 2 ? QStringLiteral("s1") : QStringLiteral("s0"), QStringLiteral("x%1").arg(r)})
                .join('|');
  return rows;
}

QStringList Same(QStringList c) { return c; }

using Steps = std::function<void(Grouped_Grid&)>;
using Shape = std::function<QStringList(QStringList)>;

}  // namespace

class Grouped_Columns_Test : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void column_operation_while_grouped_data() {
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<Shape>("shape");
    QTest::addColumn<int>("cols");
    auto row = [](const char* name, Steps steps, Shape shape, int cols) {
      QTest::newRow(name) << steps << shape << cols;
    };
    // Grouped on the key (column 3): name, value, sub, x are columns 1..4.
    auto grouped = [](Steps then) {
      return Steps([then](Grouped_Grid& g) {
        g.grid.Group(3);
        then(g);
      });
    };
    row("RemoveCols of column 1", grouped([](Grouped_Grid& g) { g.grid.RemoveCols(1, 1); }),
        [](QStringList c) { return c.removeAt(0), c; }, 5);
    row("RemoveCols of columns 1 and 2", grouped([](Grouped_Grid& g) { g.grid.RemoveCols(1, 2); }),
        [](QStringList c) { return c.mid(2); }, 4);
    row("InsertCols at column 1", grouped([](Grouped_Grid& g) { g.grid.InsertCols(1, 1); }),
        [](QStringList c) { return c.prepend(QString()), c; }, 7);
    row("MoveColumn of column 1", grouped([](Grouped_Grid& g) { g.grid.MoveColumn(1, 3); }),
        [](QStringList c) { return c.move(0, 3), c; }, 6);
    row("MoveColumn onto column 1", grouped([](Grouped_Grid& g) { g.grid.MoveColumn(4, 1); }),
        [](QStringList c) { return c.move(4, 0), c; }, 6);
    row("SwapColumns of column 1", grouped([](Grouped_Grid& g) { g.grid.SwapColumns(1, 2); }),
        [](QStringList c) { return c.swapItemsAt(0, 1), c; }, 6);
    row("MergeCols into column 1", grouped([](Grouped_Grid& g) { g.grid.MergeCols(1, 2, QStringLiteral("+")); }),
        [](QStringList c) { return c[0] += '+' + c.takeAt(1), c; }, 5);
    row("MergeCols of column 1 into another",
        grouped([](Grouped_Grid& g) { g.grid.MergeCols(2, 1, QStringLiteral("+")); }),
        [](QStringList c) {
          const QString name = c.takeAt(0);
          return c[0] += '+' + name, c;
        },
        5);
    row("a ColCount cut over the group column's place",
        Steps([](Grouped_Grid& g) {
          g.grid.Group(4);
          g.grid.SetColCount(3);
        }),
        Same, 6);
    row("RemoveCols of column 1 while grouped on column 1",
        Steps([](Grouped_Grid& g) {
          g.grid.Group(1);
          g.grid.RemoveCols(1, 1);
        }),
        [](QStringList c) { return c.removeAt(1), c; }, 5);
    // Sub-grouped on the sub (column 3 once grouped), its captions' value
    // in column 4.
    auto sub_grouped = [](Steps then) {
      return Steps([then](Grouped_Grid& g) {
        g.grid.Group(3);
        g.grid.SubGroup(3);
        then(g);
      });
    };
    row("RemoveCols of the sub-group column", sub_grouped([](Grouped_Grid& g) { g.grid.RemoveCols(3, 1); }),
        [](QStringList c) { return c.removeAt(3), c; }, 5);
    row("RemoveCols of the sub-captions' value column",
        sub_grouped([](Grouped_Grid& g) { g.grid.RemoveCols(4, 1); }),
        [](QStringList c) { return c.removeAt(4), c; }, 5);
    row("RemoveCols of column 1 while sub-grouped", sub_grouped([](Grouped_Grid& g) { g.grid.RemoveCols(1, 1); }),
        [](QStringList c) { return c.removeAt(0), c; }, 5);
    row("InsertCols between the sub-group column and its value column",
        sub_grouped([](Grouped_Grid& g) { g.grid.InsertCols(4, 1); }),
        [](QStringList c) { return c.insert(4, QString()), c; }, 7);
    row("InsertCols before the sub-group column", sub_grouped([](Grouped_Grid& g) { g.grid.InsertCols(1, 2); }),
        [](QStringList c) { return c.insert(0, QString()), c.insert(0, QString()), c; }, 8);
    row("MoveColumn of the sub-group column", sub_grouped([](Grouped_Grid& g) { g.grid.MoveColumn(3, 1); }),
        [](QStringList c) { return c.move(3, 0), c; }, 6);
    row("MoveColumn of the sub-group column to the last place",
        sub_grouped([](Grouped_Grid& g) { g.grid.MoveColumn(3, 4); }),
        [](QStringList c) { return c.swapItemsAt(3, 4), c; }, 6);
    row("SwapColumns of the sub-group column and its value column",
        sub_grouped([](Grouped_Grid& g) { g.grid.SwapColumns(3, 4); }),
        [](QStringList c) { return c.swapItemsAt(3, 4), c; }, 6);
    row("MergeCols of the sub-group column into another",
        sub_grouped([](Grouped_Grid& g) { g.grid.MergeCols(2, 3, QStringLiteral("+")); }),
        [](QStringList c) { return c[1] += '+' + c.takeAt(3), c; }, 5);
    row("MergeCols into the sub-group column",
        sub_grouped([](Grouped_Grid& g) { g.grid.MergeCols(3, 4, QStringLiteral("+")); }),
        [](QStringList c) { return c[3] += '+' + c.takeAt(4), c; }, 5);
    row("a ColCount cut of the sub-group column", sub_grouped([](Grouped_Grid& g) { g.grid.SetColCount(3); }),
        Same, 6);
    row("a row hidden, then column 1 removed",
        sub_grouped([](Grouped_Grid& g) {
          g.grid.HideRow(g.grid.RealRowIndex(g.Shown(4)));
          g.grid.RemoveCols(1, 1);
        }),
        [](QStringList c) { return c.removeAt(0), c; }, 5);
    row("a group contracted, then the sub-group column moved",
        sub_grouped([](Grouped_Grid& g) {
          g.grid.ContractNode(g.grid.RealRowIndex(g.grid.FixedRows()));
          g.grid.MoveColumn(3, 1);
        }),
        [](QStringList c) { return c.move(3, 0), c; }, 6);
    row("two operations in a row",
        sub_grouped([](Grouped_Grid& g) {
          g.grid.InsertCols(4, 1);
          g.grid.RemoveCols(1, 1);
          g.grid.SubUnGroup(2);
        }),
        [](QStringList c) { return c.removeAt(0), c.insert(3, QString()), c; }, 6);
  }

  void column_operation_while_grouped() {
    QFETCH(Steps, steps);
    QFETCH(Shape, shape);
    QFETCH(int, cols);
    Grouped_Grid g;
    steps(g);
    QCOMPARE(g.All(cols), Expected(shape));
  }

  void captions_keep_their_value_in_place_data() {
    QTest::addColumn<bool>("merged");
    QTest::newRow("captions as they are") << false;
    QTest::newRow("captions merged over the row") << true;
  }

  void captions_keep_their_value_in_place() {
    // A caption shows its group's value in column 1, a sub-caption in the
    // column right of its sub-group column, after the columns moved; a
    // merged caption is merged from there to the last column again.
    QFETCH(bool, merged);
    Grouped_Grid g;
    TZadIrururOziz& grid = g.grid;
    grid.Grouping().SetMergeHeader(merged);
    grid.Group(3);
    grid.SubGroup(3);
    grid.RemoveCols(1, 1);
    grid.InsertCols(3, 1);
    grid.MoveColumn(1, 4);
    // value, sub, new, x became sub, new, x, value: the sub column is 1.
    const int caption = grid.FixedRows(), last = grid.ColCount() - 1;
    QVERIFY(grid.IsNode(caption));
    QCOMPARE(grid.GetCellEx(1, caption), QStringLiteral("A"));
    QVERIFY(grid.IsNode(caption + 1));
    QCOMPARE(grid.GetCellEx(2, caption + 1), QStringLiteral("s0"));
    if (merged) {
      QCOMPARE(grid.BaseCell(last, caption), QPoint(1, caption));
      QCOMPARE(grid.BaseCell(last, caption + 1), QPoint(2, caption + 1));
      QCOMPARE(grid.CellSpan(1, caption).x(), last - 1);
    } else {
      for (int c = 2; c <= last; ++c) QCOMPARE(grid.GetCellEx(c, caption), QString());
      QCOMPARE(grid.GetCellEx(3, caption + 1), QString());
      QCOMPARE(grid.GetCellEx(4, caption + 1), QString());
    }
    QCOMPARE(g.All(6), Expected([](QStringList c) { return c.removeAt(0), c.move(0, 3), c.insert(2, QString()), c; }));
  }

  void sort_keeps_captions_over_their_rows_data() {
    QTest::addColumn<bool>("sub");
    QTest::addColumn<bool>("indexed");
    QTest::addColumn<bool>("hide");
    QTest::addColumn<bool>("ascending");
    QTest::newRow("QSort, grouped") << false << false << false << false;
    QTest::newRow("QSortIndexed, grouped") << false << true << false << false;
    QTest::newRow("QSort, sub-grouped") << true << false << false << false;
    // The hidden row counts in its group's span, not among its shown rows.
    QTest::newRow("QSort, a group's row hidden") << false << false << true << true;
    QTest::newRow("QSortGroup, a group's row hidden") << false << false << true << false;
  }

  void sort_keeps_captions_over_their_rows() {
    QFETCH(bool, sub);
    QFETCH(bool, indexed);
    QFETCH(bool, hide);
    QFETCH(bool, ascending);
    Grouped_Grid g;
    TZadIrururOziz& grid = g.grid;
    grid.Group(3);
    if (sub) grid.SubGroup(3);
    // Group B shows n5 alone.
    if (hide) grid.HideRow(grid.RealRowIndex(g.Shown(1)));
    const TSortDirection direction = ascending ? sdAscending : sdDescending;
    // On the value column.
    if (indexed) {
      grid.SortIndexes().Clear();
      grid.SortIndexes().AddIndex(2, ascending);
      grid.QSortIndexed();
    } else if (hide && !ascending) {
      grid.SortSettings().Column = 2;
      grid.SortSettings().Direction = sdAscending;
      grid.QSortGroup();
      ascending = true;
    } else {
      grid.Sort(2, direction);
    }
    // Each caption's value is the key of every row below it up to the next
    // caption, and the rows of a group stand in descending order.
    QString key, previous;
    for (int r = grid.FixedRows(); r < grid.RowCount(); ++r) {
      if (grid.IsNode(r)) {
        const bool sub_caption = grid.GetCellEx(1, r).isEmpty();
        if (!sub_caption) key = grid.GetCellEx(1, r);
        previous.clear();
        continue;
      }
      const int k = grid.GetCellEx(0, r).mid(1).toInt();
      QVERIFY2(k > 0, qPrintable(QStringLiteral("row %1 is no data row").arg(r)));
      QCOMPARE(Keys[k - 1], key);
      const QString value = grid.GetCellEx(2, r);
      if (!previous.isEmpty())
        QVERIFY2(ascending ? value > previous : value < previous, qPrintable(value + " after " + previous));
      previous = value;
    }
    QCOMPARE(g.All(6), Expected(Same));
  }

  void hidden_row_stays_in_its_group_data() {
    QTest::addColumn<Steps>("steps");
    // n4 (key A) is hidden.
    QTest::newRow("hidden while sub-grouped, SubUnGroup") << Steps([](Grouped_Grid& g) {
      g.grid.Group(5);
      g.grid.SubGroup(2);
      g.grid.HideRow(g.grid.RealRowIndex(g.Shown(4)));
      g.grid.SubUnGroup(2);
    });
  }

  void hidden_row_stays_in_its_group() {
    QFETCH(Steps, steps);
    Grouped_Grid g;
    steps(g);
    QCOMPARE(g.All(6), Expected(Same));
  }

  void swap_takes_every_column_state() {
    Grouped_Grid g;
    TZadIrururOziz& grid = g.grid;
    for (int c = 1; c < 6; ++c) grid.SetColWidths(c, 40 + 10 * c);
    grid.IgnoreColumns().Add(2);
    grid.HideColumn(2);
    QCOMPARE(grid.ColCount(), 5);
    grid.SwapColumns(2, 3);
    // The key column shows where the value column stood; the value column
    // stays hidden, now at 3.
    QVERIFY(!grid.IsHiddenColumn(2));
    QVERIFY(grid.IsHiddenColumn(3));
    QCOMPARE(grid.ColCount(), 5);
    QCOMPARE(grid.GetCellEx(2, 1), QStringLiteral("B"));
    QCOMPARE(grid.GetAllColWidths(2), 70);
    QCOMPARE(grid.GetAllColWidths(3), 60);
    QVERIFY(grid.IsIgnoredColumn(3));
    QVERIFY(!grid.IsIgnoredColumn(2));
    grid.UnHideColumnsAll();
    QCOMPARE(grid.ColCount(), 6);
    QCOMPARE(grid.GetCellEx(3, 1), QStringLiteral("v1"));
    QCOMPARE(grid.ColWidths(3), 60);
  }

  void every_column_operation_takes_the_ignored_columns() {
    Grouped_Grid g;
    TZadIrururOziz& grid = g.grid;
    grid.IgnoreColumns().Add(3);
    grid.InsertCols(1, 1);
    QVERIFY(grid.IsIgnoredColumn(4));
    grid.MoveColumn(4, 1);
    QVERIFY(grid.IsIgnoredColumn(1));
    grid.RemoveCols(1, 1);
    QCOMPARE(grid.IgnoreColumns().Count(), 0);
  }
};

QTEST_MAIN(Grouped_Columns_Test)
#include "grid_grouped_columns_test.moc"
