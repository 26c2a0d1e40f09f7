// The grid's database import: tables and queries of a real Access file
// (tables read through ODBC, queries run by SQLite) into the data cells and
// compared with mdb-export's output, the field names in the title row, an
// empty result, dates as date texts, and errors that leave the grid as it
// was.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <utility>

#include "grid/core/zad_irurur_oziz.h"
#include "grid/workbook/workbook_dates.h"
#include "mdb_fixture.h"
#include "support/late_fifo_writer.h"

namespace {

QString Cells(TZadIrururOziz& grid) {
  QStringList rows;
  for (int r = 0; r < grid.RowCount(); ++r) {
    QStringList row;
    for (int c = 0; c < grid.ColCount(); ++c) row << grid.GetGridCell(c, r);
    rows << row.join('\t');
  }
  return rows.join('\n');
}

// A grid with one fixed column and row and some cells of its own.
void Prepare(TZadIrururOziz& grid) {
  grid.SetColCount(3);
  grid.SetRowCount(60);
  grid.SetFixedCols(1);
  grid.SetFixedRows(1);
  grid.SetCellEx(0, 5, "fixed");
  grid.SetCellEx(1, 59, "old");
}

}  // namespace

class GridDatabaseTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Without the installed fixture each test fails on its own, with the reason,
  // before it would throw out of the program.
  void init() {
    try {
      mdb_fixture::Fruit_Mdb();
    } catch (const std::runtime_error& e) {
      QFAIL(e.what());
    }
  }

  void table_or_query_into_the_data_cells_data() {
    QTest::addColumn<QString>("table");  // LoadFromMDBTable's, else the query's
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("exported");  // the table mdb-export prints
    QTest::addColumn<QString>("first_letter");  // of the records the query keeps
    QTest::newRow("table") << "Fruit" << QString() << "Fruit" << QString();
    QTest::newRow("bracketed table") << "[Muffin/Bread]" << QString() << "Muffin/Bread" << QString();
    QTest::newRow("table with a slash") << "Muffin/Bread" << QString() << "Muffin/Bread" << QString();
    QTest::newRow("table with a blank") << "Veggie Salad" << QString() << "Veggie Salad" << QString();
    QTest::newRow("select where") << QString() << "SELECT * FROM [Fruit Salad] WHERE Fruit LIKE 'P%'" << "Fruit Salad"
                                  << "P";
    // A condition on the table of eleven fields: the driver, asked to run
    // it, gave no records and the grid kept its old rows.
    QTest::newRow("where on many fields") << QString() << "SELECT * FROM Fruit WHERE Fruit LIKE 'C%' ORDER BY Fruit"
                                          << "Fruit" << "C";
  }
  void table_or_query_into_the_data_cells() {
    QFETCH(QString, table);
    QFETCH(QString, sql);
    QFETCH(QString, exported);
    QFETCH(QString, first_letter);
    const QString file = mdb_fixture::Fruit_Mdb();
    std::vector<QStringList> lines = mdb_fixture::Export(file, exported);
    const QStringList names = lines.front();
    lines.erase(lines.begin());
    if (!first_letter.isEmpty())
      std::erase_if(lines, [&](const QStringList& record) { return !record[0].startsWith(first_letter); });
    QVERIFY(!lines.empty());

    TZadIrururOziz grid;
    Prepare(grid);
    QStringList loaded;
    grid.OnLoadCell = [&](TZadIrururOziz*, int, int, QString& value) { loaded << value; };
    if (!table.isEmpty())
      grid.LoadFromMDBTable(file, table);
    else
      grid.LoadFromMDBSQL(file, sql);

    QCOMPARE(grid.ColCount(), 1 + int(names.size()));
    QCOMPARE(grid.RowCount(), 1 + int(lines.size()));
    QCOMPARE(grid.FixedCols(), 1);
    QCOMPARE(grid.FixedRows(), 1);
    for (int i = 0; i < names.size(); ++i) QCOMPARE(grid.GetGridCell(1 + i, 0), names[i]);
    for (size_t r = 0; r < lines.size(); ++r)
      for (int i = 0; i < lines[r].size(); ++i) QCOMPARE(grid.GetGridCell(1 + i, 1 + int(r)), lines[r][i]);
    // The fixed column keeps its cells in the rows the load keeps.
    if (grid.RowCount() > 5) QCOMPARE(grid.GetGridCell(0, 5), QString("fixed"));
    // Every record's value went through the import hook, the title row not.
    QCOMPARE(loaded.size(), qsizetype(lines.size()) * names.size());
    QVERIFY(!QGuiApplication::overrideCursor());
  }

  void empty_result_leaves_the_rows() {
    TZadIrururOziz grid;
    Prepare(grid);
    grid.LoadFromMDBSQL(mdb_fixture::Fruit_Mdb(), "SELECT * FROM Dried WHERE Fruit = 'Quince'");
    QCOMPARE(grid.ColCount(), 2);
    QCOMPARE(grid.RowCount(), 60);
    QCOMPARE(grid.GetGridCell(1, 0), QString("Fruit"));
    QCOMPARE(grid.GetGridCell(1, 59), QString("old"));
    QCOMPARE(grid.GetGridCell(0, 5), QString("fixed"));
  }

  void without_fixed_rows_no_title() {
    TZadIrururOziz grid;
    grid.SetFixedRows(0);
    grid.SetFixedCols(0);
    grid.LoadFromMDBTable(mdb_fixture::Fruit_Mdb(), "Dried");
    QCOMPARE(grid.ColCount(), 1);
    QCOMPARE(grid.RowCount(), 12);
    QCOMPARE(grid.GetGridCell(0, 0), QString("Apple"));
    QCOMPARE(grid.GetGridCell(0, 11), QString("Tomato"));
  }

  // A table's name is a name, never SQL: with a condition in it, it names
  // no table and the grid stays as it was.
  void table_name_is_no_sql() {
    TZadIrururOziz grid;
    Prepare(grid);
    const QString before = Cells(grid);
    try {
      grid.LoadFromMDBTable(mdb_fixture::Fruit_Mdb(), "Fruit WHERE Fiber > 2");
      QFAIL("no error");
    } catch (const std::runtime_error& e) {
      QCOMPARE(QString(e.what()), "no such table: Fruit WHERE Fiber > 2, in the query: SELECT * FROM [Fruit WHERE "
                                  "Fiber > 2]");
    }
    QCOMPARE(Cells(grid), before);
  }

  // Dates of the tables reach the cells as the grid's date texts.
  void dates_as_date_texts() {
    TZadIrururOziz grid;
    grid.SetFixedRows(1);
    grid.SetFixedCols(0);
    grid.LoadFromMDBSQL(mdb_fixture::Fruit_Mdb(),
                        "SELECT Name, DateCreate, #2006-04-27#, DateCreate AS Copied FROM MSysObjects WHERE Name = 'Tables'");
    QCOMPARE(grid.RowCount(), 2);
    QCOMPARE(grid.GetGridCell(0, 1), QString("Tables"));
    const QString when = grid_workbook::Iso_Date_Text("2006-04-27 15:03:41", grid_workbook::Date_Kind::Date_Time);
    QVERIFY(when != "2006-04-27 15:03:41");
    QCOMPARE(grid.GetGridCell(1, 1), when);
    QCOMPARE(grid.GetGridCell(3, 1), when);
    // A literal is no date field of a table: it stays as SQLite gives it.
    QCOMPARE(grid.GetGridCell(2, 1), QString("2006-04-27 00:00:00"));
  }

  void driver_errors_leave_the_grid_data() {
    QTest::addColumn<QString>("file");  // in the fixture's folder unless absolute
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("words");
    QTest::newRow("missing file") << "missing.mdb" << "SELECT * FROM Fruit" << "Unable to locate database";
    QTest::newRow("no database") << "notes.mdb" << "SELECT * FROM Fruit" << "notes.mdb is not an Access database";
    QTest::newRow("picture") << "picture.mdb" << "SELECT * FROM Fruit" << "picture.mdb is not an Access database";
    QTest::newRow("cut short") << "cut.mdb" << "SELECT * FROM Fruit" << "cut.mdb is a damaged Access database";
    QTest::newRow("no such table") << "" << "SELECT * FROM Vegetables" << "no such table: Vegetables";
    QTest::newRow("bad SQL") << "" << "SELEC * FRM Fruit"
                             << "near \"SELEC\": syntax error, in the query: SELEC * FRM Fruit";
    QTest::newRow("Access's &") << "" << "SELECT Fruit & '!' FROM Fruit" << "Access's & is not available";
  }
  void driver_errors_leave_the_grid() {
    QFETCH(QString, file);
    QFETCH(QString, sql);
    QFETCH(QString, words);
    QTemporaryDir dir;
    QFile notes(dir.filePath("notes.mdb"));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("not a database\n");
    notes.close();
    mdb_fixture::Write(dir.filePath("picture.mdb"), mdb_fixture::Png_Bytes());
    mdb_fixture::Write(dir.filePath("cut.mdb"), mdb_fixture::Fruit_Bytes().left(111000));
    const QString path = file.isEmpty() ? mdb_fixture::Fruit_Mdb() : dir.filePath(file);
    TZadIrururOziz grid;
    Prepare(grid);
    const QString before = Cells(grid);
    try {
      grid.LoadFromMDBSQL(path, sql);
      QFAIL("no error");
    } catch (const std::runtime_error& e) {
      QVERIFY2(QString(e.what()).contains(words), e.what());
    }
    QCOMPARE(Cells(grid), before);
    QCOMPARE(grid.ColCount(), 3);
    QCOMPARE(grid.RowCount(), 60);
    QVERIFY(!QGuiApplication::overrideCursor());
  }

  // A FIFO named as a database, CSV, binary, workbook or settings file:
  // opening it waited for a writer for good, and a link to /dev/zero was read
  // until memory ran out. Each reader refuses either before opening it,
  // saying what it is, and the grid stays as it was. A process beside the
  // test opens the FIFO for writing after five seconds, so a reader that
  // opens it fails the test instead of hanging it.
  void special_files_are_refused_at_once() {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("data.fifo");
    QVERIFY(mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    const QString zero = dir.filePath("zero.link");
    QVERIFY(QFile::link("/dev/zero", zero));
    const Late_Fifo_Writer writer(fifo);
    QVERIFY(writer.Started());
    // The column widths and order kept in an INI file of that name.
    const auto ini_columns = [](TZadIrururOziz& g, const QString& path) {
      g.ColumnSize().SetLocation(clIniFile);
      g.ColumnSize().SetKey(path);
      g.ColumnSize().SetSection("Cols");
    };
    const std::pair<const char*, std::function<void(TZadIrururOziz&, const QString&)>> readers[] = {
        {"LoadFromMDBSQL", [](TZadIrururOziz& g, const QString& f) { g.LoadFromMDBSQL(f, "SELECT * FROM Fruit"); }},
        {"LoadFromCSV", [](TZadIrururOziz& g, const QString& f) { g.LoadFromCSV(f, -1); }},
        {"AppendToCSV", [](TZadIrururOziz& g, const QString& f) { g.AppendToCSV(f, false); }},
        {"LoadFromBinFile", [](TZadIrururOziz& g, const QString& f) { g.LoadFromBinFile(f); }},
        {"LoadFromXLS", [](TZadIrururOziz& g, const QString& f) { g.LoadFromXLS(f); }},
        {"GetXLSSheets", [](TZadIrururOziz& g, const QString& f) { g.GetXLSSheets(f); }},
        {"LoadFromFile", [](TZadIrururOziz& g, const QString& f) { g.LoadFromFile(f); }},
        {"LoadFromXML", [](TZadIrururOziz& g, const QString& f) { g.LoadFromXML(f, false, false); }},
        {"AppendToASCII", [](TZadIrururOziz& g, const QString& f) { g.AppendToASCII(f, false); }},
        {"LoadColSizes",
         [&](TZadIrururOziz& g, const QString& f) {
           ini_columns(g, f);
           g.LoadColSizes();
         }},
        {"LoadColPositions",
         [&](TZadIrururOziz& g, const QString& f) {
           ini_columns(g, f);
           g.LoadColPositions();
         }},
        {"LoadPrintSettings", [](TZadIrururOziz& g, const QString& f) { g.LoadPrintSettings(f, "Print"); }},
        {"LoadVisualProps", [](TZadIrururOziz& g, const QString& f) { g.LoadVisualProps(f); }},
    };
    const std::pair<QString, QString> files[] = {{fifo, "a FIFO"}, {zero, "a device"}};
    QElapsedTimer clock;
    clock.start();
    for (const auto& [name, read] : readers)
      for (const auto& [file, kind] : files) {
        TZadIrururOziz grid;
        Prepare(grid);
        const QString before = Cells(grid);
        try {
          read(grid, file);
          QFAIL(qPrintable(QString(name) + ": no error"));
        } catch (const std::runtime_error& e) {
          QVERIFY2(QString(e.what()).contains(file) && QString(e.what()).contains(kind + ", not a regular file"),
                   qPrintable(QString(name) + ": " + e.what()));
        }
        QCOMPARE(Cells(grid), before);
      }
    QVERIFY2(clock.elapsed() < 4000, "a reader waited on the FIFO");
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  GridDatabaseTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "grid_database_test.moc"
