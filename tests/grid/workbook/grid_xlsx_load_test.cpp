// Loading an .xlsx workbook into the grid: the grid's progress goes from
// the first row read to 100 as in its other long loads, and a temporary
// file left beside the workbook by a killed save goes when it is read.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include "grid/core/zad_irurur_oziz.h"
#include "grid/workbook/xlsx_writer.h"

using namespace grid_workbook;

namespace {

void Put_File(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// rows x cols of texts "r<row>c<col>".
Sheet_Values Values(int rows, int cols) {
  Sheet_Values values;
  for (int r = 0; r < rows; ++r) {
    QStringList row;
    for (int c = 0; c < cols; ++c) row << QStringLiteral("r%1c%2").arg(r).arg(c);
    values.push_back(row);
  }
  return values;
}

}  // namespace

class GridXlsxLoadTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The percentages rise step by step to 100 and the cells are all there.
  void load_reports_progress() {
    QTemporaryDir dir;
    const QString path = dir.filePath("big.xlsx");
    Put_File(path, New_Xlsx("S", 1, Values(2000, 6)));
    TZadIrururOziz grid;
    grid.SetFixedCols(0);
    grid.SetFixedRows(0);
    QList<int> seen;
    grid.OnFileProgress = [&seen](TZadIrururOziz*, int percent) { seen << percent; };
    grid.LoadFromXLS(path);
    QCOMPARE(grid.RowCount(), 2000);
    QCOMPARE(grid.ColCount(), 6);
    QCOMPARE(grid.GetGridCell(5, 1999), QString("r1999c5"));
    QVERIFY2(seen.size() >= 20, qPrintable(QString("%1 reports").arg(seen.size())));
    QCOMPARE(seen.last(), 100);
    for (qsizetype i = 1; i < seen.size(); ++i) QVERIFY2(seen[i] > seen[i - 1], "percentages rise");
    QVERIFY(seen.first() >= 0 && seen.first() < 50);
  }

  // Reading the sheet names or a sheet takes away "<file>.saving".
  void stale_temporary_goes_when_the_workbook_is_read() {
    QTemporaryDir dir;
    const QString path = dir.filePath("book.xlsx");
    Put_File(path, New_Xlsx("S", 1, Values(2, 2)));
    const QString temporary = path + ".saving";
    TZadIrururOziz grid;
    grid.SetFixedCols(0);
    grid.SetFixedRows(0);
    Put_File(temporary, "half");
    QCOMPARE(grid.GetXLSSheets(path), QStringList{"S"});
    QVERIFY(!QFileInfo::exists(temporary));
    Put_File(temporary, "half");
    grid.LoadFromXLS(path);
    QVERIFY(!QFileInfo::exists(temporary));
    QCOMPARE(grid.GetGridCell(1, 1), QString("r1c1"));
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  GridXlsxLoadTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "grid_xlsx_load_test.moc"
