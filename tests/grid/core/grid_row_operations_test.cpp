// Structural row operations of the string grid: removal and moves carry the
// disjunct row selection along, clearing takes row groups with it, rows
// added under a floating footer stay above it, and the removal and hiding of
// selected (or unselected) rows and columns.
#include <QtTest>

#include <random>

#include "grid/core/floating_footer.h"
#include "grid/core/zad_irurur_oziz.h"

namespace {

// Ten rows, one fixed row and column; column 1 holds "r<row>".
void Fill(TZadIrururOziz& grid) {
  for (int r = 0; r < grid.RowCount(); ++r) grid.SetCellEx(1, r, QString("r%1").arg(r));
}

QStringList Texts(TZadIrururOziz& grid) {
  QStringList texts;
  for (int r = 0; r < grid.RowCount(); ++r) texts << grid.GetCellEx(1, r);
  return texts;
}

// The texts of the rows the grid holds selected (disjunct row selection).
QStringList Selected_Texts(TZadIrururOziz& grid) {
  QStringList texts;
  for (int r = 0; r < grid.RowCount(); ++r)
    if (grid.RowSelect(r)) texts << grid.GetCellEx(1, r);
  return texts;
}

void Disjunct(TZadIrururOziz& grid, std::initializer_list<int> rows) {
  grid.MouseActions().SetDisjunctRowSelect(true);
  for (int r : rows) grid.SetRowSelect(r, true);
}

// Counts the cells the grid's selection check is asked about.
class Select_Listener : public ITZadIrururOzizSelect {
 public:
  void CellSelecting(int, int ARow) override { rows << ARow; }
  QList<int> rows;
};

}  // namespace

class GridRowOperationsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Merging two columns joins the texts the cells show, without the links
  // the grid puts on again at every showing (kept, they would show as tags).
  void merged_columns_keep_no_link_anchor() {
    TZadIrururOziz grid;
    grid.SetColCount(4);
    grid.SetRowCount(3);
    grid.SetURLShowInText(true);
    grid.SetCellEx(1, 1, "go www.abc.com");
    grid.SetCellEx(2, 1, "now");
    grid.SetCellEx(1, 2, "plain");
    grid.MergeCols(1, 2, QStringLiteral(" "));
    QCOMPARE(grid.GetGridCell(1, 1), QString("go www.abc.com now"));
    QCOMPARE(grid.GetCellEx(1, 1), QString("go <a href=\"www.abc.com\">www.abc.com</a> now"));
    QCOMPARE(grid.GetGridCell(1, 2), QString("plain"));
  }

  // The selection belongs to rows, not to row numbers: every way a row
  // leaves or moves takes its selection along.
  void row_selection_follows_its_rows_data() {
    QTest::addColumn<int>("operation");
    QTest::addColumn<QStringList>("selected");
    QTest::newRow("RemoveRows above") << 0 << QStringList{"r5", "r7"};
    QTest::newRow("RemoveRowsEx above") << 1 << QStringList{"r5", "r7"};
    QTest::newRow("ClearAndRemoveRows of a selected row") << 2 << QStringList{"r7"};
    QTest::newRow("HideRows above") << 3 << QStringList{"r5", "r7"};
    QTest::newRow("MoveRows down past them") << 4 << QStringList{"r5", "r7"};
    QTest::newRow("InsertRows above") << 5 << QStringList{"r5", "r7"};
    QTest::newRow("HideRows and UnHideRows above") << 6 << QStringList{"r5", "r7"};
    QTest::newRow("HideRowList above") << 7 << QStringList{"r5", "r7"};
    QTest::newRow("HideRowList and UnHideRowList") << 8 << QStringList{"r5", "r7"};
  }

  void row_selection_follows_its_rows() {
    QFETCH(int, operation);
    QFETCH(QStringList, selected);
    TZadIrururOziz grid;
    Fill(grid);
    Disjunct(grid, {5, 7});
    switch (operation) {
      case 0:
        grid.RemoveRows(2, 1);
        break;
      case 1:
        grid.RemoveRowsEx(2, 1);
        break;
      case 2:
        grid.ClearAndRemoveRows(5, 1);
        break;
      case 3:
        grid.HideRows(2, 3);
        break;
      case 4:
        grid.MoveRows(2, 9, 1);
        break;
      case 5:
        grid.InsertRows(2, 2, true);
        break;
      case 6:
        grid.HideRows(2, 3);
        grid.UnHideRows(2, 3);
        break;
      case 7:
      case 8: {
        TIntList rows(0, 0);
        rows.Add(2);
        rows.Add(6);
        grid.HideRowList(rows);
        if (operation == 8) grid.UnHideRowList();
        break;
      }
    }
    QCOMPARE(Selected_Texts(grid), selected);
    QCOMPARE(grid.SelectedRowCount(), selected.size());
  }

  void moved_rows_keep_their_selection() {
    TZadIrururOziz grid;
    Fill(grid);
    Disjunct(grid, {2, 6});
    grid.MoveRows(2, 5, 2);  // r2, r3 go below r4
    QCOMPARE(Texts(grid).mid(1, 6), (QStringList{"r1", "r4", "r2", "r3", "r5", "r6"}));
    QCOMPARE(Selected_Texts(grid), (QStringList{"r2", "r6"}));
  }

  // A block moved past selected rows and back, in a longer grid: each
  // selected row stays selected with its row, inside the block or among the
  // rows it passes, and the list of selected rows names them in the order
  // they were selected.
  void moved_block_keeps_each_selected_row_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("back_from");
    QTest::addColumn<int>("back_to");
    // Selected: r4 (in the block going down), r9, r12 (passed), r30 (not
    // reached), r2 (above everything).
    QTest::newRow("3 rows down past two selected") << 3 << 16 << 3 << 13 << 3;
    QTest::newRow("3 rows up past two selected") << 13 << 3 << 3 << 3 << 16;
    QTest::newRow("1 row down, place within the block's reach") << 4 << 5 << 1 << 5 << 4;
    QTest::newRow("6 rows down by one") << 3 << 4 << 6 << 4 << 3;
  }

  void moved_block_keeps_each_selected_row() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, count);
    QFETCH(int, back_from);
    QFETCH(int, back_to);
    TZadIrururOziz grid;
    grid.SetRowCount(40);
    Fill(grid);
    Disjunct(grid, {12, 4, 30, 9, 2});
    const QStringList order{"r12", "r4", "r30", "r9", "r2"};
    const auto selected_in_order = [&] {
      QStringList texts;
      for (int i = 0; i < grid.SelectedRowCount(); ++i) texts << grid.GetCellEx(1, grid.SelectedRow(i));
      return texts;
    };
    grid.MoveRows(from, to, count);
    QCOMPARE(Selected_Texts(grid).size(), 5);
    QCOMPARE(selected_in_order(), order);
    for (int r = 0; r < grid.RowCount(); ++r) QCOMPARE(grid.RowSelect(r), order.contains(grid.GetCellEx(1, r)));
    grid.MoveRows(back_from, back_to, count);
    QCOMPARE(Texts(grid), [&] {
      TZadIrururOziz fresh;
      fresh.SetRowCount(40);
      Fill(fresh);
      return Texts(fresh);
    }());
    QCOMPARE(Selected_Texts(grid), (QStringList{"r2", "r4", "r9", "r12", "r30"}));
    QCOMPARE(selected_in_order(), order);
  }

  // Blocks of every size moved anywhere, one row moved, arguments past the
  // end too: after every move each row's selection is where its text is,
  // and the list of selected rows names the same rows in the same order.
  void every_move_keeps_each_selected_row() {
    std::mt19937 random(189);
    TZadIrururOziz grid;
    grid.SetRowCount(60);
    Fill(grid);
    grid.MouseActions().SetDisjunctRowSelect(true);
    QStringList order;
    for (int r : {7, 31, 8, 52, 9, 1, 59, 20}) {
      grid.SetRowSelect(r, true);
      order << QString("r%1").arg(r);
    }
    for (int step = 0; step < 400; ++step) {
      const int from = int(random() % 64), to = int(random() % 64), count = 1 + int(random() % 12);
      const QString call = QString("step %1: MoveRows(%2, %3, %4)").arg(step).arg(from).arg(to).arg(count);
      if (step % 5 == 0)
        grid.MoveRow(1 + from % 59, 1 + to % 59);
      else
        grid.MoveRows(from, to, count);
      QStringList selected_in_order;
      for (int i = 0; i < grid.SelectedRowCount(); ++i) selected_in_order << grid.GetCellEx(1, grid.SelectedRow(i));
      QVERIFY2(selected_in_order == order, qPrintable(call));
      QStringList texts = Texts(grid);
      QVERIFY2(texts.removeDuplicates() == 0 && texts.size() == 60, qPrintable(call));
      for (int r = 0; r < grid.RowCount(); ++r)
        QVERIFY2(grid.RowSelect(r) == order.contains(grid.GetCellEx(1, r)), qPrintable(call));
    }
  }

  // A contracted group keeps rows hidden that only its node can bring back.
  void clearing_removes_the_groups_first() {
    for (bool normal_cells : {false, true}) {
      TZadIrururOziz grid;
      Fill(grid);
      grid.SetFixedCols(0);
      grid.AddNode(2, 3);
      grid.ContractNode(2);
      QCOMPARE(grid.RowCount(), 8);
      grid.SetIncrSearchText("ab");
      if (normal_cells)
        grid.ClearNormalCells();
      else
        grid.Clear();
      QCOMPARE(grid.RowCount(), 10);
      QCOMPARE(grid.NumHiddenRows(), 0);
      QCOMPARE(grid.NumNodes(), 0);
      QVERIFY(!grid.IsNode(2));
      if (!normal_cells) QCOMPARE(grid.IncrSearchText(), QString());
    }
  }

  void clear_normal_cells_keeps_groups_behind_fixed_columns() {
    TZadIrururOziz grid;
    Fill(grid);
    grid.AddNode(2, 3);
    grid.ContractNode(2);
    grid.ClearNormalCells();
    QCOMPARE(grid.NumNodes(), 1);
    QCOMPARE(grid.NumHiddenRows(), 2);
  }

  // The floating footer's row stays the last row and keeps its sum.
  void add_row_goes_above_the_floating_footer() {
    TZadIrururOziz grid;
    grid.SetRowCount(4);
    for (int r = 1; r <= 2; ++r) grid.SetCellEx(2, r, QString::number(r * 10));
    grid.FloatingFooter().SetVisible(true);
    grid.FloatingFooter().SetColumnCalc(2, acSUM);
    grid.CalcFooter(-1);
    QCOMPARE(grid.Floats(2, 3), 30.0);
    grid.AddRow();
    QCOMPARE(grid.RowCount(), 5);
    QCOMPARE(grid.GetCellEx(2, 3), QString());
    QCOMPARE(grid.Floats(2, 4), 30.0);
    grid.SetCellEx(2, 3, "5");
    grid.CalcFooter(-1);
    QCOMPARE(grid.Floats(2, 4), 35.0);
  }

  void add_row_without_footer_appends() {
    TZadIrururOziz grid;
    Fill(grid);
    grid.AddRow();
    QCOMPARE(grid.RowCount(), 11);
    QCOMPARE(grid.GetCellEx(1, 9), QString("r9"));
    QCOMPARE(grid.GetCellEx(1, 10), QString());
  }

  void enter_advance_adds_a_row_above_the_footer() {
    TZadIrururOziz grid;
    grid.SetRowCount(4);
    grid.SetOptions(grid.Options() | goEditing);
    grid.Navigation().SetAdvanceOnEnter(true);
    grid.Navigation().SetAdvanceInsert(true);
    grid.SetCellEx(2, 2, "7");
    grid.FloatingFooter().SetVisible(true);
    grid.FloatingFooter().SetColumnCalc(2, acSUM);
    int added = -1;
    grid.OnAutoAddRow = [&](TZadIrururOziz*, int ARow) { added = ARow; };
    grid.FocusCell(grid.ColCount() - 1, 2);
    grid.AdvanceToNextCell(grid.ColCount() - 1, 2, false, false, true, false, false);
    QCOMPARE(grid.RowCount(), 5);
    QCOMPARE(added, 3);
    QCOMPARE(grid.Row(), 3);
    QCOMPARE(grid.GetCellEx(2, 3), QString());
    QCOMPARE(grid.Floats(2, 4), 7.0);
  }

  void remove_rows_asks_the_selection_check_once() {
    TZadIrururOziz grid;
    Fill(grid);
    Select_Listener listener;
    grid.RegisterSelListener(&listener);
    grid.FocusCell(2, 6);
    listener.rows.clear();
    grid.RemoveRows(2, 1);
    QVERIFY(listener.rows.contains(6));
    grid.UnRegisterSelListener(&listener);
  }

  void remove_rows_keeps_the_current_row_under_disjunct_selection() {
    TZadIrururOziz grid;
    Fill(grid);
    Disjunct(grid, {5});
    grid.FocusCell(2, 5);
    grid.RemoveRows(2, 1);
    // Writing Row would have selected row 5 (now r6) as well.
    QCOMPARE(Selected_Texts(grid), QStringList{"r5"});
  }

  void removing_the_last_data_row_hides_the_selection() {
    TZadIrururOziz grid;
    grid.SetRowCount(3);
    grid.SetFixedFooters(1);
    grid.FocusCell(1, 1);
    grid.RemoveRows(1, 1);
    QCOMPARE(grid.RowCount(), 2);
    QCOMPARE(grid.Selection().Top, grid.RowCount());
    QVERIFY(!grid.SelHidden());
  }

  void remove_rows_keeps_the_last_rows_in_view() {
    TZadIrururOziz grid;
    grid.resize(300, 200);
    grid.show();
    grid.SetRowCount(60);
    grid.SetTopRow(55);
    const int top = grid.TopRow();
    QVERIFY(top > 40);
    grid.RemoveRows(10, 5);
    const int visible = grid.VisibleRowCount();
    QCOMPARE(grid.TopRow(), grid.RowCount() + grid.FixedRows() - visible - 2);
  }

  // ---- removing by selection and check state

  void remove_checked_rows() {
    TZadIrururOziz grid;
    Fill(grid);
    for (int r = 1; r < 10; ++r) grid.AddCheckBox(2, r, r % 3 == 0, false);
    grid.RemoveCheckedRows(2, true);
    QCOMPARE(Texts(grid), (QStringList{"r0", "r1", "r2", "r4", "r5", "r7", "r8"}));
    grid.RemoveCheckedRows(3, true);  // no check boxes there: nothing is checked
    QCOMPARE(grid.RowCount(), 7);
    grid.RemoveCheckedRows(2, false);
    QCOMPARE(Texts(grid), (QStringList{"r0"}));
  }

  void remove_selected_rows_disjunct() {
    TZadIrururOziz grid;
    Fill(grid);
    Disjunct(grid, {2, 5, 6});
    grid.RemoveSelectedRows();
    QCOMPARE(Texts(grid), (QStringList{"r0", "r1", "r3", "r4", "r7", "r8", "r9"}));
    QCOMPARE(grid.SelectedRowCount(), 0);
    // Nothing selected: nothing goes.
    grid.RemoveSelectedRows();
    QCOMPARE(grid.RowCount(), 7);
  }

  void remove_selected_rows_of_the_rectangle() {
    TZadIrururOziz grid;
    Fill(grid);
    grid.SelectRange(1, 2, 3, 5);
    grid.RemoveSelectedRows();
    QCOMPARE(Texts(grid), (QStringList{"r0", "r1", "r2", "r6", "r7", "r8", "r9"}));
  }

  void remove_unselected_rows() {
    TZadIrururOziz grid;
    Fill(grid);
    Disjunct(grid, {3, 8});
    grid.RemoveUnSelectedRows();
    QCOMPARE(Texts(grid), (QStringList{"r0", "r3", "r8"}));
    QCOMPARE(grid.SelectedRowCount(), 0);

    // Every data row selected: every row stays.
    TZadIrururOziz all;
    Fill(all);
    Disjunct(all, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    all.RemoveUnSelectedRows();
    QCOMPARE(all.RowCount(), 10);
  }

  void remove_selected_and_unselected_columns() {
    TZadIrururOziz grid;
    grid.SetColCount(6);
    for (int c = 0; c < 6; ++c) grid.SetCellEx(c, 0, QString("c%1").arg(c));
    auto headers = [&] {
      QStringList h;
      for (int c = 0; c < grid.ColCount(); ++c) h << grid.GetCellEx(c, 0);
      return h;
    };
    grid.SelectRange(2, 3, 1, 1);
    grid.RemoveSelectedCols();
    QCOMPARE(headers(), (QStringList{"c0", "c1", "c4", "c5"}));
    grid.SelectRange(2, 2, 1, 1);
    grid.RemoveUnSelectedCols();
    QCOMPARE(headers(), (QStringList{"c0", "c4"}));

    TZadIrururOziz disjunct;
    disjunct.SetColCount(6);
    for (int c = 0; c < 6; ++c) disjunct.SetCellEx(c, 0, QString("c%1").arg(c));
    disjunct.MouseActions().SetDisjunctColSelect(true);
    disjunct.RemoveSelectedCols();  // none selected: none goes
    QCOMPARE(disjunct.ColCount(), 6);
    disjunct.SetColSelect(2, true);
    disjunct.SetColSelect(4, true);
    disjunct.RemoveSelectedCols();
    QCOMPARE(disjunct.ColCount(), 4);
    QCOMPARE(disjunct.GetCellEx(2, 0), QString("c3"));
    QVERIFY(!disjunct.ColSelect(2));
    disjunct.SetColSelect(2, true);  // c3
    disjunct.RemoveUnSelectedCols();
    QCOMPARE(disjunct.ColCount(), 2);
    QCOMPARE(disjunct.GetCellEx(1, 0), QString("c3"));
    QVERIFY(!disjunct.ColSelect(1));
  }

  void clear_selection_by_selection_kind() {
    TZadIrururOziz rows;
    Fill(rows);
    rows.MouseActions().SetDisjunctRowSelect(true);
    rows.ClearSelection();  // no row selected: nothing is cleared
    QCOMPARE(Texts(rows).join(','), QString("r0,r1,r2,r3,r4,r5,r6,r7,r8,r9"));
    Disjunct(rows, {2, 4});
    rows.ClearSelection();
    QCOMPARE(Texts(rows), (QStringList{"r0", "r1", "", "r3", "", "r5", "r6", "r7", "r8", "r9"}));

    TZadIrururOziz cols;
    Fill(cols);
    cols.MouseActions().SetDisjunctColSelect(true);
    cols.SetColSelect(1, true);
    cols.ClearSelection();
    QCOMPARE(cols.GetCellEx(1, 0), QString());  // the whole column
    QCOMPARE(cols.GetCellEx(1, 5), QString());

    TZadIrururOziz rect;
    Fill(rect);
    rect.SelectRange(1, 1, 3, 4);
    rect.ClearSelection();
    QCOMPARE(Texts(rect), (QStringList{"r0", "r1", "r2", "", "", "r5", "r6", "r7", "r8", "r9"}));
  }

  // With hidden cells saved the rectangle is in display columns: a hidden
  // column inside it keeps its cells; otherwise the rectangle is in storage
  // columns.
  void clear_rect_and_hidden_columns_data() {
    QTest::addColumn<bool>("save_hidden");
    QTest::addColumn<QStringList>("row");
    QTest::newRow("storage columns") << false << QStringList{"c0", "", "", "c3", "c4"};
    QTest::newRow("hidden cells saved") << true << QStringList{"c0", "", "c2", "", "c4"};
  }
  void clear_rect_and_hidden_columns() {
    QFETCH(bool, save_hidden);
    QFETCH(QStringList, row);
    TZadIrururOziz grid;
    for (int c = 0; c < 5; ++c) {
      grid.SetCellEx(c, 1, QString("c%1").arg(c));
      grid.SetCellEx(c, 2, QString("c%1").arg(c));
    }
    grid.SetColors(2, 1, 0x00FF00);
    grid.HideColumn(2);
    grid.SetSaveHiddenCells(save_hidden);
    grid.ClearRect(1, 1, 2, 1);
    QStringList texts;
    for (int c = 0; c < 5; ++c) texts << grid.GetCellEx(c, 1);
    QCOMPARE(texts, row);
    QCOMPARE(grid.HasCellProperties(2, 1), save_hidden);  // the hidden cell's colour
    QCOMPARE(grid.GetCellEx(2, 2), QString("c2"));  // rows outside stay
  }

  void color_rect() {
    TZadIrururOziz grid;
    grid.ColorRect(1, 2, 2, 3, 0x00FF00);
    QCOMPARE(grid.Colors(1, 2), TColor(0x00FF00));
    QCOMPARE(grid.Colors(2, 3), TColor(0x00FF00));
    QVERIFY(!grid.HasCellProperties(3, 3));
    QVERIFY(!grid.HasCellProperties(1, 4));
    // A rectangle outside the grid colours nothing.
    grid.ColorRect(1, 20, 2, 30, 0x00FF00);
    QVERIFY(!grid.HasCellProperties(1, 20));
  }

  // ---- hiding by selection

  void hide_selected_and_unselected_rows() {
    TZadIrururOziz grid;
    Fill(grid);
    Disjunct(grid, {2, 5, 6});
    grid.HideSelectedRows();
    QCOMPARE(Texts(grid), (QStringList{"r0", "r1", "r3", "r4", "r7", "r8", "r9"}));
    QVERIFY(grid.IsHiddenRow(5));
    grid.UnHideRowsAll();
    QCOMPARE(grid.RowCount(), 10);
    grid.ClearRowSelect();
    grid.HideSelectedRows();  // nothing selected: nothing hidden
    QCOMPARE(grid.NumHiddenRows(), 0);

    TZadIrururOziz other;
    Fill(other);
    Disjunct(other, {3, 8});
    other.HideUnSelectedRows();
    QCOMPARE(Texts(other), (QStringList{"r0", "r3", "r8"}));
    QCOMPARE(other.NumHiddenRows(), 7);

    // A fixed footer row stays shown.
    TZadIrururOziz footer;
    Fill(footer);
    footer.SetFixedFooters(1);
    Disjunct(footer, {3});
    footer.HideUnSelectedRows();
    QCOMPARE(Texts(footer), (QStringList{"r0", "r3", "r9"}));
  }

  // The ordinary selection rectangle: its rows are taken before the first
  // row goes, since hiding moves the current cell and with it the rectangle.
  void hide_rows_of_the_selection_rectangle_data() {
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("hide selected") << true << QStringList{"r0", "r1", "r2", "r6", "r7", "r8", "r9"};
    QTest::newRow("hide unselected") << false << QStringList{"r0", "r3", "r4", "r5"};
  }
  void hide_rows_of_the_selection_rectangle() {
    QFETCH(bool, selected);
    QFETCH(QStringList, shown);
    TZadIrururOziz grid;
    Fill(grid);
    grid.SelectRange(1, 2, 3, 5);
    if (selected)
      grid.HideSelectedRows();
    else
      grid.HideUnSelectedRows();
    QCOMPARE(Texts(grid), shown);
    grid.UnHideRowsAll();
    QCOMPARE(grid.RowCount(), 10);
    QCOMPARE(grid.GetCellEx(1, 4), QString("r4"));
  }

  void hiding_unselected_rows_keeps_one_row() {
    TZadIrururOziz grid;
    grid.SetRowCount(3);
    grid.SetFixedRows(0);
    grid.MouseActions().SetDisjunctRowSelect(true);
    grid.HideUnSelectedRows();  // must end: the grid keeps its last row
    QCOMPARE(grid.RowCount(), 1);
  }

  // Inserted rows push the controls below them down and a moved row takes
  // its control along, at once (not at the next scroll).
  void cell_controls_follow_inserted_and_moved_rows() {
    TZadIrururOziz grid;
    grid.resize(400, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    auto* box = new QWidget(grid.viewport());
    grid.SetCellControls(2, 5, box);
    grid.CellControlsUpdate(false);
    QCOMPARE(box->geometry().top(), grid.CellRect(2, 5).Top - 1);
    grid.InsertRows(2, 1, true);
    QCOMPARE(box->geometry().top(), grid.CellRect(2, 6).Top - 1);
    grid.MoveRow(6, 2);
    QCOMPARE(box->geometry().top(), grid.CellRect(2, 2).Top - 1);
    grid.MoveRow(2, 4);
    QCOMPARE(box->geometry().top(), grid.CellRect(2, 4).Top - 1);
  }

  // Inserting rows brings a hidden selection back; removing the current row
  // by RemoveRowsEx puts the current cell on the first normal row.
  void insert_and_remove_rows_place_the_current_cell() {
    TZadIrururOziz grid;
    Fill(grid);
    grid.FocusCell(2, 4);
    grid.HideSelection();
    QVERIFY(grid.SelHidden());
    grid.InsertRows(1, 1, false);
    QVERIFY(!grid.SelHidden());
    QCOMPARE(grid.Col(), 2);
    QVERIFY(grid.Row() >= grid.FixedRows() && grid.Row() < grid.RowCount());

    TZadIrururOziz removed;
    Fill(removed);
    removed.FocusCell(2, 9);
    removed.RemoveRowsEx(8, 2);
    QCOMPARE(removed.RowCount(), 8);
    QCOMPARE(removed.Row(), removed.FixedRows());
    QCOMPARE(removed.TopRow(), removed.FixedRows());
    // A current row that stays keeps its place.
    removed.FocusCell(2, 5);
    removed.RemoveRowsEx(1, 2);
    QCOMPARE(removed.Row(), 5);
  }

  void cell_controls_follow_hidden_rows() {
    TZadIrururOziz grid;
    grid.resize(400, 300);
    grid.show();
    auto* box = new QWidget(grid.viewport());
    grid.SetCellControls(2, 5, box);
    grid.CellControlsUpdate(true);
    grid.CellControlsUpdate(false);
    QVERIFY(box->isVisible());
    grid.HideRow(5);
    QVERIFY(!box->isVisible());
    grid.UnHideRow(5);
    QVERIFY(box->isVisible());
    QCOMPARE(box->geometry().top(), grid.CellRect(2, 5).Top - 1);
    grid.HideRows(1, 2);  // rows above: the control moves up with its row
    QVERIFY(box->isVisible());
    QCOMPARE(box->geometry().top(), grid.CellRect(2, 3).Top - 1);
  }
};

QTEST_MAIN(GridRowOperationsTest)
#include "grid_row_operations_test.moc"
