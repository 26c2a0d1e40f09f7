/*
 * Drives the picker widgets and checks their layout, value, keyboard handling and painted pixels.
 * A TZadDateTimePicker edits the date itself and holds an inner picker for the time; both work on
 * one value, so a change in either must show in the whole. Layout and painting are tested through
 * grab(), which paints without showing a window. The focus test needs a shown, active window and
 * waits on the event loop.
 */
#include <QtTest>

#include "controls/datetime/custom_date_time_picker.h"
#include "controls/datetime/zad_date_time_picker.h"
#include "controls/datetime/zsg_date_time_picker.h"
#include "controls/editor_logic/editor_theme.h"
#include "support/hung_limit.h"

namespace {

TDateTime At(int y, int m, int d, int h, int n, int s, int ms = 0) {
  return Encode_Date_Time(QDateTime(QDate(y, m, d), QTime(h, n, s, ms)));
}

QColor Pixel(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

}  // namespace

class DateTimePickerTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void time_picker_sits_at_the_right_after_the_first_paint() {
    TZadDateTimePicker picker;
    picker.resize(220, 21);
    picker.SetDateTime(At(2024, 3, 15, 10, 20, 30));
    // The time picker gets its place during the first paint, so the geometry below is checked only
    // after grab() has forced one.
    QVERIFY(picker.FirstRun());
    (void)picker.grab();
    QVERIFY(!picker.FirstRun());
    TCustomDateTimePicker* time = picker.TimePicker();
    QVERIFY(time);
    // The picker is never shown, so isVisible() would be false; isVisibleTo asks whether the child
    // would appear along with its parent.
    QVERIFY(time->isVisibleTo(&picker));
    const int text = picker.fontMetrics().horizontalAdvance(time->Shown_Text());
    // The width follows the shown text, with a fixed 31 pixels on top.
    QCOMPARE(time->width(), text + 31);
    QVERIFY(time->geometry().right() < picker.width());
    QVERIFY(time->x() > picker.width() / 2 - 20);
  }

  void kind_date_frees_the_time_picker_and_back_makes_a_new_one() {
    TZadDateTimePicker picker;
    picker.resize(220, 21);
    QVERIFY(picker.TimePicker());
    picker.SetKind(dkDate);
    // TimePicker() is null for dkDate, so code must ask for it again after a change of kind
    // instead of keeping the pointer.
    QVERIFY(!picker.TimePicker());
    picker.SetKind(dkDateTime);
    QVERIFY(picker.TimePicker());
  }

  void date_keeps_the_time_and_date_time_drops_milliseconds() {
    TZadDateTimePicker picker;
    picker.SetDateTime(At(2024, 3, 15, 10, 20, 30, 456));
    QCOMPARE(picker.DateTime(), At(2024, 3, 15, 10, 20, 30));
    picker.SetDate(At(2025, 1, 2, 0, 0, 0));
    // Only the date part is taken: the midnight in the argument does not replace 10:20:30.
    QCOMPARE(picker.DateTime(), At(2025, 1, 2, 10, 20, 30));
    // The time shown in the time picker is the picker's time.
    picker.TimePicker()->SetTime(Encode_Time(QTime(8, 9, 10)));
    QCOMPARE(picker.DateTime(), At(2025, 1, 2, 8, 9, 10));
    QCOMPARE(picker.Time(), Encode_Time(QTime(8, 9, 10)));
  }

  void auto_tab_moves_on_after_a_digit() {
    QWidget form;
    auto* picker = new TZadDateTimePicker(&form);
    picker->setGeometry(10, 10, 220, 21);
    picker->SetFormat(QStringLiteral("dd/MM/yyyy"));
    picker->SetAutoTab(true);
    picker->SetDateTime(At(2024, 3, 15, 10, 0, 0));
    form.show();
    form.activateWindow();
    // A widget gets the keyboard focus only in an active window, so this must come before
    // setFocus.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    picker->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(picker->hasFocus(), test_limits::kHung_Ms);

    // The fields' indexes count the separators too.
    auto index_of = [&](Dtp_Field_Kind kind) {
      // For dd/MM/yyyy the list is day, slash, month, slash, year, which puts the month at 2 and
      // the year at 4.
      for (size_t i = 0; i < picker->Fields().size(); ++i)
        if (picker->Fields()[i].Kind == kind) return int(i);
      return -1;
    };

    // A day digit changes the day: on to the month.
    picker->SetFieldIndex(index_of(Dtp_Field_Kind::Day));
    QTest::keyClick(picker, Qt::Key_2);
    // A 2 could still grow to 20 or 29, yet with auto tab the first digit that changes the day
    // moves on. The macro keeps the event loop running until the move has happened or the time
    // limit is reached.
    QTRY_COMPARE_WITH_TIMEOUT(picker->FieldIndex(), index_of(Dtp_Field_Kind::Month), test_limits::kHung_Ms);
    QCOMPARE(picker->Value().date().day(), 2);
    QVERIFY(!picker->TimePicker()->hasFocus());

    // A year digit changes the year, the format's last field: into the time.
    picker->SetFieldIndex(index_of(Dtp_Field_Kind::Year));
    QTest::keyClick(picker, Qt::Key_1);
    QTRY_VERIFY_WITH_TIMEOUT(picker->TimePicker()->hasFocus(), test_limits::kHung_Ms);
  }

  void clearing_the_check_box_disables_the_time_picker() {
    TZadDateTimePicker picker;
    picker.resize(220, 21);
    picker.SetShowCheckbox(true);
    QVERIFY(picker.TimePicker()->isEnabled());
    // The user clears it (Space on the check box).
    picker.SetFieldIndex(-1);
    // Field index -1 stands for the check box, so Space toggles it here and again below.
    QTest::keyClick(&picker, Qt::Key_Space);
    QVERIFY(!picker.Checked());
    QVERIFY(!picker.TimePicker()->isEnabled());
    QTest::keyClick(&picker, Qt::Key_Space);
    QVERIFY(picker.Checked());
    QVERIFY(picker.TimePicker()->isEnabled());
    // The program clears it.
    picker.SetChecked(false);
    // The inner picker must follow SetChecked just as it follows the key.
    QVERIFY(!picker.TimePicker()->isEnabled());
  }

  void label_left_center_at_its_text_width() {
    QWidget form;
    auto* picker = new TZadDateTimePicker(&form);
    picker->setGeometry(200, 50, 160, 22);
    picker->SetLabelPosition(lpLeftCenter);
    picker->SetLabelCaption(QStringLiteral("Start"));
    QLabel* label = picker->PickerLabel();
    QVERIFY(label);
    const int w = QFontMetrics(label->font()).horizontalAdvance(QStringLiteral("Start"));
    // The label is placed in the form's coordinates, ending 4 pixels left of the picker at x =
    // 200.
    QCOMPARE(label->x(), 200 - w - 4);
    // Centred on the picker's height of 22: a label 16 high would sit at y = 53.
    QCOMPARE(label->y(), 50 + (22 - label->height()) / 2);
    QCOMPARE(picker->Version(), QStringLiteral("1.2.0.0"));
  }

  // The Metro button: a strip in ButtonColor with a down triangle from
  // (L+5,T+7) over (L+11,T+7) to (L+8,T+10).
  void metro_button_in_plain_colours() {
    // Both picker classes have to paint the same button, so one set of pixel checks runs for each.
    for (bool in_cell : {false, true}) {
      std::unique_ptr<TDateTimePicker> owner;
      TRect B;
      if (in_cell) {
        auto* p = new TZsgDateTimePicker;
        p->SetMetroStyle(true);
        p->SetButtonColor(0x0000FF);
        p->SetButtonTextColor(clBlack);
        owner.reset(p);
      } else {
        auto* p = new TZadDateTimePicker;
        // With dkDate there is no inner time picker in the grabbed image.
        p->SetKind(dkDate);
        p->SetMetroStyle(true);
        p->SetButtonColor(0x0000FF);
        p->SetButtonTextColor(clBlack);
        owner.reset(p);
      }
      owner->resize(160, 22);
      // The casts are unchecked, so in_cell must choose the same class here as it did when the
      // picker was made.
      B = in_cell ? static_cast<TZsgDateTimePicker*>(owner.get())->Metro_Button_Rect()
                  : static_cast<TCustomDateTimePicker*>(owner.get())->Metro_Button_Rect();
      const QImage image = owner->grab().toImage();
      // 0x0000FF as a TColor is pure red, since red is in the low byte.
      const QColor red(255, 0, 0);
      QCOMPARE(Pixel(image, B.Left + 7, B.Top + 4), red);
      QCOMPARE(Pixel(image, B.Left + 7, B.Bottom - 4), red);
      // The triangle's top edge, its tip and a point beside it.
      QCOMPARE(Pixel(image, B.Left + 6, B.Top + 7), QColor(Qt::black));
      // The triangle narrows to x + 8 at its tip in row 10, so row 9 is still black there and row
      // 11 is the strip's red again.
      QCOMPARE(Pixel(image, B.Left + 8, B.Top + 9), QColor(Qt::black));
      QCOMPARE(Pixel(image, B.Left + 8, B.Top + 11), red);
      QCOMPARE(Pixel(image, B.Left + 13, B.Top + 7), red);
    }
  }

  // Without 3D borders and with a border colour the in-cell picker draws its
  // outline and, one pixel in, the top-left line in the same colour.
  void in_cell_picker_outline_has_its_inner_top_left_line() {
    TZsgDateTimePicker picker;
    picker.SetCtl3D(false);
    picker.SetBorderStyle(bsSingle);
    picker.SetBorderColor(0x0000FF);
    picker.resize(150, 21);
    picker.SetDateTime(At(2024, 3, 15, 0, 0, 0));
    const QImage image = picker.grab().toImage();
    // When the editor theme is active the outline has this fixed colour and the border colour set
    // above does not show.
    const QColor line = Editor_Theme_Active() ? QColor(127, 157, 185) : QColor(255, 0, 0);
    // For a picker of 150 by 21 these are two opposite outer corners, then points down the inner
    // left line at x = 1 and along the inner top line at y = 1.
    for (const QPoint p :
         {QPoint(0, 0), QPoint(149, 20), QPoint(1, 1), QPoint(1, 10), QPoint(1, 19), QPoint(75, 1), QPoint(147, 1)})
      QCOMPARE(Pixel(image, p.x(), p.y()), line);
  }

  void in_cell_picker_without_metro_paints_as_the_plain_picker() {
    TZsgDateTimePicker cell;
    TDateTimePicker plain;
    // The cast gives both list entries the same pointer type; without it the braced list has no
    // single type to deduce.
    for (TDateTimePicker* p : {static_cast<TDateTimePicker*>(&cell), &plain}) {
      p->SetBorderStyle(bsNone);
      p->SetCtl3D(true);
      p->resize(150, 21);
      p->SetDateTime(At(2024, 3, 15, 0, 0, 0));
    }
    // Only the in-cell picker gets a button colour. Without the Metro style it must have no
    // effect, so the two images have to be identical.
    cell.SetButtonColor(0x0000FF);
    QCOMPARE(cell.grab().toImage(), plain.grab().toImage());
  }
};

QTEST_MAIN(DateTimePickerTest)
#include "date_time_picker_test.moc"
