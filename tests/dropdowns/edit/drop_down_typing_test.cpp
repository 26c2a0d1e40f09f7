/*
 * Drives a real drop-down edit in a shown window with simulated keys, pastes and focus moves, then
 * compares its text, caret, selection, colours and number of change notifications. A test builds a
 * Fixture, sets the edit type and precision, writes a starting text, zeroes the change counter
 * where it counts changes, and then acts. Tests that need fixed separators install a
 * Format_Settings_Scope before the Fixture, so the settings outlive the edit. Fixture::Leave moves
 * the focus to a sibling line edit, which sets off the formatting done on leaving.
 */
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QtTest>
#include <memory>

#include "controls/format_settings.h"
#include "dropdowns/edit/drop_down_edit_button.h"
#include "dropdowns/edit/drop_down_form.h"
#include "dropdowns/edit/zad_custom_drop_down.h"

namespace {

// Default settings give the US form used in the expected texts: a point for decimals and a comma
// between thousands.
Format_Settings Us() { return Format_Settings{}; }

// Swaps the two separators, so 1234.5 reads 1.234,5. Code with a fixed point or comma in it would
// fail the rows that use this.
Format_Settings German() {
  Format_Settings s;
  s.Decimal_Separator = QLatin1Char(',');
  s.Thousand_Separator = QLatin1Char('.');
  return s;
}

// A window with the drop-down and a second edit to take the focus.
struct Fixture {
  Fixture() {
    window.setGeometry(0, 0, 400, 200);
    edit.reset(Create_Drop_Down<TZadCustomDropDown>(&window));
    // Gives the same rectangle for whatever point is asked about, so the result does not depend on
    // the screen the tests run on.
    edit->WorkAreaAt = [](const QPoint&) { return QRect(0, 0, 800, 800); };
    edit->DropDownHeader().SetVisible(false);
    edit->DropDownFooter().SetVisible(false);
    edit->move(10, 10);
    // Owned by the window through Qt's parent link, so the plain pointer needs no delete.
    other = new QLineEdit(&window);
    other->move(10, 60);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    // Focus goes only to widgets of an active window, so the window is shown and activated before
    // the edit takes the focus. The events are then processed so that the edit has it when the
    // test body starts.
    window.activateWindow();
    edit->setFocus();
    QCoreApplication::processEvents();
    // Hooked up last, so showing and focusing the edit are not counted. The lambda holds this,
    // which works because the fixture stays where it was built.
    edit->OnChange = [this](TZadCustomDropDown*) { ++changes; };
  }
  // The events are processed here so that the formatting on leaving has run by the time the caller
  // reads the text.
  void Leave() {
    other->setFocus();
    QCoreApplication::processEvents();
  }
  QWidget window;
  // Declared after the window and so destroyed before it. The edit is also a child of the window,
  // but a destroyed QWidget takes itself off its parent's list, so it is not deleted twice.
  std::unique_ptr<TZadCustomDropDown> edit;
  QLineEdit* other = nullptr;
  int changes = 0;
};

}  // namespace

// Qt Test runs the private slots one by one. A slot ending in _data is not a test itself: it fills
// the table for the slot of the same name, which then runs once per row and reads the columns with
// QFETCH.
class Drop_Down_Typing_Test : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void money_groups_while_typing_and_formats_on_leaving_data() {
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("typed");
    // The text expected after the focus has gone, where the value is padded to the two decimals of
    // the precision.
    QTest::addColumn<QString>("left");
    QTest::newRow("en_US") << false << "1,234"
                           << "1,234.00";
    QTest::newRow("de_DE") << true << "1.234"
                           << "1.234,00";
  }
  void money_groups_while_typing_and_formats_on_leaving() {
    QFETCH(bool, german);
    QFETCH(QString, typed);
    QFETCH(QString, left);
    const Format_Settings_Scope scope(german ? German() : Us());
    Fixture f;
    f.edit->SetEditType(etMoney);
    f.edit->SetPrecision(2);
    f.edit->SetRawText(QString());
    // The set-up writes above may notify too, so the count starts again just before the keys.
    f.changes = 0;
    QTest::keyClicks(f.edit.get(), QStringLiteral("1234"));
    QCOMPARE(f.edit->text(), typed);
    // Four digits plus the separator put in before the last three: the caret stays behind the 4
    // although the text grew by two characters on that key.
    QCOMPARE(f.edit->cursorPosition(), 5);
    // One notification per key. The fourth key also turns 1234 into 1,234, and that regrouping
    // must not notify a second time.
    QCOMPARE(f.changes, 4);
    f.Leave();
    QCOMPARE(f.edit->text(), left);
  }

  // Typing over the whole value, selected, is a change the user makes: each
  // key is notified as it changes the value, the first one too.
  void typing_over_the_selected_value_notifies_each_key_data() {
    // The enum travels as an int, a type the test table knows without registration, and is cast
    // back in the test.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed");
    QTest::newRow("string") << int(etString) << "Meter"
                            << "ab";
    QTest::newRow("numeric") << int(etNumeric) << "42"
                             << "17";
  }
  void typing_over_the_selected_value_notifies_each_key() {
    QFETCH(int, type);
    QFETCH(QString, before);
    QFETCH(QString, typed);
    const Format_Settings_Scope scope(Us());
    Fixture f;
    f.edit->SetEditType(static_cast<TDropDownEditType>(type));
    f.edit->SetText(before);
    f.edit->SelectAll();
    QCOMPARE(f.edit->selectedText(), before);
    f.changes = 0;
    // This key both removes the selected text and inserts a character. The user sees one change,
    // so one notification is expected, not two and not none.
    QTest::keyClick(f.edit.get(), typed[0].toLatin1());
    QCOMPARE(f.edit->text(), typed.left(1));
    QCOMPARE(f.changes, 1);
    QTest::keyClick(f.edit.get(), typed[1].toLatin1());
    QCOMPARE(f.edit->text(), typed);
    QCOMPARE(f.changes, 2);
  }

  // In "$12 kg" the value lies between positions 1 and 3, and the caret must stay within that
  // range. Text() gives the value alone, text() the whole window text.
  void prefix_and_suffix_frame_the_value() {
    Fixture f;
    f.edit->SetPrefix(QStringLiteral("$"));
    f.edit->SetSuffix(QStringLiteral(" kg"));
    f.edit->SetText(QStringLiteral("12"));
    QCOMPARE(f.edit->text(), QStringLiteral("$12 kg"));
    QCOMPARE(f.edit->Text(), QStringLiteral("12"));
    // End stops at 3, before the suffix, and not at 6, the end of the window text. Right must not
    // step past that point either.
    QTest::keyClick(f.edit.get(), Qt::Key_End);
    QCOMPARE(f.edit->cursorPosition(), 3);
    QTest::keyClick(f.edit.get(), Qt::Key_Right);
    QCOMPARE(f.edit->cursorPosition(), 3);
    QTest::keyClick(f.edit.get(), Qt::Key_Home);
    QCOMPARE(f.edit->cursorPosition(), 1);
    QTest::keyClick(f.edit.get(), Qt::Key_Left);
    QCOMPARE(f.edit->cursorPosition(), 1);
    QTest::keyClick(f.edit.get(), Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(f.edit->selectedText(), QStringLiteral("12"));
    // The anchor is at 1 after the Shift+End above, so a move that kept it would leave nothing
    // selected. Here the value stays selected and the caret changes to its front.
    QTest::keyClick(f.edit.get(), Qt::Key_Home, Qt::ShiftModifier);
    QCOMPARE(f.edit->selectedText(), QStringLiteral("12"));
    QCOMPARE(f.edit->cursorPosition(), 1);
    // A raw write can leave the suffix out. Reading the value must then strip just the prefix and
    // not cut three characters off the end.
    f.edit->SetRawText(QStringLiteral("$12"));
    QCOMPARE(f.edit->Text(), QStringLiteral("12"));
  }

  void writes_and_type_switches() {
    const Format_Settings_Scope scope(Us());
    Fixture f;
    f.edit->SetEditType(etFloat);
    f.edit->SetPrecision(2);
    // An empty write to a float becomes zero with the decimals of the precision, while the word
    // Error below is kept as it is.
    f.edit->SetText(QString());
    QCOMPARE(f.edit->text(), QStringLiteral("0.00"));
    f.edit->SetText(QStringLiteral("Error"));
    QCOMPARE(f.edit->text(), QStringLiteral("Error"));
    f.edit->SetEditType(etHex);
    // Hex digits are written in upper case and read back in base 16: 15 * 16 + 15 = 255.
    f.edit->SetText(QStringLiteral("ff"));
    QCOMPARE(f.edit->text(), QStringLiteral("FF"));
    QCOMPARE(f.edit->GetFloatValue(), 255.0);
    f.edit->SetEditType(etString);
    f.edit->SetText(QStringLiteral("abc"));
    // Switching to a numeric type must not leave the letters of the former string value standing.
    f.edit->SetEditType(etNumeric);
    QCOMPARE(f.edit->text(), QStringLiteral("0"));
    f.edit->SetEditType(etPassword);
    QCOMPARE(f.edit->echoMode(), QLineEdit::Password);
    // The mask character is asked of the style with the edit passed along, because the answer may
    // depend on the widget.
    QCOMPARE(f.edit->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, f.edit.get()), int('*'));
    QVERIFY(!f.edit->CanUndo());
  }

  // An emptied number becomes 0 on leaving, unless null values are allowed. The second half has to
  // take the focus again, since the check runs when the focus is lost.
  void empty_number_on_leaving() {
    Fixture f;
    f.edit->SetEditType(etNumeric);
    f.edit->SetRawText(QString());
    f.Leave();
    QCOMPARE(f.edit->text(), QStringLiteral("0"));
    f.edit->SetAllowNumericNullValue(true);
    f.edit->setFocus();
    f.edit->SetRawText(QString());
    f.Leave();
    QCOMPARE(f.edit->text(), QString());
  }

  void paste_follows_the_type() {
    const Format_Settings_Scope scope(Us());
    Fixture f;
    f.edit->SetEditType(etMoney);
    f.edit->SetPrecision(2);
    f.edit->SetRawText(QString());
    QGuiApplication::clipboard()->setText(QStringLiteral("1234.5"));
    f.changes = 0;
    QTest::keyClick(f.edit.get(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.edit->text(), QStringLiteral("1,234.50"));
    // After a money paste the whole formatted value is selected, and pasting, grouping and padding
    // together count as one change.
    QCOMPARE(f.edit->selectedText(), QStringLiteral("1,234.50"));
    QCOMPARE(f.changes, 1);
    f.edit->SetEditType(etNumeric);
    f.edit->SetRawText(QString());
    // A minus inside a number refuses the whole paste: the edit stays empty and does not keep the
    // digits.
    QGuiApplication::clipboard()->setText(QStringLiteral("12-5"));
    QTest::keyClick(f.edit.get(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.edit->text(), QString());
    f.edit->SetEditType(etHex);
    f.edit->SetRawText(QString());
    // Hex refuses even valid hex digits from the clipboard, although they can be typed.
    QGuiApplication::clipboard()->setText(QStringLiteral("ff"));
    QTest::keyClick(f.edit.get(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.edit->text(), QString());
    bool asked = false;
    f.edit->SetEditType(etString);
    f.edit->OnClipboardPaste = [&](TZadCustomDropDown*, const QString& Text, bool& Allow) {
      // Becomes true only if the handler ran and was given the clipboard text, which is still ff
      // from the step before. Clearing Allow then stops a paste that a string edit could take.
      asked = Text == QStringLiteral("ff");
      Allow = false;
    };
    QTest::keyClick(f.edit.get(), Qt::Key_V, Qt::ControlModifier);
    QVERIFY(asked);
    QCOMPARE(f.edit->text(), QString());
  }

  // The menu entry must take the same path as Ctrl+V. The handler count proves that the path ran,
  // and the empty text proves that the hex refusal still applies.
  void context_menu_paste_runs_the_filtered_paste() {
    Fixture f;
    f.edit->SetEditType(etHex);
    f.edit->SetRawText(QString());
    int asked = 0;
    f.edit->OnClipboardPaste = [&](TZadCustomDropDown*, const QString&, bool&) { ++asked; };
    QGuiApplication::clipboard()->setText(QStringLiteral("ff"));
    // Carries the position twice, in the edit's own coordinates and in those of the screen, where
    // the menu opens.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), f.edit->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(f.edit.get(), &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    // Looked up by object name, because the visible text of the entry can change with the
    // language.
    QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
    QVERIFY(paste);
    paste->trigger();
    menu->close();
    QCOMPARE(asked, 1);
    QCOMPARE(f.edit->text(), QString());
  }

  void typing_over_a_whole_value_notifies_once() {
    Fixture f;
    f.edit->SetText(QStringLiteral("abc"));
    f.edit->SelectAll();
    f.changes = 0;
    QTest::keyClick(f.edit.get(), Qt::Key_X);
    QCOMPARE(f.edit->text(), QStringLiteral("x"));
    QCOMPARE(f.changes, 1);
    f.edit->SelectAll();
    QTest::keyClick(f.edit.get(), Qt::Key_Backspace);
    QCOMPARE(f.edit->text(), QString());
    QCOMPARE(f.changes, 2);
    // A money regrouping from code is one change, not two.
    f.edit->SetEditType(etMoney);
    f.changes = 0;
    // Code sets the number in one call, so writing the digits and grouping them must reach
    // OnChange as a single change.
    f.edit->SetIntValue(1234567);
    QCOMPARE(f.edit->text(), QStringLiteral("1,234,567"));
    QCOMPARE(f.changes, 1);
  }

  // With the popup open, Return must leave it open. With the popup closed, Return acts like Tab
  // and passes the focus to the other edit.
  void return_is_tab_keeps_the_popup() {
    Fixture f;
    f.edit->SetReturnIsTab(true);
    f.edit->ShowDropDown();
    QVERIFY(f.edit->DroppedDown());
    f.edit->setFocus();
    QTest::keyClick(f.edit.get(), Qt::Key_Return);
    QCoreApplication::processEvents();
    QVERIFY(f.edit->DropDownForm()->isVisible());
    f.edit->HideDropDown(false);
    // The popup may have taken the activation, and without an active window the focus check at the
    // end could not succeed.
    f.window.activateWindow();
    f.edit->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(f.edit.get(), Qt::Key_Return);
    QCoreApplication::processEvents();
    QVERIFY(f.other->hasFocus());
  }

  void escape_with_can_undo_selects_the_value() {
    Fixture f;
    f.edit->SetText(QStringLiteral("abc"));
    f.edit->setCursorPosition(1);
    QTest::keyClick(f.edit.get(), Qt::Key_D);
    QVERIFY(f.edit->IsModified());
    // Escape keeps the typed text adbc and does not go back to abc. It selects the value and
    // clears both modified flags, the control's own and the one of QLineEdit.
    QTest::keyClick(f.edit.get(), Qt::Key_Escape);
    QCOMPARE(f.edit->selectedText(), QStringLiteral("adbc"));
    QVERIFY(!f.edit->IsModified());
    QVERIFY(!f.edit->isModified());
  }

  void disabled_editor_takes_popup_keys_only() {
    Fixture f;
    f.edit->SetText(QStringLiteral("abc"));
    f.edit->SetEditorEnabled(false);
    QTest::keyClick(f.edit.get(), Qt::Key_X);
    QCOMPARE(f.edit->text(), QStringLiteral("abc"));
    QTest::keyClick(f.edit.get(), Qt::Key_F4);
    QVERIFY(f.edit->DropDownForm()->isVisible());
    // Changes the text while the popup is open, so that closing with Escape has something to take
    // back: the text from before the opening must return.
    f.edit->SetRawText(QStringLiteral("changed"));
    QTest::keyClick(f.edit.get(), Qt::Key_Escape);
    QVERIFY(!f.edit->DropDownForm()->isVisible());
    QCOMPARE(f.edit->text(), QStringLiteral("abc"));
  }

  void new_control_has_the_luna_popup_and_tones_touch_only_button_and_border() {
    Fixture f;
    QCOMPARE(f.edit->GetComponentStyle(), tsOffice2007Luna);
    QCOMPARE(f.edit->DropDownColor(), TColor(0xF3E5DA));
    QCOMPARE(f.edit->DropDownColorTo(), TColor(0xF0DED0));
    QCOMPARE(f.edit->DropDownBorderColor(), clNone);
    QCOMPARE(f.edit->DropDownHeader().FontColor, TColor(0x723708));
    QCOMPARE(f.edit->ButtonAppearance().Color(), TColor(0xFFEFE3));
    // The custom style sets no colours of its own, so those of the Luna preset remain.
    f.edit->SetComponentStyle(tsCustom);
    QCOMPARE(f.edit->GetComponentStyle(), tsCustom);
    QCOMPARE(f.edit->DropDownColor(), TColor(0xF3E5DA));
    TColorTones tones;
    // The first tone of each state fills the button: Background at rest, Hover under the mouse,
    // Selected when pressed. The second Background tone colours the borders of both the button and
    // the edit.
    tones.Background = {0x0000FF, 0x00FF00, clNone};
    tones.Hover = {0x00FFFF, clNone, clNone};
    tones.Selected = {0xFF0000, clNone, clNone};
    f.edit->SetColorTones(tones);
    QCOMPARE(f.edit->Button()->ButtonColor, TColor(0x0000FF));
    QCOMPARE(f.edit->Button()->ButtonColorHot, TColor(0x00FFFF));
    QCOMPARE(f.edit->Button()->ButtonColorDown, TColor(0xFF0000));
    QCOMPARE(f.edit->Button()->ButtonBorderColor, TColor(0x00FF00));
    QCOMPARE(f.edit->BorderColor(), TColor(0x00FF00));
    QCOMPARE(f.edit->DropDownColor(), TColor(0xF3E5DA));
  }

  void selection_background_plain_or_framed() {
    Fixture f;
    QImage image(20, 12, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
      // The painter lives in its own block so that it has finished with the image before the
      // pixels are read.
      QPainter painter(&image);
      TCanvas canvas(painter);
      f.edit->SetSelectionColorStyle(scCustom);
      // A TColor holds red in its lowest byte, so 0x0000FF is the pure red QColor(255, 0, 0)
      // expected below.
      f.edit->SetSelectionColor(0x0000FF);
      f.edit->DrawSelectionBackground(canvas, TRect{0, 0, 20, 12}, clWhite, 0);
    }
    // Two opposite corners and the middle have the same colour, so the custom style fills the
    // whole rectangle and draws no frame.
    for (QPoint p : {QPoint(0, 0), QPoint(19, 11), QPoint(10, 6)}) QCOMPARE(image.pixelColor(p), QColor(255, 0, 0));
    image.fill(Qt::black);
    {
      QPainter painter(&image);
      TCanvas canvas(painter);
      f.edit->SetSelectionColorStyle(scOffice2007);
      f.edit->DrawSelectionBackground(canvas, TRect{0, 0, 20, 12}, clWhite, 0);
    }
    // The border line of the preset, then the fills inside it.
    QCOMPARE(image.pixelColor(10, 0), QColor(0xD3, 0xD7, 0x8D));
    // Rows 3 and 9 lie in the upper and lower half. Different colours there show that the inside
    // is not one flat fill.
    QVERIFY(image.pixelColor(10, 3) != image.pixelColor(10, 9));
  }

  void focus_puts_the_caret_before_the_decimals_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("selected");
    // The caret column is the index of the decimal separator: 2 in 12.50, 5 in 1,234.50. A float
    // without one gets 0. Numeric and string values are selected whole, with the caret at the end,
    // and the point in a.b has no meaning for a string.
    QTest::newRow("float") << int(etFloat) << false << "12.50" << 2 << "";
    QTest::newRow("float de_DE") << int(etFloat) << true << "123,5" << 3 << "";
    QTest::newRow("money grouped") << int(etMoney) << false << "1,234.50" << 5 << "";
    QTest::newRow("float without decimals") << int(etFloat) << false << "12" << 0 << "";
    QTest::newRow("numeric selects all") << int(etNumeric) << false << "1250" << 4 << "1250";
    QTest::newRow("string selects all") << int(etString) << false << "a.b" << 3 << "a.b";
  }
  void focus_puts_the_caret_before_the_decimals() {
    QFETCH(int, type);
    QFETCH(bool, german);
    QFETCH(QString, value);
    QFETCH(int, caret);
    QFETCH(QString, selected);
    const Format_Settings_Scope scope(german ? German() : Us());
    Fixture f;
    f.edit->SetEditType(static_cast<TDropDownEditType>(type));
    f.edit->SetPrecision(type == etFloat || type == etMoney ? 2 : 0);
    f.edit->SetRawText(value);
    f.Leave();
    // Written a second time because leaving reformats a value, as 1,234 becomes 1,234.00 in the
    // first test. The focus must arrive on exactly the text of the row.
    f.edit->SetRawText(value);
    f.edit->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QVERIFY(f.edit->hasFocus());
    QCOMPARE(f.edit->cursorPosition(), caret);
    QCOMPARE(f.edit->selectedText(), selected);
  }

  void caret_is_hidden_while_typing_is_off() {
    Fixture f;
    QVERIFY(f.edit->Caret_Shown());
    f.Leave();
    // Typing is switched off while the edit has no focus, so this checks the caret at the moment
    // the focus arrives. The switch back on below happens with the focus held and must show the
    // caret at once.
    f.edit->SetEditorEnabled(false);
    f.edit->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QVERIFY(f.edit->hasFocus());
    QVERIFY(!f.edit->Caret_Shown());
    // The caret is hidden by a cursor width of zero from the style, so the width is checked along
    // with the control's own answer.
    QCOMPARE(f.edit->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, f.edit.get()), 0);
    f.edit->SetEditorEnabled(true);
    QVERIFY(f.edit->Caret_Shown());
    QVERIFY(f.edit->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, f.edit.get()) > 0);
    f.edit->SetEditorEnabled(false);
    f.Leave();  // hidden again, and the control goes with its own style
  }

  void default_handling_decides_how_enter_and_esc_reach_the_parent_data() {
    QTest::addColumn<bool>("default_handling");
    QTest::addColumn<int>("key");
    QTest::newRow("enter, default") << true << int(Qt::Key_Return);
    QTest::newRow("esc, default") << true << int(Qt::Key_Escape);
    QTest::newRow("enter, posted") << false << int(Qt::Key_Return);
    QTest::newRow("esc, posted") << false << int(Qt::Key_Escape);
  }
  void default_handling_decides_how_enter_and_esc_reach_the_parent() {
    QFETCH(bool, default_handling);
    QFETCH(int, key);
    Fixture f;
    // Counts the key presses that reach the window. Returning false lets them go on as usual, so
    // counting does not alter what is tested.
    struct Key_Counter : QObject {
      int presses = 0;
      bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) ++presses;
        return false;
      }
    } parent_keys;
    f.window.installEventFilter(&parent_keys);
    f.edit->SetDefaultHandling(default_handling);
    int key_presses = 0;
    f.edit->OnKeyPress = [&](TZadCustomDropDown*, QChar&) { ++key_presses; };
    f.edit->SetText(QStringLiteral("abc"));
    QTest::keyClick(f.edit.get(), static_cast<Qt::Key>(key));
    // With the default handling the key itself goes on at once; without it the
    // parent gets a key of its own once the posted events are delivered.
    QCOMPARE(parent_keys.presses, default_handling ? 1 : 0);
    QCoreApplication::processEvents();
    // Both ways end with exactly one press at the parent. A second one here would mean that the
    // key was passed on and posted as well.
    QCOMPARE(parent_keys.presses, 1);
    // Enter is reported through OnKeyPress, Escape is not.
    QCOMPARE(key_presses, key == Qt::Key_Return ? 1 : 0);
    if (key == Qt::Key_Escape) QCOMPARE(f.edit->selectedText(), QStringLiteral("abc"));
  }
};

// Supplies main with a QApplication, which widgets need. The moc include after it is required
// because a Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(Drop_Down_Typing_Test)
#include "drop_down_typing_test.moc"
