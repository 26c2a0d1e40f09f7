// A row's own state (its modified marker, its disabled look, its selection,
// its cell controls and the undo list's hold on its cells) goes where the row goes, through
// every operation that removes, moves, sorts, hides or selects rows. Rows
// are named by their texts ("r1".."r11" in column 1), so state left behind
// at an old index shows as a neighbour's.
#include <QDrag>
#include <QMimeData>
#include <QWidget>
#include <QtTest>

#include "grid/core/floating_footer.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid/dragdrop/drop_source.h"
#include "grid/dragdrop/grid_drop_target.h"
#include "grid/undo/zad_grid_undo_redo.h"

namespace {

// One value for each data row of the test below. The value travels through the QtTest table as an
// int and is cast back to Case for the switch, so a new case needs an entry here, a row in the
// data slot and a branch in the switch.
enum Case {
  Remove_Selected,
  Remove_Duplicates,
  Clear_And_Remove,
  Move_Row,
  Sort_Reverse,
  Sort_Reverse_Hidden,
  Sort_Reverse_Control,
  Sort_Reverse_Control_Swapped,
  Hidden_Under_Filter,
  Filter_Over_Hidden,
  Remove_Over_Hidden,
  Move_Over_Hidden_Selected,
  Group_Click_Disjunct,
  Group_Click_Persistent,
  Group_Click_Rectangle,
  Undo_After_Hide,
  Undo_After_Sort,
  Undo_Hidden_Row,
  Undo_Removed_Row,
  Shrink_Under_Filter,
  Shrink_Over_Hidden,
  Group_Selected_Display,
  Group_Selected_Persistent,
  Swap_Selected_Persistent,
  Swap_Selected_Display,
  Footer_Grows,
  Footer_Grows_Undo,
  Footer_Move_Refused,
  Select_Rows_Persistent,
  Sort_Group_Without_Column,
  Group_With_Cut_Rows,
  Group_With_Cut_Rows_Grown,
  Group_Cut_One,
  Group_Cut_Two,
  Sub_Group_Cut_One,
  Sub_Group_Cut_Two,
  Group_Caption_Cut,
  Sub_Group_Captions_Cut,
  Group_Grown_Keeps_Own_Key,
  Sub_Group_Grown_Keeps_Own_Key,
  Contracted_Node_Cut,
  Contracted_Node_Removed,
  Drop_Above_Selection,
  Drop_Over_Rows_Above_Selection,
};

// Drags its selection out and drops the dragged text onto its own row 2.
class Own_Drop_Grid : public TZadIrururOziz {
 public:
  // The source handed out replaces the drag loop: Run_Drag drops at once, on the same grid, and
  // returns. It keeps a bare pointer to the grid, so the grid must outlive the source it gives
  // away.
  std::unique_ptr<TZSGDropSource> CreateDragSource() override {
    struct Onto_Row_2 : TZSGDropSource {
      Own_Drop_Grid* grid;
      explicit Onto_Row_2(Own_Drop_Grid* g) : TZSGDropSource(g), grid(g) {}
      int Run_Drag(QDrag* drag, int) override {
        TGridDropTarget target(grid);
        // The cell's rectangle is taken at the moment of the drop, so the point five pixels inside
        // it lies in row 2 as the grid stands then.
        const TRect cell = grid->CellRect(1, 2);
        target.DropText(QPoint(cell.Left + 5, cell.Top + 5), drag->mimeData()->text());
        // The effect is reported as a move whatever the target did with the text; with the
        // remove-rows setting on, the dragged rows are then taken out of the grid.
        return DROPEFFECT_MOVE;
      }
    };
    return std::make_unique<Onto_Row_2>(this);
  }
};

// The grid most cases start from, with helpers that find rows by name instead of by index. Column
// 1 holds the names, column 2 the values "a1", "a2" and on, and row 0 gets no text, which is why
// most loops start at 1.
struct Row_State_Grid {
  TZadIrururOziz grid;
  // The count includes row 0: the default 10 gives r1..r9, and 12 gives r1..r11.
  explicit Row_State_Grid(int rows = 10) {
    grid.SetColCount(3);
    grid.SetRowCount(rows);
    grid.SetFixedCols(0);
    grid.SetShowModifiedEnabled(true);
    for (int r = 1; r < rows; ++r) {
      grid.SetCellEx(1, r, QStringLiteral("r%1").arg(r));
      grid.SetCellEx(2, r, QStringLiteral("a%1").arg(r));
    }
  }
  // The answer is a display row, or -1 when the row is hidden or gone. Calls that take a real row
  // need it passed through RealRowIndex first, and the row must be shown for that to mean
  // anything.
  int Shown(const QString& text) {
    for (int r = 0; r < grid.RowCount(); ++r)
      if (grid.GetCellEx(1, r) == text) return r;
    return -1;
  }
  QStringList Rows() {
    QStringList rows;
    for (int r = 1; r < grid.RowCount(); ++r) rows << grid.GetCellEx(1, r);
    return rows;
  }
  // Every row shown, the texts of the rows whose state holds.
  QStringList Where(const std::function<bool(int)>& holds) {
    // This changes the grid: after Modified, Disabled or Selected no row is hidden by hand any
    // more. A case that checks what is hidden must call Rows() before them. With everything shown,
    // display and real rows agree, so `holds` can hand its argument to calls that take a real row.
    grid.UnHideRowsAll();
    QStringList rows;
    for (int r = 1; r < grid.RowCount(); ++r)
      if (holds(r)) rows << grid.GetCellEx(1, r);
    return rows;
  }
  // "name:text,text" of every row, ordered by name: where each row's
  // texts of the given columns stand, whatever the rows' order.
  QStringList Columns_By_Name(const QList<int>& cols) {
    // Rows without a name are skipped, so blank rows grown at the end do not disturb a comparison
    // with an earlier result.
    QStringList rows;
    for (int r = 1; r < grid.RowCount(); ++r) {
      if (grid.GetCellEx(1, r).isEmpty()) continue;
      QStringList texts;
      for (int c : cols) texts << grid.GetCellEx(c, r);
      rows << grid.GetCellEx(1, r) + ':' + texts.join(',');
    }
    // The sort is by text, so "r10" would come before "r2"; that does no harm, since both sides of
    // a comparison are ordered the same way.
    rows.sort();
    return rows;
  }
  // Rows r1..r<last> keyed in column 3 (grouped on) and column 4
  // (sub-grouped on once column 3 has left); where each row's keys stand.
  QStringList Key_Rows(int last, const std::function<QString(int)>& key, const std::function<QString(int)>& sub) {
    // Room for columns 0 to 5, so that 3 and 4 exist. The texts returned are the "before" picture:
    // take it ahead of grouping, while both key columns are still in place.
    grid.SetColCount(6);
    grid.SetRowCount(last + 1);
    for (int r = 1; r <= last; ++r) {
      grid.SetCellEx(3, r, key(r));
      grid.SetCellEx(4, r, sub(r));
    }
    return Columns_By_Name({3, 4});
  }
  QStringList Modified() {
    return Where([&](int r) { return grid.RowModified(r); });
  }
  QStringList Disabled() {
    return Where([&](int r) { return !grid.RowEnabled(r); });
  }
  QStringList Selected() {
    // A persistent selection is kept by real row, any other by display row. The conversion sits
    // inside the lambda so that it runs after Where has brought the hidden rows back.
    const bool persistent = grid.MouseActions().RowSelectPersistent();
    return Where([&](int r) { return grid.RowSelect(persistent ? grid.RealRowIndex(r) : r); });
  }
  // Modified and disabled, the row of `text`.
  void Mark(const QString& text) {
    // The flags are set by real row while Shown gives a display row, hence the conversion. The row
    // must be shown at this point, so cases call Mark before they hide or filter it.
    const int real = grid.RealRowIndex(Shown(text));
    grid.SetRowModified(real, true);
    grid.SetRowEnabled(real, false);
  }
  void Click(int c, int r) {
    // The point is in viewport coordinates, five pixels from the cell's left edge and halfway
    // down, so the grid must be on screen with the cell scrolled into view.
    const TRect rect = grid.CellRect(c, r);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(rect.Left + 5, rect.Top + rect.Height() / 2));
  }
};

}  // namespace

// One data-driven test: QtTest runs state_moves_with_its_row once per row of the table, and each
// run builds its own grid, so no state passes between cases. The drop helper is a plain private
// method, not a slot, which keeps QtTest from calling it as a test.
class GridRowStateTest : public QObject {
  Q_OBJECT

  // r6 and r7 selected, dragged as text and dropped on row 2: the drop
  // inserts two rows above them (or writes over r2 and r3), and the move
  // then removes the rows dragged, wherever they went.
  void Drop_Above_Selected_Rows(bool insert) {
    // Built apart from Row_State_Grid because the drag source has to be replaced, which takes the
    // derived grid.
    Own_Drop_Grid grid;
    grid.SetColCount(3);
    grid.SetRowCount(10);
    for (int r = 1; r < 10; ++r) grid.SetCellEx(1, r, QStringLiteral("r%1").arg(r));
    grid.SetOptions(grid.Options() | goRowSelect);
    grid.Navigation().SetAllowClipboardAlways(true);
    grid.MouseActions().SetDisjunctRowSelect(true);
    grid.DragDropSettings().SetOleDropSource(true);
    grid.DragDropSettings().SetOleInsertRows(insert);
    grid.DragDropSettings().SetOleRemoveRows(true);
    grid.resize(400, 400);
    grid.show();
    // The cell rectangles and the mouse events below need a window that is laid out and on screen,
    // so the test waits for it.
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.FocusCell(1, 6);
    grid.SetRowSelect(6, true);
    grid.SetRowSelect(7, true);
    // The rectangle (columns 1 to 2, rows 6 to 7) names the same rows as the two row flags, so the
    // cell selection and the disjunct row selection agree when the drag starts.
    grid.SetSelectionRect(TGridRect{1, 6, 2, 7});
    const TRect cell = grid.CellRect(1, 6);
    const QPoint p(cell.Left + 10, cell.Top + 5);
    // Ctrl keeps the row selection the press would otherwise start anew.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), grid.viewport()->mapToGlobal(QPointF(p)), Qt::LeftButton,
                      Qt::LeftButton, Qt::ControlModifier);
    QCoreApplication::sendEvent(grid.viewport(), &press);
    // Eight pixels to the right stays within row 6 while giving the press enough travel to count
    // as a drag. sendEvent delivers at once and Run_Drag does not wait, so a drag begun here has
    // dropped its text before the release is sent.
    QMouseEvent move(QEvent::MouseMove, QPointF(p + QPoint(8, 0)), grid.viewport()->mapToGlobal(QPointF(p)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid.viewport(), &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(p + QPoint(8, 0)), grid.viewport()->mapToGlobal(QPointF(p)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid.viewport(), &release);
    QStringList rows;
    for (int r = 1; r < grid.RowCount(); ++r) rows << grid.GetCellEx(1, r);
    // With inserting, the copies take rows 2 and 3 and push the dragged rows from 6 and 7 to 8 and
    // 9. Removing by the old numbers would take r4 and r5 and leave r6 and r7 twice. Writing over
    // r2 and r3 shifts nothing, so those two are lost and seven rows remain.
    QCOMPARE(rows.join(','),
             insert ? QStringLiteral("r1,r6,r7,r2,r3,r4,r5,r8,r9") : QStringLiteral("r1,r6,r7,r4,r5,r8,r9"));
  }

 private Q_SLOTS:
  void state_moves_with_its_row_data() {
    // The column is an int because that needs no metatype registration for the enum. QtTest finds
    // this slot by its name, the test's name followed by _data, so the two must be renamed
    // together.
    QTest::addColumn<int>("which");
    QTest::newRow("RemoveSelectedRows keeps the flags on their rows") << int(Remove_Selected);
    QTest::newRow("RemoveDuplicates keeps the flags on their rows") << int(Remove_Duplicates);
    QTest::newRow("ClearAndRemoveRows keeps the flags on their rows") << int(Clear_And_Remove);
    QTest::newRow("MoveRow carries the flags") << int(Move_Row);
    QTest::newRow("a reverse sort carries the disabled flags") << int(Sort_Reverse);
    QTest::newRow("a reverse sort with a row hidden carries the disabled flags") << int(Sort_Reverse_Hidden);
    QTest::newRow("a reverse sort carries the cell controls' places") << int(Sort_Reverse_Control);
    QTest::newRow("a reverse sort row by row carries the cell controls' places") << int(Sort_Reverse_Control_Swapped);
    QTest::newRow("a row hidden under the filter stays hidden when the filter goes off") << int(Hidden_Under_Filter);
    QTest::newRow("the filter over a row hidden by hand keeps the shown rows' state") << int(Filter_Over_Hidden);
    QTest::newRow("RemoveRows over hidden rows keeps their order and marker") << int(Remove_Over_Hidden);
    QTest::newRow("MoveRows over a selected hidden row keeps its selection") << int(Move_Over_Hidden_Selected);
    QTest::newRow("a group click selects the group only, disjunct") << int(Group_Click_Disjunct);
    QTest::newRow("a group click selects the group only, persistent") << int(Group_Click_Persistent);
    QTest::newRow("a group click selects the group only, rectangle") << int(Group_Click_Rectangle);
    QTest::newRow("Undo writes the edited row after a row above was hidden") << int(Undo_After_Hide);
    QTest::newRow("Undo writes the edited row after a sort") << int(Undo_After_Sort);
    QTest::newRow("Undo writes a hidden row in place, unshown") << int(Undo_Hidden_Row);
    QTest::newRow("Undo of a removed row writes nothing") << int(Undo_Removed_Row);
    QTest::newRow("a RowCount cut under the filter keeps the filtered rows") << int(Shrink_Under_Filter);
    QTest::newRow("a RowCount cut keeps a row hidden past the cut") << int(Shrink_Over_Hidden);
    QTest::newRow("Group carries a selection kept by display row") << int(Group_Selected_Display);
    QTest::newRow("Group carries a selection kept by real row") << int(Group_Selected_Persistent);
    QTest::newRow("SwapRows carries a selection kept by real row") << int(Swap_Selected_Persistent);
    QTest::newRow("SwapRows leaves a selection kept by display row") << int(Swap_Selected_Display);
    QTest::newRow("the floating footer row takes its state to the new last row") << int(Footer_Grows);
    QTest::newRow("Undo writes the footer row after RowCount moved it") << int(Footer_Grows_Undo);
    QTest::newRow("a row moved onto the footer row goes back, hidden rows in place") << int(Footer_Move_Refused);
    QTest::newRow("SelectRows by real row reaches the rows past RowCount") << int(Select_Rows_Persistent);
    QTest::newRow("QSortGroup without a sort column leaves the rows") << int(Sort_Group_Without_Column);
    QTest::newRow("Group and UnGroup keep the group column of rows cut past the end") << int(Group_With_Cut_Rows);
    QTest::newRow("a row grown back while grouped leaves the others' group column on their rows")
        << int(Group_With_Cut_Rows_Grown);
    QTest::newRow("a row cut while grouped comes back with its group column") << int(Group_Cut_One);
    QTest::newRow("two rows cut while grouped come back with their group column") << int(Group_Cut_Two);
    QTest::newRow("a row cut while sub-grouped comes back with both grouped columns") << int(Sub_Group_Cut_One);
    QTest::newRow("two rows cut while sub-grouped come back with both grouped columns") << int(Sub_Group_Cut_Two);
    QTest::newRow("a group caption cut while grouped does not come back as a data row") << int(Group_Caption_Cut);
    QTest::newRow("captions cut while sub-grouped do not come back as data rows") << int(Sub_Group_Captions_Cut);
    QTest::newRow("a cut row grown back while grouped keeps its own group column") << int(Group_Grown_Keeps_Own_Key);
    QTest::newRow("a cut row grown back while sub-grouped keeps its own columns") << int(Sub_Group_Grown_Keeps_Own_Key);
    QTest::newRow("a RowCount cut of a contracted node's row leaves no child stranded") << int(Contracted_Node_Cut);
    QTest::newRow("RemoveRows of a contracted node's row leaves no child stranded") << int(Contracted_Node_Removed);
    QTest::newRow("a text drop inserted above the dragged disjunct rows leaves them selected")
        << int(Drop_Above_Selection);
    QTest::newRow("a text drop over rows above the dragged disjunct rows leaves them selected")
        << int(Drop_Over_Rows_Above_Selection);
  }

  void state_moves_with_its_row() {
    QFETCH(int, which);
    // The group cases need rows beyond the outer group r5..r9: twelve rows add r10 and r11, which
    // a selection reaching too far would take.
    const bool groups =
        which == Group_Click_Disjunct || which == Group_Click_Persistent || which == Group_Click_Rectangle;
    // The drop cases build their own grid and must return here. The assertion macros in the helper
    // leave only the helper, so nothing may follow the call that relies on its success.
    if (which == Drop_Above_Selection || which == Drop_Over_Rows_Above_Selection) {
      Drop_Above_Selected_Rows(which == Drop_Above_Selection);
      return;
    }
    Row_State_Grid g(groups ? 12 : 10);
    TZadIrururOziz& grid = g.grid;
    switch (Case(which)) {
      case Remove_Selected:
      case Remove_Duplicates:
      case Clear_And_Remove: {
        g.Mark("r6");
        // Three ways to remove the same row, r4. The marked r6 slides from row 6 to row 5; flags
        // left behind at 6 would show up on r7.
        if (which == Remove_Selected) {
          grid.MouseActions().SetDisjunctRowSelect(true);
          grid.SetRowSelect(4, true);
          grid.RemoveSelectedRows();
        } else if (which == Remove_Duplicates) {
          // r4 now repeats r3's value in column 2, and the later of the two is the one expected to
          // go.
          grid.SetCellEx(2, 4, QStringLiteral("a3"));
          grid.RemoveDuplicates(2, true);
        } else {
          grid.ClearAndRemoveRows(4, 1);
        }
        QCOMPARE(g.Rows(), (QStringList{"r1", "r2", "r3", "r5", "r6", "r7", "r8", "r9"}));
        QCOMPARE(g.Modified(), QStringList{"r6"});
        QCOMPARE(g.Disabled(), QStringList{"r6"});
        break;
      }
      case Move_Row: {
        g.Mark("r5");
        // r1..r4 each slide down by one, so flags that stayed at row 5 would be reported for r4.
        grid.MoveRow(5, 1);
        QCOMPARE(g.Rows(), (QStringList{"r5", "r1", "r2", "r3", "r4", "r6", "r7", "r8", "r9"}));
        QCOMPARE(g.Modified(), QStringList{"r5"});
        QCOMPARE(g.Disabled(), QStringList{"r5"});
        break;
      }
      case Sort_Reverse:
      case Sort_Reverse_Hidden: {
        // Descending, r3 ends at row 7 of nine and r7 at row 3, so a flag that did not travel
        // would be reported for r7. The hidden row in the second case makes display and real rows
        // differ while the sort runs.
        g.Mark("r3");
        if (which == Sort_Reverse_Hidden) grid.HideRow(8);
        grid.Sort(1, sdDescending);
        QCOMPARE(g.Modified(), QStringList{"r3"});
        QCOMPARE(g.Disabled(), QStringList{"r3"});
        break;
      }
      case Sort_Reverse_Control:
      case Sort_Reverse_Control_Swapped: {
        // The control is in the cell and listed under its real row; both
        // must name r3 after the sort. Moving the selection with the sort
        // takes the row-by-row exchange instead of the one-pass form.
        if (which == Sort_Reverse_Control_Swapped) {
          grid.MouseActions().SetDisjunctRowSelect(true);
          grid.Navigation().SetMoveRowOnSort(true);
        }
        // The control lives on this block's stack and goes before the grid does, so it has to be
        // taken out of its cell before the block ends.
        QObject control;
        grid.SetCellControls(1, g.Shown("r3"), &control);
        grid.HideRow(8);
        grid.Sort(1, sdDescending);
        // Showing r8 again makes r3's display row equal its real row, so the one number serves
        // both the cell lookup and the control list.
        grid.UnHideRowsAll();
        const int r3 = g.Shown("r3");
        QCOMPARE(grid.CellControls(1, r3), &control);
        // The cell and the list are two separate records of the same control. Checking the cell
        // alone would miss a list entry still filed under the old row.
        const int listed = grid.ControlList().ControlIndex(1, r3);
        QVERIFY2(listed >= 0, "the control is listed under another row");
        QCOMPARE(grid.ControlList().GetControl(listed)->Control(), &control);
        // Detaches the control while it still exists; the grid outlives it and would otherwise
        // keep a pointer to a destroyed object.
        grid.SetCellControls(1, r3, nullptr);
        break;
      }
      case Hidden_Under_Filter:
      case Filter_Over_Hidden: {
        // The filter keeps the values starting with "a": r3 and r6 go.
        grid.SetCellEx(2, 3, QStringLiteral("b3"));
        grid.SetCellEx(2, 6, QStringLiteral("b6"));
        TFilterData* condition = grid.Filter().Add();
        condition->SetColumn(2);
        condition->SetCondition(QStringLiteral("a*"));
        g.Mark("r7");
        // The two cases differ in order: here the row is hidden before the filter runs, below it
        // is hidden while the filter is on. Either way the row must still be hidden once the
        // filter goes off.
        if (which == Filter_Over_Hidden) grid.HideRow(2);
        grid.SetFilterActive(true);
        // With r3 filtered out, r4 stands at display row 3, while HideRow takes a real row; hence
        // the conversion.
        if (which == Hidden_Under_Filter) grid.HideRow(grid.RealRowIndex(g.Shown("r4")));
        // Checked while the filter is still on. In both cases r7 then stands at display row 4,
        // after three other shown rows, so its flags must be looked up through its real row.
        QCOMPARE(grid.RowModified(grid.RealRowIndex(g.Shown("r7"))), true);
        QCOMPARE(grid.RowEnabled(grid.RealRowIndex(g.Shown("r7"))), false);
        grid.SetFilterActive(false);
        QStringList shown = {"r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9"};
        shown.removeAll(which == Hidden_Under_Filter ? "r4" : "r2");
        // This has to come before Modified, which unhides the rows. The second look at Rows()
        // below relies on that side effect and expects the full list in its first order.
        QCOMPARE(g.Rows(), shown);
        QCOMPARE(g.Modified(), QStringList{"r7"});
        QCOMPARE(g.Disabled(), QStringList{"r7"});
        QCOMPARE(g.Rows(), (QStringList{"r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9"}));
        break;
      }
      case Remove_Over_Hidden: {
        // The marker is set on r6, which is then hidden. With r4 and r6 hidden, display rows 3, 4
        // and 5 are r3, r5 and r7; taking real rows 3 to 5 instead would remove r4, a hidden row.
        // Afterwards r6 is the fourth row and must still be the marked one.
        grid.SetRowModified(6, true);
        grid.HideRow(4);
        grid.HideRow(6);
        QCOMPARE(grid.GetCellEx(1, 3), QStringLiteral("r3"));
        grid.RemoveRows(3, 3);  // r3, r5, r7
        grid.UnHideRowsAll();
        QCOMPARE(g.Rows(), (QStringList{"r1", "r2", "r4", "r6", "r8", "r9"}));
        QCOMPARE(g.Modified(), QStringList{"r6"});
        break;
      }
      case Move_Over_Hidden_Selected: {
        grid.MouseActions().SetDisjunctRowSelect(true);
        grid.MouseActions().SetRowSelectPersistent(true);
        grid.SetRowSelect(4, true);
        grid.HideRow(4);
        // With r4 hidden, r2 is at display row 2 and r6 at 5. Taking r2 out from above moves r4
        // from real row 4 to 3, so a selection left at 4 would name r5. Selected() reads by real
        // row here, since the selection is persistent.
        grid.MoveRows(g.Shown("r2"), g.Shown("r6"), 1);
        grid.UnHideRowsAll();
        QCOMPARE(g.Selected(), QStringList{"r4"});
        QCOMPARE(g.Rows().indexOf("r2") > g.Rows().indexOf("r4"), true);
        break;
      }
      case Group_Click_Disjunct:
      case Group_Click_Persistent:
      case Group_Click_Rectangle: {
        // Outer group r5..r9 holds the group r6..r7, which is closed.
        grid.SetColWidths(0, 40);
        // AddNode takes the node's row and the number of rows it spans, itself included: 5 and 5
        // give r5..r9, 6 and 2 give r6..r7. Contracting the inner one hides r7, which leaves r9 at
        // display row 8 and r10 at 9.
        grid.AddNode(5, 5);
        grid.AddNode(6, 2);
        grid.ContractNode(6);
        grid.Grouping().SetAutoSelectGroup(true);
        grid.MouseActions().SetDisjunctRowSelect(which != Group_Click_Rectangle);
        grid.MouseActions().SetRowSelectPersistent(which == Group_Click_Persistent);
        grid.resize(400, 400);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        g.Click(2, g.Shown("r5"));
        // Removing the selection shows which rows it held, in the same way for all three selection
        // modes. Five display rows counted from r5 would run on to r10, because the hidden r7
        // takes no place among them.
        grid.RemoveSelectedRows();
        grid.UnHideRowsAll();
        const QStringList rows = g.Rows();
        QVERIFY2(rows.contains("r10") && rows.contains("r11"), qPrintable(rows.join(',')));
        QVERIFY2(!rows.contains("r8") && !rows.contains("r9"), qPrintable(rows.join(',')));
        break;
      }
      case Undo_After_Hide:
      case Undo_After_Sort:
      case Undo_Hidden_Row:
      case Undo_Removed_Row: {
        TZadGridUndoRedo undo;
        grid.SetUndoRedo(&undo);
        // The change is registered by hand with column, row, old text and new text, and the old
        // text is read before the cell is overwritten on the next line. Rows are then hidden,
        // sorted or removed, so the stored row number 3 no longer has to mean r3.
        undo.RegisterChange(2, 3, grid.GetCellEx(2, 3), QStringLiteral("x3"));
        grid.SetCellEx(2, 3, QStringLiteral("x3"));
        if (which == Undo_After_Hide) grid.HideRow(2);
        if (which == Undo_After_Sort) grid.Sort(1, sdDescending);
        if (which == Undo_Hidden_Row) grid.HideRow(3);
        if (which == Undo_Removed_Row) grid.RemoveRows(3, 1);
        // Taken after the hide, sort or removal, so that it measures the undo alone: writing to a
        // hidden row must not bring the row back.
        const int shown_before = grid.RowCount();
        undo.Undo();
        QCOMPARE(grid.RowCount(), shown_before);  // a hidden row stays hidden
        QStringList texts;
        // The cases that hide r2 or r3 need the row back before the texts are read. Had the undo
        // gone by display row with r2 hidden, it would have put "a3" on r4 and left "x3" on r3.
        grid.UnHideRowsAll();
        for (int r = 1; r < grid.RowCount(); ++r) texts << grid.GetCellEx(2, r);
        QStringList expected = {"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9"};
        if (which == Undo_After_Sort) std::reverse(expected.begin(), expected.end());
        // The removed row's cell is gone, so its old text must not turn up on the row that took
        // its place; the other eight keep theirs.
        if (which == Undo_Removed_Row) expected.removeAll("a3");
        QCOMPARE(texts, expected);
        // Redo brings the edit back on the same row.
        undo.Redo();
        if (which != Undo_Removed_Row) QCOMPARE(grid.GetCellEx(2, g.Shown("r3")), QStringLiteral("x3"));
        // The undo list belongs to this block and is destroyed before the grid, so the grid must
        // let go of it first.
        grid.SetUndoRedo(nullptr);
        break;
      }
      case Group_With_Cut_Rows: {
        // r8 and r9 wait past the end while the grid is grouped on their
        // column; they come back on growth with their texts.
        grid.SetRowCount(grid.RowCount() - 2);
        // Column 1 holds the row names, which are all different, so r1..r7 each form a group of
        // their own. The texts of r8 and r9 have to come through both the column's leaving and its
        // return.
        grid.Group(1);
        grid.UnGroup();
        grid.SetRowCount(grid.RowCount() + 2);
        QCOMPARE(g.Rows(), (QStringList{"r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9"}));
        QCOMPARE(grid.GetCellEx(2, g.Shown("r9")), QStringLiteral("a9"));
        break;
      }
      case Group_With_Cut_Rows_Grown: {
        // r8 comes back while the grid is grouped; r9 still waits past the
        // end and must come back as r9, not with r8's group text.
        grid.SetRowCount(grid.RowCount() - 2);
        grid.Group(1);
        grid.SetRowCount(grid.RowCount() + 1);
        grid.UnGroup();
        grid.SetRowCount(grid.RowCount() + 1);
        // The last row is read after UnGroup, when column 1 is back in its place and holds the
        // names again.
        const int last = grid.RowCount() - 1;
        QCOMPARE(grid.GetCellEx(2, last), QStringLiteral("a9"));
        QCOMPARE(grid.GetCellEx(1, last), QStringLiteral("r9"));
        break;
      }
      case Shrink_Under_Filter:
      case Shrink_Over_Hidden: {
        // The cut takes the last shown row (r8); r9, hidden past it, stays
        // with its texts and marker and shows again at the end.
        g.Mark("r9");
        if (which == Shrink_Under_Filter) {
          for (int r : {3, 6, 9}) grid.SetCellEx(2, r, QStringLiteral("b%1").arg(r));
          TFilterData* condition = grid.Filter().Add();
          condition->SetColumn(2);
          condition->SetCondition(QStringLiteral("a*"));
          grid.SetFilterActive(true);
        } else {
          grid.HideRow(9);
        }
        // With the filter on, r1, r2, r4, r5, r7 and r8 are shown, so RowCount is 7 and drops to
        // 6; with r9 hidden by hand it goes from 9 to 8. In both cases the row given up must be
        // r8, the last one shown, and not r9, which has the highest real row.
        grid.SetRowCount(grid.RowCount() - 1);
        if (which == Shrink_Under_Filter) grid.SetFilterActive(false);
        QStringList rows = {"r1", "r2", "r3", "r4", "r5", "r6", "r7", "r9"};
        QCOMPARE(g.Where([](int) { return true; }), rows);
        QCOMPARE(grid.GetCellEx(2, g.Shown("r9")), which == Shrink_Under_Filter ? QStringLiteral("b9") : "a9");
        QCOMPARE(g.Modified(), QStringList{"r9"});
        QCOMPARE(g.Disabled(), QStringList{"r9"});
        // The cut row comes back on growth.
        grid.SetRowCount(grid.RowCount() + 1);
        // r8 comes back below r9, since r9 closed up to its place when r8 was cut. The marker is
        // checked once more because the growth must not hand it to r8.
        QCOMPARE(g.Rows(), rows << "r8");
        QCOMPARE(g.Modified(), QStringList{"r9"});
        break;
      }
      case Group_Selected_Display:
      case Group_Selected_Persistent: {
        const QStringList values = {"A", "A", "B", "B", "B", "C", "C", "D", "D"};
        for (int r = 1; r <= 9; ++r) grid.SetCellEx(2, r, values[r - 1]);
        grid.MouseActions().SetDisjunctRowSelect(true);
        grid.MouseActions().SetRowSelectPersistent(which == Group_Selected_Persistent);
        grid.SetRowSelect(5, true);
        // Grouping puts a caption above each group: A, r1, r2, B, r3, r4, r5. That moves r5 from
        // row 5 to row 7 and puts r3 at row 5, so a selection that stayed behind would remove r3.
        // The check below looks for exactly these two rows.
        grid.Group(2);
        grid.RemoveSelectedRows();
        QStringList rows;
        for (int r = 0; r < grid.RowCount(); ++r) rows << grid.GetCellEx(1, r);
        QVERIFY2(rows.contains("r3") && !rows.contains("r5"), qPrintable(rows.join(',')));
        break;
      }
      case Swap_Selected_Persistent:
      case Swap_Selected_Display: {
        grid.MouseActions().SetDisjunctRowSelect(true);
        grid.MouseActions().SetRowSelectPersistent(which == Swap_Selected_Persistent);
        grid.SetRowSelect(3, true);
        // After the swap r7 stands at row 3 and r3 at row 7. A selection kept by real row goes
        // with r3; one kept by display row stays at 3 and so names r7.
        grid.SwapRows(3, 7);
        QCOMPARE(g.Selected(), QStringList{which == Swap_Selected_Persistent ? "r3" : "r7"});
        break;
      }
      case Footer_Grows:
      case Footer_Grows_Undo: {
        // Row 9 is the footer row; two rows come in above it.
        TZadGridUndoRedo undo;
        grid.SetUndoRedo(&undo);
        grid.FloatingFooter().SetVisible(true);
        QObject control;
        if (which == Footer_Grows) {
          g.Mark("r9");
          grid.SetCellControls(1, 9, &control);
        } else {
          // Registered on row 9, where the footer stands at this moment; the growth below moves
          // the footer to row 11, and the undo entry has to go with it.
          undo.RegisterChange(2, 9, grid.GetCellEx(2, 9), QStringLiteral("x9"));
          grid.SetCellEx(2, 9, QStringLiteral("x9"));
        }
        grid.SetRowCount(12);
        QCOMPARE(grid.GetCellEx(1, 11), QStringLiteral("r9"));
        if (which == Footer_Grows) {
          QCOMPARE(grid.RowModified(11), true);
          QCOMPARE(grid.RowEnabled(11), false);
          // Row 9 is now a new, blank row. It must start out unmodified, enabled and without a
          // control, so the state has to move to row 11 and not merely be copied there.
          QCOMPARE(grid.RowModified(9), false);
          QCOMPARE(grid.RowEnabled(9), true);
          QCOMPARE(grid.CellControls(1, 11), &control);
          QCOMPARE(grid.CellControls(1, 9), nullptr);
          grid.SetCellControls(1, 11, nullptr);
        } else {
          undo.Undo();
          // An undo that used the old row number would put "a9" in this blank row.
          QCOMPARE(grid.GetCellEx(2, 9), QString());
          QCOMPARE(grid.GetCellEx(2, 11), QStringLiteral("a9"));
        }
        grid.SetUndoRedo(nullptr);
        break;
      }
      case Footer_Move_Refused: {
        // Row 9 is the footer row; r5 is hidden between r4 and it.
        grid.FloatingFooter().SetVisible(true);
        g.Mark("r4");
        grid.HideRow(5);
        // With r5 hidden, the last display row is 8 and holds r9, the footer. The move is expected
        // to leave the rows as they were.
        grid.MoveRow(g.Shown("r4"), grid.RowCount() - 1);
        // The first look at Rows() runs while r5 is still hidden. Modified then brings r5 back,
        // and the second look checks that it still sits between r4 and r6.
        QCOMPARE(g.Rows(), (QStringList{"r1", "r2", "r3", "r4", "r6", "r7", "r8", "r9"}));
        QCOMPARE(g.Modified(), QStringList{"r4"});
        QCOMPARE(g.Rows(), (QStringList{"r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9"}));
        break;
      }
      case Select_Rows_Persistent: {
        grid.MouseActions().SetDisjunctRowSelect(true);
        grid.MouseActions().SetRowSelectPersistent(true);
        grid.HideRow(2);
        grid.HideRow(3);
        // Two hidden rows leave RowCount at 8, so display rows 1 to 7 stand for r1 and r4..r9. The
        // real rows 8 and 9 lie at or past RowCount, and a bound check against it would drop r8
        // and r9 from the selection.
        grid.SelectRows(1, grid.RowCount() - 1);
        QCOMPARE(g.Selected(), (QStringList{"r1", "r4", "r5", "r6", "r7", "r8", "r9"}));
        break;
      }
      case Group_Cut_One:
      case Group_Cut_Two:
      case Sub_Group_Cut_One:
      case Sub_Group_Cut_Two: {
        // Grouped, the last rows shown are data rows: r6 (C), then r4 (C).
        const bool sub = which == Sub_Group_Cut_One || which == Sub_Group_Cut_Two;
        const int cut = which == Group_Cut_One || which == Sub_Group_Cut_One ? 1 : 2;
        // Group A gets r1, r3 and r7, group B r2, r5 and r8, and group C r4 and r6. C sorts last,
        // and both its rows have the sub key "s0", so no second sub-caption stands between them
        // and a cut of two takes data rows alone.
        const QStringList keys = {"A", "B", "A", "C", "B", "C", "A", "B"};
        const QStringList before = g.Key_Rows(
            8, [&](int r) { return keys[r - 1]; }, [](int r) { return QStringLiteral("s%1").arg(r % 2); });
        grid.Group(3);
        // Column 3 has left the grid by now and column 4 has moved into its place, so 3 here means
        // the sub key. Ungrouping runs in the reverse order for the same reason: the inner column
        // returns first, then the outer.
        if (sub) grid.SubGroup(3);
        grid.SetRowCount(grid.RowCount() - cut);
        if (sub) grid.SubUnGroup(3);
        grid.UnGroup();
        grid.SetRowCount(grid.RowCount() + cut);
        // Compared by name, so the order in which the cut rows come back does not matter, only
        // that their keys are their own.
        QCOMPARE(g.Columns_By_Name({3, 4}), before);
        break;
      }
      case Group_Caption_Cut:
      case Sub_Group_Captions_Cut: {
        // r9 alone is keyed k9: grouped, its caption and r9 are the last
        // rows shown (under sub-groups, the sub-group's caption between).
        const bool sub = which == Sub_Group_Captions_Cut;
        const QStringList before = g.Key_Rows(
            9, [](int r) { return r == 9 ? QStringLiteral("k9") : QStringLiteral("k%1").arg(r % 3); },
            [](int r) { return QStringLiteral("s%1").arg(r % 2); });
        grid.Group(3);
        if (sub) grid.SubGroup(3);
        // The cut takes r9 and the captions above it: one caption when grouped, two when
        // sub-grouped as well.
        const int cut = sub ? 3 : 2;
        grid.SetRowCount(grid.RowCount() - cut);
        // These rows are added while the grid is still grouped, right after captions were cut,
        // which is where a stored caption could come back as an ordinary row.
        grid.AddRow();
        grid.AddRow();
        if (sub) grid.SubUnGroup(3);
        grid.UnGroup();
        QCOMPARE(grid.NumNodes(), 0);
        grid.SetRowCount(grid.RowCount() + cut);
        // The data rows are r1..r9, the two added and, empty, one for each
        // caption cut; no caption's text shows.
        QCOMPARE(g.Columns_By_Name({3, 4}), before);
        // Row 0, nine data rows, two added rows and one blank for each caption cut: 13 for a cut
        // of 2, 14 for a cut of 3. In the first case ungrouping leaves 1 + 8 + 2 = 11 rows, and
        // growing by 2 gives the 13.
        QCOMPARE(grid.RowCount(), 1 + 9 + 2 + cut - 1);
        for (int r = 1; r < grid.RowCount(); ++r)
          for (int c = 0; c < grid.ColCount(); ++c)
            QVERIFY2(!grid.GetCellEx(c, r).startsWith("k9") || grid.GetCellEx(1, r) == "r9",
                     qPrintable(QStringLiteral("row %1 shows a caption").arg(r)));
        break;
      }
      case Group_Grown_Keeps_Own_Key:
      case Sub_Group_Grown_Keeps_Own_Key: {
        // r9 (k3) waits past the end; grown back while grouped it follows
        // the last group (k5), whose key is not its own.
        const bool sub = which == Sub_Group_Grown_Keeps_Own_Key;
        // r1..r8 take the keys k1 to k5, k0, k1 and k2, so the last group is k5 and holds r5
        // alone, with sub key "s1". If r9 took over the keys of the group it lands behind, it
        // would come back as k5 and s1 instead of k3 and s9.
        const QStringList before = g.Key_Rows(
            9, [](int r) { return r == 9 ? QStringLiteral("k3") : QStringLiteral("k%1").arg(r % 6); },
            [](int r) { return r == 9 ? QStringLiteral("s9") : QStringLiteral("s%1").arg(r % 2); });
        grid.SetRowCount(grid.RowCount() - 1);
        grid.Group(3);
        if (sub) grid.SubGroup(3);
        grid.SetRowCount(grid.RowCount() + 1);
        if (sub) grid.SubUnGroup(3);
        grid.UnGroup();
        QCOMPARE(g.Columns_By_Name({3, 4}), before);
        break;
      }
      case Contracted_Node_Cut:
      case Contracted_Node_Removed: {
        // r7 holds r8 and r9 (disabled), contracted; the cut of two rows
        // takes r7, the one row its group shows, and r10: r8 and r9 wait
        // hidden behind r7, and the growth of two rows brings both back.
        grid.SetRowCount(11);
        grid.SetCellEx(1, 10, QStringLiteral("r10"));
        // Set while nothing is hidden, so 9 is r9 by display and by real row. This flag later
        // shows whether r9 kept its own state while it waited behind r7.
        grid.SetRowEnabled(9, false);
        grid.AddNode(7, 3);
        grid.ContractNode(7);
        if (which == Contracted_Node_Cut) {
          // r8 and r9 are hidden, so RowCount is 9 and the cut asks for 7. The grid must come out
          // at exactly that number with both children still counted as hidden.
          const int asked = grid.RowCount() - 2;
          grid.SetRowCount(asked);
          QCOMPARE(grid.RowCount(), asked);
          QCOMPARE(grid.NumHiddenRows(), 2);
          grid.SetRowCount(grid.RowCount() + 2);
          // The node has to return contracted, as it was cut; its children show only after
          // ExpandAll.
          QVERIFY(grid.GetNodeState(g.Shown("r7")));
          grid.ExpandAll();
          QCOMPARE(grid.NumHiddenRows(), 0);
        } else {
          grid.RemoveRows(g.Shown("r7"), 1);
          grid.ExpandAll();
          QCOMPARE(grid.NumHiddenRows(), 0);
          QVERIFY2(g.Rows().indexOf("r8") >= 0 && g.Rows().indexOf("r9") >= 0, qPrintable(g.Rows().join(',')));
          // Leaves early because r7 is gone for good here, and the checks below need it. It is
          // enough that r8 and r9 can be seen once their node no longer exists.
          break;
        }
        QCOMPARE(g.Rows(), (QStringList{"r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9", "r10"}));
        QCOMPARE(g.Disabled(), QStringList{"r9"});
        // The node still holds its rows.
        grid.ContractNode(grid.RealRowIndex(g.Shown("r7")));
        QCOMPARE(g.Shown("r8"), -1);
        grid.ExpandAll();
        QCOMPARE(g.Rows(), (QStringList{"r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9", "r10"}));
        break;
      }
      // Never reached, since the test returned before the switch; the labels are there so that the
      // switch names every Case value.
      case Drop_Above_Selection:
      case Drop_Over_Rows_Above_Selection:
        break;  // its own grid above
      case Sort_Group_Without_Column: {
        // A node over r2..r5 gives the group sort something to work on, while no sort column has
        // been set. The row order must come out untouched.
        grid.AddNode(2, 4);
        grid.QSortGroup();
        QCOMPARE(g.Rows(), (QStringList{"r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9"}));
        break;
      }
    }
  }
};

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(GridRowStateTest)
#include "grid_row_state_test.moc"
