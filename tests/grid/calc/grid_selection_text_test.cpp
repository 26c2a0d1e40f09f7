// Selection services: whether a cell is selected under each selection mode,
// the selected cells' texts, and running numbers down columns and rows.
#include <QApplication>
#include <QTextDocument>
#include <QtTest>

#include "grid/core/zad_irurur_oziz.h"

namespace {

// Three columns, five rows, one fixed row and column; the normal cells hold
// a1, b1 .. in columns 1 and 2.
void Fill(TZadIrururOziz& grid) {
  grid.SetColCount(3);
  grid.SetRowCount(5);
  grid.SetFixedRows(1);
  grid.SetFixedCols(1);
  // Row 0 is the fixed row and gets no text, so the loop starts at 1. Row 3, for example, gets a3
  // and b3.
  for (int r = 1; r < 5; ++r) {
    grid.SetCellEx(1, r, QStringLiteral("a%1").arg(r));
    grid.SetCellEx(2, r, QStringLiteral("b%1").arg(r));
  }
}

// Reads from row 0 to the last row, fixed rows and footers included, so the lists compared with it
// have one entry for each grid row, the header first.
QStringList Column_Texts(TZadIrururOziz& grid, int c) {
  QStringList texts;
  for (int r = 0; r < grid.RowCount(); ++r) texts << grid.GetCellEx(c, r);
  return texts;
}

}  // namespace

// Qt Test runs each private slot as a test and calls a slot ending in _data first to fill the
// table for its namesake. Each test builds its own grid, so no selection or option carries over to
// the next.
class GridSelectionTextTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // One grid goes through the rectangle, row, column and cell modes in turn. Each disjunct mode is
  // switched off before the next goes on, so that a check sees one mode at a time. Cell (1,1) lies
  // in the first rectangle, and the later checks on it show that the rectangle does not count in
  // the other modes.
  void is_selected_by_mode() {
    TZadIrururOziz grid;
    Fill(grid);
    // The arguments are left column, top row, right column and bottom row, so this covers columns
    // 1 to 2 and rows 1 to 2, and (1,3) lies just below it.
    grid.SelectCells(1, 1, 2, 2);
    QVERIFY(grid.IsSelected(1, 1) && grid.IsSelected(2, 2));
    QVERIFY(!grid.IsSelected(1, 3));
    QVERIFY(!grid.IsSelected(0, 1));  // fixed column
    QVERIFY(!grid.IsSelected(1, 0));  // fixed row

    grid.MouseActions().SetDisjunctRowSelect(true);
    grid.SetRowSelect(3, true);
    QVERIFY(grid.IsSelected(2, 3));
    QVERIFY(!grid.IsSelected(1, 1));
    QVERIFY(!grid.IsSelected(0, 3));
    // A persistent selection is kept by real row; set it before the hide, since a
    // selection by display row follows its rows when others are hidden.
    grid.MouseActions().SetRowSelectPersistent(true);
    grid.HideRow(2);  // display row 2 is real row 3
    // IsSelected takes display rows. Real row 3 was selected before the hide and is now display
    // row 2, while display row 3 is real row 4, which was not selected.
    QVERIFY(grid.IsSelected(1, 2));
    QVERIFY(!grid.IsSelected(1, 3));
    // Display and real rows must agree again before the column and cell checks, which name rows by
    // number.
    grid.UnHideRowsAll();
    grid.MouseActions().SetRowSelectPersistent(false);
    grid.MouseActions().SetDisjunctRowSelect(false);

    grid.MouseActions().SetDisjunctColSelect(true);
    grid.SetColSelect(2, true);
    QVERIFY(grid.IsSelected(2, 4));
    QVERIFY(!grid.IsSelected(1, 1));
    QVERIFY(!grid.IsSelected(2, 0));
    grid.MouseActions().SetDisjunctColSelect(false);

    grid.MouseActions().SetDisjunctCellSelect(true);
    grid.SetSelectedCells(2, 4, true);
    QVERIFY(grid.IsSelected(2, 4));
    QVERIFY(!grid.IsSelected(1, 1));
  }

  // Cells in a row are parted by a tab and rows by CR LF, with no line end after the last row, so
  // a single cell gives its bare text.
  void selected_text_of_a_block() {
    TZadIrururOziz grid;
    grid.SetColCount(2);
    grid.SetRowCount(2);
    grid.SetCellEx(0, 0, "a");
    grid.SetCellEx(1, 0, "b");
    grid.SetCellEx(0, 1, "c");
    grid.SetCellEx(1, 1, "d");
    grid.SelectCells(0, 0, 1, 1);
    QCOMPARE(grid.SelectedText(), QString("a\tb\r\nc\td"));
    grid.SelectCells(1, 1, 1, 1);
    QCOMPARE(grid.SelectedText(), QString("d"));
  }

  // Disjunct selected rows are separated by CR LF, with none after the last,
  // wherever the selection rectangle's bottom row lies: on the first or last
  // selected row, between them, on a row not selected.
  void selected_text_of_disjunct_rows() {
    TZadIrururOziz grid;
    Fill(grid);
    grid.MouseActions().SetDisjunctRowSelect(true);
    grid.SetRowSelect(1, true);
    grid.SetRowSelect(3, true);
    for (const int bottom : {1, 3, 2, 4}) {
      grid.SelectCells(1, bottom, 2, bottom);
      QCOMPARE(grid.SelectedText(), QString("a1\tb1\r\na3\tb3"));
    }
    // The rectangle rests on row 3, which was the last selected row and is now a middle one, so a
    // separator must follow its text too.
    grid.SetRowSelect(4, true);
    grid.SelectCells(1, 3, 2, 3);
    QCOMPARE(grid.SelectedText(), QString("a1\tb1\r\na3\tb3\r\na4\tb4"));
  }

  // The rectangle is the single cell (1,2), yet the text covers the row. The entire-rows setting
  // decides whether the fixed column's #2 leads it.
  void entire_rows_when_row_select_drags_them() {
    TZadIrururOziz grid;
    Fill(grid);
    grid.SetCellEx(0, 2, "#2");
    grid.SetOptions(grid.Options() | goRowSelect);
    grid.SelectCells(1, 2, 1, 2);
    grid.DragDropSettings().SetOleEntireRows(true);
    QCOMPARE(grid.SelectedText(), QString("#2\ta2\tb2"));
    grid.DragDropSettings().SetOleEntireRows(false);
    QVERIFY(!grid.SelectedText().startsWith("#2"));
  }

  void hidden_columns_give_the_shown_columns_texts() {
    TZadIrururOziz grid;
    grid.SetColCount(3);
    grid.SetRowCount(1);
    grid.SetCellEx(0, 0, "x");
    grid.SetCellEx(1, 0, "hidden");
    grid.SetCellEx(2, 0, "z");
    grid.HideColumn(1);
    // The selection is given in display columns. With column 1 hidden, display columns 0 and 1 are
    // store columns 0 and 2, which gives x and z.
    grid.SelectCells(0, 0, 1, 0);
    QCOMPARE(grid.SelectedText(), QString("x\tz"));
  }

  void multi_line_and_rich_cells() {
    TZadIrururOziz grid;
    grid.SetColCount(2);
    grid.SetRowCount(1);
    grid.SetCellEx(0, 0, "x\r\ny");
    QTextDocument doc;
    doc.setPlainText("rich");
    grid.RichToCell(1, 0, doc);
    // The cell holds the document as RTF source, so the plain word expected below shows that
    // SelectedText turns it back into text.
    QVERIFY(grid.GetCellEx(1, 0).contains("{\\"));
    grid.SelectCells(0, 0, 1, 0);
    QCOMPARE(grid.SelectedText(), QString("x\r\ny\trich"));
    // In this format the line break inside a cell becomes one vertical tab and that cell is put in
    // quotes, while the one-line rich cell stays bare. The hex escape in the expected text ends at
    // y, which is no hex digit.
    grid.SetExcelClipboardFormat(true);
    grid.PaintLook().Multilinecells = true;
    QCOMPARE(grid.SelectedText(), QString("\"x\x0By\"\trich"));
  }

  // The expected lists cover all five rows. The h in the fixed row must survive each run.
  void auto_number_column_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<int>("footers");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("ascending") << 0 << 0 << false << 0 << QStringList{"h", "1", "2", "3", "4"};
    QTest::newRow("descending") << 0 << 0 << true << 0 << QStringList{"h", "4", "3", "2", "1"};
    // Start is how many low numbers are left out, not the first number written. With four normal
    // rows and start 2, numbers 1 and 2 are skipped and 3 and 4 stay in the rows they would have
    // had.
    QTest::newRow("start 2") << 2 << 0 << false << 0 << QStringList{"h", "", "", "3", "4"};
    // Descending numbers still begin at 4 and stop above the start, so the blanks fall at the
    // bottom instead of the top.
    QTest::newRow("start 2 descending") << 2 << 0 << true << 0 << QStringList{"h", "4", "3", "", ""};
    QTest::newRow("offset") << 0 << 10 << false << 0 << QStringList{"h", "11", "12", "13", "14"};
    // The footer takes row 4 out of the numbering, leaving rows 1 to 3.
    QTest::newRow("footer left out") << 0 << 0 << false << 1 << QStringList{"h", "1", "2", "3", ""};
  }
  void auto_number_column() {
    QFETCH(int, start);
    QFETCH(int, offset);
    QFETCH(bool, descending);
    QFETCH(int, footers);
    QFETCH(QStringList, expected);
    TZadIrururOziz grid;
    grid.SetColCount(2);
    grid.SetRowCount(5);
    grid.SetFixedRows(1);
    grid.SetFixedFooters(footers);
    grid.SetCellEx(1, 0, "h");
    // Start, offset and direction are settings of the grid, not arguments, so they must be in
    // place before AutoNumberCol runs.
    grid.SetAutoNumberStart(start);
    grid.SetAutoNumberOffset(offset);
    grid.SetAutoNumberDirection(descending ? sdDescending : sdAscending);
    grid.AutoNumberCol(1);
    QCOMPARE(Column_Texts(grid, 1), expected);
  }

  void auto_number_row() {
    TZadIrururOziz grid;
    grid.SetColCount(6);
    grid.SetRowCount(2);
    grid.SetFixedCols(1);
    grid.SetFixedRightCols(1);
    auto row = [&] {
      QStringList texts;
      for (int c = 0; c < grid.ColCount(); ++c) texts << grid.GetCellEx(c, 1);
      return texts;
    };
    grid.AutoNumberRow(1);
    QCOMPARE(row(), QStringList({"", "1", "2", "3", "4", ""}));
    grid.SetAutoNumberStart(1);
    grid.SetAutoNumberDirection(sdDescending);
    // The first run left a 4 in column 4. The second run does not write that cell, so without
    // clearing the row the old number would stay and the check would fail.
    grid.ClearRows(1, 1);
    grid.AutoNumberRow(1);
    QCOMPARE(row(), QStringList({"", "4", "3", "2", "", ""}));
  }

  // The numbers go to the shown columns (rows), each in its store column; a
  // hidden column keeps its text. The columns listed are store columns.
  void auto_numbering_passes_over_a_hidden_column_data() {
    QTest::addColumn<bool>("across");  // AutoNumberRow, else AutoNumberCol
    QTest::addColumn<QStringList>("expected");
    // Store columns 1, 3 and 4 take 1, 2 and 3, so the hidden column uses up no number.
    QTest::newRow("row") << true << QStringList({"", "1", "h", "2", "3"});
    QTest::newRow("column") << false << QStringList({"", "", "h", "1", ""});
  }
  void auto_numbering_passes_over_a_hidden_column() {
    QFETCH(bool, across);
    QFETCH(QStringList, expected);
    TZadIrururOziz grid;
    grid.SetColCount(5);
    grid.SetRowCount(4);
    grid.SetFixedCols(1);
    grid.SetFixedRows(1);
    for (int r = 0; r < 4; ++r) grid.SetCellEx(2, r, "h");
    grid.HideColumn(2);
    if (across)
      grid.AutoNumberRow(1);
    else
      grid.AutoNumberCol(2);  // display column 2 is store column 3
    QStringList texts;
    // The bound is the column count from before the hide, so that the hidden column is read as
    // well.
    for (int c = 0; c < 5; ++c) texts << grid.GetCellEx(c, 1);
    QCOMPARE(texts, expected);
  }

  void wide_cells() {
    TZadIrururOziz grid;
    grid.SetColCount(2);
    grid.SetRowCount(2);
    // Latin, Greek and Chinese letters together do not fit one single-byte code page, so the text
    // survives only if it is kept as Unicode.
    const QString text = QString::fromUtf8("Zähler Ω 計");
    grid.SetWideCells(1, 1, text);
    QCOMPARE(grid.GetWideCells(1, 1), text);
    QCOMPARE(grid.GetCellEx(1, 1), text);
  }
};

// The grids are widgets and need the QApplication to exist first. The exit code is zero only when
// no test failed.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  GridSelectionTextTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "grid_selection_text_test.moc"
