// Per-cell questions and property writers of the string grid: always
// visible drop-down and spin buttons from the editor type, the look new
// cell properties start with, the header filter list, the AutoSize,
// SpreadSheet, RowCount and Row writers, the sizing permission over grid
// lines, and Enter advance arriving on a cell control.
#include <QtTest>

#include "grid/core/zad_irurur_oziz.h"

namespace {

// The using-declaration makes CalcSizingState publicly callable, so a test can ask for the state
// at a pixel without simulating a mouse. Nothing is overridden.
class Sizing_Grid : public TZadIrururOziz {
 public:
  using TZadIrururOziz::CalcSizingState;
};

}  // namespace

// QtTest runs each private slot as one test. Every slot builds its own grid, so none depends on
// what an earlier one left behind.
class GridQuestionsAndWritersTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void always_visible_drop_down_follows_the_editor_type() {
    TZadIrururOziz grid;
    grid.SetDefaultEditor(edComboList);
    QVERIFY(!grid.DoHasComboBox(2, 2));  // not always visible
    grid.ControlLook().SetDropDownAlwaysVisible(true);
    QVERIFY(grid.DoHasComboBox(2, 2));
    grid.SetDefaultEditor(edNormal);
    QVERIFY(!grid.DoHasComboBox(2, 2));
    // AEditor is only written for column 3. Column 2 keeps the edNormal set above, which is why
    // the same row answers differently for the two columns.
    grid.OnGetEditorType = [](TZadIrururOziz*, int ACol, int, TEditorType& AEditor) {
      if (ACol == 3) AEditor = edComboEdit;
    };
    QVERIFY(grid.DoHasComboBox(3, 2));
    QVERIFY(!grid.DoHasComboBox(2, 2));
    // A handler has the last word.
    grid.OnHasComboBox = [](TZadIrururOziz*, int, int, bool& Has) { Has = false; };
    // Asked at the cell that answered true just before, so only OnHasComboBox can have turned the
    // answer.
    QVERIFY(!grid.DoHasComboBox(3, 2));
  }

  void always_visible_spin_buttons_follow_the_editor_type() {
    TZadIrururOziz grid;
    grid.SetDefaultEditor(edFloatSpinEdit);
    QVERIFY(!grid.DoHasSpinEdit(2, 2));
    grid.ControlLook().SetSpinButtonsAlwaysVisible(true);
    QVERIFY(grid.DoHasSpinEdit(2, 2));
    // Checked while both the editor type and the look setting say yes, so the refusal comes from
    // column 0 being fixed.
    QVERIFY(!grid.DoHasSpinEdit(0, 2));  // fixed cells never
    grid.SetDefaultEditor(edComboList);
    QVERIFY(!grid.DoHasSpinEdit(2, 2));
  }

  void new_cells_show_a_gradient_background_through() {
    TZadIrururOziz grid;
    // Called for its side effect: the cell gets its properties here, with the background of this
    // moment.
    grid.GetCellProperties(2, 2);
    QVERIFY(grid.Colors(2, 2) != clNone);
    TBackGround gradient = grid.BackGround();
    gradient.Display = bdGradientVert;
    grid.SetBackGround(gradient);
    // A cell not touched before is needed, since (2, 2) already took its colour under the plain
    // background.
    grid.GetCellProperties(2, 3);
    QCOMPARE(grid.Colors(2, 3), clNone);
  }

  void filter_list_ignores_letter_case() {
    TZadIrururOziz grid;
    grid.SetFilterDropDownAuto(true);
    // Spaces around a text and its letter case don't make a new entry, and the first spelling met
    // stays: "boston" from row 1 stands for " Boston ", "Rome" from row 2 for "ROME". The empty
    // entry comes from the rows left blank. A case-sensitive sort would put "Rome" before "apple".
    const QStringList texts{"boston", "Rome", " Boston ", "apple", "ROME"};
    for (int i = 0; i < texts.size(); ++i) grid.SetCellEx(2, i + 1, texts[i]);
    QVERIFY(grid.DoGetColumnFilter(2));
    QCOMPARE(grid.FilterList(), (QStringList{"(All)", "", "apple", "boston", "Rome"}));
  }

  void auto_size_sizes_the_columns() {
    TZadIrururOziz grid;
    grid.SetCellEx(2, 1, "a text far wider than any default column");
    // Read after the long text is written, so the growth checked below can only come from
    // SetAutoSize(true).
    const int before = grid.ColWidths(2);
    grid.SetAutoSize(false);
    QCOMPARE(grid.ColWidths(2), before);
    grid.SetAutoSize(true);
    QVERIFY(grid.AutoSize());
    QVERIFY(grid.ColWidths(2) > before);
  }

  void spread_sheet_switches_on_its_selection_tools() {
    TZadIrururOziz grid;
    // The tools are expected on even after writing false, so these checks don't hinge on a true
    // value.
    grid.SetSpreadSheet(false);
    QVERIFY(grid.SelectionRectangle());
    QVERIFY(grid.SelectionResizer());
    QVERIFY(grid.Options() & goEditing);
    QVERIFY(grid.MouseActions().RangeSelectAndEdit());
  }

  void rows_coming_back_bring_the_hidden_selection() {
    TZadIrururOziz grid;
    grid.SetFixedRowAlways(true);
    // Only the fixed row is left, with no data row that could hold a selection.
    grid.SetRowCount(1);
    QCOMPARE(grid.GetFixedRows(), 1);
    grid.HideSelection();
    QVERIFY(grid.SelHidden());
    grid.SetRowCount(4);
    QVERIFY(!grid.SelHidden());
    QVERIFY(grid.Selection().Top < grid.RowCount());
    // With rows there, the writer leaves a hidden selection alone.
    grid.HideSelection();
    grid.SetRowCount(5);
    QVERIFY(grid.SelHidden());
  }

  void last_row_is_lifted_above_the_search_panel() {
    TZadIrururOziz grid;
    grid.resize(300, 240);
    grid.show();
    grid.SetRowCount(40);
    // The panel must be showing before the row is written, because it is the Row writer that has
    // to keep row 39, the last of 40, clear of it.
    grid.SearchFooter().SetVisible(true);
    grid.SetRow(39);
    QVERIFY(grid.LastRowClearOfSearchFooter());
  }

  // ---- sizing permission

  void sizing_asks_over_grid_lines() {
    Sizing_Grid grid;
    grid.resize(400, 300);
    grid.show();
    grid.SetOptions(grid.Options() | goColSizing | goRowSizing);
    QList<int> asked_cols, asked_rows;
    grid.OnColumnSize = [&](TZadIrururOziz*, int ACol, bool& Allow) {
      asked_cols << ACol;
      // Refuses column 1 alone, so its border and that of column 2 give opposite answers.
      Allow = ACol != 1;
    };
    grid.OnRowSize = [&](TZadIrururOziz*, int ARow, bool& Allow) {
      asked_rows << ARow;
      Allow = ARow != 2;
    };
    // Starts at -1 so that a refused border can be seen to leave it untouched.
    int index = -1;
    const int col1_right = grid.CellRect(1, 0).Right, col2_right = grid.CellRect(2, 0).Right;
    QCOMPARE(grid.CalcSizingState(col1_right, 5, index), gsNormal);
    QCOMPARE(index, -1);
    QCOMPARE(grid.CalcSizingState(col2_right, 5, index), gsColSizing);
    // One question per call: asking twice at the first border would give 1, 1, 2.
    QCOMPARE(asked_cols, (QList<int>{1, 2}));
    const int row2_bottom = grid.CellRect(0, 2).Bottom, row3_bottom = grid.CellRect(0, 3).Bottom;
    QCOMPARE(grid.CalcSizingState(5, row2_bottom, index), gsNormal);
    QCOMPARE(grid.CalcSizingState(5, row3_bottom, index), gsRowSizing);
    QCOMPARE(asked_rows, (QList<int>{2, 3}));
    // A refused border cannot be dragged.
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, QPoint(col1_right, 5));
    // Read while the button is still down, when a started drag would show as a sizing state.
    QCOMPARE(grid.GridState(), gsNormal);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, QPoint(col1_right, 5));
  }

  // ---- Enter advance onto a cell control

  void enter_advance_operates_the_control_it_arrives_on() {
    TZadIrururOziz grid;
    grid.resize(400, 300);
    grid.show();
    grid.SetOptions(grid.Options() | goEditing);
    grid.Navigation().SetAdvanceOnEnter(true);
    grid.AddCheckBox(2, 1, false, false);
    grid.AddCheckBox(3, 1, false, false);
    grid.FocusCell(1, 1);
    // Starts on a plain cell, so arriving at column 2 also ticks its box, which began unchecked.
    grid.AdvanceToNextCell(1, 1, true, false, true, false, false);
    QCOMPARE(grid.Col(), 2);
    QVERIFY(grid.IsChecked(2, 1));
    // From one control to the next it only moves.
    grid.AdvanceToNextCell(2, 1, true, false, true, false, false);
    QCOMPARE(grid.Col(), 3);
    QVERIFY(!grid.IsChecked(3, 1));
    // Leaving a box must not toggle it back.
    QVERIFY(grid.IsChecked(2, 1));
  }
};

QTEST_MAIN(GridQuestionsAndWritersTest)
#include "grid_questions_and_writers_test.moc"
