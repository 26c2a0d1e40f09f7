// Exchanging rows and columns: contents with their objects, sizes, cell
// controls and the sort state, the counts untouched.
#include <QApplication>
#include <QWidget>
#include <QtTest>
#include <functional>

#include "grid/columns/zad_column_grid.h"
#include "grid/core/floating_footer.h"
#include "grid/core/zad_irurur_oziz.h"

namespace {

// Four columns, five rows, one fixed row and column; cell (c, r) holds "c:r".
void Fill(TZadIrururOziz& grid) {
  grid.SetColCount(4);
  grid.SetRowCount(5);
  grid.SetFixedRows(1);
  grid.SetFixedCols(1);
  // Each text names the cell it started in, so after a swap it tells where the content came from:
  // 2:3 found at (2,1) has come up from row 3.
  for (int r = 0; r < grid.RowCount(); ++r)
    for (int c = 0; c < grid.ColCount(); ++c) grid.SetCellEx(c, r, QStringLiteral("%1:%2").arg(c).arg(r));
}

// Column 0 is included, so comparing whole rows also shows that the fixed column's cell moved
// along.
QStringList Row_Texts(TZadIrururOziz& grid, int r) {
  QStringList texts;
  for (int c = 0; c < grid.ColCount(); ++c) texts << grid.GetCellEx(c, r);
  return texts;
}

QStringList Col_Texts(TZadIrururOziz& grid, int c) {
  QStringList texts;
  for (int r = 0; r < grid.RowCount(); ++r) texts << grid.GetCellEx(c, r);
  return texts;
}

// The merged blocks as "(col,row) WxH base-text", each block once, in cell
// order; a covered cell its base does not span is named as a fault.
QString Blocks(TZadIrururOziz& grid) {
  QStringList found;
  for (int r = 0; r < grid.RowCount(); ++r)
    for (int c = 0; c < grid.TotalColCount(); ++c) {
      if (!grid.IsMergedCell(c, r)) continue;
      // CellSpan counts the cells beyond the base, not the size. A block two columns wide has a
      // span of 1, hence the inclusive bounds below and the 1 added when the size is printed.
      const QPoint base = grid.BaseCell(c, r), span = grid.CellSpan(base.x(), base.y());
      if (c < base.x() || r < base.y() || c > base.x() + span.x() || r > base.y() + span.y())
        return QStringLiteral("(%1,%2) outside its base").arg(c).arg(r);
      // Only the base cell reports its block. Without this a 2x2 block would be listed four times.
      if (base != QPoint(c, r)) continue;
      found << QStringLiteral("(%1,%2) %3x%4 %5")
                   .arg(c)
                   .arg(r)
                   .arg(span.x() + 1)
                   .arg(span.y() + 1)
                   .arg(grid.GetCellEx(c, r));
    }
  return found.join(QLatin1String("; "));
}

}  // namespace

using Swap_Steps = std::function<void(TZadIrururOziz&)>;
// The steps are stored in the test table as QVariant values, which needs the function type to be
// known to Qt's meta-type system.
Q_DECLARE_METATYPE(Swap_Steps)

class GridSwapTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The two rows start with different heights, and each carries something the other lacks: a
  // colour in row 1, a check box and a control in row 2. A one-way copy or a forgotten property
  // therefore shows up.
  void swap_rows_moves_texts_objects_heights_and_controls() {
    TZadIrururOziz grid;
    Fill(grid);
    grid.resize(400, 300);
    grid.SetRowHeights(1, 40);
    grid.SetRowHeights(2, 20);
    grid.SetColors(2, 1, 0x00FF00);
    grid.AddCheckBox(3, 2, true, false);
    auto* control = new QWidget;
    grid.SetCellControls(1, 2, control);
    // Taken before the swap, as the rows themselves no longer hold these texts in their old places
    // afterwards.
    const QStringList row1 = Row_Texts(grid, 1), row2 = Row_Texts(grid, 2);

    grid.SwapRows(1, 2);

    QCOMPARE(Row_Texts(grid, 1), row2);
    QCOMPARE(Row_Texts(grid, 2), row1);
    QCOMPARE(grid.RowHeights(1), 20);
    QCOMPARE(grid.RowHeights(2), 40);
    QCOMPARE(grid.Colors(2, 2), TColor(0x00FF00));
    QVERIFY(grid.HasCheckBox(3, 1));
    QVERIFY(!grid.HasCheckBox(3, 2));
    QCOMPARE(grid.CellControls(1, 1), control);
    // The entry in the control list records its own row, which must follow the control from row 2
    // to row 1.
    QCOMPARE(grid.ControlList().GetControl(0)->Y(), 1);
    // The control is laid over its new cell.
    QCOMPARE(control->geometry().top(), grid.CellRect(1, 1).Top - 1);
    QCOMPARE(grid.RowCount(), 5);
  }

  // The footer is row 4, the last one. Swapping two normal rows must neither move it nor change
  // the row count while the floating footer is shown.
  void swap_rows_leaves_a_footer_row_last() {
    TZadIrururOziz grid;
    Fill(grid);
    grid.SetFixedFooters(1);
    grid.FloatingFooter().SetVisible(true);
    grid.SetCellEx(1, 4, "Total");
    grid.SwapRows(1, 2);
    QCOMPARE(grid.RowCount(), 5);
    QCOMPARE(grid.GetCellEx(1, 4), QString("Total"));
    QCOMPARE(grid.GetCellEx(1, 1), QString("1:2"));
  }

  void swap_with_itself_or_outside_changes_nothing() {
    TZadIrururOziz grid;
    Fill(grid);
    grid.SetRowHeights(2, 33);
    // Each call below names row 2 or column 2, once with itself and once with an index outside the
    // grid, so these two lines would show any change to the contents.
    const QStringList before = Row_Texts(grid, 2) + Col_Texts(grid, 2);
    grid.SwapRows(2, 2);
    grid.SwapColumns(2, 2);
    grid.SwapRows(2, 9);
    grid.SwapColumns(-1, 2);
    QCOMPARE(Row_Texts(grid, 2) + Col_Texts(grid, 2), before);
    QCOMPARE(grid.RowHeights(2), 33);
  }

  void swap_columns_moves_widths_sort_column_and_check_boxes() {
    TZadIrururOziz grid;
    Fill(grid);
    grid.resize(400, 300);
    grid.SetColWidths(1, 50);
    grid.SetColWidths(3, 90);
    // The sort column is an index, so it has to change with the swap: 3 becomes 1 when columns 1
    // and 3 trade places.
    grid.SortSettings().Column = 3;
    grid.AddCheckBox(1, 2, true, false);
    auto* control = new QWidget;
    grid.SetCellControls(3, 1, control);
    const QStringList col1 = Col_Texts(grid, 1), col3 = Col_Texts(grid, 3);

    grid.SwapColumns(1, 3);

    QCOMPARE(Col_Texts(grid, 1), col3);
    QCOMPARE(Col_Texts(grid, 3), col1);
    QCOMPARE(grid.ColWidths(1), 90);
    QCOMPARE(grid.ColWidths(3), 50);
    QCOMPARE(grid.SortSettings().Column, 1);
    QVERIFY(grid.HasCheckBox(3, 2));
    QVERIFY(!grid.HasCheckBox(1, 2));
    QCOMPARE(grid.CellControls(1, 1), control);
    QCOMPARE(control->geometry().left(), grid.CellRect(1, 1).Left - 1);
    QCOMPARE(grid.ColCount(), 4);

    // The arguments are now the other way round. The sort column still goes back to 3, so their
    // order does not matter.
    grid.SwapColumns(3, 1);
    QCOMPARE(grid.SortSettings().Column, 3);
  }

  // With moving rows on sort switched on, selection, modified flag, height, cross reference and
  // sort row must all go with the row's texts.
  void sort_swap_of_whole_rows_keeps_the_side_state_in_step() {
    TZadIrururOziz grid;
    Fill(grid);
    grid.MouseActions().SetDisjunctRowSelect(true);
    grid.Navigation().SetMoveRowOnSort(true);
    grid.SetShowModifiedEnabled(true);
    // Each entry starts out equal to its own row number, so the swap is easy to read afterwards:
    // entry 1 holds 3 and entry 3 holds 1.
    for (int r = 0; r < grid.RowCount(); ++r) grid.SortRowXRef().Add(r);
    grid.SetRowSelect(1, true);
    grid.SetRowModified(3, true);
    grid.SetRowHeights(1, 44);
    grid.SetSortRow(3);
    grid.SetSwaps(0);

    grid.SortSwapRows(1, 3);

    QCOMPARE(grid.Swaps(), 1);
    QCOMPARE(grid.GetCellEx(2, 1), QString("2:3"));
    QCOMPARE(grid.GetCellEx(2, 3), QString("2:1"));
    QCOMPARE(grid.RowHeights(3), 44);
    QCOMPARE(grid.SortRowXRef().GetInteger(1), 3);
    QCOMPARE(grid.SortRowXRef().GetInteger(3), 1);
    QVERIFY(!grid.RowSelect(1));
    QVERIFY(grid.RowSelect(3));
    // The count and the first listed row show that the selection was moved and not added to: row 3
    // alone is selected.
    QCOMPARE(grid.SelectedRowCount(), 1);
    QCOMPARE(grid.SelectedRow(0), 3);
    QVERIFY(grid.RowModified(1));
    QVERIFY(!grid.RowModified(3));
    QCOMPARE(grid.SortRow(), 1);
  }

  void sort_swap_with_hidden_rows_moves_the_real_rows_flags() {
    TZadIrururOziz grid;
    Fill(grid);
    grid.MouseActions().SetDisjunctRowSelect(true);
    grid.MouseActions().SetRowSelectPersistent(true);
    grid.Navigation().SetMoveRowOnSort(true);
    grid.HideRow(1);  // display rows 1 and 2 are real rows 2 and 3
    // RowSelect counts real rows and SortSwapRows display rows. Real row 2 is display row 1, so
    // swapping display rows 1 and 2 exchanges real rows 2 and 3, and the flag must end on real row
    // 3.
    grid.SetRowSelect(2, true);
    grid.SortSwapRows(1, 2);
    QCOMPARE(grid.GetCellEx(1, 1), QString("1:3"));
    QVERIFY(!grid.RowSelect(2));
    QVERIFY(grid.RowSelect(3));
    // IsSelected counts display rows again, and display row 2 is real row 3.
    QVERIFY(grid.IsSelected(1, 2));
  }

  // Moving rows on sort is not switched on here, so the selection stays with the row number while
  // the texts change places beneath it.
  void sort_swap_without_move_row_on_sort_leaves_the_selection() {
    TZadIrururOziz grid;
    Fill(grid);
    grid.MouseActions().SetDisjunctRowSelect(true);
    grid.SetRowSelect(1, true);
    grid.SortSwapRows(1, 2);
    QVERIFY(grid.RowSelect(1));
    QVERIFY(!grid.RowSelect(2));
    QCOMPARE(grid.GetCellEx(1, 1), QString("1:2"));
  }

  void single_column_sort_swap_moves_only_the_sort_column() {
    TZadIrururOziz grid;
    Fill(grid);
    grid.SortSettings().SingleColumn = true;
    grid.SortSettings().Column = 2;
    grid.SetRowHeights(1, 40);
    grid.SetRowHeights(2, 20);
    grid.SetColors(2, 1, 0x0000FF);
    // A start other than zero shows that the swap adds one to the counter and does not set it.
    grid.SetSwaps(5);

    grid.SortSwapRows(1, 2);

    QCOMPARE(grid.Swaps(), 6);
    // Only column 2 trades its texts, and the cell colour goes with them. Heights belong to the
    // whole row and therefore stay.
    QCOMPARE(Row_Texts(grid, 1), QStringList({"0:1", "1:1", "2:2", "3:1"}));
    QCOMPARE(Row_Texts(grid, 2), QStringList({"0:2", "1:2", "2:1", "3:2"}));
    QCOMPARE(grid.Colors(2, 2), TColor(0x0000FF));
    QCOMPARE(grid.RowHeights(1), 40);
    QCOMPARE(grid.RowHeights(2), 20);
  }

  // A block wholly within one of the two lines goes with it to the other
  // line's place; one over more lines stays, the other line's cells coming
  // into it. Hidden rows are shown again before looking.
  void swap_takes_a_block_within_one_line_along_data() {
    QTest::addColumn<Swap_Steps>("steps");
    QTest::addColumn<QString>("blocks");
    QTest::addColumn<int>("merges");
    using G = TZadIrururOziz;
    // MergeCells takes column, row, width and height, so this block covers (1,2) and (2,2). It
    // moves to row 5 and keeps its base text 1:2.
    QTest::newRow("within a swapped row") << Swap_Steps([](G& g) {
      g.MergeCells(1, 2, 2, 1);
      g.SwapRows(2, 5);
    }) << "(1,5) 2x1 1:2" << 1;
    // Here the block lies in the row named second, so both arguments have to be looked at.
    QTest::newRow("within the second swapped row") << Swap_Steps([](G& g) {
      g.MergeCells(2, 6, 3, 1);
      g.SwapRows(1, 6);
    }) << "(2,1) 3x1 2:6" << 1;
    QTest::newRow("within a swapped column") << Swap_Steps([](G& g) {
      g.MergeCells(1, 2, 1, 3);
      g.SwapColumns(1, 4);
    }) << "(4,2) 1x3 1:2" << 1;
    QTest::newRow("within a swapped column next to it") << Swap_Steps([](G& g) {
      g.MergeCells(3, 1, 1, 2);
      g.SwapColumns(3, 2);
    }) << "(2,1) 1x2 3:1" << 1;
    // Both blocks trade rows but keep their columns. The scan goes row by row, so the one now in
    // row 2 is listed first.
    QTest::newRow("one in each swapped row") << Swap_Steps([](G& g) {
      g.MergeCells(1, 2, 2, 1);
      g.MergeCells(3, 6, 2, 1);
      g.SwapRows(2, 6);
    }) << "(3,2) 2x1 3:6; (1,6) 2x1 1:2" << 2;
    // The block covers rows 2 and 3 and only row 2 is swapped. It keeps its place, and its base
    // receives the text 1:6 from row 6.
    QTest::newRow("crossing a swapped row stays") << Swap_Steps([](G& g) {
      g.MergeCells(1, 2, 2, 2);
      g.SwapRows(2, 6);
    }) << "(1,2) 2x2 1:6" << 1;
    // The block's base is in column 1, which takes no part in the swap, so the base text remains
    // 1:2.
    QTest::newRow("crossing a swapped column stays") << Swap_Steps([](G& g) {
      g.MergeCells(1, 2, 2, 2);
      g.SwapColumns(2, 4);
    }) << "(1,2) 2x2 1:2" << 1;
    QTest::newRow("swapped back") << Swap_Steps([](G& g) {
      g.MergeCells(1, 2, 2, 1);
      g.SwapRows(2, 5);
      g.SwapRows(5, 2);
    }) << "(1,2) 2x1 1:2" << 1;
    // Display row 4 shows real row 5 while row 4 is hidden.
    QTest::newRow("within a swapped row, another row hidden") << Swap_Steps([](G& g) {
      g.MergeCells(1, 2, 2, 1);
      g.HideRow(4);
      g.SwapRows(2, 4);
      g.UnHideRowsAll();
    }) << "(1,5) 2x1 1:2" << 1;
    // Row 3 is inside the block and hidden during the swap. The height of 3 expected afterwards
    // shows that the hidden row's cell came along.
    QTest::newRow("within a swapped column, a row of it hidden") << Swap_Steps([](G& g) {
      g.MergeCells(1, 2, 1, 3);
      g.HideRow(3);
      g.SwapColumns(1, 4);
      g.UnHideRowsAll();
    }) << "(4,2) 1x3 1:2" << 1;
    // The hidden row holds the base cell itself, so the base and its text must move although no
    // display row shows them.
    QTest::newRow("within a swapped column, its first row hidden") << Swap_Steps([](G& g) {
      g.MergeCells(1, 2, 1, 3);
      g.HideRow(2);
      g.SwapColumns(4, 1);
      g.UnHideRowsAll();
    }) << "(4,2) 1x3 1:2" << 1;
    // Its shown row alone takes part in the swap; the hidden one keeps it.
    QTest::newRow("crossing a swapped row into a hidden one stays") << Swap_Steps([](G& g) {
      g.MergeCells(1, 2, 2, 2);
      g.HideRow(3);
      // With row 3 hidden, display row 5 is real row 6, which is why the base ends with 1:6.
      g.SwapRows(2, 5);
      g.UnHideRowsAll();
    }) << "(1,2) 2x2 1:6" << 1;
    // The block coming with its row lands in one that stays over the
    // other row: that one was torn by the swap and gives way.
    QTest::newRow("into a block crossing the other row") << Swap_Steps([](G& g) {
      // After the swap the first block covers columns 1 and 2 of row 5. The second covers columns
      // 2 and 3 of rows 5 and 6, so they meet at (2,5) and only the first remains.
      g.MergeCells(1, 2, 2, 1);
      g.MergeCells(2, 5, 2, 2);
      g.SwapRows(2, 5);
    }) << "(1,5) 2x1 1:2" << 1;
    QTest::newRow("into a block crossing the other row, a row of it hidden") << Swap_Steps([](G& g) {
      g.MergeCells(1, 2, 2, 1);
      g.MergeCells(1, 5, 2, 2);
      // The hidden row is the lower half of the second block and lies below both swapped rows, so
      // display and real numbers of rows 2 and 5 still agree.
      g.HideRow(6);
      g.SwapRows(2, 5);
      g.UnHideRowsAll();
    }) << "(1,5) 2x1 1:2" << 1;
    QTest::newRow("into a block crossing the other column, rows hidden") << Swap_Steps([](G& g) {
      g.MergeCells(1, 2, 1, 3);
      g.MergeCells(3, 3, 2, 2);
      // Row 4 belongs to both blocks. In column 3 they would meet at (3,3) and at the hidden
      // (3,4).
      g.HideRow(4);
      g.SwapColumns(1, 3);
      g.UnHideRowsAll();
    }) << "(3,2) 1x3 1:2" << 1;
  }

  void swap_takes_a_block_within_one_line_along() {
    QFETCH(Swap_Steps, steps);
    QFETCH(QString, blocks);
    QFETCH(int, merges);
    TZadIrururOziz grid;
    grid.SetColCount(6);
    grid.SetRowCount(9);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    for (int r = 0; r < grid.RowCount(); ++r)
      for (int c = 0; c < grid.ColCount(); ++c) grid.SetGridCell(c, r, QStringLiteral("%1:%2").arg(c).arg(r));
    // The steps that hide rows show them again before returning, so that Blocks reads the grid by
    // real rows.
    steps(grid);
    QCOMPARE(Blocks(grid), blocks);
    // The grid's own count must agree with the blocks found by the scan, so a merge that gave way
    // may not linger in it.
    QCOMPARE(grid.MergeCount(), merges);
  }

  void column_grid_items_swap_with_their_columns() {
    TZadColumnGrid grid;
    grid.SetColCount(4);
    grid.SetRowCount(3);
    grid.SetFixedRows(1);
    for (int c = 0; c < 4; ++c) {
      grid.Columns()[c]->SetHeader(QStringLiteral("H%1").arg(c));
      grid.SetCellEx(c, 1, QStringLiteral("v%1").arg(c));
    }
    grid.UpdateColumnHeaders();
    // The pointers are taken before the swap, so the checks can tell items that changed places
    // from items that merely had their contents copied.
    TGridColumnItem* item1 = grid.Columns()[1];
    TGridColumnItem* item2 = grid.Columns()[2];

    grid.SwapColumns(1, 2);

    QCOMPARE(grid.Columns()[1], item2);
    QCOMPARE(grid.Columns()[2], item1);
    QCOMPARE(grid.Columns().Count(), 4);
    QCOMPARE(grid.ColCount(), 4);
    QCOMPARE(grid.GetCellEx(1, 1), QString("v2"));
    QCOMPARE(grid.Columns()[1]->Header(), QString("H2"));
    // The grid's header list is read apart from the item, since both must name the column now in
    // place 1.
    QCOMPARE(grid.ColumnHeaders().value(1), QString("H2"));
  }
};

// The QApplication has to exist before the tests create grids and controls. A failed test gives an
// exit code other than zero.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  GridSwapTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "grid_swap_test.moc"
