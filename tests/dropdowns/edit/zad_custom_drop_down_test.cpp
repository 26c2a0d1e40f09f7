/*
 * Runs the drop-down edit as a real widget, from creation through opening, sizing and closing its
 * popup to its label, borders and bars. A small descendant hosts a panel and counts the calls that
 * reach it, and a fixture fixes the screen area and the clock so that positions and delays come
 * out exact. The tests send events to the edit, its button, the popup or the hosted panel, then
 * compare state, geometry and painted pixels. Text changed through setText stands for unsaved
 * typing, while SetText sets the value a cancelled popup goes back to.
 */
#include "dropdowns/edit/zad_custom_drop_down.h"

#include <QLabel>
#include <QMouseEvent>
#include <QtTest>
#include <memory>

#include "dropdowns/bars/zad_button.h"
#include "dropdowns/bars/zad_drop_down_bar.h"
#include "dropdowns/edit/drop_down_edit_button.h"
#include "dropdowns/edit/drop_down_form.h"

namespace {

// A drop-down hosting a plain 120 x 150 panel, the way descendants host
// their control.
class Panel_Drop_Down : public TZadCustomDropDown {
 public:
  explicit Panel_Drop_Down(QWidget* AOwner = nullptr) : TZadCustomDropDown(AOwner) {}
  // The base has to run first, because the form it creates is the panel's parent. The panel's
  // height leaves out both borders, so the popup as a whole comes out 150 high.
  void CreateDropDownForm() override {
    ++form_creations;
    TZadCustomDropDown::CreateDropDownForm();
    auto* panel = new QLineEdit(DropDownForm());
    panel->setObjectName(QStringLiteral("panel"));
    panel->resize(120, 150 - 2 * DropDownBorderWidth());
    SetControl(panel);
  }
  // Counts the writes that arrive through the virtual call, so a construction that bypasses the
  // descendant shows up as a wrong count.
  void SetText(const QString& Value) override {
    ++text_writes;
    TZadCustomDropDown::SetText(Value);
  }
  // Key is passed by reference and the base may change it, so it is recorded before the base sees
  // it.
  void DoDropDownFormKeyDown(int& Key, Qt::KeyboardModifiers Shift) override {
    form_keys.push_back(Key);
    TZadCustomDropDown::DoDropDownFormKeyDown(Key, Shift);
  }
  // The wheel overrides only count and leave out the base, so a wheel turn has no other effect
  // here.
  void MouseWheelDownAction() override { ++wheel_downs; }
  void MouseWheelUpAction() override { ++wheel_ups; }
  QWidget* Panel() const { return Control(); }
  std::vector<int> form_keys;
  int wheel_downs = 0, wheel_ups = 0;
  int form_creations = 0;
  int text_writes = 0;
};

// One window on an 800 x 800 screen holding the drop-down, with a clock the
// test moves by hand.
struct Fixture {
  Fixture() {
    // Without a frame and placed at 0, 0, the window makes the edit's own coordinates equal to
    // screen coordinates, which the popup positions below rely on.
    window.setWindowFlags(Qt::FramelessWindowHint);
    window.setGeometry(0, 0, 800, 800);
    drop_down.reset(Create_Drop_Down<Panel_Drop_Down>(&window));
    // With both bars hidden the popup's height is that of the panel and the borders, the 150 the
    // placement rows count on.
    drop_down->DropDownHeader().SetVisible(false);
    drop_down->DropDownFooter().SetVisible(false);
    // The work area is fixed, so the results don't depend on the screen the tests run on.
    drop_down->WorkAreaAt = [](const QPoint&) { return QRect(0, 0, 800, 800); };
    drop_down->Clock = [this] { return now; };
    drop_down->move(100, 100);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
  }
  TDropDownForm* Form() const { return drop_down->DropDownForm(); }
  // A full click, press and release: the press can close an open popup and the release can open
  // one. The point 8, 8 lies about the middle of the 17 wide button.
  void Click_Arrow() { QTest::mouseClick(drop_down->Button()->Button(), Qt::LeftButton, {}, QPoint(8, 8)); }

  // The window must stay declared before the drop-down. Members are destroyed in reverse order, so
  // the drop-down goes first and leaves its parent; the other way round the window would delete it
  // as a child and the pointer would delete it again.
  QWidget window;
  std::unique_ptr<Panel_Drop_Down> drop_down;
  uint32_t now = 0;
};

// Paints the widget into an image, so pixels can be checked without reading the screen.
QImage Grab(QWidget* w) { return w->grab().toImage(); }

}  // namespace

// Each private slot runs as a test of its own and builds its own widgets, so no state passes from
// one to the next.
class Zad_Custom_Drop_Down_Test : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void a_new_control_and_its_version() {
    std::unique_ptr<TZadCustomDropDown> d(Create_Drop_Down<TZadCustomDropDown>());
    QCOMPARE(d->size(), QSize(200, 21));
    QCOMPARE(d->Button()->width(), 17);
    // The right edge is the last column inside the button: 200 wide less a 2 pixel gap is 198, and
    // counted from 0 the last column is 197.
    QCOMPARE(d->Button()->geometry().right(), 200 - 2 - 1);
    QVERIFY(d->DropDownForm() != nullptr);
    QCOMPARE(d->Version(), QStringLiteral("1.0.2.0"));
    // The version is fixed: setting it is accepted and changes nothing.
    d->SetVersion(QStringLiteral("9.9.9.9"));
    QCOMPARE(d->Version(), QStringLiteral("1.0.2.0"));
    QCOMPARE(d->GetComponentStyle(), tsOffice2007Luna);
    QCOMPARE(d->SelectionColor(), TColor(0xD7FFFD));
    QVERIFY(!d->DroppedDown());
    // Lower than its font allows: grows at the next size change.
    d->show();
    d->resize(200, 5);
    QCOMPARE(d->height(), d->MinimumHeight());
    QVERIFY(d->MinimumHeight() > 5);
  }

  // A virtual call made in a base constructor would not reach the descendant, so both counts being
  // 1 shows that the set-up runs on the complete object. A second Initialize must not build
  // another form.
  void construction_runs_the_most_derived_operations_once() {
    std::unique_ptr<Panel_Drop_Down> d(Create_Drop_Down<Panel_Drop_Down>());
    QCOMPARE(d->form_creations, 1);
    QCOMPARE(d->text_writes, 1);
    QVERIFY(d->Panel() != nullptr);
    QCOMPARE(d->Panel()->parentWidget(), static_cast<QWidget*>(d->DropDownForm()));
    d->Initialize();
    QCOMPARE(d->form_creations, 1);
  }

  void placement_on_the_screen() {
    struct Row {
      int edit_y;
      int popup_top;
    } rows[] = {{700, 550}, {100, 120}, {640, 490}};
    // At 700 the popup would start at 720 and end at 870, below 800, so it goes above to 700 - 150
    // = 550. At 640 it would end at 810 and goes to 490. At 100 it fits below, from 120 to 270.
    for (const Row& row : rows) {
      Fixture f;
      f.drop_down->move(100, row.edit_y);
      f.drop_down->ShowDropDown();
      QVERIFY(f.drop_down->DroppedDown());
      QCOMPARE(f.Form()->geometry(), QRect(100, row.popup_top, 120, 150));
      f.drop_down->HideDropDown(false);
      QVERIFY(!f.drop_down->DroppedDown());
    }
    Fixture f;
    f.drop_down->SetDropDownWidth(10);
    f.drop_down->SetDropDownHeight(10);
    // Asking for 10 x 10 still gives 80 x 50, the smallest size the popup takes.
    f.drop_down->ShowDropDown();
    QCOMPARE(f.Form()->size(), QSize(80, 50));
    f.drop_down->HideDropDown(false);
    // Wider than the room to the right: ends at the screen's edge.
    f.drop_down->SetDropDownWidth(300);
    // From 650 a width of 300 would end at 950. The popup moves left to start at 500, so its last
    // column is 799.
    f.drop_down->move(650, 100);
    f.drop_down->ShowDropDown();
    QCOMPARE(f.Form()->geometry().right(), 799);
  }

  void a_dragged_size_is_remembered_until_the_setting_changes() {
    Fixture f;
    f.drop_down->ShowDropDown();
    TDropDownForm* form = f.Form();
    // Three pixels inside the bottom right corner, where a press starts a resize.
    const QPoint corner = form->mapToGlobal(QPoint(form->width() - 3, form->height() - 3));
    // Events are given in screen coordinates and turned into the form's own when sent, so the drag
    // stays right whatever the form does in between.
    auto send = [&](QEvent::Type type, const QPoint& global, Qt::MouseButtons buttons) {
      QMouseEvent e(type, form->mapFromGlobal(global), global, Qt::LeftButton, buttons, Qt::NoModifier);
      QApplication::sendEvent(form, &e);
    };
    send(QEvent::MouseButtonPress, corner, Qt::LeftButton);
    // The pointer moves by 180 and 50, the difference between 120 x 150 and the 300 x 200 expected
    // next.
    send(QEvent::MouseMove, corner + QPoint(300 - 120, 200 - 150), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, corner + QPoint(300 - 120, 200 - 150), Qt::NoButton);
    QCOMPARE(form->size(), QSize(300, 200));
    // The panel follows the form.
    QCOMPARE(f.drop_down->Panel()->geometry(), QRect(1, 1, 298, 198));
    f.drop_down->HideDropDown(false);
    f.drop_down->ShowDropDown();
    QCOMPARE(form->size(), QSize(300, 200));
    f.drop_down->HideDropDown(false);
    // Only the width is set anew, so only the dragged width is given up: 250 replaces 300, and the
    // dragged height of 200 stays.
    f.drop_down->SetDropDownWidth(250);
    f.drop_down->ShowDropDown();
    QCOMPARE(form->size(), QSize(250, 200));
    // Outside the corner the form's surface starts no resize.
    f.drop_down->HideDropDown(false);
    f.drop_down->ShowDropDown();
    const QPoint middle = form->mapToGlobal(QPoint(40, 5));
    send(QEvent::MouseButtonPress, middle, Qt::LeftButton);
    send(QEvent::MouseMove, middle + QPoint(50, 50), Qt::LeftButton);
    QCOMPARE(form->size(), QSize(250, 200));
  }

  void arrow_clicks_and_the_reopen_guard() {
    Fixture f;
    f.now = 0;
    f.Click_Arrow();
    QVERIFY(f.drop_down->DroppedDown());
    // The press on the arrow takes activation from the popup and closes it;
    // the release must not open it again.
    f.now = 100;
    // The popup loses activation at 100, and the wait before it may open again counts from there.
    f.Click_Arrow();
    QVERIFY(!f.drop_down->DroppedDown());
    QVERIFY(!f.Form()->isVisible());
    // 350 - 100 is exactly 250, which is still too soon. One millisecond later, at 351, the click
    // opens it.
    f.now = 350;
    f.Click_Arrow();
    QVERIFY(!f.drop_down->DroppedDown());
    f.now = 351;
    f.Click_Arrow();
    QVERIFY(f.drop_down->DroppedDown());
  }

  void keys_open_close_keep_and_cancel() {
    Fixture f;
    std::vector<bool> drop_ups;
    // Each closing adds its cancelled flag, so the list tells both how often the popup closed and
    // in what way.
    f.drop_down->OnDropUp = [&](TZadCustomDropDown*, bool cancelled) { drop_ups.push_back(cancelled); };
    f.drop_down->SetText(QStringLiteral("abc"));
    // The caret goes to the end, so the typed x is appended and "abc" becomes "abcx".
    f.drop_down->setCursorPosition(3);
    QTest::keyClick(f.drop_down.get(), Qt::Key_X);
    QTest::keyClick(f.drop_down.get(), Qt::Key_Down, Qt::AltModifier);
    QVERIFY(f.drop_down->DroppedDown());
    // Esc in the popup reaches the edit and cancels.
    QTest::keyClick(f.Form(), Qt::Key_Escape);
    QVERIFY(!f.drop_down->DroppedDown());
    // Cancelling goes back to the value set by SetText, not to the text at the moment of opening:
    // the x typed before the popup opened is lost too.
    QCOMPARE(f.drop_down->text(), QStringLiteral("abc"));
    QCOMPARE(drop_ups, std::vector<bool>{true});

    QTest::keyClick(f.drop_down.get(), Qt::Key_X);
    QTest::keyClick(f.drop_down.get(), Qt::Key_F4);
    QVERIFY(f.drop_down->DroppedDown());
    // Enter in the hosted control keeps the value.
    QTest::keyClick(f.drop_down->Panel(), Qt::Key_Return);
    QVERIFY(!f.drop_down->DroppedDown());
    QCOMPARE(f.drop_down->text(), QStringLiteral("abcx"));
    QCOMPARE(drop_ups, (std::vector<bool>{true, false}));

    // Alt+Up and F4 toggle; keys of a closed popup close nothing.
    QTest::keyClick(f.drop_down.get(), Qt::Key_Up, Qt::AltModifier);
    QVERIFY(f.drop_down->DroppedDown());
    QTest::keyClick(f.Form(), Qt::Key_F4);
    QVERIFY(!f.drop_down->DroppedDown());
    QTest::keyClick(f.drop_down.get(), Qt::Key_Escape);
    // Two closings from above and the one by F4 make three. Esc with the popup closed reports no
    // further one.
    QCOMPARE(drop_ups.size(), size_t(3));
    // Esc in the edit itself selects the value (CanUndo); the caret goes back
    // to the end for the typing below.
    QCOMPARE(f.drop_down->selectedText(), QStringLiteral("abcx"));
    f.drop_down->setCursorPosition(4);
    // Characters typed in the popup reach the edit; Tab stays a key of it.
    f.drop_down->ShowDropDown();
    QTest::keyClick(f.Form(), Qt::Key_Y, Qt::NoModifier);
    QCOMPARE(f.drop_down->text(), QStringLiteral("abcxy"));
    // Keys recorded so far are dropped, so the list below can hold nothing but the Tab.
    f.drop_down->form_keys.clear();
    QTest::keyClick(f.Form(), Qt::Key_Tab);
    QCOMPARE(f.drop_down->form_keys, std::vector<int>{Qt::Key_Tab});
  }

  // A show can be turned down by the handler, by a read-only edit or by a disabled one. In each
  // case the popup must stay closed.
  void a_refused_or_impossible_show_opens_nothing() {
    Fixture f;
    int drop_ups = 0;
    f.drop_down->OnDropUp = [&](TZadCustomDropDown*, bool) { ++drop_ups; };
    f.drop_down->OnDropDown = [](TZadCustomDropDown*, bool& accept) { accept = false; };
    f.Click_Arrow();
    QVERIFY(!f.drop_down->DroppedDown());
    QVERIFY(!f.Form()->isVisible());
    // Hiding a popup that did not open must not report a closing.
    f.drop_down->HideDropDown(true);
    QCOMPARE(drop_ups, 0);

    f.drop_down->OnDropDown = nullptr;
    f.drop_down->setReadOnly(true);
    // The button is painted first, so the checks below see its state as it stands after a paint.
    Grab(f.drop_down->Button()->Button());
    QVERIFY(!f.drop_down->Button()->Button()->isEnabled());
    QCOMPARE(f.drop_down->Button()->Button()->Theme_State(), 4);
    f.Click_Arrow();
    f.drop_down->ShowDropDown();
    QVERIFY(!f.drop_down->DroppedDown());
    // Read-only is lifted before the edit is disabled, so the last refusal can come only from the
    // disabled state.
    f.drop_down->setReadOnly(false);
    f.drop_down->setEnabled(false);
    f.drop_down->ShowDropDown();
    QVERIFY(!f.drop_down->DroppedDown());
  }

  void typing_off_a_press_in_the_edit_opens_the_popup() {
    Fixture f;
    f.drop_down->SetEditorEnabled(false);
    f.drop_down->SetText(QStringLiteral("value"));
    QTest::keyClick(f.drop_down.get(), Qt::Key_Z);
    QCOMPARE(f.drop_down->text(), QStringLiteral("value"));
    QTest::mouseClick(f.drop_down.get(), Qt::LeftButton, {}, QPoint(20, 10));
    QVERIFY(f.drop_down->DroppedDown());
    f.now = 1000;
    // The second press has to close the popup, and the click as a whole must not open it again,
    // though it comes a full second after the opening.
    QTest::mouseClick(f.drop_down.get(), Qt::LeftButton, {}, QPoint(20, 10));
    QVERIFY(!f.drop_down->DroppedDown());
  }

  void deactivation_closes_unless_the_popup_keeps_it() {
    Fixture f;
    f.drop_down->SetText(QStringLiteral("old"));
    f.drop_down->ShowDropDown();
    // This is the line edit's own setText. It changes the shown text as typing would and leaves
    // "old" as the value to go back to.
    f.drop_down->setText(QStringLiteral("new"));
    // A window of the popup's own (a child window) keeps it open.
    QWidget own_window(f.Form(), Qt::Tool);
    f.now = 500;
    // The call names the window that becomes active. The time is recorded even when the popup
    // stays open.
    f.Form()->DeActivated(&own_window);
    QVERIFY(f.drop_down->DroppedDown());
    QCOMPARE(f.Form()->DeActivateTime(), 500u);
    // While blocked, the popup stays open even when no window of the program becomes active.
    f.Form()->SetBlockActivate(true);
    f.Form()->DeActivated(nullptr);
    QVERIFY(f.drop_down->DroppedDown());
    f.Form()->SetBlockActivate(false);
    // Another window (or none): closes, cancelling by default.
    f.Form()->DeActivated(&f.window);
    QVERIFY(!f.drop_down->DroppedDown());
    QCOMPARE(f.drop_down->text(), QStringLiteral("old"));
    // With cancelling switched off, losing activation still closes the popup but keeps the changed
    // text.
    f.Form()->SetCancelOnDeActivate(false);
    f.now = 2000;
    f.drop_down->ShowDropDown();
    f.drop_down->setText(QStringLiteral("kept"));
    f.Form()->DeActivated(nullptr);
    QVERIFY(!f.drop_down->DroppedDown());
    QCOMPARE(f.drop_down->text(), QStringLiteral("kept"));
  }

  void coloured_arrow_button() {
    std::unique_ptr<TZadCustomDropDown> d(Create_Drop_Down<TZadCustomDropDown>());
    d->show();
    TDropDownEditButton* b = d->Button();
    // A TColor holds red in its lowest byte and blue in its third: 0x00FF00 is green, and 0x0000FF
    // used further down is red, not blue.
    b->ButtonColor = 0x00FF00;
    b->ButtonTextColor = clBlack;
    const QImage image = Grab(b->Button());
    QCOMPARE(image.pixelColor(2, 2), QColor(0, 255, 0));
    QCOMPARE(image.pixelColor(8, 8), QColor(0, 0, 0));
    // The hot colour while the mouse is over it.
    b->ButtonColorHot = 0x0000FF;
    // The enter and leave events are sent directly, so the real mouse pointer plays no part in the
    // hot state.
    QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
    QApplication::sendEvent(b->Button(), &enter);
    QVERIFY(b->Button()->Hot());
    QCOMPARE(Grab(b->Button()).pixelColor(2, 2), QColor(255, 0, 0));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(b->Button(), &leave);
    QCOMPARE(Grab(b->Button()).pixelColor(2, 2), QColor(0, 255, 0));
    // Without a button colour a glyph takes the arrow's place.
    b->ButtonColor = clNone;
    QImage glyph(8, 8, QImage::Format_RGB32);
    glyph.fill(Qt::blue);
    glyph.setPixelColor(0, 7, Qt::white);  // the see-through colour
    glyph.setPixelColor(0, 0, Qt::white);
    d->SetDropDownButtonGlyph(glyph);
    const QImage with_glyph = Grab(b->Button());
    QCOMPARE(with_glyph.pixelColor(3, 3), QColor(0, 0, 255));
    QCOMPARE(with_glyph.pixelColor(0, 16), QColor(0x80, 0x80, 0x80));
    // Neither SetBounds nor a plain resize can widen the button: a wish for 40 is put back to 17.
    // Only the drop-down's own setting changes the width.
    b->SetBounds(0, 0, 40, 17);
    QCOMPARE(b->width(), 17);
    b->resize(40, 17);
    QCOMPARE(b->width(), 17);
    d->SetDropDownButtonWidth(25);
    QCOMPARE(b->width(), 25);
  }

  void label_beside_the_edit() {
    QWidget parent;
    parent.resize(400, 200);
    std::unique_ptr<TZadCustomDropDown> d(Create_Drop_Down<TZadCustomDropDown>(&parent));
    d->move(100, 50);
    d->SetLabelMargin(4);
    d->SetLabelCaption(QStringLiteral("Na&me"));
    QLabel* label = d->Label();
    QVERIFY(label != nullptr);
    QCOMPARE(label->parentWidget(), &parent);
    QCOMPARE(label->buddy(), static_cast<QWidget*>(d.get()));
    // The ampersand marks the shortcut letter and is not drawn, so the width is measured without
    // it.
    const int w = QFontMetrics(label->font()).horizontalAdvance(QStringLiteral("Name"));
    QCOMPARE(label->pos(), QPoint(100 - w - 4, 50));
    // Here the margin runs from the edit's left edge to the label's left edge, so the text's width
    // doesn't matter: 100 - 80 = 20.
    d->SetLabelPosition(lpLeftTopLeft);
    d->SetLabelMargin(80);
    QCOMPARE(label->x(), 20);
    // The label goes below the edit with both right ends in line: the edit ends at 100 + 200 =
    // 300, and the top is 50 + 21 + 2 = 73.
    d->SetLabelPosition(lpBottomRight);
    d->SetLabelMargin(2);
    QCOMPARE(label->pos(), QPoint(300 - label->width(), 50 + 21 + 2));
    // The label follows the edit.
    parent.show();
    d->move(120, 60);
    QCOMPARE(label->pos(), QPoint(320 - label->width(), 60 + 21 + 2));
    QVERIFY(label->isVisible());
    d->hide();
    QVERIFY(!label->isVisible());
    d->show();
    QVERIFY(label->isVisible());
    d->setEnabled(false);
    QVERIFY(!label->isEnabled());
    int clicks = 0, double_clicks = 0;
    d->OnLabelClick = [&](TZadCustomDropDown*) { ++clicks; };
    d->OnLabelDblClick = [&](TZadCustomDropDown*) { ++double_clicks; };
    d->setEnabled(true);
    QTest::mouseClick(label, Qt::LeftButton);
    QTest::mouseDClick(label, Qt::LeftButton);
    // Only a lower bound is checked, as the presses of the double click may count as clicks too.
    QVERIFY(clicks >= 1);
    QCOMPARE(double_clicks, 1);
  }

  void border_colours() {
    QWidget window;
    window.resize(300, 100);
    std::unique_ptr<TZadCustomDropDown> d(Create_Drop_Down<TZadCustomDropDown>(&window));
    auto* other = new QLineEdit(&window);
    other->move(0, 50);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Keyboard focus needs an active window. Without this the hasFocus check below would fail.
    QApplicationPrivate_Activate(&window);
    d->SetBorderColor(clRed);
    other->setFocus();
    QCOMPARE(d->Border_Frame_Color(), clRed);
    d->setFocus();
    QVERIFY(d->hasFocus());
    QCOMPARE(d->Border_Frame_Color(), clRed);
    QCOMPARE(Grab(d.get()).pixelColor(50, 0), QColor(255, 0, 0));
    d->SetBorderColor(clNone);
    // The focus colour counts only while the edit has the focus; once the other edit takes it, no
    // border colour is left.
    d->SetFocusBorderColor(clLime);
    QCOMPARE(d->Border_Frame_Color(), clLime);
    other->setFocus();
    QCOMPARE(d->Border_Frame_Color(), clNone);
    // The grey of the disabled state shows although a focus colour is still set.
    d->setEnabled(false);
    QCOMPARE(d->Border_Frame_Color(), TColor(0xC0C0C0));
    QCOMPARE(Grab(d.get()).pixelColor(50, 0), QColor(0xC0, 0xC0, 0xC0));
  }

  // The header reports a click by the button's index and leaves the popup open. The footer button
  // closes the popup, keeps the text and passes its ModalResult on to the form.
  void bar_buttons_reach_the_drop_down() {
    Fixture f;
    f.drop_down->DropDownHeader().SetVisible(true);
    f.drop_down->DropDownHeader().Buttons().Add()->SetCaption(QStringLiteral("One"));
    f.drop_down->DropDownHeader().Buttons().Add()->SetCaption(QStringLiteral("Two"));
    f.drop_down->DropDownFooter().SetVisible(true);
    TFooterButton* ok = f.drop_down->DropDownFooter().Buttons().Add();
    ok->SetCaption(QStringLiteral("OK"));
    ok->ModalResult = 1;
    std::vector<int> header_clicks;
    f.drop_down->OnDropDownHeaderButtonClick = [&](TZadCustomDropDown*, int index) { header_clicks.push_back(index); };
    std::vector<bool> drop_ups;
    f.drop_down->OnDropUp = [&](TZadCustomDropDown*, bool cancelled) { drop_ups.push_back(cancelled); };
    f.drop_down->SetText(QStringLiteral("abc"));
    f.drop_down->ShowDropDown();
    TZadHeader* header = f.Form()->Header();
    QVERIFY(header != nullptr && header->isVisible());
    QCOMPARE(header->ButtonList().Count(), 2);
    QVERIFY(f.Form()->Footer() != nullptr);
    // The bars take the popup's width inside its border; the panel sits between them.
    QCOMPARE(header->geometry(), QRect(1, 1, f.Form()->width() - 2, f.drop_down->DropDownHeader().Height));
    QCOMPARE(f.drop_down->Panel()->y(), 1 + f.drop_down->DropDownHeader().Height);
    TZadButton* second = header->ButtonList().GetItemsEx(1);
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(header_clicks, std::vector<int>{1});
    // The text now differs from the value "abc", so the check after the footer click can tell
    // keeping from cancelling.
    f.drop_down->setText(QStringLiteral("abcx"));
    // The popup is the active window, as after a click into it.
    QApplication::setActiveWindow(f.Form());
    QCOMPARE(QApplication::activeWindow(), static_cast<QWidget*>(f.Form()));
    TZadButton* button = f.Form()->Footer()->ButtonList().GetItemsEx(0);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(3, 3));
    QVERIFY(!f.drop_down->DroppedDown());
    QCOMPARE(f.drop_down->text(), QStringLiteral("abcx"));
    QCOMPARE(drop_ups, std::vector<bool>{false});
    QCOMPARE(f.Form()->ModalResult(), 1);
  }

  void wheel_over_the_edit_and_the_popup() {
    Fixture f;
    // A negative delta turns the wheel down. Edit and popup feed the same two counters: one turn
    // down over each makes 2, and the single turn up over the edit makes 1.
    auto wheel = [](QWidget* w, int delta) {
      QWheelEvent e(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(w, &e);
    };
    wheel(f.drop_down.get(), -120);
    wheel(f.drop_down.get(), 120);
    f.drop_down->ShowDropDown();
    wheel(f.Form(), -120);
    QCOMPARE(f.drop_down->wheel_downs, 2);
    QCOMPARE(f.drop_down->wheel_ups, 1);
  }

  void value_bar_while_typing_is_off() {
    QWidget window;
    window.resize(300, 100);
    std::unique_ptr<TZadCustomDropDown> d(Create_Drop_Down<TZadCustomDropDown>(&window));
    d->SetText(QStringLiteral("value"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplicationPrivate_Activate(&window);
    d->setFocus();
    QVERIFY(d->hasFocus());
    const QColor highlight = d->palette().color(QPalette::Highlight);
    // Column 150 lies to the right of the short text, so the highlight colour there can come only
    // from the bar. With typing on, focus alone must not draw it.
    QVERIFY(Grab(d.get()).pixelColor(150, 10) != highlight);
    d->SetEditorEnabled(false);
    QImage image = Grab(d.get());
    QCOMPARE(image.pixelColor(150, 10), highlight);
    QCOMPARE(image.pixelColor(2, 10), QColor(0, 0, 0));  // the bar's outline
    // Not focused: the plain edit.
    d->clearFocus();
    QVERIFY(Grab(d.get()).pixelColor(150, 10) != highlight);
  }

  void a_press_inside_the_selection_keeps_it_until_release() {
    QWidget window;
    window.resize(300, 100);
    std::unique_ptr<TZadCustomDropDown> d(Create_Drop_Down<TZadCustomDropDown>(&window));
    d->SetText(QStringLiteral("abcdefgh"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplicationPrivate_Activate(&window);
    d->setFocus();
    d->selectAll();
    const QPoint inside(4 + QFontMetrics(d->font()).horizontalAdvance(QStringLiteral("abcd")), 10);
    // The caret position under the point depends on the font, so the edit itself is asked. It must
    // lie strictly inside the text for the press to hit the selection.
    const int at = d->cursorPositionAt(inside);
    QVERIFY(at > 0 && at < 8);
    QTest::mousePress(d.get(), Qt::LeftButton, {}, inside);
    QCOMPARE(d->selectedText(), QStringLiteral("abcdefgh"));
    // Only the release drops the selection and puts the caret where the press was.
    QTest::mouseRelease(d.get(), Qt::LeftButton, {}, inside);
    QVERIFY(!d->hasSelectedText());
    QCOMPARE(d->cursorPosition(), at);
  }

  void edit_mask() {
    std::unique_ptr<TZadCustomDropDown> d(Create_Drop_Down<TZadCustomDropDown>());
    d->SetEditMask(QStringLiteral("000-00;1;_"));
    // Typing starts at the caret, so it is put on the first place of the mask.
    d->setCursorPosition(0);
    // The mask takes digits only: the a is refused, and the 4 goes past the fixed dash, which
    // gives "123-45".
    QTest::keyClicks(d.get(), QStringLiteral("12a345"));
    QCOMPARE(d->text(), QStringLiteral("123-45"));
    d->SetEditMask(QString());
    QCOMPARE(d->inputMask(), QString());
  }

  void assign_copies_settings_not_the_text() {
    std::unique_ptr<TZadCustomDropDown> a(Create_Drop_Down<TZadCustomDropDown>());
    std::unique_ptr<TZadCustomDropDown> b(Create_Drop_Down<TZadCustomDropDown>());
    a->SetDropDownWidth(222);
    a->SetDropDownButtonWidth(21);
    a->SetDropPosition(dpUp);
    a->SetEditorEnabled(false);
    a->SetPrefix(QStringLiteral("$"));
    a->SetText(QStringLiteral("a's text"));
    b->Assign(*a);
    QCOMPARE(b->DropDownWidth(), 222);
    QCOMPARE(b->DropDownButtonWidth(), 21);
    // The copied width must also reach the button itself, not just the stored setting.
    QCOMPARE(b->Button()->width(), 21);
    QCOMPARE(b->DropPosition(), dpUp);
    QVERIFY(!b->EditorEnabled());
    QCOMPARE(b->Prefix(), QStringLiteral("$"));
    QCOMPARE(b->text(), QString());
  }

 private:
  // Declared outside the slots section, so it isn't run as a test. A failed QVERIFY here returns
  // only from this helper; the failure is recorded, but the calling test goes on.
  static void QApplicationPrivate_Activate(QWidget* w) {
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
  }
};

// Supplies main with an application object and runs the slots above. The class is declared in a
// .cpp file with Q_OBJECT, so its moc output has to be included below it.
QTEST_MAIN(Zad_Custom_Drop_Down_Test)
#include "zad_custom_drop_down_test.moc"
