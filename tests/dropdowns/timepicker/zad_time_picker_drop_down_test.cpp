/*
 * Drives the time picker edit and its popup watch through real key presses and mouse clicks. The
 * time lives in three places that must agree: the edit's text, the picker's Time and, while the
 * popup is open, the watch, with an optional time picker below it. Changes by the user and by the
 * part setters raise OnTimeChange, while SetTime and SetText do not. Opening copies time and
 * settings to the watch, Enter or a click outside keeps the new time, and Esc brings back the old
 * one. Hand animations are ticked by the tests themselves, so no result waits for a timer.
 */
#include "dropdowns/timepicker/zad_time_picker_drop_down.h"

#include <QTest>
#include <algorithm>
#include <memory>

#include "controls/datetime/date_time_picker.h"
#include "controls/format_settings.h"
#include "dropdowns/edit/drop_down_form.h"
#include "dropdowns/timepicker/zad_watch.h"

namespace {

TDateTime At(int H, int M, int S = 0) { return Encode_Time(QTime(H, M, S)); }
// Compares times as text to the second, which avoids exact comparison of fractions of a day and
// makes a failure readable.
QString Hms(TDateTime T) { return Time_Of(T).toString(QStringLiteral("HH:mm:ss")); }

// Counts the key presses an object receives.
class Key_Counter : public QObject {
 public:
  // Returns false so that the event still reaches its object: presses are counted, not swallowed.
  bool eventFilter(QObject*, QEvent* Event) override {
    if (Event->type() == QEvent::KeyPress) keys.push_back(static_cast<QKeyEvent*>(Event)->key());
    return false;
  }
  std::vector<int> keys;
};

// One window on an 800 x 800 screen holding the time picker; ':' separates.
struct Fixture {
  // The separator is put in force before the picker is built, since texts and masks are expected
  // with ':' whatever the system's own settings are.
  Fixture() : scope(Colon()) {
    window.setWindowFlags(Qt::FramelessWindowHint);
    window.setGeometry(0, 0, 800, 800);
    picker.reset(Create_Drop_Down<TZadTimePickerDropDown>(&window));
    // Answers with the same area for every point, so the popup is not placed by the size of the
    // real screen.
    picker->WorkAreaAt = [](const QPoint&) { return QRect(0, 0, 800, 800); };
    picker->move(100, 100);
    picker->OnTimeChange = [this](TZadTimePickerDropDown*) { ++time_changes; };
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
  }
  static Format_Settings Colon() {
    Format_Settings s;
    s.Time_Separator = QLatin1Char(':');
    return s;
  }
  TDropDownForm* Form() const { return picker->DropDownForm(); }
  TZadWatch* Watch() const { return picker->Watch(); }
  // The watch's pause is replaced on every opening, so a roll of its label does not hold up the
  // test.
  void Open() {
    picker->ShowDropDown();
    QVERIFY(Form()->isVisible());
    Watch()->Pause = [](int) {};
  }
  // Ticks the hand by hand until it arrives. The bound of 500 ends the loop if it never does, and
  // the comparison that follows then fails instead of the test hanging.
  void Settle() {
    for (int i = 0; Watch()->Animating() && i < 500; ++i) Watch()->AnimationTimerTick();
  }

  // The order of these members matters. The scope comes first, so it is set up before the widgets
  // and outlives them; the picker comes after the window, so it is destroyed before the window
  // that was passed to it.
  Format_Settings_Scope scope;
  QWidget window;
  std::unique_ptr<TZadTimePickerDropDown> picker;
  int time_changes = 0;
};

}  // namespace

// Qt Test runs each private slot as a test of its own. A slot whose name ends in _data fills the
// rows for the slot of the same name, which then runs once per row.
class Zad_Time_Picker_Drop_Down_Test : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // A new picker shows midnight with seconds and takes no typing until the editor is enabled.
  // Setting the time from code raises the edit's OnChange but not OnTimeChange, so callers can
  // tell a change of text from a change made by the user.
  void newControl() {
    Fixture f;
    QCOMPARE(f.picker->text(), QStringLiteral("00:00:00"));
    QCOMPARE(f.picker->Time(), 0.0);
    QVERIFY(!f.picker->EditorEnabled());
    QVERIFY(f.picker->DropDownEnabled());
    QVERIFY(f.picker->ShowSeconds());
    QVERIFY(!f.picker->DropDownHeader().Visible());
    QVERIFY(!f.picker->DropDownFooter().Visible());
    QCOMPARE(f.picker->EditMask(), QStringLiteral("!90:00:00;1; "));
    int edit_changes = 0;
    f.picker->OnChange = [&](TZadCustomDropDown*) { ++edit_changes; };
    f.picker->SetTime(At(9, 5, 7));
    QCOMPARE(f.picker->text(), QStringLiteral("09:05:07"));
    QCOMPARE(f.time_changes, 0);
    // The edit still tells of its text changing.
    QCOMPARE(edit_changes, 1);
  }

  // Positions 0 to 2 belong to the hour, 3 to 5 to the minute and 6 to 8 to the second, so a caret
  // right behind a field still counts as in it. Down adds and Up subtracts. A field wraps without
  // carrying: Down on the seconds of 10:20:59 gives 10:20:00, not 10:21:00.
  void upAndDownStepTheFieldUnderTheCaret_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");
    for (int caret : {0, 1, 2})
      QTest::addRow("Down at %d", caret) << "10:20:30" << caret << int(Qt::Key_Down) << "11:20:30";
    for (int caret : {3, 4, 5})
      QTest::addRow("Down at %d", caret) << "10:20:30" << caret << int(Qt::Key_Down) << "10:21:30";
    for (int caret : {6, 7, 8})
      QTest::addRow("Down at %d", caret) << "10:20:30" << caret << int(Qt::Key_Down) << "10:20:31";
    QTest::newRow("Up wraps the hour") << "00:00:00" << 0 << int(Qt::Key_Up) << "23:00:00";
    QTest::newRow("Down wraps the second") << "10:20:59" << 7 << int(Qt::Key_Down) << "10:20:00";
    QTest::newRow("Up wraps the minute") << "10:00:30" << 4 << int(Qt::Key_Up) << "10:59:30";
  }
  void upAndDownStepTheFieldUnderTheCaret() {
    QFETCH(QString, start);
    QFETCH(int, caret);
    QFETCH(int, key);
    QFETCH(QString, expected);
    Fixture f;
    // Needed for the keys to work at all, as the editor is off in a new picker.
    f.picker->SetEditorEnabled(true);
    f.picker->SetText(start);
    f.picker->setFocus();
    f.picker->setCursorPosition(caret);
    // The masked edit keeps the caret off the separators.
    const int before = f.picker->cursorPosition();
    QTest::keyClick(f.picker.get(), Qt::Key(key));
    QCOMPARE(f.picker->text(), expected);
    QCOMPARE(Hms(f.picker->Time()), expected);
    // The step rewrites the text, and the caret must stay in its field so that repeated presses
    // keep stepping the same one.
    QCOMPARE(f.picker->cursorPosition(), before);
    QCOMPARE(f.time_changes, 1);
  }

  // Two separate conditions are tried in turn: first a plain Down with the editor off, then
  // Ctrl+Down with it on. Neither may change the text.
  void upAndDownNeedTheEditorAndNoModifier() {
    Fixture f;
    f.picker->SetText(QStringLiteral("10:20:30"));
    f.picker->setFocus();
    f.picker->setCursorPosition(0);
    QTest::keyClick(f.picker.get(), Qt::Key_Down);
    QCOMPARE(f.picker->text(), QStringLiteral("10:20:30"));
    f.picker->SetEditorEnabled(true);
    QTest::keyClick(f.picker.get(), Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(f.picker->text(), QStringLiteral("10:20:30"));
    QCOMPARE(f.time_changes, 0);
  }

  // Text that is a valid time becomes the time. With an hour of 25 or a minute of 61 the earlier
  // 10:20 stays, which is why the test sets that time before the text.
  void textFromOutside_data() {
    QTest::addColumn<bool>("seconds");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("time");
    QTest::newRow("without seconds") << false << "07:45"
                                     << "07:45:00";
    QTest::newRow("with seconds") << true << "07:45:30"
                                  << "07:45:30";
    QTest::newRow("hour out of range") << false << "25:00"
                                       << "10:20:00";
    QTest::newRow("minute out of range") << true << "10:61:00"
                                         << "10:20:00";
  }
  void textFromOutside() {
    QFETCH(bool, seconds);
    QFETCH(QString, text);
    QFETCH(QString, time);
    Fixture f;
    // Set before the text, because it decides whether the mask has room for seconds.
    f.picker->SetShowSeconds(seconds);
    f.picker->SetTime(At(10, 20));
    f.picker->SetText(text);
    QCOMPARE(Hms(f.picker->Time()), time);
    QCOMPARE(f.time_changes, 0);
  }

  void secondsOff() {
    Fixture f;
    f.picker->SetTime(At(10, 20, 30));
    f.picker->SetShowSeconds(false);
    QCOMPARE(f.picker->text(), QStringLiteral("10:20"));
    QCOMPARE(f.picker->EditMask(), QStringLiteral("!90:00;1; "));
    // The time follows the text it shows.
    QCOMPARE(Hms(f.picker->Time()), QStringLiteral("10:20:00"));
    // The 30 seconds were dropped together with their field, so showing seconds again gives 00 and
    // not the old value.
    f.picker->SetShowSeconds(true);
    QCOMPARE(f.picker->text(), QStringLiteral("10:20:00"));
  }

  // Hour 24, minute 60 and second -1 are out of range and ignored without an error, and hour 10 is
  // the one already held. Only the 45 seconds change anything, hence a single notice.
  void partSetters() {
    Fixture f;
    f.picker->SetTime(At(10, 20, 30));
    f.picker->SetHourPart(24);
    f.picker->SetMinutePart(60);
    f.picker->SetSecondPart(-1);
    f.picker->SetHourPart(10);
    QCOMPARE(f.time_changes, 0);
    f.picker->SetSecondPart(45);
    QCOMPARE(f.picker->text(), QStringLiteral("10:20:45"));
    QCOMPARE(f.time_changes, 1);
  }

  void closingTakesTheWatchTime_data() {
    QTest::addColumn<int>("close_key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Enter") << int(Qt::Key_Return) << "03:20:00";
    QTest::newRow("Esc") << int(Qt::Key_Escape) << "10:20:00";
  }
  void closingTakesTheWatchTime() {
    QFETCH(int, close_key);
    QFETCH(QString, expected);
    Fixture f;
    f.picker->SetTime(At(10, 20));
    f.Open();
    QCOMPARE(Hms(f.Watch()->Time()), QStringLiteral("10:20:00"));
    // The point lies 60 pixels to the right of the dial's centre at (90, 90), which is three
    // o'clock. The hour goes from 10 to 3 in the same half of the day and the 20 minutes stay.
    QTest::mouseClick(f.Watch(), Qt::LeftButton, {}, QPoint(150, 90));
    f.Settle();
    QCOMPARE(Hms(f.Watch()->Time()), QStringLiteral("03:20:00"));
    // The key goes to the popup form, not to the watch, and the form has to close on it.
    QTest::keyClick(f.Form(), Qt::Key(close_key));
    QVERIFY(!f.Form()->isVisible());
    QCOMPARE(Hms(f.picker->Time()), expected);
    QCOMPARE(f.picker->text(), expected);
    // Esc must take back the watch's time too, not just the text of the edit.
    QCOMPARE(Hms(f.Watch()->Time()), expected);
  }

  // Enter comes before a single tick, with the hand still at 10. The picker must take the hour the
  // hand is heading for, 3, and not the one it shows.
  void enterDuringTheAnimationTakesItsTarget() {
    Fixture f;
    f.picker->SetTime(At(10, 20));
    f.Open();
    QTest::mouseClick(f.Watch(), Qt::LeftButton, {}, QPoint(150, 90));
    QVERIFY(f.Watch()->Animating());
    QTest::keyClick(f.Form(), Qt::Key_Return);
    QCOMPARE(f.picker->text(), QStringLiteral("03:20:00"));
  }

  void watchChangesReachTheTime() {
    Fixture f;
    f.picker->SetTime(At(10, 20));
    f.Open();
    // Without animation the key takes effect at once, so no ticks are needed before the checks.
    f.Watch()->SetAnimation(false);
    f.Watch()->ProcessKey(Qt::Key_Home);
    QCOMPARE(f.picker->text(), QStringLiteral("12:20:00"));
    QCOMPARE(f.time_changes, 1);
    // A click outside the popup closes it and keeps the time.
    f.Form()->DeActivated(&f.window);
    QVERIFY(!f.Form()->isVisible());
    QCOMPARE(Hms(f.picker->Time()), QStringLiteral("12:20:00"));
  }

  // Plain Page Up is for the watch alone. With Alt it reaches the edit as well, and the watch
  // still acts on it: the hour goes 10, 11, 12, and Right then makes 12:21.
  void popupKeysGoToTheWatch() {
    Fixture f;
    f.picker->SetTime(At(10, 20));
    f.Open();
    Key_Counter counter;
    f.picker->installEventFilter(&counter);
    QTest::keyClick(f.Form(), Qt::Key_PageUp);
    f.Settle();
    QCOMPARE(Hms(f.Watch()->Time()), QStringLiteral("11:20:00"));
    QVERIFY(counter.keys.empty());
    QTest::keyClick(f.Form(), Qt::Key_PageUp, Qt::AltModifier);
    // Looks for Page Up only, since QTest may send a press of the Alt key itself as well.
    QCOMPARE(std::count(counter.keys.begin(), counter.keys.end(), int(Qt::Key_PageUp)), 1);
    f.Settle();
    // Other keys go to the edit as well as to the watch.
    QTest::keyClick(f.Form(), Qt::Key_Right);
    f.Settle();
    QCOMPARE(counter.keys.back(), int(Qt::Key_Right));
    QCOMPARE(Hms(f.Watch()->Time()), QStringLiteral("12:21:00"));
    f.picker->removeEventFilter(&counter);
  }

  // Settings made on the closed picker must arrive at the watch on opening. The colour style is
  // applied after the shape and recolours the background while wsRect stays.
  void openingCopiesTheSettings() {
    Fixture f;
    f.picker->SetTime(At(14, 0));
    f.picker->WatchAppearance().SetShape(wsRect);
    f.picker->SetShowWatchNumbers(false);
    f.picker->SetAnimationFactor(3);
    f.picker->SetComponentStyle(tsOffice2010Black);
    QCOMPARE(f.picker->WatchAppearance().BackgroundColor(), TColor(0xBFBFBF));
    f.Open();
    QCOMPARE(f.Watch()->Appearance().Shape(), wsRect);
    QCOMPARE(f.Watch()->Appearance().BackgroundColor(), TColor(0xBFBFBF));
    QVERIFY(!f.Watch()->ShowNumbers());
    QCOMPARE(f.Watch()->AnimationFactor(), 3);
    // 14:00 lies in the afternoon, so the half of the day is taken from the time as well.
    QVERIFY(!f.Watch()->AM());
    QVERIFY(f.picker->TimePicker() == nullptr);
    QTest::keyClick(f.Form(), Qt::Key_Escape);
  }

  void timePickerBelowTheWatch() {
    Fixture f;
    f.picker->SetShowTimePicker(true);
    f.picker->SetTime(At(8, 15, 10));
    f.Open();
    TDateTimePicker* time_picker = f.picker->TimePicker();
    QVERIFY(time_picker);
    QVERIFY(time_picker->isVisible());
    QCOMPARE(time_picker->Format(), QStringLiteral("HH:mm:ss"));
    QCOMPARE(Hms(time_picker->Time()), QStringLiteral("08:15:10"));
    QVERIFY(time_picker->geometry().top() >= f.Watch()->geometry().bottom());
    // The picker moves the watch; the watch moves the picker.
    time_picker->SetTime(At(9, 0));
    // Calls the notice directly, in place of an edit by the user, so the watch has to follow to
    // 09:00.
    if (time_picker->OnChange) time_picker->OnChange(time_picker);
    QCOMPARE(Hms(f.Watch()->Time()), QStringLiteral("09:00:00"));
    f.Watch()->SetAnimation(false);
    // P moves 09:00 to the afternoon, and 21:00 must appear in both the lower picker and the edit.
    f.Watch()->ProcessKey(Qt::Key_P);
    QCOMPARE(Hms(time_picker->Time()), QStringLiteral("21:00:00"));
    QCOMPARE(f.picker->text(), QStringLiteral("21:00:00"));
    QTest::keyClick(f.Form(), Qt::Key_Return);
    QCOMPARE(f.picker->text(), QStringLiteral("21:00:00"));
    // Without seconds the picker shows none either.
    f.picker->SetShowSeconds(false);
    // The new format is looked for after another opening, through the same pointer: the lower
    // picker is kept while the popup is closed.
    f.Open();
    QCOMPARE(time_picker->Format(), QStringLiteral("HH:mm"));
    QTest::keyClick(f.Form(), Qt::Key_Escape);
  }

  // Not a check: with WATCH_SHOT set to a folder, saves the open popup.
  void popupPicture() {
    if (!qEnvironmentVariableIsSet("WATCH_SHOT")) QSKIP("WATCH_SHOT not set");
    Fixture f;
    f.picker->SetShowTimePicker(true);
    f.picker->SetTime(At(10, 8, 30));
    f.Open();
    f.Form()->grab().save(qEnvironmentVariable("WATCH_SHOT") + "/time_picker_popup.png");
    f.window.grab().save(qEnvironmentVariable("WATCH_SHOT") + "/time_picker_edit.png");
  }
};

// Supplies main with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(Zad_Time_Picker_Drop_Down_Test)
#include "zad_time_picker_drop_down_test.moc"
