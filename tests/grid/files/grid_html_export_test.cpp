// HTML export: the whole text of a small grid, the TABLE line, blank and
// merged cells, links, colours and classes, the header row, the XHTML file
// checked by xmllint, picture files, 7-bit and UTF-16 files, appending,
// header and footer files and the preview.
#include "grid/files/grid_html_export.h"

#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "grid/core/cell_picture.h"
#include "grid/core/zad_irurur_oziz.h"
#include "support/late_fifo_writer.h"

namespace {

// c x r normal cells, no fixed cells, a 10-point font, no word wrap, black
// on white.
void Setup(TZadIrururOziz& grid, int cols, int rows) {
  // Black on white is set outright because Style() spells these two colours out as #FFFFFF and
  // #000000 in the expected class rules.
  grid.SetColor(TColor(0x00FFFFFF));
  grid.SetFontColor(TColor(0x00000000));
  // With both fixed counts at zero each cell is a body cell, so the first class, c0, belongs to
  // cell (0, 0). Tests that want a header row raise the count after this call.
  grid.SetFixedRows(0);
  grid.SetFixedCols(0);
  grid.SetColCount(cols);
  grid.SetRowCount(rows);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSize(10);
  grid.SetGridFont(font);
  // The TD tags expected below carry nowrap; keep this setting and those strings in step.
  grid.SetWordWrap(false);
}

// `decl` is appended straight after the family name, so it brings its own leading semicolon:
// ";vertical-align: top" gives "font-size:10pt;font-family: DejaVu Sans;vertical-align: top".
// QFont::family() returns the name asked for, so the text does not depend on which font the
// machine really uses.
QString Fonts(const QString& decl) {
  return QStringLiteral("font-size:10pt;font-family: ") + QFont(QStringLiteral("DejaVu Sans")).family() + decl;
}

// The style of a cell in the grid's own colours, which are written as any
// other colour.
QString Style(const QString& decl) { return QStringLiteral("background-color: #FFFFFF;color: #000000;") + Fonts(decl); }

// A file written with Unicode: UTF-16 LE behind its byte-order mark.
QString Utf16(const QByteArray& bytes) {
  // A missing mark comes back as readable text instead of a failure here, so the caller's
  // comparison fails and can show the reason.
  if (!bytes.startsWith("\xFF\xFE")) return QStringLiteral("(no byte-order mark)");
  // The two mark bytes are skipped and the rest counted in 16-bit units: 10 bytes give (10 - 2) /
  // 2 = 4. The cast reads units in the machine's own byte order, so it suits little-endian
  // machines.
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
}

// A file that cannot be opened gives the same empty array as an empty file, so callers check for
// content they expect.
QByteArray Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Each slot builds its own grid and, where it writes files, its own temporary folder, so the slots
// do not lean on each other's order. The exception is the opener given to SetHTMLOpener: it is not
// tied to a grid and stays installed until it is replaced.
class GridHtmlExportTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The whole output is compared, so line ends, letter case and even the doubled blank before
  // WIDTH count. The four cells look alike and therefore share the single class c0.
  void whole_text_of_plain_cells() {
    TZadIrururOziz grid;
    Setup(grid, 2, 2);
    grid.SetCellEx(0, 0, QStringLiteral("a"));
    grid.SetCellEx(1, 0, QStringLiteral("b"));
    grid.SetCellEx(0, 1, QStringLiteral("c"));
    grid.SetCellEx(1, 1, QStringLiteral("d"));
    const QString td = QStringLiteral("<TD class=\"c0\" nowrap>%1</td>\r\n");
    const QString expected = QStringLiteral("<style>\r\n.c0 {") + Style(QStringLiteral(";vertical-align: top")) +
                             QStringLiteral("}\r\n</style>\r\n") +
                             QStringLiteral("<TABLE BORDER=\"1\" CELLSPACING=\"0\" CELLPADDING=\"0\"  WIDTH=\"100%\">\r\n") +
                             QStringLiteral("<TR>\r\n") + td.arg("a") + td.arg("b") + QStringLiteral("</TR>\r\n") +
                             QStringLiteral("<TR>\r\n") + td.arg("c") + td.arg("d") + QStringLiteral("</TR>\r\n") +
                             QStringLiteral("</TABLE>\r\n");
    QCOMPARE(SaveToHTMLString(grid, QString()), expected);
  }

  void table_line_data() {
    QTest::addColumn<int>("border");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<int>("padding");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("line");
    // Without a summary or style the attributes are left out altogether, leaving two blanks before
    // WIDTH.
    QTest::newRow("plain") << 1 << 0 << 2 << "" << ""
                           << "<TABLE BORDER=\"1\" CELLSPACING=\"0\" CELLPADDING=\"2\"  WIDTH=\"100%\">";
    QTest::newRow("summary and style")
        << 0 << 3 << 4 << "Sum" << "class=\"t\""
        << "<TABLE BORDER=\"0\" CELLSPACING=\"3\" CELLPADDING=\"4\" SUMMARY=\"Sum\"  class=\"t\"  WIDTH=\"100%\">";
  }
  void table_line() {
    QFETCH(int, border);
    QFETCH(int, spacing);
    QFETCH(int, padding);
    QFETCH(QString, summary);
    QFETCH(QString, style);
    QFETCH(QString, line);
    TZadIrururOziz grid;
    Setup(grid, 1, 1);
    grid.HTMLSettings().SetBorderSize(border);
    grid.HTMLSettings().SetCellSpacing(spacing);
    grid.HTMLSettings().SetCellPadding(padding);
    grid.HTMLSettings().SetSummary(summary);
    grid.HTMLSettings().SetTableStyle(style);
    // Splitting first makes contains() compare complete lines, so a stray attribute or blank in
    // the TABLE tag fails the test.
    QVERIFY(SaveToHTMLString(grid, QString()).split(QStringLiteral("\r\n")).contains(line));
  }

  void cell_contents() {
    TZadIrururOziz grid;
    Setup(grid, 3, 3);
    grid.SetCellEx(0, 0, QStringLiteral("   "));
    grid.SetCellEx(0, 1, QStringLiteral("wide"));
    // The merge starts at column 0, row 1 and takes two columns and two rows, so (1, 1), (0, 2)
    // and (1, 2) get no TD of their own.
    grid.MergeCells(0, 1, 2, 2);
    grid.SetCellEx(2, 1, QStringLiteral("http://x.org"));
    grid.SetCellEx(2, 2, QStringLiteral("mailto:me@x.org"));
    grid.SetCellEx(2, 0, QStringLiteral("x\r\ny"));
    QString html = SaveToHTMLString(grid, QString());
    QVERIFY(html.contains(QStringLiteral("<TD class=\"c0\" nowrap>&nbsp;</td>\r\n")));  // blanks
    // Cell (0, 0) holds three blanks and (1, 0) was never set; both must go out as a single
    // &nbsp;.
    QVERIFY(html.contains(QStringLiteral("<TD class=\"c0\" nowrap>&nbsp;</td>\r\n<TD class=\"c0\" nowrap>&nbsp;</td>")));
    QVERIFY(html.contains(QStringLiteral("<TD class=\"c0\" COLSPAN=\"2\" ROWSPAN=\"2\" nowrap>wide</td>\r\n"
                                         "<TD class=\"c0\" nowrap>http://x.org</td>\r\n</TR>")));
    QVERIFY(html.contains(QStringLiteral(">x<br>\ny</td>")));
    // Row 0 writes three cells, row 1 the merged cell and (2, 1), row 2 only (2, 2): 9 - 3 = 6.
    QCOMPARE(html.count(QStringLiteral("<TD")), 3 + 2 + 1);  // the merge covers three cells

    grid.SetURLShow(true);
    html = SaveToHTMLString(grid, QString());
    QVERIFY(html.contains(QStringLiteral("><a href=\"http://x.org\">x.org</a></td>")));
    QVERIFY(html.contains(QStringLiteral("><a href=\"mailto:me@x.org\">me@x.org</a></td>")));
    grid.SetURLFull(true);
    QVERIFY(SaveToHTMLString(grid, QString()).contains(QStringLiteral("<a href=\"http://x.org\">http://x.org</a>")));

    // Special characters and blanks in body cells.
    grid.SetCellEx(1, 0, QStringLiteral("a <b> & c"));
    // Without conversion the cell text goes out untouched, so markup typed into a cell reaches the
    // page as markup.
    QVERIFY(SaveToHTMLString(grid, QString()).contains(QStringLiteral(">a <b> & c</td>")));
    // Both settings together also pin the order of replacement: had the blanks become &nbsp;
    // first, escaping the ampersands would have turned them into &amp;nbsp;.
    grid.HTMLSettings().SetConvertSpecialChars(true);
    grid.HTMLSettings().SetNonBreakingText(true);
    QVERIFY(SaveToHTMLString(grid, QString()).contains(QStringLiteral(">a&nbsp;&lt;b&gt;&nbsp;&amp;&nbsp;c</td>")));
  }

  void colours_classes_and_header() {
    TZadIrururOziz grid;
    Setup(grid, 2, 3);
    grid.SetFixedRows(1);
    grid.SetSaveFixedCells(false);
    grid.SetFixedColor(TColor(0x00C0C0C0));
    grid.SetCellEx(0, 0, QStringLiteral("H"));
    // The lowest byte of a TColor is red and the third is blue, the reverse of HTML order:
    // 0x000000FF is written #FF0000 and 0x00FF0000 is written #0000FF.
    grid.SetColors(0, 1, TColor(0x000000FF));      // red
    grid.SetFontColors(0, 1, TColor(0x00FF0000));  // blue
    grid.SetFontStyles(0, 1, fsBold);
    grid.SetAlignments(1, 2, taRightJustify);
    // The list is emptied first so that 40 is surely the entry for column 0.
    grid.HTMLSettings().ColWidths().Clear();
    grid.HTMLSettings().ColWidths().Add(40);
    QString html = SaveToHTMLString(grid, QString());
    // No header row without SaveFixedRows: the body starts at row 1.
    QVERIFY(!html.contains(QStringLiteral(">H</td>")));
    // The bold rule is made from the plain font text by slipping the weight in between size and
    // family, which is where the export puts it.
    QVERIFY(html.contains(
        QStringLiteral(".c0 {background-color: #FF0000;color: #0000FF;") +
        Fonts(QString()).replace(QStringLiteral(";font-family"), QStringLiteral(";font-weight: bold;font-family")) +
        QStringLiteral(";vertical-align: top}")));
    QVERIFY(html.contains(QStringLiteral("<TD class=\"c0\" nowrap width=40>")));
    // Classes are numbered as new looks turn up, row by row: (0, 1) is c0, the plain (1, 1) is c1,
    // (0, 2) reuses c1, and the right-aligned (1, 2) is c2.
    QVERIFY(html.contains(QStringLiteral(".c1 {") + Style(QStringLiteral(";vertical-align: top}"))));
    QVERIFY(html.contains(QStringLiteral(".c2 {") + Style(QStringLiteral(";text-align: right;vertical-align: top}"))));
    // Searching for "color" catches both the text colour and background-color.
    grid.HTMLSettings().SetSaveColor(false);
    QVERIFY(!SaveToHTMLString(grid, QString()).contains(QStringLiteral("color")));
    grid.HTMLSettings().SetSaveColor(true);

    // The header row is now written first, so its look takes over c0 and the column width moves to
    // the header cell, spelled WIDTH in capitals.
    grid.SetSaveFixedRows(true);
    html = SaveToHTMLString(grid, QString());
    QVERIFY(html.contains(QStringLiteral("<TR>\r\n<TD class=\"c0\" nowrap WIDTH=40>H</td>")));
    QVERIFY(html.startsWith(QStringLiteral("<style>\r\n.c0 {background-color: #C0C0C0;")));
    QVERIFY(!html.contains(QStringLiteral("width=40")));  // no body widths under a header row
  }

  void xhtml_file_is_well_formed() {
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    // The skip ends the whole slot, so the picture and encoding checks below do not run either on
    // a machine without xmllint.
    if (xmllint.isEmpty()) QSKIP("xmllint is not installed");
    QTemporaryDir dir;
    TZadIrururOziz grid;
    Setup(grid, 3, 3);
    grid.SetFixedRows(1);
    grid.SetSaveFixedRows(true);
    // A bare < or & is an error in XML. ConvertSpecialChars is not switched on here, so passing
    // xmllint depends on what the XHTML setting does with these texts.
    grid.SetCellEx(0, 0, QStringLiteral("a<b"));
    grid.SetCellEx(0, 1, QStringLiteral("<b>bold</b> & \"q\" é"));
    grid.SetCellEx(1, 1, QStringLiteral("two\r\nlines"));
    grid.SetCellEx(2, 1, QStringLiteral("http://x.org/?a=1&b=2"));
    grid.SetURLShow(true);
    grid.MergeCells(0, 2, 1, 0);
    QList<QImage> images{QImage(4, 4, QImage::Format_RGB32)};
    images[0].fill(Qt::green);
    grid.SetGridImages(&images);
    grid.AddImageIdx(2, 2, 0, haLeft, vaTop);
    grid.HTMLSettings().SetXHTML(true);
    grid.HTMLSettings().SetSummary(QStringLiteral("a \"b\""));
    // XML itself does not define &nbsp;, so an undeclared one would be reported by xmllint; this
    // setting puts the blanks through that check.
    grid.HTMLSettings().SetNonBreakingText(true);
    const QString path = dir.filePath(QStringLiteral("grid.html"));
    // The third argument asks for a preview, the fourth for Unicode output.
    SaveToHTML(grid, path, false, true);
    QProcess lint;
    lint.start(xmllint, {QStringLiteral("--noout"), path});
    QVERIFY(lint.waitForFinished());
    // The messages are compared before the exit code, so a failing run shows what xmllint
    // complained about.
    QCOMPARE(QString::fromUtf8(lint.readAllStandardError()), QString());
    QCOMPARE(lint.exitCode(), 0);
    const QString text = Utf16(Read(path));
    QVERIFY2(text.startsWith("<?xml version=\"1.0\" encoding=\"utf-16\"?>\r\n"), qPrintable(text.left(60)));
    QVERIFY(text.contains(QStringLiteral("\u00E9")));
    // In XHTML the img tag has an alt text and closes itself, unlike the plain HTML form. The
    // images folder lies beside the saved file.
    QVERIFY(text.contains("<img src=\"file://" + dir.path() + "/images/img0.jpg\" alt=\"\" />"));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("images/img0.jpg"))));
  }

  // Bitmap and picture cells go out as their text followed by their image,
  // numbered on from the same counter; a cell without its image keeps its text.
  void bitmap_and_picture_cells_as_images() {
    QTemporaryDir dir;
    TZadIrururOziz grid;
    Setup(grid, 3, 1);
    grid.SetCellEx(0, 0, QStringLiteral("meter"));
    grid.SetCellEx(1, 0, QStringLiteral("photo"));
    grid.SetCellEx(2, 0, QStringLiteral("none"));
    // The returned pointer leads to the cell's own image, so assigning through it fills the cell.
    QImage* bitmap = grid.CreateBitmap(0, 0, false, haLeft, vaTop);
    *bitmap = QImage(6, 3, QImage::Format_RGB32);
    bitmap->fill(Qt::red);
    TPicture* picture = grid.CreatePicture(1, 0, false, noStretch, 0, haLeft, vaTop);
    QImage blue(5, 5, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    picture->SetGraphic(blue);
    // This picture never gets a graphic, so its cell must write only its text and use up no image
    // number.
    grid.CreatePicture(2, 0, false, noStretch, 0, haLeft, vaTop);
    const QString html = SaveToHTMLString(grid, dir.path() + QLatin1Char('/'));
    const QString img = QStringLiteral("<img src= \"file://") + dir.path() + QStringLiteral("/images/img%1.jpg\">");
    QVERIFY2(html.contains(QStringLiteral("meter") + img.arg(0)), qPrintable(html));
    QVERIFY(html.contains(QStringLiteral("photo") + img.arg(1)));
    QVERIFY(html.contains(QStringLiteral(">none</td>")));
    // The two images differ in size, which tells them apart after saving; JPEG is lossy, so exact
    // pixels would be a poor test.
    QCOMPARE(QImage(dir.filePath(QStringLiteral("images/img0.jpg"))).size(), QSize(6, 3));
    QCOMPARE(QImage(dir.filePath(QStringLiteral("images/img1.jpg"))).size(), QSize(5, 5));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("images/img2.jpg"))));
  }

  // A FIFO where a cell's image file goes: the picture writer opened it and
  // waited for a reader for good. The image goes through the project's
  // writer now, which refuses the FIFO in the readers' words at once and
  // leaves it.
  void an_image_file_that_is_a_fifo_is_refused() {
    QTemporaryDir dir;
    // The folder has to exist beforehand to hold the FIFO, under the name the first exported image
    // will take.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("images")));
    const QString fifo = dir.filePath(QStringLiteral("images/img0.jpg"));
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const Late_Fifo_Writer writer(fifo);
    TZadIrururOziz grid;
    Setup(grid, 1, 1);
    QImage* bitmap = grid.CreateBitmap(0, 0, false, haLeft, vaTop);
    *bitmap = QImage(6, 3, QImage::Format_RGB32);
    bitmap->fill(Qt::red);
    QElapsedTimer clock;
    clock.start();
    QString said;
    try {
      SaveToHTML(grid, dir.filePath(QStringLiteral("grid.html")));
    } catch (const std::exception& e) {
      said = e.what();
    }
    // Opening a FIFO for writing normally blocks until a reader appears, so the time is checked as
    // well as the message.
    QVERIFY2(clock.elapsed() < 4000, "the image writer waited on the FIFO");
    QCOMPARE(said, QStringLiteral("File %1 is a FIFO, not a regular file").arg(fifo));
    // The FIFO must be neither deleted nor replaced by a regular file.
    QVERIFY(QFileInfo(fifo).isFile() == false && QFileInfo::exists(fifo));
    // The failed image must also leave no HTML file behind.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("grid.html"))));
  }

  void files_encodings_and_preview() {
    QTemporaryDir dir;
    TZadIrururOziz grid;
    Setup(grid, 1, 1);
    grid.SetCellEx(0, 0, QStringLiteral("\u00E9\u20AC\U0001F600"));
    QStringList opened;
    SetHTMLOpener([&](const QString& FileName) { opened << FileName; });
    const QString path = dir.filePath(QStringLiteral("out.html"));
    SaveToHTML(grid, path);
    // Without Unicode each character beyond ASCII becomes a decimal reference: U+00E9 is 233,
    // U+20AC is 8364. U+1F600 takes two UTF-16 units in the string but must come out as the single
    // number 128512.
    QVERIFY(Read(path).contains(">&#233;&#8364;&#128512;</td>"));
    QVERIFY(opened.isEmpty());
    SaveToHTML(grid, path, true, true);
    QVERIFY(Utf16(Read(path)).contains(QStringLiteral(">\u00E9\u20AC\U0001F600</td>")));
    QCOMPARE(opened, QStringList{path});

    // Header and footer files around the table; appending keeps what was there.
    QFile head(dir.filePath(QStringLiteral("head.txt")));
    QVERIFY(head.open(QIODevice::WriteOnly));
    // The header line ends in a bare \n, yet the check below expects \r\n after it: the export
    // writes its own line ends.
    head.write("<html><body>\n");
    head.close();
    grid.HTMLSettings().SetHeaderFile(head.fileName());
    grid.HTMLSettings().SetAutoPreview(true);
    AppendToHTML(grid, path);
    const QByteArray appended = Read(path);
    // The file was UTF-16 until this append, which did not ask for Unicode. Finding "<TABLE" twice
    // as plain bytes shows that the old table was converted too, since UTF-16 would have a zero
    // byte after each letter.
    QCOMPARE(appended.count("<TABLE"), 2);
    QVERIFY(appended.indexOf("<html><body>\r\n<style>") > appended.indexOf("</TABLE>"));
    // One opening came from the preview argument earlier, the second from SetAutoPreview alone.
    QCOMPARE(opened.size(), 2);
    // The opener holds a reference to the local list `opened`, so it must be removed before this
    // function returns.
    SetHTMLOpener(nullptr);

    // A missing footer file fails and leaves the file as it was.
    grid.HTMLSettings().SetFooterFile(dir.filePath(QStringLiteral("missing.txt")));
    QVERIFY_THROWS_EXCEPTION(std::exception, SaveToHTML(grid, path));
    QCOMPARE(Read(path), appended);
  }

  // Every document form written with Unicode is UTF-16 LE behind a
  // byte-order mark, which a browser believes before anything else; an
  // appended file keeps the characters of the tables already in it.
  void unicode_files_carry_a_byte_order_mark_data() {
    QTest::addColumn<bool>("xhtml");
    QTest::addColumn<bool>("append");
    QTest::newRow("HTML") << false << false;
    QTest::newRow("XHTML") << true << false;
    QTest::newRow("HTML appended") << false << true;
    QTest::newRow("XHTML appended") << true << true;
  }
  void unicode_files_carry_a_byte_order_mark() {
    QFETCH(bool, xhtml);
    QFETCH(bool, append);
    QTemporaryDir dir;
    TZadIrururOziz grid;
    Setup(grid, 2, 1);
    const QString meter = QStringLiteral("Z\u00E4hlerstand \u20AC\u2192\u03A9");
    grid.SetCellEx(0, 0, meter);
    grid.SetCellEx(1, 0, QStringLiteral("\U0001F600"));
    grid.HTMLSettings().SetXHTML(xhtml);
    const QString path = dir.filePath(QStringLiteral("meters.html"));
    SaveToHTML(grid, path, false, true);
    if (append) AppendToHTML(grid, path, false, true);
    const QByteArray bytes = Read(path);
    QVERIFY(bytes.startsWith("\xFF\xFE"));
    // An append must not put a second mark in the middle of the file.
    QCOMPARE(bytes.count("\xFF\xFE"), 1);
    const QString text = Utf16(bytes);
    QCOMPARE(text.count(QStringLiteral(">") + meter + QStringLiteral("</td>")), append ? 2 : 1);
    QCOMPARE(text.count(QStringLiteral(">\U0001F600</td>")), append ? 2 : 1);
    // This checks both ways: XHTML must start with the declaration and plain HTML must not.
    QCOMPARE(text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-16\"?>")), xhtml);
    QVERIFY(!text.contains(QStringLiteral("utf-8")));
  }

  // A data image cell exports the image it shows: the one its shown text
  // names, which a display event may have made of the stored text.
  void data_image_is_the_one_shown() {
    QTemporaryDir dir;
    TZadIrururOziz grid;
    Setup(grid, 1, 1);
    QList<QImage> images{QImage(2, 2, QImage::Format_RGB32), QImage(5, 3, QImage::Format_RGB32)};
    images[0].fill(Qt::white);
    images[1].fill(Qt::white);
    grid.SetGridImages(&images);
    grid.AddDataImage(0, 0, 0, haLeft, vaTop);
    grid.SetCellEx(0, 0, QStringLiteral("state 7"));
    // The stored "state 7" names no image; the event turns it into "1", which with a base of 0
    // picks images[1]. Its 5 x 3 size tells it from the 2 x 2 image beside it.
    grid.OnGetDisplText = [](TBaseGrid*, int, int, QString& v) {
      if (v == QLatin1String("state 7")) v = QStringLiteral("1");
    };
    QVERIFY(SaveToHTMLString(grid, dir.path() + QLatin1Char('/')).contains(QStringLiteral("<img")));
    QCOMPARE(QImage(dir.filePath(QStringLiteral("images/img0.jpg"))).size(), QSize(5, 3));
  }

  void images_folder_that_cannot_be_made() {
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("images")));  // a file where the folder should go
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TZadIrururOziz grid;
    Setup(grid, 1, 1);
    QList<QImage> images{QImage(2, 2, QImage::Format_RGB32)};
    grid.SetGridImages(&images);
    grid.AddImageIdx(0, 0, 0, haLeft, vaTop);
    try {
      SaveToHTMLString(grid, dir.path() + QLatin1Char('/'));
      QFAIL("no error");
    } catch (const std::exception& e) {
      QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Cannot create ") + dir.path() + QStringLiteral("/images"));
    }
    // With image export off the blocked folder no longer matters, and the cell, having no text,
    // falls back to &nbsp;.
    grid.HTMLSettings().SetExportImages(false);
    QVERIFY(SaveToHTMLString(grid, dir.path() + QLatin1Char('/')).contains(QStringLiteral("&nbsp;</td>")));
  }
};

// The grids are widgets and need a QApplication, which this macro creates when the test is built
// with Qt Widgets.
QTEST_MAIN(GridHtmlExportTest)
#include "grid_html_export_test.moc"
