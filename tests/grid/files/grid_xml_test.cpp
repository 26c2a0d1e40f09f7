// XML export and import: the exact document, the encodings and character
// references, names refused before writing, reading back, attributes and
// titles, and broken documents that leave the grid as it was.
#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "file_test_support.h"
#include "grid/core/zad_irurur_oziz.h"

namespace {

// 2 x 2, one fixed row left out of the files; row 1 holds the two texts.
void Fill(TZadIrururOziz& grid, const QString& a, const QString& b) {
  // Only data is to reach the XML file: with fixed cells excluded and one fixed row, row 0 is
  // skipped and row 1 becomes the single record. The importing grids turn the setting off as well,
  // so that the record lands in row 1 again.
  grid.SetSaveFixedCells(false);
  grid.SetColCount(2);
  grid.SetRowCount(2);
  grid.SetFixedCols(0);
  grid.SetFixedRows(1);
  grid.SetCellEx(0, 1, a);
  grid.SetCellEx(1, 1, b);
}

// Counts how often the grid is made wider.
class Widening_Counter : public TZadIrururOziz {
 public:
  int widenings = 0;
  // Compares before calling the base class, because ColCount() already has the new value
  // afterwards. Shrinking or setting the same width does not count, and the counter sees only
  // changes that go through this virtual method.
  void SetColCount(int Value) override {
    if (Value > ColCount()) ++widenings;
    TZadIrururOziz::SetColCount(Value);
  }
};

}  // namespace

// Each test works on its own grids and its own temporary directory, so the slots do not depend on
// their order. A reading grid starts fresh: whatever it shows came from the file, apart from the
// fixed and save settings the test gives it.
class GridXmlTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void document_and_read_back() {
    QTemporaryDir dir;
    const QString path = dir.filePath("l.xml");
    TZadIrururOziz grid;
    Fill(grid, "a & b", "<x>");
    // Without a name list the field tags are FIELD plus the zero-based column, here FIELD0 and
    // FIELD1; the two given names become the root element and the element around each row.
    grid.SaveToXML(path, "LIST", "REC", nullptr, false);
    QCOMPARE(File_Bytes(path), QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<LIST>\r\n<REC>\r\n"
                                          "<FIELD0>a $amp; b</FIELD0>\r\n<FIELD1>&lt;x&gt;</FIELD1>\r\n"
                                          "</REC>\r\n</LIST>\r\n"));
    // An outside parser checks that the document is well formed, since our own reader could share
    // a mistake with the writer. The xmllint program must be on the path: if it cannot start,
    // waitForFinished returns false and the test fails.
    QProcess lint;
    lint.start("xmllint", {"--noout", path});
    QVERIFY(lint.waitForFinished(20000));
    QCOMPARE(lint.exitCode(), 0);

    TZadIrururOziz back;
    back.SetFixedCols(0);
    back.SetSaveFixedCells(false);
    back.LoadFromXML(path);
    QCOMPARE(back.ColCount(), 2);
    QCOMPARE(back.RowCount(), 2);
    QCOMPARE(back.GetGridCell(0, 1), QString("a & b"));
    QCOMPARE(back.GetGridCell(1, 1), QString("<x>"));
  }

  // The euro sign is U+20AC, decimal 8364. Latin-1 has no byte for it, so it must be written as a
  // numeric reference; Windows-1252 has it at 0x80, and UTF-8 takes three bytes. The e acute fits
  // all three encodings, as one byte in the first two and two bytes in UTF-8.
  void encodings_data() {
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QByteArray>("field");
    QTest::newRow("latin-1") << "ISO-8859-1" << QByteArray("<FIELD0>\xE9</FIELD0>\r\n<FIELD1>&#8364;</FIELD1>");
    QTest::newRow("windows-1252") << "Windows-1252" << QByteArray("<FIELD0>\xE9</FIELD0>\r\n<FIELD1>\x80</FIELD1>");
    QTest::newRow("utf-8") << "UTF-8" << QByteArray("<FIELD0>\xC3\xA9</FIELD0>\r\n<FIELD1>\xE2\x82\xAC</FIELD1>");
  }
  void encodings() {
    QFETCH(QString, encoding);
    QFETCH(QByteArray, field);
    QTemporaryDir dir;
    const QString path = dir.filePath("e.xml");
    TZadIrururOziz grid;
    Fill(grid, QString::fromUtf8("é"), QString::fromUtf8("€"));
    grid.SetXMLEncoding(encoding);
    grid.SaveToXML(path, "L", "R", nullptr, false);
    QVERIFY(File_Bytes(path).contains(field));
    // The reading grid is not told the encoding, so it has to find it from the file itself.
    TZadIrururOziz back;
    back.SetFixedCols(0);
    back.SetSaveFixedCells(false);
    back.LoadFromXML(path);
    QCOMPARE(back.GetGridCell(0, 1), QString::fromUtf8("é"));
    QCOMPARE(back.GetGridCell(1, 1), QString::fromUtf8("€"));
  }

  // The line break must survive as CR LF inside one cell. The second text already looks like a
  // character reference, and it comes back decoded: the cell holds &gt; before saving and > after
  // loading, so such a text does not return letter for letter.
  void multi_line_and_ampersand_texts_return() {
    QTemporaryDir dir;
    const QString path = dir.filePath("m.xml");
    TZadIrururOziz grid;
    Fill(grid, "one\r\ntwo", "&gt;\"");
    grid.SaveToXML(path, "L", "R", nullptr, false);
    TZadIrururOziz back;
    back.SetFixedCols(0);
    back.SetSaveFixedCells(false);
    back.LoadFromXML(path);
    QCOMPARE(back.GetGridCell(0, 1), QString("one\r\ntwo"));
    QCOMPARE(back.GetGridCell(1, 1), QString(">\""));
  }

  // The existing file must keep its content, which proves that names are checked before it is
  // opened for writing. The bad column name comes second, so checking just the first name, or each
  // name as its field is written, would already have overwritten the file.
  void names_refused_before_writing() {
    QTemporaryDir dir;
    const QString path = dir.filePath("n.xml");
    Put_File(path, "old");
    TZadIrururOziz grid;
    Fill(grid, "a", "b");
    const QStringList names{"good", "1bad"};
    QVERIFY_THROWS_EXCEPTION(VAzaZeriVader, grid.SaveToXML(path, "L", "R", &names, false));
    QVERIFY_THROWS_EXCEPTION(VAzaZeriVader, grid.SaveToXML(path, "L L", "R", nullptr, false));
    QCOMPARE(File_Bytes(path), QByteArray("old"));
  }

  void empty_and_merged_cells() {
    QTemporaryDir dir;
    const QString path = dir.filePath("c.xml");
    TZadIrururOziz grid;
    grid.SetColCount(3);
    grid.SetRowCount(2);
    grid.SetFixedCols(0);
    grid.SetFixedRows(1);
    grid.SetCellEx(0, 1, "m");
    // The merge starts at column 0, row 1 and is two columns wide, so column 1 is covered and must
    // get no element at all. Column 2 is empty but not covered; with quoting on it is written as a
    // pair of escaped quotes.
    grid.MergeCells(0, 1, 2, 1);
    grid.SetSaveFixedCells(false);
    grid.SetQuoteEmptyCells(true);
    const QStringList names{"A", "B", "C"};
    grid.SaveToXML(path, "L", "R", &names, true);
    const QByteArray bytes = File_Bytes(path);
    QVERIFY(bytes.contains("<A>m</A>"));
    QVERIFY(!bytes.contains("<B>"));
    QVERIFY(bytes.contains("<C>&quot;&quot;</C>"));
  }

  // The items have no text, so every value comes from an attribute. Attribute names fill the fixed
  // row 0 as titles, and the records follow from row 1, which puts the second item's kind in cell
  // (1, 2).
  void attributes_and_titles() {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.xml");
    Put_File(path, "<list><item id=\"7\" kind=\"x\"/><item id=\"8\" kind=\"y\"/></list>");
    TZadIrururOziz grid;
    grid.SetFixedCols(0);
    grid.SetFixedRows(1);
    grid.SetSaveFixedRows(true);
    grid.LoadFromXML(path, true, true);
    QCOMPARE(grid.GetGridCell(0, 0), QString("id"));
    QCOMPARE(grid.GetGridCell(1, 0), QString("kind"));
    QCOMPARE(grid.GetGridCell(0, 1), QString("7"));
    QCOMPARE(grid.GetGridCell(1, 1), QString("x"));
    QCOMPARE(grid.GetGridCell(1, 2), QString("y"));
  }

  // A record of more attributes than the grid has columns widens it once,
  // not once per attribute (each widening may move every cell of the row),
  // under rows of data, in the file's columns.
  void wide_record_widens_the_grid_once() {
    QTemporaryDir dir;
    const QString path = dir.filePath("wide.xml");
    QByteArray record = "<item";
    // Each value carries its own column number, so the checks on the first and last column also
    // catch a shifted row.
    for (int i = 0; i < 3000; ++i) record += " a" + QByteArray::number(i) + "=\"v" + QByteArray::number(i) + "\"";
    Put_File(path, "<list>" + record + "/><item a0=\"w\"/></list>");
    Widening_Counter grid;
    grid.SetFixedCols(0);
    grid.SetFixedRows(0);
    grid.SetColCount(3);
    grid.SetRowCount(5);
    for (int r = 0; r < 5; ++r) grid.SetCellEx(2, r, "held");
    // The setup may itself have widened the grid, so counting starts again just before the load.
    grid.widenings = 0;
    grid.LoadFromXML(path);
    QCOMPARE(grid.widenings, 1);
    QCOMPARE(grid.ColCount(), 3000);
    QCOMPARE(grid.GetGridCell(0, 0), QString("v0"));
    QCOMPARE(grid.GetGridCell(2999, 0), QString("v2999"));
    QCOMPARE(grid.GetGridCell(0, 1), QString("w"));
    // A replacing load empties the data cells it does not write.
    QCOMPARE(grid.GetGridCell(2, 1), QString());
  }

  // A value nested in a chain of single elements as deep as the file is
  // long is read as its text: the walk takes no stack per level.
  void deeply_nested_value_is_read() {
    QTemporaryDir dir;
    const QString path = dir.filePath("deep.xml");
    const int depth = 200000;
    Put_File(path, "<list><rec><a>" + QByteArray("<b>").repeated(depth) + "deep" + QByteArray("</b>").repeated(depth) +
                       "</a><c>1</c></rec></list>");
    TZadIrururOziz grid;
    grid.SetFixedCols(0);
    grid.SetFixedRows(0);
    grid.LoadFromXML(path);
    QStringList cells;
    for (int r = 0; r < grid.RowCount(); ++r)
      for (int c = 0; c < grid.ColCount(); ++c) cells << grid.GetGridCell(c, r);
    // Looks for whole cell texts and leaves their position open: the test is about getting through
    // the nesting, not about the layout.
    QVERIFY2(cells.contains("deep") && cells.contains("1"), qPrintable(cells.join('|')));
  }

  void broken_documents_change_nothing_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // A complete inner element comes before the missing end tag, so a loader that filled cells
    // while parsing would already have changed the grid.
    QTest::newRow("unclosed") << QByteArray("<a>\n<b>x</b>\n") << "XMLDOM Parsing error";
    QTest::newRow("empty") << QByteArray("") << "XMLDOM Parsing error";
  }
  void broken_documents_change_nothing() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath("b.xml");
    Put_File(path, bytes);
    TZadIrururOziz grid;
    Fill(grid, "keep", "this");
    try {
      grid.LoadFromXML(path);
      // QFAIL returns from the slot, so the checks below run only if the load threw.
      QFAIL("no error");
    } catch (const VAzaZeriVader& e) {
      // Compares just the beginning, which leaves room for details of the parse error after it.
      // The missing file below must give its message exactly.
      QVERIFY2(QString(e.what()).startsWith(message), e.what());
    }
    QCOMPARE(grid.GetGridCell(0, 1), QString("keep"));
    QCOMPARE(grid.ColCount(), 2);
    try {
      grid.LoadFromXML(dir.filePath("none.xml"));
      QFAIL("no error");
    } catch (const VAzaZeriVader& e) {
      QCOMPARE(QString(e.what()), QString("XML file not found"));
    }
  }
};

// The application object is created before the test and outlives it. The exit code is the number
// of failures, so zero means that all tests passed.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  GridXmlTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "grid_xml_test.moc"
