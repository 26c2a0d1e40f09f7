// Loads and clears of cells on a shown grid of four columns whose column 1
// reads 1..4 in rows 1..4 under a footer row (fixed: every cell "F";
// floating: column 1 summed): the footer rows stay last and out of the
// loads, files read back as their writer wrote them (footer rows, hidden
// columns, line breaks), the open editor, the undo list and the filter are
// left sound, the footer follows undo, redo, narrowing and filtering and
// never counts an editor's typed text.
#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "file_test_support.h"
#include "grid/core/floating_footer.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid/undo/zad_grid_undo_redo.h"

namespace {

enum class Footer { Fixed, Floating };

struct Issue_Grid {
  TZadGridUndoRedo undo;
  TZadIrururOziz grid;
  explicit Issue_Grid(Footer footer) {
    grid.SetUndoRedo(&undo);
    grid.SetOptions(grid.Options() | goEditing);
    grid.SetColCount(4);
    grid.SetRowCount(6);
    grid.SetFixedCols(0);
    grid.SetFixedRows(1);
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 4; ++c)
        grid.SetCellEx(c, r, c == 1 ? (r == 0 ? QString("h1") : QString::number(r)) : QString("c%1r%2").arg(c).arg(r));
    if (footer == Footer::Fixed) {
      grid.SetFixedFooters(1);
      for (int c = 0; c < 4; ++c) grid.SetCellEx(c, 5, "F");
    } else {
      grid.FloatingFooter().SetFooterStyle(fsFixedLastRow);
      grid.FloatingFooter().SetVisible(true);
      grid.FloatingFooter().SetColumnCalc(1, acSUM);
    }
    grid.resize(500, 300);
  }
  void Show() {
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
  }
  QString Column(int c) {
    QStringList texts;
    for (int r = 0; r < grid.RowCount(); ++r) texts << grid.GetGridCell(c, r);
    return texts.join(',');
  }
  QStringList Cells() {
    QStringList all;
    for (int r = 0; r < grid.RowCount(); ++r)
      for (int c = 0; c < grid.AllColCount(); ++c) all << grid.GetGridCell(c, r);
    return all;
  }
  QString Footer_Text() { return grid.GetGridCell(1, grid.RowCount() - 1); }
  // Opens the editor on (1, 2) and types the text over the cell's.
  void Type(const QString& text) {
    grid.FocusCell(1, 2);
    QTest::keyClick(&grid, Qt::Key_F2);
    QVERIFY(grid.EditorMode());
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
  }
  QWidget* Editor() { return QApplication::focusWidget(); }
};

}  // namespace

class GridLoadFaultsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Fixed cells not saved: the lines are data rows, the footer row stays
  // last with its texts, a floating footer sums the rows loaded.
  void csv_loads_keep_the_footer_rows_data() {
    QTest::addColumn<int>("footer");
    QTest::addColumn<bool>("insert");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("column");
    QTest::newRow("insert, fixed footer")
        << int(Footer::Fixed) << true << QByteArray("x,7,y\r\nz,8,w\r\n") << "h1,1,2,3,4,7,8,F";
    QTest::newRow("replace, fixed footer")
        << int(Footer::Fixed) << false << QByteArray("x,7,y\r\nz,8,w\r\n") << "h1,7,8,F";
    QTest::newRow("replace by six lines, fixed footer")
        << int(Footer::Fixed) << false << QByteArray("a,1\r\na,2\r\na,3\r\na,4\r\na,5\r\na,6\r\n")
        << "h1,1,2,3,4,5,6,F";
    QTest::newRow("insert, floating footer")
        << int(Footer::Floating) << true << QByteArray("x,7,y\r\nz,8,w\r\n") << "h1,1,2,3,4,7,8,25.00";
    QTest::newRow("replace, floating footer")
        << int(Footer::Floating) << false << QByteArray("x,7,y\r\nz,8,w\r\n") << "h1,7,8,15.00";
  }
  void csv_loads_keep_the_footer_rows() {
    QFETCH(int, footer);
    QFETCH(bool, insert);
    QFETCH(QByteArray, file);
    QFETCH(QString, column);
    QTemporaryDir dir;
    Issue_Grid g{Footer(footer)};
    g.Show();
    g.grid.SetSaveFixedCells(false);
    Put_File(dir.filePath("a.csv"), file);
    if (insert)
      g.grid.InsertFromCSV(dir.filePath("a.csv"));
    else
      g.grid.LoadFromCSV(dir.filePath("a.csv"));
    QCOMPARE(g.Column(1), column);
    if (Footer(footer) == Footer::Fixed) QCOMPARE(g.Column(3).section(',', -1), QString("F"));
  }

  // Each writer's file read back by its reader: the grid as it was.
  void round_trips_give_the_grid_back_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("footer");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QString>("line_break");
    for (const QString format : {"CSV", "text file", "fixed width", "XML", "binary", "workbook"})
      for (Footer footer : {Footer::Fixed, Footer::Floating})
        for (bool hidden : {false, true}) {
          // Hiding the summed column leaves the floating footer's shown
          // cells empty, and a workbook keeps no empty last row.
          if (format == "workbook" && footer == Footer::Floating && hidden) continue;
          QTest::addRow("%s, %s footer%s", qPrintable(format), footer == Footer::Fixed ? "fixed" : "floating",
                        hidden ? ", column 1 hidden" : "")
              << format << int(footer) << hidden << QString();
        }
    QTest::newRow("CSV, CR LF in a cell") << "CSV" << int(Footer::Fixed) << false << "\r\n";
    QTest::newRow("text file, CR LF in a cell") << "text file" << int(Footer::Fixed) << false << "\r\n";
    QTest::newRow("text file, lone LF in a cell") << "text file" << int(Footer::Fixed) << false << "\n";
  }
  void round_trips_give_the_grid_back() {
    QFETCH(QString, format);
    QFETCH(int, footer);
    QFETCH(bool, hidden);
    QFETCH(QString, line_break);
    QTemporaryDir dir;
    const QString path = dir.filePath("a");
    Issue_Grid g{Footer(footer)};
    g.Show();
    // Only a grid of multi-line cells reads a text's further lines back.
    g.grid.PaintLook().Multilinecells = true;
    if (!line_break.isEmpty()) g.grid.SetCellEx(2, 3, "one" + line_break + "two");
    if (hidden) g.grid.HideColumn(1);
    g.grid.RecalcFooter();
    const QStringList before = g.Cells();
    const int rows = g.grid.RowCount(), cols = g.grid.ColCount();
    if (format == "CSV") {
      g.grid.SaveToCSV(path);
      g.grid.LoadFromCSV(path);
    } else if (format == "text file") {
      g.grid.SaveToFile(path);
      g.grid.LoadFromFile(path);
    } else if (format == "fixed width") {
      TIntList widths(0, 0);
      g.grid.SaveToFixed(path, widths);
      TIntList positions(0, 0);
      int at = 1;
      positions.Add(at);
      for (int k = 0; k < widths.Count(); ++k) positions.Add(at += widths.GetInteger(k));
      g.grid.LoadFromFixed(path, positions);
    } else if (format == "XML") {
      g.grid.SaveToXML(path, "list", "row", nullptr, true);
      g.grid.LoadFromXML(path);
    } else if (format == "binary") {
      g.grid.SaveToBinFile(path);
      g.grid.LoadFromBinFile(path);
    } else {
      g.grid.SaveToXLS(path + ".xlsx");
      g.grid.LoadFromXLS(path + ".xlsx");
    }
    QCOMPARE(g.grid.RowCount(), rows);
    QCOMPARE(g.grid.ColCount(), cols);
    QCOMPARE(g.Cells(), before);
  }

  // A file another grid wrote, without footer rows, read with the fixed
  // cells: its last record is data, not the footer's, and none is lost.
  void foreign_files_keep_every_record_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("footer");
    for (const QString format : {"CSV", "fixed width", "XML", "workbook"})
      for (Footer footer : {Footer::Fixed, Footer::Floating})
        QTest::addRow("%s, %s footer", qPrintable(format), footer == Footer::Fixed ? "fixed" : "floating")
            << format << int(footer);
  }
  void foreign_files_keep_every_record() {
    QFETCH(QString, format);
    QFETCH(int, footer);
    QTemporaryDir dir;
    const QString path = dir.filePath("a");
    TZadIrururOziz source;
    source.SetColCount(4);
    source.SetRowCount(6);
    source.SetFixedCols(0);
    source.SetFixedRows(1);
    for (int r = 0; r < 6; ++r)
      for (int c = 0; c < 4; ++c)
        source.SetCellEx(c, r, c == 1 ? (r == 0 ? QString("h1") : QString::number(10 * r)) : QString("s%1r%2").arg(c).arg(r));
    Issue_Grid g{Footer(footer)};
    g.Show();
    if (format == "CSV") {
      source.SaveToCSV(path);
      g.grid.LoadFromCSV(path);
    } else if (format == "fixed width") {
      TIntList widths(0, 0);
      source.SaveToFixed(path, widths);
      TIntList positions(0, 0);
      int at = 1;
      positions.Add(at);
      for (int k = 0; k < widths.Count(); ++k) positions.Add(at += widths.GetInteger(k));
      g.grid.LoadFromFixed(path, positions);
    } else if (format == "XML") {
      source.SaveToXML(path, "list", "row", nullptr, true);
      g.grid.LoadFromXML(path);
    } else {
      source.SaveToXLS(path + ".xlsx");
      g.grid.LoadFromXLS(path + ".xlsx");
    }
    const QStringList column = g.Column(1).split(',');
    QCOMPARE(column.mid(1, 5).join(','), QString("10,20,30,40,50"));
    QCOMPARE(g.grid.RowCount(), 7);
    if (Footer(footer) == Footer::Fixed)
      QCOMPARE(g.Column(3).section(',', -1), QString("F"));
    else
      QCOMPARE(g.Footer_Text(), QString("150.00"));
  }

  // A load or a clear ends the open editor as leaving the cell: Return
  // afterwards writes the typed text into nothing loaded.
  void a_load_ends_the_open_editor_data() {
    QTest::addColumn<QString>("load");
    for (const char* load :
         {"LoadFromCSV", "LoadFromXML", "LoadFromFile", "LoadFromBinFile", "Clear", "ClearNormalCells"})
      QTest::newRow(load) << QString(load);
  }
  void a_load_ends_the_open_editor() {
    QFETCH(QString, load);
    QTemporaryDir dir;
    const QString path = dir.filePath("a");
    Issue_Grid source(Footer::Fixed);
    for (int r = 1; r < 5; ++r) source.grid.SetCellEx(1, r, QString("L%1").arg(r));
    Issue_Grid g(Footer::Fixed);
    g.Show();
    g.Type("zzz");
    if (QTest::currentTestFailed()) return;
    if (load == "LoadFromCSV") {
      source.grid.SaveToCSV(path);
      g.grid.LoadFromCSV(path);
    } else if (load == "LoadFromXML") {
      source.grid.SaveToXML(path, "list", "row", nullptr, true);
      g.grid.LoadFromXML(path);
    } else if (load == "LoadFromFile") {
      source.grid.SaveToFile(path);
      g.grid.LoadFromFile(path);
    } else if (load == "LoadFromBinFile") {
      source.grid.SaveToBinFile(path);
      g.grid.LoadFromBinFile(path);
    } else if (load == "Clear") {
      g.grid.Clear();
    } else {
      g.grid.ClearNormalCells();
    }
    const QString loaded = load.startsWith("Clear") ? QString() : QString("L2");
    QTest::keyClick(g.Editor() ? g.Editor() : &g.grid, Qt::Key_Return);
    QCOMPARE(g.grid.GetGridCell(1, 2), loaded);
  }

  // An undo after a load writes no text from before it into the cells.
  void an_undo_after_a_load_writes_nothing_loaded() {
    QTemporaryDir dir;
    Issue_Grid source(Footer::Fixed);
    for (int r = 1; r < 5; ++r) source.grid.SetCellEx(1, r, QString("L%1").arg(r));
    source.grid.SaveToCSV(dir.filePath("a.csv"));
    Issue_Grid g(Footer::Fixed);
    g.Show();
    g.grid.SetCellEx(1, 2, "d");
    g.Type("zzz");
    if (QTest::currentTestFailed()) return;
    QTest::keyClick(g.Editor(), Qt::Key_Return);
    QCOMPARE(g.grid.GetGridCell(1, 2), QString("zzz"));
    g.grid.LoadFromCSV(dir.filePath("a.csv"));
    g.undo.Undo();
    QCOMPARE(g.grid.GetGridCell(1, 2), QString("L2"));
  }

  // A load under a filter leaves no hidden old row between the new ones.
  void a_load_under_a_filter_keeps_no_hidden_old_row() {
    QTemporaryDir dir;
    Put_File(dir.filePath("a.csv"), "n1\r\nn2\r\nn3\r\n");
    TZadIrururOziz grid;
    Plain(grid, 1, 5);
    for (int r = 0; r < 5; ++r) grid.SetCellEx(0, r, QString("r%1").arg(r + 1));
    grid.OnCustomFilter = [](TZadIrururOziz*, int ARow, bool& Accept) { Accept = ARow % 2 == 0; };
    grid.Filter().Add()->SetColumn(0);
    grid.SetFilterActive(true);
    QCOMPARE(grid.RowCount(), 3);
    grid.LoadFromCSV(dir.filePath("a.csv"));
    grid.SetFilterActive(false);
    QStringList column;
    for (int r = 0; r < grid.RowCount(); ++r) column << grid.GetGridCell(0, r);
    QCOMPARE(column.join(','), QString("n1,n2,n3"));
  }

  // The floating footer counts what the cells hold after every change of
  // them or of the rows shown.
  void the_footer_follows_every_change_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("footer");
    QTest::newRow("undo") << "undo"
                          << "10.00";
    QTest::newRow("redo") << "redo"
                          << "108.00";
    QTest::newRow("narrowing") << "narrow"
                               << "2.00";
    QTest::newRow("filter applied") << "apply"
                                    << "2.00";
    QTest::newRow("a row count change while typing, then Escape") << "escape"
                                                                  << "10.00";
  }
  void the_footer_follows_every_change() {
    QFETCH(QString, change);
    QFETCH(QString, footer);
    Issue_Grid g(Footer::Floating);
    g.Show();
    // Column 0 reads a in row 2 only, for the narrowing and the filter.
    for (int r = 1; r < 5; ++r) g.grid.SetCellEx(0, r, r == 2 ? "a" : "b");
    g.grid.FloatingFooter().SetCalculateHiddenRows(false);
    g.grid.RecalcFooter();
    QCOMPARE(g.Footer_Text(), QString("10.00"));
    if (change == "undo" || change == "redo") {
      g.Type("100");
      if (QTest::currentTestFailed()) return;
      QTest::keyClick(g.Editor(), Qt::Key_Return);
      QCOMPARE(g.Footer_Text(), QString("108.00"));
      g.undo.Undo();
      QCOMPARE(g.grid.GetGridCell(1, 2), QString("2"));
      if (change == "redo") {
        // The footer is right before the redo, whatever the undo left.
        g.grid.RecalcFooter();
        g.undo.Redo();
      }
    } else if (change == "narrow") {
      g.grid.NarrowDown("a", 0);
    } else if (change == "apply") {
      TFilterData* item = g.grid.Filter().Add();
      item->SetColumn(0);
      item->SetCondition("a");
      g.grid.ApplyFilter();
    } else {
      g.Type("1001");
      if (QTest::currentTestFailed()) return;
      g.grid.SetRowCount(g.grid.RowCount() + 1);
      QTest::keyClick(g.Editor(), Qt::Key_Escape);
      QCOMPARE(g.grid.GetGridCell(1, 2), QString("2"));
    }
    QCOMPARE(g.Footer_Text(), footer);
  }

  // A lone line feed or carriage return has no form in a CSV file, whose
  // reader gives every line break back as CR LF: the save is refused, the
  // file left as it was.
  void csv_refuses_a_lone_line_break_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("lone LF") << "one\ntwo";
    QTest::newRow("lone CR") << "one\rtwo";
    QTest::newRow("LF before CR LF") << "a\nb\r\nc";
    QTest::newRow("CR last") << "one\r";
    QTest::newRow("LF first") << "\none";
    QTest::newRow("CR LF then CR") << "a\r\nb\r";
  }
  // Every way a value is coded: plain, Java-style, every value quoted, a
  // quote as the delimiter.
  void csv_refuses_a_lone_line_break() {
    QFETCH(QString, text);
    QTemporaryDir dir;
    Put_File(dir.filePath("a.csv"), "old\r\n");
    for (bool java : {false, true})
      for (bool always_quotes : {false, true})
        for (QChar delimiter : {QChar(u','), QChar(u'"')}) {
          TZadIrururOziz grid;
          Plain(grid, 2, 2);
          grid.SetJavaCSV(java);
          grid.SetAlwaysQuotes(always_quotes);
          grid.SetDelimiter(delimiter);
          grid.SetCellEx(1, 1, text);
          QVERIFY_THROWS_EXCEPTION(VAzaZeriVader, grid.SaveToCSV(dir.filePath("a.csv")));
          QCOMPARE(File_Bytes(dir.filePath("a.csv")), QByteArray("old\r\n"));
        }
  }
};

QTEST_MAIN(GridLoadFaultsTest)
#include "grid_load_faults_test.moc"
