// What the grid writes to its own files comes back as it was: cells saved
// in the ANSI code page whose bytes would also pass for UTF-8, UTF-8 files
// made by other programs still read as UTF-8, and a temporary file left by
// a killed save goes when the file is next read.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "file_test_support.h"
#include "grid/core/zad_irurur_oziz.h"

namespace {


TIntList Positions(std::initializer_list<int> positions) {
  TIntList list(0, 0);
  for (int p : positions) list.Add(p);
  return list;
}

// A save and a read of the grid's text formats without Unicode.
struct Text_Format {
  QString name;
  std::function<void(TZadIrururOziz&, const QString&)> save;
  std::function<void(TZadIrururOziz&, const QString&)> load;
};

std::vector<Text_Format> Text_Formats() {
  return {
      {"CSV", [](TZadIrururOziz& g, const QString& p) { g.SaveToCSV(p, false); },
       [](TZadIrururOziz& g, const QString& p) { g.LoadFromCSV(p); }},
      {"text file", [](TZadIrururOziz& g, const QString& p) { g.SaveToFile(p, false); },
       [](TZadIrururOziz& g, const QString& p) { g.LoadFromFile(p); }},
      {"fixed width",
       [](TZadIrururOziz& g, const QString& p) {
         TIntList widths = Positions({20, 20});
         g.SaveToFixed(p, widths);
       },
       [](TZadIrururOziz& g, const QString& p) {
         TIntList positions = Positions({1, 21, 41});
         g.LoadFromFixed(p, positions, true, -1);
       }},
  };
}

}  // namespace

class GridOwnFilesTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Texts whose Windows-1252 bytes are valid UTF-8 (text already garbled
  // once by a wrong reading, or a first value whose bytes are a UTF-8 mark):
  // saved in ANSI, each comes back as it was, in every text format.
  void ansi_files_read_back_exactly_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    const QString cases[][2] = {
        {QString::fromUtf8("caf\u00C3\u00A9"), "b"},
        {QString::fromUtf8("\u00C2\u00A35"), "b"},
        {QString::fromUtf8("\u00EF\u00BB\u00BFx"), "b"},
        {"a", QString::fromUtf8("\u00E2\u201A\u00AC 10")},
        {QString::fromUtf8("\u00C3\u00BCber"), QString::fromUtf8("\u00C3\u201Erger")},
    };
    const std::vector<Text_Format> formats = Text_Formats();
    for (size_t f = 0; f < formats.size(); ++f)
      for (const auto& c : cases)
        QTest::addRow("%s: %s", qPrintable(formats[f].name), qPrintable(c[0] + "|" + c[1]))
            << int(f) << c[0] << c[1];
  }
  void ansi_files_read_back_exactly() {
    QFETCH(int, format);
    QFETCH(QString, first);
    QFETCH(QString, second);
    const Text_Format f = Text_Formats()[size_t(format)];
    QTemporaryDir dir;
    const QString path = dir.filePath("own.txt");
    TZadIrururOziz grid;
    Plain(grid, 2, 1);
    grid.SetCellEx(0, 0, first);
    grid.SetCellEx(1, 0, second);
    f.save(grid, path);
    TZadIrururOziz back;
    Plain(back, 2, 1);
    back.SetLoadFirstRow(true);
    f.load(back, path);
    QCOMPARE(back.GetGridCell(0, 0), first);
    QCOMPARE(back.GetGridCell(1, 0), second);
  }

  // A file of many blocks is judged whole: every row of text that would
  // pass for UTF-8 makes it UTF-8 with a mark (written again after the
  // first blocks went out in ANSI); one row that would not, even the last,
  // or one deep inside a block, keeps it ANSI. A block is judged in pieces
  // of some kilobytes: the rows cross their edges mid-letter.
  void large_ansi_file_is_judged_whole_data() {
    QTest::addColumn<int>("odd_row");
    QTest::addColumn<QString>("odd");
    QTest::addColumn<bool>("utf8");
    const int last = 150000 - 1;
    QTest::newRow("all pass for UTF-8") << last << QString::fromUtf8("\u00C2\u00A35") << true;
    QTest::newRow("last row Windows-1252 only") << last << QString::fromUtf8("Zähler") << false;
    QTest::newRow("a row past the first piece Windows-1252 only") << 5000 << QString::fromUtf8("Zähler") << false;
    QTest::newRow("a row in the second block Windows-1252 only") << 90000 << QString::fromUtf8("Zähler") << false;
  }
  void large_ansi_file_is_judged_whole() {
    QFETCH(int, odd_row);
    QFETCH(QString, odd);
    QFETCH(bool, utf8);
    const int rows = 150000;
    const QString text = QString::fromUtf8("caf\u00C3\u00A9 \u00C3\u00BCber");
    QTemporaryDir dir;
    const QString path = dir.filePath("large.csv");
    TZadIrururOziz grid;
    Plain(grid, 1, rows);
    for (int r = 0; r < rows; ++r) grid.SetCellEx(0, r, r == odd_row ? odd : text);
    grid.SaveToCSV(path, false);
    const QByteArray bytes = File_Bytes(path);
    QCOMPARE(bytes.startsWith("\xEF\xBB\xBF"), utf8);
    QVERIFY(bytes.size() > 1 << 20);
    QVERIFY(!QFileInfo::exists(path + ".saving"));
    QVERIFY(!QFileInfo::exists(path + ".saving.saving"));
    // Every letter here is in Latin-1, its own Windows-1252 byte.
    QByteArray expected = utf8 ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    for (int r = 0; r < rows; ++r) {
      const QString& cell = r == odd_row ? odd : text;
      expected += (utf8 ? cell.toUtf8() : cell.toLatin1()) + "\r\n";
    }
    QVERIFY(bytes == expected);
    TZadIrururOziz back;
    Plain(back, 1, 1);
    back.SetLoadFirstRow(true);
    back.LoadFromCSV(path);
    QCOMPARE(back.RowCount(), rows);
    for (int r = 0; r < rows; ++r)
      if (back.GetGridCell(0, r) != (r == odd_row ? odd : text))
        QFAIL(qPrintable(QString("row %1: %2").arg(r).arg(back.GetGridCell(0, r))));
  }

  // Plain Windows-1252 text is no UTF-8: it keeps its one byte per letter.
  void ansi_text_keeps_its_bytes() {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.csv");
    TZadIrururOziz grid;
    Plain(grid, 2, 1);
    grid.SetCellEx(0, 0, QString::fromUtf8("Zähler"));
    grid.SetCellEx(1, 0, QString::fromUtf8("5 €"));
    grid.SaveToCSV(path, false);
    QCOMPARE(File_Bytes(path), QByteArray("Z\xE4hler,5 \x80\r\n"));
  }

  // A UTF-8 file without a mark, as other programs write them, is read as
  // UTF-8 by every reader of the grid's text formats.
  void utf8_from_elsewhere_reads_as_utf8() {
    const QString a = QString::fromUtf8("café"), b = QString::fromUtf8("Привет 世界");
    QTemporaryDir dir;
    const QString csv = dir.filePath("o.csv"), text = dir.filePath("o.txt"), fixed = dir.filePath("o.fix");
    Put_File(csv, (a + "," + b + "\r\n").toUtf8());
    Put_File(text, ("2,1\r\n0,0," + a + "\r\n1,0," + b + "\r\n").toUtf8());
    Put_File(fixed, (a.leftJustified(20) + b + "\r\n").toUtf8());
    for (int i = 0; i < 3; ++i) {
      TZadIrururOziz back;
      Plain(back, 2, 1);
      back.SetLoadFirstRow(true);
      if (i == 0) back.LoadFromCSV(csv);
      if (i == 1) back.LoadFromFile(text);
      if (i == 2) {
        TIntList positions = Positions({1, 21, 41});
        back.LoadFromFixed(fixed, positions, true, -1);
      }
      QCOMPARE(back.GetGridCell(0, 0), a);
      QCOMPARE(back.GetGridCell(1, 0), b);
    }
  }

  // A save killed before its rename leaves "<file>.saving" beside the file;
  // the next read of that file takes it away. A folder of that name stays.
  void stale_temporary_goes_when_the_file_is_read_data() {
    QTest::addColumn<QString>("format");
    for (const char* format : {"CSV load", "CSV insert", "text file", "fixed width", "XML", "cell file"})
      QTest::newRow(format) << QString(format);
  }
  void stale_temporary_goes_when_the_file_is_read() {
    QFETCH(QString, format);
    QTemporaryDir dir;
    const QString path = dir.filePath("data.file");
    TZadIrururOziz grid;
    Plain(grid, 2, 2);
    grid.SetCellEx(0, 0, "a");
    grid.SetCellEx(1, 1, "b");
    TIntList widths = Positions({5, 5});
    if (format.startsWith("CSV")) grid.SaveToCSV(path, false);
    if (format == "text file") grid.SaveToFile(path, false);
    if (format == "fixed width") grid.SaveToFixed(path, widths);
    if (format == "XML") grid.SaveToXML(path, "LIST", "REC", nullptr, true);
    if (format == "cell file") grid.SaveToBinFile(path);
    const QString temporary = path + ".saving";
    Put_File(temporary, "half a save");
    const QString other = dir.filePath("other.file.saving");
    Put_File(other, "another file's");

    TZadIrururOziz back;
    Plain(back, 2, 2);
    back.SetLoadFirstRow(true);
    TIntList positions = Positions({1, 6, 11});
    if (format == "CSV load") back.LoadFromCSV(path);
    if (format == "CSV insert") back.InsertFromCSV(path);
    if (format == "text file") back.LoadFromFile(path);
    if (format == "fixed width") back.LoadFromFixed(path, positions, true, -1);
    if (format == "XML") back.LoadFromXML(path);
    if (format == "cell file") back.LoadFromBinFile(path);
    QVERIFY(!QFileInfo::exists(temporary));
    QVERIFY(QFileInfo::exists(other));
    QVERIFY(QFileInfo::exists(path));

    // Only a plain file of that name is a left temporary.
    QVERIFY(QDir(dir.path()).mkdir("data.file.saving"));
    if (format == "CSV load") back.LoadFromCSV(path);
    if (format == "text file") back.LoadFromFile(path);
    QVERIFY(QFileInfo(temporary).isDir());
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  GridOwnFilesTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "grid_own_files_test.moc"
