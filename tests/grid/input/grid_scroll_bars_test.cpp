/*
 * Drives a grid through its public setters, synthetic keys, mouse clicks and scroll bar actions,
 * then checks which rows and columns end up in view, which cell is current and how the bars look.
 * The tests build their own grids, so no state passes between them and they can run in any order.
 * Most start with Show_Grid, whose fixed size puts ten rows in view; the expected row numbers rest
 * on that figure. Where Qt delivers a change through the event loop, a check polls up to
 * test_limits::kHung_Ms instead of reading once.
 */
#include <QScrollBar>
#include <QToolTip>
#include <QtTest>

#include "grid/core/zad_irurur_oziz.h"
#include "grid/input/flat_scroll_style.h"
#include "support/hung_limit.h"

namespace {
// A shown grid of `rows` rows of 22 pixels with ten of them in view below
// the fixed row.
void Show_Grid(TZadIrururOziz& grid, int rows, int cols = 5) {
  grid.SetRowCount(rows);
  grid.SetColCount(cols);
  // The height is 244 pixels: 242 for the fixed row and ten rows of 22, and 2 to spare. Changing
  // it shifts the paging and last-row numbers expected further down.
  grid.resize(400, 11 * 22 + 2);
  grid.show();
  // Visibility and geometry of the bars mean something only once the window is on screen, so the
  // helper waits for that before a test reads them.
  QVERIFY(QTest::qWaitForWindowExposed(&grid));
}
}  // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the slot named before that suffix, which then runs once per row.
class GridScrollBarsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void metro_swaps_the_bars_for_thin_indicators() {
    TZadIrururOziz grid;
    Show_Grid(grid, 100);
    QVERIFY(grid.verticalScrollBar()->isVisible());
    grid.SetScrollType(ssMetro);
    // The metro type also changes the ScrollBars property itself, so code that reads it sees
    // ssNone while the indicators stand in for the bars.
    QCOMPARE(grid.ScrollBars(), ssNone);
    QVERIFY(!grid.verticalScrollBar()->isVisible());
    QVERIFY(!grid.horizontalScrollBar()->isVisible());
    TScrollControl* vertical = grid.VertScrollIndicator();
    TScrollControl* horizontal = grid.HorzScrollIndicator();
    QVERIFY(vertical && horizontal);
    QVERIFY(vertical->isVisible() && horizontal->isVisible());
    QCOMPARE(vertical->width(), 6);
    QCOMPARE(horizontal->height(), 6);
    // The strips lie along the right and bottom edges of the cells.
    QCOMPARE(vertical->geometry().right(), grid.viewport()->geometry().right());
    QCOMPARE(horizontal->geometry().bottom(), grid.viewport()->geometry().bottom());

    grid.SetScrollType(ssNormal);
    // Both accessors give null outside the metro type, so callers must test the result and fetch
    // it anew after a change of type.
    QVERIFY(!grid.VertScrollIndicator() && !grid.HorzScrollIndicator());
    QCOMPARE(grid.ScrollBars(), ssBoth);
    QVERIFY(grid.verticalScrollBar()->isVisible());
  }

  void indicator_thumb_pages_and_drags() {
    TZadIrururOziz grid;
    Show_Grid(grid, 1000);
    grid.SetScrollType(ssMetro);
    TScrollControl* vertical = grid.VertScrollIndicator();
    int position = 0, size = 0;
    QVERIFY(vertical->Thumb(position, size));
    // A true share would be 10/1000 of a strip of some 240 pixels, about 2 pixels, so the lower
    // bound of 20 applies.
    QCOMPARE(size, 20);      // 10 of 1000 rows: the shortest thumb
    QCOMPARE(position, 22);  // below the fixed row
    QCOMPARE(grid.VisibleRowCount(), 10);
    // A press below the thumb pages down, never past the last page.
    QTest::mouseClick(vertical, Qt::LeftButton, {}, QPoint(2, position + size + 30));
    // The thumb covers 22 to 42 and the click lands at 72, below it. One page is the ten visible
    // rows, so the top row goes from 1 to 11.
    QCOMPARE(grid.TopRow(), 11);
    // From 985 a full page would give 995, but the last page starts at 1000 - 10 = 990, so this
    // position exercises the clamp.
    grid.SetTopRow(985);
    QVERIFY(vertical->Thumb(position, size));
    // The click goes just below the thumb if the strip has room there, otherwise just above it.
    // The bound checked next holds in either case.
    QTest::mouseClick(vertical, Qt::LeftButton, {},
                      QPoint(2, position + size + 1 < vertical->height() ? position + size + 1 : position - 1));
    QVERIFY(grid.TopRow() <= 990);
    // Dragging the thumb down scrolls by the share of the strip it travels.
    grid.SetTopRow(1);
    // The thumb has moved with the top row, so its place is read again; the press must land inside
    // it to start a drag and not a page step.
    QVERIFY(vertical->Thumb(position, size));
    // The thumb travels only beside the scrolling rows, so the fixed row's height is taken off the
    // strip.
    const int room = vertical->height() - grid.RowHeights(0);
    QTest::mousePress(vertical, Qt::LeftButton, {}, QPoint(2, position + 5));
    // The move is built by hand so that it reports the left button as held, while the button that
    // caused the event is none, as for a real drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(2, position + 5 + room / 10), vertical->mapToGlobal(QPointF(2, 0)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vertical, &move);
    QTest::mouseRelease(vertical, Qt::LeftButton, {}, QPoint(2, position + 5 + room / 10));
    // A tenth of the strip stands for a tenth of 1000 rows, so the top row goes from 1 to about
    // 101. One pixel is worth between four and five rows, which is why the check allows 5.
    QVERIFY(qAbs(grid.TopRow() - 101) <= 5);

    // All rows in view: no thumb.
    grid.SetRowCount(5);
    QVERIFY(!vertical->Thumb(position, size));
    // Outside a string grid the indicator draws and does nothing.
    QWidget plain;
    // Declared after its parent, the control is destroyed first and detaches itself. In the
    // opposite order the parent would try to delete an object on the stack.
    TScrollControl lonely(&plain);
    lonely.resize(6, 200);
    QVERIFY(!lonely.Thumb(position, size));
    QTest::mouseClick(&lonely, Qt::LeftButton, {}, QPoint(2, 100));
  }

  void flat_bars_take_colour_and_width() {
    TZadIrururOziz grid;
    Show_Grid(grid, 100);
    grid.SetScrollColor(0x0000FF);  // red as $00BBGGRR
    grid.SetScrollWidth(11);
    // Colour and width wait for a flat look.
    QVERIFY(!grid.IsFlat());
    // The platform style may itself use 11 pixels, so a width of 11 counts as a failure only when
    // the style's own extent differs.
    QVERIFY(grid.verticalScrollBar()->width() != 11 || grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent) == 11);
    grid.SetScrollType(ssFlat);
    QVERIFY(grid.IsFlat());
    QTRY_COMPARE_WITH_TIMEOUT(grid.verticalScrollBar()->width(), 11, test_limits::kHung_Ms);
    // The same pointer is read again after the later type changes, so the test relies on the bar
    // keeping one style object whose look is switched.
    auto* style = qobject_cast<Flat_Scroll_Style*>(grid.verticalScrollBar()->style());
    QVERIFY(style);
    QCOMPARE(style->Look(), Flat_Look::Flat);
    // The track below the thumb shows the scroll colour.
    const QImage image = grid.verticalScrollBar()->grab().toImage();
    // Column 5 is the middle of the 11 pixel bar. The grid has not been scrolled, so the thumb is
    // at the top and a point 20 pixels above the bottom shows the track.
    QCOMPARE(image.pixelColor(5, image.height() - 20), QColor(Qt::red));
    grid.SetScrollType(ssEncarta);
    QCOMPARE(style->Look(), Flat_Look::Encarta);
    QVERIFY(!grid.verticalScrollBar()->grab().isNull());
    grid.SetScrollType(ssNormal);
    QVERIFY(!grid.IsFlat());
    QCOMPARE(style->Look(), Flat_Look::Regular);
    // Leaving the flat look must also give up the custom width of 11, although ScrollWidth was not
    // reset.
    QTRY_COMPARE_WITH_TIMEOUT(grid.verticalScrollBar()->width(), grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent), test_limits::kHung_Ms);
  }

  void bars_shown_by_scroll_bars_and_always() {
    TZadIrururOziz grid;
    Show_Grid(grid, 5);
    QVERIFY(!grid.verticalScrollBar()->isVisible());  // everything fits
    grid.SetScrollBarAlways(saVert);
    QCOMPARE(grid.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QVERIFY(grid.verticalScrollBar()->isVisible());
    // With five rows there is nothing to scroll: the policy keeps the bar on screen, and disabling
    // it shows that it has no range.
    QVERIFY(!grid.verticalScrollBar()->isEnabled());
    grid.SetRowCount(100);
    QVERIFY(grid.verticalScrollBar()->isEnabled());
    grid.SetRowCount(5);
    QVERIFY(!grid.verticalScrollBar()->isEnabled());
    grid.SetScrollBarAlways(saNone);
    QVERIFY(!grid.verticalScrollBar()->isVisible());
    grid.SetRowCount(100);
    // The always setting is back at saNone, so with 100 rows the bar would show by need. Its
    // absence comes from ScrollBars alone.
    grid.SetScrollBars(ssHorizontal);
    QCOMPARE(grid.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(!grid.verticalScrollBar()->isVisible());
    grid.SetScrollBars(ssBoth);
    QVERIFY(grid.verticalScrollBar()->isVisible());
  }

  // A bar always shown follows a resize of the grid: usable while rows are
  // out of view, greyed once every row fits.
  void always_shown_bar_follows_a_resize() {
    TZadIrururOziz grid;
    Show_Grid(grid, 20);
    grid.SetScrollBarAlways(saVert);
    QVERIFY(grid.verticalScrollBar()->isEnabled());
    // 660 pixels hold all 20 rows, which need 440. The later height of 176 holds fewer than eight
    // rows below the fixed one, so the bar must come back to life.
    grid.resize(400, 30 * 22);
    QTRY_VERIFY_WITH_TIMEOUT(!grid.verticalScrollBar()->isEnabled(), test_limits::kHung_Ms);
    grid.resize(400, 8 * 22);
    QTRY_VERIFY_WITH_TIMEOUT(grid.verticalScrollBar()->isEnabled(), test_limits::kHung_Ms);
  }

  void proportional_thumb_follows_the_pixels_in_view() {
    TZadIrururOziz grid;
    Show_Grid(grid, 100);
    const int row_page = grid.verticalScrollBar()->pageStep();
    QCOMPARE(row_page, 10);
    grid.SetScrollProportional(true);
    // Rows of one height: the visible share of pixels is that of rows.
    QVERIFY(qAbs(grid.verticalScrollBar()->pageStep() - row_page) <= 1);
    // Tall rows below the first page: ten rows in view are a far smaller
    // share of the pixels.
    grid.SetScrollLock(true);
    // Rows 20 to 99 now take 16000 pixels and rows 1 to 19 take 418. The 220 pixels in view are
    // about 1.3 percent of that, against roughly 10 percent when counted by rows.
    for (int r = 20; r < 100; ++r) grid.SetRowHeights(r, 200);
    QVERIFY(qAbs(grid.verticalScrollBar()->pageStep() - row_page) <= 1);  // locked
    grid.SetScrollLock(false);
    // Asks for the new page outright after unlocking, so the check does not depend on whether
    // releasing the lock recalculates it.
    grid.UpdateProportionalScrollV();
    QVERIFY(grid.verticalScrollBar()->pageStep() < row_page / 2);
    // Scrolling keeps the proportional page.
    const int page = grid.verticalScrollBar()->pageStep();
    // Rows 3 to 12 are all 22 pixels high like those of the first page, so the pixels in view, and
    // with them the page, must not change.
    grid.SetTopRow(3);
    QCOMPARE(grid.verticalScrollBar()->pageStep(), page);
    grid.SetScrollProportional(false);
    QCOMPARE(grid.verticalScrollBar()->pageStep(), grid.VisibleRowCount());

    // Everything in view: the range is left alone.
    TZadIrururOziz small;
    Show_Grid(small, 5);
    const int before = small.verticalScrollBar()->pageStep();
    small.SetScrollProportional(true);
    QCOMPARE(small.verticalScrollBar()->pageStep(), before);
  }

  void thumb_tracking_follows_scroll_synch() {
    TZadIrururOziz grid;
    Show_Grid(grid, 100);
    QVERIFY(!grid.verticalScrollBar()->hasTracking());
    grid.SetScrollSynch(true);
    QVERIFY(grid.verticalScrollBar()->hasTracking());
    QVERIFY(grid.horizontalScrollBar()->hasTracking());
    // Dragging the thumb with synchronised scrolling moves the rows at once.
    grid.verticalScrollBar()->setSliderDown(true);
    // With the slider held down this acts as a drag. Qt changes the bar's value at once when
    // tracking is on, and the value is the top row's number.
    grid.verticalScrollBar()->setSliderPosition(40);
    QCOMPARE(grid.TopRow(), 40);
    grid.verticalScrollBar()->setSliderDown(false);
    grid.SetScrollSynch(false);
    grid.verticalScrollBar()->setSliderDown(true);
    grid.verticalScrollBar()->setSliderPosition(60);
    QCOMPARE(grid.TopRow(), 40);  // waits for the release
    // Without tracking Qt keeps the dragged position aside and makes it the value on release,
    // which is when the rows move to 60.
    grid.verticalScrollBar()->setSliderDown(false);
    QCOMPARE(grid.TopRow(), 60);
  }

  void thumb_hint_names_the_row_only_for_its_bar() {
    TZadIrururOziz grid;
    // Twenty columns give the horizontal bar a range, so that its slider can be moved to 3 below.
    Show_Grid(grid, 100, 20);
    grid.SetScrollHints(shVertical);
    QScrollBar* vertical = grid.verticalScrollBar();
    vertical->setSliderDown(true);
    vertical->setSliderPosition(40);
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), test_limits::kHung_Ms);
    QCOMPARE(QToolTip::text(), QStringLiteral("Row : 40"));
    vertical->setSliderDown(false);
    QToolTip::hideText();
    // The row hint must be gone before the other bar is dragged, or the final check would see the
    // old one.
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), test_limits::kHung_Ms);
    QScrollBar* horizontal = grid.horizontalScrollBar();
    horizontal->setSliderDown(true);
    horizontal->setSliderPosition(3);
    // That no hint appears cannot be polled for, so a short fixed wait gives a wrong one time to
    // show.
    QTest::qWait(50);
    QVERIFY(!QToolTip::isVisible());
    horizontal->setSliderDown(false);
  }

  void screen_points_to_cells() {
    TZadIrururOziz grid;
    Show_Grid(grid, 100);
    grid.SetTopRow(20);
    // The rectangle is in viewport coordinates, hence the mapping to the screen through the
    // viewport and not through the grid.
    const TRect rect = grid.PlatformCellRect(2, 23);
    int c = 0, r = 0;
    grid.ScreenToCell(grid.viewport()->mapToGlobal(QPoint(rect.Left + 3, rect.Top + 3)), c, r);
    QCOMPARE(QPoint(c, r), QPoint(2, 23));
    grid.ScreenToCell(grid.viewport()->mapToGlobal(QPoint(1, 1)), c, r);
    QCOMPARE(QPoint(c, r), QPoint(0, 0));
    // Five pixels left of the viewport is no cell, and both outputs are set to -1, overwriting the
    // 0, 0 of the call before.
    grid.ScreenToCell(grid.viewport()->mapToGlobal(QPoint(-5, 10)), c, r);
    QCOMPARE(QPoint(c, r), QPoint(-1, -1));
  }

  void sizing_borders_data() {
    QTest::addColumn<uint>("options");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("border");
    // Columns 64 wide, rows 22 high; one fixed row and column.
    const uint both = goColSizing | goRowSizing;
    // Columns 1 and 2 meet at x = 128. This point, 126, and the next one, 130, test both sides of
    // the same border.
    QTest::newRow("header, right edge of column 1") << both << QPoint(64 + 62, 10) << true;
    QTest::newRow("header, left edge of column 2") << both << QPoint(128 + 2, 10) << true;
    QTest::newRow("header, middle of a column") << both << QPoint(96, 10) << false;
    QTest::newRow("header, column sizing off") << uint(goRowSizing) << QPoint(64 + 62, 10) << false;
    // At y = 30 the point is in row 1, which spans 22 to 43. Column borders are taken only in the
    // fixed row.
    QTest::newRow("data row, column edge") << both << QPoint(64 + 62, 30) << false;
    // Column 0 has no column to its left that a drag here could size, so being near an edge is not
    // enough.
    QTest::newRow("grid's own left edge") << both << QPoint(1, 10) << false;
    // Row 1 ends at y = 43, so this is its last pixel. The next row of the table probes 47, just
    // inside row 2.
    QTest::newRow("fixed column, bottom of row 1") << both << QPoint(20, 22 + 21) << true;
    QTest::newRow("fixed column, top of row 2") << both << QPoint(20, 44 + 3) << true;
    QTest::newRow("fixed column, middle of a row") << both << QPoint(20, 33) << false;
    QTest::newRow("fixed column, row sizing off") << uint(goColSizing) << QPoint(20, 43) << false;
    // Five columns of 64 end at x = 320, so 390 is past the last cell.
    QTest::newRow("outside the cells") << both << QPoint(390, 10) << false;
  }

  void sizing_borders() {
    QFETCH(uint, options);
    QFETCH(QPoint, at);
    QFETCH(bool, border);
    TZadIrururOziz grid;
    Show_Grid(grid, 10);
    // The points in the table assume this width, so it is set here and not left to the default.
    grid.SetDefaultColWidth(64);
    grid.SetOptions(options);
    QCOMPARE(grid.SizingBorderAt(at.x(), at.y()), border);
  }

  void last_row_scrolls_clear_of_the_search_panel() {
    TZadIrururOziz grid;
    Show_Grid(grid, 30);
    grid.SearchFooter().SetVisible(true);
    QCOMPARE(grid.SearchPanelHeight(), 32);
    QVERIFY(!grid.LastRowClearOfSearchFooter());
    // The lowest y at which the last row may end: the top of the 32 pixel panel, with 2 pixels of
    // tolerance.
    const int limit = grid.viewport()->height() - 32 + 2;
    // Down to the last row: it ends above the panel.
    grid.FocusCell(1, 27);
    // Two presses reach row 29 from 27. The other three press on at the last row, which must
    // neither move nor bring it back under the panel.
    for (int i = 0; i < 5; ++i) QTest::keyClick(&grid, Qt::Key_Down);
    QCOMPARE(grid.Row(), 29);
    QVERIFY(grid.PlatformCellRect(1, 29).Bottom <= limit);
    QVERIFY(grid.LastRowClearOfSearchFooter());
    // The thumb reaches that far too.
    grid.SetTopRow(1);
    // The bar's maximum has to allow for the panel as well, or dragging to the end would leave the
    // last row covered.
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    QVERIFY(grid.PlatformCellRect(1, 29).Bottom <= limit);
    // A cell brought into view clears the panel.
    grid.SetTopRow(1);
    grid.ScrollInView(1, 29);
    QVERIFY(grid.UnclippedCellRect(1, 29).Bottom <= grid.viewport()->height() - 32);
    // End on the last row keeps it clear as well.
    grid.SetTopRow(1);
    grid.FocusCell(1, 29);
    QTest::keyClick(&grid, Qt::Key_End);
    // End may change the column, so the rectangle is asked for at the current one.
    QVERIFY(grid.UnclippedCellRect(grid.Col(), 29).Bottom <= limit);
  }

  void search_panel_scrolling_ends_in_a_tiny_grid() {
    // The panel is higher than the cells: every loop must end.
    TZadIrururOziz grid;
    grid.SetRowCount(30);
    // The fixed row and the panel need 22 + 32 = 54 pixels, more than the 40 given, so no scroll
    // position can show the last row clear of the panel.
    grid.resize(200, 40);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.SearchFooter().SetVisible(true);
    grid.ScrollLastRowAboveSearchFooter();
    grid.ScrollInView(1, 29);
    grid.FocusCell(1, 29);
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_PageDown);
    QCOMPARE(grid.Row(), 29);
  }

  void move_scroll_only_keys_data() {
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("new_top");
    // 100 rows, 10 in view; the highest top row is 90.
    QTest::newRow("page up") << 30 << int(Qt::Key_PageUp) << 20;
    // A full page up from 8 would give -2; the result stops at 1, the first row below the fixed
    // one.
    QTest::newRow("page up near the top") << 8 << int(Qt::Key_PageUp) << 1;
    QTest::newRow("page down") << 30 << int(Qt::Key_PageDown) << 40;
    QTest::newRow("end") << 30 << int(Qt::Key_End) << 90;
    QTest::newRow("home") << 30 << int(Qt::Key_Home) << 1;
    QTest::newRow("up") << 30 << int(Qt::Key_Up) << 29;
    QTest::newRow("up at the top") << 1 << int(Qt::Key_Up) << 1;
    QTest::newRow("down") << 30 << int(Qt::Key_Down) << 31;
    QTest::newRow("down on the last page") << 90 << int(Qt::Key_Down) << 90;
  }

  void move_scroll_only_keys() {
    QFETCH(int, top);
    QFETCH(int, key);
    QFETCH(int, new_top);
    TZadIrururOziz grid;
    Show_Grid(grid, 100);
    grid.Navigation().SetMoveScrollOnly(true);
    grid.FocusCell(2, 35);
    // Set after FocusCell, which may scroll by itself, so that the table's top row is the one in
    // force when the key arrives. Row 35 is out of view for some of them.
    grid.SetTopRow(top);
    QTest::keyClick(&grid, Qt::Key(key));
    QCOMPARE(grid.TopRow(), new_top);
    QCOMPARE(QPoint(grid.Col(), grid.Row()), QPoint(2, 35));  // the current cell stays
  }

  void row_select_arrows_scroll_columns() {
    TZadIrururOziz grid;
    Show_Grid(grid, 100, 20);
    grid.SetOptions(grid.Options() | goRowSelect);
    grid.FocusCell(1, 5);
    QCOMPARE(grid.LeftCol(), 1);
    // LeftRightRowSelect (the default): Ctrl+Right scrolls one column.
    QTest::keyClick(&grid, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(grid.LeftCol(), 2);
    QTest::keyClick(&grid, Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(grid.LeftCol(), 1);
    QTest::keyClick(&grid, Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(grid.LeftCol(), 1);  // not into the fixed column
    // With the option off the plain arrow scrolls a column, without Ctrl, and the current row
    // stays at 5.
    grid.Navigation().SetLeftRightRowSelect(false);
    QTest::keyClick(&grid, Qt::Key_Right);
    QCOMPARE(grid.LeftCol(), 2);
    QCOMPARE(grid.Row(), 5);
    // Keeping the horizontal scroll: moving between rows leaves it.
    grid.Navigation().SetKeepHorizScroll(true);
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_PageDown);
    // Down goes from row 5 to 6, and PageDown adds one page of visible rows.
    QCOMPARE(grid.Row(), 6 + grid.VisibleRowCount());
    QCOMPARE(grid.LeftCol(), 2);
  }

  void auto_append_keeps_fixed_footers_at_the_bottom() {
    TZadIrururOziz grid;
    grid.SetRowCount(5);
    // Row 4 becomes the footer, which leaves row 3 as the last data row and the place where Down
    // appends.
    grid.SetFixedFooters(1);
    grid.SetCellEx(1, 3, "last");
    grid.SetCellEx(1, 4, "Total");
    grid.Navigation().SetAppendOnArrowDown(true);
    int added = -1;
    grid.OnAutoAddRow = [&](TZadIrururOziz*, int ARow) { added = ARow; };
    grid.FocusCell(1, 3);
    QTest::keyClick(&grid, Qt::Key_Down);
    QCOMPARE(grid.RowCount(), 6);
    // The new row takes index 4, in front of the footer, and pushes "Total" from 4 to 5. The
    // handler gets the index of the new row.
    QCOMPARE(added, 4);
    QCOMPARE(grid.Row(), 4);
    QCOMPARE(grid.GetCellEx(1, 3), QString("last"));
    QCOMPARE(grid.GetCellEx(1, 4), QString());
    QCOMPARE(grid.GetCellEx(1, 5), QString("Total"));
    // A refusal leaves the grid as it was.
    grid.OnCanAddRow = [](TZadIrururOziz*, bool& can) { can = false; };
    // Row 4 is now the last data row, so this press would append again if the handler did not
    // refuse.
    QTest::keyClick(&grid, Qt::Key_Down);
    QCOMPARE(grid.RowCount(), 6);
  }

  void keys_report_the_selection_they_change() {
    TZadIrururOziz grid;
    Show_Grid(grid, 20);
    QList<QRect> reports;
    // The QRect is built from two corner points, so both corners are inclusive and a single cell
    // has equal ones.
    grid.OnSelectionChanged = [&](TZadIrururOziz*, int l, int t, int r, int b) {
      reports << QRect(QPoint(l, t), QPoint(r, b));
    };
    grid.FocusCell(1, 1);
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
    // Down reports the one cell (1, 2); Shift+Down keeps that as the anchor and extends to row 3.
    // The focus call before them adds no entry.
    QCOMPARE(reports, (QList<QRect>{QRect(QPoint(1, 2), QPoint(1, 2)), QRect(QPoint(1, 2), QPoint(1, 3))}));
    // A key that only scrolls reports nothing.
    reports.clear();
    grid.Navigation().SetMoveScrollOnly(true);
    QTest::keyClick(&grid, Qt::Key_PageDown);
    QVERIFY(reports.isEmpty());
  }

  void edit_cell_opens_the_editor_there() {
    TZadIrururOziz grid;
    Show_Grid(grid, 20);
    grid.SetOptions(grid.Options() | goEditing);
    grid.SetCellEx(2, 15, "meter");
    grid.EditCell(2, 15);
    QCOMPARE(QPoint(grid.Col(), grid.Row()), QPoint(2, 15));
    QVERIFY(grid.EditorMode());
    // Row 15 starts out below the ten rows in view, so a rectangle that is not empty shows that
    // EditCell scrolled to it.
    QVERIFY(!grid.PlatformCellRect(2, 15).Is_Empty());
  }

  void home_and_end_edges() {
    TZadIrururOziz grid;
    Show_Grid(grid, 30);
    grid.SetFixedFooters(1);
    grid.Navigation().SetHomeEndKey(heFirstLastRow);
    grid.FocusCell(2, 5);
    QTest::keyClick(&grid, Qt::Key_End);
    QCOMPARE(grid.Row(), 28);                              // the last data row
    QCOMPARE(grid.TopRow(), 30 - grid.VisibleRowCount());  // with the footer in view
    // Ctrl+Home lands on the first cell the Tab key could reach.
    grid.Navigation().SetHomeEndKey(heFirstLastColumn);
    // The handler receives the row before the column. It fixes only cell (1, 1), so Ctrl+Home has
    // to go on to column 2 of the same row.
    grid.OnIsFixedCell = [](TZadIrururOziz*, int ARow, int ACol, bool& Value) {
      if (ARow == 1 && ACol == 1) Value = true;
    };
    QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(QPoint(grid.Col(), grid.Row()), QPoint(2, 1));
  }

  void insert_after_a_row_below_hidden_ones() {
    // Display row 2 stands for real row 5 while real rows 2 to 4 are hidden.
    TZadIrururOziz grid;
    for (int r = 1; r < 10; ++r) grid.SetCellEx(1, r, QString("r%1").arg(r));
    grid.HideRows(2, 4);
    QCOMPARE(grid.RealRowIndex(2), 5);
    grid.Navigation().SetAllowInsertRow(true);
    grid.Navigation().SetInsertPosition(pInsertAfter);
    int inserted = -1;
    grid.OnAutoInsertRow = [&](TZadIrururOziz*, int ARow) { inserted = ARow; };
    grid.FocusCell(1, 2);
    QTest::keyClick(&grid, Qt::Key_Insert);
    // The event reports the real row: the one after real row 5 is 6. With three rows hidden that
    // is display row 3, and the old real row 6, now 7, shows as display row 4.
    QCOMPARE(inserted, 6);
    QCOMPARE(grid.Row(), 3);
    QCOMPARE(grid.GetCellEx(1, 3), QString());
    QCOMPARE(grid.GetCellEx(1, 4), QString("r6"));
    QCOMPARE(grid.NumHiddenRows(), 3);  // the hidden rows stay hidden
    QVERIFY(grid.GridModified());
  }

  void scrolling_the_edited_column_out_closes_the_editor() {
    TZadIrururOziz grid;
    Show_Grid(grid, 20, 20);
    grid.SetFixedCols(0);
    // No fixed columns and a left column of 0 put the edited column 2 exactly two single steps
    // from the left edge.
    grid.SetLeftCol(0);
    grid.SetOptions(grid.Options() | goEditing);
    grid.EditCell(2, 3);
    QVERIFY(grid.EditorMode());
    grid.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QVERIFY(grid.EditorMode());  // column 2 is still right of the left edge
    grid.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // The editor closes as soon as its column becomes the leftmost one, as the left column of 2
    // below confirms, and not only once it has left the view.
    QVERIFY(!grid.EditorMode());
    QCOMPARE(grid.LeftCol(), 2);
  }

  void select_all_starts_at_the_first_tab_column() {
    struct Narrow : TZadIrururOziz {
      // This hook can trim a selection made by key before it is applied. The bottom of 3 in the
      // result proves that Ctrl+A passes through it.
      void AdjustKeySelection(TGridRect& Selection) override { Selection.Bottom = 3; }
    } grid;
    grid.SetOptions(grid.Options() | goRangeSelect);
    QTest::keyClick(&grid, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(grid.Selection(), (TGridRect{1, 1, 4, 3}));
  }
};

// Supplies main with a QApplication, which widgets need. The include after it brings in the
// meta-object code that moc makes for a Q_OBJECT class declared in a source file.
QTEST_MAIN(GridScrollBarsTest)
#include "grid_scroll_bars_test.moc"
