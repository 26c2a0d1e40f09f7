// The grid's workbook and document calls: workbooks from openpyxl read into
// the grid, sheets written into an existing workbook and checked by
// zipfile and ElementTree, the old binary twin of an .xlsx, tables in .docx
// documents, and the refusals that leave grid and files as they were.
#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <pugixml.hpp>

#include "controls/format_settings.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid/workbook/zip_package.h"

using namespace grid_workbook;

namespace {

// An absolute path, so Run_Tool finds the interpreter without consulting PATH.
const QString Python = QStringLiteral("/usr/bin/python3");

// KELVRA_SOURCE_DIR and KELVRA_TESTDATA_DIR have to be string literals from the build: the
// compiler joins them to the text beside them.
QString Tool() { return QStringLiteral(KELVRA_SOURCE_DIR "/tests/grid/workbook/workbook_tool.py"); }
QString Data(const QString& name) { return QStringLiteral(KELVRA_TESTDATA_DIR "/workbook/") + name; }

// Runs the tool; its standard output. A failing run fails the test that asked, with
// what the tool said, and gives a null text (the other tests still run).
QString Run_Tool(const QStringList& args) {
  // Tests that only want a workbook made ignore the result. After a failed run they go on without
  // that file, so the first failure reported is the one to read.
  QProcess p;
  p.start(Python, QStringList{Tool()} + args);
  // waitForFinished is false both when the program could not start and when 60 seconds have
  // passed. The exit status is asked as well because a crashed process has no meaningful exit
  // code.
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    const QString failure = QStringLiteral("workbook_tool.py %1 failed: %2 %3")
                                .arg(args.join(' '), p.errorString(), QString::fromLocal8Bit(p.readAllStandardError()));
    // qFail records the failure but does not leave the calling test, and that is why a null text
    // is still returned here.
    QTest::qFail(qPrintable(failure), __FILE__, __LINE__);
    return QString();
  }
  return QString::fromUtf8(p.readAllStandardOutput());
}

// A file that is missing or cannot be opened gives the same empty bytes as an empty file. A test
// that must tell them apart also asks QFile::exists.
QByteArray File_Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces what the file held. QVERIFY returns from this helper only, so the calling test runs on
// after a failed open. The bytes are flushed when f is destroyed, before the caller reads the path
// again.
void Put_File(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// The cells of the grid, row by row, TAB between columns.
QString Cells(TZadIrururOziz& grid) {
  // Fixed cells are included, so a grid of 3 columns whose fixed row is empty starts with two TABs
  // and a line feed. Note the order of arguments: GetGridCell takes the column first, then the
  // row.
  QStringList rows;
  for (int r = 0; r < grid.RowCount(); ++r) {
    QStringList row;
    for (int c = 0; c < grid.ColCount(); ++c) row << grid.GetGridCell(c, r);
    rows << row.join('\t');
  }
  return rows.join('\n');
}

// The document part of a .docx, parsed.
void Load_Document(const QString& path, pugi::xml_document& doc, QByteArray* bytes = nullptr) {
  // The part points into entries, which lives only as long as this call, so the caller gets a copy
  // of the bytes; load_buffer makes its own copy for the document. If a check fails, only this
  // helper returns and doc stays empty.
  const Package_Entries entries = Read_Package(File_Bytes(path));
  const QByteArray* part = Find_Entry(entries, "word/document.xml");
  QVERIFY(part);
  if (bytes) *bytes = *part;
  QVERIFY(doc.load_buffer(part->constData(), size_t(part->size())));
}

// The texts are joined with nothing between them, so a cell with the paragraphs "two" and "lines"
// gives "twolines". Paragraph breaks have to be checked separately.
QString Text_Of(const pugi::xml_node& node) {
  QString text;
  for (const pugi::xpath_node& t : node.select_nodes(".//w:t")) text += QString::fromUtf8(t.node().text().get());
  return text;
}

}  // namespace

// The class has no fields, so no state passes from one slot to the next and each can be run alone.
// A slot whose name ends in _data fills the table of rows for the slot of the same name, which
// QtTest then runs once per row.
class GridWorkbookTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Both rows expect the same block of two by two cells. When fixed cells are not saved, the block
  // starts at column 1, row 1 and the grid is 3 by 3 with an empty fixed row and column; when they
  // are, it starts at 0, 0 and the grid is 2 by 2.
  void used_range_into_data_cells_data() {
    QTest::addColumn<bool>("save_fixed");
    QTest::addColumn<QString>("cells");
    QTest::newRow("fixed cells not saved") << false << "\t\t\n\ttop left\t1.5\n\t12\tbottom right";
    QTest::newRow("fixed cells saved") << true << "top left\t1.5\n12\tbottom right";
  }
  void used_range_into_data_cells() {
    QFETCH(bool, save_fixed);
    QFETCH(QString, cells);
    QTemporaryDir dir;
    const QString path = dir.filePath("b3c4.xlsx");
    Run_Tool({"b3c4", path});
    TZadIrururOziz grid;
    grid.SetSaveFixedCells(save_fixed);
    // Counts the notifications: a load must report its change once as a whole, not once per cell.
    int changed = 0;
    grid.OnCellsChanged = [&changed](TZadIrururOziz*, const TGridRect&) { ++changed; };
    grid.LoadFromXLS(path);
    QCOMPARE(Cells(grid), cells);
    QCOMPARE(grid.FixedCols(), save_fixed ? 1 : 1);
    QCOMPARE(grid.FixedRows(), 1);
    QCOMPARE(changed, 1);
    // An override cursor belongs to the whole application and would outlast the call, so none may
    // be left when the load returns.
    QVERIFY(!QGuiApplication::overrideCursor());
  }

  // Dates come as the grid's own date and time texts; a number in a date's
  // range but shown as a number stays a number.
  void dates_as_date_texts() {
    // The expected texts follow from these settings and not from the machine's locale: day, month
    // and year with dots give 11.12.2026, and hh:nn:ss, where nn is the minutes, gives 08:30:15.
    Format_Settings settings;
    settings.Short_Date_Format = "dd.mm.yyyy";
    settings.Date_Separator = '.';
    settings.Long_Time_Format = "hh:nn:ss";
    const Format_Settings_Scope scope(settings);
    QTemporaryDir dir;
    const QString path = dir.filePath("dates.xlsx");
    Run_Tool({"dates", path});
    TZadIrururOziz grid;
    grid.SetSaveFixedCells(true);
    grid.LoadFromXLS(path);
    // The fourth cell is the number that must not turn into a date. 46367 is also the day number
    // of 11.12.2026: 1 January 2026 is 46023, and 11 December comes 344 days later. Only the
    // cell's number format tells the first cell from the fourth.
    QCOMPARE(Cells(grid), QString("11.12.2026\t11.12.2026 08:30:15\t14:05:00\t46367\t02.01.1999"));
  }

  // LoadFromXLS without a sheet name has to take the sheet the workbook shows, here Two, although
  // One comes first in the list.
  void sheets_by_name_and_the_shown_one() {
    QTemporaryDir dir;
    const QString path = dir.filePath("two.xlsx");
    Run_Tool({"two-sheets", path});
    TZadIrururOziz grid;
    grid.SetSaveFixedCells(false);  // the sheet goes into the data cells
    QCOMPARE(grid.GetXLSSheets(path), (QStringList{"One", "Two"}));
    grid.SetCellEx(2, 1, "old");  // where Two holds an error value
    grid.LoadFromXLS(path);
    // The error value arrives as an empty text and overwrites "old" at column 2, row 1, so nothing
    // of the earlier content shows through. The boolean arrives as "True".
    QCOMPARE(Cells(grid), QString("\t\t\n\ttwo\t\n\tTrue\tafter"));
    grid.LoadFromXLSSheet(path, "One");
    // The grid takes the size of the sheet just read: it shrinks from 3 by 3 to 2 by 2, and no
    // cells of Two remain.
    QCOMPARE(Cells(grid), QString("\t\n\tone"));
    try {
      grid.LoadFromXLSSheet(path, "Three");
      QFAIL("no error");
    } catch (const VAzaZeriVader& e) {
      QCOMPARE(QString(e.what()), QString("Excel worksheet Three not found"));
    }
    // The failed lookup must come before the grid is touched: it still holds sheet One.
    QCOMPARE(Cells(grid), QString("\t\n\tone"));
    QVERIFY(!QGuiApplication::overrideCursor());
  }

  // Covers a sheet added beside an existing one, checked first by the Python tool and then by the
  // grid's own reader, and after that a second, smaller save into the same sheet.
  void sheet_added_to_a_workbook_and_read_back() {
    QTemporaryDir dir;
    const QString path = dir.filePath("book.xlsx");
    Run_Tool({"sheet1", path});
    TZadIrururOziz grid;
    grid.SetSaveFixedCells(false);  // the data cells alone go into the sheet
    // 31 columns less the fixed one leave 30, which takes the sheet past column Z: A to Z are 26
    // and AD is the 30th. With two data rows the range is A1:AD2.
    grid.SetColCount(31);
    grid.SetRowCount(3);
    for (int r = 1; r < 3; ++r)
      for (int c = 1; c < 31; ++c) grid.SetCellEx(c, r, QStringLiteral("r%1c%2").arg(r).arg(c));
    // The next cells are the special cases: a line break, which is stored without its carriage
    // return, an empty text, a text that looks like a number, and a fixed cell that must not reach
    // the sheet.
    grid.SetCellEx(1, 1, "two\r\nlines");
    grid.SetCellEx(2, 1, "");
    grid.SetCellEx(3, 1, "42");
    grid.SetCellEx(0, 1, "fixed, not saved");
    grid.SaveToXLSSheet(path, "Data");

    // The lines the tool should print, in order: the sheet names, the used range of Data, one line
    // per row with its cells that are not empty, and two single cells.
    QStringList expected{"Sheet1,Data", "A1:AD2"};
    for (int r = 1; r < 3; ++r) {
      QStringList row;
      for (int c = 1; c < 31; ++c) {
        const QString t = grid.GetGridCell(c, r);
        if (!t.isEmpty()) row << QString(t).remove('\r');
      }
      // The tool's output is split at line feeds below, so a line feed inside a cell has to be
      // spelled as a backslash and an n, or one row would count as two lines.
      expected << row.join('\t').replace("\n", "\\n");
    }
    expected << "keep" << "r2c30";
    // The trim drops the line end after the last line, which would otherwise give an extra empty
    // entry in the split list.
    QCOMPARE(Run_Tool({"check-data", path}).trimmed().split('\n'), expected);

    TZadIrururOziz back;
    back.SetSaveFixedCells(false);
    back.LoadFromXLSSheet(path, "Data");
    QCOMPARE(back.ColCount(), 31);
    QCOMPARE(back.RowCount(), 3);
    for (int r = 1; r < 3; ++r)
      for (int c = 1; c < 31; ++c)
        QCOMPARE(back.GetGridCell(c, r), QString(grid.GetGridCell(c, r)).remove('\r'));
    // The other sheet is as openpyxl wrote it.
    back.LoadFromXLSSheet(path, "Sheet1");
    QCOMPARE(back.GetGridCell(1, 1), QString("keep"));
    // Seven rows of the sheet and the fixed row above them.
    QCOMPARE(back.RowCount(), 8);

    // Written again, smaller: cells outside the new range stay.
    TZadIrururOziz small;
    small.SetSaveFixedCells(false);
    // Two by two less the fixed row and column leaves a single cell, so this save writes A1 of
    // Data and nothing else. The cells at 3, 1 and 30, 2 still hold the texts of the first save.
    small.SetColCount(2);
    small.SetRowCount(2);
    small.SetCellEx(1, 1, "new");
    small.SaveToXLSSheet(path, "Data");
    back.LoadFromXLSSheet(path, "Data");
    QCOMPARE(back.GetGridCell(1, 1), QString("new"));
    QCOMPARE(back.GetGridCell(3, 1), QString("42"));
    QCOMPARE(back.GetGridCell(30, 2), QString("r2c30"));
  }

  // When the file does not exist yet, SaveToXLS makes a workbook with the sheet Sheet1, while
  // SaveToXLSSheet makes one whose only sheet has the given name.
  void new_workbook_and_sheet_names() {
    QTemporaryDir dir;
    TZadIrururOziz grid;
    grid.SetSaveFixedCells(false);  // the data cells alone go into the sheet
    grid.SetCellEx(1, 1, "a");
    grid.SaveToXLS(dir.filePath("new.xlsx"));
    QCOMPARE(grid.GetXLSSheets(dir.filePath("new.xlsx")), QStringList{"Sheet1"});
    grid.SaveToXLSSheet(dir.filePath("named.xlsx"), "Mine");
    QCOMPARE(grid.GetXLSSheets(dir.filePath("named.xlsx")), QStringList{"Mine"});
    TZadIrururOziz back;
    back.SetSaveFixedCells(false);
    back.LoadFromXLS(dir.filePath("named.xlsx"));
    QCOMPARE(back.GetGridCell(1, 1), QString("a"));
    // A slash is not allowed in an Excel sheet name. The refusal has to come before the file is
    // created, so no bad.xlsx may be left behind.
    QVERIFY_THROWS_EXCEPTION(VAzaZeriVader, grid.SaveToXLSSheet(dir.filePath("bad.xlsx"), "a/b"));
    QVERIFY(!QFile::exists(dir.filePath("bad.xlsx")));
  }

  void binary_workbook_reads_like_its_twin() {
    TZadIrururOziz xls, xlsx;
    // The sheets go into the data cells.
    xls.SetSaveFixedCells(false);
    xlsx.SetSaveFixedCells(false);
    QCOMPARE(xls.GetXLSSheets(Data("twin.xls")), (QStringList{"Front", "Back"}));
    QCOMPARE(xlsx.GetXLSSheets(Data("twin.xlsx")), (QStringList{"Front", "Back"}));
    xls.LoadFromXLS(Data("twin.xls"));
    xlsx.LoadFromXLS(Data("twin.xlsx"));
    QCOMPARE(Cells(xls), Cells(xlsx));
    // Comparing the twins with each other would also pass if both were read wrongly in the same
    // way, so the text is spelled out too. The empty cell before -7 must keep its place in the
    // row.
    QCOMPARE(Cells(xls), QString::fromUtf8("\t\t\t\n\tname\t42\t2.5\n\txé\t\t-7"));
    xls.LoadFromXLSSheet(Data("twin.xls"), "Back");
    QCOMPARE(Cells(xls), QString("\t\n\tback"));
  }

  void grid_as_a_new_document_table() {
    QTemporaryDir dir;
    const QString path = dir.filePath("t.docx");
    TZadIrururOziz grid;
    grid.SetColCount(2);
    grid.SetRowCount(3);
    grid.SetCellEx(0, 0, "head & <a>");
    grid.SetCellEx(1, 0, "right");
    grid.SetCellEx(0, 1, "two\r\nlines");
    grid.SetCellEx(1, 2, "centre");
    // The handler gets the row before the column, the reverse of SetCellEx. Cells it does not name
    // keep the alignment passed in, and for those the document must hold no w:jc at all.
    grid.OnGetAlignment = [](TZadIrururOziz*, int ARow, int ACol, TAlignment& HA, TVAlignment&) {
      if (ARow == 0 && ACol == 1) HA = taRightJustify;
      if (ARow == 2 && ACol == 1) HA = taCenter;
    };
    grid.SaveToDOC(path);
    pugi::xml_document doc;
    QByteArray part;
    Load_Document(path, doc, &part);
    // The part is written out as a file of its own so that xmllint, a second and stricter parser
    // than pugixml, can judge whether it is well formed, including the escaped & and < of the
    // first cell.
    Put_File(dir.filePath("document.xml"), part);
    QProcess lint;
    lint.start("xmllint", {"--noout", dir.filePath("document.xml")});
    QVERIFY(lint.waitForFinished(20000));
    QCOMPARE(lint.exitCode(), 0);

    QCOMPARE(doc.select_nodes("//w:tbl").size(), size_t(1));
    const pugi::xpath_node_set rows = doc.select_nodes("//w:tbl/w:tr");
    QCOMPARE(rows.size(), size_t(3));
    // "twolines" is the cell "two\r\nlines" as Text_Of joins it; the check after the loops makes
    // sure that it was split into two paragraphs.
    const char* texts[3][2] = {{"head & <a>", "right"}, {"twolines", ""}, {"", "centre"}};
    const char* aligns[3][2] = {{"", "right"}, {"", ""}, {"", "center"}};
    for (size_t r = 0; r < 3; ++r) {
      const pugi::xpath_node_set cells = rows[r].node().select_nodes("w:tc");
      QCOMPARE(cells.size(), size_t(2));
      for (size_t c = 0; c < 2; ++c) {
        QCOMPARE(Text_Of(cells[c].node()), QString(texts[r][c]));
        // A cell without w:jc gives an empty value here, because pugixml answers a query that
        // finds nothing with a null attribute whose value is "".
        QCOMPARE(cells[c].node().select_node("w:p/w:pPr/w:jc/@w:val").attribute().value(), aligns[r][c]);
      }
    }
    QCOMPARE(rows[1].node().select_nodes("w:tc[1]/w:p").size(), size_t(2));
  }

  void table_at_a_bookmark_or_the_end() {
    QTemporaryDir dir;
    const QString path = dir.filePath("letter.docx");
    const QByteArray w = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";
    const QByteArray body =
        "<w:document " + w +
        "><w:body><w:p><w:r><w:t>before</w:t></w:r></w:p>"
        "<w:p><w:r><w:t>at</w:t></w:r><w:bookmarkStart w:id=\"0\" w:name=\"here\"/><w:bookmarkEnd w:id=\"0\"/></w:p>"
        "<w:p><w:r><w:t>after</w:t></w:r></w:p><w:sectPr/></w:body></w:document>";
    // A package cut down to two parts. The first is there so the test can see that parts the
    // append has no business with survive it.
    const Package_Entries entries{
        {"[Content_Types].xml", "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
        {"word/document.xml", body}};
    TZadIrururOziz grid;
    grid.SetColCount(2);
    grid.SetRowCount(2);
    grid.SetCellEx(1, 1, "cell");

    // Reads the file afresh on each call and lists the children of the body in order: a paragraph
    // as "p:" and its text, anything else by its element name.
    auto order = [&]() {
      pugi::xml_document doc;
      Load_Document(path, doc);
      QStringList seen;
      for (pugi::xml_node n : doc.child("w:document").child("w:body").children())
        seen << (QString(n.name()) == "w:p" ? "p:" + Text_Of(n) : QString(n.name()));
      return seen;
    };
    Put_File(path, Write_Package(entries));
    grid.AppendToDoc(path, "here");
    // The table goes in front of the whole paragraph that holds the bookmark and does not split
    // it.
    QCOMPARE(order(), (QStringList{"p:before", "w:tbl", "p:at", "p:after", "w:sectPr"}));
    // The file is put back first, so the second append starts from the same document and not from
    // one that already has a table.
    Put_File(path, Write_Package(entries));
    grid.AppendToDoc(path, "nowhere");
    // An unknown bookmark is no error: the table goes to the end, followed by an empty paragraph.
    // Both stand before w:sectPr, which has to remain the last child of the body.
    QCOMPARE(order(), (QStringList{"p:before", "p:at", "p:after", "w:tbl", "p:", "w:sectPr"}));
    // The rest of the package is kept.
    QVERIFY(Find_Entry(Read_Package(File_Bytes(path)), "[Content_Types].xml"));
  }

  // Hostile workbooks: shared strings nested 100,000 levels deep in a file of
  // a few KB are read through every call; a used range too large for the
  // grid with its fixed row and column is refused before its cells are
  // held; a package past its cap is refused by its size, one whose sheet
  // part unpacks past its cap before it is unpacked, and a device (endless
  // zeros) before it is opened. Each keeps "Incorrect XLS file" first and
  // says which bound it passes: such a workbook is not damaged.
  void hostile_workbooks() {
    const QString deep = QStringLiteral(KELVRA_TESTDATA_DIR "/fuzz/grid_workbook/deep_shared_string.xlsx");
    // Guards the test data: the point is that so small a file can ask for so much depth.
    QVERIFY(QFileInfo(deep).size() < 4096);
    TZadIrururOziz grid;
    QCOMPARE(grid.GetXLSSheets(deep), QStringList{"Data"});
    grid.LoadFromXLS(deep);
    grid.LoadFromXLSSheet(deep, "Data");
    QCOMPARE(grid.GetGridCell(1, 1), QString());

    QTemporaryDir dir;
    const QString big = dir.filePath("big.xlsx");
    {
      QFile file(big);
      QVERIFY(file.open(QIODevice::WriteOnly));
      // The signature of a zip file, so that the file looks like a package and is refused for its
      // size alone.
      file.write("PK\x03\x04");
      QVERIFY(file.resize(1LL << 30));  // sparse: no gigabyte on the disk
    }
    const QString wide = QStringLiteral(KELVRA_TESTDATA_DIR "/fuzz/grid_workbook/wide_used_range.xlsx");
    // A sound workbook whose sheet part is padded past 64 MB (a few hundred
    // KB packed).
    const QString tall = dir.filePath("tall.xlsx");
    {
      TZadIrururOziz source;
      source.SetCellEx(1, 1, "x");
      source.SaveToXLS(tall, true);
      Package_Entries entries = Read_Package(File_Bytes(tall));
      // Spaces after the root element are still well-formed XML, so the size is all that is wrong
      // with the part. The padding alone is 67108865 bytes, one more than 64 MB, and packs very
      // small because it is one repeated character.
      for (auto& [name, bytes] : entries)
        if (name == "xl/worksheets/sheet1.xml") bytes += QByteArray((64 << 20) + 1, ' ');
      Put_File(tall, Write_Package(entries));
    }
    // One row per refusal: a label for the failure messages, the call on a fresh grid, and the
    // start of the reason expected. Rows that leave out the last value are reads, or the listing
    // of sheets.
    const struct {
      QString what;
      std::function<void(TZadIrururOziz&)> call;
      QString reason;  // after "Incorrect XLS file: " or "Incorrect DOC file: "
      // A save refuses its target in every save's words before it reads it.
      bool save = false;
    } refused[] = {
        {"used range", [&](TZadIrururOziz& g) { g.LoadFromXLS(wide); },
         "it is too large to read, the sheet's used range"},
        {"package of 1 GB", [&](TZadIrururOziz& g) { g.LoadFromXLS(big); },
         "it is too large to read, the file, 1073741824 bytes, is over the 64 MB a read takes"},
        {"sheets of 1 GB", [&](TZadIrururOziz& g) { g.GetXLSSheets(big); }, "it is too large to read, the file"},
        {"sheet part over 64 MB", [&](TZadIrururOziz& g) { g.LoadFromXLS(tall); },
         "it is too large to read, its part xl/worksheets/sheet1.xml unpacks to more than 64 MB"},
        {"endless device", [&](TZadIrururOziz& g) { g.LoadFromXLS("/dev/zero"); },
         "/dev/zero is a device, not a regular file"},
        {"endless device written into", [&](TZadIrururOziz& g) { g.SaveToXLSSheet("/dev/zero", "S"); },
         "/dev/zero is a device, not a regular file", true},
        {"endless document", [&](TZadIrururOziz& g) { g.AppendToDoc("/dev/zero", "b"); },
         "/dev/zero is a device, not a regular file", true},
    };
    for (const auto& [what, call, reason, save] : refused) {
      TZadIrururOziz target;
      target.SetSaveFixedCells(false);  // the used range starts past the fixed column
      target.SetCellEx(1, 1, "kept");
      const QString before = Cells(target);
      try {
        call(target);
        QFAIL(qPrintable(what + ": no error"));
      } catch (const std::runtime_error& e) {
        const QString message = e.what();
        if (save) {
          // A save's message is compared whole: "File /dev/zero is a device, not a regular file".
          QCOMPARE(message, "File " + reason);
        } else {
          QVERIFY2(message.startsWith("Incorrect XLS file: ") || message.startsWith("Incorrect DOC file: "),
                   qPrintable(what + ": " + message));
          // Both prefixes are 20 characters long, so mid(20) is the reason itself. Only its start
          // is compared, as details may follow it.
          QVERIFY2(message.mid(20).startsWith(reason), qPrintable(what + ": " + message));
        }
      }
      QCOMPARE(Cells(target), before);
    }
    // The refusals must not have cut or rewritten the big file either.
    QCOMPARE(QFileInfo(big).size(), 1LL << 30);
  }

  void refusals_leave_grid_and_files_alone_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");  // the file's bytes before; null: no file
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("message");
    // 8 bytes of signature and 504 zeros make 512 bytes: enough to be recognised as the old binary
    // format, but with no workbook or document inside.
    const QByteArray compound = QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(504, '\0');
    const QByteArray damaged = QByteArray("PK\x03\x04", 4) + QByteArray(100, 'x');
    // LibreOffice, which writes the old binary formats, is hidden from the
    // search path here.
    const QString no_doc = "Word OLE server not found";
    const QString no_xls = "Excel OLE server not found";
    QTest::newRow("word .doc written") << "x.doc" << QByteArray() << "SaveToDOC" << no_doc;
    QTest::newRow("word .doc appended") << "x.doc" << compound << "AppendToDoc" << no_doc;
    // Here and in the row "binary xls named xlsx" the content decides and not the extension: the
    // file is treated as the old format, so the save asks for LibreOffice.
    QTest::newRow("binary doc named docx") << "x.docx" << compound << "AppendToDoc" << no_doc;
    QTest::newRow("damaged docx") << "x.docx" << damaged << "AppendToDoc" << "Incorrect DOC file";
    QTest::newRow("damaged xlsx read") << "x.xlsx" << damaged << "LoadFromXLS" << "Incorrect XLS file";
    QTest::newRow("damaged xlsx sheets") << "x.xlsx" << damaged << "GetXLSSheets" << "Incorrect XLS file";
    // Reading an .xls does not go through LibreOffice: with it hidden, the complaint is still
    // about the file and not about a missing server.
    QTest::newRow("damaged xls read") << "x.xls" << compound << "LoadFromXLS" << "Incorrect XLS file";
    QTest::newRow("damaged xlsx written") << "x.xlsx" << damaged << "SaveToXLSSheet" << "Incorrect XLS file";
    QTest::newRow("xls written") << "x.xls" << QByteArray() << "SaveToXLS" << no_xls;
    QTest::newRow("xls sheet written") << "x.xls" << compound << "SaveToXLSSheet" << no_xls;
    QTest::newRow("binary xls named xlsx") << "x.xlsx" << compound << "SaveToXLSSheet" << no_xls;
    QTest::newRow("missing file") << "none.xlsx" << QByteArray() << "LoadFromXLS" << "File";
  }
  void refusals_leave_grid_and_files_alone() {
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, call);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    // isNull and not isEmpty: a null array means that there must be no file at all, while an empty
    // one would ask for a file of no bytes.
    if (!content.isNull()) Put_File(path, content);
    TZadIrururOziz grid;
    grid.SetCellEx(1, 1, "kept");
    const QString before = Cells(grid);
    // Points PATH at a folder that does not exist, so no program is found by name. The member
    // keeps the old value before the constructor body replaces it, and the destructor puts it back
    // on any way out of the test, including a failed check that returns early.
    struct Hidden_Office {
      QByteArray path = qgetenv("PATH");
      explicit Hidden_Office(const QString& empty) { qputenv("PATH", QFile::encodeName(empty)); }
      ~Hidden_Office() { qputenv("PATH", path); }
    } hidden(dir.filePath("no-programs"));
    // Turns the name in the data row into the call. A name missing from this map makes at() throw
    // std::out_of_range, which is not a std::runtime_error, so a misspelt row fails and cannot
    // pass as a refusal.
    const std::map<QString, std::function<void()>> calls{
        {"SaveToDOC", [&] { grid.SaveToDOC(path); }},
        {"AppendToDoc", [&] { grid.AppendToDoc(path, "b"); }},
        {"LoadFromXLS", [&] { grid.LoadFromXLS(path); }},
        {"GetXLSSheets", [&] { grid.GetXLSSheets(path); }},
        {"SaveToXLSSheet", [&] { grid.SaveToXLSSheet(path, "S"); }},
        {"SaveToXLS", [&] { grid.SaveToXLS(path); }},
    };
    try {
      calls.at(call)();
      QFAIL("no error");
    } catch (const std::runtime_error& e) {
      QVERIFY2(QString(e.what()).startsWith(message), e.what());
    }
    QCOMPARE(Cells(grid), before);
    QCOMPARE(File_Bytes(path), content.isNull() ? QByteArray() : content);
    // File_Bytes gives nothing for a missing file and for an empty one alike, so this check is
    // what catches a refused save that leaves an empty file behind.
    QCOMPARE(QFile::exists(path), !content.isNull());
    QVERIFY(!QGuiApplication::overrideCursor());
  }
};

// The application object comes first and outlives the tests, since the override cursor they ask
// about belongs to it. The result of qExec is the exit code: zero only when no test failed.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  GridWorkbookTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "grid_workbook_test.moc"
