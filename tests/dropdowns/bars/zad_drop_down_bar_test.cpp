/*
 * Checks how the header and footer bars of a drop-down lay out their buttons, pass on clicks,
 * offer the size grip and paint. The buttons are described as items on the drop-down; a bar is
 * given the drop-down and a size, and InitializeButtons then turns the items into child widgets.
 * Clicks travel back the other way, from the widget through the bar to the drop-down's events,
 * with the item's index. Changed items show up after another InitializeButtons call, while the
 * grip follows the drop-down's sizeable setting at once.
 */
#include "dropdowns/bars/zad_drop_down_bar.h"

#include <QtTest>

#include "dropdowns/bars/zad_button.h"
#include "dropdowns/edit/zad_custom_drop_down.h"

class Zad_Drop_Down_Bar_Test : public QObject {
  Q_OBJECT

  static void Add_Buttons(TZadCustomDropDown& drop_down) {
    // Three different widths, so that an expected x position also tells which item ended up there.
    // This helper is not in the slots section, so Qt Test does not run it as a test.
    for (int w : {20, 30, 40}) drop_down.DropDownHeader().Buttons().Add()->SetWidth(w);
  }

 private Q_SLOTS:
  void buttons_run_from_the_right() {
    TZadCustomDropDown drop_down;
    Add_Buttons(drop_down);
    drop_down.DropDownHeader().Buttons().GetItem(2)->SetHeight(40);
    TZadHeader header;
    header.resize(200, 22);
    header.SetZadDropDown(&drop_down);
    header.InitializeButtons();
    QCOMPARE(header.GetButtonsRect(), (TRect{2, 2, 198, 19}));
    const TDbgList<TZadButton>& list = header.ButtonList();
    QCOMPARE(list.Count(), 3);
    // Item 0 sits at the right edge of the area and the others follow without gaps: 198 - 20 =
    // 178, 178 - 30 = 148, 148 - 40 = 108.
    QCOMPARE(list.GetItemsEx(0)->x(), 178);
    QCOMPARE(list.GetItemsEx(1)->x(), 148);
    QCOMPARE(list.GetItemsEx(2)->x(), 108);
    // The item asks for 40, but the area runs from 2 to 19, which leaves 17.
    QCOMPARE(list.GetItemsEx(2)->height(), 17);  // cut to the button area
    QCOMPARE(list.GetItemsEx(2)->y(), 2);
    // The caption ends 2 pixels before the leftmost button: 108 - 2.
    QCOMPARE(header.GetCaptionRect().Right, 106);
    // Building again replaces the buttons.
    header.InitializeButtons();
    // Counts the real child widgets, not the list, so buttons left over from the first build would
    // show up as 6.
    QCOMPARE(header.findChildren<TZadButton*>().size(), 3);
  }

  void buttons_run_from_the_left() {
    TZadCustomDropDown drop_down;
    Add_Buttons(drop_down);
    drop_down.DropDownHeader().ButtonAlignment = baLeft;
    TZadHeader header;
    header.resize(200, 22);
    header.SetZadDropDown(&drop_down);
    header.InitializeButtons();
    const TDbgList<TZadButton>& list = header.ButtonList();
    QCOMPARE(list.GetItemsEx(0)->x(), 2);
    QCOMPARE(list.GetItemsEx(1)->x(), 22);
    QCOMPARE(list.GetItemsEx(2)->x(), 52);
    // The last button starts at 52 and is 40 wide, so it ends at 92; the caption begins 2 pixels
    // later.
    QCOMPARE(header.GetCaptionRect().Left, 94);
    // Without buttons there is no caption rectangle.
    drop_down.DropDownHeader().Buttons().Clear();
    header.InitializeButtons();
    // All four sides at -1 mark "no rectangle"; callers must not treat it as an area.
    QCOMPARE(header.GetCaptionRect(), (TRect{-1, -1, -1, -1}));
  }

  void footer_grip_only_on_a_sizeable_drop_down() {
    TZadCustomDropDown drop_down;
    drop_down.SetDropDownSizeable(false);
    TZadFooter footer;
    footer.resize(200, 22);
    footer.SetZadDropDown(&drop_down);
    QVERIFY(!footer.HasSizeGrip());
    QCOMPARE(footer.GetButtonsRect(), (TRect{2, 2, 198, 20}));
    drop_down.SetDropDownSizeable(true);
    QVERIFY(footer.HasSizeGrip());
    // With the grip the button area gives up 12 pixels on the right: 198 becomes 186.
    QCOMPARE(footer.GetButtonsRect().Right, 186);
    // The grip needs both settings: the drop-down is still sizeable, yet the bar's own switch
    // hides it.
    footer.Appearance().SizeGrip = false;
    QVERIFY(!footer.HasSizeGrip());
  }

  void grip_press_starts_resizing_the_popup() {
    TZadCustomDropDown drop_down;
    QWidget popup;
    popup.resize(200, 100);
    auto* footer = new TZadFooter(&popup);
    footer->setGeometry(0, 78, 200, 22);
    footer->SetZadDropDown(&drop_down);
    int resizes = 0;
    // Counts the requests in place of a real window resize, so the popup keeps its size and the
    // points below stay valid.
    footer->StartPopupResize = [&] {
      ++resizes;
      return true;
    };
    popup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    // 5 pixels in from the bottom-right corner: in the grip.
    QTest::mouseMove(footer, QPoint(195, 17));
    QCOMPARE(footer->cursor().shape(), Qt::SizeFDiagCursor);
    QTest::mousePress(footer, Qt::LeftButton, {}, QPoint(195, 17));
    // Resizing starts on the press, before any release.
    QCOMPARE(resizes, 1);
    QTest::mouseRelease(footer, Qt::LeftButton, {}, QPoint(195, 17));
    // The release resets the cursor although the pointer is still inside the grip.
    QCOMPARE(footer->cursor().shape(), Qt::ArrowCursor);
    // Outside the zone, or with the right button: no resizing.
    QTest::mouseMove(footer, QPoint(180, 17));
    QCOMPARE(footer->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseClick(footer, Qt::LeftButton, {}, QPoint(180, 17));
    QTest::mouseClick(footer, Qt::RightButton, {}, QPoint(195, 17));
    QCOMPARE(resizes, 1);
    // Not sizeable: no grip, no resizing.
    drop_down.SetDropDownSizeable(false);
    QTest::mouseClick(footer, Qt::LeftButton, {}, QPoint(195, 17));
    QCOMPARE(resizes, 1);
  }

  void clicks_reach_the_drop_down() {
    TZadCustomDropDown drop_down;
    drop_down.Initialize();
    Add_Buttons(drop_down);
    TFooterButton* cancel = drop_down.DropDownFooter().Buttons().Add();
    // The value 2 closes the drop-down; the second footer button gets no result and must leave it
    // open.
    cancel->ModalResult = 2;
    cancel->SetWidth(50);
    drop_down.DropDownFooter().Buttons().Add()->SetWidth(50);
    std::vector<int> header_clicks, footer_clicks;
    drop_down.OnDropDownHeaderButtonClick = [&](TZadCustomDropDown* sender, int index) {
      QCOMPARE(sender, &drop_down);
      header_clicks.push_back(index);
    };
    drop_down.OnDropDownFooterButtonClick = [&](TZadCustomDropDown*, int index) { footer_clicks.push_back(index); };
    QWidget popup;
    popup.resize(200, 100);
    auto* header = new TZadHeader(&popup);
    auto* footer = new TZadFooter(&popup);
    header->setGeometry(0, 0, 200, 22);
    footer->setGeometry(0, 78, 200, 22);
    header->SetZadDropDown(&drop_down);
    footer->SetZadDropDown(&drop_down);
    // Built before the popup is shown, because Qt keeps children added to a visible parent hidden
    // until they are shown themselves.
    header->InitializeButtons();
    footer->InitializeButtons();
    popup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    QTest::mouseClick(header->ButtonList().GetItemsEx(1), Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(header_clicks, std::vector<int>{1});
    // Opened only now: the header click above needs no open drop-down, but the footer checks tell
    // staying open from closing.
    drop_down.DoShowDropDown();
    QTest::mouseClick(footer->ButtonList().GetItemsEx(1), Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(footer_clicks, std::vector<int>{1});
    QVERIFY(drop_down.DroppedDown());
    QTest::mouseClick(footer->ButtonList().GetItemsEx(0), Qt::LeftButton, {}, QPoint(3, 3));
    // The event still arrives with index 0 although the same click has already closed the
    // drop-down.
    QCOMPARE(footer_clicks, (std::vector<int>{1, 0}));
    QVERIFY(!drop_down.DroppedDown());  // modal result 2 closed the popup first
    // From the keyboard: the popup's result, but no button event.
    QTest::keyClick(footer->ButtonList().GetItemsEx(0), Qt::Key_Space);
    QCOMPARE(footer_clicks.size(), size_t{2});
  }

  void painting() {
    TZadCustomDropDown drop_down;
    drop_down.SetDropDownSizeable(true);
    // TColor keeps red in the low byte, so 0x0000FF is the pure red expected in the pixels below.
    drop_down.DropDownFooter().BorderColor = 0x0000FF;
    QWidget popup;
    popup.resize(100, 60);
    popup.setAutoFillBackground(true);
    QPalette palette = popup.palette();
    palette.setColor(QPalette::Window, QColor(0, 200, 0));
    popup.setPalette(palette);
    auto* header = new TZadHeader(&popup);
    auto* footer = new TZadFooter(&popup);
    header->setGeometry(0, 0, 100, 22);
    footer->setGeometry(0, 38, 100, 22);
    footer->SetZadDropDown(&drop_down);
    // This header has no drop-down, so its colours are set on its own appearance; clNone switches
    // each part off.
    header->Appearance().Color = clNone;
    header->Appearance().ColorTo = clNone;
    header->Appearance().BorderColor = clNone;
    popup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    QImage shot = popup.grab().toImage();
    // No colours, no border: nothing painted.
    QCOMPARE(shot.pixelColor(50, 10), QColor(0, 200, 0));
    // The footer's top border line, its gradient and the grip's dots: light
    // at (L+5, B-4) and dark, in the border colour, one up and left.
    QCOMPARE(shot.pixelColor(50, 38), QColor(255, 0, 0));
    // The grip is 16 wide and ends 1 pixel before the right edge: l = 83, b = 60. The light pixel
    // read is (88, 57), the dark one (87, 55).
    const int l = 100 - 1 - 16, b = 60;
    QCOMPARE(shot.pixelColor(l + 5, b - 3), QColor(255, 255, 255));
    QCOMPARE(shot.pixelColor(l + 4, b - 5), QColor(255, 0, 0));
    // A background painter replaces everything.
    header->OnDrawBackGround = [](QWidget*, TCanvas& canvas, const TRect& r) {
      canvas.Brush.Color = 0xFF0000;
      canvas.Fill_Rect(r);
    };
    // A black border would show at the corner and in the bottom row, y = 21; both must stay blue,
    // the painter's 0xFF0000.
    header->Appearance().BorderColor = 0x000000;
    header->Appearance().Caption = QStringLiteral("Text");
    shot = popup.grab().toImage();
    QCOMPARE(shot.pixelColor(0, 0), QColor(0, 0, 255));
    QCOMPARE(shot.pixelColor(50, 21), QColor(0, 0, 255));
  }
};

// Defines main(), so this file has to be built as a program separate from other tests that define
// one.
QTEST_MAIN(Zad_Drop_Down_Bar_Test)
#include "zad_drop_down_bar_test.moc"
