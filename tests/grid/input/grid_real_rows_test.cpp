// With rows (or columns) hidden above, every click, key, editor exit and
// move must act on the row the user sees: the row selection, the modified
// and enabled rows and the cell controls are kept by real row while input
// speaks display rows. Each case names the row by its text, so a mix-up of
// the two shows as the neighbouring row's text.
#include <QWidget>
#include <QtTest>

#include "grid/core/zad_irurur_oziz.h"
#include "grid/edit/zad_inplace_edit.h"

namespace {

enum Path {
  Click_Plain,
  Click_Ctrl,
  Click_Right,
  Editor_Down,
  Advance_With_Editor,
  Advance_Without_Editor,
  Space_On_Check_Box,
  Click_On_Check_Box,
  Arrow_Past_Disabled,
  Focus_Past_Disabled,
  Move_Rows_With_Control,
  Move_Row_With_Control,
  Move_Column_With_Control,
};

// Rows "r0".."r9" in column 1 and headers "c0".."c6" in row 0, real row
// 2 hidden (and 3 too when asked); disjunct row selection on.
struct Hidden_Rows_Grid {
  TZadIrururOziz grid;
  bool persistent;
  Hidden_Rows_Grid(bool Persistent, bool HideThree) : persistent(Persistent) {
    grid.SetColCount(7);
    grid.SetRowCount(10);
    for (int c = 0; c < 7; ++c) grid.SetCellEx(c, 0, QStringLiteral("c%1").arg(c));
    for (int r = 1; r < 10; ++r) grid.SetCellEx(1, r, QStringLiteral("r%1").arg(r));
    grid.MouseActions().SetDisjunctRowSelect(true);
    grid.MouseActions().SetRowSelectPersistent(Persistent);
    grid.HideRows(2, HideThree ? 3 : 2);
    grid.resize(700, 400);
    grid.show();
    grid.activateWindow();
    grid.setFocus();
  }
  // The display row that shows a text in column 1 (-1: none).
  int Shown(const QString& text) {
    for (int r = 0; r < grid.RowCount(); ++r)
      if (grid.GetCellEx(1, r) == text) return r;
    return -1;
  }
  QString Text(int display_row) { return grid.GetCellEx(1, display_row); }
  // The texts of the rows drawn selected.
  QStringList Selected() {
    QStringList rows;
    for (int r = grid.FixedRows(); r < grid.RowCount(); ++r)
      if (grid.RowSelect(persistent ? grid.RealRowIndex(r) : r)) rows << Text(r);
    return rows;
  }
  QStringList Shown_Rows() {
    QStringList rows;
    for (int r = grid.FixedRows(); r < grid.RowCount(); ++r) rows << Text(r);
    return rows;
  }
  QPoint At(int c, int r, int dx = 10) {
    const TRect rect = grid.CellRect(c, r);
    return QPoint(rect.Left + dx, rect.Top + rect.Height() / 2);
  }
  // The row selection holds exactly `text`'s row, and removing the
  // selected rows takes exactly that row away.
  void Removes_Only(const QString& text) {
    QCOMPARE(Selected(), QStringList{text});
    QStringList expected = Shown_Rows();
    expected.removeAll(text);
    grid.RemoveSelectedRows();
    QCOMPARE(Shown_Rows(), expected);
  }
};

}  // namespace

class GridRealRowsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void acts_on_the_row_shown_data() {
    QTest::addColumn<int>("path");
    QTest::addColumn<bool>("persistent");
    const std::pair<Path, const char*> paths[] = {
        {Click_Plain, "plain click"},
        {Click_Ctrl, "ctrl click"},
        {Click_Right, "right click"},
        {Editor_Down, "editor left with Down"},
        {Advance_With_Editor, "enter advance from the editor"},
        {Advance_Without_Editor, "enter advance without editor"},
        {Space_On_Check_Box, "space on a check box"},
        {Click_On_Check_Box, "click on a check box"},
        {Arrow_Past_Disabled, "arrows past a disabled row"},
        {Focus_Past_Disabled, "focus past a disabled row"},
        {Move_Rows_With_Control, "MoveRows with a control"},
        {Move_Row_With_Control, "MoveRow with a control"},
        {Move_Column_With_Control, "MoveColumn with a control"},
    };
    for (const auto& [path, name] : paths) {
      QTest::addRow("%s, persistent", name) << int(path) << true;
      QTest::addRow("%s, by display row", name) << int(path) << false;
    }
  }

  void acts_on_the_row_shown() {
    QFETCH(int, path);
    QFETCH(bool, persistent);
    // Enter advance: with rows 2 and 3 hidden the row before r5 is hidden.
    const bool hide_three = path == Advance_With_Editor || path == Advance_Without_Editor;
    Hidden_Rows_Grid g(persistent, hide_three);
    TZadIrururOziz& grid = g.grid;
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    switch (Path(path)) {
      case Click_Plain:
      case Click_Ctrl: {
        const Qt::KeyboardModifiers mods = path == Click_Ctrl ? Qt::ControlModifier : Qt::NoModifier;
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, mods, g.At(2, g.Shown("r4")));
        g.Removes_Only("r4");
        break;
      }
      case Click_Right: {
        grid.MouseActions().SetSelectOnRightClick(true);
        QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, g.At(2, g.Shown("r4")));
        g.Removes_Only("r4");
        break;
      }
      case Editor_Down: {
        grid.SetOptions(grid.Options() | goEditing);
        grid.FocusCell(2, g.Shown("r4"));
        QTest::keyClick(&grid, Qt::Key_F2);
        QVERIFY(grid.EditorMode());
        QTest::keyClick(grid.NormalEdit(), Qt::Key_Down);
        QCOMPARE(g.Text(grid.Row()), QStringLiteral("r5"));
        g.Removes_Only("r5");
        break;
      }
      case Advance_With_Editor: {
        grid.SetOptions(grid.Options() | goEditing);
        grid.Navigation().SetAdvanceOnEnter(true);
        grid.Navigation().SetAdvanceDirection(adTopBottom);
        grid.FocusCell(2, g.Shown("r4"));
        QTest::keyClick(&grid, Qt::Key_F2);
        QVERIFY(grid.EditorMode());
        QTest::keyClick(grid.NormalEdit(), Qt::Key_Return);
        QCOMPARE(g.Text(grid.Row()), QStringLiteral("r5"));
        g.Removes_Only("r5");
        break;
      }
      case Advance_Without_Editor: {
        grid.Navigation().SetAdvanceOnEnter(true);
        grid.Navigation().SetAdvanceDirection(adTopBottom);
        grid.FocusCell(2, g.Shown("r4"));
        grid.ClearRowSelect();
        grid.AdvanceToNextCell(grid.Col(), grid.Row(), false, false, true, false, false);
        QCOMPARE(g.Text(grid.Row()), QStringLiteral("r5"));
        g.Removes_Only("r5");
        break;
      }
      case Space_On_Check_Box:
      case Click_On_Check_Box: {
        grid.SetShowModifiedEnabled(true);
        grid.ControlLook().SetCheckAlwaysActive(true);
        for (int r = 1; r < grid.RowCount(); ++r) grid.AddCheckBox(3, r, false, false);
        bool reported = false;
        int events = 0;
        grid.OnCheckBoxClick = [&](TZadIrururOziz*, int, int, bool State) {
          reported = State;
          ++events;
        };
        const int shown = g.Shown("r5");
        if (path == Space_On_Check_Box) {
          grid.FocusCell(3, shown);
          QTest::keyClick(&grid, Qt::Key_Space);
        } else {
          QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, g.At(3, shown, 2 + 7));
        }
        QCOMPARE(events, 1);
        QVERIFY(grid.IsChecked(3, 5));   // r5's own box, by real row
        QVERIFY(!grid.IsChecked(3, 4));  // not its neighbour's
        QCOMPARE(reported, true);        // the event tells what is drawn
        QVERIFY(grid.RowModified(5));
        QVERIFY(!grid.RowModified(4));
        break;
      }
      case Arrow_Past_Disabled:
      case Focus_Past_Disabled: {
        grid.SetRowEnabled(4, false);  // r4, by real row
        grid.FocusCell(2, g.Shown("r3"));
        QCOMPARE(g.Text(grid.Row()), QStringLiteral("r3"));
        if (path == Arrow_Past_Disabled) {
          QTest::keyClick(&grid, Qt::Key_Down);
          QCOMPARE(g.Text(grid.Row()), QStringLiteral("r5"));
          QTest::keyClick(&grid, Qt::Key_Up);
          QCOMPARE(g.Text(grid.Row()), QStringLiteral("r3"));
        } else {
          grid.FocusCell(2, g.Shown("r4"));
          QCOMPARE(g.Text(grid.Row()), QStringLiteral("r3"));
          grid.FocusCell(2, g.Shown("r5"));
          QCOMPARE(g.Text(grid.Row()), QStringLiteral("r5"));
        }
        break;
      }
      case Move_Rows_With_Control:
      case Move_Row_With_Control: {
        auto* control = new QWidget;
        grid.SetCellControls(3, g.Shown("r5"), control);
        if (path == Move_Rows_With_Control)
          grid.MoveRows(g.Shown("r5"), 1, 1);
        else
          grid.MoveRow(g.Shown("r5"), 1);
        QCOMPARE(g.Text(1), QStringLiteral("r5"));
        const TRect cell = grid.CellRect(3, g.Shown("r5"));
        QCOMPARE(control->geometry().top(), cell.Top - 1);
        QCOMPARE(control->geometry().left(), cell.Left - 1);
        break;
      }
      case Move_Column_With_Control: {
        grid.HideColumn(1);
        // Display column 2 is real column 3 ("c3").
        auto* control = new QWidget;
        grid.SetCellControls(3, 4, control);
        grid.MoveColumn(2, 4);
        int shown_col = -1;
        for (int c = 0; c < grid.ColCount(); ++c)
          if (grid.GetCellEx(grid.RealColIndex(c), 0) == QStringLiteral("c3")) shown_col = c;
        QCOMPARE(shown_col, 4);
        const TRect cell = grid.CellRect(shown_col, 4);
        QCOMPARE(control->geometry().left(), cell.Left - 1);
        QCOMPARE(control->geometry().top(), cell.Top - 1);
        break;
      }
    }
  }

  // Moving rows with real rows 2 and 7 hidden: the modified markers and the
  // disabled look stay on their rows, and the hidden rows come back between
  // the rows they were hidden between.
  void move_rows_keeps_flags_and_hidden_rows_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("unhidden");
    QTest::newRow("up above the hidden row") << 4 << 1 << 1 << QStringList{"r5", "r1", "r3", "r4", "r6", "r8", "r9"}
                                             << QStringList{"r5", "r1", "r2", "r3", "r4", "r6", "r7", "r8", "r9"};
    QTest::newRow("two down to the end") << 2 << 8 << 2 << QStringList{"r1", "r5", "r6", "r8", "r9", "r3", "r4"}
                                         << QStringList{"r1", "r2", "r5", "r6", "r7", "r8", "r9", "r3", "r4"};
    QTest::newRow("down past the hidden row below")
        << 3 << 7 << 1 << QStringList{"r1", "r3", "r5", "r6", "r8", "r4", "r9"}
        << QStringList{"r1", "r2", "r3", "r5", "r6", "r7", "r8", "r4", "r9"};
    // Cut back to its own place, the block still moves by real row: the
    // row hidden among its rows goes in front of it.
    QTest::newRow("three at the end held to their place")
        << 5 << 9 << 3 << QStringList{"r1", "r3", "r4", "r5", "r6", "r8", "r9"}
        << QStringList{"r1", "r2", "r3", "r4", "r5", "r7", "r6", "r8", "r9"};
  }

  void move_rows_keeps_flags_and_hidden_rows() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, count);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, unhidden);
    Hidden_Rows_Grid g(true, false);
    TZadIrururOziz& grid = g.grid;
    grid.SetShowModifiedEnabled(true);
    grid.SetRowModified(4, true);
    grid.SetRowModified(5, true);
    grid.SetRowEnabled(6, false);
    grid.HideRow(7);
    grid.MoveRows(from, to, count);
    QCOMPARE(g.Shown_Rows(), shown);
    const auto flagged = [&](bool by_real, auto&& test) {
      QStringList rows;
      for (int r = grid.FixedRows(); r < grid.RowCount(); ++r)
        if (test(by_real ? grid.RealRowIndex(r) : r)) rows << g.Text(r);
      rows.sort();
      return rows;
    };
    const auto modified = [&](int real) { return grid.RowModified(real); };
    const auto disabled = [&](int real) { return !grid.RowEnabled(real); };
    QCOMPARE(flagged(true, modified), (QStringList{"r4", "r5"}));
    QCOMPARE(flagged(true, disabled), QStringList{"r6"});
    grid.UnHideRowsAll();
    QCOMPARE(g.Shown_Rows(), unhidden);
    QCOMPARE(flagged(false, modified), (QStringList{"r4", "r5"}));
    QCOMPARE(flagged(false, disabled), QStringList{"r6"});
  }

  // Removing shown rows below hidden ones keeps each hidden row the same
  // row: it comes back between the rows it was hidden between.
  void remove_rows_ex_keeps_hidden_rows() {
    // Real rows 2 and 3 hidden, and 7.
    Hidden_Rows_Grid g(true, true);
    TZadIrururOziz& grid = g.grid;
    grid.HideRow(7);
    grid.RemoveRowsEx(g.Shown("r4"), 1);
    grid.UnHideRowsAll();
    QCOMPARE(g.Shown_Rows(), (QStringList{"r1", "r2", "r3", "r5", "r6", "r7", "r8", "r9"}));
  }

  // HideRowsEx below a hidden row hides the real row asked for, and every
  // hidden row comes back in its place.
  void hide_rows_ex_below_a_hidden_row() {
    Hidden_Rows_Grid g(true, false);
    TZadIrururOziz& grid = g.grid;
    grid.SetShowModifiedEnabled(true);
    grid.SetRowModified(6, true);
    grid.HideRowsEx(5, 5);
    QCOMPARE(g.Shown_Rows(), (QStringList{"r1", "r3", "r4", "r6", "r7", "r8", "r9"}));
    QVERIFY(grid.IsHiddenRow(5));
    QVERIFY(grid.RowModified(grid.RealRowIndex(g.Shown("r6"))));
    grid.UnHideRowsAll();
    QCOMPARE(g.Shown_Rows(), (QStringList{"r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9"}));
  }

  // Rows inserted above a hidden row (the insert key, a paste or drop with
  // insert) move it down with the rows it was among: it comes back in its
  // place, and no other row is taken for hidden.
  void insert_rows_above_a_hidden_row() {
    Hidden_Rows_Grid g(true, false);
    TZadIrururOziz& grid = g.grid;
    grid.HideRow(7);  // a real index: r7
    grid.InsertRows(g.Shown("r4"), 2, true);
    grid.SetCellEx(1, g.Shown("r4") - 2, "n1");
    grid.SetCellEx(1, g.Shown("r4") - 1, "n2");
    QCOMPARE(g.Shown_Rows(), (QStringList{"r1", "r3", "n1", "n2", "r4", "r5", "r6", "r8", "r9"}));
    QVERIFY(grid.IsHiddenRow(9));
    QVERIFY(!grid.IsHiddenRow(7));
    grid.UnHideRowsAll();
    QCOMPARE(g.Shown_Rows(), (QStringList{"r1", "r2", "r3", "n1", "n2", "r4", "r5", "r6", "r7", "r8", "r9"}));
  }
};

QTEST_MAIN(GridRealRowsTest)
#include "grid_real_rows_test.moc"
