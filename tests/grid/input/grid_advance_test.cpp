// Enter advance, type-ahead and Tab traversal of the string grid.
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

#include "grid/core/zad_irurur_oziz.h"
#include "support/hung_limit.h"

namespace {
// A 4 x 4 grid: one fixed row and column, data cells (1..3, 1..3).
void Small_Grid(TZadIrururOziz& grid, int cols = 4, int rows = 4) {
  grid.SetColCount(cols);
  grid.SetRowCount(rows);
  // Without this AdvanceToNextCell leaves the cell as it is unless the move is forced, so most
  // Enter tests depend on it.
  grid.Navigation().SetAdvanceOnEnter(true);
}

// The column is x and the row is y, so QPoint(3, 1) in the tests below means column 3 of row 1.
QPoint Current(const TZadIrururOziz& grid) { return QPoint(grid.Col(), grid.Row()); }

void Make_Read_Only(TZadIrururOziz& grid, int c, int r) { grid.GetCellProperties(c, r)->SetReadOnly(true); }

// Column 0 holds the node glyphs of a grid with nodes.
class Node_Grid : public TZadIrururOziz {
 public:
  // With nodes the first tab column is 1 even when the grid has no fixed columns.
  bool HasNodes() override { return true; }
};
}  // namespace

// Each private slot is a test of its own, and a slot ending in _data feeds the rows to the slot of
// the same name without that ending. Every test builds its own grid, so no setting carries over
// from one to another.
class GridAdvanceTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void enter_moves_data() {
    // The direction travels as an int and is cast back in the test, which spares the enum a
    // metatype declaration.
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<bool>("loop");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::newRow("right inside the row") << int(adLeftRight) << true << true << QPoint(1, 1) << QPoint(2, 1);
    // The last column is 3, so the step goes on in the first data column of row 2. Column 0 is
    // fixed and is not entered.
    QTest::newRow("last column to the next row") << int(adLeftRight) << true << true << QPoint(3, 1) << QPoint(1, 2);
    QTest::newRow("last cell loops to the first") << int(adLeftRight) << true << true << QPoint(3, 3) << QPoint(1, 1);
    QTest::newRow("last cell without loop stays") << int(adLeftRight) << true << false << QPoint(3, 3) << QPoint(3, 3);
    // The variants for one row or one column wrap inside it: from (3, 2) back to (1, 2), where
    // adLeftRight would go on to row 3.
    QTest::newRow("in row loops back") << int(adLeftRightInRow) << true << true << QPoint(3, 2) << QPoint(1, 2);
    QTest::newRow("in row without loop stays")
        << int(adLeftRightInRow) << true << false << QPoint(3, 2) << QPoint(3, 2);
    QTest::newRow("down the column") << int(adTopBottom) << true << true << QPoint(1, 1) << QPoint(1, 2);
    QTest::newRow("bottom to the next column") << int(adTopBottom) << true << true << QPoint(1, 3) << QPoint(2, 1);
    QTest::newRow("last cell down to the first") << int(adTopBottom) << true << true << QPoint(3, 3) << QPoint(1, 1);
    QTest::newRow("in column back to the top") << int(adTopBottomInCol) << true << true << QPoint(2, 3) << QPoint(2, 1);
    QTest::newRow("backward left") << int(adLeftRight) << false << true << QPoint(2, 2) << QPoint(1, 2);
    // Going backward mirrors the forward order: ahead of the first cell of row 2 comes the last
    // cell of row 1.
    QTest::newRow("backward to the previous row") << int(adLeftRight) << false << true << QPoint(1, 2) << QPoint(3, 1);
    QTest::newRow("backward from the first cell") << int(adLeftRight) << false << true << QPoint(1, 1) << QPoint(3, 3);
    QTest::newRow("backward up") << int(adTopBottom) << false << true << QPoint(2, 2) << QPoint(2, 1);
    // A step backward exists for the two directions that cross rows and columns. Inside a single
    // row it leaves the cell alone, even with looping on.
    QTest::newRow("backward in row does not move")
        << int(adLeftRightInRow) << false << true << QPoint(2, 2) << QPoint(2, 2);
  }

  void enter_moves() {
    QFETCH(int, direction);
    QFETCH(bool, forward);
    QFETCH(bool, loop);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    TZadIrururOziz grid;
    Small_Grid(grid);
    grid.Navigation().SetAdvanceDirection(TAdvanceDirection(direction));
    grid.Navigation().SetAdvanceOnEnterLoop(loop);
    grid.FocusCell(from.x(), from.y());
    // The fifth argument is the direction of the step, true for forward. The last one forces the
    // move when advancing on Enter is off.
    grid.AdvanceToNextCell(from.x(), from.y(), false, false, forward, false, false);
    QCOMPARE(Current(grid), to);
  }

  void enter_and_tab_start_after_the_node_column() {
    Node_Grid grid;
    Small_Grid(grid);
    // Column 0 is now no fixed column, so only the node rule keeps it out of the way.
    grid.SetFixedCols(0);
    grid.SetOptions(grid.Options() | goTabs);
    QCOMPARE(grid.FirstTabCol(), 1);
    grid.FocusCell(3, 1);
    grid.AdvanceToNextCell(3, 1, false, false, true, false, false);
    // The step from the last column of row 1 lands in column 1 of row 2, not on the node glyphs in
    // column 0.
    QCOMPARE(Current(grid), QPoint(1, 2));
  }

  void enter_needs_advance_on_enter_unless_forced() {
    TZadIrururOziz grid;
    Small_Grid(grid);
    grid.Navigation().SetAdvanceOnEnter(false);
    grid.FocusCell(1, 1);
    grid.AdvanceToNextCell(1, 1, false, false, true, false, false);
    QCOMPARE(Current(grid), QPoint(1, 1));
    // The same call with the last argument true moves from (1, 1) to (2, 1) although the setting
    // is still off.
    grid.AdvanceToNextCell(1, 1, false, false, true, false, true);
    QCOMPARE(Current(grid), QPoint(2, 1));
  }

  void enter_steps_over_a_merged_cell() {
    TZadIrururOziz grid;
    Small_Grid(grid, 5);
    // The arguments are column, row, width and height, so columns 1 and 2 of row 1 become one
    // cell. The next cell to the right is therefore column 3.
    grid.MergeCells(1, 1, 2, 1);
    grid.FocusCell(1, 1);
    grid.AdvanceToNextCell(1, 1, false, false, true, false, false);
    QCOMPARE(Current(grid), QPoint(3, 1));
  }

  void enter_skips_read_only_cells() {
    TZadIrururOziz grid;
    Small_Grid(grid, 5);
    grid.SetOptions(grid.Options() | goEditing);
    Make_Read_Only(grid, 2, 1);
    QPoint old_cell(-1, -1);
    // The handler gets the row ahead of the column, the other way round than FocusCell, so the
    // point is put together in swapped order.
    grid.OnAutoAdvance = [&](TZadIrururOziz*, int OldRow, int OldCol, int&, int&, bool&) {
      old_cell = QPoint(OldCol, OldRow);
    };
    grid.FocusCell(1, 1);
    grid.AdvanceToNextCell(1, 1, false, false, true, false, false);
    QCOMPARE(Current(grid), QPoint(3, 1));
    // The event reports the cell the step started from, not the read-only cell passed over on the
    // way.
    QCOMPARE(old_cell, QPoint(1, 1));

    // Without skipping the read-only cell becomes current.
    grid.Navigation().SetAdvanceSkipReadOnlyCells(false);
    // With skipping off, a read-only cell is a target like any other, so the same step now ends
    // one column earlier.
    grid.FocusCell(1, 1);
    grid.AdvanceToNextCell(1, 1, false, false, true, false, false);
    QCOMPARE(Current(grid), QPoint(2, 1));
  }

  void enter_in_an_all_read_only_grid_stays() {
    TZadIrururOziz grid;
    Small_Grid(grid);
    // With every cell refused, the search for an editable one has to end by itself. It starts in
    // the middle of the grid, so a wrong jump to the first cell would show.
    grid.OnCanEditCell = [](TZadIrururOziz*, int, int, bool& CanEdit) { CanEdit = false; };
    grid.FocusCell(2, 2);
    grid.AdvanceToNextCell(2, 2, false, false, true, false, false);
    QCOMPARE(Current(grid), QPoint(2, 2));
  }

  void enter_refused_keeps_the_cell() {
    TZadIrururOziz grid;
    Small_Grid(grid);
    grid.FocusCell(1, 1);
    grid.OnAutoAdvance = [](TZadIrururOziz*, int, int, int&, int&, bool& Allow) { Allow = false; };
    grid.AdvanceToNextCell(1, 1, false, false, true, false, false);
    QCOMPARE(Current(grid), QPoint(1, 1));
    // The handler may replace the target through its references: the step from (1, 1) would go to
    // (2, 1) and ends at (3, 3) instead.
    grid.OnAutoAdvance = [](TZadIrururOziz*, int, int, int& NewRow, int& NewCol, bool&) {
      NewRow = 3;
      NewCol = 3;
    };
    grid.AdvanceToNextCell(1, 1, false, false, true, false, false);
    QCOMPARE(Current(grid), QPoint(3, 3));
    // Removed so that the next refusal can come only from OnCellChanging.
    grid.OnAutoAdvance = nullptr;
    grid.OnCellChanging = [](TZadIrururOziz*, int, int, int, int, bool& Allow) { Allow = false; };
    grid.AdvanceToNextCell(3, 3, false, false, true, false, false);
    QCOMPARE(Current(grid), QPoint(3, 3));
  }

  void enter_on_the_last_row_appends_with_advance_insert() {
    TZadIrururOziz grid;
    Small_Grid(grid);
    grid.SetOptions(grid.Options() | goEditing);
    grid.Navigation().SetAdvanceInsert(true);
    int added = -1;
    grid.OnAutoAddRow = [&](TZadIrururOziz*, int ARow) { added = ARow; };
    grid.FocusCell(3, 3);
    // Cell (3, 3) is the last one, so a row is added behind it. The count goes from 4 to 5, the
    // event names the new row 4, and the first data column of that row becomes current.
    grid.AdvanceToNextCell(3, 3, false, false, true, false, false);
    QCOMPARE(grid.RowCount(), 5);
    QCOMPARE(added, 4);
    QCOMPARE(Current(grid), QPoint(1, 4));

    // A refused row: the first tab column of the same row.
    grid.OnCanAddRow = [](TZadIrururOziz*, bool& CanAdd) { CanAdd = false; };
    // The step starts from the last cell of the added row. With the new row refused, it goes back
    // to column 1 of row 4 and not to the top of the grid. Tab differs here and goes to (1, 1).
    grid.FocusCell(3, 4);
    grid.AdvanceToNextCell(3, 4, false, false, true, false, false);
    QCOMPARE(grid.RowCount(), 5);
    QCOMPARE(Current(grid), QPoint(1, 4));
  }

  void enter_down_the_last_column_inserts_a_column() {
    TZadIrururOziz grid;
    Small_Grid(grid);
    grid.Navigation().SetAdvanceDirection(adTopBottom);
    grid.Navigation().SetAdvanceInsert(true);
    int inserted = -1;
    grid.OnAutoInsertCol = [&](TZadIrururOziz*, int ACol) { inserted = ACol; };
    grid.FocusCell(3, 3);
    // Going down, the insertion adds a column instead of a row: the count goes from 4 to 5, and
    // the step ends at the first data row of column 4.
    grid.AdvanceToNextCell(3, 3, false, false, true, false, false);
    QCOMPARE(grid.ColCount(), 5);
    QCOMPARE(inserted, 4);
    QCOMPARE(Current(grid), QPoint(4, 1));
  }

  void enter_key_in_the_grid() {
    // Enter on a focused grid opens the editor; Enter inside it moves on
    // and the editor follows (AdvanceAutoEdit); the typed text is in the
    // cell before any Enter.
    TZadIrururOziz grid;
    Small_Grid(grid);
    grid.SetOptions(grid.Options() | goEditing);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.FocusCell(1, 1);
    // The key goes to the grid, which opens the editor and passes the letter on. The next letter
    // is sent to the editor itself, so "ab" in the cell proves that neither was lost.
    QTest::keyClicks(&grid, "a");
    QVERIFY(grid.EditorMode());
    auto* editor = qobject_cast<QLineEdit*>(grid.InplaceEditor());
    QVERIFY(editor);
    QTest::keyClicks(editor, "b");
    QCOMPARE(grid.GetCellEx(1, 1), QString("ab"));
    // The form without arguments starts from the current cell.
    grid.AdvanceToNextCell();
    QCOMPARE(Current(grid), QPoint(2, 1));
    QVERIFY(grid.EditorMode());
    QCOMPARE(grid.GetCellEx(1, 1), QString("ab"));

    grid.Navigation().SetAdvanceAutoEdit(false);
    grid.AdvanceToNextCell();
    QCOMPARE(Current(grid), QPoint(3, 1));
    QVERIFY(!grid.EditorMode());
  }

  void enter_key_on_a_cell_control_advances() {
    TZadIrururOziz grid;
    Small_Grid(grid);
    grid.SetOptions(grid.Options() | goEditing);
    // Enter on a check box cell moves on at once, without opening an editor, although editing is
    // on.
    grid.AddCheckBox(1, 1, false, false);
    grid.FocusCell(1, 1);
    QTest::keyClick(&grid, Qt::Key_Return);
    QCOMPARE(Current(grid), QPoint(2, 1));
    QVERIFY(!grid.EditorMode());
  }

  void enter_key_on_a_read_only_cell_is_swallowed() {
    TZadIrururOziz grid;
    Small_Grid(grid);
    grid.SetOptions(grid.Options() | goEditing);
    Make_Read_Only(grid, 1, 1);
    int key_downs = 0;
    // Counts the key so that the unmoved cell below cannot come from a key press that never
    // reached the grid.
    grid.OnKeyDown = [&](TZadIrururOziz*, int& Key, Qt::KeyboardModifiers) {
      if (Key == Qt::Key_Return) ++key_downs;
    };
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.FocusCell(1, 1);
    QTest::keyClick(&grid, Qt::Key_Return);
    QCOMPARE(key_downs, 1);
    QVERIFY(!grid.EditorMode());
    QCOMPARE(Current(grid), QPoint(1, 1));
  }

  void enter_and_f2_switch_editing_on_data() {
    QTest::addColumn<bool>("dbl_click_only");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("read_only");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("editor");
    QTest::newRow("range edit, F2") << false << int(Qt::Key_F2) << false << true << true;
    QTest::newRow("range edit, Enter") << false << int(Qt::Key_Return) << false << true << true;
    // On a cell that cannot be edited the key leaves the option off too, and does not merely keep
    // the editor closed.
    QTest::newRow("range edit, read-only") << false << int(Qt::Key_F2) << true << false << false;
    QTest::newRow("double click only, F2") << true << int(Qt::Key_F2) << false << true << true;
    QTest::newRow("double click only, read-only") << true << int(Qt::Key_F2) << true << false << false;
  }

  void enter_and_f2_switch_editing_on() {
    QFETCH(bool, dbl_click_only);
    QFETCH(int, key);
    QFETCH(bool, read_only);
    QFETCH(bool, editing);
    QFETCH(bool, editor);
    TZadIrururOziz grid;
    Small_Grid(grid);
    // Keeps Enter from moving to another cell, so that it is tested as a key that starts editing.
    grid.Navigation().SetAdvanceOnEnter(false);
    if (dbl_click_only)
      grid.MouseActions().SetEditOnDblClickOnly(true);
    else
      grid.MouseActions().SetRangeSelectAndEdit(true);
    // Cleared after the mouse setting has been made, so the test starts with editing off whatever
    // that setting does to the options.
    grid.SetOptions(grid.Options() & ~goEditing);
    if (read_only) grid.OnCanEditCell = [](TZadIrururOziz*, int, int, bool& CanEdit) { CanEdit = false; };
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.FocusCell(2, 2);
    QTest::keyClick(&grid, Qt::Key(key));
    // The cast is needed because QCOMPARE takes two values of the same type.
    QCOMPARE(bool(grid.Options() & goEditing), editing);
    QCOMPARE(grid.EditorMode(), editor);
  }

  void type_ahead() {
    TZadIrururOziz grid;
    // Six rows with one fixed leave rows 1 to 5 for the five texts: Apple is in row 1, Berry in
    // row 3 and berries in row 5.
    Small_Grid(grid, 3, 6);
    const QStringList texts{"Apple", "Banana", "Berry", "<b>Cherry</b>", "berries"};
    for (int r = 0; r < texts.size(); ++r) grid.SetCellEx(1, r + 1, texts[r]);
    grid.Navigation().SetAdvanceOnEnter(false);
    grid.Navigation().SetAutoGotoWhenSorted(true);
    grid.Navigation().SetAutoGotoIncremental(true);
    grid.FocusCell(1, 1);
    QTest::keyClicks(&grid, "b");
    QCOMPARE(grid.Row(), 2);
    // The letters add up to "bE" as typed, but the match ignores case and takes the first row that
    // fits: Berry in row 3, ahead of berries in row 5.
    QTest::keyClicks(&grid, "E");
    QCOMPARE(grid.IncrSearchText(), QString("bE"));
    QCOMPARE(grid.Row(), 3);
    QTest::keyClick(&grid, Qt::Key_Backspace);
    QCOMPARE(grid.IncrSearchText(), QString("b"));
    QTest::keyClicks(&grid, "x");  // no row: the text starts over
    QCOMPARE(grid.IncrSearchText(), QString());
    QTest::keyClicks(&grid, "ch");  // tags are not part of the text
    QCOMPARE(grid.Row(), 4);

    // Without incremental search each key searches alone.
    grid.Navigation().SetAutoGotoIncremental(false);
    // The "a" goes to Apple in row 1. The "b" then replaces it instead of making "ab", so the
    // search ends at Banana in row 2.
    QTest::keyClicks(&grid, "ab");
    QCOMPARE(grid.IncrSearchText(), QString("b"));
    QCOMPARE(grid.Row(), 2);

    // While editing typing goes to the editor instead.
    grid.SetOptions(grid.Options() | goEditing);
    // Drops the "b" left from the step before. Otherwise the check below could not tell whether
    // the typed letter had reached the search.
    grid.SetIncrSearchText(QString());
    grid.FocusCell(1, 1);
    QTest::keyClicks(&grid, "c");
    QCOMPARE(grid.IncrSearchText(), QString());
  }

  void type_ahead_text_ages_with_the_timer() {
    TZadIrururOziz grid;
    grid.SetCellEx(1, 1, "alpha");
    grid.Navigation().SetAutoGotoWhenSorted(true);
    grid.Navigation().SetAutoGotoIncremental(true);
    QTest::keyClicks(&grid, "al");
    for (int tick = 1; tick <= 3; ++tick) {
      // The ticks are called by hand, so the test does not wait for a real timer.
      grid.GridTimerTick();
      QCOMPARE(grid.IncrSearchText(), QString("al"));
    }
    QTest::keyClicks(&grid, "p");  // typing makes the text young again
    // The text lasts three ticks after the last key and is dropped on the fourth. Had "p" not set
    // the count back, the first tick of this loop would already have been the fourth.
    for (int tick = 1; tick <= 3; ++tick) grid.GridTimerTick();
    QCOMPARE(grid.IncrSearchText(), QString("alp"));
    grid.GridTimerTick();
    QCOMPARE(grid.IncrSearchText(), QString());
    QCOMPARE(grid.SearchTics(), 0);
  }

  void tab_moves_data() {
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("backward");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::newRow("right") << int(adLeftRight) << false << QPoint(1, 1) << QPoint(2, 1);
    QTest::newRow("last column to the next row") << int(adLeftRight) << false << QPoint(3, 1) << QPoint(1, 2);
    // Tab wraps from the last cell to the first with no loop setting made here. Leaving the grid
    // at its end is a separate setting, tested further down.
    QTest::newRow("last cell to the top") << int(adLeftRight) << false << QPoint(3, 3) << QPoint(1, 1);
    QTest::newRow("backward left") << int(adLeftRight) << true << QPoint(2, 2) << QPoint(1, 2);
    QTest::newRow("backward to the previous row") << int(adLeftRight) << true << QPoint(1, 2) << QPoint(3, 1);
    QTest::newRow("backward from the first cell") << int(adLeftRight) << true << QPoint(1, 1) << QPoint(3, 3);
    QTest::newRow("down") << int(adTopBottom) << false << QPoint(2, 1) << QPoint(2, 2);
    QTest::newRow("bottom to the next column") << int(adTopBottom) << false << QPoint(2, 3) << QPoint(3, 1);
    QTest::newRow("backward up") << int(adTopBottom) << true << QPoint(2, 2) << QPoint(2, 1);
    // Ahead of the top of column 2 comes the bottom of column 1, so the step goes from (2, 1) to
    // (1, 3).
    QTest::newRow("backward top to the column before") << int(adTopBottom) << true << QPoint(2, 1) << QPoint(1, 3);
  }

  void tab_moves() {
    QFETCH(int, direction);
    QFETCH(bool, backward);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    TZadIrururOziz grid;
    Small_Grid(grid);
    grid.SetOptions(grid.Options() | goTabs);
    // Tab follows a direction setting of its own, apart from the one Enter uses.
    grid.Navigation().SetTabAdvanceDirection(TAdvanceDirection(direction));
    grid.FocusCell(from.x(), from.y());
    QTest::keyClick(&grid, Qt::Key_Tab, backward ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(Current(grid), to);
  }

  void tab_passes_over_merged_cells() {
    TZadIrururOziz grid;
    Small_Grid(grid, 6);
    grid.SetOptions(grid.Options() | goTabs);
    // Columns 2 and 3 of row 1 become one cell. Forward, the steps go 1, 2, 4, and the way back
    // from 4 ends at 2, the cell's first column, and not at 3.
    grid.MergeCells(2, 1, 2, 1);
    grid.FocusCell(1, 1);
    QVERIFY(grid.TabAdvance(false));
    QCOMPARE(Current(grid), QPoint(2, 1));
    QVERIFY(grid.TabAdvance(false));
    QCOMPARE(Current(grid), QPoint(4, 1));
    QVERIFY(grid.TabAdvance(true));
    QCOMPARE(Current(grid), QPoint(2, 1));
  }

  void tab_on_the_last_cell_appends_with_advance_insert() {
    TZadIrururOziz grid;
    Small_Grid(grid);
    grid.SetOptions(grid.Options() | goTabs);
    grid.Navigation().SetAdvanceInsert(true);
    int added = -1;
    grid.OnAutoAddRow = [&](TZadIrururOziz*, int ARow) { added = ARow; };
    grid.FocusCell(3, 3);
    QVERIFY(grid.TabAdvance(false));
    QCOMPARE(grid.RowCount(), 5);
    QCOMPARE(added, 4);
    QCOMPARE(Current(grid), QPoint(1, 4));

    grid.OnCanAddRow = [](TZadIrururOziz*, bool& CanAdd) { CanAdd = false; };
    grid.FocusCell(3, 4);
    // The step still counts as done when the row is refused: Tab wraps to the first cell of the
    // grid, whereas Enter stays in the last row.
    QVERIFY(grid.TabAdvance(false));
    QCOMPARE(grid.RowCount(), 5);
    QCOMPARE(Current(grid), QPoint(1, 1));
  }

  void tab_skips_refused_and_read_only_cells() {
    TZadIrururOziz grid;
    Small_Grid(grid, 5);
    grid.SetOptions(grid.Options() | goTabs);
    // A cell that refuses selection does not stop the step. Column 2 is passed over and column 3
    // becomes current.
    grid.OnSelectCell = [](TZadIrururOziz*, int ACol, int, bool& CanSelect) {
      if (ACol == 2) CanSelect = false;
    };
    grid.FocusCell(1, 1);
    grid.TabAdvance(false);
    QCOMPARE(Current(grid), QPoint(3, 1));

    // While editing, a cell that cannot be edited is passed over.
    grid.OnSelectCell = nullptr;
    grid.SetOptions(grid.Options() | goEditing);
    grid.Navigation().SetAdvanceAutoEdit(false);
    Make_Read_Only(grid, 4, 1);
    // The step starts at (3, 1). Column 4 is read-only and also the last one, so the search goes
    // on in the next row and ends at (1, 2).
    grid.TabAdvance(false);
    QCOMPARE(Current(grid), QPoint(1, 2));

    // Nothing editable anywhere: the step ends.
    grid.OnCanEditCell = [](TZadIrururOziz*, int, int, bool& CanEdit) { CanEdit = false; };
    grid.TabAdvance(false);
    // The point is that the call above returns at all when no cell qualifies. The check itself
    // only makes sure that the fixed row did not become current.
    QVERIFY(grid.Row() >= 1);
  }

  void tab_at_the_end_goes_to_the_next_control() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // The window owns the grid and the line edit as children and deletes them. Qt's default tab
    // order is the order of creation, so the line edit has to be made after the grid.
    auto* grid = new TZadIrururOziz(&window);
    auto* next = new QLineEdit(&window);
    layout->addWidget(grid);
    layout->addWidget(next);
    Small_Grid(*grid);
    grid->SetOptions(grid->Options() | goTabs);
    grid->Navigation().SetTabToNextAtEnd(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A widget reports the focus only in an active window, so the last check needs this.
    window.activateWindow();
    grid->setFocus();
    grid->FocusCell(2, 3);
    QVERIFY(grid->TabAdvance(false));
    QCOMPARE(Current(*grid), QPoint(3, 3));
    // True means that the grid used the key to move inside itself. False comes from the last cell,
    // and the focus then goes to the next control.
    QVERIFY(!grid->TabAdvance(false));
    // The focus may change only once events are handled, so the check is repeated until it holds
    // or the time limit is reached.
    QTRY_VERIFY_WITH_TIMEOUT(next->hasFocus(), test_limits::kHung_Ms);
  }

  void tab_without_go_tabs_leaves_the_grid() {
    TZadIrururOziz grid;
    Small_Grid(grid);
    grid.FocusCell(1, 1);
    // Nothing here sets goTabs, so the key is not used to move between cells.
    QTest::keyClick(&grid, Qt::Key_Tab);
    QCOMPARE(Current(grid), QPoint(1, 1));
  }
};

// Supplies main with an application object. The class is defined in this source file, so its moc
// output has to be included here, behind the definition.
QTEST_MAIN(GridAdvanceTest)
#include "grid_advance_test.moc"
