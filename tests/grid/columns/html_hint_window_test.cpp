// The HTML hint window (measuring, placing, painting, the program-wide
// switch) and the string grid's cell hints that use it.
#include "grid/columns/html_hint_window.h"

#include <QBuffer>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <QtTest>

#include "grid/core/floating_footer.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid/store/text_helpers.h"
#include "support/hung_limit.h"

namespace {

// RGB32 has no alpha to blend, so the colour reaches Count exactly as given.
QImage Solid(int w, int h, QColor colour) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

// Counts exact matches only. Pixels blended at the edges of smoothed text are left out, which is
// why tests on text ask for a minimum or for zero, and tests on pictures for an exact number.
int Count(const QImage& image, const QColor& colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == colour) ++n;
  return n;
}

// Renders the widget itself rather than the screen, so windows lying over it do not matter. The
// conversion gives the same opaque format as Solid.
QImage Shot(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// A grid of 4 columns of 150 pixels, shown, with one anchor cell.
void Setup(TZadIrururOziz& grid) {
  // Four columns of 150 take 600 pixels, so all of them fit in the width and tests can point at
  // any column without scrolling.
  grid.resize(640, 240);
  grid.SetColCount(4);
  grid.SetRowCount(5);
  grid.SetDefaultColWidth(150);
  grid.show();
  QVERIFY(QTest::qWaitForWindowExposed(&grid));
}

}  // namespace

class HtmlHintWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The window is the measured text plus 16 (HTML) or 8 (packed wide)
  // across and 4 down; CalcHintRect gives the text alone.
  void sizes_follow_the_text_data() {
    QTest::addColumn<QString>("hint");
    QTest::addColumn<int>("margin");
    QTest::newRow("plain") << "a plain hint" << 16;
    QTest::newRow("html") << "<b>bold</b> and <i>italic</i>" << 16;
    QTest::newRow("two lines") << "one<br>two" << 16;
    // A packed wide text takes the smaller margin, so the window has to tell it apart from plain
    // and HTML hints.
    QTest::newRow("wide") << grid_text::EncodeWideCellText(QString::fromUtf8("wide \u03b1\u03b2\u03b3")) << 8;
  }
  void sizes_follow_the_text() {
    QFETCH(QString, hint);
    QFETCH(int, margin);
    THTMLHintWindow window;
    // Measured before the window is shown. The checks below compare the shown window with this
    // rectangle, so measuring and showing must use the same layout.
    const TRect calc = window.CalcHintRect(1008, hint);
    QCOMPARE(calc.Left, 0);
    QVERIFY(calc.Width() > 10 && calc.Height() > 5);
    // The rectangle is empty: only its left and top count, and the size comes from the text.
    window.ActivateHint(TRect{50, 60, 50, 60}, hint);
    QCOMPARE(window.TextWidth(), calc.Width());
    QCOMPARE(window.TextHeight(), calc.Height());
    QCOMPARE(window.geometry(), QRect(50, 60, calc.Width() + margin, calc.Height() + 4));
    QVERIFY(window.isVisible());
    // The caption is the hint as it was passed in, markup or packing included.
    QCOMPARE(window.Caption(), hint);
  }

  void two_lines_are_taller_than_one() {
    THTMLHintWindow window;
    QVERIFY(window.CalcHintRect(1008, "one<br>two").Height() > window.CalcHintRect(1008, "one").Height());
    // Word wrap within the given width.
    QVERIFY(window.CalcHintRect(60, "several words that need more room").Height() >
            window.CalcHintRect(1008, "several words that need more room").Height());
  }

  // A hint that would end past the monitor's right or bottom edge is moved
  // to end 2 pixels inside it.
  void stays_on_its_monitor() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    THTMLHintWindow window;
    // The text plus the HTML margins, the same sum that sizes_follow_the_text checks.
    const int w = window.CalcHintRect(1008, "edge").Width() + 16;
    const int h = window.CalcHintRect(1008, "edge").Height() + 4;
    // Computed from the origin and size because QRect::right() and bottom() give the last pixel
    // inside, one less than the edge meant here.
    const int right = screen.x() + screen.width(), bottom = screen.y() + screen.height();
    // Would end 10 pixels past the right edge, so the window is pulled left by 12 while its top
    // stays at 100.
    window.ActivateHint(TRect{right - w + 10, 100, 0, 0}, "edge");
    QCOMPARE(window.geometry().x() + window.width(), right - 2);
    QCOMPARE(window.geometry().y(), 100);
    // Only 3 pixels would fit above the bottom edge. The window moves up and keeps its full height
    // instead of being cut.
    window.ActivateHint(TRect{100, bottom - 3, 0, 0}, "edge");
    QCOMPARE(window.geometry().y() + window.height(), bottom - 2);
    QCOMPARE(window.height(), h);
    // A hint that fits is left exactly where it was asked for.
    window.ActivateHint(TRect{100, 100, 0, 0}, "edge");
    QCOMPARE(window.geometry().topLeft(), QPoint(100, 100));
  }

  void shows_on_top_without_focus() {
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    THTMLHintWindow window;
    window.ActivateHint(TRect{10, 10, 0, 0}, "hint");
    QVERIFY(window.windowFlags().testFlag(Qt::ToolTip));
    QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(window.testAttribute(Qt::WA_ShowWithoutActivating));
    // Must hold while another window of the program is open, so that showing a hint does not take
    // the keyboard from it.
    QVERIFY(QApplication::activeWindow() != &window);
  }

  // The fill in the window's colour, the raised frame and an image-list
  // picture taken from the grid.
  void paints_frame_fill_and_grid_pictures() {
    TZadIrururOziz grid;
    // The index in IDX:1 counts from zero, so the tag means the second, green picture.
    QList<QImage> images{Solid(16, 16, QColor(200, 30, 30)), Solid(16, 16, QColor(30, 160, 30))};
    grid.SetGridImages(&images);
    THTMLHintWindow window;
    window.SetColor(0xCCFFFF);
    window.ActivateHintData(TRect{20, 20, 0, 0}, "<IMG src=\"IDX:1\"> pic", &grid);
    // Passing the grid along as data is what brings in its image list; both pictures arrive, not
    // just the one used.
    QCOMPARE(window.Images().size(), size_t(2));
    const QImage image = Shot(window);
    // All 256 pixels must be there, so the picture is drawn once, unscaled and uncut.
    QCOMPARE(Count(image, QColor(30, 160, 30)), 16 * 16);
    // Four pixels in from the right is inside the frame but still in the margin beside the text,
    // so only the fill can be there.
    QCOMPARE(image.pixel(image.width() - 4, image.height() / 2), To_QColor(TColor(0xCCFFFF)).rgb());
    // The left and top edges are light, the bottom and right ones dark, which makes the frame look
    // raised. The sample points keep off the corners, where two edges meet.
    QCOMPARE(image.pixel(0, 1), To_QColor(cl3DLight).rgb());
    QCOMPARE(image.pixel(image.width() / 2, 0), To_QColor(cl3DLight).rgb());
    QCOMPARE(image.pixel(image.width() / 2, image.height() - 1), To_QColor(cl3DDkShadow).rgb());
    QCOMPARE(image.pixel(image.width() - 1, image.height() / 2), To_QColor(cl3DDkShadow).rgb());
    // Without a grid, the image tag finds no picture.
    THTMLHintWindow bare;
    bare.ActivateHint(TRect{20, 20, 0, 0}, "<IMG src=\"IDX:1\"> pic");
    QCOMPARE(Count(Shot(bare), QColor(30, 160, 30)), 0);
  }

  void anchors_are_blue_and_blinking_text_hidden() {
    THTMLHintWindow window;
    window.ActivateHint(TRect{20, 20, 0, 0}, "<a href=\"x\">link link link</a>");
    // The exact number depends on the font and its smoothing, so a small minimum of pure blue is
    // enough.
    QVERIFY(Count(Shot(window), QColor(0, 0, 255)) > 10);
    // The red font makes the blinking text easy to find: if it were drawn, red pixels would turn
    // up.
    window.ActivateHint(TRect{20, 20, 0, 0}, "<font color=\"clRed\"><blink>gone</blink></font>");
    QCOMPARE(Count(Shot(window), QColor(255, 0, 0)), 0);
  }

  // An anchor's title, else the anchor itself, placed at the cursor plus
  // (8, -16); the application may replace it.
  void anchor_hints_data() {
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("replace");
    QTest::addColumn<QString>("hint");
    QTest::newRow("title") << "<a href=\"x\" title=\"T\">linked text</a>" << false << "T";
    // Without a title the hint falls back to the value of href.
    QTest::newRow("no title") << "<a href=\"x\">linked text</a>" << false << "x";
    QTest::newRow("replaced") << "<a href=\"x\" title=\"T\">linked text</a>" << true << "R";
  }
  void anchor_hints() {
    QFETCH(QString, cell);
    QFETCH(bool, replace);
    QFETCH(QString, hint);
    TZadIrururOziz grid;
    Setup(grid);
    grid.SetAnchorHint(true);
    grid.SetHintColor(0x80FFFF);
    grid.ControlLook().SetHintMaxWidth(300);
    // Values no cell has, so the check on them later proves that the handler ran.
    int asked_row = -1, asked_col = -1;
    if (replace)
      grid.OnAnchorHint = [&](TZadIrururOziz*, int ARow, int ACol, QString& anchor) {
        asked_row = ARow, asked_col = ACol;
        anchor = "R";
      };
    grid.SetCellEx(1, 2, cell);
    const TRect rect = grid.CellRect(1, 2);
    // A point over the start of the linked text, relative to the viewport, which is also how
    // HintPos is given.
    const QPoint on_text(rect.Left + 10, rect.Top + 8);
    TZadIrururOziz::TCellHintInfo info;
    QVERIFY(grid.CellHintInfo(on_text, info));
    QCOMPARE(info.HintStr, hint);
    QCOMPARE(info.HintPos, on_text + QPoint(8, -16));
    QCOMPARE(info.HintColor, TColor(0x80FFFF));
    QCOMPARE(info.HintMaxWidth, 300);
    QVERIFY(!info.HTMLWindow);
    // Holds the final text, after the handler has had its chance to replace it.
    QCOMPARE(grid.LastAnchorHint(), hint);
    // The handler gets the row before the column, while the cell is written as column 1, row 2.
    // The pair is turned round here for the comparison.
    if (replace) QCOMPARE(QPoint(asked_col, asked_row), QPoint(1, 2));
    // Beside the text, no anchor and no hint.
    QVERIFY(grid.CellHintInfo(QPoint(rect.Right - 4, rect.Bottom - 4), info));
    // info still held the anchor's hint from the first call, so the empty text shows that it was
    // overwritten. The call returns true even when there is no hint to show.
    QCOMPARE(info.HintStr, QString());
    // Without AnchorHint the anchor gives nothing.
    grid.SetAnchorHint(false);
    // The same point as in the first call, so only the switch can make the difference.
    QVERIFY(grid.CellHintInfo(on_text, info));
    QCOMPARE(info.HintStr, QString());
  }

  // HTML and packed wide hints go to the grid's HTML window (with its
  // pictures) unless UseInternalHintClass is off.
  void html_cell_hints_show_in_the_html_window() {
    TZadIrururOziz grid;
    Setup(grid);
    QList<QImage> images{Solid(16, 16, QColor(200, 30, 30))};
    grid.SetGridImages(&images);
    grid.SetHintShowCells(true);
    grid.SetHTMLHint(true);
    grid.SetHintColor(0xE0FFE0);
    grid.SetCellEx(1, 1, "<IMG src=\"IDX:0\"> <b>red</b>");
    grid.SetCellEx(2, 1, grid_text::EncodeWideCellText(QString::fromUtf8("\u03b1\u03b2")));
    grid.SetCellEx(3, 1, "plain");
    auto tip_at = [&](int c, int r) {
      const TRect rect = grid.CellRect(c, r);
      const QPoint at(rect.Left + 3, rect.Top + 3);
      // Sending the event directly skips the hover delay. sendEvent returns once it has been
      // handled, so the checks can follow at once.
      QHelpEvent tip(QEvent::ToolTip, at, grid.viewport()->mapToGlobal(at));
      QApplication::sendEvent(grid.viewport(), &tip);
    };
    tip_at(1, 1);
    THTMLHintWindow* window = grid.HTMLHintWindow();
    QVERIFY(window->isVisible());
    QCOMPARE(window->Caption(), grid.GetCellEx(1, 1));
    QCOMPARE(window->Color(), TColor(0xE0FFE0));
    const TRect first = grid.CellRect(1, 1);
    // The left edge follows the cursor, 3 pixels into the cell, but the top is that of the cell
    // and not of the cursor.
    QCOMPARE(window->geometry().topLeft(), grid.viewport()->mapToGlobal(QPoint(first.Left + 3, first.Top)));
    QCOMPARE(Count(Shot(*window), QColor(200, 30, 30)), 16 * 16);
    // The hint goes as the mouse leaves its cell.
    const TRect next = grid.CellRect(3, 3);
    // Cell (3, 3) is empty, so no new hint takes the old one's place.
    QTest::mouseMove(grid.viewport(), QPoint(next.Left + 5, next.Top + 5));
    // Polls instead of checking once, as the hint need not be gone when the mouse event returns.
    QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), test_limits::kHung_Ms);

    tip_at(2, 1);
    QVERIFY(window->isVisible());
    QCOMPARE(window->Caption(), grid.GetCellEx(2, 1));

    tip_at(3, 1);
    // Plain text goes to the platform's tool tip, and the HTML window left over from the cell
    // before must be gone by then.
    QVERIFY(!window->isVisible());
    QCOMPARE(QToolTip::text(), QString("plain"));

    grid.SetUseInternalHintClass(false);
    tip_at(1, 1);
    QVERIFY(!window->isVisible());
    // The platform's tool tip receives the cell text with its markup as it stands.
    QCOMPARE(QToolTip::text(), grid.GetCellEx(1, 1));
    tip_at(2, 1);
    // A packed text is unpacked first, so the tool tip shows the letters and not the packing.
    QCOMPARE(QToolTip::text(), QString::fromUtf8("\u03b1\u03b2"));
    QToolTip::hideText();
  }

  // ControlLook.HintMaxWidth wraps a long hint, in the HTML window and in
  // the platform's tool tip; the next hint without it is as wide as it needs.
  void hint_max_width_limits_the_shown_hint() {
    TZadIrururOziz grid;
    Setup(grid);
    grid.SetHintShowCells(true);
    grid.SetHTMLHint(true);
    const QString words = QStringLiteral("a hint of many words that would run far wider than any cell is");
    grid.SetCellEx(1, 1, "<b>" + words + "</b>");
    // The same words without markup, so this cell goes to the platform's tool tip while cell (1,
    // 1) goes to the HTML window.
    grid.SetCellEx(2, 1, words);
    auto tip_at = [&](int c, int r) {
      const TRect rect = grid.CellRect(c, r);
      const QPoint at(rect.Left + 3, rect.Top + 3);
      QHelpEvent tip(QEvent::ToolTip, at, grid.viewport()->mapToGlobal(at));
      QApplication::sendEvent(grid.viewport(), &tip);
    };
    tip_at(1, 1);
    THTMLHintWindow* window = grid.HTMLHintWindow();
    QVERIFY(window->isVisible());
    const int free_width = window->TextWidth();
    // Wider than a column of 150, which shows that the cell does not limit the hint and that the
    // limit of 120 below has something to cut.
    QVERIFY(free_width > 150);
    grid.ControlLook().SetHintMaxWidth(120);
    tip_at(1, 1);
    QVERIFY(window->TextWidth() <= 120);
    QVERIFY(window->TextHeight() > 0);
    tip_at(2, 1);
    QWidget* tip = nullptr;
    // Qt offers no public access to its tool tip widget, so it is looked up among the top-level
    // windows by the object name Qt gives it.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String("qtooltip_label") && w->isVisible()) tip = w;
    QVERIFY(tip);
    QVERIFY(tip->width() <= 120);
    // Zero means no limit. The tip must grow again, which shows that the width of 120 was not left
    // on the label.
    grid.ControlLook().SetHintMaxWidth(0);
    tip_at(2, 1);
    QVERIFY(tip->width() > 120);
    QToolTip::hideText();
  }

  // The floating footer covers the last row: its hint is the footer's, not
  // the application's cell hint.
  void no_application_hint_under_the_floating_footer() {
    TZadIrururOziz grid;
    Setup(grid);
    grid.SetHintShowCells(true);
    QList<int> asked;
    // Keeps the rows in the order asked, so the final list shows both which cells reached the
    // handler and when.
    grid.OnGridHint = [&](TZadIrururOziz*, int ARow, int, QString&) { asked << ARow; };
    const int last = grid.RowCount() - 1;
    // Calls CellHint directly, so neither events nor a visible tool tip are involved.
    auto hint_at = [&](int r) {
      const TRect rect = grid.CellRect(1, r);
      QString text;
      QPoint pos;
      grid.CellHint(QPoint(rect.Left + 3, rect.Top + 3), text, pos);
    };
    // Asked once before the footer is visible, to show that the last row does reach the handler
    // without it.
    hint_at(last);
    grid.FloatingFooter().SetVisible(true);
    hint_at(1);
    hint_at(last);
    // With 5 rows this is {4, 1}: row 4 before the footer, then row 1. The second call for row 4
    // adds nothing.
    QCOMPARE(asked, (QList<int>{last, 1}));
  }

  // UseHTMLHints sends every tool tip of the program to the HTML hint
  // window; off gives the platform's tool tips back.
  void use_html_hints_switches_every_tool_tip() {
    TZadIrururOziz grid;
    // Any widget of the program with a tool tip.
    QWidget widget;
    widget.resize(80, 24);
    widget.setToolTip("<b>tip</b>");
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    auto tip = [&] {
      QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), widget.mapToGlobal(QPoint(5, 5)));
      QApplication::sendEvent(&widget, &event);
    };
    // The switch belongs to the program and not to the grid, so the test starts with it off and
    // turns it off again at the end for the tests that follow.
    QVERIFY(!Application_HTML_Hints());
    grid.SetUseHTMLHints(true);
    QVERIFY(grid.UseHTMLHints());
    // Removes a tool tip left from before, which would otherwise upset the isVisible check below.
    QToolTip::hideText();
    tip();
    QVERIFY(Application_Hint_Window());
    QVERIFY(Application_Hint_Window()->isVisible());
    QCOMPARE(Application_Hint_Window()->Caption(), QString("<b>tip</b>"));
    QVERIFY(!QToolTip::isVisible());
    // A click takes it away.
    QTest::mouseClick(&widget, Qt::LeftButton);
    // The window is only hidden by the click and still exists, unlike after the switch is turned
    // off, when the pointer is null.
    QVERIFY(!Application_Hint_Window()->isVisible());

    grid.SetUseHTMLHints(false);
    QVERIFY(!Application_HTML_Hints());
    QVERIFY(!Application_Hint_Window());
    tip();
    QCOMPARE(QToolTip::text(), QString("<b>tip</b>"));
    QToolTip::hideText();
  }

  // A grid of HTML cells with container pictures, controls and lists and an
  // HTML hint over it, for a look under a display: KELVRA_HINT_SHOW_MS
  // keeps it up that long.
  void showcase() {
    TZadIrururOziz grid;
    grid.setWindowTitle("HTML cells and hints");
    grid.move(40, 40);
    grid.resize(760, 330);
    grid.SetColCount(4);
    grid.SetRowCount(4);
    grid.SetDefaultColWidth(180);
    grid.SetColWidths(0, 40);
    grid.SetGridDefaultRowHeight(90);
    grid.SetRowHeights(0, 24);
    QList<QImage> images{Solid(16, 16, QColor(200, 40, 40)), Solid(16, 16, QColor(40, 150, 40))};
    grid.SetGridImages(&images);
    TPictureContainer container;
    QImage logo(48, 32, QImage::Format_RGB32);
    logo.fill(QColor(30, 70, 190));
    // The painter is a temporary that ends with this statement, so the image is no longer being
    // painted on when it is saved below.
    QPainter(&logo).fillRect(8, 8, 32, 16, QColor(250, 200, 40));
    QBuffer bytes;
    bytes.open(QIODevice::ReadWrite);
    logo.save(&bytes, "PNG");
    // Saving leaves the position at the end of the buffer, and the picture has to be read from its
    // start.
    bytes.seek(0);
    TPictureItem* item = container.Items.Add();
    // Tags find the picture by this name whatever the case: the cells below write both LOGO and
    // logo.
    item->Name = "logo";
    item->Picture.LoadFromStream(&bytes);
    grid.SetPictureContainer(&container);
    grid.SetColumnHeaders({"", "<b>Lists</b>", "<b>Controls</b>", "<b>Pictures</b>"});
    grid.SetCellEx(1, 1, "<UL><LI>first</LI><LI><b>second</b></LI><UL><LI>nested</LI></UL></UL>");
    grid.SetCellEx(2, 1,
                   "<CONTROL TYPE=\"EDIT\" ID=\"e\" WIDTH=\"70\" VALUE=\"text\"> "
                   "<CONTROL TYPE=\"CHECK\" ID=\"k\" WIDTH=\"16\" VALUE=\"TRUE\"> on");
    grid.SetCellEx(3, 1, "<IMG SRC=\"LOGO\"> from the container");
    grid.SetCellEx(1, 2, "<P ALIGN=\"CENTER\">centred</P><P BGCOLOR=\"clYellow\">yellow line</P>");
    grid.SetCellEx(2, 2,
                   "<CONTROL TYPE=\"COMBO\" ID=\"c\" WIDTH=\"80\" VALUE=\"one\"> "
                   "<CONTROL TYPE=\"BUTTON\" ID=\"b\" WIDTH=\"50\" VALUE=\"Go\">");
    grid.SetCellEx(3, 2, "<IMG SRC=\"IDX:0\"> red <IMG SRC=\"IDX:1\" ALIGN=\"MIDDLE\"> green");
    grid.SetCellEx(3, 3, "<A href=\"x\" title=\"anchor title\">hover <IMG SRC=\"logo\" WIDTH=\"24\"></A>");
    grid.SetHintShowCells(true);
    grid.SetHTMLHint(true);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // The hint is the text of this cell. It mixes a picture from the image list with one from the
    // container, so both sources have to reach the hint window.
    grid.SetCellEx(1, 3,
                   "<b>Hint</b> with a <IMG SRC=\"IDX:1\"> picture<br><font color=\"clRed\">and</font> "
                   "<a href=\"y\">an anchor</a> <IMG SRC=\"LOGO\" WIDTH=\"24\">");
    const TRect rect = grid.CellRect(1, 3);
    const QPoint at(rect.Left + 3, rect.Top + 3);
    QHelpEvent tip(QEvent::ToolTip, at, grid.viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid.viewport(), &tip);
    QVERIFY(grid.HTMLHintWindow()->isVisible());
    // The blue is the background of the container's picture. It is drawn 24 wide instead of 48, so
    // the test asks for some blue pixels and not for a number.
    QCOMPARE(Count(Shot(*grid.HTMLHintWindow()), QColor(30, 70, 190)) > 0, true);
    // With the variable unset or empty the test ends at once. qWait keeps handling events, so the
    // grid can be used while it is up.
    if (!qEnvironmentVariableIsEmpty("KELVRA_HINT_SHOW_MS"))
      QTest::qWait(qEnvironmentVariableIntValue("KELVRA_HINT_SHOW_MS"));
  }
};

QTEST_MAIN(HtmlHintWindowTest)
#include "html_hint_window_test.moc"
