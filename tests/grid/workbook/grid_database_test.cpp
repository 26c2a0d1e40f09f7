// The grid's database import: tables and queries of a real Access file read
// through ODBC into the data cells and compared with mdb-export's output,
// the field names in the title row, an empty result, and driver errors that
// leave the grid as it was.
#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

#include "grid/core/zad_irurur_oziz.h"
#include "mdb_fixture.h"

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
  void table_or_query_into_the_data_cells_data() {
    QTest::addColumn<QString>("table");  // LoadFromMDBTable's, else the query's
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("exported");  // the table mdb-export prints
    QTest::addColumn<QString>("first_letter");  // of the records the query keeps
    QTest::newRow("table") << "Fruit" << QString() << "Fruit" << QString();
    QTest::newRow("bracketed table") << "[Muffin/Bread]" << QString() << "Muffin/Bread" << QString();
    QTest::newRow("select where") << QString() << "SELECT * FROM [Fruit Salad] WHERE Fruit LIKE 'P%'" << "Fruit Salad"
                                  << "P";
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
    QCOMPARE(grid.GetGridCell(0, 5), QString("fixed"));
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

  void driver_errors_leave_the_grid_data() {
    QTest::addColumn<QString>("file");  // in the fixture's folder unless absolute
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("words");
    QTest::newRow("missing file") << "missing.mdb" << "SELECT * FROM Fruit" << "Unable to locate database";
    QTest::newRow("no database") << "notes.mdb" << "SELECT * FROM Fruit" << "Unable to";
    QTest::newRow("no such table") << "" << "SELECT * FROM Nothing" << "Couldn't parse SQL";
    QTest::newRow("bad SQL") << "" << "SELEC * FRM Fruit" << "Couldn't parse SQL";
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
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  GridDatabaseTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "grid_database_test.moc"
