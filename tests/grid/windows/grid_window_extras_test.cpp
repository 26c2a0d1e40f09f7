// The grid's window extras as a user meets them: the focus frame around the
// edited cell, the border over the frame, balloons over cells, the search
// panel's set-up, the drag picture, listeners, dispatchers and the version.
#include <QtTest>

#include "grid/controls/grid_button.h"
#include "grid/controls/grid_check_box.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid/windows/balloon_window.h"
#include "grid/windows/grid_focus_window.h"
#include "grid/windows/no_active_form.h"
#include "grid/windows/search_panel.h"
#include "support/hung_limit.h"

namespace {

// A shown 6 x 6 grid with editing on; data cells 64 x 22.
struct Shown_Grid {
  // The grid is a child of the form, so the form deletes it. The form must stay declared first,
  // because members are built in this order and the grid takes its address.
  QWidget form;
  TZadIrururOziz* grid = new TZadIrururOziz(&form);
  Shown_Grid() {
    // The cells take about 6 x 64 = 384 by 6 x 22 = 132 pixels, well inside the grid's 560 x 360.
    // The cells the tests point at are therefore in view without scrolling.
    form.resize(600, 400);
    grid->setGeometry(10, 10, 560, 360);
    grid->SetColCount(6);
    grid->SetRowCount(6);
    grid->SetDefaultColWidth(64);
    grid->SetGridDefaultRowHeight(22);
    // Editing is added to the options the grid already has. Without it F2 would open no editor,
    // and the focus frame tests depend on one.
    grid->SetOptions(grid->Options() | goEditing);
    form.show();
    // The tests map cells to screen positions and send mouse moves, so the window has to be on the
    // screen before they begin.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
  }
};

// Keeps what the grid tells it, in order, as points of column and row. The grid is given its
// address, so a spy must be unregistered before it goes out of scope.
struct Selection_Spy : ITZadIrururOzizSelect {
  QList<QPoint> told;
  void CellSelecting(int ACol, int ARow) override { told << QPoint(ACol, ARow); }
};

}  // namespace

// QtTest runs each private slot as a test, and a slot whose name ends in _data fills the table for
// the slot named without that ending. The tests build their own grids and share nothing but
// FocusHelperGrid(), which belongs to the class and not to one grid. The two tests that show a
// focus frame therefore check at their end that it is null again.
class GridWindowExtrasTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Follows the frame through one edit: F2 opens the editor and shows the frame, moving the form
  // carries it along, and Escape closes both. The frame is a window of its own, so its position is
  // compared in screen coordinates.
  void focus_frame_rings_the_edited_cell_and_follows_it() {
    Shown_Grid g;
    TZadIrururOziz& grid = *g.grid;
    grid.FocusHelper().SetEnabled(true);
    grid.FocusCell(2, 3);
    const TRect cell = grid.CellRect(2, 3);
    // The sizes and mask points below are worked out from a cell of exactly 64 x 22.
    QCOMPARE(QSize(cell.Width(), cell.Height()), QSize(64, 22));
    QTest::keyClick(&grid, Qt::Key_F2);
    QVERIFY(grid.EditorMode());
    TGridFocusWindow* frame = grid.FocusWindow();
    QVERIFY(frame && frame->isVisible());
    QCOMPARE(TZadIrururOziz::FocusHelperGrid(), &grid);
    // 4 + 64 + 5 = 73 wide and 4 + 22 + 5 = 31 high.
    QCOMPARE(frame->size(), QSize(73, 31));
    QCOMPARE(frame->pos(), grid.viewport()->mapToGlobal(QPoint(cell.Left, cell.Top)) - QPoint(4, 4));
    // A ring: 4 pixels left and above, 5 right and below, a hole over the cell.
    QVERIFY(frame->mask().contains(QPoint(1, 1)));
    QVERIFY(frame->mask().contains(QPoint(70, 28)));
    // The hole covers x from 4 to 4 + 64 - 1 = 67 and y from 4 to 4 + 22 - 1 = 25. Its first and
    // last pixels are tested, then x = 68, the first pixel of the ring to the right.
    QVERIFY(!frame->mask().contains(QPoint(4, 4)));
    QVERIFY(!frame->mask().contains(QPoint(67, 25)));
    QVERIFY(frame->mask().contains(QPoint(68, 25)));

    // The frame moves with the window.
    const QPoint before = frame->pos();
    g.form.move(g.form.pos() + QPoint(30, 20));
    // The window system may report the move later, so both sides are worked out again until they
    // agree.
    QTRY_COMPARE_WITH_TIMEOUT(frame->pos(), grid.viewport()->mapToGlobal(QPoint(cell.Left, cell.Top)) - QPoint(4, 4), test_limits::kHung_Ms);
    // Had the form not moved at all, the comparison above would hold at once. This proves that the
    // frame really went somewhere.
    QVERIFY(frame->pos() != before);

    // Closing the editor takes the frame away and ends the following.
    QTest::keyClick(grid.InplaceEditor(), Qt::Key_Escape);
    // Escape goes to the in-place editor, which has the keyboard while a cell is edited.
    QVERIFY(!grid.EditorMode());
    QVERIFY(!frame->isVisible());
    QCOMPARE(TZadIrururOziz::FocusHelperGrid(), nullptr);
  }

  void no_focus_frame_unless_enabled() {
    Shown_Grid g;
    g.grid->FocusCell(1, 1);
    QTest::keyClick(g.grid, Qt::Key_F2);
    QVERIFY(g.grid->EditorMode());
    // With the helper left disabled, the grid may have no frame window or a hidden one; either is
    // right.
    QVERIFY(!g.grid->FocusWindow() || !g.grid->FocusWindow()->isVisible());
  }

  // Calls ShowFocusHelper directly, without an editor. The second grid takes over the shared place
  // from the first, and hiding its frame leaves no grid there.
  void one_grid_shows_the_frame_at_a_time() {
    Shown_Grid a, b;
    a.grid->ShowFocusHelper(a.grid->CellRect(1, 1));
    b.grid->ShowFocusHelper(b.grid->CellRect(1, 1));
    QCOMPARE(TZadIrururOziz::FocusHelperGrid(), b.grid);
    b.grid->HideFocusHelper();
    QCOMPARE(TZadIrururOziz::FocusHelperGrid(), nullptr);
  }

  // The table for the test below: the ending _data belongs to QtTest's naming, not to the
  // sentence. The enum values travel as int and are cast back in the test.
  void border_is_drawn_only_for_a_single_border_without_flat_data() {
    QTest::addColumn<bool>("flat");
    QTest::addColumn<int>("border");
    QTest::addColumn<int>("look");
    QTest::addColumn<bool>("drawn");
    // The last three rows each change one thing of this one (flat, border style or look), so each
    // shows that this alone stops the drawing.
    QTest::newRow("xp") << false << int(bsSingle) << int(glXP) << true;
    QTest::newRow("office") << false << int(bsSingle) << int(glOffice2007) << true;
    QTest::newRow("flat") << true << int(bsSingle) << int(glXP) << false;
    QTest::newRow("no border") << false << int(bsNone) << int(glXP) << false;
    QTest::newRow("classic look") << false << int(bsSingle) << int(glClassic) << false;
  }
  void border_is_drawn_only_for_a_single_border_without_flat() {
    QFETCH(bool, flat);
    QFETCH(int, border);
    QFETCH(int, look);
    QFETCH(bool, drawn);
    QWidget parent;
    parent.resize(300, 200);
    auto* grid = new TZadIrururOziz(&parent);
    grid->setGeometry(0, 0, 200, 150);
    grid->SetLook(TGridLook(look));
    grid->SetFlat(flat);
    grid->SetBorderStyle(TBorderStyle(border));
    // The colour value holds red in its lowest byte and blue in its highest, the reverse of the
    // usual RGB order.
    grid->SetBorderColor(0x0000FF);  // red
    const QImage image = grid->grab().toImage();
    const QColor red(255, 0, 0);
    // The border lies one pixel in from the edge: x = 1 at the left, and y = 148 at the bottom of
    // a grid 150 high. The outermost pixel, x = 0, is not red in any row of the table.
    QCOMPARE(image.pixelColor(1, 75) == red, drawn);
    QCOMPARE(image.pixelColor(100, 148) == red, drawn);
    QVERIFY(image.pixelColor(0, 75) != red);
  }

  // CellBalloonTip is asked directly, so neither a shown window nor a mouse is needed. It returns
  // whether the cell has a tip and fills in title, text and icon.
  void balloon_texts_are_cut_and_cleaned() {
    TZadIrururOziz grid;
    grid.Balloon().SetEnable(true);
    QString title, text;
    int icon = -1;
    grid.SetCellEx(1, 1, QString(3000, 'x'));
    QVERIFY(grid.CellBalloonTip(1, 1, title, text, icon));
    // The limit includes the dots: 3000 characters become 2045 and "...", 2048 in all.
    QCOMPARE(text.size(), 2048);
    QVERIFY(text.endsWith("x..."));
    // A tip made from the cell's text has a single blank as its title, not an empty string.
    QCOMPARE(title, QString(" "));
    QCOMPARE(grid.LastBalloonPos(), (TGridCoord{1, 1}));

    grid.SetCellEx(2, 1, "\r\n\tfirst\tsecond");
    QVERIFY(grid.CellBalloonTip(2, 1, title, text, icon));
    // Line breaks and tabs at the start are dropped, while the tab between the words becomes a
    // blank.
    QCOMPARE(text, QString("first second"));
    grid.SetCellEx(3, 1, "<b>bold</b> text");
    QVERIFY(grid.CellBalloonTip(3, 1, title, text, icon));
    QCOMPARE(text, QString("bold text"));

    // A balloon of the cell's own gives title, text and icon.
    grid.AddBalloon(4, 1, "Valve", "Closed since May", biWarning);
    QVERIFY(grid.CellBalloonTip(4, 1, title, text, icon));
    QCOMPARE(title, QString("Valve"));
    QCOMPARE(text, QString("Closed since May"));
    QCOMPARE(icon, int(biWarning));

    // What the handler gives is held to the same limits.
    grid.OnCellBalloon = [](TZadIrururOziz*, int, int, QString& t, QString& s, int& i) {
      // Both are too long on purpose: the title of 150 is cut to 97 + 3 = 100 characters, the text
      // of 5000 to 2045 + 3 = 2048.
      t = QString(150, 'T');
      s = QString(5000, 'y');
      i = 2;
    };
    QVERIFY(grid.CellBalloonTip(1, 2, title, text, icon));
    QCOMPARE(text, QString(2045, 'y') + "...");
    QCOMPARE(title, QString(97, 'T') + "...");
    QCOMPARE(icon, 2);

    grid.Balloon().SetEnable(false);
    // The cell still has its text and the handler is still set, so the switch alone decides here.
    QVERIFY(!grid.CellBalloonTip(1, 1, title, text, icon));
  }

  // The settings are made before the balloon is enabled, as enabling creates the window and hands
  // them over. Calling BalloonInit again must keep that window.
  void balloon_window_is_made_once_with_the_settings() {
    TZadIrururOziz grid;
    grid.Balloon().SetInitialDelay(-1);
    grid.Balloon().SetAutoHideDelay(900);
    grid.Balloon().SetTransparency(55);
    grid.Balloon().SetEnable(true);
    TBalloonWindow* balloon = grid.BalloonWindow();
    QVERIFY(balloon);
    grid.BalloonInit();
    QCOMPARE(grid.BalloonWindow(), balloon);
    QCOMPARE(grid.findChildren<TBalloonWindow*>().size(), 1);
    // A negative delay stands for the default one.
    QCOMPARE(balloon->InitialDelay(), TBalloonWindow::Default_Initial_Delay);
    QCOMPARE(balloon->AutoHideDelay(), 900);
    // Transparency counts the other way round from alpha: 255 - 55 = 200.
    QCOMPARE(balloon->Alpha(), uint8_t(200));
    QCOMPARE(balloon->Title(), QString("ToolTipText"));

    // Off and on again: still one window.
    grid.Balloon().SetEnable(false);
    QVERIFY(!grid.BalloonWindow());
    grid.Balloon().SetEnable(true);
    // Counting the grid's children would also find an old window left behind by switching off.
    QCOMPARE(grid.findChildren<TBalloonWindow*>().size(), 1);
    QCOMPARE(grid.BalloonWindow()->Alpha(), uint8_t(200));
  }

  // SetBalloon copies the settings in without creating a window, even when they are enabled. The
  // window comes when the grid is first shown or, for a grid that is not shown, with Loaded().
  void balloons_copied_in_start_when_the_grid_shows() {
    TBalloonSettings settings;
    settings.SetEnable(true);
    QWidget form;
    auto* grid = new TZadIrururOziz(&form);
    grid->SetBalloon(settings);  // no notice
    QVERIFY(!grid->BalloonWindow());
    form.show();
    QVERIFY(grid->BalloonWindow());
    TZadIrururOziz loaded;
    loaded.SetBalloon(settings);
    loaded.Loaded();
    QVERIFY(loaded.BalloonWindow());
  }

  void balloon_shows_over_a_resting_mouse() {
    Shown_Grid g;
    TZadIrururOziz& grid = *g.grid;
    grid.SetCellEx(2, 2, "Meter 17\tfine");
    // A delay of 10 ms keeps the wait for the balloon short.
    grid.Balloon().SetInitialDelay(10);
    grid.Balloon().SetEnable(true);
    const TRect cell = grid.CellRect(2, 2);
    QTest::mouseMove(grid.viewport(), QPoint(cell.Left + 5, cell.Top + 5));
    QTRY_VERIFY_WITH_TIMEOUT(grid.BalloonWindow()->isVisible(), test_limits::kHung_Ms);
    QCOMPARE(grid.BalloonWindow()->Text(), QString("Meter 17 fine"));
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, QPoint(cell.Left + 5, cell.Top + 5));
    // Checked without waiting: the press itself must hide the balloon.
    QVERIFY(!grid.BalloonWindow()->isVisible());
  }

  void search_panel_layout_data() {
    QTest::addColumn<bool>("highlight");
    QTest::addColumn<int>("matchCaseLeft");
    // The backward button ends at 235 + 90 = 325, and a gap of 5 gives 330. A shown highlight
    // button pushes the check box 95 further, to 425.
    QTest::newRow("highlight shown") << true << 425;
    QTest::newRow("highlight hidden") << false << 330;
  }
  void search_panel_layout() {
    QFETCH(bool, highlight);
    QFETCH(int, matchCaseLeft);
    Shown_Grid g;
    TZadIrururOziz& grid = *g.grid;
    TSearchPanel* panel = grid.SearchPanel();
    QVERIFY(panel);
    // The panel exists from the start, hidden and with height 0; SearchFooter's settings reach it
    // from there.
    QCOMPARE(panel->height(), 0);
    QVERIFY(!panel->isVisible());
    grid.SearchFooter().SetShowHighLight(highlight);
    grid.SearchFooter().SetFindNextCaption("Next");
    grid.SearchFooter().SetHintFindNext("Find the next match");
    grid.SearchFooter().SetMatchCaseCaption("Case");
    grid.SearchFooter().SetColor(0xFFFFFF);
    grid.SearchFooter().SetColorTo(0xC0C0C0);
    grid.SearchFooter().SetVisible(true);
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->height(), 32);
    const QRect cells = grid.viewport()->geometry();
    // The panel covers the lowest 32 pixels of the cell area instead of making that area smaller.
    QCOMPARE(panel->geometry().bottom(), cells.bottom());
    QCOMPARE(panel->width(), cells.width());
    QCOMPARE(panel->MatchCase()->x(), matchCaseLeft);
    QCOMPARE(panel->MatchCase()->height(), 18);
    QCOMPARE(panel->ForwardButton()->height(), 23);
    // A control that is switched off is given height 0, as the match case box is further down.
    QCOMPARE(panel->HiliteButton()->height(), highlight ? 23 : 0);
    QCOMPARE(panel->ForwardButton()->Caption(), QString("Next"));
    QCOMPARE(panel->ForwardButton()->toolTip(), QString("Find the next match"));
    QCOMPARE(panel->MatchCase()->Caption(), QString("Case"));
    QCOMPARE(panel->ColorTo(), TColor(0xC0C0C0));

    grid.SearchFooter().SetShowMatchCase(false);
    QCOMPARE(panel->MatchCase()->height(), 0);
    grid.SearchFooter().SetVisible(false);
    QCOMPARE(panel->height(), 0);
    QVERIFY(!panel->isVisible());
  }

  void showing_the_panel_lifts_a_last_row_in_view_only() {
    Shown_Grid g;
    TZadIrururOziz& grid = *g.grid;
    // 40 rows of 22 pixels need 880, far more than the grid's height, so there is something to
    // scroll.
    grid.SetRowCount(40);
    grid.SearchFooter().SetVisible(true);
    QCOMPARE(grid.TopRow(), 1);  // scrolled elsewhere: left alone
    grid.SearchFooter().SetVisible(false);
    // The lowest scroll position, with the last row in view.
    grid.SetTopRow(grid.RowCount() - grid.VisibleRowCount());
    const int top = grid.TopRow();
    grid.SearchFooter().SetVisible(true);
    // The panel's 32 pixels cover more than one row of 22, so the grid has to scroll further to
    // keep the last row visible.
    QVERIFY(grid.TopRow() > top);
    // Row 39 is the last of 40. It must end above the panel, with 2 pixels of tolerance.
    QVERIFY(grid.UnclippedCellRect(0, 39).Bottom <= grid.viewport()->height() - 32 + 2);
  }

  void search_panel_buttons_flat_by_control_style() {
    TZadIrururOziz grid;
    TZadGridButton* forward = grid.SearchPanel()->ForwardButton();
    grid.ControlLook().SetControlStyle(csClassic);
    grid.SearchFooter().SetVisible(true);
    QVERIFY(!forward->Flat());
    grid.ControlLook().SetControlStyle(csFlat);
    // The style was changed while the panel was showing, so the panel is told to take it over.
    grid.UpdateSearchPanel();
    QVERIFY(forward->Flat());
    grid.ControlLook().SetControlStyle(csClassic);
    grid.SearchFooter().SetAutoThemeAdapt(true);
    // Adapting to the theme outweighs csClassic: the button is flat all the same.
    QVERIFY(forward->Flat());
    QVERIFY(forward->AutoThemeAdapt());
  }

  void selection_picture_window() {
    Shown_Grid g;
    TZadIrururOziz& grid = *g.grid;
    grid.SetColWidths(2, 50);
    grid.SetCellEx(2, 1, "A");
    // The rectangle names the lower right cell (3, 2) first and the upper left (2, 1) second. The
    // caller owns the window although the grid is its parent; deleted first, it takes itself off
    // the grid's list of children.
    std::unique_ptr<QWidget> form(grid.SelectionToForm(TGridRect{3, 2, 2, 1}));  // corners in any order
    auto* picture = qobject_cast<TNoActiveForm*>(form.get());
    QVERIFY(picture);
    QVERIFY(!picture->isVisible());
    const TRect a = grid.CellRect(2, 1), b = grid.CellRect(3, 2);
    // From the left and top of the first cell to the right and bottom of the last, plus one pixel
    // each way.
    QCOMPARE(picture->size(), QSize(b.Right - a.Left + 1, b.Bottom - a.Top + 1));
    QCOMPARE(picture->AlphaBlendValue(), uint8_t(192));
    QCOMPARE(picture->parent(), &grid);

    // From column 0 of a grid with fixed columns: a fixed line down the left edge.
    grid.SetGridFixedLineColor(0x00FF00);
    std::unique_ptr<QWidget> fixed(grid.SelectionToForm(TGridRect{0, 1, 1, 1}));
    const QImage image = static_cast<TNoActiveForm*>(fixed.get())->Picture();
    QCOMPARE(image.pixelColor(0, image.height() / 2), QColor(0, 255, 0));
  }

  void selection_listener_hears_each_move() {
    Shown_Grid g;
    TZadIrururOziz& grid = *g.grid;
    Selection_Spy spy, other;
    grid.RegisterSelListener(&spy);
    grid.RegisterSelListener(&other);  // replaces the first
    grid.FocusCell(1, 1);
    QTest::keyClick(&grid, Qt::Key_Down);
    QVERIFY(spy.told.isEmpty());
    // Focusing the cell may be reported too, so the test looks for the move to (1, 2) among the
    // calls rather than for it alone.
    QVERIFY(other.told.contains(QPoint(1, 2)));
    // The spies are declared after the grid and die before it, so the grid must let go of the last
    // one here.
    grid.UnRegisterSelListener(nullptr);  // forgets it whatever is passed
    other.told.clear();
    QTest::keyClick(&grid, Qt::Key_Down);
    QVERIFY(other.told.isEmpty());
  }

  void dispatchers_fire_their_events() {
    TZadIrururOziz grid;
    QStringList heard;
    // Without a handler the answer is yes.
    QVERIFY(grid.DoCanShowFixedDropDown(1));
    grid.OnCanShowFixedDropDown = [&](TZadIrururOziz*, int c, bool& can) { can = c != 2; };
    QVERIFY(grid.DoCanShowFixedDropDown(1));
    QVERIFY(!grid.DoCanShowFixedDropDown(2));
    grid.OnClickSort = [&](TZadIrururOziz*, int c) { heard << QString("sort %1").arg(c); };
    grid.OnCheckBoxClick = [&](TZadIrururOziz*, int c, int r, bool s) {
      heard << QString("check %1 %2 %3").arg(c).arg(r).arg(s);
    };
    grid.OnStartBlockFocus = [&](TZadIrururOziz*) { heard << "start"; };
    grid.OnEndBlockFocus = [&](TZadIrururOziz*) { heard << "end"; };
    grid.OnPrintGetPageNum = [&](TZadIrururOziz*, int p, int c, QString& s) { s = QString("%1/%2").arg(p).arg(c); };
    grid.DoClickSort(3);
    grid.DoCheckBoxClick(1, 2, true);
    grid.DoStartBlockFocus();
    grid.DoEndBlockFocus();
    QString page = "x";
    grid.DoPrintGetPageNum(4, 2, page);
    // The list shows that each call fired its own event once and in order; the bool true is
    // written as 1.
    QCOMPARE(heard, QStringList({"sort 3", "check 1 2 1", "start", "end"}));
    QCOMPARE(page, QString("4/2"));

    // The event gets the row before the column, while IsPasswordCell takes the column first: (1,
    // 3) arrives as r = 3.
    grid.OnIsPasswordCell = [](TZadIrururOziz*, int r, int, bool& v) { v = r == 3; };
    QVERIFY(grid.IsPasswordCell(1, 3));
    QVERIFY(!grid.IsPasswordCell(1, 2));
  }

  void date_change_reaches_the_event() {
    TZadIrururOziz grid;
    grid.FocusCell(2, 3);
    double told = -1;
    QPoint cell;
    // No handler is set yet: the call must simply pass.
    grid.DateTimeChanged(QDate(2026, 12, 11));
    grid.OnDateTimeChange = [&](TZadIrururOziz*, int c, int r, double d) {
      cell = QPoint(c, r);
      told = d;
    };
    grid.DateTimeChanged(QDate(1900, 1, 1));
    QCOMPARE(cell, QPoint(2, 3));
    // Dates are told as days since 30 December 1899, so 1 January 1900 is 2. An invalid date is
    // told as 0.
    QCOMPARE(told, 2.0);
    grid.DateTimeChanged(QDate());
    QCOMPARE(told, 0.0);
  }

  void version() {
    QCOMPARE(TZadIrururOziz::Version_Number, 33554688u);
    TZadIrururOziz grid;
    QCOMPARE(grid.GetVersionNr(), 33554688u);
    QCOMPARE(grid.GetVersionString(), QString("2.0.1.0 Dec, 2026"));
  }
};

QTEST_MAIN(GridWindowExtrasTest)
#include "grid_window_extras_test.moc"
