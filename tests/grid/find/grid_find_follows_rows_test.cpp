// Find-next goes on from the row it found, wherever row operations took
// that row since: rows put in, taken out, moved, sorted, hidden or shown
// above it neither find it again nor pass matches by.
#include <QtTest>
#include <functional>

#include "grid/core/zad_irurur_oziz.h"

namespace {

using Operation = std::function<void(TZadIrururOziz&)>;

// Rows r1..r8 below a fixed row, names in column 1; r2, r3, r5 and r7 hold
// the text searched for in column 2.
void Fill(TZadIrururOziz& grid) {
  grid.SetColCount(3);
  grid.SetRowCount(9);
  for (int r = 1; r <= 8; ++r) {
    grid.SetCellEx(1, r, QStringLiteral("r%1").arg(r));
    if (r == 2 || r == 3 || r == 5 || r == 7) grid.SetCellEx(2, r, QStringLiteral("x"));
  }
}

// The name of the found row ("" when nothing was found).
QString Name_At(TZadIrururOziz& grid, QPoint cell, bool real) {
  if (cell.y() < 0) return {};
  return real ? grid.AllCells(1, cell.y()) : grid.GetCellEx(1, cell.y());
}

}  // namespace

Q_DECLARE_METATYPE(Operation)

class GridFindFollowsRowsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void find_next_goes_on_from_the_found_row_data() {
    QTest::addColumn<Operation>("before");  // before the first find
    QTest::addColumn<Operation>("between");
    QTest::addColumn<bool>("hidden_rows");  // fnIncludeHiddenRows
    QTest::addColumn<QString>("next");
    const Operation none = [](TZadIrururOziz&) {};
    QTest::newRow("a row put in above") << none << Operation([](TZadIrururOziz& g) { g.InsertRows(1, 1, true); })
                                        << false << "r3";
    QTest::newRow("a row taken out above")
        << none << Operation([](TZadIrururOziz& g) { g.RemoveRows(1, 1); }) << false << "r3";
    QTest::newRow("the found row moved down")
        << none << Operation([](TZadIrururOziz& g) { g.MoveRow(2, 6); }) << false << "r7";
    QTest::newRow("rows moved as a block over it")
        << none << Operation([](TZadIrururOziz& g) { g.MoveRows(6, 1, 2); }) << false << "r3";
    QTest::newRow("sorted, the found row near the end")
        << none << Operation([](TZadIrururOziz& g) { g.Sort(1, sdDescending); }) << false << "";
    QTest::newRow("a row above hidden") << none << Operation([](TZadIrururOziz& g) { g.HideRow(1); }) << false << "r3";
    QTest::newRow("a row above shown again")
        << Operation([](TZadIrururOziz& g) { g.HideRow(1); }) << Operation([](TZadIrururOziz& g) { g.UnHideRowsAll(); })
        << false << "r3";
    QTest::newRow("hidden rows searched, the found row moved")
        << none << Operation([](TZadIrururOziz& g) { g.MoveRow(2, 6); }) << true << "r7";
  }
  void find_next_goes_on_from_the_found_row() {
    QFETCH(Operation, before);
    QFETCH(Operation, between);
    QFETCH(bool, hidden_rows);
    QFETCH(QString, next);
    TZadIrururOziz grid;
    Fill(grid);
    before(grid);
    TFindParams params{fnDirectionLeftRight, fnMatchFull};
    if (hidden_rows) params << fnIncludeHiddenRows;
    QCOMPARE(Name_At(grid, grid.FindFirst(QStringLiteral("x"), params), hidden_rows), QStringLiteral("r2"));
    between(grid);
    QCOMPARE(Name_At(grid, grid.FindNext(), hidden_rows), next);
  }

  // The found column follows its column as the found row follows its row:
  // columns put in, taken out, moved, swapped or hidden left of it neither
  // find its cell again nor pass the cells after it by. Row 2 holds "x2"
  // in column 2 and "x2b" right of it in column 3; rows 3, 5 and 7 hold
  // "x<row>" in column 2.
  void find_next_goes_on_from_the_found_column_data() {
    QTest::addColumn<Operation>("between");
    QTest::addColumn<bool>("hidden_cols");  // fnIncludeHiddenColumns
    QTest::addColumn<QString>("next");
    QTest::newRow("a column put in left of it")
        << Operation([](TZadIrururOziz& g) { g.InsertCols(1, 1); }) << false << "x2b";
    QTest::newRow("a column taken out left of it")
        << Operation([](TZadIrururOziz& g) { g.RemoveCols(1, 1); }) << false << "x2b";
    QTest::newRow("the found column moved right past the next")
        << Operation([](TZadIrururOziz& g) { g.MoveColumn(2, 4); }) << false << "x3";
    QTest::newRow("the found column swapped with the next")
        << Operation([](TZadIrururOziz& g) { g.SwapColumns(2, 3); }) << false << "x3";
    QTest::newRow("a column left of it hidden")
        << Operation([](TZadIrururOziz& g) { g.HideColumn(1); }) << false << "x2b";
    QTest::newRow("hidden columns searched, a column put in left of it")
        << Operation([](TZadIrururOziz& g) { g.InsertCols(1, 1); }) << true << "x2b";
  }
  void find_next_goes_on_from_the_found_column() {
    QFETCH(Operation, between);
    QFETCH(bool, hidden_cols);
    QFETCH(QString, next);
    TZadIrururOziz grid;
    grid.SetColCount(6);
    grid.SetRowCount(9);
    for (int r : {2, 3, 5, 7}) grid.SetCellEx(2, r, QStringLiteral("x%1").arg(r));
    grid.SetCellEx(3, 2, QStringLiteral("x2b"));
    TFindParams params{fnDirectionLeftRight};
    if (hidden_cols) params << fnIncludeHiddenColumns;
    const auto text_at = [&](QPoint cell) {
      if (cell.x() < 0) return QString();
      return hidden_cols ? grid.AllCells(cell.x(), cell.y()) : grid.GetCellEx(grid.RealColIndex(cell.x()), cell.y());
    };
    QCOMPARE(text_at(grid.FindFirst(QStringLiteral("x"), params)), QStringLiteral("x2"));
    between(grid);
    QCOMPARE(text_at(grid.FindNext()), next);
  }

  // The found row itself taken out or hidden: the row that took its place
  // is searched when the scan has not passed it yet (forward), and the scan
  // goes on over the rows before it when it has (backward).
  void find_next_after_the_found_row_went_data() {
    QTest::addColumn<bool>("backward");
    QTest::addColumn<bool>("row_by_row");
    QTest::addColumn<bool>("hide");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("next");
    for (const bool hide : {false, true}) {
      const char* how = hide ? "hidden" : "taken out";
      QTest::addRow("row by row, %s", how) << false << true << hide << "r2" << "r3";
      QTest::addRow("column by column, %s", how) << false << false << hide << "r2" << "r3";
      QTest::addRow("row by row backward, %s", how) << true << true << hide << "r7" << "r5";
      QTest::addRow("column by column backward, %s", how) << true << false << hide << "r7" << "r5";
    }
  }
  void find_next_after_the_found_row_went() {
    QFETCH(bool, backward);
    QFETCH(bool, row_by_row);
    QFETCH(bool, hide);
    QFETCH(QString, first);
    QFETCH(QString, next);
    TZadIrururOziz grid;
    Fill(grid);
    TFindParams params{fnMatchFull};
    if (row_by_row) params << fnDirectionLeftRight;
    if (backward) params << fnBackward;
    grid.SetFixedCols(0);
    const QPoint found = grid.FindFirst(QStringLiteral("x"), params);
    QCOMPARE(Name_At(grid, found, false), first);
    if (hide)
      grid.HideRow(grid.RealRowIndex(found.y()));
    else
      grid.RemoveRows(found.y(), 1);
    QCOMPARE(Name_At(grid, grid.FindNext(), false), next);
  }
};

QTEST_MAIN(GridFindFollowsRowsTest)
#include "grid_find_follows_rows_test.moc"
