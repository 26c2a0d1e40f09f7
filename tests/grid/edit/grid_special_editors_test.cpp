// The grid's special editors as a user meets them: a cell of each editor
// type opens its control over the cell with the cell's value (by typing,
// F2 or the spin buttons) and the value goes back into the cell in the
// cell's own form when the editor closes.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

#include "controls/editors/combo_list_popup.h"
#include "controls/format_settings.h"
#include "editor_grid.h"
#include "grid/columns/grid_column_collection.h"
#include "grid/columns/grid_column_item.h"
#include "grid/columns/zad_column_grid.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid/edit/grid_cell_button.h"
#include "grid/edit/grid_check_box.h"
#include "grid/edit/grid_combo.h"
#include "grid/edit/grid_date_picker.h"
#include "grid/edit/grid_date_time_picker.h"
#include "grid/edit/grid_edit_btn.h"
#include "grid/edit/grid_spin.h"
#include "grid/edit/grid_unit_edit_btn.h"

namespace {

// Dates as d.m.yyyy and times as hh:nn:ss, whatever the machine's locale.
Format_Settings Test_Settings() {
  Format_Settings s;
  s.Decimal_Separator = QLatin1Char('.');
  s.Date_Separator = QLatin1Char('.');
  s.Time_Separator = QLatin1Char(':');
  // The slashes are placeholders that Date_Separator replaces, so 3 April 2021 is written as
  // 03.04.2021, the form the rows below expect. The day comes first: 15.06.2000 could not be read
  // month first.
  s.Short_Date_Format = QStringLiteral("dd/mm/yyyy");
  s.Short_Time_Format = QStringLiteral("hh:nn:ss");
  s.Long_Time_Format = QStringLiteral("hh:nn:ss");
  return s;
}

}  // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// table for the slot of the same name, which then runs once per row. The tests build their own
// grid, so editor state does not carry over; the format settings are what they share. Cells are
// addressed column first, so (2, 1) is column 2 of row 1.
class GridSpecialEditorsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Runs once, before the first test. The settings are process-wide, so dates, times and decimals
  // read and write alike in whichever tests are selected to run.
  void initTestCase() { Set_Process_Format_Settings(Test_Settings()); }

  // ---- opening and closing unchanged keeps the cell, for every type that
  // writes back a text

  void open_and_close_keeps_the_cell_data() {
    // The editor type travels as a plain int, which test data can hold without registering a
    // metatype, and is cast back to TEditorType in the test.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::newRow("spin") << int(edSpinEdit) << "42";
    // The comparison is made on text, so the trailing zero has to survive: a write-back of 1.5 is
    // the same number and would still fail.
    QTest::newRow("float spin") << int(edFloatSpinEdit) << "1.50";
    QTest::newRow("time spin") << int(edTimeSpinEdit) << "10:11:12";
    QTest::newRow("date spin") << int(edDateSpinEdit) << "03.04.2021";
    QTest::newRow("combo edit") << int(edComboEdit) << "free text";
    QTest::newRow("edit button") << int(edEditBtn) << "abc";
    QTest::newRow("numeric edit button") << int(edNumericEditBtn) << "123";
    QTest::newRow("unit edit") << int(edUnitEditBtn) << "12mm";
    QTest::newRow("date") << int(edDateEdit) << "01.02.2020";
    QTest::newRow("time") << int(edTimeEdit) << "10:11:12";
    QTest::newRow("date and time") << int(edDateTimeEdit) << "01.02.2020 10:11:12";
    QTest::newRow("check box") << int(edCheckBox) << "caption";
    QTest::newRow("button") << int(edButton) << "press";
  }
  void open_and_close_keeps_the_cell() {
    QFETCH(int, type);
    QFETCH(QString, text);
    // The braces matter: with round brackets this line would declare a function g with a parameter
    // named type instead of building a grid.
    Editor_Grid g{TEditorType(type)};
    QVERIFY(QTest::qWaitForWindowActive(&g.grid));
    // The units go in before the cell is opened, so that mm is on the list when 12mm is split into
    // value and unit.
    if (type == edUnitEditBtn) g.grid.BtnUnitEdit()->SetUnits({QStringLiteral("mm"), QStringLiteral("cm")});
    g.grid.Store().Set_Text(2, 1, text);
    int done = 0;
    g.grid.OnEditingDone = [&](TZadIrururOziz*) { ++done; };
    g.Open(2, 1);
    // EditMode says that a control is open over the cell. EditorMode, which is true while the
    // in-place text editor is open, stays false for these types.
    QVERIFY(g.grid.EditMode());
    QVERIFY(!g.grid.EditorMode());
    Settle();
    // Closing writes the value back within the call, so the cell, the count and EditMode are
    // checked straight after it.
    g.grid.HideInplaceEdit();
    QCOMPARE(g.Cell(2, 1), text);
    QCOMPARE(done, 1);
    QVERIFY(!g.grid.EditMode());
    // A second write-back of the same edit notifies nothing more.
    g.grid.HideCellEdit();
    QCOMPARE(done, 1);
  }

  // ---- spin

  void typed_character_reaches_the_spin() {
    Editor_Grid g(edSpinEdit);
    QVERIFY(QTest::qWaitForWindowActive(&g.grid));
    g.grid.FocusCell(2, 1);
    g.grid.setFocus();
    // The key goes to the grid, not to the spin: the grid opens the control, gives it the focus
    // and hands the character on, so the 7 is neither lost nor entered twice.
    QTest::keyClick(&g.grid, Qt::Key_7, Qt::NoModifier);
    Settle();
    TGridSpin* spin = g.grid.SpinEdit();
    QVERIFY(spin->isVisible());
    QVERIFY(spin->hasFocus());
    QCOMPARE(spin->text(), QStringLiteral("7"));
    // Return stores the value while the key is being handled, so the cell can be read without
    // waiting.
    QTest::keyClick(spin, Qt::Key_Return);
    QCOMPARE(g.Cell(2, 1), QStringLiteral("7"));
  }

  void spin_opened_by_its_up_button_steps_once() {
    Editor_Grid g(edSpinEdit);
    QVERIFY(QTest::qWaitForWindowActive(&g.grid));
    g.grid.ControlLook().SetSpinButtonsAlwaysVisible(true);
    // Decides which cells have a spin: the whole of column 2, whatever the row.
    g.grid.OnHasSpinEdit = [](TZadIrururOziz*, int ACol, int, bool& Value) { Value = ACol == 2; };
    g.grid.MouseActions().SetDirectEdit(true);
    g.grid.Store().Set_Text(2, 1, QStringLiteral("5"));
    const QRect cell = g.grid.CellRect(2, 1).To_QRect();
    // CellRect is in viewport coordinates, hence the click on the viewport. The point lies 4
    // pixels in from the right edge and 3 down from the top, on the up button. This one click has
    // to open the editor and step it: 5 becomes 6, while 5 would mean it only opened and 7 that it
    // counted twice.
    QTest::mouseClick(g.grid.viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 4, cell.top() + 3));
    Settle();
    QVERIFY(g.grid.EditMode());
    QCOMPARE(g.grid.SpinEdit()->Value(), 6);
  }

  void spin_allowing_empty_writes_an_empty_cell() {
    Editor_Grid g(edSpinEdit);
    QVERIFY(QTest::qWaitForWindowActive(&g.grid));
    g.grid.Store().Set_Text(2, 1, QStringLiteral("9"));
    g.grid.SpinEdit()->SetAllowEmptyValue(true);
    g.Open(2, 1);
    // With empty values allowed, a text of blanks counts as empty: the cell gets neither the two
    // blanks nor its old 9. QString() compares equal to an empty string too, so a null text is not
    // told apart from an empty one.
    g.grid.SpinEdit()->setText(QStringLiteral("  "));
    g.grid.HideInplaceEdit();
    QCOMPARE(g.Cell(2, 1), QString());
  }

  // ---- combo

  void combo_list_preselects_the_first_item() {
    Editor_Grid g(edComboList);
    QVERIFY(QTest::qWaitForWindowActive(&g.grid));
    // The text matches neither item of the list, which is what makes the combo fall back to item
    // 0.
    g.grid.Store().Set_Text(2, 1, QStringLiteral("z"));
    // The list is filled while the editor is being opened. Clearing it first keeps the items from
    // piling up should the handler be called again.
    g.grid.OnGetEditorProp = [](TZadIrururOziz* Sender, int, int, TEditLink*) {
      Sender->ClearComboString();
      Sender->AddComboString(QStringLiteral("a"));
      Sender->AddComboString(QStringLiteral("b"));
    };
    QList<std::pair<int, QString>> changes;
    g.grid.OnComboChange = [&](TZadIrururOziz*, int ACol, int ARow, int AItemIndex, const QString& ASelection) {
      // A failing QCOMPARE returns from this lambda alone: the test is marked as failed, but the
      // code after g.Open still runs.
      QCOMPARE(QPoint(ACol, ARow), QPoint(2, 1));
      changes << std::make_pair(AItemIndex, ASelection);
    };
    g.Open(2, 1);
    TGridCombo* combo = g.grid.Combobox();
    QCOMPARE(combo->ItemIndex(), 0);
    // Falling back to the first item is reported as a change, once, although the user picked
    // nothing. The inner parentheses keep the macro from splitting the list at its commas.
    QCOMPARE(changes, (QList<std::pair<int, QString>>{{0, QStringLiteral("a")}}));
    Settle();
    // Escape drops the edit, so the preselected a does not reach the cell although it was
    // reported.
    QTest::keyClick(combo, Qt::Key_Escape);
    Settle();
    QVERIFY(!g.grid.EditMode());
    QCOMPARE(g.Cell(2, 1), QStringLiteral("z"));
  }

  // A character typed over the cell starts the combo with it: the edit
  // combo takes it as its text, the list picks the item it begins.
  void typed_character_starts_the_combo_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored");
    QTest::newRow("edit combo") << int(edComboEdit) << "c"
                                << "c";
    // Of apple, banana and cherry, the last is the one that begins with c, and the whole item is
    // stored rather than the typed letter.
    QTest::newRow("list combo") << int(edComboList) << "cherry"
                                << "cherry";
  }
  void typed_character_starts_the_combo() {
    QFETCH(int, type);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    Editor_Grid g{TEditorType(type)};
    QVERIFY(QTest::qWaitForWindowActive(&g.grid));
    for (const char* item : {"apple", "banana", "cherry"}) g.grid.AddComboString(QString::fromLatin1(item));
    // The cell starts with another item's text, so a c or cherry found later can come from nothing
    // but the key.
    g.grid.Store().Set_Text(2, 1, QStringLiteral("apple"));
    g.grid.FocusCell(2, 1);
    g.grid.setFocus();
    QTest::keyClick(&g.grid, Qt::Key_C, Qt::NoModifier);
    Settle();
    TGridCombo* combo = g.grid.Combobox();
    QVERIFY(combo->isVisible());
    QCOMPARE(combo->Text(), shown);
    // Return has to go to the part that takes the keys: the edit part where there is one,
    // otherwise the combo itself. The cast gives both branches of the conditional a common pointer
    // type.
    QTest::keyClick(combo->EditPart() ? static_cast<QWidget*>(combo->EditPart()) : combo, Qt::Key_Return);
    Settle();
    QCOMPARE(g.Cell(2, 1), stored);
  }

  void combo_list_finds_the_cell_text() {
    Editor_Grid g(edComboList);
    QVERIFY(QTest::qWaitForWindowActive(&g.grid));
    g.grid.AddComboString(QStringLiteral("a"));
    g.grid.AddComboString(QStringLiteral("b"));
    g.grid.Store().Set_Text(2, 1, QStringLiteral("b"));
    int changes = 0;
    g.grid.OnComboChange = [&](TZadIrururOziz*, int, int, int, const QString&) { ++changes; };
    g.Open(2, 1);
    // The cell text is found as the second item. Opening on a match alters nothing, so no change
    // is reported, in contrast to the fallback to item 0.
    QCOMPARE(g.grid.Combobox()->ItemIndex(), 1);
    QCOMPARE(changes, 0);
  }

  void combo_pick_with_direct_close_writes_the_cell_at_once_data() {
    QTest::addColumn<bool>("direct_close");
    QTest::newRow("direct close") << true;
    QTest::newRow("plain") << false;
  }

  void combo_pick_with_direct_close_writes_the_cell_at_once() {
    QFETCH(bool, direct_close);
    Editor_Grid g(edComboList);
    QVERIFY(QTest::qWaitForWindowActive(&g.grid));
    for (const char* item : {"a", "b", "c"}) g.grid.AddComboString(QString::fromLatin1(item));
    g.grid.Store().Set_Text(2, 1, QStringLiteral("a"));
    g.grid.MouseActions().SetDirectComboClose(direct_close);
    QStringList events;
    // This event and the close-up one pass the row before the column, the reverse of
    // OnComboChange. "drop down 1 2" is therefore row 1, column 2, the cell that g.Open(2, 1)
    // opened.
    g.grid.OnComboDropDown = [&](TZadIrururOziz*, int ARow, int ACol) {
      events << QString("drop down %1 %2").arg(ARow).arg(ACol);
    };
    g.grid.OnComboCloseUp = [&](TZadIrururOziz*, int ARow, int ACol) {
      events << QString("close up %1 %2").arg(ARow).arg(ACol);
    };
    QList<int> changes;
    g.grid.OnComboChange = [&](TZadIrururOziz*, int, int, int AItemIndex, const QString&) { changes << AItemIndex; };
    g.Open(2, 1);
    TGridCombo* combo = g.grid.Combobox();
    combo->SetDroppedDown(true);
    QListWidget* list = combo->Popup()->List();
    // visualItemRect answers in viewport coordinates, so the viewport is clicked. Item 2 is c,
    // while the cell still holds a.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    Settle();
    QCOMPARE(events, (QStringList{"drop down 1 2", "close up 1 2"}));
    if (direct_close) {
      QVERIFY(!g.grid.EditMode());
      QCOMPARE(g.Cell(2, 1), QStringLiteral("c"));
      // Opening found a at index 0 and reported nothing, so the pick is the single entry.
      QCOMPARE(changes, QList<int>{2});
    } else {
      QVERIFY(g.grid.EditMode());  // the pick waits for the edit to end
      QCOMPARE(g.Cell(2, 1), QStringLiteral("a"));
    }
  }

  // ---- date pickers

  void date_outside_the_limits_opens_a_day_inside_them_data() {
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QDate>("shown");
    // A date past a limit opens one day inside it, not on it: 1 May 2001 opens as 30 December
    // 2000, and 1 May 1999 as 2 January 2000. The limits themselves are allowed and open
    // unchanged.
    QTest::newRow("above the maximum") << "01.05.2001" << QDate(2000, 12, 30);
    QTest::newRow("at the maximum") << "31.12.2000" << QDate(2000, 12, 31);
    QTest::newRow("at the minimum") << "01.01.2000" << QDate(2000, 1, 1);
    QTest::newRow("below the minimum") << "01.05.1999" << QDate(2000, 1, 2);
    QTest::newRow("inside") << "15.06.2000" << QDate(2000, 6, 15);
  }
  void date_outside_the_limits_opens_a_day_inside_them() {
    QFETCH(QString, cell);
    QFETCH(QDate, shown);
    Editor_Grid g(edDateEdit);
    QVERIFY(QTest::qWaitForWindowActive(&g.grid));
    TGridDatePicker* picker = g.grid.DateTimePicker();
    // The limits have to be in place before the cell is opened, as that is when the day to show is
    // chosen.
    picker->SetMinDate(Encode_Date(QDate(2000, 1, 1)));
    picker->SetMaxDate(Encode_Date(QDate(2000, 12, 31)));
    g.grid.Store().Set_Text(2, 1, cell);
    g.Open(2, 1);
    QCOMPARE(Date_Of(picker->Date()), shown);
  }

  void unchecked_date_picker_empties_the_cell() {
    Editor_Grid g(edDateEdit);
    QVERIFY(QTest::qWaitForWindowActive(&g.grid));
    g.grid.Store().Set_Text(2, 1, QStringLiteral("01.02.2020"));
    g.grid.DateTimePicker()->SetShowCheckbox(true);
    g.Open(2, 1);
    // A cleared check stands for "no date", so closing empties the cell instead of keeping
    // 01.02.2020.
    g.grid.DateTimePicker()->SetChecked(false);
    g.grid.HideInplaceEdit();
    QCOMPARE(g.Cell(2, 1), QString());
  }

  void changed_date_and_time_is_written() {
    Editor_Grid g(edDateTimeEdit);
    QVERIFY(QTest::qWaitForWindowActive(&g.grid));
    g.grid.Store().Set_Text(2, 1, QStringLiteral("01.02.2020 10:11:12"));
    g.Open(2, 1);
    // The date and time type has its own control, DateAndTimePicker, apart from the DateTimePicker
    // of the date-only cells. Day, month and hour come back padded to two digits, with one blank
    // between date and time.
    g.grid.DateAndTimePicker()->SetDateTime(Encode_Date_Time(QDate(2021, 3, 4), QTime(5, 6, 7)));
    g.grid.HideInplaceEdit();
    QCOMPARE(g.Cell(2, 1), QStringLiteral("04.03.2021 05:06:07"));
  }

  // ---- button, unit, check box

  void button_covers_the_grid_lines() {
    Editor_Grid g(edButton);
    QVERIFY(QTest::qWaitForWindowActive(&g.grid));
    g.Open(2, 1);
    const QRect cell = g.grid.CellRect(2, 1).To_QRect();
    // The left and top edges move out by one pixel while the right and bottom ones stay, so over a
    // cell of 60 by 20 the button would measure 61 by 21.
    QCOMPARE(g.grid.Btn()->geometry(), cell.adjusted(-1, -1, 0, 0));
    QCOMPARE(g.grid.EditCtrl(), static_cast<QWidget*>(g.grid.Btn()));
  }

  void unit_edit_joins_value_and_unit() {
    Editor_Grid g(edUnitEditBtn);
    QVERIFY(QTest::qWaitForWindowActive(&g.grid));
    TGridUnitEditBtn* edit = g.grid.BtnUnitEdit();
    edit->SetUnits({QStringLiteral("mm"), QStringLiteral("cm")});
    g.grid.Store().Set_Text(2, 1, QStringLiteral("3cm"));
    g.Open(2, 1);
    QCOMPARE(edit->text(), QStringLiteral("3"));
    QCOMPARE(edit->UnitID(), QStringLiteral("cm"));
    // Value and unit are changed separately and joined without a blank on closing: 12 and mm
    // become 12mm.
    edit->setText(QStringLiteral("12"));
    edit->SetUnitID(QStringLiteral("mm"));
    g.grid.HideInplaceEdit();
    QCOMPARE(g.Cell(2, 1), QStringLiteral("12mm"));
  }

  void check_box_keeps_the_text() {
    Editor_Grid g(edCheckBox);
    QVERIFY(QTest::qWaitForWindowActive(&g.grid));
    g.grid.Store().Set_Text(2, 1, QStringLiteral("label"));
    g.Open(2, 1);
    TGridCheckBox* check = g.grid.EditCheck();
    QCOMPARE(check->text(), QStringLiteral("label"));
    QVERIFY(!check->isChecked());
    // Space ticks the box, yet the cell gets its caption back as it was: the tick is not written
    // into the text.
    QTest::keyClick(check, Qt::Key_Space);
    QVERIFY(check->isChecked());
    g.grid.HideInplaceEdit();
    QCOMPARE(g.Cell(2, 1), QStringLiteral("label"));
    QVERIFY(!check->isVisible());
  }

  // ---- the column grid's settings reach the editors

  void column_items_configure_combo_and_spin() {
    TZadColumnGrid grid;
    grid.SetRowCount(4);
    grid.SetColCount(3);
    // goEditing is added to the options already set, so the grid's other defaults stay.
    grid.SetOptions(grid.Options() | goEditing);
    grid.resize(400, 200);
    // Columns() is indexed by grid column: items 1 and 2 belong to the cells (1, 1) and (2, 1)
    // edited below.
    TGridColumnItem* combo_column = grid.Columns()[1];
    combo_column->SetEditor(edComboList);
    combo_column->SetComboItems({QStringLiteral("x"), QStringLiteral("y")});
    combo_column->SetDropDownCount(3);
    TGridColumnItem* spin_column = grid.Columns()[2];
    spin_column->SetEditor(edSpinEdit);
    spin_column->SetSpinMin(10);
    spin_column->SetSpinMax(20);
    spin_column->SetSpinStep(5);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.Store().Set_Text(1, 1, QStringLiteral("y"));
    grid.FocusCell(1, 1);
    grid.ShowInplaceEdit();
    QCOMPARE(grid.Combobox()->Items().Count(), 2);
    QCOMPARE(grid.Combobox()->ItemIndex(), 1);
    // The column's drop-down count arrives in the grid's ControlLook, not just in the combo, once
    // the cell is opened.
    QCOMPARE(grid.ControlLook().DropDownCount(), 3);
    // The combo is closed before the focus moves on, so the spin column is opened from a grid that
    // is not editing.
    grid.HideInplaceEdit();
    grid.FocusCell(2, 1);
    grid.ShowInplaceEdit();
    QCOMPARE(grid.SpinEdit()->MinValue(), 10);
    QCOMPARE(grid.SpinEdit()->MaxValue(), 20);
    QCOMPARE(grid.SpinEdit()->Increment(), 5);
  }
};

// Supplies main() with a QApplication. The moc file is included below because a class with
// Q_OBJECT that is declared in a .cpp file needs its generated code in the same unit.
QTEST_MAIN(GridSpecialEditorsTest)
#include "grid_special_editors_test.moc"
