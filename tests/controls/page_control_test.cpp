/*
 * Drives a tabbed page control through its setters, synthetic mouse and key events and hand-made
 * drag events, then checks its state, its callbacks and the pixels of a grabbed image. Tests that
 * need a control with pages build a Fixture, and show its window and wait for it before they click
 * or compare colours. Page indices count the sheets in the control while tab indices count only
 * the visible tabs, so helpers that aim at the screen take tab indices. Changes made in code are
 * expected to leave the control's OnChange and OnCanChange silent, while clicks and Ctrl+Tab raise
 * them. The later tests dock foreign widgets into sheets and float them again.
 */
#include "controls/page_control.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionTab>
#include <QtTest>
#include <functional>
#include <memory>

#include "controls/canvas.h"
#include "controls/dock_drag.h"
#include "controls/draw_gradient.h"

namespace {

// A shown page control with `count` sheets captioned "Page 1", "Page 2", ...
struct Fixture {
  // Declared before control, whose initialiser takes its address. As the Qt parent it also deletes
  // the control, so the raw pointers here own nothing.
  QWidget window;
  TZadPageControl* control = new TZadPageControl(&window);
  std::vector<TZadTabSheet*> sheets;
  int changes = 0;
  int can_changes = 0;

  explicit Fixture(int count) {
    window.resize(400, 300);
    control->setGeometry(10, 10, 380, 280);
    for (int i = 0; i < count; ++i) {
      auto* sheet = new TZadTabSheet(control);
      // Captions count from 1 and the vector from 0, so sheets[0] is "Page 1".
      sheet->Set_Caption(QStringLiteral("Page %1").arg(i + 1));
      sheets.push_back(sheet);
    }
    // Both callbacks are set after the sheets have joined, so the counters start at 0 whatever
    // happens while the control is filled. They capture this, so a Fixture must stay where it was
    // built.
    control->OnChange = [this] { ++changes; };
    // The bool is left as it arrives, and the switch then goes ahead, as the Ctrl+Tab test shows.
    control->OnCanChange = [this](int, int, bool&) { ++can_changes; };
  }
  // Takes a tab index, not a page index. The two differ as soon as a tab before the wanted one is
  // hidden.
  QPoint Tab_Centre(int tab_index) const { return control->TabRect(tab_index).To_QRect().center(); }
};

}  // namespace

// Qt Test runs the private slots as test cases in the order declared here. A slot ending in _data
// supplies the rows for the test of the same name, which then runs once per row.
class PageControlTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void fontsStartAsTahoma();
  void hiddenTabsSeparateTabAndPageIndices();
  void pageIndexOutsideTheListRaises_data();
  void pageIndexOutsideTheListRaises();
  void pageIndexMovesTheTab();
  void removingPagesChoosesTheNextVisible();
  void activePageInCodeFiresNoEvent();
  void userSelectionAsksThenNotifies();
  void ctrlTabCyclesVisiblePages();
  void captionsAndItemTexts();
  void defaultColoursFollowOnlyPagesOnTheOldDefault();
  void disabledTabsAndLookRulesRaise();
  void leftDotNetTabPaintsActiveColourAndUpwardCaption();
  void dotNetSeparatorsAndDisabledCaption();
  void gradientBands();
  void focusFollowsIntoTheNewPage();
  void hoverColoursNeedATabHoverColor();
  void pictureWidensItsTabAndPrecedesTheCaption();
  void bitmapFacesStretchAndLeaveTheirKeyColourOut();
  void closeBoxListsThePageAndReopensIt();
  void closingTheOnlyPageLeavesNoneActive();
  void canCloseRefusalKeepsThePage();
  void onlyAPressOnTheBoxCloses();
  void freeOnCloseDestroysThePage();
  void destroyedListedPagesAreSkipped();
  void closeBoxLooks();
  void closeGlyphIsClippedAndSeeThrough();
  void tabBorder3DLeavesTheTabsToTheStyle();
  void stripEndLeavesNoLineInsideThePage_data();
  void stripEndLeavesNoLineInsideThePage();
  void highlightedTabShowsInTheSelectionColours();
  void getImageIndexPicksTheStyleTabImages();
  void drawTabEventDrawsOverEachOwnTab();
  void droppedControlGetsASheetThatFollowsIt();
  void draggingTheTabOutFloatsTheControl();
  void dockedControlMovesBetweenDockSites();
};

// The control's font and ActiveFont start as "Tahoma" (the family asked for, whatever
// the system shows in its place); the size still follows the parent's font.
void PageControlTest::fontsStartAsTahoma() {
  QWidget parent;
  QFont big = parent.font();
  // Set on the parent before the control is made, so the control has to pick up 17 points while
  // replacing only the family.
  big.setPointSize(17);
  parent.setFont(big);
  auto* control = new TZadPageControl(&parent);
  QCOMPARE(control->font().family(), QStringLiteral("Tahoma"));
  QCOMPARE(control->ActiveFont().family(), QStringLiteral("Tahoma"));
  QCOMPARE(control->font().pointSize(), 17);
  TZadPageControl alone;
  QCOMPARE(alone.font().family(), QStringLiteral("Tahoma"));
}

void PageControlTest::hiddenTabsSeparateTabAndPageIndices() {
  Fixture f(3);
  f.window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&f.window));
  // Three pages remain but only two tabs: tab 0 is page 0 and tab 1 is page 2. The hidden sheet
  // keeps its place among the pages and reports tab index -1.
  f.sheets[1]->Set_TabVisible(false);
  QCOMPARE(f.control->Tab_Count(), 2);
  QCOMPARE(f.sheets[2]->TabIndex(), 1);
  QCOMPARE(f.sheets[2]->PageIndex(), 2);
  QCOMPARE(f.sheets[1]->TabIndex(), -1);
  const QPoint p = f.Tab_Centre(1);
  // Page_At turns a point into a page index, so the centre of tab 1 must answer 2 here.
  QCOMPARE(f.control->Page_At(p.x(), p.y()), 2);
  // Shown again, the tab returns to its place in the page order instead of going to the end.
  f.sheets[1]->Set_TabVisible(true);
  QCOMPARE(f.sheets[2]->TabIndex(), 2);
  QCOMPARE(f.control->Tab_Sheet(1), f.sheets[1]);
}

void PageControlTest::pageIndexOutsideTheListRaises_data() {
  QTest::addColumn<int>("index");
  QTest::newRow("above") << 5;
  QTest::newRow("negative") << -1;
}

void PageControlTest::pageIndexOutsideTheListRaises() {
  QFETCH(int, index);
  Fixture f(3);
  try {
    // Must throw; QFAIL is reached only if the setter returns normally. With three pages the
    // highest index is 2, which the message has to name.
    f.sheets[0]->Set_PageIndex(index);
    QFAIL("no error");
  } catch (const EListError& e) {
    QCOMPARE(QString::fromStdString(e.what()),
             QStringLiteral("%1 is an invalid PageIndex value.  PageIndex must be between 0 and 2").arg(index));
  }
  // The refused move must leave the page where it was.
  QCOMPARE(f.sheets[0]->PageIndex(), 0);
  TZadTabSheet loose;
  loose.Set_PageIndex(5);  // without a control: nothing
  QCOMPARE(loose.PageIndex(), -1);
}

void PageControlTest::pageIndexMovesTheTab() {
  Fixture f(3);
  f.control->Set_ActivePage(f.sheets[0]);
  // Moving the first page to index 2 shifts the others down, giving the order Page 2, Page 3, Page
  // 1.
  f.sheets[0]->Set_PageIndex(2);
  QCOMPARE(f.control->Pages(2), f.sheets[0]);
  QCOMPARE(f.control->Tab_Sheet(2), f.sheets[0]);
  QCOMPARE(f.control->Tab_Sheet(0), f.sheets[1]);
  QCOMPARE(f.control->TabIndex(), 2);  // the selection stays on the active page
  QCOMPARE(f.control->ActivePage(), f.sheets[0]);
}

void PageControlTest::removingPagesChoosesTheNextVisible() {
  Fixture f(3);
  f.window.show();
  f.control->Set_ActivePage(f.sheets[2]);
  // Deleting a sheet takes it out of its control. The active page was the last, so the choice
  // wraps to the first visible page rather than to its neighbour sheets[1]. The vector entry
  // dangles from here on and must not be used again.
  delete f.sheets[2];
  QCOMPARE(f.control->ActivePage(), f.sheets[0]);
  QVERIFY(f.sheets[0]->isVisible());
  QCOMPARE(f.control->PageCount(), 2);

  // Removing a page the user is not on keeps the one in front.
  f.control->Set_ActivePage(f.sheets[1]);
  f.sheets[0]->Set_ZadPageControl(nullptr);
  QCOMPARE(f.control->ActivePage(), f.sheets[1]);
  // The page in front is the same, but its tab index drops from 1 to 0 because the page before it
  // left.
  QCOMPARE(f.control->TabIndex(), 0);
  QCOMPARE(f.sheets[0]->parentWidget(), &f.window);  // back with its owner
  QVERIFY(!f.sheets[0]->isVisible());

  f.sheets[1]->Set_ZadPageControl(nullptr);
  QVERIFY(f.control->ActivePage() == nullptr);
  QCOMPARE(f.control->TabIndex(), -1);
  // Neither the removals nor the calls to Set_ActivePage count as a user's choice.
  QCOMPARE(f.changes, 0);
}

void PageControlTest::activePageInCodeFiresNoEvent() {
  Fixture f(3);
  Fixture other(1);
  f.window.show();
  QCOMPARE(f.control->ActivePage(), f.sheets[0]);  // the first tab to arrive
  int shown = 0, hidden = 0;
  f.sheets[1]->OnShow = [&] { ++shown; };
  f.sheets[0]->OnHide = [&] { ++hidden; };
  // A switch made in code still runs the OnShow and OnHide of the sheets themselves; only the
  // control's own two events stay silent.
  f.control->Set_ActivePage(f.sheets[1]);
  QCOMPARE(f.control->ActivePage(), f.sheets[1]);
  QCOMPARE(f.control->TabIndex(), 1);
  QVERIFY(f.sheets[1]->isVisible());
  QVERIFY(!f.sheets[0]->isVisible());
  QCOMPARE(shown, 1);
  QCOMPARE(hidden, 1);
  // A sheet of another control is ignored and the active page stays, unlike the index out of range
  // below, which leaves no page active.
  f.control->Set_ActivePage(other.sheets[0]);  // another control's sheet
  QCOMPARE(f.control->ActivePage(), f.sheets[1]);
  f.control->Set_ActivePageIndex(2);
  QCOMPARE(f.control->ActivePage(), f.sheets[2]);
  f.control->Set_ActivePageIndex(7);
  QVERIFY(f.control->ActivePage() == nullptr);
  QVERIFY(!f.sheets[2]->isVisible());
  QCOMPARE(f.changes, 0);
  QCOMPARE(f.can_changes, 0);
}

void PageControlTest::userSelectionAsksThenNotifies() {
  Fixture f(3);
  f.window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&f.window));
  // -2 is neither a tab nor the -1 used for none, so a handler that was not called would show up
  // in the comparisons.
  int from_seen = -2, to_seen = -2;
  // Captured by reference, so changing it later alters the handler's answer without installing a
  // new one.
  bool allow_answer = false;
  f.control->OnCanChange = [&](int from, int to, bool& allow) {
    from_seen = from;
    to_seen = to;
    allow = allow_answer;
  };
  // The handler refuses, so the click must ask with 0 and 2 but neither switch the page nor fire
  // OnChange.
  QTest::mouseClick(f.control, Qt::LeftButton, {}, f.Tab_Centre(2));
  QCOMPARE(from_seen, 0);
  QCOMPARE(to_seen, 2);
  QCOMPARE(f.control->ActivePage(), f.sheets[0]);
  QCOMPARE(f.changes, 0);

  allow_answer = true;
  QTest::mouseClick(f.control, Qt::LeftButton, {}, f.Tab_Centre(2));
  QCOMPARE(f.control->ActivePage(), f.sheets[2]);
  QCOMPARE(f.changes, 1);

  // A disabled tab is not taken.
  f.sheets[1]->Set_TabEnable(false);
  // A click on the disabled tab changes neither the page nor the counter, even though the handler
  // would now allow the move.
  QTest::mouseClick(f.control, Qt::LeftButton, {}, f.Tab_Centre(1));
  QCOMPARE(f.control->ActivePage(), f.sheets[2]);
  QCOMPARE(f.changes, 1);
}

void PageControlTest::ctrlTabCyclesVisiblePages() {
  Fixture f(4);
  auto* edit = new QLineEdit(f.sheets[0]);
  f.sheets[3]->Set_TabVisible(false);
  f.window.show();
  // Key focus needs an active window, so being exposed is not enough here.
  QVERIFY(QTest::qWaitForWindowActive(&f.window));
  edit->setFocus();
  // Qt reports Shift+Tab as Key_Backtab. The key goes to the field inside the page and still
  // reaches the control, and stepping back from page 0 wraps past hidden page 3 to page 2.
  QTest::keyClick(edit, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(f.control->ActivePage(), f.sheets[2]);  // the last visible page
  QCOMPARE(f.changes, 1);
  // Forward from page 2 skips the hidden page and wraps to page 0.
  QTest::keyClick(f.control, Qt::Key_Tab, Qt::ControlModifier);
  QCOMPARE(f.control->ActivePage(), f.sheets[0]);
  // Two switches were made, and each asked once.
  QCOMPARE(f.can_changes, 2);
}

void PageControlTest::captionsAndItemTexts() {
  Fixture f(1);
  TZadTabSheet* sheet = f.sheets[0];
  sheet->Set_Caption(QStringLiteral("Network"));
  QCOMPARE(sheet->Caption(), QStringLiteral("Network"));
  // Without a close box the tab text here loses its last two letters, "Network" becoming "Netwo".
  // With the box switched on the full caption comes back with one space behind it. Caption itself
  // is unchanged by this.
  QCOMPARE(sheet->TabCaption(), QStringLiteral("Netwo"));
  sheet->Set_ShowClose(true);
  QCOMPARE(sheet->TabCaption(), QStringLiteral("Network "));
  // The tab grows with its caption, in the wider of the two fonts.
  const int before = f.control->TabRect(0).Width();
  sheet->Set_Caption(QStringLiteral("A much longer caption"));
  QVERIFY(f.control->TabRect(0).Width() > before);
  QFont big = f.control->font();
  big.setPointSize(big.pointSize() * 2);
  big.setBold(true);
  const int normal_width = f.control->TabRect(0).Width();
  // Tab 0 is measured before and after, so the control has to lay its tabs out again when only
  // ActiveFont changes.
  f.control->Set_ActiveFont(big);
  QVERIFY(f.control->TabRect(0).Width() > normal_width);
}

void PageControlTest::defaultColoursFollowOnlyPagesOnTheOldDefault() {
  Fixture f(2);
  QCOMPARE(f.sheets[0]->TabColor(), clBtnFace);  // taken on joining
  // This page now has a colour of its own. When the default changes, sheets[0], still on the old
  // default, follows to blue while this one stays red.
  f.sheets[1]->Set_TextColor(clRed);
  f.control->Set_DefaultTextColor(clBlue);
  QCOMPARE(f.sheets[0]->TextColor(), clBlue);
  QCOMPARE(f.sheets[1]->TextColor(), clRed);
  f.control->Set_DefaultTabColor(clYellow);
  QCOMPARE(f.sheets[0]->TabColor(), clYellow);
}

void PageControlTest::disabledTabsAndLookRulesRaise() {
  Fixture f(2);
  QCOMPARE(f.control->ActivePage(), f.sheets[0]);
  try {
    // Disabling the active tab raises an error, whereas activating a disabled page further down is
    // silently ignored.
    f.sheets[0]->Set_TabEnable(false);
    QFAIL("no error");
  } catch (const std::runtime_error& e) {
    QCOMPARE(QString::fromLatin1(e.what()), QStringLiteral("Can not disable active tab."));
  }
  f.sheets[1]->Set_TabEnable(false);
  f.control->Set_ActivePage(f.sheets[1]);
  QCOMPARE(f.control->ActivePage(), f.sheets[0]);
  QCOMPARE(f.control->TabIndex(), 0);

  // Set while the style still allows it. Choosing tsDotNet clears the flag, and from then on
  // turning it on again raises an error.
  f.control->Set_TabSplitLine(true);
  f.control->Set_TabStyle(tsDotNet);
  QVERIFY(!f.control->TabSplitLine());
  QVERIFY_THROWS_EXCEPTION(std::runtime_error, f.control->Set_TabSplitLine(true));
}

void PageControlTest::leftDotNetTabPaintsActiveColourAndUpwardCaption() {
  Fixture f(3);
  f.control->Set_TabPosition(tpLeft);
  f.control->Set_TabStyle(tsDotNet);
  f.control->Set_MultiLine(true);
  f.control->Set_ActiveColor(0x00FF00);
  f.control->Set_ActiveFont_Color(clBlack);
  f.control->TabMargin().Set_TopMargin(10);
  f.control->TabMargin().Set_RightMargin(20);
  // Wide letters at the start and dots at the end make the ink uneven, so its distribution reveals
  // which way the text runs.
  f.sheets[1]->Set_Caption(QStringLiteral("MMMM......"));
  f.control->Set_ActivePage(f.sheets[1]);
  f.window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&f.window));
  const QImage image = f.control->grab().toImage();
  const TRect r = f.control->TabRect(1);
  // Tabs on the left stand upright, so they are taller than they are wide.
  QVERIFY(r.Height() > r.Width());
  // Inside green; outline on three sides in the border colour, open to the page.
  QCOMPARE(image.pixelColor(r.Left + 3, r.Top + 3), QColor(0, 255, 0));
  QCOMPARE(image.pixelColor(r.Left, r.Top + r.Height() / 2), QColor(128, 128, 128));
  QCOMPARE(image.pixelColor(r.Left + 5, r.Top), QColor(128, 128, 128));
  // Right is exclusive, so Right - 1 is the tab's last column, on the side of the page.
  QVERIFY(image.pixelColor(r.Right - 1, r.Top + r.Height() / 2) != QColor(128, 128, 128));
  // The caption runs upwards: its heavy start lies in the lower half of its extent.
  std::vector<QPoint> ink;
  // One pixel is left out on each side so that the grey outline is not counted as caption ink.
  for (int y = r.Top + 1; y < r.Bottom - 1; ++y) {
    for (int x = r.Left + 1; x < r.Right - 1; ++x) {
      const QColor c = image.pixelColor(x, y);
      // The pure green background differs by 255 and black text by 0. A half-blended edge such as
      // (0, 128, 0) differs by 128 and is not counted, so only the dark core of the letters is
      // collected.
      if (c.green() - c.red() < 100) ink.emplace_back(x, y);  // not the green background
    }
  }
  QVERIFY(!ink.empty());
  // The extents start inverted, at the opposite edges of the tab, so that the first ink pixel
  // replaces them.
  int ink_left = r.Right, ink_top_y = r.Bottom, ink_bottom_y = r.Top;
  for (const QPoint& p : ink) {
    ink_left = std::min(ink_left, p.x());
    ink_top_y = std::min(ink_top_y, p.y());
    ink_bottom_y = std::max(ink_bottom_y, p.y());
  }
  const int middle = (ink_top_y + ink_bottom_y) / 2;
  const auto lower = std::count_if(ink.begin(), ink.end(), [&](const QPoint& p) { return p.y() > middle; });
  const auto upper = static_cast<long>(ink.size()) - lower;
  // The four letters carry far more ink than the six dots. Text running upwards starts at the
  // bottom, so the lower half must hold more than twice the ink of the upper half.
  QVERIFY2(lower > 2 * upper, qPrintable(QStringLiteral("%1 / %2").arg(upper).arg(lower)));
  // The ink must extend over more than about one and a half tab widths, which text lying across
  // the tab could not do. For a width of 20 that is more than 30 pixels.
  QVERIFY(ink_bottom_y - ink_top_y > 3 * (r.Width() / 2));
  // LowerActive moves the active caption 2 pixels away from the outer edge.
  QVERIFY(ink_left >= r.Left + 3);
}

void PageControlTest::dotNetSeparatorsAndDisabledCaption() {
  Fixture f(4);
  f.control->Set_TabStyle(tsDotNet);
  // Colour numbers hold red in the lowest byte, so 0x0000FF is the QColor(255, 0, 0) checked
  // below.
  f.control->Set_ActiveColor(0x0000FF);
  f.control->Set_ActivePage(f.sheets[2]);
  f.sheets[3]->Set_TabEnable(false);
  f.window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&f.window));
  const QImage image = f.control->grab().toImage();
  const TRect first = f.control->TabRect(0);
  const TRect before_active = f.control->TabRect(1);
  const int y = first.Top + first.Height() / 2;
  // The last column of tab 0 carries a separator in the active colour. Tab 1 has none because the
  // active tab 2 follows it directly.
  QCOMPARE(image.pixelColor(first.Right - 1, y), QColor(255, 0, 0));
  QVERIFY(image.pixelColor(before_active.Right - 1, y) != QColor(255, 0, 0));
  // The disabled tab writes its caption in grey.
  const TRect disabled = f.control->TabRect(3);
  bool grey = false;
  // An exact match is wanted, and one pixel fully in the text colour is enough; both loops stop at
  // the first hit.
  for (int x = disabled.Left; x < disabled.Right && !grey; ++x)
    for (int yy = disabled.Top; yy < disabled.Bottom && !grey; ++yy)
      grey = image.pixelColor(x, yy) == QColor(128, 128, 128);
  QVERIFY(grey);
}

void PageControlTest::gradientBands() {
  QImage image(32, 10, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    // The painter lives in its own block so that painting has ended before the image is read.
    QPainter painter(&image);
    TCanvas canvas(painter);
    // The red part rises by 160 / 16 = 10 per band, so band i has red 10 * i and the last one 15 *
    // 10 = 150; the end colour 160 itself does not appear. Pixel 2 starts band 1 and must be 10:
    // the later band paints over the extra pixel of the one before.
    DrawGradient(canvas, RGB(0, 0, 0), RGB(160, 0, 0), true, {0, 0, 32, 10}, 16);
  }
  // 16 bands of 2 pixels, each reaching one pixel into the next.
  QCOMPARE(image.pixelColor(0, 5), QColor(0, 0, 0));
  QCOMPARE(image.pixelColor(2, 5), QColor(10, 0, 0));
  QCOMPARE(image.pixelColor(3, 5), QColor(10, 0, 0));
  QCOMPARE(image.pixelColor(31, 5), QColor(150, 0, 0));
  // Row 9 is the last one, which shows that the bands fill the full height with an exclusive
  // Bottom of 10.
  QCOMPARE(image.pixelColor(31, 9), QColor(150, 0, 0));
}

void PageControlTest::focusFollowsIntoTheNewPage() {
  Fixture f(2);
  auto* first = new QLineEdit(f.sheets[0]);
  auto* second = new QLineEdit(f.sheets[1]);
  f.window.show();
  // hasFocus() is true only in an active window, so the test waits for activation and not just
  // exposure.
  QVERIFY(QTest::qWaitForWindowActive(&f.window));
  first->setFocus();
  QVERIFY(first->hasFocus());
  // The focus was inside the page that goes away, so it moves to the field of the page that comes
  // in.
  f.control->Set_ActivePage(f.sheets[1]);
  QVERIFY(second->hasFocus());
  // Focus outside the pages stays where it is.
  auto* outside = new QLineEdit(&f.window);
  // The control ends at y 289, so this field lies just below it and outside every page.
  outside->move(0, 290);
  outside->show();
  outside->setFocus();
  f.control->Set_ActivePage(f.sheets[0]);
  QVERIFY(outside->hasFocus());
}

void PageControlTest::hoverColoursNeedATabHoverColor() {
  Fixture f(3);
  // A border colour alone must not produce a hover look; the first pair of checks confirms it
  // before a hover colour is set.
  f.control->Set_TabHoverBorder(clRed);
  f.window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&f.window));
  const TRect r = f.control->TabRect(2);
  QTest::mouseMove(f.control, f.Tab_Centre(2));
  QImage image = f.control->grab().toImage();
  QVERIFY(image.pixelColor(r.Left + 3, r.Top + 3) != QColor(0, 0, 255));
  QVERIFY(image.pixelColor(r.Left, r.Top + 5) != QColor(255, 0, 0));

  f.control->Set_TabHoverColor(clBlue);
  // Leaves tab 2 and enters it again, so that the control sees the hovered tab change once the
  // colour is set.
  QTest::mouseMove(f.control, f.Tab_Centre(1));
  QTest::mouseMove(f.control, f.Tab_Centre(2));
  image = f.control->grab().toImage();
  QCOMPARE(image.pixelColor(r.Left + 3, r.Top + 3), QColor(0, 0, 255));
  QCOMPARE(image.pixelColor(r.Left, r.Top + 5), QColor(255, 0, 0));
}

void PageControlTest::pictureWidensItsTabAndPrecedesTheCaption() {
  Fixture f(2);
  f.window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&f.window));
  const int plain = f.control->TabRect(1).Width();
  QImage red(16, 16, QImage::Format_RGB32);
  red.fill(Qt::red);
  f.control->Set_Images({red});
  QCOMPARE(f.control->TabRect(1).Width(), plain);  // no ImageIndex yet
  f.sheets[1]->Set_ImageIndex(0);
  // The tab grows by exactly the 16 pixels of the picture's width.
  QCOMPARE(f.control->TabRect(1).Width(), plain + 16);
  const TRect r = f.control->TabRect(1);
  const QImage image = f.control->grab().toImage();
  // The picture starts 2 pixels in from the left and 1 from the top; adding 8 to each samples its
  // middle.
  QCOMPARE(image.pixelColor(r.Left + 2 + 8, r.Top + 1 + 8), QColor(255, 0, 0));
  // Values below -1 are stored as -1, which means no picture, and the tab returns to its plain
  // width.
  f.sheets[1]->Set_ImageIndex(-5);
  QCOMPARE(f.sheets[1]->ImageIndex(), -1);
  QCOMPARE(f.control->TabRect(1).Width(), plain);
}

void PageControlTest::bitmapFacesStretchAndLeaveTheirKeyColourOut() {
  Fixture f(3);
  // The bottom left pixel, (0, 17), sets the see-through colour. The top left one has the same
  // colour, so the last check can tell whether such pixels are really left out.
  auto bitmap = [](QColor ink) {
    QImage face(20, 18, QImage::Format_RGB32);
    face.fill(ink);
    face.setPixelColor(0, 17, Qt::magenta);  // the see-through colour
    face.setPixelColor(0, 0, Qt::magenta);
    return face;
  };
  f.control->Set_TabBackGround(bitmap(Qt::blue));
  f.control->Set_TabBackGroundActive(bitmap(Qt::red));
  f.control->Set_LowerActive(2);
  f.window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&f.window));
  const QImage image = f.control->grab().toImage();
  const TRect inactive = f.control->TabRect(1);
  const TRect active = f.control->TabRect(0);
  QVERIFY(inactive.Width() > 30);  // the middle slice is stretched
  QCOMPARE(image.pixelColor(inactive.Left + inactive.Width() / 2, inactive.Top + 16), QColor(0, 0, 255));
  QCOMPARE(image.pixelColor(active.Left + active.Width() / 2, active.Top + 16), QColor(255, 0, 0));
  // The magenta corner must not reach the screen; what lies behind it shows instead.
  QVERIFY(image.pixelColor(inactive.Left, inactive.Top) != QColor(255, 0, 255));
}

namespace {

// Shows the fixture with close boxes on every page, named "Page1", ...
void Show_With_Close_Boxes(Fixture& f) {
  for (size_t i = 0; i < f.sheets.size(); ++i) {
    // The object name, not the caption, is what the list of closed tabs stores and what
    // OpenClosedTab looks up.
    f.sheets[i]->setObjectName(QStringLiteral("Page%1").arg(i + 1));
    f.sheets[i]->Set_ShowClose(true);
  }
  f.window.show();
  // A failure here returns from this helper only. The test is marked as failed, but the caller
  // goes on to its next line.
  QVERIFY(QTest::qWaitForWindowExposed(&f.window));
}

QPoint Close_Centre(const TZadPageControl& control, int tab_index) {
  // Takes a tab index and must be asked again after tabs move or change width, because the box
  // moves with its tab.
  const TRect box = control.Close_Hit_Box(tab_index);
  return QPoint((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2);
}

}  // namespace

void PageControlTest::closeBoxListsThePageAndReopensIt() {
  Fixture f(3);
  Show_With_Close_Boxes(f);
  int closes = 0;
  f.sheets[0]->OnClose = [&closes] { ++closes; };
  // A box on a tab that is not active does nothing while hovered.
  f.control->Set_TabHoverColor(clYellow);
  // The hover colour is set first because without one the box would not turn hot on the active tab
  // either, and the check on the inactive tab would prove nothing.
  QTest::mouseMove(f.control, Close_Centre(*f.control, 1));
  QVERIFY(!f.control->Close_Box_Hot());
  QTest::mouseMove(f.control, Close_Centre(*f.control, 0));
  QVERIFY(f.control->Close_Box_Hot());
  // A press and release on the box closes the page, runs its OnClose once and hands over to the
  // next page without firing OnChange.
  QTest::mouseClick(f.control, Qt::LeftButton, {}, Close_Centre(*f.control, 0));
  QCOMPARE(closes, 1);
  QCOMPARE(f.control->PageCount(), 2);
  QCOMPARE(f.control->ActivePage(), f.sheets[1]);
  QCOMPARE(f.changes, 0);
  QCOMPARE(f.control->Closed_Tab_Count(), 1);
  QCOMPARE(f.control->Closed_Tab_Name(0), QStringLiteral("Page1"));
  QVERIFY(f.sheets[0]->ZadPageControl() == nullptr);

  // The stored name is "Page1", so the lookup ignores case.
  QVERIFY(f.control->OpenClosedTab(QStringLiteral("PAGE1")));
  QCOMPARE(f.control->PageCount(), 3);
  QCOMPARE(f.control->Pages(2), f.sheets[0]);  // at the end of the page order
  QCOMPARE(f.control->Closed_Tab_Count(), 1);  // the entry stays
  QVERIFY(!f.control->OpenClosedTab(QStringLiteral("Page9")));

  // Closed again: a second entry, and it can still be reopened.
  f.control->Set_ActivePage(f.sheets[0]);
  // The page was reopened at the end, so its current tab index is looked up instead of assuming 0.
  QTest::mouseClick(f.control, Qt::LeftButton, {}, Close_Centre(*f.control, f.sheets[0]->TabIndex()));
  QCOMPARE(f.control->Closed_Tab_Count(), 2);
  QVERIFY(f.control->OpenClosedTab(QStringLiteral("page1")));
  QCOMPARE(f.sheets[0]->ZadPageControl(), f.control);

  // Every detached listed page comes back; attached ones stay as they are.
  f.control->Set_ActivePage(f.sheets[1]);
  // The list now holds Page1 twice and Page2 once, and only Page2 is detached. Reopening all must
  // therefore raise the count from 2 to exactly 3.
  QTest::mouseClick(f.control, Qt::LeftButton, {}, Close_Centre(*f.control, f.sheets[1]->TabIndex()));
  QCOMPARE(f.control->PageCount(), 2);
  f.control->OpenAllClosedTabs();
  QCOMPARE(f.control->PageCount(), 3);
}

void PageControlTest::closingTheOnlyPageLeavesNoneActive() {
  Fixture f(1);
  Show_With_Close_Boxes(f);
  // No page is left to take over, so none is active; the listed page can still be opened into the
  // empty control.
  QTest::mouseClick(f.control, Qt::LeftButton, {}, Close_Centre(*f.control, 0));
  QCOMPARE(f.control->PageCount(), 0);
  QVERIFY(f.control->ActivePage() == nullptr);
  QVERIFY(f.control->OpenClosedTab(QStringLiteral("page1")));
  QCOMPARE(f.control->PageCount(), 1);
}

void PageControlTest::canCloseRefusalKeepsThePage() {
  Fixture f(2);
  Show_With_Close_Boxes(f);
  int closes = 0;
  TZadTabSheet* asked = nullptr;
  // The handler gets the sheet and a flag by reference, and clearing the flag refuses the close.
  // OnClose must then not run, and the page must not be listed.
  f.sheets[0]->OnCanClose = [&asked](TZadTabSheet* sheet, bool& can_close) {
    asked = sheet;
    can_close = false;
  };
  f.sheets[0]->OnClose = [&closes] { ++closes; };
  QTest::mouseClick(f.control, Qt::LeftButton, {}, Close_Centre(*f.control, 0));
  QCOMPARE(asked, f.sheets[0]);
  QCOMPARE(closes, 0);
  QCOMPARE(f.control->PageCount(), 2);
  QCOMPARE(f.control->ActivePage(), f.sheets[0]);
  QCOMPARE(f.control->Closed_Tab_Count(), 0);
}

void PageControlTest::onlyAPressOnTheBoxCloses() {
  Fixture f(2);
  Show_With_Close_Boxes(f);
  const QPoint box = Close_Centre(*f.control, 0);
  // The press lands on the tab but beside the box, so releasing over the box must not close the
  // page.
  QTest::mousePress(f.control, Qt::LeftButton, {}, f.Tab_Centre(0) + QPoint(20, 0));
  QTest::mouseRelease(f.control, Qt::LeftButton, {}, box);
  QCOMPARE(f.control->PageCount(), 2);
  // Pressed on the box and released off it: the box lets go without closing.
  QTest::mousePress(f.control, Qt::LeftButton, {}, box);
  QVERIFY(f.control->Close_Box_Pressed());
  // Letting go away from the box clears the pressed state, and the page stays.
  QTest::mouseRelease(f.control, Qt::LeftButton, {}, f.Tab_Centre(1));
  QVERIFY(!f.control->Close_Box_Pressed());
  QCOMPARE(f.control->PageCount(), 2);
}

void PageControlTest::freeOnCloseDestroysThePage() {
  Fixture f(2);
  Show_With_Close_Boxes(f);
  f.control->Set_FreeOnClose(true);
  // QPointer becomes null when the page is destroyed, so it can be tested safely afterwards,
  // unlike the raw pointer in the vector.
  QPointer<TZadTabSheet> page = f.sheets[0];
  QTest::mouseClick(f.control, Qt::LeftButton, {}, Close_Centre(*f.control, 0));
  QCOMPARE(f.control->PageCount(), 1);
  // A page that is freed cannot be reopened, so it is not listed.
  QCOMPARE(f.control->Closed_Tab_Count(), 0);
  // The page goes through a deferred delete, which is not processed until the event loop runs.
  // Sending the posted events by hand carries it out here.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(page.isNull());
}

void PageControlTest::destroyedListedPagesAreSkipped() {
  Fixture f(3);
  Show_With_Close_Boxes(f);
  QTest::mouseClick(f.control, Qt::LeftButton, {}, Close_Centre(*f.control, 0));
  QCOMPARE(f.control->Closed_Tab_Count(), 1);
  // The page dies while still listed. Reopening by name must report failure, and reopening all
  // must leave the two remaining pages alone.
  delete f.sheets[0];
  QVERIFY(!f.control->OpenClosedTab(QStringLiteral("Page1")));
  f.control->OpenAllClosedTabs();
  QCOMPARE(f.control->PageCount(), 2);
}

void PageControlTest::closeBoxLooks() {
  Fixture f(2);
  Show_With_Close_Boxes(f);
  // With LowerActive at 2 the active tab's box is painted 2 pixels lower, while the hit box stays
  // where it was. The pixel checks therefore add 2 to hit.Top.
  f.control->Set_LowerActive(2);
  const TRect hit = f.control->Close_Hit_Box(0);
  const QColor gray(128, 128, 128);
  QImage image = f.control->grab().toImage();
  // Drawn 2 pixels below the hit box: its top line, white inside.
  QCOMPARE(image.pixelColor(hit.Left + 1, hit.Top + 2), gray);
  QVERIFY(image.pixelColor(hit.Left + 1, hit.Top) != gray);
  QCOMPARE(image.pixelColor(hit.Left + 2, hit.Top + 4), QColor(255, 255, 255));
  // Hovering without a hover colour: no hot look, no hover tab.
  f.control->Set_TabHoverBorder(clRed);
  QTest::mouseMove(f.control, Close_Centre(*f.control, 0));
  QVERIFY(!f.control->Close_Box_Hot());
  QCOMPARE(f.control->HoverTab(), -1);
  f.control->Set_TabHoverColor(clYellow);
  // One pixel beside the previous position, so that this counts as a new move and is judged with
  // the hover colour now set.
  QTest::mouseMove(f.control, Close_Centre(*f.control, 0) + QPoint(1, 0));
  QVERIFY(f.control->Close_Box_Hot());
  QCOMPARE(f.control->HoverTab(), 0);
  image = f.control->grab().toImage();
  // The hot box has a black outline in place of the grey one.
  QCOMPARE(image.pixelColor(hit.Left + 1, hit.Top + 2), QColor(0, 0, 0));
  // Pressed: silver inside.
  QTest::mousePress(f.control, Qt::LeftButton, {}, Close_Centre(*f.control, 0));
  image = f.control->grab().toImage();
  QCOMPARE(image.pixelColor(hit.Left + 2, hit.Top + 4), QColor(192, 192, 192));
  // Released away from the box so that the page does not close.
  QTest::mouseRelease(f.control, Qt::LeftButton, {}, f.Tab_Centre(1));
  QTest::mouseMove(f.control, QPoint(200, 200));
  // The point (200, 200) is still inside the control, so the leave event is sent directly to end
  // the hover.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(f.control, &leave);
  QCOMPARE(f.control->HoverTab(), -1);
  QVERIFY(!f.control->Close_Box_Hot());
}

void PageControlTest::closeGlyphIsClippedAndSeeThrough() {
  Fixture f(2);
  Show_With_Close_Boxes(f);
  // With no lowering, the glyph is painted exactly at the hit box, so the checks need no offset.
  f.control->Set_LowerActive(0);
  // Larger than the box on purpose. Only 12 by 11 pixels may appear: column 11 and row 10 are
  // still red, column 12 and row 11 are not.
  QImage glyph(20, 20, QImage::Format_RGB32);
  glyph.fill(QColor(255, 0, 0));
  glyph.setPixel(0, 19, qRgb(0, 255, 0));  // the see-through colour
  // Has the colour of the bottom left pixel, so the tab must show through at this spot.
  glyph.setPixel(1, 1, qRgb(0, 255, 0));
  f.control->Set_CloseGlyph(glyph);
  const TRect hit = f.control->Close_Hit_Box(0);
  const QImage image = f.control->grab().toImage();
  QCOMPARE(image.pixelColor(hit.Left, hit.Top), QColor(255, 0, 0));
  QCOMPARE(image.pixelColor(hit.Left + 11, hit.Top + 10), QColor(255, 0, 0));
  QVERIFY(image.pixelColor(hit.Left + 12, hit.Top + 5) != QColor(255, 0, 0));
  QVERIFY(image.pixelColor(hit.Left + 5, hit.Top + 11) != QColor(255, 0, 0));
  QVERIFY(image.pixelColor(hit.Left + 1, hit.Top + 1) != QColor(0, 255, 0));
}

// Style-drawn tabs have no owner colours, close boxes or hover looks, and
// no room kept for a close box; switching back restores all of them.
void PageControlTest::tabBorder3DLeavesTheTabsToTheStyle() {
  Fixture f(2);
  Show_With_Close_Boxes(f);
  f.control->Set_ActiveColor(clRed);
  f.control->Set_TabHoverColor(clYellow);
  // Grabs a new image and asks for the tab's rectangle on each call, so it stays right after the
  // style switch changes the layout.
  auto count_in_tab = [&](const std::function<bool(const QColor&)>& test) {
    const QImage image = f.control->grab().toImage();
    const QRect tab = f.control->TabRect(0).To_QRect();
    int n = 0;
    for (int y = tab.top(); y <= tab.bottom(); ++y)
      for (int x = tab.left(); x <= tab.right(); ++x)
        if (test(image.pixelColor(x, y))) ++n;
    return n;
  };
  auto red = [](const QColor& c) { return c == QColor(255, 0, 0); };
  auto dark = [](const QColor& c) { return qGray(c.rgb()) < 80; };
  QVERIFY(count_in_tab(red) > 0);
  // Kept so that switching the style's tabs off again can be checked to restore the same width.
  const int owner_width = f.control->TabRect(0).Width();

  f.control->Set_TabBorder3D(true);
  QVERIFY(f.control->TabBorder3D());
  QCOMPARE(count_in_tab(red), 0);
  QVERIFY(count_in_tab(dark) > 0);  // the caption
  // The tab is as long as the style wants it for its caption, which is
  // never cut.
  QStyleOptionTab option;
  option.initFrom(f.control);
  // The lower limit is the caption's own width plus the padding the style asks for on a tab.
  const int caption = f.control->fontMetrics().horizontalAdvance(f.control->Pages(0)->Caption());
  QVERIFY(f.control->TabRect(0).Width() >=
          caption + f.control->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, f.control));
  // A hit box can still be asked for in this mode and gives a place to aim at, but hovering or
  // clicking there must have no effect.
  const QPoint box = Close_Centre(*f.control, 0);
  QTest::mouseMove(f.control, box);
  QCOMPARE(f.control->HoverTab(), -1);
  QVERIFY(!f.control->Close_Box_Hot());
  QTest::mouseClick(f.control, Qt::LeftButton, {}, box);
  QCOMPARE(f.control->PageCount(), 2);
  QCOMPARE(f.control->Closed_Tab_Count(), 0);

  f.control->Set_TabBorder3D(false);
  QCOMPARE(f.control->TabRect(0).Width(), owner_width);
  QVERIFY(count_in_tab(red) > 0);
  // The box is looked up again because the tabs have gone back to their earlier layout.
  QTest::mouseClick(f.control, Qt::LeftButton, {}, Close_Centre(*f.control, 0));
  QCOMPARE(f.control->Closed_Tab_Count(), 1);
}

// Supplies main(), which creates the application object and runs the tests. The included .moc file
// holds the meta-object code for the class declared in this .cpp; it needs only the class
// declaration, so the slots defined further down are run as well.
QTEST_MAIN(PageControlTest)
#include "page_control_test.moc"

void PageControlTest::stripEndLeavesNoLineInsideThePage_data() {
  // The enum travels as an int and is cast back in the test, so it needs no meta-type of its own.
  QTest::addColumn<int>("position");
  QTest::newRow("top") << int(tpTop);
  QTest::newRow("bottom") << int(tpBottom);
}

// Beyond the last tab of a single row the page's first row inside the frame
// looks the same under the strip's end as it does further left.
void PageControlTest::stripEndLeavesNoLineInsideThePage() {
  QFETCH(int, position);
  Fixture f(3);
  f.control->Set_TabPosition(TTabPosition(position));
  f.window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&f.window));
  int strip_top = INT_MAX, strip_bottom = 0;
  for (int i = 0; i < 3; ++i) {
    strip_top = std::min(strip_top, f.control->TabRect(i).Top);
    strip_bottom = std::max(strip_bottom, f.control->TabRect(i).Bottom);
  }
  const int W = f.control->width();
  // Bottom is exclusive, so for tabs at the top strip_bottom is already the first row below the
  // tabs. For tabs at the bottom the row next to them is strip_top - 1.
  const int inside = position == tpTop ? strip_bottom : strip_top - 1;
  const QImage image = f.control->grab().toImage();
  // Both sampled columns must lie beyond the last tab, otherwise the comparison would say nothing
  // about the strip's end. With a width of 380 they are 320 and 360.
  QVERIFY(W - 60 > f.control->TabRect(2).Right);
  QCOMPARE(image.pixelColor(W - 20, inside), image.pixelColor(W - 60, inside));
}

namespace {

// Pixels of the colour in the area; `near` allows a style's shading of it.
int Count_In(const QImage& image, const QRect& area, const QColor& colour, int near = 0) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // The tolerance applies to each channel separately. With near at 24, a red value of 100
      // accepts 76 to 124; the default 0 demands the exact colour.
      if (std::abs(c.red() - colour.red()) <= near && std::abs(c.green() - colour.green()) <= near &&
          std::abs(c.blue() - colour.blue()) <= near)
        ++n;
    }
  return n;
}

// Sends a docking drag carrying `control` over `target` and drops it there.
bool Drop_On(TZadPageControl* target, QWidget* control) {
  // Lives on the stack and must outlast both events, which hold only a pointer to it. sendEvent
  // delivers at once, so nothing refers to it after the return.
  Dock_Mime_Data data(control);
  const QPoint at = target->rect().center();
  // The enter event comes first, as in a real drag; if the target refuses it, no drop is sent and
  // the result is false.
  QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &drop);
  return drop.isAccepted();
}

// A floating tool window with a title, as the gallery docks it.
QWidget* Make_Tool(const QString& title) {
  // Without a parent the tool belongs to the caller until it is docked.
  auto* tool = new QWidget(nullptr, Qt::Tool);
  tool->setWindowTitle(title);
  tool->resize(150, 100);
  // Gives the tool a child that can take the focus; the tool deletes it.
  new QLineEdit(tool);
  return tool;
}

}  // namespace

void PageControlTest::highlightedTabShowsInTheSelectionColours() {
  Fixture f(2);
  f.window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&f.window));
  const QColor highlight = To_QColor(clHighlight);
  const QRect tab = f.control->TabRect(1).To_QRect();
  // The exact highlight colour is absent from an ordinary tab, so the pixels counted afterwards
  // come from the highlighting.
  QCOMPARE(Count_In(f.control->grab().toImage(), tab, highlight), 0);
  f.sheets[1]->Set_Highlighted(true);
  // A third of the tab's area is enough, which leaves room for the caption and the edges.
  QVERIFY(Count_In(f.control->grab().toImage(), tab, highlight) > tab.width() * tab.height() / 3);
  // The style's tabs take the selection colours as well.
  f.control->Set_TabBorder3D(true);
  const QRect style_tab = f.control->TabRect(1).To_QRect();
  QVERIFY(Count_In(f.control->grab().toImage(), style_tab, highlight, 24) > style_tab.width() * style_tab.height() / 3);
  f.sheets[1]->Set_Highlighted(false);
  QCOMPARE(Count_In(f.control->grab().toImage(), f.control->TabRect(1).To_QRect(), highlight), 0);
}

void PageControlTest::getImageIndexPicksTheStyleTabImages() {
  Fixture f(3);
  QImage red(12, 12, QImage::Format_RGB32), blue(12, 12, QImage::Format_RGB32);
  red.fill(Qt::red);
  blue.fill(Qt::blue);
  f.control->Set_Images({red, blue});
  f.control->Set_TabBorder3D(true);
  // Without the event: the sheet's own image.
  f.sheets[0]->Set_ImageIndex(1);
  // Sheet 0 has picture 1 and sheet 1 has none, hence 1 and -1.
  QCOMPARE(f.control->GetImageIndex(0), 1);
  QCOMPARE(f.control->GetImageIndex(1), -1);
  // With it: the event decides, starting from the tab index.
  QList<int> asked;
  // The index arrives preset to the tab index. Tab 1 keeps it and shows the blue picture 1, while
  // tab 2 is redirected to the red picture 0.
  f.control->OnGetImageIndex = [&](int tab_index, int& image_index) {
    asked << tab_index;
    QCOMPARE(image_index, tab_index);
    if (tab_index == 2) image_index = 0;
  };
  // The event wins over the sheet's own index: sheet 0 still has 1, but the answer is 0.
  QCOMPARE(f.control->GetImageIndex(0), 0);
  QCOMPARE(f.control->GetImageIndex(2), 0);
  f.window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&f.window));
  const QImage image = f.control->grab().toImage();
  // Each picture has 12 * 12 = 144 pixels; 100 of them in the exact colour are enough.
  QVERIFY(Count_In(image, f.control->TabRect(2).To_QRect(), QColor(Qt::red)) >= 100);
  QVERIFY(Count_In(image, f.control->TabRect(1).To_QRect(), QColor(Qt::blue)) >= 100);  // image index 1
  QVERIFY(asked.contains(2));
}

void PageControlTest::drawTabEventDrawsOverEachOwnTab() {
  Fixture f(3);
  f.control->Set_ActivePage(f.sheets[1]);
  QList<int> tabs;
  int active = -1;
  f.control->OnDrawTab = [&](TCanvas& canvas, int tab_index, const TRect& rect, bool is_active) {
    tabs << tab_index;
    if (is_active) active = tab_index;
    QCOMPARE(rect, f.control->TabRect(tab_index));
    canvas.Brush.Color = 0x00FF00;
    // A square of 4 by 4 pixels starting 2 inside the tab. The sample at offset 3 falls into it
    // and is green only if the event draws after the control's own painting.
    canvas.Fill_Rect({rect.Left + 2, rect.Top + 2, rect.Left + 6, rect.Top + 6});
  };
  f.window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&f.window));
  // Showing the window has already painted the tabs, so the list is emptied to record just the
  // grab below, which must visit each tab once and in order.
  tabs.clear();
  const QImage image = f.control->grab().toImage();
  QCOMPARE(tabs, QList<int>({0, 1, 2}));
  QCOMPARE(active, 1);
  for (int i = 0; i < 3; ++i) {
    const TRect r = f.control->TabRect(i);
    QCOMPARE(image.pixelColor(r.Left + 3, r.Top + 3), QColor(0, 255, 0));
  }
  // The style draws its own tabs: no event.
  f.control->Set_TabBorder3D(true);
  tabs.clear();
  (void)f.control->grab();
  QVERIFY(tabs.isEmpty());
}

void PageControlTest::droppedControlGetsASheetThatFollowsIt() {
  Fixture f(1);
  f.window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&f.window));
  // The smart pointer frees the tool if a check fails before it is docked. Once docked, the tool
  // has its sheet as parent, which is why the pointer gives it up at the end.
  std::unique_ptr<QWidget> tool(Make_Tool(QStringLiteral("Meters\nsecond line")));
  tool->show();
  // Not a dock site yet: the drag is refused.
  QVERIFY(!Drop_On(f.control, tool.get()));
  QCOMPARE(f.control->PageCount(), 1);

  f.control->Set_DockSite(true);
  QVERIFY(f.control->acceptDrops());
  QVERIFY(Drop_On(f.control, tool.get()));
  QCOMPARE(f.control->PageCount(), 2);
  TZadTabSheet* sheet = f.control->Pages(1);
  QCOMPARE(f.control->Dock_Sheet(tool.get()), sheet);
  QCOMPARE(f.control->Docked_Control(sheet), tool.get());
  QCOMPARE(tool->parentWidget(), sheet);
  QVERIFY(!tool->isWindow());
  QCOMPARE(sheet->Caption(), QStringLiteral("Meters"));  // up to the line break
  QCOMPARE(f.control->ActivePage(), sheet);              // a visible control's sheet comes to the front
  QVERIFY(tool->isVisible());
  // Pending events are processed before the tool's size is compared with its sheet.
  QCoreApplication::processEvents();
  QCOMPARE(tool->geometry(), sheet->rect());  // it fills its sheet
  // Docked once: a second drop changes nothing.
  QVERIFY(Drop_On(f.control, tool.get()));
  QCOMPARE(f.control->PageCount(), 2);

  // The sheet follows the control's title and visibility.
  tool->setWindowTitle(QStringLiteral("Readers\rmore"));
  QCOMPARE(sheet->Caption(), QStringLiteral("Readers"));
  // Hiding the tool hides its tab but keeps the sheet, so showing it again brings the tab count
  // back to 2.
  tool->hide();
  QVERIFY(!sheet->TabVisible());
  QCOMPARE(f.control->Tab_Count(), 1);
  tool->show();
  QVERIFY(sheet->TabVisible());
  QCOMPARE(f.control->Tab_Count(), 2);

  // A hidden control docks with its tab hidden and its sheet behind.
  std::unique_ptr<QWidget> hidden(Make_Tool(QStringLiteral("Hidden")));
  QVERIFY(f.control->Dock_Control(hidden.get()) != nullptr);
  QVERIFY(!f.control->Dock_Sheet(hidden.get())->TabVisible());
  QVERIFY(f.control->ActivePage() != f.control->Dock_Sheet(hidden.get()));
  // The page control cannot dock into itself nor a window holding it.
  QVERIFY(f.control->Dock_Control(&f.window) == nullptr);
  hidden.release();  // owned by its sheet now
  tool.release();
}

void PageControlTest::draggingTheTabOutFloatsTheControl() {
  Fixture f(1);
  f.control->Set_DockSite(true);
  f.window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&f.window));
  // Watches the tool so that the checks below can tell whether it survived the freeing of its
  // sheet.
  QPointer<QWidget> tool(Make_Tool(QStringLiteral("Meters")));
  tool->show();
  QVERIFY(Drop_On(f.control, tool));
  QPointer<TZadTabSheet> sheet = f.control->Dock_Sheet(tool);
  QVERIFY(sheet);
  // A press on the tab and a move past the drag distance start the drag; it
  // ends where no dock site takes it.
  int drags = 0;
  // Stands in for the drag that would otherwise run. IgnoreAction reports that no target took the
  // tool, which makes the control float it. Had the drag carried the wrong widget, MoveAction
  // would be returned and the floating checks below would fail.
  f.control->Run_Dock_Drag = [&](QDrag& drag) {
    ++drags;
    if (Dock_Control_Of(drag.mimeData()) != tool.data()) return Qt::MoveAction;
    return Qt::IgnoreAction;
  };
  const QPoint tab = f.Tab_Centre(1);
  QTest::mousePress(f.control, Qt::LeftButton, Qt::NoModifier, tab);
  // Built by hand to report the left button as held. It moves 40 pixels each way, well past the
  // usual drag distance of 10.
  QMouseEvent move(QEvent::MouseMove, QPointF(tab + QPoint(40, 40)),
                   f.control->mapToGlobal(QPointF(tab + QPoint(40, 40))), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(f.control, &move);
  QCOMPARE(drags, 1);
  QVERIFY(tool);
  QVERIFY(tool->isWindow());
  QVERIFY(tool->isVisible());
  QVERIFY(sheet.isNull());  // its sheet is freed
  QCOMPARE(f.control->PageCount(), 1);
  QCOMPARE(f.control->ActivePage(), f.sheets[0]);

  // Docked again, a double click on its tab floats it as well.
  QVERIFY(Drop_On(f.control, tool));
  QCOMPARE(f.control->PageCount(), 2);
  // Floats the tool without a drag: it becomes a window again and its page goes.
  QTest::mouseDClick(f.control, Qt::LeftButton, Qt::NoModifier, f.Tab_Centre(1));
  QVERIFY(tool->isWindow());
  QCOMPARE(f.control->PageCount(), 1);
  // A press on a tab without a docked control starts no drag.
  QTest::mousePress(f.control, Qt::LeftButton, Qt::NoModifier, f.Tab_Centre(0));
  // The same move is sent again after a press on tab 0, whose sheet holds no docked control, so
  // the drag count must stay at 1.
  QCoreApplication::sendEvent(f.control, &move);
  QCOMPARE(drags, 1);
  // A floating tool no longer belongs to a sheet, so the test deletes it.
  delete tool.data();
}

void PageControlTest::dockedControlMovesBetweenDockSites() {
  Fixture f(1);
  // Overlaps the first control, which does no harm because Drop_On sends its events straight to
  // the chosen target.
  auto* second = new TZadPageControl(&f.window);
  second->setGeometry(10, 10, 200, 150);
  f.control->Set_DockSite(true);
  second->Set_DockSite(true);
  f.window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&f.window));
  QPointer<QWidget> tool(Make_Tool(QStringLiteral("Meters")));
  QVERIFY(Drop_On(f.control, tool));
  QPointer<TZadTabSheet> first_sheet = f.control->Dock_Sheet(tool);
  // Docking elsewhere takes the tool out of its old sheet, which is freed, so the first control
  // falls back to its own single page.
  QVERIFY(Drop_On(second, tool));
  QVERIFY(first_sheet.isNull());
  QCOMPARE(f.control->PageCount(), 1);
  QCOMPARE(second->PageCount(), 1);
  // The tool now has the new sheet as parent and is deleted with it, so there is no delete at the
  // end of this test.
  QCOMPARE(tool->parentWidget(), second->Pages(0));
  QCOMPARE(second->Pages(0)->Caption(), QStringLiteral("Meters"));
}
