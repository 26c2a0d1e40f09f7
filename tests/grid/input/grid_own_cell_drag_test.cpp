// Cells dragged within the grid as a cell block (the grid's own format on
// the clipboard), through real mouse events. A drop the move would take
// away again (onto the dragged cells themselves, into the rows the move
// removes) or one with no cell under it (below the last row) stores
// nothing and answers no effect, so the dragged cells stay; a block
// dropped over part of the dragged cells keeps what it wrote there.
#include <QtTest>

#include "own_drag_grid.h"

class GridOwnCellDragTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Rows r1..r9 in a grid without editing that drags cell blocks: rows 6
  // and 7 selected (whole rows, removed by the move, or a rectangle of
  // columns 1 and 2, cleared by it) and dragged.
  void own_cell_blocks_moving_data() {
    QTest::addColumn<bool>("row_select");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("column");        // of the drop
    QTest::addColumn<QString>("expected");  // column 1 of rows 1.., "" when unchanged
    QTest::addColumn<int>("effect");
    const QString same;
    QTest::newRow("whole rows onto themselves") << true << 6 << 1 << same << int(DROPEFFECT_NONE);
    QTest::newRow("cells onto themselves") << false << 6 << 1 << same << int(DROPEFFECT_NONE);
    QTest::newRow("whole rows onto the second of them") << true << 7 << 1 << same << int(DROPEFFECT_NONE);
    QTest::newRow("whole rows below the last row") << true << -1 << 1 << same << int(DROPEFFECT_NONE);
    QTest::newRow("cells below the last row") << false << -1 << 1 << same << int(DROPEFFECT_NONE);
    // Written over other rows, the move is taken as a copy; the rows land
    // in their own columns, not shifted to the column under the drop.
    QTest::newRow("whole rows onto other rows")
        << true << 2 << 2 << QStringLiteral("r1,r6,r7,r4,r5,r6,r7,r8,r9") << int(DROPEFFECT_COPY);
    QTest::newRow("cells one row down keep what they wrote")
        << false << 7 << 1 << QStringLiteral("r1,r2,r3,r4,r5,,r6,r7,r9") << int(DROPEFFECT_MOVE);
  }

  void own_cell_blocks_moving() {
    QFETCH(bool, row_select);
    QFETCH(int, target);
    QFETCH(int, column);
    QFETCH(QString, expected);
    QFETCH(int, effect);
    Own_Drag_Grid grid;
    grid.SetColCount(3);
    grid.SetRowCount(10);
    for (int r = 1; r < 10; ++r) grid.SetCellEx(1, r, QStringLiteral("r%1").arg(r));
    TGridOptions options = grid.Options() & ~goEditing;
    grid.SetOptions(row_select ? options | goRowSelect : options & ~goRowSelect);
    grid.Navigation().SetAllowFmtClipboard(true);
    grid.DragDropSettings().SetOleDropSource(true);
    grid.DragDropSettings().SetOleRemoveRows(true);
    grid.DragDropSettings().SetOleEntireRows(true);
    grid.DragDropSettings().SetOleAppendRows(true);
    grid.SetOleDropTarget(true);
    grid.Target = target;
    grid.Target_Col = column;
    grid.resize(400, 400);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.FocusCell(1, 6);
    grid.SetSelectionRect(TGridRect{1, 6, 2, 7});
    grid.Drag_From(6);
    QCOMPARE(grid.Effect, effect);
    QStringList rows;
    for (int r = 1; r < grid.RowCount(); ++r) rows << grid.GetCellEx(1, r);
    QCOMPARE(rows.join(','), expected.isEmpty() ? QStringLiteral("r1,r2,r3,r4,r5,r6,r7,r8,r9") : expected);
  }

  // Cells of column 1, rows 6 and 7, copied as text (no cell block) into
  // rows put in at row 2: as many rows as were dragged, an empty last one
  // too.
  void own_cells_copied_as_text_data() {
    QTest::addColumn<QString>("seventh");
    QTest::addColumn<QString>("expected");  // column 1 of rows 1..
    QTest::newRow("last row filled") << QStringLiteral("r7") << QStringLiteral("r1,r6,r7,r2,r3,r4,r5,r6,r7,r8,r9");
    QTest::newRow("last row one empty cell") << QString() << QStringLiteral("r1,r6,,r2,r3,r4,r5,r6,,r8,r9");
  }
  void own_cells_copied_as_text() {
    QFETCH(QString, seventh);
    QFETCH(QString, expected);
    Own_Drag_Grid grid;
    grid.SetColCount(3);
    grid.SetRowCount(10);
    for (int r = 1; r < 10; ++r) grid.SetCellEx(1, r, r == 7 ? seventh : QStringLiteral("r%1").arg(r));
    grid.SetOptions(grid.Options() & ~(goEditing | goRowSelect));
    grid.Navigation().SetAllowClipboardAlways(true);
    grid.DragDropSettings().SetOleDropSource(true);
    grid.DragDropSettings().SetOleInsertRows(true);
    grid.SetOleDropTarget(true);
    grid.Keys = Qt::ControlModifier;
    grid.resize(400, 400);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.FocusCell(1, 6);
    grid.SetSelectionRect(TGridRect{1, 6, 1, 7});
    grid.Drag_From(6);
    QCOMPARE(grid.Effect, int(DROPEFFECT_COPY));
    QStringList rows;
    for (int r = 1; r < grid.RowCount(); ++r) rows << grid.GetCellEx(1, r);
    QCOMPARE(rows.join(','), expected);
  }

  // Row r of columns 1..3 holds a<r>, b<r>, c<r>; one column is hidden.
  // Row 6 is dragged onto row 2: a cell copied (Ctrl), or the whole row
  // moved into a row put in there (OleInsertRows, OleRemoveRows).
  void own_drags_with_a_hidden_column_data() {
    QTest::addColumn<int>("hidden");  // store column
    QTest::addColumn<bool>("row_select");
    QTest::addColumn<bool>("disjunct");     // the row dragged is marked
    QTest::addColumn<QString>("expected");  // store columns 1..3 of row 2
    // Display column 1 is store column 2: its cell goes, not the hidden one.
    QTest::newRow("a cell past a hidden column") << 1 << false << false << QStringLiteral("a2,b6,c2");
    // A move never loses the hidden cells of the rows it moves.
    QTest::newRow("a whole row and its hidden cell") << 3 << true << false << QStringLiteral("a6,b6,c6");
    QTest::newRow("a marked row and its hidden cell") << 3 << true << true << QStringLiteral("a6,b6,c6");
  }
  void own_drags_with_a_hidden_column() {
    QFETCH(int, hidden);
    QFETCH(bool, row_select);
    QFETCH(bool, disjunct);
    QFETCH(QString, expected);
    Own_Drag_Grid grid;
    grid.SetColCount(4);
    grid.SetRowCount(10);
    for (int r = 1; r < 10; ++r)
      for (int c = 1; c < 4; ++c) grid.SetCellEx(c, r, QStringLiteral("%1%2").arg(QChar('a' + c - 1)).arg(r));
    grid.SetOptions(row_select ? (grid.Options() & ~goEditing) | goRowSelect
                               : grid.Options() & ~(goEditing | goRowSelect));
    grid.Navigation().SetAllowFmtClipboard(true);
    grid.DragDropSettings().SetOleDropSource(true);
    grid.DragDropSettings().SetOleRemoveRows(true);
    grid.DragDropSettings().SetOleInsertRows(true);
    grid.DragDropSettings().SetOleEntireRows(true);
    grid.SetOleDropTarget(true);
    grid.HideColumn(hidden);
    grid.MouseActions().SetDisjunctRowSelect(disjunct);
    grid.Keys = row_select ? Qt::NoModifier : Qt::ControlModifier;
    grid.resize(400, 400);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.FocusCell(1, 6);
    grid.SetSelectionRect(TGridRect{1, 6, row_select ? 2 : 1, 6});
    if (disjunct) grid.SetRowSelect(6, true);
    grid.Drag_From(6);
    QVERIFY(grid.Effect != DROPEFFECT_NONE);
    // The row moved, not copied.
    QCOMPARE(grid.RowCount(), 10);
    grid.UnHideColumnsAll();
    QStringList cells;
    for (int c = 1; c < 4; ++c) cells << grid.GetCellEx(c, 2);
    QCOMPARE(cells.join(','), expected);
  }
};

QTEST_MAIN(GridOwnCellDragTest)
#include "grid_own_cell_drag_test.moc"
