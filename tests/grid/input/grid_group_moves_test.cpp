// Rows that move among a grouping's groups, and cells dragged within the
// grid as a cell block. Rows put in by several keep every other row's
// level; a caption moved away from its rows leaves them their group texts,
// as a caption removed does. An own drag of a cell block whose cells the
// move would take away again (dropped onto themselves, into the rows the
// move removes, or below the last row, where no cell is) stores nothing and
// answers no effect; a block dropped over part of the dragged cells keeps
// what it wrote there.
#include <QtTest>

#include "grid/core/zad_irurur_oziz.h"
#include "own_drag_grid.h"

namespace {

enum Case {
  Two_Rows_In_A_Group,
  Two_Rows_In_A_Sub_Group,
  Two_Rows_In_A_Node,
  Caption_Moved_Away,
  Caption_Moved_Up,
  Sub_Caption_Moved_Away,
  Caption_Moved_With_Move_Rows,
};

// Rows r1..r6 keyed A,A,B,B,C,C in column 3, sub values s1,s0,s1,... in
// column 4, a spare column for the sub captions.
struct Keyed_Grid {
  TZadIrururOziz grid;
  Keyed_Grid() {
    grid.SetColCount(6);
    grid.SetRowCount(7);
    grid.SetFixedCols(0);
    const QStringList keys = {"A", "A", "B", "B", "C", "C"};
    for (int r = 1; r <= 6; ++r) {
      grid.SetCellEx(1, r, QStringLiteral("r%1").arg(r));
      grid.SetCellEx(2, r, QStringLiteral("v%1").arg(r));
      grid.SetCellEx(3, r, keys[r - 1]);
      grid.SetCellEx(4, r, QStringLiteral("s%1").arg(r % 2));
    }
    grid.SortSettings().AutoSortForGrouping = false;
  }
  int Row_Of(const QString& text) {
    for (int r = 0; r < grid.RowCount(); ++r)
      if (grid.GetCellEx(1, r) == text) return r;
    return -1;
  }
  // The row after the caption holding Text in column Col.
  int Caption_Of(int col, const QString& text) {
    for (int r = 1; r < grid.RowCount(); ++r)
      if (grid.IsNode(r) && grid.GetCellEx(col, r) == text) return r;
    return -1;
  }
  int Level(const QString& name) { return grid.RowNodeIndent(Row_Of(name)) / grid.CellNode().NodeIndent(); }
  // "name:key,sub" of the named rows, by name.
  QStringList By_Name() {
    QStringList rows;
    for (int r = 1; r < grid.RowCount(); ++r)
      if (grid.GetCellEx(1, r).startsWith('r'))
        rows << grid.GetCellEx(1, r) + ':' + grid.GetCellEx(3, r) + ',' + grid.GetCellEx(4, r);
    rows.sort();
    return rows;
  }
};

const QStringList Own_Texts = {"r1:A,s1", "r2:A,s0", "r3:B,s1", "r4:B,s0", "r5:C,s1", "r6:C,s0"};

}  // namespace

class GridGroupMovesTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void rows_moving_among_groups_data() {
    QTest::addColumn<int>("which");
    QTest::newRow("rows put in a group leave the last group's rows their level") << int(Two_Rows_In_A_Group);
    QTest::newRow("rows put in a sub-group leave the last sub-group's rows their level")
        << int(Two_Rows_In_A_Sub_Group);
    QTest::newRow("rows put in above a node leave its rows their level") << int(Two_Rows_In_A_Node);
    QTest::newRow("a caption moved to the end leaves its rows their group") << int(Caption_Moved_Away);
    QTest::newRow("a caption moved above another group leaves its rows their group") << int(Caption_Moved_Up);
    QTest::newRow("a sub caption moved to the end leaves its rows their sub value") << int(Sub_Caption_Moved_Away);
    QTest::newRow("a caption moved by MoveRows leaves its rows their group") << int(Caption_Moved_With_Move_Rows);
  }

  void rows_moving_among_groups() {
    QFETCH(int, which);
    Keyed_Grid g;
    TZadIrururOziz& grid = g.grid;
    switch (Case(which)) {
      case Two_Rows_In_A_Group:
      case Two_Rows_In_A_Sub_Group: {
        // Four put in before r3, inside B (rows past the store's last row
        // among the places the rows below move to); C's rows stand in C
        // alone (and in their sub-group).
        const bool sub = which == Two_Rows_In_A_Sub_Group;
        grid.Group(3);
        if (sub) grid.SubGroup(3);
        grid.InsertRows(g.Row_Of("r3"), 4);
        QCOMPARE(g.Level("r5"), sub ? 2 : 1);
        QCOMPARE(g.Level("r6"), sub ? 2 : 1);
        QCOMPARE(grid.RowNodeIndent(g.Row_Of("r3") - 1), (sub ? 2 : 1) * grid.CellNode().NodeIndent());
        if (sub) grid.SubUnGroup(3);
        grid.UnGroup();
        QCOMPARE(grid.NumNodes(), 0);
        for (int r = 0; r < grid.RowCount(); ++r) QCOMPARE(grid.RowNodeIndent(r), 0);
        break;
      }
      case Two_Rows_In_A_Node: {
        // r4 holds r5 and r6, the last rows; four rows come in above it.
        grid.AddNode(4, 3);
        grid.InsertRows(2, 4);
        QCOMPARE(grid.GetNodeSpan(g.Row_Of("r4")), 3);
        QCOMPARE(g.Level("r3"), 0);
        QCOMPARE(g.Level("r5"), 1);
        QCOMPARE(g.Level("r6"), 1);
        break;
      }
      case Caption_Moved_Away:
      case Caption_Moved_Up: {
        // B's caption goes to the end, or above A's: r3 and r4 stand in no
        // group, and keep B.
        grid.Group(3);
        const int caption = g.Caption_Of(1, QStringLiteral("B"));
        grid.MoveRow(caption, which == Caption_Moved_Away ? grid.RowCount() - 1 : 1);
        QCOMPARE(g.Level("r3"), 0);
        grid.UnGroup();
        QCOMPARE(g.By_Name(), Own_Texts);
        break;
      }
      case Sub_Caption_Moved_Away: {
        // B's first sub caption (s1, r3 alone) goes to the end.
        grid.Group(3);
        grid.SubGroup(3);
        grid.MoveRow(g.Row_Of("r3") - 1, grid.RowCount() - 1);
        grid.SubUnGroup(3);
        grid.UnGroup();
        QCOMPARE(g.By_Name(), Own_Texts);
        break;
      }
      case Caption_Moved_With_Move_Rows: {
        grid.Group(3);
        grid.MoveRows(g.Caption_Of(1, QStringLiteral("B")), grid.RowCount(), 1);
        grid.UnGroup();
        QCOMPARE(g.By_Name(), Own_Texts);
        break;
      }
    }
  }

  // Rows r1..r9 in a grid without editing that drags cell blocks: rows 6
  // and 7 selected (whole rows, removed by the move, or a rectangle of
  // columns 1 and 2, cleared by it) and dragged.
  void own_cell_blocks_moving_data() {
    QTest::addColumn<bool>("row_select");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("expected");  // column 1 of rows 1.., "" when unchanged
    QTest::addColumn<int>("effect");
    const QString same;
    QTest::newRow("whole rows onto themselves") << true << 6 << same << int(DROPEFFECT_NONE);
    QTest::newRow("cells onto themselves") << false << 6 << same << int(DROPEFFECT_NONE);
    QTest::newRow("whole rows onto the second of them") << true << 7 << same << int(DROPEFFECT_NONE);
    QTest::newRow("whole rows below the last row") << true << -1 << same << int(DROPEFFECT_NONE);
    QTest::newRow("cells below the last row") << false << -1 << same << int(DROPEFFECT_NONE);
    QTest::newRow("cells one row down keep what they wrote")
        << false << 7 << QStringLiteral("r1,r2,r3,r4,r5,,r6,r7,r9") << int(DROPEFFECT_MOVE);
  }

  void own_cell_blocks_moving() {
    QFETCH(bool, row_select);
    QFETCH(int, target);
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
};

QTEST_MAIN(GridGroupMovesTest)
#include "grid_group_moves_test.moc"
