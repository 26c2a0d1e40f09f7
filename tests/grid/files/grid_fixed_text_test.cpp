// Fixed-width files and the column-aligned export: cut and padded fields,
// widths appended to the caller's list, positions sorted, line limits, the
// refused position lists, and aligned texts with continuation lines.
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "file_test_support.h"
#include "grid/core/zad_irurur_oziz.h"

namespace {


// A grid that notes the application's cursor while each cell is saved, and
// can fail on one.
class Cursor_Noting_Grid : public TZadIrururOziz {
 public:
  QList<int> Shapes;
  int Fail_Row = -1;
  void DoSaveCell(int ACol, int ARow, QString& Value) override {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    Shapes << (cursor ? int(cursor->shape()) : -1);
    if (ARow == Fail_Row) throw VAzaZeriVader("no such cell");
    TZadIrururOziz::DoSaveCell(ACol, ARow, Value);
  }
};

}  // namespace

class GridFixedTextTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The fixed-width and XML exports report a file they cannot make by its
  // name, and leave nothing behind.
  void exports_that_cannot_create_their_file_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("fixed width") << "fixed";
    QTest::newRow("XML") << "xml";
  }
  void exports_that_cannot_create_their_file() {
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath("missing/out.txt");
    TZadIrururOziz grid;
    Plain(grid, 2, 2);
    grid.SetCellEx(0, 0, "a");
    QString message;
    try {
      if (kind == "fixed") {
        TIntList widths(0, 0);
        grid.SaveToFixed(path, widths);
      } else {
        grid.SaveToXML(path, "List", "Row", nullptr, false);
      }
    } catch (const VAzaZeriVader& e) {
      message = QString::fromStdString(e.what());
    } catch (const std::exception& e) {
      message = QStringLiteral("another error: ") + e.what();
    }
    QCOMPARE(message, "Cannot Create file " + path + ": No such file or directory");
    QVERIFY(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
  }

  // The column-aligned export shows the hourglass while it runs and puts
  // the cursor back afterwards, also when a cell fails.
  void column_aligned_export_shows_the_wait_cursor() {
    QTemporaryDir dir;
    Cursor_Noting_Grid grid;
    Plain(grid, 2, 3);
    grid.SaveToASCII(dir.filePath("a.txt"));
    QVERIFY(!grid.Shapes.isEmpty());
    for (int shape : grid.Shapes) QCOMPARE(shape, int(Qt::WaitCursor));
    QVERIFY(!QGuiApplication::overrideCursor());
    grid.Fail_Row = 2;
    QVERIFY_THROWS_EXCEPTION(VAzaZeriVader, grid.SaveToASCII(dir.filePath("b.txt")));
    QVERIFY(!QGuiApplication::overrideCursor());
  }

  void fixed_widths_cut_and_pad() {
    QTemporaryDir dir;
    const QString path = dir.filePath("f.txt");
    TZadIrururOziz grid;
    Plain(grid, 2, 1);
    grid.SetCellEx(0, 0, "abcdefg");
    grid.SetCellEx(1, 0, "xy");
    TIntList widths(0, 0);
    widths.Add(5);
    widths.Add(3);
    grid.SaveToFixed(path, widths);
    QCOMPARE(File_Bytes(path), QByteArray("abcdexy \r\n"));

    TIntList positions(0, 0);
    for (int p : {9, 1, 6}) positions.Add(p);
    TZadIrururOziz back;
    Plain(back, 1, 1);
    back.LoadFromFixed(path, positions, true, -1);
    QCOMPARE(positions.StrValue(), QString("1,6,9"));
    QCOMPARE(back.ColCount(), 2);
    QCOMPARE(back.GetGridCell(0, 0), QString("abcde"));
    QCOMPARE(back.GetGridCell(1, 0), QString("xy"));
  }

  void missing_widths_appended() {
    QTemporaryDir dir;
    const QString path = dir.filePath("w.txt");
    TZadIrururOziz grid;
    Plain(grid, 3, 2);
    grid.SetCellEx(0, 0, "abc");
    grid.SetCellEx(1, 1, "a\r\nb");
    grid.SetCellEx(2, 0, "z");
    TIntList widths(0, 0);
    widths.Add(2);
    widths.Add(4);
    grid.SaveToFixed(path, widths);
    // The third column's width is its longest text + 1; the two-line text
    // goes out with a blank for its line break.
    QCOMPARE(widths.StrValue(), QString("2,4,2"));
    QCOMPARE(File_Bytes(path), QByteArray("ab    z \r\n  a b   \r\n"));
  }

  void max_rows_data() {
    QTest::addColumn<int>("max_rows");
    QTest::addColumn<int>("lines_read");
    QTest::newRow("every line") << -1 << 5;
    QTest::newRow("none asked, one read") << 0 << 1;
    QTest::newRow("three") << 3 << 3;
  }
  void max_rows() {
    QFETCH(int, max_rows);
    QFETCH(int, lines_read);
    QTemporaryDir dir;
    const QString path = dir.filePath("m.txt");
    Put_File(path, "r1\r\nr2\r\nr3\r\nr4\r\nr5\r\n");
    TIntList positions(0, 0);
    positions.Add(1);
    positions.Add(3);
    TZadIrururOziz grid;
    Plain(grid, 1, 1);
    grid.LoadFromFixed(path, positions, false, max_rows);
    QCOMPARE(grid.RowCount(), lines_read);
    QCOMPARE(grid.GetGridCell(0, lines_read - 1), QString("r%1").arg(lines_read));
  }

  void bad_positions_change_nothing_data() {
    QTest::addColumn<QList<int>>("positions");
    QTest::newRow("one") << QList<int>{1};
    QTest::newRow("below 1") << QList<int>{0, 4};
  }
  void bad_positions_change_nothing() {
    QFETCH(QList<int>, positions);
    QTemporaryDir dir;
    const QString path = dir.filePath("b.txt");
    Put_File(path, "abc\r\n");
    TIntList list(0, 0);
    for (int p : positions) list.Add(p);
    TZadIrururOziz grid;
    Plain(grid, 4, 3);
    grid.SetCellEx(0, 0, "keep");
    QVERIFY_THROWS_EXCEPTION(VAzaZeriVader, grid.LoadFromFixed(path, list, true, -1));
    QCOMPARE(grid.ColCount(), 4);
    QCOMPARE(grid.GetGridCell(0, 0), QString("keep"));
  }

  void aligned_export() {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.txt");
    TZadIrururOziz grid;
    Plain(grid, 2, 2);
    grid.SetCellEx(0, 0, "a");
    grid.SetCellEx(0, 1, "bbb");
    grid.SetCellEx(1, 0, "q\r\nrr");
    grid.SetCellEx(1, 1, "s");
    grid.PaintLook().Multilinecells = true;
    grid.OnGetAlignment = [](TZadIrururOziz*, int ARow, int ACol, TAlignment& HA, TVAlignment&) {
      if (ACol == 0 && ARow == 0) HA = taRightJustify;
    };
    grid.SaveToASCII(path);
    QCOMPARE(File_Bytes(path), QByteArray("  a q  \r\n    rr\r\nbbb s  \r\n"));
    grid.AppendToASCII(path);
    QCOMPARE(File_Bytes(path).count("bbb"), 2);
  }

  // Appending without Unicode to a file whose old lines hold characters the
  // ANSI code page has no byte for: the file is written in Unicode (UTF-16
  // with a mark) instead of turning them into '?'; old lines the code page
  // holds leave the file in ANSI.
  void append_keeps_characters_the_code_page_cannot_hold() {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.txt");
    TZadIrururOziz grid;
    Plain(grid, 1, 1);
    grid.SetCellEx(0, 0, QString::fromUtf8("Zähler"));
    const QString old = QString::fromUtf8("Привет 世界");
    const QByteArray utf16 = QByteArray::fromRawData(reinterpret_cast<const char*>(old.utf16()), old.size() * 2);
    for (const QByteArray& bytes : {"\xEF\xBB\xBF" + old.toUtf8() + "\r\n", old.toUtf8() + "\r\n",
                                    "\xFF\xFE" + utf16 + QByteArray("\r\0\n\0", 4)}) {
      Put_File(path, bytes);
      grid.AppendToASCII(path, false);
      const QString expected = old + "\r\n" + QString::fromUtf8("Zähler ") + "\r\n";
      QCOMPARE(File_Bytes(path),
               "\xFF\xFE" + QByteArray(reinterpret_cast<const char*>(expected.utf16()), expected.size() * 2));
    }
    Put_File(path, QString::fromUtf8("café\r\n").toUtf8());
    grid.AppendToASCII(path, false);
    QCOMPARE(File_Bytes(path), QByteArray("caf\xE9\r\nZ\xE4hler \r\n"));
  }

  // Column 0 holds `text` (aligned as `align`) over `filler`, column 1 "z":
  // a right text is padded in front, a centred one a blank on each side per
  // step (an odd shortfall ends one wider than the column, with no blank
  // after it), a left one after; continuation lines align the same way.
  void aligned_texts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("align");
    QTest::addColumn<QString>("filler");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("centred, odd shortfall") << "a" << int(taCenter) << "1234" << QByteArray("  a  z \r\n1234   \r\n");
    QTest::newRow("centred, odd shortfall of 3")
        << "ab" << int(taCenter) << "12345" << QByteArray("  ab  z \r\n12345   \r\n");
    QTest::newRow("centred, even shortfall") << "ab" << int(taCenter) << "1234" << QByteArray(" ab  z \r\n1234   \r\n");
    QTest::newRow("centred, shortfall of 1")
        << "abc" << int(taCenter) << "1234" << QByteArray(" abc z \r\n1234   \r\n");
    QTest::newRow("centred, full width") << "abcd" << int(taCenter) << "12" << QByteArray("abcd z \r\n12     \r\n");
    QTest::newRow("right") << "a" << int(taRightJustify) << "1234" << QByteArray("   a z \r\n1234   \r\n");
    QTest::newRow("left") << "a" << int(taLeftJustify) << "1234" << QByteArray("a    z \r\n1234   \r\n");
    QTest::newRow("centred continuation")
        << "ab\r\na" << int(taCenter) << "1234" << QByteArray(" ab  z \r\n  a  \r\n1234   \r\n");
  }
  void aligned_texts() {
    QFETCH(QString, text);
    QFETCH(int, align);
    QFETCH(QString, filler);
    QFETCH(QByteArray, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath("c.txt");
    TZadIrururOziz grid;
    Plain(grid, 2, 2);
    grid.SetCellEx(0, 0, text);
    grid.SetCellEx(0, 1, filler);
    grid.SetCellEx(1, 0, "z");
    grid.PaintLook().Multilinecells = true;
    grid.OnGetAlignment = [align](TZadIrururOziz*, int ARow, int ACol, TAlignment& HA, TVAlignment&) {
      if (ARow == 0 && ACol == 0) HA = TAlignment(align);
    };
    grid.SaveToASCII(path);
    QCOMPARE(File_Bytes(path), expected);
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  GridFixedTextTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "grid_fixed_text_test.moc"
