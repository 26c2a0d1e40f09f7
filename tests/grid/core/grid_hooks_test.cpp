// The string grid's hooks: rows deleted and inserted from the keyboard (with
// and without row nodes), the texts cells give to export and take from
// import, tri-state check boxes read through hidden rows, the edit mask and
// the header-cell editor.
#include <QtTest>

#include "grid/core/zad_irurur_oziz.h"
#include "grid/edit/grid_trans_edit.h"

namespace {

// The starting text makes an untouched value visible: if DoSaveCell did not assign it, the test
// would see "stale" instead of a plausible empty string.
QString Saved(TZadIrururOziz& grid, int c, int r) {
  QString value = QStringLiteral("stale");
  grid.DoSaveCell(c, r, value);
  return value;
}

// Rows 1..6 named "a".."f" in column 1; a group from row 2 spanning rows
// 2..4 (node row and two children).
void Grouped(TZadIrururOziz& grid) {
  // Seven rows are the header plus six data rows. The node is added last, so "b" in row 2 becomes
  // the node row, "c" and "d" its children, and "a", "e" and "f" stay outside.
  grid.SetRowCount(7);
  for (int r = 1; r < 7; ++r) grid.SetCellEx(1, r, QString(QChar('a' + r - 1)));
  grid.AddNode(2, 3);
}

// Starts at row 1 to leave out the header, so list index 0 is grid row 1.
QStringList Column_1(TZadIrururOziz& grid) {
  QStringList texts;
  for (int r = 1; r < grid.RowCount(); ++r) texts << grid.GetCellEx(1, r);
  return texts;
}

}  // namespace

class GridHooksTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // ---- rows from the keyboard

  void auto_delete_row_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("fixedRowAlways");
    QTest::addColumn<int>("rowsAfter");
    QTest::addColumn<QString>("textAfter");
    // Header plus one data row: the row count stays 2 and the row's content is cleared instead of
    // the row being removed.
    QTest::newRow("only data row is emptied") << 2 << false << 2 << QString();
    // The expected text is never compared here, since with one row left there is no row 1 to read.
    QTest::newRow("FixedRowAlways removes it") << 2 << true << 1 << QString();
    QTest::newRow("one of several is removed") << 4 << false << 3 << QStringLiteral("next");
  }
  void auto_delete_row() {
    QFETCH(int, rows);
    QFETCH(bool, fixedRowAlways);
    TZadIrururOziz grid;
    grid.SetRowCount(rows);
    grid.SetFixedRowAlways(fixedRowAlways);
    grid.SetCellEx(1, 1, QStringLiteral("gone"));
    // Only the four-row case has a row 2, and there this text must move up into row 1.
    grid.SetCellEx(1, 2, QStringLiteral("next"));
    // The box belongs to the deleted row. It has to disappear both when the row is removed and
    // when it is merely emptied.
    grid.AddCheckBox(2, 1, true, false);
    QList<int> reported;
    grid.OnAutoDeleteRow = [&](TZadIrururOziz*, int ARow) { reported << ARow; };
    grid.DoAutoDeleteRow(1);
    QTEST(grid.RowCount(), "rowsAfter");
    if (grid.RowCount() > 1) {
      QTEST(grid.GetCellEx(1, 1), "textAfter");
      QVERIFY(!grid.HasCheckBox(2, 1));
    }
    // The event comes exactly once with the row's old index, also in the case where the row was
    // only emptied.
    QCOMPARE(reported, QList<int>{1});
  }

  void auto_delete_row_drops_the_rows_cell_controls() {
    TZadIrururOziz grid;
    grid.SetRowCount(5);
    // Both widgets are stack objects with the viewport as parent. Declared after the grid, they
    // are destroyed before it and leave the viewport's child list, so it does not delete them.
    // Dropping a control from the list may hide its widget but must not delete it.
    QWidget goes(grid.viewport()), stays(grid.viewport());
    grid.ControlList().AddControl(1, 2, &goes);
    grid.ControlList().AddControl(1, 3, &stays);
    grid.DoAutoDeleteRow(2);
    QCOMPARE(grid.ControlList().Count(), 1);
    QCOMPARE(grid.ControlList().GetControl(0)->Control(), static_cast<QObject*>(&stays));
    // The control of row 3 follows its row up by one, so it stays with the same data.
    QCOMPARE(grid.ControlList().GetControl(0)->Y(), 2);
    QVERIFY(goes.isHidden());
  }

  void rows_in_and_out_of_a_group() {
    TZadIrururOziz grid;
    Grouped(grid);
    // Inside the group a new row joins it.
    grid.InsertOneRow(4);
    // Row 4 lies within rows 2 to 4, so the span grows from 3 to 4 and the group now ends at row
    // 5.
    QCOMPARE(grid.GetNodeSpan(2), 4);
    QCOMPARE(Column_1(grid), (QStringList{"a", "b", "c", "", "d", "e", "f"}));
    // Below the group it stays outside.
    grid.InsertOneRow(7);
    QCOMPARE(grid.GetNodeSpan(2), 4);
    // An index equal to RowCount appends. The count was 7, then 8 and 9 after the two inserts
    // above, and is 10 now; the new row 9 has no parent, which is reported as -1.
    grid.InsertOneRow(grid.RowCount());
    QCOMPARE(grid.RowCount(), 10);
    QCOMPARE(grid.GetParentRow(9), -1);

    QList<int> reported;
    grid.OnAutoDeleteRow = [&](TZadIrururOziz*, int ARow) { reported << ARow; };
    grid.DoAutoDeleteRow(3);  // "c", a child
    // Deleting a child shrinks the span from 4 to 3. The rows left in the group are "b", the blank
    // one and "d".
    QCOMPARE(grid.GetNodeSpan(2), 3);
    QCOMPARE(Column_1(grid), (QStringList{"a", "b", "", "d", "e", "", "f", ""}));
    grid.DoAutoDeleteRow(1);  // "a", outside every group
    // The deleted row was above the group, so the node itself moves from row 2 to row 1 and its
    // span does not change.
    QCOMPARE(grid.GetNodeSpan(1), 3);
    QVERIFY(grid.IsNode(1));
    // A node row is not deleted from the keyboard, and nothing is reported.
    grid.DoAutoDeleteRow(1);
    QVERIFY(grid.IsNode(1));
    QCOMPARE(Column_1(grid), (QStringList{"b", "", "d", "e", "", "f", ""}));
    // Two entries for three calls: the refused delete of the node row must leave neither a change
    // nor an event.
    QCOMPARE(reported, (QList<int>{3, 1}));
  }

  // ---- export and import texts

  void save_cell_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("saveWithHTML");
    QTest::addColumn<bool>("saveWithRTF");
    QTest::addColumn<QString>("saved");
    QTest::newRow("plain") << "abc" << false << false << "abc";
    QTest::newRow("html loses its tags") << "<b>x</b>" << false << false << "x";
    QTest::newRow("html kept") << "<b>x</b>" << true << false << "<b>x</b>";
    // The \par gives the line break. The raw break that follows it in the source is not text and
    // must not give a second one. Keeping HTML does not keep the RTF codes.
    QTest::newRow("rtf as plain text") << "{\\rtf1\\ansi Hello\\par\r\nWorld}" << true << false << "Hello\nWorld";
    // Without a blank after it, "\par" followed by "World" would be read as one control word,
    // "\parWorld". After "\ansi" a blank already follows the break, and the result has just one.
    QTest::newRow("rtf codes kept, break after a word is a blank")
        << "{\\rtf1\\ansi\r\n Hello\\par\r\nWorld}" << true << true << "{\\rtf1\\ansi Hello\\par World}";
    // A raw break carries no meaning in RTF text, so "a" and "b" are joined. The doubled backslash
    // is an escaped character, which makes the "par" after it ordinary text and not a control
    // word; no blank is needed and "parc" results.
    QTest::newRow("rtf break after text or an escaped backslash goes")
        << "{\\rtf1 a\r\nb\\\\par\nc}" << true << true << "{\\rtf1 ab\\\\parc}";
  }
  void save_cell() {
    QFETCH(QString, text);
    TZadIrururOziz grid;
    QFETCH(bool, saveWithHTML);
    QFETCH(bool, saveWithRTF);
    grid.SetSaveWithHTML(saveWithHTML);
    grid.SetSaveWithRTF(saveWithRTF);
    grid.SetCellEx(1, 1, text);
    QTEST(Saved(grid, 1, 1), "saved");
  }

  void save_cell_virtual_or_raw_then_event() {
    TZadIrururOziz grid;
    grid.SetCellEx(1, 1, QStringLiteral("raw"));
    // The handler changes the shown text but not the stored one, so the saved value reveals which
    // of the two was read.
    grid.OnGetDisplText = [](auto*, int, int, QString& Value) { Value = "shown " + Value; };
    QCOMPARE(Saved(grid, 1, 1), QStringLiteral("shown raw"));
    grid.SetSaveVirtCells(false);
    QCOMPARE(Saved(grid, 1, 1), QStringLiteral("raw"));
    grid.OnSaveCell = [](TZadIrururOziz*, int ACol, int ARow, QString& Value) {
      Value += QStringLiteral("@%1,%2").arg(ACol).arg(ARow);
    };
    // OnSaveCell runs last, on the text already chosen, and its result is what gets saved. The
    // display handler is still set but has no part in it.
    QCOMPARE(Saved(grid, 1, 1), QStringLiteral("raw@1,1"));
  }

  void save_cell_of_empty_check_boxes() {
    TZadIrururOziz grid;
    // The type of the third argument selects the kind of box: a bool with a second flag makes a
    // two-state box, a TCheckBoxState a tri-state one.
    grid.AddCheckBox(1, 3, true, false);
    grid.AddCheckBox(1, 4, false, false);
    grid.AddCheckBox(1, 5, cbChecked);
    grid.AddCheckBox(1, 6, cbGrayed);
    grid.AddCheckBox(1, 7, true, false);
    grid.SetCellEx(1, 7, QStringLiteral("own text"));
    // A box in an empty cell is saved as the text for its state, and grayed counts as not checked.
    // A cell with text of its own saves that text, whatever its box says.
    const QStringList expected{"Y", "N", "Y", "N", "own text"};
    QStringList saved;
    for (int r = 3; r <= 7; ++r) saved << Saved(grid, 1, r);
    QCOMPARE(saved, expected);
    // With a row above hidden the boxes are read at their real rows.
    grid.HideRow(1);
    saved.clear();
    // Hiding row 1 moves real rows 3 to 7 to shown rows 2 to 6, so the same list is expected from
    // the shifted loop. Looking boxes up by shown row would read the wrong ones.
    for (int r = 2; r <= 6; ++r) saved << Saved(grid, 1, r);
    QCOMPARE(saved, expected);
    grid.SetCheckTrue(QStringLiteral("yes"));
    // Shown row 2 is real row 3, a checked box, so the text set for true replaces the "Y".
    QCOMPARE(Saved(grid, 1, 2), QStringLiteral("yes"));
  }

  void load_cell_goes_through_the_event_into_the_raw_cell() {
    TZadIrururOziz grid;
    int shown = 0;
    grid.OnGetDisplText = [&](auto*, int, int, QString&) { ++shown; };
    // The handler may rewrite the value before it is stored. It trims column 2 alone, so column 3
    // shows that loading itself does not strip blanks.
    grid.OnLoadCell = [](TZadIrururOziz*, int ACol, int, QString& Value) {
      if (ACol == 2) Value = Value.trimmed();
    };
    grid.DoLoadCell(2, 1, QStringLiteral("  padded "));
    grid.DoLoadCell(3, 1, QStringLiteral("  kept "));
    QCOMPARE(grid.GetGridCell(2, 1), QStringLiteral("padded"));
    QCOMPARE(grid.GetGridCell(3, 1), QStringLiteral("  kept "));
    // Neither storing nor reading the raw cell may run the display event, or import would write
    // altered text into the store.
    QCOMPARE(shown, 0);
  }

  // ---- tri-state check boxes

  void tri_state_column_and_range() {
    TZadIrururOziz grid;
    grid.SetRowCount(4);
    grid.AddTriStateCheckBoxColumn(2, cbGrayed);
    // The column call leaves the header without a box; with CheckAllCheck switched on below, the
    // header gets one too.
    QVERIFY(!grid.HasCheckBox(2, 0));
    // Starts with a value other than the expected one, so a call that returned true without
    // writing the state would be noticed.
    TCheckBoxState state = cbUnchecked;
    QVERIFY(grid.GetCheckBoxState(2, 3, state));
    QCOMPARE(state, cbGrayed);
    grid.MouseActions().SetCheckAllCheck(true);
    grid.AddTriStateCheckBoxColumn(3, cbChecked);
    QVERIFY(grid.GetCheckBoxState(3, 0, state));
    QCOMPARE(state, cbChecked);
    // Coordinates outside the grid throw instead of being ignored: a negative column here, and a
    // row equal to RowCount in the next line.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, grid.AddCheckBox(-1, 1, cbChecked));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, grid.AddCheckBox(1, grid.RowCount(), cbChecked));
    grid.HideRow(1);
    // One beyond the shown rows is still a cell while a row is hidden.
    grid.AddCheckBox(1, grid.RowCount(), cbChecked);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, grid.AddCheckBox(grid.ColCount(), 1, cbChecked));
  }

  void check_box_state_is_read_in_hidden_rows() {
    TZadIrururOziz grid;
    grid.SetRowCount(6);
    grid.AddCheckBox(1, 2, true, false);
    grid.AddCheckBox(1, 3, cbGrayed);
    // The last argument ties the box to the cell's text. Its own state is false, but the "Y" in
    // the cell makes it read as checked.
    grid.AddCheckBox(1, 4, false, true);
    grid.SetCellEx(1, 4, QStringLiteral("Y"));
    grid.HideRows(2, 4);
    struct Case {
      int row;
      bool found;
      TCheckBoxState tri;
      bool two_way_found;
      bool two_way;
    };
    // Real rows 2..4 hidden, 5 shown without a box.
    const Case cases[] = {{2, true, cbChecked, true, true},
                          {3, true, cbGrayed, false, false},
                          {4, true, cbChecked, true, true},
                          {5, false, cbUnchecked, false, false}};
    for (const Case& c : cases) {
      // Reset in each pass, since a call that finds nothing leaves its output alone; a value kept
      // from the previous row would otherwise hide that.
      TCheckBoxState tri = cbUnchecked;
      bool two_way = false;
      QCOMPARE(grid.GetCheckBoxState(1, c.row, tri), c.found);
      QCOMPARE(tri, c.tri);
      // The bool version does not report a tri-state box: row 3 returns false and two_way stays
      // false, though the other version finds it grayed.
      QCOMPARE(grid.GetCheckBoxState(1, c.row, two_way), c.two_way_found);
      QCOMPARE(two_way, c.two_way);
    }
    grid.UnHideRowsAll();
    TCheckBoxState tri = cbUnchecked;
    QVERIFY(grid.GetCheckBoxState(1, 3, tri));
    // The grayed state survives hiding and showing again, now at shown row 3, which equals its
    // real row.
    QCOMPARE(tri, cbGrayed);
  }

  void check_box_state_without_a_box_leaves_state() {
    TZadIrururOziz grid;
    // Grayed is a value neither failing call would plausibly write, so finding it afterwards shows
    // the variable was not touched. A negative column returns false here, while AddCheckBox throws
    // for one.
    TCheckBoxState tri = cbGrayed;
    QVERIFY(!grid.GetCheckBoxState(1, 1, tri));
    QVERIFY(!grid.GetCheckBoxState(-1, 1, tri));
    QCOMPARE(tri, cbGrayed);
    // In this mode column 0 answers for the row selection: a state is found although no box was
    // added, and selecting row 2 makes it checked.
    grid.MouseActions().SetHotmailRowSelect(true);
    grid.SetRowSelect(2, true);
    QVERIFY(grid.GetCheckBoxState(0, 2, tri));
    QCOMPARE(tri, cbChecked);
    QCOMPARE(TZadIrururOziz::BoolToCheckBoxState(false), cbUnchecked);
  }

  // The row check box of column 0 under a selection kept by real row: the
  // box shown, the state read, and every way of writing it (toggle, change,
  // set, click) meet at the row's real index while rows above are hidden.
  void row_check_box_follows_the_real_row() {
    TZadIrururOziz grid;
    grid.resize(400, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    TMouseActions& mouse = grid.MouseActions();
    mouse.SetDisjunctRowSelect(true);
    mouse.SetRowSelectPersistent(true);
    mouse.SetHotmailRowSelect(true);
    grid.HideRow(2);
    // Display row 3 shows real row 4, display row 5 real row 6.
    auto shown_checked = [&](int display) { return grid.GetCellGraphic(0, display)->CellBoolean; };
    // ToggleCheckBox takes the shown row: 3 stands for real row 4. The checks after it also make
    // sure that real row 3 was not selected instead.
    QVERIFY(grid.ToggleCheckBox(0, 3));
    QVERIFY(grid.RowSelect(4));
    QVERIFY(!grid.RowSelect(3));
    QVERIFY(shown_checked(3));
    QVERIFY(grid.IsChecked(0, 4));
    QVERIFY(!grid.IsChecked(0, 3));

    // ChangeCheckBoxState counts shown rows like the toggle, whereas SetCheckBoxState below takes
    // the real row 4 for the same box.
    QVERIFY(grid.ChangeCheckBoxState(0, 3, false));
    QVERIFY(!grid.RowSelect(4));
    QVERIFY(!shown_checked(3));
    QVERIFY(grid.SetCheckBoxState(0, 4, true));
    QVERIFY(grid.RowSelect(4));
    QVERIFY(shown_checked(3));

    // CellRect works with shown rows, so the click at shown row 5 must select real row 6.
    const TRect cell = grid.CellRect(0, 5);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2));
    QVERIFY(grid.RowSelect(6));
    QVERIFY(!grid.RowSelect(5));
    QVERIFY(shown_checked(5));
    QVERIFY(grid.IsChecked(0, 6));
  }

  // ---- edit mask, filter and fixed-edit hooks

  void edit_mask_per_cell() {
    TZadIrururOziz grid;
    grid.SetEditMask(QStringLiteral("000"));
    QCOMPARE(grid.QueryEditMask(1, 1), QStringLiteral("000"));
    // Value arrives holding the grid's own mask, so a handler that does nothing leaves "000" in
    // force. The override for column 2 holds for that query and does not replace the grid's mask.
    grid.OnGetEditMask = [](TZadIrururOziz*, int ACol, int, QString& Value) {
      if (ACol == 2) Value = QStringLiteral("aa");
    };
    QCOMPARE(grid.QueryEditMask(2, 1), QStringLiteral("aa"));
    QCOMPARE(grid.QueryEditMask(1, 1), QStringLiteral("000"));
    int done = 0;
    grid.OnFilterDone = [&](TZadIrururOziz*) { ++done; };
    grid.DoFilterDone();
    QCOMPARE(done, 1);
    QString value;
    grid.SetCellEx(1, 1, QStringLiteral("=1+2"));
    grid.CalcCellText(1, 1, value);
    // In this grid the hook hands the cell's text over unchanged; a formula is not evaluated.
    QCOMPARE(value, QStringLiteral("=1+2"));
  }

  // ---- the header-cell editor

  void header_double_click_opens_the_editor_unless_refused() {
    TZadIrururOziz grid;
    grid.resize(500, 250);
    grid.SetCellEx(2, 0, QStringLiteral("Name"));
    grid.MouseActions().SetFixedRowsEdit(fceDblClick);
    grid.show();
    // The window has to be active, not just visible, because the end of this test closes the
    // editor by moving the focus.
    QVERIFY(QTest::qWaitForWindowActive(&grid));
    bool allow = false;
    QList<QPoint> asked;
    // This event passes the row before the column, the reverse of the other cell events here. The
    // flag is captured by reference, so one handler first refuses and later permits.
    grid.OnCanEditCell = [&](TZadIrururOziz*, int ARow, int ACol, bool& CanEdit) {
      asked << QPoint(ACol, ARow);
      CanEdit = allow;
    };
    const TRect r = grid.CellRect(2, 0);
    const QPoint p(r.Left + r.Width() / 2, r.Top + 5);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, p);
    // Asked once, for the clicked header, and the refusal keeps the editor from appearing at all.
    QCOMPARE(asked, QList<QPoint>{QPoint(2, 0)});
    QVERIFY(!grid.FixedEdit()->isVisible());

    allow = true;
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, p);
    TGridTransEdit* edit = grid.FixedEdit();
    QVERIFY(edit->isVisible());
    QCOMPARE(edit->text(), QStringLiteral("Name"));
    // The editor lies one pixel inside the cell on all four sides, leaving the grid lines visible.
    QCOMPARE(edit->geometry(), r.Inflate(-1, -1).To_QRect());
    QCOMPARE(QPoint(grid.FixedColEdit(), grid.FixedRowEdit()), QPoint(2, 0));
    edit->setText(QStringLiteral("Renamed"));
    // Losing the focus is enough to end the edit and store its text; no explicit StopEdit is
    // needed.
    grid.setFocus();
    QVERIFY(!edit->isVisible());
    QCOMPARE(grid.GetCellEx(2, 0), QStringLiteral("Renamed"));
  }

  // A column operation while a header editor is open: the editor stays
  // with its column, so its text lands on that column's header wherever it
  // went, and no other header is touched; when its column goes, the editor
  // closes and writes nothing. Texts are read by store column, from row 0.
  void header_editor_follows_its_column_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("combo");
    QTest::addColumn<QStringList>("headers");
    // Column 3 goes to position 1 and columns 1 and 2 move right. The edited "h3" no longer
    // appears in any row of this table, as "new" has replaced it or its column is gone.
    QTest::newRow("moved left") << "move" << false << QStringList{"h0", "new", "h1", "h2", "h4", "h5"};
    QTest::newRow("moved left, combo") << "move" << true << QStringList{"h0", "new", "h1", "h2", "h4", "h5"};
    QTest::newRow("moved right") << "move right" << false << QStringList{"h0", "h1", "h2", "h4", "new", "h5"};
    QTest::newRow("a column before it removed") << "remove" << false << QStringList{"h0", "h2", "new", "h4", "h5"};
    QTest::newRow("a column before it inserted")
        << "insert" << false << QStringList{"h0", "", "h1", "h2", "new", "h4", "h5"};
    QTest::newRow("swapped") << "swap" << false << QStringList{"h0", "new", "h2", "h1", "h4", "h5"};
    // Hiding does not reorder the store, so "new" stays at store column 3 although it is shown at
    // column 2.
    QTest::newRow("a column before it hidden") << "hide" << false << QStringList{"h0", "h1", "h2", "new", "h4", "h5"};
    QTest::newRow("its own column removed") << "remove own" << false << QStringList{"h0", "h1", "h2", "h4", "h5"};
  }
  void header_editor_follows_its_column() {
    QFETCH(QString, operation);
    QFETCH(bool, combo);
    QFETCH(QStringList, headers);
    TZadIrururOziz grid;
    grid.SetColCount(6);
    grid.SetRowCount(4);
    grid.resize(600, 200);
    for (int c = 0; c < 6; ++c) grid.SetCellEx(c, 0, QStringLiteral("h%1").arg(c));
    if (combo) grid.MouseActions().SetFixedRowsEditor(fceComboEdit);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.EditFixedCell(3, 0);
    // Only the editor holds the new text at this point; the header cell still has "h3" while the
    // operation runs.
    if (combo)
      grid.FixedCombo()->SetText(QStringLiteral("new"));
    else
      grid.FixedEdit()->setText(QStringLiteral("new"));
    if (operation == "move") grid.MoveColumn(3, 1);
    if (operation == "move right") grid.MoveColumn(3, 4);
    if (operation == "remove") grid.RemoveCols(1, 1);
    if (operation == "insert") grid.InsertCols(1, 1);
    if (operation == "swap") grid.SwapColumns(3, 1);
    if (operation == "hide") grid.HideColumn(1);
    if (operation == "remove own") grid.RemoveCols(3, 1);
    QWidget* editor = combo ? static_cast<QWidget*>(grid.FixedCombo()) : grid.FixedEdit();
    QCOMPARE(editor->isVisible(), operation != "remove own");
    if (editor->isVisible()) {
      // It sits over its column's header.
      const int shown = int(headers.indexOf("new")) - (operation == "hide" ? 1 : 0);
      const TRect cell = grid.CellRect(shown, 0);
      const int x = editor->geometry().center().x();
      QVERIFY2(x >= cell.Left && x <= cell.Right, qPrintable(QString::number(x)));
    }
    // Also called when the column was removed and the editor is closed already. It must then still
    // return true and leave the headers alone.
    QVERIFY(combo ? grid.FixedCombo()->StopEdit() : grid.FixedEdit()->StopEdit());
    QStringList texts;
    // Reads up to TotalColCount so that a hidden column's header is compared too.
    for (int c = 0; c < grid.TotalColCount(); ++c) texts << grid.GetCellEx(c, 0);
    QCOMPARE(texts, headers);
  }

  // A fixed column's cell in a data row moves with its row: an editor open
  // on it ends, storing into that row, before the rows move.
  void fixed_cell_editor_of_a_data_row_ends_before_rows_move_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("fixed");
    // Rows 1 to 5 start as "r1" to "r5", with row 2 being edited. The text was stored before the
    // move, so "new" travels to row 4 with the rest of its row.
    QTest::newRow("moved down") << "move" << QStringList{"", "r1", "r3", "r4", "new", "r5"};
    QTest::newRow("a row above removed") << "remove" << QStringList{"", "new", "r3", "r4", "r5"};
    QTest::newRow("a row above inserted") << "insert" << QStringList{"", "", "r1", "new", "r3", "r4", "r5"};
    QTest::newRow("swapped") << "swap" << QStringList{"", "r1", "r4", "r3", "new", "r5"};
    QTest::newRow("sorted descending") << "sort" << QStringList{"", "r5", "r4", "r3", "new", "r1"};
    QTest::newRow("a row below removed") << "remove below" << QStringList{"", "r1", "new", "r3", "r5"};
  }
  void fixed_cell_editor_of_a_data_row_ends_before_rows_move() {
    QFETCH(QString, operation);
    QFETCH(QStringList, fixed);
    TZadIrururOziz grid;
    grid.SetColCount(3);
    grid.SetRowCount(6);
    grid.resize(600, 300);
    for (int r = 1; r < 6; ++r) {
      grid.SetCellEx(0, r, QStringLiteral("r%1").arg(r));
      // Column 1 holds "b" to "f" downwards, so a descending sort reverses the data rows and the
      // edited row 2 ends at row 4.
      grid.SetCellEx(1, r, QString(QChar(u'a' + r)));
    }
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.EditFixedCell(0, 2);
    grid.FixedEdit()->setText(QStringLiteral("new"));
    if (operation == "move") grid.MoveRow(2, 4);
    if (operation == "remove") grid.RemoveRows(1, 1);
    if (operation == "insert") grid.InsertRows(1, 1);
    if (operation == "swap") grid.SwapRows(2, 4);
    if (operation == "sort") grid.Sort(1, sdDescending);
    if (operation == "remove below") grid.RemoveRows(4, 1);
    // Removing row 4 does not move row 2, so the editor can stay open; the other operations change
    // the edited row's position and have closed it by now.
    QCOMPARE(grid.FixedEdit()->isVisible(), operation == "remove below");
    // Stores the text in the one case where the editor is still open. In the others the value is
    // already in its row and this must not write it again.
    grid.FixedEdit()->StopEdit();
    QStringList texts;
    for (int r = 0; r < grid.RowCount(); ++r) texts << grid.GetCellEx(0, r);
    QCOMPARE(texts, fixed);
  }

  void header_combo_kind_and_items_from_the_event() {
    TZadIrururOziz grid;
    grid.resize(500, 250);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.SetCellEx(0, 3, QStringLiteral("Two"));
    grid.MouseActions().SetFixedColsEditor(fceComboList);
    grid.MouseActions().SetFixedComboValues({QStringLiteral("One"), QStringLiteral("Two")});
    QList<int> kinds;
    // The editor kind and the list are passed by reference, starting from the grid's settings. The
    // kind is recorded before it is changed, so kinds holds what the grid proposed.
    grid.OnFixedEdit = [&](TZadIrururOziz*, int ACol, int, TGridFixedCellEditor& AEditor, QStringList& Values) {
      kinds << int(AEditor);
      if (ACol == 0) Values << QStringLiteral("Three");
      if (ACol == 1) AEditor = fceComboEdit;
    };
    grid.EditFixedCell(0, 3);
    TGridTransCombo* combo = grid.FixedCombo();
    QVERIFY(combo->isVisible());
    QCOMPARE(combo->Style(), csDropDownList);
    // The two configured values plus the one the event appended for column 0.
    QCOMPARE(combo->Items().Count(), 3);
    QCOMPARE(combo->Text(), QStringLiteral("Two"));
    const TRect r = grid.CellRect(0, 3).Inflate(-1, -1);
    // The rectangle r is already one pixel smaller on each side, so the combo starts at the cell's
    // own top left corner and is one pixel wider than r.
    QCOMPARE(combo->geometry(), QRect(r.Left - 1, r.Top - 1, r.Width() + 1, r.Height()));
    QVERIFY(combo->StopEdit());
    // A header of a data column takes the row editor, changed by the event.
    grid.EditFixedCell(1, 0);
    QCOMPARE(combo->Style(), csDropDown);
    QVERIFY(!grid.FixedEdit()->isVisible());
    QCOMPARE(kinds, (QList<int>{fceComboList, fceEdit}));
  }

  // The grid hears of every change the user makes in a header editor, for
  // the header cell, and of its end once; opening it is no change.
  void header_editors_report_changes_and_the_end() {
    TZadIrururOziz grid;
    grid.resize(500, 250);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.SetCellEx(2, 0, QStringLiteral("Nm"));
    QStringList changes;
    grid.OnEditChange = [&](TZadIrururOziz*, int ACol, int ARow, const QString& Value) {
      changes << QStringLiteral("%1,%2 %3").arg(ACol).arg(ARow).arg(Value);
    };
    QList<QPoint> validated;
    grid.OnCellValidate = [&](TZadIrururOziz*, int ACol, int ARow, QString&, bool&) {
      validated << QPoint(ACol, ARow);
    };
    int done = 0;
    grid.OnEditingDone = [&](TZadIrururOziz*) { ++done; };
    grid.EditFixedCell(2, 0);
    TGridTransEdit* edit = grid.FixedEdit();
    QVERIFY(changes.isEmpty());
    // Puts the cursor at the end without a selection, so the typed letter is appended and does not
    // replace "Nm".
    edit->end(false);
    QTest::keyClicks(edit, QStringLiteral("e"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    // Two keys give two reports, each with the text after the key. The second equals the original
    // text and is still reported.
    QCOMPARE(changes, (QStringList{QStringLiteral("2,0 Nme"), QStringLiteral("2,0 Nm")}));
    QVERIFY(edit->StopEdit());
    QCOMPARE(validated, QList<QPoint>{QPoint(2, 0)});
    QCOMPARE(done, 1);

    changes.clear();
    grid.MouseActions().SetFixedRowsEditor(fceComboEdit);
    grid.MouseActions().SetFixedComboValues({QStringLiteral("One"), QStringLiteral("Two")});
    grid.SetCellEx(1, 0, QStringLiteral("One"));
    grid.EditFixedCell(1, 0);
    TGridTransCombo* combo = grid.FixedCombo();
    QVERIFY(changes.isEmpty());
    // The key selects the next item, "Two" after "One", which counts as a change by the user just
    // like typing.
    QTest::keyClick(combo->EditPart(), Qt::Key_Down);
    QTest::keyClicks(combo->EditPart(), QStringLiteral("!"));
    QCOMPARE(changes.size(), 2);
    QCOMPARE(changes[0], QStringLiteral("1,0 Two"));
    // Compared with the combo's current text, as the place where the "!" lands depends on cursor
    // and selection after the key.
    QCOMPARE(changes[1], QStringLiteral("1,0 ") + combo->Text());
    QVERIFY(combo->StopEdit());
    QCOMPARE(grid.GetCellEx(1, 0), combo->Text());
    // The counter runs on from the first editor, so 2 means one more report for the combo.
    QCOMPARE(done, 2);
  }

  void open_header_editor_refusing_its_value_keeps_others_closed() {
    TZadIrururOziz grid;
    grid.resize(500, 250);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // Rejects an empty value, which lets the test hold an editor open on a text that cannot be
    // stored.
    grid.OnCellValidate = [](TZadIrururOziz*, int, int, QString& Value, bool& Valid) { Valid = !Value.isEmpty(); };
    grid.EditFixedCell(1, 0);
    grid.FixedEdit()->setText(QString());
    int asked = 0;
    // Installed after the first editor was opened, so it counts only the second attempt.
    grid.OnCanEditCell = [&](TZadIrururOziz*, int, int, bool&) { ++asked; };
    grid.EditFixedCell(2, 0);
    // The open editor has to accept its value before the grid even asks about another cell. As it
    // refuses, the request for column 2 ends there and the editor keeps column 1.
    QCOMPARE(asked, 0);
    QCOMPARE(grid.FixedColEdit(), 1);
    QCOMPARE(grid.FixedEdit()->Col(), Real_Col(1));
  }
};

QTEST_MAIN(GridHooksTest)
#include "grid_hooks_test.moc"
