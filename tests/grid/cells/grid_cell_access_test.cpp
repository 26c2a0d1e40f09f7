// Cell access of the string grid beyond Cells: texts and objects by real row
// (hidden rows included), the orders before sorting and before column moves,
// the current cell through merged blocks, controls in cells and the
// per-cell and per-row looks.
#include <QLineEdit>
#include <QtTest>

#include "grid/core/zad_irurur_oziz.h"

namespace {

// Five columns, eight rows; column 1 names each row "r<row>".
void Fill(TZadIrururOziz& grid) {
  grid.SetColCount(5);
  grid.SetRowCount(8);
  // Row 0 gets no name, while rows 1 to 7 carry their own number. A text such as "r4" found at row
  // 3 therefore shows at once that one row above it is hidden.
  for (int r = 1; r < 8; ++r) grid.SetCellEx(1, r, QString("r%1").arg(r));
}

}  // namespace

// Each slot builds and fills its own grid, so hidden rows, sort lists and column orders set by one
// test do not reach the next. What the tests pin down is mostly which index a call takes: a shown
// one, a real one, or one translated through a list.
class GridCellAccessTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void All_Cells_Reach_Hidden_Rows() {
    TZadIrururOziz grid;
    Fill(grid);
    grid.HideRow(3);
    QCOMPARE(grid.AllRowCount(), 8);
    // A column or row of -1 reads as an empty text.
    QCOMPARE(grid.AllCells(-1, 0), QString());
    QCOMPARE(grid.AllCells(1, -1), QString());
    QCOMPARE(grid.AllCells(1, 3), QString("r3"));
    QCOMPARE(grid.AllCells(1, 4), QString("r4"));
    // GetCellEx counts shown rows only. With real row 3 hidden, shown row 3 is real row 4, which
    // AllCells still finds at index 4.
    QCOMPARE(grid.GetCellEx(1, 3), QString("r4"));
    // A column the hidden record holds no entry for is added, in column
    // order, and comes back with the row.
    grid.SetAllCells(4, 3, "four");
    grid.SetAllCells(0, 3, "zero");
    grid.SetAllGridCells(3, 3, "three");
    QCOMPARE(grid.AllCells(4, 3), QString("four"));
    QCOMPARE(grid.AllGridCells(3, 3), QString("three"));
    // Real row 5 is shown, but one place higher because of the hidden row 3, so the text must turn
    // up at shown row 4.
    grid.SetAllCells(2, 5, "shown");
    QCOMPARE(grid.GetCellEx(2, 4), QString("shown"));
    grid.UnHideRow(3);
    QCOMPARE(grid.GetCellEx(0, 3), QString("zero"));
    QCOMPARE(grid.GetCellEx(1, 3), QString("r3"));
    QCOMPARE(grid.GetCellEx(3, 3), QString("three"));
    QCOMPARE(grid.GetCellEx(4, 3), QString("four"));
  }

  void All_Cells_Pass_Hidden_Rows_Through_The_Display_Hook() {
    TZadIrururOziz grid;
    Fill(grid);
    // The hook changes only what is handed out. AllCells gives "R2" for the hidden row, while
    // AllGridCells gives the stored "r2".
    grid.OnGetDisplText = [](TBaseGrid*, int, int, QString& value) { value = value.toUpper(); };
    grid.HideRow(2);
    QCOMPARE(grid.AllCells(1, 2), QString("R2"));
    QCOMPARE(grid.AllGridCells(1, 2), QString("r2"));
  }

  void All_Objects_Of_Hidden_And_Shown_Rows() {
    TZadIrururOziz grid;
    Fill(grid);
    // While no row is hidden, real row 4 and shown row 4 are the same row, so the plain accessor
    // finds the object.
    grid.SetAllObjects(2, Real_Row(4), 77);
    QCOMPARE(grid.GetObjectEx(2, 4), quintptr(77));
    grid.HideRow(5);
    // A hidden row that holds no object reads as 0. One set while the row is hidden must come back
    // with it.
    QCOMPARE(grid.AllObjects(2, Real_Row(5)), quintptr(0));
    grid.SetAllObjects(2, Real_Row(5), 99);
    QCOMPARE(grid.AllObjects(2, Real_Row(5)), quintptr(99));
    grid.UnHideRow(5);
    QCOMPARE(grid.GetObjectEx(2, 5), quintptr(99));
  }

  void Sort_Order_Translation() {
    TZadIrururOziz grid;
    Fill(grid);
    // With an empty cross-reference list both translations hand back the index they are given, and
    // UnSortedCells reads that row directly.
    QCOMPARE(grid.UnSortedRowIndex(5), 5);
    QCOMPARE(grid.SortedRowIndex(5), 5);
    QCOMPARE(grid.UnSortedCells(1, 5), QString("r5"));
    // Sorted position p came from row xref[p]; row 6 is none's origin.
    for (int v : {0, 1, 3, 2, 5, 4, 7}) grid.SortRowXRef().Add(v);
    // The list now holds 0, 1, 3, 2, 5, 4, 7 at positions 0 to 6. Position 2 holds 3, and position
    // 20 lies past the end, so it stays 20.
    QCOMPARE(grid.SortedRowIndex(2), 3);
    QCOMPARE(grid.SortedRowIndex(20), 20);
    // The reverse direction looks for the value: 3 stands at position 2. The value 6 is not in the
    // list, and the answer is then 7, one past the last position.
    QCOMPARE(grid.UnSortedRowIndex(3), 2);
    QCOMPARE(grid.UnSortedRowIndex(6), 7);
    // Only the list was filled and no text moved, so original row 3 leads to position 2, which
    // still reads "r2".
    QCOMPARE(grid.UnSortedCells(1, 3), QString("r2"));
    grid.SetUnSortedCells(2, 3, "x");
    QCOMPARE(grid.GetCellEx(2, 2), QString("x"));
    // Row 7 does hold "r7", yet an origin missing from the list reads as empty. A write to it is
    // dropped, and the loop checks that no row took the text.
    QCOMPARE(grid.UnSortedCells(1, 6), QString());
    grid.SetUnSortedCells(1, 6, "lost");
    for (int r = 0; r < grid.RowCount(); ++r) QVERIFY(grid.GetCellEx(1, r) != "lost");
    // Hidden rows count in the sorted index.
    grid.HideRow(1);
    // The same call gave 3 before; hiding row 1 raises the answer by one.
    QCOMPARE(grid.SortedRowIndex(2), 4);
  }

  void Original_Cells_Follow_The_Column_Order() {
    TZadIrururOziz grid;
    Fill(grid);
    // Without a column order each original column is its own position.
    QCOMPARE(grid.OriginalCells(1, 2), QString("r2"));
    // Column 1 now stands at position 3.
    for (int v : {0, 2, 3, 1, 4}) grid.ColumnOrder().Add(v);
    // The position is where the value stands in the list: 1 is the fourth entry, so position 3.
    // Column 9 is not listed and answers with itself.
    QCOMPARE(grid.ColumnPosition(1), 3);
    grid.SetCellEx(3, 2, "moved");
    QCOMPARE(grid.OriginalCells(1, 2), QString("moved"));
    grid.SetOriginalCells(1, 4, "w");
    QCOMPARE(grid.GetCellEx(3, 4), QString("w"));
    QCOMPARE(grid.ColumnPosition(9), 9);
  }

  void Current_Cell_Through_A_Merged_Block() {
    TZadIrururOziz grid;
    Fill(grid);
    grid.SetCellEx(2, 2, "<b>base</b>");
    grid.MergeCells(2, 2, 2, 2);
    grid.OnGetDisplText = [](TBaseGrid*, int, int, QString& value) { value += "!"; };
    // The block covers columns 2 and 3 of rows 2 and 3. Focus goes to its far corner and Col stays
    // 3, but reads and writes of the current cell go to the base cell (2, 2).
    grid.FocusCell(3, 3);
    QCOMPARE(grid.Col(), 3);
    QCOMPARE(grid.CurrentCell(), QString("<b>base</b>"));
    // CurrentCell returns the stored text, tags included. ReadCurrentCell also runs the display
    // hook, which adds the "!".
    QCOMPARE(grid.ReadCurrentCell(), QString("<b>base</b>!"));
    grid.SetCurrentCell("set");
    QCOMPARE(grid.GetGridCell(2, 2), QString("set"));
    // The covered cell must stay empty, or a write would leave a second text inside the block.
    QCOMPARE(grid.GetGridCell(3, 3), QString());
    grid.WriteCurrentCell("written");
    QCOMPARE(grid.GetGridCell(2, 2), QString("written"));
    QCOMPARE(grid.GetGridCell(3, 3), QString());
    grid.FocusCell(1, 4);
    grid.WriteCurrentCell("plain");
    QCOMPARE(grid.GetGridCell(1, 4), QString("plain"));
  }

  void Current_Cell_With_A_Hidden_Column() {
    TZadIrururOziz grid;
    Fill(grid);
    grid.SetCellEx(3, 2, "real 3");
    grid.HideColumn(2);
    // With column 2 hidden, focus column 2 is real column 3. GetGridCell below takes the real
    // index, hence its 3.
    grid.FocusCell(2, 2);
    QCOMPARE(grid.CurrentCell(), QString("real 3"));
    grid.SetCurrentCell("new");
    QCOMPARE(grid.GetGridCell(3, 2), QString("new"));
  }

  void Cell_Controls_Keep_Their_Count() {
    TZadIrururOziz grid;
    Fill(grid);
    grid.show();
    auto* edit = new QLineEdit;
    grid.SetCellControls(2, 2, edit);
    QCOMPARE(grid.CellControlCount(), 1);
    QCOMPARE(grid.CellControls(2, 2), edit);
    QCOMPARE(grid.ControlList().Count(), 1);
    QCOMPARE(edit->parentWidget(), grid.viewport());
    const TRect r = grid.CellRect(2, 2);
    // The control starts one pixel further left and up and is one pixel larger each way, so its
    // right and bottom edges stay where the cell's are.
    QCOMPARE(edit->geometry(), QRect(r.Left - 1, r.Top - 1, r.Width() + 1, r.Height() + 1));
    // Placing again in the same cell replaces the registration.
    grid.SetCellControls(2, 2, edit);
    QCOMPARE(grid.CellControlCount(), 1);
    QCOMPARE(grid.ControlList().Count(), 1);
    grid.SetCellControls(2, 2, nullptr);
    QCOMPARE(grid.CellControlCount(), 0);
    QCOMPARE(grid.ControlList().Count(), 0);
    QCOMPARE(grid.CellControls(2, 2), nullptr);
    // Removing from a cell without a control changes nothing.
    grid.SetCellControls(3, 3, nullptr);
    QCOMPARE(grid.CellControlCount(), 0);
    QCOMPARE(grid.CellControls(4, 4), nullptr);
    // Asking for a control must not create properties for the cell.
    QVERIFY(!grid.HasCellProperties(4, 4));
  }

  void Cell_Look_Defaults_Create_Nothing() {
    TZadIrururOziz grid;
    Fill(grid);
    // These values mean that nothing is set. GetCellFont then falls back to the grid's own font.
    QCOMPARE(grid.Colors(2, 2), clNone);
    QCOMPARE(grid.ColorsTo(2, 2), clNone);
    QCOMPARE(grid.FontColors(2, 2), clNone);
    QCOMPARE(grid.FontStyles(2, 2), TFontStyles(0));
    QCOMPARE(grid.FontNames(2, 2), QString());
    QCOMPARE(grid.FontSizes(2, 2), 0);
    QCOMPARE(grid.Alignments(2, 2), taLeftJustify);
    QCOMPARE(grid.GetGradientDir(2, 2), GradientVertical);
    QVERIFY(!grid.ReadOnly(2, 2));
    QCOMPARE(grid.GetCellFont(2, 2), grid.GridFont());
    QVERIFY(!grid.HasCellProperties(2, 2));
    // Reading WordWraps is the exception: the getter itself creates the cell's properties. It has
    // to come after the check that none exist.
    grid.WordWraps(2, 2);
    QVERIFY(grid.HasCellProperties(2, 2));
  }

  void Cell_Looks_Round_Trip() {
    TZadIrururOziz grid;
    Fill(grid);
    grid.SetColors(1, 1, clRed);
    grid.SetColorsTo(1, 1, clBlue);
    grid.SetGradientDir(1, 1, GradientHorizontal);
    grid.SetFontColors(1, 1, clGreen);
    grid.SetFontStyles(1, 1, fsBold | fsItalic);
    grid.SetFontNames(1, 1, "Courier");
    grid.SetFontSizes(1, 1, 14);
    grid.SetAlignments(1, 1, taCenter);
    grid.SetReadOnly(1, 1, true);
    grid.SetWordWraps(1, 1, false);
    QCOMPARE(grid.Colors(1, 1), clRed);
    QCOMPARE(grid.ColorsTo(1, 1), clBlue);
    QCOMPARE(grid.GetGradientDir(1, 1), GradientHorizontal);
    QCOMPARE(grid.FontColors(1, 1), clGreen);
    QCOMPARE(grid.FontStyles(1, 1), TFontStyles(fsBold | fsItalic));
    QCOMPARE(grid.FontNames(1, 1), QString("Courier"));
    QCOMPARE(grid.FontSizes(1, 1), 14);
    QCOMPARE(grid.Alignments(1, 1), taCenter);
    QVERIFY(grid.ReadOnly(1, 1));
    QVERIFY(!grid.WordWraps(1, 1));
    // The cell font is put together from the separately stored name, size and styles.
    const QFont font = grid.GetCellFont(1, 1);
    QCOMPARE(font.family(), QString("Courier"));
    QCOMPARE(font.pointSize(), 14);
    QVERIFY(font.bold() && font.italic() && !font.underline());
    QFont other("Serif", 11);
    other.setUnderline(true);
    // SetCellFont goes the other way and splits the font into those fields. The colour is passed
    // on its own because a QFont carries none.
    grid.SetCellFont(2, 2, other, clMaroon);
    QCOMPARE(grid.FontNames(2, 2), QString("Serif"));
    QCOMPARE(grid.FontSizes(2, 2), 11);
    QCOMPARE(grid.FontStyles(2, 2), TFontStyles(fsUnderline));
    QCOMPARE(grid.FontColors(2, 2), clMaroon);
    grid.SetCellEx(3, 3, "a\r\nb\r\nc");
    // Two line breaks make three lines, and an empty cell still counts as one.
    QCOMPARE(grid.LinesInCell(3, 3), 3);
    QCOMPARE(grid.LinesInCell(4, 4), 1);
  }

  void Row_Colours_Cleared_Keep_What_Else_Cells_Hold() {
    TZadIrururOziz grid;
    Fill(grid);
    grid.AddCheckBox(2, 3, true, false);
    grid.MergeCells(3, 3, 2, 1);
    grid.SetReadOnly(1, 3, true);
    grid.SetRowColor(3, clYellow);
    grid.SetRowColorTo(3, clAqua);
    grid.SetRowFontColor(3, clNavy);
    for (int c = grid.FixedCols(); c < grid.AllColCount(); ++c) {
      QCOMPARE(grid.Colors(c, 3), clYellow);
      QCOMPARE(grid.ColorsTo(c, 3), clAqua);
      QCOMPARE(grid.FontColors(c, 3), clNavy);
    }
    QCOMPARE(grid.Colors(0, 3), clNone);
    grid.SetRowColor(3, clNone);
    // Clearing the row colour leaves the gradient's end colour and the font colour until their own
    // setters clear them.
    QCOMPARE(grid.Colors(2, 3), clNone);
    QCOMPARE(grid.ColorsTo(2, 3), clAqua);
    grid.SetRowColorTo(3, clNone);
    grid.SetRowFontColor(3, clNone);
    // Bare cells lose their properties; the check box, the merge and the
    // read-only flag stay.
    QVERIFY(!grid.HasCellProperties(4, 3) || grid.IsMergedCell(4, 3));
    QVERIFY(grid.HasCheckBox(2, 3));
    QVERIFY(grid.IsChecked(2, 3));
    QVERIFY(grid.IsMergedCell(3, 3));
    // The span counts the extra cells: a block 2 wide and 1 high gives (1, 0).
    QCOMPARE(grid.CellSpan(3, 3), QPoint(1, 0));
    QVERIFY(grid.ReadOnly(1, 3));
    QCOMPARE(grid.FontColors(1, 3), clNone);
    // A row colour over a coloured cell clears only its own field.
    grid.SetColors(2, 5, clRed);
    grid.SetRowFontColor(5, clBlue);
    grid.SetRowFontColor(5, clNone);
    QCOMPARE(grid.Colors(2, 5), clRed);
    // This cell held only the row's font colour, so clearing that leaves nothing to keep.
    QVERIFY(!grid.HasCellProperties(3, 5));
  }

  void Row_Colours_Reach_Hidden_Columns() {
    TZadIrururOziz grid;
    Fill(grid);
    grid.HideColumn(4);
    QCOMPARE(grid.AllColCount(), 5);
    grid.SetRowColor(2, clLime);
    // Colors takes the real column here, so the hidden column 4 can be read without showing it
    // again.
    QCOMPARE(grid.Colors(4, 2), clLime);
  }
};

QTEST_MAIN(GridCellAccessTest)
#include "grid_cell_access_test.moc"
