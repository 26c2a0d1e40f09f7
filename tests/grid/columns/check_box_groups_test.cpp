// Check boxes in row groups (Grouping.AutoCheckGroup): a node's box ticks
// its children, the children tick, clear or grey their node; and check
// boxes of hidden rows written through their records.
#include <QtTest>

#include "grid/core/zad_irurur_oziz.h"

namespace {

// Rows 1..9 below one fixed row; a group at row 2 spanning rows 2..5, a
// check-box column 1 with a tri-state box on the node row.
void Group_Grid(TZadIrururOziz& grid) {
  grid.SetFixedCols(0);
  grid.Grouping().SetAutoCheckGroup(true);
  grid.AddNode(2, 4);
  grid.AddCheckBoxColumn(1, false, false);
}

TCheckBoxState Box(TZadIrururOziz& grid, int real_row) {
  TCheckBoxState state = cbUnchecked;
  grid.GetCheckBoxState(1, real_row, state);
  return state;
}

}  // namespace

class CheckBoxGroupsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void node_box_ticks_its_children() {
    TZadIrururOziz grid;
    Group_Grid(grid);
    QCOMPARE(grid.GetCellType(1, 2), ctTriStateCheckBox);
    QVERIFY(grid.ToggleCheckBox(1, 2));
    QCOMPARE(Box(grid, 2), cbChecked);  // unchecked goes to checked, not grey
    for (int r = 3; r <= 5; ++r) QVERIFY(grid.IsChecked(1, r));
    QVERIFY(!grid.IsChecked(1, 6));  // outside the group
    QVERIFY(grid.ToggleCheckBox(1, 2));
    QCOMPARE(Box(grid, 2), cbUnchecked);
    for (int r = 3; r <= 5; ++r) QVERIFY(!grid.IsChecked(1, r));
  }

  void children_decide_their_node() {
    TZadIrururOziz grid;
    Group_Grid(grid);
    grid.ToggleCheckBox(1, 2);  // all checked
    grid.ToggleCheckBox(1, 4);  // one child off: grey
    QCOMPARE(Box(grid, 2), cbGrayed);
    grid.ToggleCheckBox(1, 4);
    QCOMPARE(Box(grid, 2), cbChecked);
    for (int r : {3, 4, 5}) grid.ToggleCheckBox(1, r);
    QCOMPARE(Box(grid, 2), cbUnchecked);
  }

  void contracted_node_ticks_its_hidden_children() {
    TZadIrururOziz grid;
    Group_Grid(grid);
    grid.ContractNode(2);
    QCOMPARE(grid.NumHiddenRows(), 3);
    QVERIFY(grid.ToggleCheckBox(1, 2));
    for (int r = 3; r <= 5; ++r) QVERIFY(grid.IsChecked(1, r));
    grid.ExpandNode(2);
    for (int r = 3; r <= 5; ++r) QVERIFY(grid.IsChecked(1, r));
  }

  void without_auto_check_group_boxes_stand_alone() {
    TZadIrururOziz grid;
    Group_Grid(grid);
    grid.Grouping().SetAutoCheckGroup(false);
    grid.ToggleCheckBox(1, 2);
    QCOMPARE(Box(grid, 2), cbGrayed);
    QVERIFY(!grid.IsChecked(1, 3));
    grid.ToggleCheckBox(1, 3);
    QCOMPARE(Box(grid, 2), cbGrayed);
  }

  // A hidden row's box is written where reading finds it: in its record.
  void set_check_box_state_on_hidden_rows() {
    TZadIrururOziz grid;
    grid.AddCheckBox(1, 4, false, false);
    grid.AddCheckBox(2, 4, false, true);
    grid.AddCheckBox(3, 4, cbUnchecked);
    grid.HideRow(4);
    QVERIFY(grid.SetCheckBoxState(1, 4, true));
    QVERIFY(grid.SetCheckBoxState(2, 4, true));
    QVERIFY(grid.SetCheckBoxState(3, 4, cbGrayed));
    QVERIFY(grid.IsChecked(1, 4));
    QVERIFY(grid.IsChecked(2, 4));
    QVERIFY(!grid.SetCheckBoxState(4, 4, true));  // no box there
    grid.UnHideRow(4);
    QVERIFY(grid.GetCellGraphic(1, 4)->CellBoolean);
    QCOMPARE(grid.GetCellEx(2, 4), grid.CheckTrue());
    QCOMPARE(grid.GetCellGraphic(3, 4)->CellCheckBoxState, cbGrayed);
  }
};

QTEST_MAIN(CheckBoxGroupsTest)
#include "check_box_groups_test.moc"
