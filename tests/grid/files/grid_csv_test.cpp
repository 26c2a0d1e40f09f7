// CSV files: the quoting and line coding of values (checked against
// Python's csv module too), delimiter detection, row counts after a read,
// insertion under a visible footer row, appending and Java-style files.
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "file_test_support.h"
#include "grid/core/floating_footer.h"
#include "grid/core/zad_irurur_oziz.h"

namespace {

// One row of data cells, no fixed cells.
void Row(TZadIrururOziz& grid, const QStringList& texts) {
  grid.SetFixedCols(0);
  grid.SetFixedRows(0);
  grid.SetColCount(int(texts.size()));
  grid.SetRowCount(1);
  for (int c = 0; c < texts.size(); ++c) grid.SetCellEx(c, 0, texts[c]);
}

void Plain(TZadIrururOziz& grid) {
  grid.SetFixedCols(0);
  grid.SetFixedRows(0);
}

// Counts how often the grid is made wider.
class Widening_Counter : public TZadIrururOziz {
 public:
  int widenings = 0;
  void SetColCount(int Value) override {
    if (Value > ColCount()) ++widenings;
    TZadIrururOziz::SetColCount(Value);
  }
};

// A CSV line of `fields` fields: "c0,c1,...".
QByteArray Wide_Line(int fields, const QByteArray& prefix = "c") {
  QByteArray line;
  for (int i = 0; i < fields; ++i) line += (i ? "," : "") + prefix + QByteArray::number(i);
  return line + "\r\n";
}

// A grid class that changes every text it saves.
class Prefixing_Grid : public TZadIrururOziz {
 public:
  void DoSaveCell(int ACol, int ARow, QString& Value) override {
    TZadIrururOziz::DoSaveCell(ACol, ARow, Value);
    Value.prepend("s:");
  }
};

}  // namespace

class GridCsvTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // A grid as it comes saves its fixed cells too and quotes its empty ones.
  void new_grid_saves_fixed_cells_and_quotes_empty_ones() {
    QTemporaryDir dir;
    const QString path = dir.filePath("d.csv");
    TZadIrururOziz grid;
    QCOMPARE(grid.FixedRows(), 1);
    QCOMPARE(grid.FixedCols(), 1);
    grid.SetColCount(3);
    grid.SetRowCount(2);
    grid.SetCellEx(1, 0, "Name");
    grid.SetCellEx(2, 0, "Value");
    grid.SetCellEx(0, 1, "1");
    grid.SetCellEx(1, 1, "speed");
    grid.SaveToCSV(path);
    QCOMPARE(File_Bytes(path), QByteArray("\"\",Name,Value\r\n1,speed,\"\"\r\n"));
  }

  void quoting_and_line_coding() {
    QTemporaryDir dir;
    const QString path = dir.filePath("q.csv");
    TZadIrururOziz grid;
    Row(grid, {"a;b", "say \"hi\"", "x\r\ny"});
    grid.SetDelimiter(u';');
    grid.SaveToCSV(path);
    QCOMPARE(File_Bytes(path), QByteArray("\"a;b\";\"say \"\"hi\"\"\";\"x\x0By\"\r\n"));

    // Another reader sees the same three values.
    QProcess python;
    python.start("python3", {"-c",
                             "import csv,sys\n"
                             "r=list(csv.reader(open(sys.argv[1],newline='',encoding='cp1252'),delimiter=';'))\n"
                             "print(repr(r))",
                             path});
    QVERIFY(python.waitForFinished(20000));
    QCOMPARE(python.readAllStandardOutput().trimmed(), QByteArray("[['a;b', 'say \"hi\"', 'x\\x0by']]"));

    TZadIrururOziz back;
    Plain(back);
    back.SetDelimiter(u';');
    back.LoadFromCSV(path);
    QCOMPARE(back.GetGridCell(0, 0), QString("a;b"));
    QCOMPARE(back.GetGridCell(1, 0), QString("say \"hi\""));
    QCOMPARE(back.GetGridCell(2, 0), QString("x\r\ny"));
  }

  // Every way a value is coded on saving, with and without quoting of every
  // value and of empty ones: quotes doubled, CR LF as 0x0B, quotes around
  // what holds a delimiter, a quote or a line break. (A lone CR or LF is
  // refused: grid_load_faults_test.)
  void value_coding_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("always");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("plain") << "abc" << false << false << QByteArray("abc,end");
    QTest::newRow("empty") << "" << false << false << QByteArray(",end");
    QTest::newRow("empty quoted") << "" << false << true << QByteArray("\"\",end");
    QTest::newRow("always") << "abc" << true << false << QByteArray("\"abc\",\"end\"");
    QTest::newRow("always empty") << "" << true << false << QByteArray("\"\",\"end\"");
    QTest::newRow("always both") << "" << true << true << QByteArray("\"\",\"end\"");
    QTest::newRow("quote") << "x\"y" << false << false << QByteArray("\"x\"\"y\",end");
    QTest::newRow("quote and delimiter") << "a,\"b" << false << false << QByteArray("\"a,\"\"b\",end");
    QTest::newRow("CR LF twice") << "a\r\n\r\nb" << false << false << QByteArray("\"a\x0B\x0B" "b\",end");
    QTest::newRow("quote and CR LF") << "\"\r\n" << true << false << QByteArray("\"\"\"\x0B\",\"end\"");
  }
  void value_coding() {
    QFETCH(QString, value);
    QFETCH(bool, always);
    QFETCH(bool, empty);
    QFETCH(QByteArray, line);
    QTemporaryDir dir;
    const QString path = dir.filePath("v.csv");
    TZadIrururOziz grid;
    Row(grid, {value, "end"});
    grid.SetDelimiter(u',');
    grid.SetAlwaysQuotes(always);
    grid.SetQuoteEmptyCells(empty);
    grid.SaveToCSV(path);
    QCOMPARE(File_Bytes(path), line + "\r\n");
  }

  // Values that the plain rules would split over lines or fields come back
  // whole.
  void round_trips_data() {
    QTest::addColumn<bool>("always");
    QTest::addColumn<bool>("java");
    QTest::addColumn<QString>("text");
    QTest::newRow("always quotes, two lines") << true << false << "x\r\ny";
    QTest::newRow("quote and two lines") << false << false << "\"q\"\r\nz";
    QTest::newRow("java, delimiter") << false << true << "a,b";
    QTest::newRow("leading quote") << false << false << "\"x";
    QTest::newRow("empty") << true << false << "";
  }
  void round_trips() {
    QFETCH(bool, always);
    QFETCH(bool, java);
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString path = dir.filePath("r.csv");
    TZadIrururOziz grid;
    Row(grid, {"first", text, "last"});
    grid.SetAlwaysQuotes(always);
    grid.SetJavaCSV(java);
    grid.SaveToCSV(path, true);
    QVERIFY(File_Bytes(path).startsWith("\xEF\xBB\xBF"));
    QCOMPARE(File_Bytes(path).count("\r\n"), 1);
    TZadIrururOziz back;
    Plain(back);
    back.SetColCount(1);
    back.SetJavaCSV(java);
    back.SetDelimiter(u',');
    back.LoadFromCSV(path);
    QCOMPARE(back.ColCount(), 3);
    QCOMPARE(back.GetGridCell(1, 0), text);
    QCOMPARE(back.GetGridCell(2, 0), QString("last"));
  }

  void detection_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("first_row");
    QTest::newRow("same count in both lines") << QByteArray("a;b;c\r\n1;2;3\r\n") << QStringList{"a", "b", "c"};
    QTest::newRow("most in one line") << QByteArray("a,b;c;d\r\n") << QStringList{"a,b", "c", "d"};
    QTest::newRow("quoted comma") << QByteArray("\"x,y\"|z\r\n1|2\r\n") << QStringList{"x,y", "z"};
    QTest::newRow("no candidate") << QByteArray("one field\r\n") << QStringList{"one field"};
  }
  void detection() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, first_row);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TZadIrururOziz grid;
    Plain(grid);
    grid.SetColCount(1);
    grid.LoadFromCSVStream(buffer);
    QCOMPARE(grid.ColCount(), first_row.size());
    for (int c = 0; c < first_row.size(); ++c) QCOMPARE(grid.GetGridCell(c, 0), first_row[c]);
    QVERIFY(grid.Delimiter().isNull());
  }

  // Delimiters inside a quoted field are text, not candidates: a quoted
  // comma, each candidate quoted in turn, and a quoted field running over a
  // line break. `row` names the grid row whose cells are compared.
  void detection_outside_quotes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("cells");
    QTest::newRow("quoted commas") << QByteArray("a;\"x,y,z\"\r\nb;\"1,2,3\"\r\n") << 0
                                   << QStringList{"a", "x,y,z"};
    QTest::newRow("quoted comma, one line") << QByteArray("1,\"a, b\",c\r\n") << 0 << QStringList{"1", "a, b", "c"};
    for (const char candidate : {',', ';', '#', '\t', '|', '@', '*', '-', '+', '&'}) {
      const char d = candidate == ';' ? ',' : ';';
      QByteArray bytes;
      for (const char* numbers : {"123", "567"})
        bytes += QByteArray("\"") + numbers[0] + candidate + numbers[1] + candidate + numbers[2] + "\"" + d + "x\r\n";
      QTest::addRow("quoted %d", int(candidate))
          << bytes << 1 << QStringList{QString("5") + candidate + '6' + candidate + '7', "x"};
    }
    // The reader splits the record at its line break; the line after it
    // shows which delimiter was chosen.
    QTest::newRow("quoted line break") << QByteArray("\"a,b\r\nc,d\";x\r\n1;2\r\n") << 2
                                       << QStringList{"1", "2"};
  }
  void detection_outside_quotes() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, row);
    QFETCH(QStringList, cells);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TZadIrururOziz grid;
    Plain(grid);
    grid.SetColCount(1);
    grid.LoadFromCSVStream(buffer);
    for (int c = 0; c < cells.size(); ++c) QCOMPARE(grid.GetGridCell(c, row), cells[c]);
    QCOMPARE(grid.GetGridCell(int(cells.size()), row), QString());
  }

  void counts_after_read() {
    QTemporaryDir dir;
    const QString path = dir.filePath("c.csv");
    Put_File(path, "h1,h2\r\n1,2\r\n3,4\r\n5,6\r\n");
    TZadIrururOziz grid;
    grid.SetColCount(5);
    grid.SetRowCount(50);
    grid.SetFixedFooters(1);
    grid.SetSaveFixedCells(false);
    grid.SetLoadFirstRow(false);
    grid.LoadFromCSV(path, 2);
    // One fixed row, two lines read, one footer; the columns never shrink.
    QCOMPARE(grid.RowCount(), 4);
    QCOMPARE(grid.ColCount(), 5);
    QCOMPARE(grid.GetGridCell(2, 2), QString("4"));
    QCOMPARE(grid.GetGridCell(1, 1), QString("1"));
  }

  // A line wider than the grid widens it once, to the line's fields, not
  // once per field (each widening may move every cell of the row): lines
  // added under rows of data, one wide line or lines that grow, quoted
  // fields holding the delimiter counted as one.
  void wide_lines_widen_the_grid_once_each_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("widenings");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("wide_row");
    QTest::addColumn<QString>("last");
    QTest::newRow("one wide line") << QByteArray("a,b\r\n" + Wide_Line(3000)) << 1 << 3000 << 21 << "c2999";
    QTest::newRow("lines that grow") << QByteArray(Wide_Line(100) + Wide_Line(2000) + Wide_Line(50)) << 2 << 2000 << 21
                                     << "c1999";
    QTest::newRow("quoted delimiters") << Wide_Line(500, "\"x,y\",") << 1 << 1000 << 20 << "499";
  }
  void wide_lines_widen_the_grid_once_each() {
    QFETCH(QByteArray, file);
    QFETCH(int, widenings);
    QFETCH(int, cols);
    QFETCH(int, wide_row);
    QFETCH(QString, last);
    QTemporaryDir dir;
    const QString path = dir.filePath("wide.csv");
    Put_File(path, file);
    Widening_Counter grid;
    Plain(grid);
    grid.SetColCount(3);
    grid.SetRowCount(20);
    for (int r = 0; r < 20; ++r)
      for (int c = 0; c < 3; ++c) grid.SetCellEx(c, r, QStringLiteral("r%1c%2").arg(r).arg(c));
    grid.SetDelimiter(u',');
    grid.SetLoadFirstRow(true);
    grid.widenings = 0;
    grid.InsertFromCSV(path);
    QCOMPARE(grid.widenings, widenings);
    QCOMPARE(grid.ColCount(), cols);
    QCOMPARE(grid.GetGridCell(2, 19), QString("r19c2"));
    QCOMPARE(grid.GetGridCell(cols - 1, wide_row), last);
    QCOMPARE(grid.GetGridCell(cols - 2, wide_row), cols == 1000 ? QString("x,y") : QStringLiteral("c%1").arg(cols - 2));
  }

  void unclosed_quote_reads_empty() {
    QByteArray bytes("\"abc,def,ghi\r\n");
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TZadIrururOziz grid;
    Plain(grid);
    grid.SetDelimiter(u',');
    grid.LoadFromCSVStream(buffer);
    // The text up to the next delimiter goes with the empty field.
    QCOMPARE(grid.GetGridCell(0, 0), QString());
    QCOMPARE(grid.GetGridCell(1, 0), QString("def"));
    QCOMPARE(grid.GetGridCell(2, 0), QString("ghi"));
  }

  void insert_keeps_footer_row_last() {
    QTemporaryDir dir;
    const QString path = dir.filePath("i.csv");
    Put_File(path, "n1,m1\r\nn2,m2\r\n");
    TZadIrururOziz grid;
    grid.SetColCount(3);
    grid.SetRowCount(4);
    grid.SetCellEx(1, 1, "old");
    grid.SetCellEx(1, 3, "Total");
    grid.SetCellEx(2, 3, "42");
    grid.FloatingFooter().SetVisible(true);
    grid.SetSaveFixedCells(false);
    grid.InsertFromCSV(path);
    QCOMPARE(grid.RowCount(), 6);
    QCOMPARE(grid.GetGridCell(1, 1), QString("old"));
    QCOMPARE(grid.GetGridCell(1, 3), QString("n1"));
    QCOMPARE(grid.GetGridCell(2, 4), QString("m2"));
    QCOMPARE(grid.GetGridCell(1, 5), QString("Total"));
    QCOMPARE(grid.GetGridCell(2, 5), QString("42"));
  }

  // The whole file is written again in the encoding asked for: a UTF-8 file
  // appended to without Unicode becomes ANSI, its old lines with it.
  void append_rewrites_in_the_chosen_encoding() {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.csv");
    Put_File(path, "\xEF\xBB\xBFold,line\r\n");
    TZadIrururOziz grid;
    Row(grid, {QString::fromUtf8("é"), "2"});
    grid.AppendToCSV(path, false);
    QCOMPARE(File_Bytes(path), QByteArray("old,line\r\n\xE9,2\r\n"));
    QVERIFY_THROWS_EXCEPTION(VAzaZeriVader, grid.AppendToCSV(dir.filePath("missing.csv")));
    QVERIFY(!QFile::exists(dir.filePath("missing.csv")));
  }

  // Rows with characters outside Windows-1252 appended to an ANSI file with
  // Unicode on: the file becomes UTF-8 and every character reads back.
  void append_unicode_to_an_ansi_file() {
    QTemporaryDir dir;
    const QString path = dir.filePath("u.csv");
    Put_File(path, "Z\xE4hler,\x80 alt\r\n");
    const QString text = QString::fromUtf8("Zählerstand €→Ω");
    TZadIrururOziz grid;
    Row(grid, {text, "5"});
    grid.AppendToCSV(path, true);
    QCOMPARE(File_Bytes(path), QByteArray("\xEF\xBB\xBF") + QString::fromUtf8("Zähler,€ alt\r\n").toUtf8() +
                                   text.toUtf8() + ",5\r\n");
    TZadIrururOziz back;
    Plain(back);
    back.LoadFromCSV(path);
    QCOMPARE(back.RowCount(), 2);
    QCOMPARE(back.GetGridCell(0, 0), QString::fromUtf8("Zähler"));
    QCOMPARE(back.GetGridCell(1, 0), QString::fromUtf8("€ alt"));
    QCOMPARE(back.GetGridCell(0, 1), text);
    QCOMPARE(back.GetGridCell(1, 1), QString("5"));
  }

  // Appending without Unicode to a file whose old lines hold characters the
  // chosen code page has no byte for: the old lines are not the grid's to
  // change, so the file becomes UTF-8 with a mark instead of taking '?' for
  // them, whatever encoding the old file had.
  void append_keeps_characters_the_code_page_cannot_hold_data() {
    QTest::addColumn<QByteArray>("old");
    QTest::addColumn<bool>("oem");
    const QString line = QString::fromUtf8("Привет,世界");
    QByteArray utf16le("\xFF\xFE"), utf16be("\xFE\xFF");
    for (const QChar ch : line + "\r\n") {
      utf16le.append(char(ch.unicode() & 0xFF)).append(char(ch.unicode() >> 8));
      utf16be.append(char(ch.unicode() >> 8)).append(char(ch.unicode() & 0xFF));
    }
    for (const bool oem : {false, true}) {
      const char* page = oem ? "OEM" : "ANSI";
      QTest::addRow("%s over UTF-8 with mark", page) << "\xEF\xBB\xBF" + (line + "\r\n").toUtf8() << oem;
      // With OemConvert a file without a mark is OEM text, whose every byte
      // the code page holds.
      if (!oem) QTest::addRow("%s over UTF-8 without mark", page) << (line + "\r\n").toUtf8() << oem;
      QTest::addRow("%s over UTF-16 LE", page) << utf16le << oem;
      QTest::addRow("%s over UTF-16 BE", page) << utf16be << oem;
    }
  }
  void append_keeps_characters_the_code_page_cannot_hold() {
    QFETCH(QByteArray, old);
    QFETCH(bool, oem);
    QTemporaryDir dir;
    const QString path = dir.filePath("a.csv");
    Put_File(path, old);
    TZadIrururOziz grid;
    grid.SetOemConvert(oem);
    Row(grid, {QString::fromUtf8("Zähler"), "2"});
    grid.AppendToCSV(path, false);
    QCOMPARE(File_Bytes(path), "\xEF\xBB\xBF" + QString::fromUtf8("Привет,世界\r\nZähler,2\r\n").toUtf8());
    TZadIrururOziz back;
    Plain(back);
    back.SetOemConvert(oem);
    back.LoadFromCSV(path);
    QCOMPARE(back.RowCount(), 2);
    QCOMPARE(back.GetGridCell(0, 0), QString::fromUtf8("Привет"));
    QCOMPARE(back.GetGridCell(1, 0), QString::fromUtf8("世界"));
    QCOMPARE(back.GetGridCell(0, 1), QString::fromUtf8("Zähler"));
  }

  // With OemConvert the file's text is in the OEM code page (850 here):
  // written, read and appended to; a file with a byte-order mark is still
  // read by its mark.
  void oem_code_page() {
    QTemporaryDir dir;
    const QString path = dir.filePath("o.csv");
    TZadIrururOziz grid;
    Row(grid, {QString::fromUtf8("Zähler"), QString::fromUtf8("Ø 5 m³")});
    grid.SetOemConvert(true);
    grid.SaveToCSV(path, true);
    QCOMPARE(File_Bytes(path), QByteArray("Z\x84hler,\x9D 5 m\xFC\r\n"));

    TZadIrururOziz back;
    Plain(back);
    back.SetOemConvert(true);
    back.LoadFromCSV(path);
    QCOMPARE(back.GetGridCell(0, 0), QString::fromUtf8("Zähler"));
    QCOMPARE(back.GetGridCell(1, 0), QString::fromUtf8("Ø 5 m³"));
    // The same bytes without the setting are other letters.
    TZadIrururOziz ansi;
    Plain(ansi);
    ansi.LoadFromCSV(path);
    QVERIFY(ansi.GetGridCell(0, 0) != QString::fromUtf8("Zähler"));

    // Appended to: the old OEM lines stay OEM text.
    Row(grid, {QString::fromUtf8("Wärme"), "7"});
    grid.AppendToCSV(path);
    QCOMPARE(File_Bytes(path), QByteArray("Z\x84hler,\x9D 5 m\xFC\r\nW\x84rme,7\r\n"));

    QBuffer stream;
    stream.setData("\x81" "ber,\xE1\r\n");
    stream.open(QIODevice::ReadOnly);
    back.LoadFromCSVStream(stream);
    QCOMPARE(back.GetGridCell(0, 0), QString::fromUtf8("über"));
    QCOMPARE(back.GetGridCell(1, 0), QString::fromUtf8("ß"));

    Put_File(path, "\xEF\xBB\xBF" + QString::fromUtf8("über,€").toUtf8() + "\r\n");
    back.LoadFromCSV(path);
    QCOMPARE(back.GetGridCell(0, 0), QString::fromUtf8("über"));
    QCOMPARE(back.GetGridCell(1, 0), QString::fromUtf8("€"));
  }

  // Equal cells down a column hold one text, as read from a CSV file and
  // from the grid's own file, and every cell still reads its own value.
  void repeated_cells_share_their_text() {
    QTemporaryDir dir;
    TZadIrururOziz grid;
    Plain(grid);
    grid.SetColCount(2);
    grid.SetRowCount(3);
    for (int r = 0; r < 3; ++r) {
      grid.SetCellEx(0, r, QString::number(r));
      grid.SetCellEx(1, r, r < 2 ? "kWh" : "m3");
    }
    grid.SaveToCSV(dir.filePath("r.csv"));
    grid.SaveToFile(dir.filePath("r.grd"));
    for (int kind = 0; kind < 2; ++kind) {
      TZadIrururOziz back;
      Plain(back);
      back.SetColCount(2);
      back.SetLoadFirstRow(true);
      if (kind == 0)
        back.LoadFromCSV(dir.filePath("r.csv"));
      else
        back.LoadFromFile(dir.filePath("r.grd"));
      QCOMPARE(back.GetGridCell(1, 0), QString("kWh"));
      QCOMPARE(back.GetGridCell(1, 1), QString("kWh"));
      QCOMPARE(back.GetGridCell(1, 2), QString("m3"));
      QCOMPARE(back.GetGridCell(0, 2), QString("2"));
      QCOMPARE(back.Store().Text(1, 0).constData(), back.Store().Text(1, 1).constData());
    }
  }

  void empty_inputs() {
    QTemporaryDir dir;
    const QString path = dir.filePath("e.csv");
    Put_File(path, "");
    TZadIrururOziz grid;
    grid.SetRowCount(7);
    grid.LoadFromCSV(path);
    QCOMPARE(grid.RowCount(), 7);
    QBuffer empty;
    empty.open(QIODevice::ReadOnly);
    try {
      grid.LoadFromCSVStream(empty);
      QFAIL("no error");
    } catch (const VAzaZeriVader& e) {
      QCOMPARE(QString(e.what()), QString("File is empty"));
    }
  }

  // A line of more fields than the grid has columns is refused with the
  // limit named, before the grid changes; a long line of few fields (a
  // quoted value holding the delimiter) is no wide line.
  void columns_past_the_limit_are_refused() {
    QTemporaryDir dir;
    const QString wide = dir.filePath("wide.csv");
    QByteArray line = QByteArray("f,").repeated(1000000);
    line.chop(1);
    Put_File(wide, "a,b\r\n" + line + "\r\n");
    TZadIrururOziz grid;
    Row(grid, {"kept", "as", "it was"});
    try {
      grid.LoadFromCSV(wide);
      QFAIL("no error");
    } catch (const VAzaZeriVader& e) {
      const QString message = QString::fromStdString(e.what());
      QVERIFY2(message.contains("65536") && message.contains("1000000") && message.contains("line 2"),
               qPrintable(message));
    }
    QCOMPARE(grid.ColCount(), 3);
    QCOMPARE(grid.RowCount(), 1);
    QCOMPARE(grid.GetGridCell(2, 0), QString("it was"));

    // A line longer than the limit whose delimiters sit inside quotes holds
    // two fields: it is counted, not refused.
    const QString quoted = dir.filePath("quoted.csv");
    Put_File(quoted, "\"" + QByteArray("h;").repeated(70000) + "\";x\r\n");
    TZadIrururOziz two;
    Plain(two);
    two.SetDelimiter(u';');
    two.SetLoadFirstRow(true);
    two.LoadFromCSV(quoted);
    QCOMPARE(two.GetGridCell(2, 0), QString());
    QCOMPARE(two.GetGridCell(1, 0), QString("x"));
    QCOMPARE(two.GetGridCell(0, 0).size(), 140000);
  }

  // A large save goes to the file in blocks; an event that fails half-way
  // (after blocks have gone out) leaves the old file whole and no temporary
  // file beside it, and a save that ends puts every row in place.
  void failed_large_save_keeps_the_old_file() {
    QTemporaryDir dir;
    const QString path = dir.filePath("big.csv");
    TZadIrururOziz grid;
    Plain(grid);
    grid.SetColCount(2);
    grid.SetRowCount(60000);
    for (int r = 0; r < grid.RowCount(); ++r) {
      grid.SetCellEx(0, r, QString::number(r));
      grid.SetCellEx(1, r, QString(20, QChar('x')));
    }
    grid.SaveToCSV(path);
    const QByteArray old = File_Bytes(path);
    QCOMPARE(old.count('\n'), 60000);
    grid.OnSaveCell = [](TZadIrururOziz*, int, int ARow, QString&) {
      if (ARow == 59000) throw std::runtime_error("cell refused");
    };
    bool thrown = false;
    try {
      grid.SaveToCSV(path);
    } catch (const std::runtime_error&) {
      thrown = true;
    }
    QVERIFY(thrown);
    QCOMPARE(File_Bytes(path), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"big.csv"});
  }

  // Whatever changes a text on its way to the file (an event, a setting, an
  // override, a cell's own kind) is in the file: the writer reads the store
  // in place only where nothing would.
  void save_writes_what_each_cell_gives_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("stored texts") << "none" << QByteArray("meter 7,12.5,<b>bold</b>,x\r\n");
    QTest::newRow("display event") << "display" << QByteArray("METER 7,12.5,<B>BOLD</B>,X\r\n");
    QTest::newRow("display event, stored cells saved") << "display stored" << QByteArray("meter 7,12.5,<b>bold</b>,x\r\n");
    QTest::newRow("save event") << "save" << QByteArray("meter 7!,12.5!,<b>bold</b>!,x!\r\n");
    QTest::newRow("float format") << "float" << QByteArray("meter 7,12.500,<b>bold</b>,x\r\n");
    QTest::newRow("HTML as plain text") << "plain html" << QByteArray("meter 7,12.5,bold,x\r\n");
    QTest::newRow("override") << "override" << QByteArray("s:meter 7,s:12.5,s:<b>bold</b>,s:x\r\n");
    QTest::newRow("merged cells") << "merged" << QByteArray("meter 7,meter 7,<b>bold</b>,x\r\n");
    QTest::newRow("empty check box cell") << "check" << QByteArray("meter 7,12.5,<b>bold</b>,N\r\n");
  }
  void save_writes_what_each_cell_gives() {
    QFETCH(QString, setup);
    QFETCH(QByteArray, line);
    QTemporaryDir dir;
    const QString path = dir.filePath("hooks.csv");
    std::unique_ptr<TZadIrururOziz> grid =
        setup == "override" ? std::make_unique<Prefixing_Grid>() : std::make_unique<TZadIrururOziz>();
    Row(*grid, {"meter 7", "12.5", "<b>bold</b>", "x"});
    if (setup.startsWith("display"))
      grid->OnGetDisplText = [](TBaseGrid*, int, int, QString& value) { value = value.toUpper(); };
    if (setup == "display stored") grid->SetSaveVirtCells(false);
    if (setup == "save") grid->OnSaveCell = [](TZadIrururOziz*, int, int, QString& value) { value += "!"; };
    if (setup == "float")
      grid->OnGetFloatFormat = [](TZadIrururOziz*, int, int, bool& is_float, QString& format) {
        is_float = true;
        format = "%.3f";
      };
    if (setup == "plain html") grid->SetSaveWithHTML(false);
    if (setup == "merged") grid->MergeCells(0, 0, 2, 1);
    if (setup == "check") {
      grid->SetCellEx(3, 0, QString());
      grid->AddCheckBox(3, 0, false, false);
    }
    grid->SaveToCSV(path);
    QCOMPARE(File_Bytes(path), line);
  }

  // An event called for one cell rewrites the row (and makes its block
  // grow): the cells after it are written as they are then.
  void save_reads_cells_after_an_event_that_changed_the_row() {
    QTemporaryDir dir;
    const QString path = dir.filePath("event.csv");
    TZadIrururOziz grid;
    Row(grid, {"a", "", "c", "d"});
    grid.AddCheckBox(1, 0, false, false);
    grid.OnGetCheckFalse = [](TZadIrururOziz* g, int, int ARow, QString&) {
      g->SetCellEx(2, ARow, "changed");
      for (int c = 10; c < 60; ++c) g->SetCellEx(c, ARow, "far");
    };
    grid.SaveToCSV(path);
    QCOMPARE(File_Bytes(path), QByteArray("a,N,changed,d\r\n"));
  }

  // A file without a mark of its own whose first value's bytes are those of
  // a byte-order mark: the value is quoted, so the file is not read by that
  // mark but in its own code page, and every cell comes back.
  void first_value_that_encodes_like_a_mark_data() {
    QTest::addColumn<bool>("oem");
    QTest::addColumn<QString>("first");
    QTest::newRow("ANSI, UTF-16 LE mark") << false << QString::fromUtf8("\u00FF\u00FEkWh");
    QTest::newRow("ANSI, UTF-16 BE mark") << false << QString::fromUtf8("\u00FE\u00FF");
    QTest::newRow("OEM 850, UTF-8 mark") << true << QString::fromUtf8("\u00B4\u2557\u2510meter");
    QTest::newRow("OEM 850, UTF-16 LE mark") << true << QString::fromUtf8("\u00A0\u25A0");
  }
  void first_value_that_encodes_like_a_mark() {
    QFETCH(bool, oem);
    QFETCH(QString, first);
    QTemporaryDir dir;
    const QString path = dir.filePath("mark.csv");
    TZadIrururOziz grid;
    grid.SetOemConvert(oem);
    Row(grid, {first, "b", ""});
    grid.SaveToCSV(path);
    QVERIFY(File_Bytes(path).startsWith('"'));
    TZadIrururOziz back;
    Plain(back);
    back.SetOemConvert(oem);
    back.SetColCount(3);
    back.SetLoadFirstRow(true);
    back.LoadFromCSV(path);
    QCOMPARE(back.GetGridCell(0, 0), first);
    QCOMPARE(back.GetGridCell(1, 0), QString("b"));
    // Appending rewrites the file: its first line keeps the quotes.
    grid.AppendToCSV(path);
    QVERIFY(File_Bytes(path).startsWith('"'));
  }

  // A cell that starts with U+FEFF is written after the file's own mark and
  // must not be taken for a second one when read.
  void leading_byte_order_mark_character_comes_back() {
    QTemporaryDir dir;
    const QString path = dir.filePath("bom.csv");
    TZadIrururOziz grid;
    const QString text = QString(QChar(0xFEFF)) + "kWh";
    Row(grid, {text, "b"});
    grid.SaveToCSV(path, true);
    TZadIrururOziz back;
    Plain(back);
    back.SetColCount(2);
    back.SetLoadFirstRow(true);
    back.LoadFromCSV(path);
    QCOMPARE(back.GetGridCell(0, 0), text);
    QCOMPARE(back.GetGridCell(1, 0), QString("b"));
  }

  // A Java-style file reads "~" as a line break and a lone "^" as an empty
  // cell: a text that holds "~" or is "^" has no form there. The writer
  // names such a cell and writes nothing, rather than let it come back
  // changed; an existing file stays as it was.
  void java_style_refuses_texts_it_cannot_hold_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("append");
    QTest::newRow("tilde") << "a~b" << false;
    QTest::newRow("only a caret") << "^" << false;
    QTest::newRow("tilde, appended") << "~" << true;
  }
  void java_style_refuses_texts_it_cannot_hold() {
    QFETCH(QString, text);
    QFETCH(bool, append);
    QTemporaryDir dir;
    const QString path = dir.filePath("j.csv");
    {
      QFile old(path);
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write("old\r\n");
    }
    TZadIrururOziz grid;
    Row(grid, {"x", text});
    grid.SetJavaCSV(true);
    try {
      if (append)
        grid.AppendToCSV(path);
      else
        grid.SaveToCSV(path);
      QFAIL("the text was written");
    } catch (const VAzaZeriVader& e) {
      QVERIFY2(QString::fromStdString(e.what()).contains("1,0"), e.what());
    }
    QCOMPARE(File_Bytes(path), QByteArray("old\r\n"));
    // A caret inside a text and an empty cell are written as before.
    Row(grid, {"", "a^b"});
    grid.SaveToCSV(path);
    QCOMPARE(File_Bytes(path), QByteArray("^,a^b\r\n"));
  }

  void java_style_values() {
    QTemporaryDir dir;
    const QString path = dir.filePath("j.csv");
    TZadIrururOziz grid;
    Row(grid, {"", "a\r\nb"});
    grid.SetJavaCSV(true);
    grid.SaveToCSV(path);
    QCOMPARE(File_Bytes(path), QByteArray("^,a~b\r\n"));
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  GridCsvTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "grid_csv_test.moc"
