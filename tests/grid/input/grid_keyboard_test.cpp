/*
 * Checks the grid's keyboard commands: wrapping moves, moving, inserting and deleting rows,
 * copying, selecting all, opening the editor by typing, F2, and Home and End. A test sets options
 * and event handlers on a grid of its own and sends keys; results are read back from the cursor,
 * the selection, the cell texts and counters filled by the handlers. Tests that depend on the
 * visible area or on the editor show the grid and wait until it is exposed. Several rely on the
 * default grid of 5 columns and 10 rows, whose data cells run from (1,1) to (4,9).
 */
#include <QLineEdit>
#include <QtTest>

#include "grid/core/floating_footer.h"
#include "grid/core/zad_irurur_oziz.h"

namespace {
// Counts the calls of the F2 hook.
class F2_Grid : public TZadIrururOziz {
 public:
  int f2_hooks = 0;
  // Overrides the virtual hook, so the count rises when the grid itself makes the call.
  void KeyF2Hook() override { ++f2_hooks; }
};
}  // namespace

class GridKeyboardTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void wrapping_moves_data() {
    QTest::addColumn<int>("advance");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QPoint>("to");
    // In a 5x5 grid the data cells run from 1 to 4. The snake goes on in the next line: right from
    // column 4 of row 2 leads to column 1 of row 3, and left leads back.
    QTest::newRow("snake right at the end") << int(caSnake) << QPoint(4, 2) << int(Qt::Key_Right) << QPoint(1, 3);
    QTest::newRow("snake left at the start") << int(caSnake) << QPoint(1, 3) << int(Qt::Key_Left) << QPoint(4, 2);
    // Vertically the snake changes column: down from the bottom of column 2 leads to the top of
    // column 3.
    QTest::newRow("snake down at the bottom") << int(caSnake) << QPoint(2, 4) << int(Qt::Key_Down) << QPoint(3, 1);
    QTest::newRow("snake up at the top") << int(caSnake) << QPoint(3, 1) << int(Qt::Key_Up) << QPoint(2, 4);
    // Loop wraps within the line, so the column goes from 4 to 1 and the row stays 2.
    QTest::newRow("loop right stays in the row") << int(caLoop) << QPoint(4, 2) << int(Qt::Key_Right) << QPoint(1, 2);
    QTest::newRow("default stops at the edge") << int(caDefault) << QPoint(4, 2) << int(Qt::Key_Right) << QPoint(4, 2);
    QTest::newRow("inside the grid no wrap") << int(caSnake) << QPoint(2, 2) << int(Qt::Key_Right) << QPoint(3, 2);
  }

  void wrapping_moves() {
    QFETCH(int, advance);
    QFETCH(QPoint, from);
    QFETCH(int, key);
    QFETCH(QPoint, to);
    TZadIrururOziz grid;
    grid.SetRowCount(5);
    grid.SetColCount(5);
    grid.Navigation().SetCursorAdvance(TCursorAdvance(advance));
    grid.FocusCell(from.x(), from.y());
    QTest::keyClick(&grid, Qt::Key(key));
    QCOMPARE(QPoint(grid.Col(), grid.Row()), to);
  }

  void scroll_in_view_centres_a_far_cell() {
    TZadIrururOziz grid;
    grid.SetRowCount(100);
    // Room for eleven lines of 22 pixels, the fixed row and ten data rows, plus 2. The centring
    // numbers below hold for exactly ten visible rows, which is why that count is checked first.
    grid.resize(400, 11 * 22 + 2);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QCOMPARE(grid.VisibleRowCount(), 10);
    grid.ScrollInView(1, 80);
    // Half of the ten visible rows go above the target: 80 - 5 = 75, so rows 75 to 84 are in view.
    QCOMPARE(grid.TopRow(), 75);
    QCOMPARE(grid.Row(), 80);
    grid.ScrollInView(1, 78);  // in view: nothing scrolls
    QCOMPARE(grid.TopRow(), 75);
    // With 100 rows the last index is 99, so 100 names no row and the view stays where it is.
    grid.ScrollInView(1, 100);
    QCOMPARE(grid.TopRow(), 75);
  }

  void ctrl_down_moves_rows() {
    TZadIrururOziz grid;
    for (int r = 1; r < 6; ++r) grid.SetCellEx(1, r, QString("r%1").arg(r));
    grid.Navigation().SetCursorMoveRows(true);
    grid.FocusCell(1, 2);
    QTest::keyClick(&grid, Qt::Key_Down, Qt::ControlModifier);
    // The row trades places with its neighbour and the cursor goes along, so the order is now r1,
    // r3, r2, r4, r5.
    QCOMPARE(grid.GetCellEx(1, 3), QString("r2"));
    QCOMPARE(grid.GetCellEx(1, 2), QString("r3"));
    QCOMPARE(grid.Row(), 3);
    // Rows 3 and 4 hold r2 and r4. Moving them up as one block pushes r3 from row 2 down to row 4,
    // below both.
    grid.SetSelectionRect(TGridRect{1, 3, 1, 4});
    QTest::keyClick(&grid, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(grid.GetCellEx(1, 2), QString("r2"));
    QCOMPARE(grid.GetCellEx(1, 3), QString("r4"));
    QCOMPARE(grid.GetCellEx(1, 4), QString("r3"));
    // Moved together, the rows are selected as full rows one higher.
    QCOMPARE(grid.Selection(), (TGridRect{1, 2, grid.ColCount() - 1, 3}));
    grid.SetRowCount(7);
    grid.SetCellEx(1, 5, "r5");
    // The selection starts with columns 2 and 3 only, which shows that the move widens it to full
    // rows. Rows 3 and 4 hold r4 and r3, and r5 from row 5 ends up above them.
    grid.SetSelectionRect(TGridRect{2, 3, 3, 4});
    QTest::keyClick(&grid, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(grid.GetCellEx(1, 4), QString("r4"));
    QCOMPARE(grid.GetCellEx(1, 5), QString("r3"));
    QCOMPARE(grid.GetCellEx(1, 3), QString("r5"));
    QCOMPARE(grid.Selection(), (TGridRect{1, 4, grid.ColCount() - 1, 5}));
  }

  void clipboard_keys_copy_once_and_swallow_the_character() {
    TZadIrururOziz grid;
    grid.Navigation().SetAllowClipboardShortCuts(true);
    int copies = 0, key_presses = 0;
    grid.OnClipboardCopy = [&](TZadIrururOziz*, bool&) { ++copies; };
    grid.OnKeyPress = [&](TZadIrururOziz*, QChar&) { ++key_presses; };
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(copies, 1);
    // The copy shortcut must not also arrive as a typed character.
    QCOMPARE(key_presses, 0);
    grid.OnClipboardCopy = [&](TZadIrururOziz*, bool& allow) {
      ++copies;
      // Refusing the copy does not silence the event: the handler is still asked once for
      // Ctrl+Insert, so the count reaches 2.
      allow = false;
    };
    QTest::keyClick(&grid, Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(copies, 2);
  }

  void insert_and_delete_rows_from_the_keyboard() {
    TZadIrururOziz grid;
    for (int r = 1; r < 10; ++r) grid.SetCellEx(1, r, QString("r%1").arg(r));
    grid.Navigation().SetAllowInsertRow(true);
    grid.Navigation().SetAllowDeleteRow(true);
    grid.Navigation().SetInsertPosition(pInsertAfter);
    grid.HideRows(3, 4);  // display row 3 is now real row 5
    grid.FocusCell(1, 2);
    int inserted_at = -1;
    grid.OnAutoInsertRow = [&](TZadIrururOziz*, int row) { inserted_at = row; };
    QTest::keyClick(&grid, Qt::Key_Insert);
    // The new row goes below displayed row 2, that is to displayed row 3. The event reports the
    // real index 5, because the hidden rows 3 and 4 are counted too.
    QCOMPARE(inserted_at, 5);
    QCOMPARE(grid.Row(), 3);
    QCOMPARE(grid.GetCellEx(1, 3), QString());
    QCOMPARE(grid.GetCellEx(1, 4), QString("r5"));
    // Taken after the insertion, so the checks below compare against this count and need not know
    // how hidden rows enter it.
    const int rows = grid.RowCount();
    grid.OnCanDeleteRow = [](TZadIrururOziz*, int, bool& allow) { allow = false; };
    QTest::keyClick(&grid, Qt::Key_Delete);
    QCOMPARE(grid.RowCount(), rows);
    // The refusing handler has to go before the second Delete. That one removes the empty row just
    // inserted, and r5 moves back up to displayed row 3.
    grid.OnCanDeleteRow = nullptr;
    QTest::keyClick(&grid, Qt::Key_Delete);
    QCOMPARE(grid.RowCount(), rows - 1);
    QCOMPARE(grid.GetCellEx(1, 3), QString("r5"));
    // The only data row is emptied, not removed.
    TZadIrururOziz small;
    // Row 0 is fixed, so row 1 is the one data row.
    small.SetRowCount(2);
    small.SetCellEx(1, 1, "x");
    small.Navigation().SetAllowDeleteRow(true);
    QTest::keyClick(&small, Qt::Key_Delete);
    QCOMPARE(small.RowCount(), 2);
    QCOMPARE(small.GetCellEx(1, 1), QString());
  }

  void select_all_covers_the_data_area() {
    TZadIrururOziz grid;
    grid.MouseActions().SetDisjunctRowSelect(true);
    QTest::keyClick(&grid, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(grid.Selection(), (TGridRect{1, 1, 4, 9}));
    // In this mode the marked rows are counted too: rows 1 to 9 give 9.
    QCOMPARE(grid.SelectedRowCount(), 9);
  }

  void typing_starts_the_editor_where_editing_is_off_data() {
    QTest::addColumn<bool>("double_click_only");
    QTest::addColumn<bool>("range_select_and_edit");
    QTest::addColumn<bool>("read_only_cell");
    QTest::addColumn<bool>("opens");
    QTest::newRow("edit on double click only") << true << false << false << true;
    QTest::newRow("range select and edit") << false << true << false << true;
    // The cell's own refusal wins over the option: OnCanEditCell answers false and the editor
    // stays shut.
    QTest::newRow("range select and edit, read-only cell") << false << true << true << false;
    QTest::newRow("neither: typing does nothing") << false << false << false << false;
  }

  void typing_starts_the_editor_where_editing_is_off() {
    QFETCH(bool, double_click_only);
    QFETCH(bool, range_select_and_edit);
    QFETCH(bool, read_only_cell);
    QFETCH(bool, opens);
    TZadIrururOziz grid;
    grid.MouseActions().SetEditOnDblClickOnly(double_click_only);
    grid.MouseActions().SetRangeSelectAndEdit(range_select_and_edit);
    // Editing is switched off outright, so an editor that opens owes it to one of the two mouse
    // options.
    grid.SetOptions(grid.Options() & ~goEditing);
    grid.OnCanEditCell = [&](TZadIrururOziz*, int, int, bool& can) { can = !read_only_cell; };
    QString pressed;
    grid.OnKeyPress = [&](TZadIrururOziz*, QChar& key) { pressed += key; };
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.FocusCell(2, 3);
    QTest::keyClick(&grid, Qt::Key_Q, Qt::NoModifier);
    QCOMPARE(grid.EditorMode(), opens);
    // Where the editor must stay shut, there is no text to compare.
    if (!opens) return;
    auto* editor = qobject_cast<QLineEdit*>(grid.InplaceEditor());
    QVERIFY(editor);
    QCOMPARE(QPoint(grid.Col(), grid.Row()), QPoint(2, 3));
    QCOMPARE(editor->text(), QString("q"));
    QCOMPARE(pressed, QString("q"));  // told once
    // The first key went to the grid and opened the editor; the following ones go to the editor
    // itself.
    QTest::keyClicks(editor, "rs");
    // Nothing here closes the editor, so the cell has to give the typed text while it is still
    // open.
    QVERIFY(grid.GetCellEx(2, 3).endsWith("rs"));
  }

  void f2_calls_the_hook_after_handling_it() {
    F2_Grid grid;
    grid.FocusCell(1, 1);
    QTest::keyClick(&grid, Qt::Key_F2);
    // Each F2 press counts once, before and after goEditing is added, and F3 leaves the count
    // alone.
    QCOMPARE(grid.f2_hooks, 1);
    grid.SetOptions(grid.Options() | goEditing);
    QTest::keyClick(&grid, Qt::Key_F2);
    QCOMPARE(grid.f2_hooks, 2);
    QTest::keyClick(&grid, Qt::Key_F3);
    QCOMPARE(grid.f2_hooks, 2);
  }

  void delete_counts_data_rows_and_leaves_the_floating_footer_row() {
    // A fixed footer is no data row: nothing to delete.
    TZadIrururOziz footer_only;
    footer_only.SetRowCount(2);
    // Of the two rows one is fixed and the other is now a footer, so no data row is left. Delete
    // must not even empty the footer cell.
    footer_only.SetFixedFooters(1);
    footer_only.SetCellEx(1, 1, "sum");
    footer_only.Navigation().SetAllowDeleteRow(true);
    footer_only.FocusCell(1, 1);
    QTest::keyClick(&footer_only, Qt::Key_Delete);
    QCOMPARE(footer_only.RowCount(), 2);
    QCOMPARE(footer_only.GetCellEx(1, 1), QString("sum"));

    TZadIrururOziz grid;
    grid.SetRowCount(4);
    grid.FloatingFooter().SetVisible(true);
    grid.Navigation().SetAllowDeleteRow(true);
    grid.FocusCell(1, 2);
    // Of rows 0 to 3, row 3 lies under the footer. Deleting row 2 moves that row up to index 2, so
    // the cursor has to step back to row 1.
    QTest::keyClick(&grid, Qt::Key_Delete);
    QCOMPARE(grid.RowCount(), 3);
    QCOMPARE(grid.Row(), 1);  // not on the row under the footer
  }

  void select_all_clicks_its_last_cell() {
    TZadIrururOziz grid;
    grid.SetOptions(grid.Options() | goRangeSelect);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.FocusCell(2, 2);
    // Starts at a point that is no cell, so a click event that never comes cannot pass for one.
    QPoint clicked(-1, -1);
    grid.OnClickCell = [&](TZadIrururOziz*, int ARow, int ACol) { clicked = QPoint(ACol, ARow); };
    QTest::keyClick(&grid, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(clicked, QPoint(4, 9));
    QCOMPARE(grid.Selection(), (TGridRect{1, 1, 4, 9}));
    // The cursor moves to the clicked last cell, yet the selection still covers the whole data
    // area.
    QCOMPARE(QPoint(grid.Col(), grid.Row()), QPoint(4, 9));
  }

  void home_and_end_modes_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QPoint>("to");
    // All cases start at (3,5). Column mode changes the column, row mode the row, cell mode both,
    // and Ctrl+Home in column mode goes to the first data cell.
    QTest::newRow("columns: home") << int(heFirstLastColumn) << int(Qt::Key_Home) << 0 << QPoint(1, 5);
    QTest::newRow("columns: end") << int(heFirstLastColumn) << int(Qt::Key_End) << 0 << QPoint(4, 5);
    QTest::newRow("columns: ctrl+home") << int(heFirstLastColumn) << int(Qt::Key_Home) << int(Qt::ControlModifier)
                                        << QPoint(1, 1);
    QTest::newRow("rows: home") << int(heFirstLastRow) << int(Qt::Key_Home) << 0 << QPoint(3, 1);
    QTest::newRow("rows: end") << int(heFirstLastRow) << int(Qt::Key_End) << 0 << QPoint(3, 9);
    QTest::newRow("cells: home") << int(heFirstLastCell) << int(Qt::Key_Home) << 0 << QPoint(1, 1);
    QTest::newRow("cells: end") << int(heFirstLastCell) << int(Qt::Key_End) << 0 << QPoint(4, 9);
  }

  void home_and_end_modes() {
    QFETCH(int, mode);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QPoint, to);
    TZadIrururOziz grid;
    grid.Navigation().SetHomeEndKey(THomeEndAction(mode));
    // Column 3 and row 5 are neither first nor last, so a key that did nothing would fail in every
    // case.
    grid.FocusCell(3, 5);
    QTest::keyClick(&grid, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(QPoint(grid.Col(), grid.Row()), to);
  }
};

// The generated .moc code needs the full class declaration, so its include stays below the class.
QTEST_MAIN(GridKeyboardTest)
#include "grid_keyboard_test.moc"
