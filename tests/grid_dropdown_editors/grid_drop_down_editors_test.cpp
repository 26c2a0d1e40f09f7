// The grid's drop-down editors as a user meets them over a cell: opened
// with the cell's value, keys that validate, write back and move on,
// Escape leaving the cell as it was, Alt+Down opening the popup, and the
// colour and image pickers writing their choice into the cell.
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QtTest>

#include "../grid/edit/editor_grid.h"
#include "dropdowns/edit/drop_down_form.h"
#include "dropdowns/selector/zad_custom_item_selector.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid_dropdown_editors/grid_drop_down_editor.h"
#include "grid_dropdown_editors/grid_drop_down_wrappers.h"
#include "grid_dropdown_editors/register_drop_down_editors.h"

namespace {

// The entries of the editors that offer a list: Berlin, Paris and Rome.
void Give_Entries(TZadIrururOziz& Grid) {
  const QStringList cities{QStringLiteral("Berlin"), QStringLiteral("Paris"), QStringLiteral("Rome")};
  for (const QString& c : cities) Grid.AddComboString(c);
  for (const QString& c : cities) Grid.DetailPickerDropDown()->Items().Add()->SetCaption(c);
  // The parameter is generic because the two list controls have different types and share these
  // calls by name.
  auto fill = [&cities](auto* List) {
    List->Columns().Add().Header = QStringLiteral("Name");
    for (const QString& c : cities) List->Items().Add().Text = QStringList{c};
    List->EndUpdate();
  };
  fill(Grid.GridDropDown());
  fill(static_cast<TGridZadGridDropDown*>(Grid.ZadGridDropDown()));
}

}  // namespace

// Qt Test runs the private slots one by one; a slot ending in _data fills the table whose rows the
// slot of the same name fetches. The tests build a fresh Editor_Grid each time, so no cell text or
// handler passes from one row to the next. Cells are named column first, and the edited ones are
// in column 2.
class GridDropDownEditorsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Runs once before the other slots, so the drop-down editors are registered before the first
  // grid asks for one.
  void initTestCase() { Register_Grid_Drop_Down_Editors(); }

  void open_and_close_keeps_the_cell_data() {
    // The type travels as an int, which Qt's test table can hold without the enum being made known
    // to the meta-type system.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::newRow("track bar") << int(edTrackbarDropDown) << "42";
    QTest::newRow("memo") << int(edMemoDropDown) << "one line";
    QTest::newRow("calculator") << int(edCalculatorDropDown) << "12.00";
    QTest::newRow("detail") << int(edDetailDropDown) << "item";
    QTest::newRow("multi-column") << int(edGridDropDown) << "row";
    QTest::newRow("grid") << int(edZadGridDropDown) << "row";
  }
  void open_and_close_keeps_the_cell() {
    QFETCH(int, type);
    QFETCH(QString, text);
    // The braces matter: with parentheses this line would declare a function that takes a
    // parameter called type.
    Editor_Grid g{TEditorType(type)};
    // A window that is not active gives its children no keyboard focus, and the checks on hasFocus
    // and the key presses depend on it.
    QVERIFY(QTest::qWaitForWindowActive(&g.grid));
    g.grid.TrackbarDropDown()->SetMax(100);
    g.grid.Store().Set_Text(2, 1, text);
    int done = 0;
    g.grid.OnEditingDone = [&](TZadIrururOziz*) { ++done; };
    g.Open(2, 1);
    QVERIFY(g.grid.EditMode());
    // The pointer is taken while the edit is open and used again after it, to see that the control
    // was hidden.
    QWidget* control = g.grid.EditCtrl();
    QVERIFY(control);
    QVERIFY(control->isVisible());
    QVERIFY(control->hasFocus());
    // The cast holds because the rows of this test name drop-down editors alone.
    QCOMPARE(static_cast<TZadCustomDropDown*>(control)->Text(), text);
    g.grid.HideInplaceEdit();
    QCOMPARE(g.Cell(2, 1), text);
    // Closing must tell the end of the edit once; a second report from the loss of focus would
    // make this 2.
    QCOMPARE(done, 1);
    QVERIFY(!control->isVisible());
  }

  // Every editor type the grid has, over cells of every kind: opened and
  // closed with Enter or Tab without typing, or typed into and left with
  // Escape, the cell keeps its text byte for byte.
  void unchanged_edit_keeps_the_cell_data() {
    // The table is the full cross of 32 editor types and 7 texts, 224 rows. Many pairs do not fit,
    // such as "abc" in a numeric editor, and these matter most here: the editor may show some
    // value of its own, but an edit that changed nothing must not write it to the cell.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    const std::pair<TEditorType, const char*> types[] = {
        {edNormal, "text"},
        {edSpinEdit, "spin"},
        {edComboEdit, "combo"},
        {edComboList, "pick list"},
        {edEditBtn, "edit button"},
        {edCheckBox, "check box"},
        {edDateEdit, "date"},
        {edDateEditUpDown, "date up-down"},
        {edTimeEdit, "time"},
        {edButton, "button"},
        {edNumeric, "numeric"},
        {edFloat, "float"},
        {edUnitEditBtn, "unit"},
        {edFloatSpinEdit, "float spin"},
        {edTimeSpinEdit, "time spin"},
        {edDateSpinEdit, "date spin"},
        {edNumericEditBtn, "numeric button"},
        {edFloatEditBtn, "float button"},
        {edRichEdit, "rich"},
        {edDateTimeEdit, "date and time"},
        {edTrackbarDropDown, "track bar"},
        {edMemoDropDown, "memo"},
        {edCalculatorDropDown, "calculator"},
        {edTimePickerDropDown, "time picker"},
        {edDetailDropDown, "detail"},
        {edGridDropDown, "multi-column"},
        {edColorPickerDropDown, "colour"},
        {edImagePickerDropDown, "image"},
        {edZadGridDropDown, "grid drop-down"},
        {edNumericUnitEditBtn, "numeric unit"},
        {edFloatUnitEditBtn, "float unit"},
        {edMaskEditBtn, "mask button"},
    };
    const std::pair<const char*, QString> texts[] = {
        {"empty", QString()},
        {"text", QStringLiteral("abc")},
        {"number", QStringLiteral("12.5")},
        {"date", QStringLiteral("05.03.2024")},
        {"time", QStringLiteral("12:30")},
        {"no entry", QStringLiteral("Lisbon")},
        {"lines", QStringLiteral("one\ntwo")},
    };
    for (const auto& [type, type_name] : types)
      for (const auto& [text_name, text] : texts) QTest::addRow("%s, %s", type_name, text_name) << int(type) << text;
  }
  void unchanged_edit_keeps_the_cell() {
    QFETCH(int, type);
    QFETCH(QString, text);
    Editor_Grid g{TEditorType(type)};
    QVERIFY(QTest::qWaitForWindowActive(&g.grid));
    Give_Entries(g.grid);
    // Three ways out are tried in turn on the same grid.
    const struct {
      const char* how;
      bool typed;
      int key;
    } closes[] = {
        {"Enter", false, Qt::Key_Return}, {"Tab", false, Qt::Key_Tab}, {"typed, Escape", true, Qt::Key_Escape}};
    for (const auto& close : closes) {
      g.grid.Store().Set_Text(2, 1, text);
      g.Open(2, 1);
      Settle();
      // Keys go to whatever widget took the focus rather than to EditCtrl(), as a user's keys
      // would.
      QWidget* editor = QApplication::focusWidget();
      QVERIFY(editor);
      if (close.typed) {
        QTest::keyClick(editor, Qt::Key_7, Qt::NoModifier);
        Settle();
      }
      // Enter and Tab in the rich editor type a paragraph and a tab (an
      // edit): it is closed by the focus going elsewhere instead.
      if (type != edRichEdit || close.typed) QTest::keyClick(QApplication::focusWidget(), Qt::Key(close.key));
      Settle();
      // Where the key did not end the edit, it is ended here, so the comparison below sees the
      // cell after the editor had its chance to write.
      if (g.grid.EditMode()) g.grid.HideInplaceEdit();
      // Written with a message in place of QCOMPARE, so that a failure names the way of closing,
      // which the row's name does not tell. The three texts go into one arg() call, so a percent
      // sign in a cell's text is not taken for a place marker.
      QVERIFY2(
          g.Cell(2, 1) == text,
          qPrintable(QStringLiteral("%1: \"%2\" became \"%3\"").arg(QLatin1String(close.how), text, g.Cell(2, 1))));
      // Enter or Tab may have moved on to another cell; the next round starts from this one again.
      g.grid.FocusCell(2, 1);
    }
  }

  // The memo's typing stays in the editor until the edit ends: the cell
  // shows nothing of it meanwhile, Escape drops it, Enter stores it.
  void memo_typing_reaches_the_cell_only_at_the_end() {
    Editor_Grid g(edMemoDropDown);
    QVERIFY(QTest::qWaitForWindowActive(&g.grid));
    g.grid.Store().Set_Text(2, 1, QStringLiteral("abc"));
    QStringList changes;
    // Typing is reported through this event while the cell still holds the old text, so the two
    // checks below see different values at the same moment.
    g.grid.OnEditChange = [&](TZadIrururOziz*, int, int, const QString& Value) { changes << Value; };
    TGridMemoDropDown* memo = g.grid.MemoDropDown();
    g.Open(2, 1);
    // Opening selects the whole value, and a key typed then would replace it. End drops the
    // selection and puts the caret after the text, giving "abcx" and not "x".
    QTest::keyClick(memo, Qt::Key_End);
    QTest::keyClick(memo, Qt::Key_X, Qt::NoModifier);
    QCOMPARE(memo->Text(), QStringLiteral("abcx"));
    QCOMPARE(g.Cell(2, 1), QStringLiteral("abc"));
    // value() gives an empty string for an index outside the list, so without a reported change
    // this fails as a comparison and does not run off the list.
    QCOMPARE(changes.value(changes.size() - 1), QStringLiteral("abcx"));
    QTest::keyClick(memo, Qt::Key_Escape);
    QVERIFY(!g.grid.EditMode());
    QCOMPARE(g.Cell(2, 1), QStringLiteral("abc"));
    // The second round repeats the typing and leaves with Enter; together with the first it shows
    // that the key alone decides whether the text is stored.
    g.Open(2, 1);
    QTest::keyClick(memo, Qt::Key_End);
    QTest::keyClick(memo, Qt::Key_X, Qt::NoModifier);
    QTest::keyClick(memo, Qt::Key_Return);
    QVERIFY(!g.grid.EditMode());
    QCOMPARE(g.Cell(2, 1), QStringLiteral("abcx"));
  }

  // Escape brings back the text the cell had when the edit opened, also
  // after a refused value was stored and validated on the way.
  void escape_after_a_refused_value_restores_the_opening_text_data() {
    QTest::addColumn<int>("type");
    QTest::newRow("memo") << int(edMemoDropDown);
    QTest::newRow("calculator") << int(edCalculatorDropDown);
    QTest::newRow("detail") << int(edDetailDropDown);
    QTest::newRow("time picker") << int(edTimePickerDropDown);
  }
  void escape_after_a_refused_value_restores_the_opening_text() {
    QFETCH(int, type);
    Editor_Grid g{TEditorType(type)};
    QVERIFY(QTest::qWaitForWindowActive(&g.grid));
    // The same text serves all four editors. For the calculator it is no number, so the text can
    // come back only if it was kept from the opening and not rebuilt from the editor's value.
    g.grid.Store().Set_Text(2, 3, QStringLiteral("10:20:30"));
    g.grid.OnCellValidate = [](TZadIrururOziz*, int, int, QString&, bool& Valid) { Valid = false; };
    g.Open(2, 3);
    auto* control = static_cast<TZadCustomDropDown*>(g.grid.EditCtrl());
    QTest::keyClick(control, Qt::Key_5, Qt::NoModifier);
    QTest::keyClick(control, Qt::Key_Return);
    // The refusal must hold the edit open, otherwise the Escape below would have nothing to
    // cancel.
    QVERIFY(g.grid.EditMode());
    QTest::keyClick(control, Qt::Key_Escape);
    QVERIFY(!g.grid.EditMode());
    QCOMPARE(g.Cell(2, 3), QStringLiteral("10:20:30"));
  }

  // Every cell starts a calculation of its own: an operation left pending
  // in one cell does not reach the next.
  void calculator_starts_afresh_in_every_cell_data() {
    QTest::addColumn<int>("leave");
    QTest::newRow("left with Escape") << int(Qt::Key_Escape);
    QTest::newRow("left with Tab") << int(Qt::Key_Tab);
  }
  void calculator_starts_afresh_in_every_cell() {
    QFETCH(int, leave);
    Editor_Grid g(edCalculatorDropDown);
    QVERIFY(QTest::qWaitForWindowActive(&g.grid));
    g.grid.Store().Set_Text(2, 1, QStringLiteral("7.00"));
    g.grid.Store().Set_Text(2, 2, QStringLiteral("3.00"));
    TGridCalculatorDropDown* calc = g.grid.CalculatorDropDown();
    g.Open(2, 1);
    // Plus leaves "7.00 +" waiting for its second operand when the edit is left.
    QTest::keyClick(calc, Qt::Key_Plus, Qt::NoModifier);
    QTest::keyClick(calc, Qt::Key(leave));
    Settle();
    if (g.grid.EditMode()) g.grid.HideInplaceEdit();
    QCOMPARE(g.Cell(2, 1), QStringLiteral("7.00"));
    g.Open(2, 2);
    QTest::keyClick(calc, Qt::Key_Return);
    // Were the sum of the first cell still pending, Enter would finish it here as 7 + 3 and store
    // 10.00.
    QCOMPARE(g.Cell(2, 2), QStringLiteral("3.00"));
    // A calculation typed in the new cell still works.
    g.Open(2, 2);
    // 3.00 plus 2 gives 5.00, so starting afresh must clear the old operation without stopping new
    // ones.
    QTest::keyClick(calc, Qt::Key_Plus, Qt::NoModifier);
    QTest::keyClick(calc, Qt::Key_2, Qt::NoModifier);
    QTest::keyClick(calc, Qt::Key_Return);
    QCOMPARE(g.Cell(2, 2), QStringLiteral("5.00"));
  }

  // A time cleared in the editor stays empty; the mask's separators are no
  // time.
  void a_cleared_time_stays_empty() {
    Editor_Grid g(edTimePickerDropDown);
    QVERIFY(QTest::qWaitForWindowActive(&g.grid));
    g.grid.Store().Set_Text(2, 1, QStringLiteral("12:30:00"));
    TGridTimepickerDropDown* time = g.grid.TimePickerDropDown();
    g.Open(2, 1);
    // Delete on the full selection takes out the digits and leaves the mask with its separators.
    // That rest has to be stored as an empty text, not as ":" signs or as midnight.
    time->selectAll();
    QTest::keyClick(time, Qt::Key_Delete);
    QTest::keyClick(time, Qt::Key_Return);
    QVERIFY(!g.grid.EditMode());
    QCOMPARE(g.Cell(2, 1), QString());
  }

  // The detail editor opens on the entry its cell names, or on none.
  void detail_opens_on_the_entry_of_its_cell() {
    Editor_Grid g(edDetailDropDown);
    QVERIFY(QTest::qWaitForWindowActive(&g.grid));
    Give_Entries(g.grid);
    g.grid.Store().Set_Text(2, 1, QStringLiteral("Rome"));
    g.grid.Store().Set_Text(2, 2, QStringLiteral("Lisbon"));
    TGridDetailPickerDropDown* detail = g.grid.DetailPickerDropDown();
    g.Open(2, 1);
    QCOMPARE(detail->ItemIndex(), 2);
    QTest::keyClick(detail, Qt::Key_Escape);
    g.Open(2, 2);
    QCOMPARE(detail->ItemIndex(), -1);
    QCOMPARE(detail->Text(), QStringLiteral("Lisbon"));
    QTest::keyClick(detail, Qt::Key_Down, Qt::AltModifier);
    QVERIFY(detail->DroppedDown());
    // The list in the popup has an index of its own, and it too must start without a choice;
    // falling back to the first entry would offer Berlin as if it were the cell's value.
    QCOMPARE(detail->ItemSelector()->ItemIndex(), -1);
    // The popup is closed first, so the Escape that follows concerns the edit itself.
    detail->HideDropDown(true);
    QTest::keyClick(detail, Qt::Key_Escape);
    QCOMPARE(g.Cell(2, 2), QStringLiteral("Lisbon"));
  }

  // A click that opens the editor puts the caret at the clicked character
  // instead of selecting the value.
  void click_places_the_caret_at_the_clicked_character_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::newRow("track bar") << int(edTrackbarDropDown) << "12345";
    QTest::newRow("memo") << int(edMemoDropDown) << "abcdefghijklmnop";
    QTest::newRow("calculator") << int(edCalculatorDropDown) << "1234567.00";
  }
  void click_places_the_caret_at_the_clicked_character() {
    QFETCH(int, type);
    QFETCH(QString, text);
    Editor_Grid g{TEditorType(type)};
    QVERIFY(QTest::qWaitForWindowActive(&g.grid));
    // The limit is raised so that 12345 lies within the track bar's range and is shown unchanged.
    g.grid.TrackbarDropDown()->SetMax(100000);
    g.grid.SetColWidths(2, 160);
    g.grid.Store().Set_Text(2, 1, text);
    g.grid.MouseActions().SetCaretPositioning(true);
    g.grid.MouseActions().SetDirectEdit(true);
    const TRect cell = g.grid.CellRect(2, 1);
    // The point is 22 pixels inside the cell's left edge, far enough in to fall between two
    // characters of the text.
    const QPoint at(cell.Left + 22, cell.Top + cell.Height() / 2);
    QTest::mouseClick(g.grid.viewport(), Qt::LeftButton, {}, at);
    Settle();
    // The cast to QLineEdit gives access to the caret, and a null result would mean that the click
    // opened no such editor.
    auto* control = qobject_cast<QLineEdit*>(g.grid.EditCtrl());
    QVERIFY(control);
    QVERIFY(control->hasFocus());
    QCOMPARE(control->text(), text);
    QVERIFY(!control->hasSelectedText());
    // The line edit is asked which character lies under the clicked point, mapped to its own
    // coordinates. This keeps the test free of font widths.
    const int expected = control->cursorPositionAt(control->mapFrom(g.grid.viewport(), at));
    // A caret left at the start or the end would otherwise pass by chance if the click happened to
    // fall there.
    QVERIFY(expected > 0 && expected < control->text().size());
    QCOMPARE(control->cursorPosition(), expected);
  }

  // The key goes to the grid and not to an editor: the grid opens the editor and passes the
  // character on. It replaces the cell's "12", so the text is "7" and not "127".
  void typing_starts_the_editor_with_the_character() {
    Editor_Grid g(edCalculatorDropDown);
    QVERIFY(QTest::qWaitForWindowActive(&g.grid));
    g.grid.Store().Set_Text(2, 1, QStringLiteral("12"));
    g.grid.FocusCell(2, 1);
    g.grid.setFocus();
    QTest::keyClick(&g.grid, Qt::Key_7);
    Settle();
    TGridCalculatorDropDown* calc = g.grid.CalculatorDropDown();
    QVERIFY(calc->hasFocus());
    QCOMPARE(calc->Text(), QStringLiteral("7"));
  }

  void up_validates_writes_and_moves_up() {
    Editor_Grid g(edTrackbarDropDown);
    QVERIFY(QTest::qWaitForWindowActive(&g.grid));
    QStringList validated;
    g.grid.OnCellValidate = [&](TZadIrururOziz*, int, int, QString& Value, bool&) { validated << Value; };
    TGridTrackbarDropDown* track = g.grid.TrackbarDropDown();
    track->SetMax(100);
    g.Open(2, 3);
    track->SetText(QStringLiteral("55"));
    QTest::keyClick(track, Qt::Key_Up);
    // Comparing the whole list also shows that validation ran once, with the text in the editor
    // and not the cell's old one.
    QCOMPARE(validated, QStringList{QStringLiteral("55")});
    QCOMPARE(g.Cell(2, 3), QStringLiteral("55"));
    // Up leaves the editor like Enter does, and then goes from row 3 to row 2.
    QCOMPARE(g.grid.Row(), 2);
    QVERIFY(!g.grid.EditMode());
  }

  void refused_value_stays_in_the_editor() {
    Editor_Grid g(edMemoDropDown);
    QVERIFY(QTest::qWaitForWindowActive(&g.grid));
    g.grid.Store().Set_Text(2, 3, QStringLiteral("good"));
    g.grid.OnCellValidate = [](TZadIrururOziz*, int, int, QString& Value, bool& Valid) {
      // The handler refuses the value and changes it too. The editor has to take over the changed
      // text, so it shows "answer", neither the typed "bad" nor the cell's "good".
      Valid = false;
      Value = QStringLiteral("answer");
    };
    g.Open(2, 3);
    TGridMemoDropDown* memo = g.grid.MemoDropDown();
    memo->SetText(QStringLiteral("bad"));
    QTest::keyClick(memo, Qt::Key_Return);
    QVERIFY(g.grid.EditMode());
    QVERIFY(memo->isVisible());
    QCOMPARE(memo->Text(), QStringLiteral("answer"));
    QCOMPARE(g.grid.Row(), 3);
  }

  void escape_leaves_the_cell_as_it_was() {
    Editor_Grid g(edTrackbarDropDown);
    QVERIFY(QTest::qWaitForWindowActive(&g.grid));
    g.grid.Store().Set_Text(2, 1, QStringLiteral("30"));
    TGridTrackbarDropDown* track = g.grid.TrackbarDropDown();
    track->SetMax(100);
    g.Open(2, 1);
    track->SetText(QStringLiteral("80"));
    QTest::keyClick(track, Qt::Key_Escape);
    QVERIFY(!g.grid.EditMode());
    QCOMPARE(g.Cell(2, 1), QStringLiteral("30"));
    // The focus has to return to the grid, or the next arrow key would go nowhere.
    QVERIFY(g.grid.hasFocus());
  }

  // With Alt, Down opens the popup and the grid stays at row 1 with the edit still open; without
  // it the key could count as a move to the next cell.
  void alt_down_opens_the_popup() {
    Editor_Grid g(edCalculatorDropDown);
    QVERIFY(QTest::qWaitForWindowActive(&g.grid));
    g.Open(2, 1);
    TGridCalculatorDropDown* calc = g.grid.CalculatorDropDown();
    QTest::keyClick(calc, Qt::Key_Down, Qt::AltModifier);
    QVERIFY(calc->DroppedDown());
    QVERIFY(g.grid.EditMode());
    QCOMPARE(g.grid.Row(), 1);
    calc->HideDropDown(true);
  }

  void enter_in_the_open_calculator_stores_and_closes() {
    Editor_Grid g(edCalculatorDropDown);
    QVERIFY(QTest::qWaitForWindowActive(&g.grid));
    g.Open(2, 1);
    TGridCalculatorDropDown* calc = g.grid.CalculatorDropDown();
    calc->SetText(QStringLiteral("7"));
    QTest::keyClick(calc, Qt::Key_Down, Qt::AltModifier);
    QVERIFY(calc->DroppedDown());
    // One Enter has to do three things: write the value, close the popup and end the edit. The key
    // goes to the line edit while the popup is open, and the text "7" is stored in the
    // calculator's form with two decimals.
    QTest::keyClick(calc, Qt::Key_Return);
    Settle();
    QCOMPARE(g.Cell(2, 1), QStringLiteral("7.00"));
    QVERIFY(!calc->DroppedDown());
    QVERIFY(!g.grid.EditMode());
  }

  void colour_picker_writes_its_choice() {
    Editor_Grid g(edColorPickerDropDown);
    QVERIFY(QTest::qWaitForWindowActive(&g.grid));
    // The cell's own colour is the picker's starting value. A TColor holds blue in the high byte
    // and red in the low one, so 0x0000FF is red, and 0xFF0000 below is blue.
    g.grid.SetColors(2, 1, 0x0000FF);
    g.Open(2, 1);
    TGridColorDropDown* picker = g.grid.ColorPickerDropDown();
    QCOMPARE(picker->SelectedColor(), TColor(0x0000FF));
    QCOMPARE(picker->Colors().Count(), 16);
    // Open, Up and Down stay inside the popup.
    QTest::keyClick(picker, Qt::Key_Down, Qt::AltModifier);
    QVERIFY(picker->DroppedDown());
    QTest::keyClick(picker, Qt::Key_Up);
    QVERIFY(g.grid.EditMode());
    QCOMPARE(g.grid.Row(), 1);
    picker->HideDropDown(true);
    // With this setting the cell's text is the colour's HTML name, which is why the handler gets
    // "Blue".
    picker->SetColorValueText(cvtHTML);
    picker->SetSelectedColor(0xFF0000);
    QList<QPoint> selected;
    g.grid.OnColorSelected = [&](TZadIrururOziz*, int ACol, int ARow, TColor& AColor, QString& AValue) {
      selected << QPoint(ACol, ARow);
      QCOMPARE(AValue, QStringLiteral("Blue"));
      // The handler's change affects the colour alone: the cell ends up green while its text still
      // says "Blue".
      AColor = 0x00FF00;
    };
    QTest::keyClick(picker, Qt::Key_Return);
    QCOMPARE(selected, QList<QPoint>{QPoint(2, 1)});
    QCOMPARE(g.Cell(2, 1), QStringLiteral("Blue"));
    QCOMPARE(g.grid.Colors(2, 1), TColor(0x00FF00));
  }

  void image_picker_by_the_cell_object_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("opened");
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("events");
    // Without an image object the picker offers nothing to choose: nothing
    // changes and nothing is told.
    QTest::newRow("no image object") << "none"
                                     << "text" << -1 << "text" << 0;
    // With the text "1" the picker opens on image 1; with "abc" it opens on none, yet a choice
    // made there is written all the same. The written "2" comes from the handler and not from the
    // picker.
    QTest::newRow("data image") << "data"
                                << "1" << 1 << "2" << 1;
    QTest::newRow("data image, no number") << "data"
                                           << "abc" << -1 << "2" << 1;
  }
  void image_picker_by_the_cell_object() {
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(int, opened);
    QFETCH(QString, written);
    QFETCH(int, events);
    Editor_Grid g(edImagePickerDropDown);
    QVERIFY(QTest::qWaitForWindowActive(&g.grid));
    QList<QImage> images{QImage(8, 8, QImage::Format_RGB32), QImage(8, 8, QImage::Format_RGB32),
                         QImage(8, 8, QImage::Format_RGB32)};
    g.grid.SetGridImages(&images);
    if (kind == QLatin1String("data")) g.grid.AddDataImage(2, 1, 0, haLeft, vaTop);
    // This has to follow AddDataImage, which writes the image's index into the cell and would
    // overwrite the text of the row.
    g.grid.Store().Set_Text(2, 1, text);
    int fired = 0;
    g.grid.OnImageSelected = [&](TZadIrururOziz*, int, int, int& Index) {
      ++fired;
      // The picker is set to 0 below and the handler answers 2, so the text in the cell shows
      // whose index was used.
      Index = 2;
    };
    g.Open(2, 1);
    QVERIFY(g.grid.EditMode());
    QCOMPARE(g.grid.ImagePickerDropDown()->ImageIndex(), opened);
    // A choice (the handler makes it the third picture).
    g.grid.ImagePickerDropDown()->SetImageIndex(0);
    g.grid.HideInplaceEdit();
    // Without an image object the handler must not be called, even though an index was set in the
    // picker.
    QCOMPARE(fired, events);
    QCOMPARE(g.Cell(2, 1), written);
  }

  // The image editor offers the grid's images as they are at each opening:
  // images added or taken away between openings come and go, while items
  // the programmer put in stay his.
  void image_picker_follows_the_grids_images_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("own_items");
    QTest::addColumn<int>("later");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("offered");
    QTest::addColumn<int>("opened");
    // The grid starts with 3 images and gets "later" many before the second opening. "cell" is the
    // index the cell then holds, "offered" the number of items in the picker, "opened" the one
    // selected. Index 4 does not exist among the first 3, so a picker that kept its old items
    // could not select it.
    QTest::newRow("more images, image-list cell") << "list" << false << 5 << 4 << 5 << 4;
    QTest::newRow("more images, data-image cell") << "data" << false << 5 << 4 << 5 << 4;
    QTest::newRow("fewer images") << "list" << false << 2 << 1 << 2 << 1;
    QTest::newRow("programmer's items stay") << "list" << true << 5 << 1 << 2 << 1;
  }
  void image_picker_follows_the_grids_images() {
    QFETCH(QString, kind);
    QFETCH(bool, own_items);
    QFETCH(int, later);
    QFETCH(int, cell);
    QFETCH(int, offered);
    QFETCH(int, opened);
    Editor_Grid g(edImagePickerDropDown);
    QVERIFY(QTest::qWaitForWindowActive(&g.grid));
    const auto images_of = [](int Count) {
      QList<QImage> images;
      for (int i = 0; i < Count; ++i) {
        images << QImage(8, 8, QImage::Format_RGB32);
        images.back().fill(QColor::fromHsv(i * 40, 255, 255));
      }
      return images;
    };
    TGridImageDropDown* picker = g.grid.ImagePickerDropDown();
    // Items put in before the first opening mark the list as the programmer's, so the grid's
    // images must not replace or extend them: 2 stay 2, whether the grid has 3 images or 5.
    if (own_items) {
      // Two pictures of the programmer's, with captions.
      for (int i = 0; i < 2; ++i) {
        TImageItem* item = picker->Items().Add();
        item->SetImageIndex(i);
        item->SetCaption(QStringLiteral("own %1").arg(i));
      }
    }
    QList<QImage> images = images_of(3);
    g.grid.SetGridImages(&images);
    // The two kinds keep the index in different places: a data image takes it from the cell's
    // text, an image-list cell from the image object itself.
    const auto put = [&](int Index) {
      if (kind == QLatin1String("data")) {
        g.grid.AddDataImage(2, 1, Index, haLeft, vaTop);
        g.grid.Store().Set_Text(2, 1, QString::number(Index));
      } else {
        g.grid.AddImageIdx(2, 1, Index, haLeft, vaTop);
      }
    };
    put(0);
    g.Open(2, 1);
    QVERIFY(g.grid.EditMode());
    QCOMPARE(picker->Items().Count(), own_items ? 2 : 3);
    // Showing the popup once fills its selector with the first set of images, so the second
    // opening has something out of date to replace.
    picker->ShowDropDown();
    picker->HideDropDown(true);
    g.grid.HideInplaceEdit();
    images = images_of(later);
    g.grid.SetGridImages(&images);
    put(cell);
    g.Open(2, 1);
    QVERIFY(g.grid.EditMode());
    QCOMPARE(picker->Items().Count(), offered);
    // The items must point to the images in order, from 0 up; a right count could still hide
    // repeated or leftover entries.
    for (int i = 0; i < offered; ++i) QCOMPARE(picker->Items().Items(i)->ImageIndex(), i);
    if (own_items) QCOMPARE(picker->Items().Items(1)->Caption(), QStringLiteral("own 1"));
    QCOMPARE(picker->ImageIndex(), opened);
    picker->ShowDropDown();
    // The popup's selector has an item list apart from the picker's, and it has to follow the new
    // images as well.
    QCOMPARE(picker->ItemSelector()->Items().Count(), offered);
    picker->HideDropDown(true);
    g.grid.HideInplaceEdit();
  }

  // A data image added with an index of its own shows the image picked in
  // the image picker, not one that many further on.
  void image_picker_pick_shows_the_picked_data_image() {
    Editor_Grid g(edImagePickerDropDown);
    QVERIFY(QTest::qWaitForWindowActive(&g.grid));
    // Four colours are needed: if the index given at adding were counted on top of the picked one,
    // 2 + 1 = 3 would show magenta, an image that has to exist to be seen.
    const QList<QColor> colours{Qt::red, Qt::green, Qt::blue, Qt::magenta};
    QList<QImage> images;
    for (const QColor& c : colours) {
      images << QImage(16, 16, QImage::Format_RGB32);
      images.back().fill(c);
    }
    g.grid.SetGridImages(&images);
    g.grid.AddDataImage(2, 1, 2, haLeft, vaTop);
    QCOMPARE(g.Cell(2, 1), QStringLiteral("2"));
    g.Open(2, 1);
    QCOMPARE(g.grid.ImagePickerDropDown()->ImageIndex(), 2);
    // Picks the green image; the cell's text then becomes "1" in place of "2".
    g.grid.ImagePickerDropDown()->SetImageIndex(1);
    g.grid.HideInplaceEdit();
    QCOMPARE(g.Cell(2, 1), QStringLiteral("1"));
    g.grid.RepaintCell(2, 1);
    // The cell is cut out of a picture of the viewport. RGB32 has no transparency, so its pixels
    // can be compared directly with the fill colours.
    const QImage cell = g.grid.viewport()
                            ->grab()
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32)
                            .copy(g.grid.CellRect(2, 1).To_QRect());
    for (int i = 0; i < colours.size(); ++i) {
      int n = 0;
      for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x) n += cell.pixelColor(x, y) == colours[i];
      // The picked image has to appear in full, 16 * 16 = 256 pixels, and the other three not at
      // all. The count relies on one image pixel for each logical pixel, so a scaled display would
      // give other numbers.
      QVERIFY2(i == 1 ? n == 16 * 16 : n == 0, qPrintable(QString("image %1: %2 pixels").arg(i).arg(n)));
    }
  }

  // GRID_EDITORS_SHOT=<file.png>: a picture to look at of every editor
  // type over its cell, one row each: open with a key typed, the cell after
  // Escape, open again, the cell after Enter.
  void picture_of_the_editors() {
    // This slot makes a picture for the eye and checks no behaviour, so normal runs skip it.
    const QString shot = qEnvironmentVariable("GRID_EDITORS_SHOT");
    if (shot.isEmpty()) QSKIP("GRID_EDITORS_SHOT not set");
    const std::pair<TEditorType, const char*> types[] = {
        {edSpinEdit, "spin"},
        {edComboEdit, "combo"},
        {edComboList, "pick list"},
        {edEditBtn, "edit button"},
        {edCheckBox, "check box"},
        {edDateEdit, "date"},
        {edTimeEdit, "time"},
        {edUnitEditBtn, "unit"},
        {edFloatSpinEdit, "float spin"},
        {edRichEdit, "rich"},
        {edDateTimeEdit, "date+time"},
        {edTrackbarDropDown, "track bar"},
        {edMemoDropDown, "memo"},
        {edCalculatorDropDown, "calculator"},
        {edTimePickerDropDown, "time picker"},
        {edDetailDropDown, "detail"},
        {edGridDropDown, "multi-column"},
        {edColorPickerDropDown, "colour"},
        {edImagePickerDropDown, "image"},
        {edZadGridDropDown, "grid drop-down"},
    };
    const int strip = 300, high = 50, label = 110;
    // A row is a label of 110 pixels and four strips of 300, 1310 in all; 20 types at 50 pixels
    // each make it 1000 high.
    QImage all(label + 4 * strip, high * int(std::size(types)), QImage::Format_RGB32);
    all.fill(Qt::white);
    QPainter painter(&all);
    int y = 0;
    for (const auto& [type, name] : types) {
      Editor_Grid g(type);
      g.grid.resize(strip, high);
      g.grid.SetRowCount(2);
      g.grid.SetColWidths(0, 20);
      g.grid.SetColWidths(1, 60);
      g.grid.SetColWidths(2, 140);
      Give_Entries(g.grid);
      g.grid.TrackbarDropDown()->SetMax(100);
      g.grid.Store().Set_Text(1, 1, QStringLiteral("beside"));
      // The text is chosen to suit the editor: a time for the two time editors, one of the given
      // entries for those with a list, and a plain number for the rest.
      const QString text =
          type == edTimePickerDropDown || type == edTimeEdit ? QStringLiteral("12:30")
          : type == edDetailDropDown || type == edZadGridDropDown || type == edGridDropDown || type == edComboList
              ? QStringLiteral("Paris")
              : QStringLiteral("12");
      g.grid.Store().Set_Text(2, 1, text);
      (void)QTest::qWaitForWindowExposed(&g.grid);
      painter.drawText(QRect(4, y, label - 8, high), Qt::AlignVCenter, QLatin1String(name));
      int x = label;
      // Takes one strip and moves x on. Settle comes first so that pending paints and focus
      // changes are in the picture.
      auto take = [&] {
        Settle();
        painter.drawImage(x, y, g.grid.grab().toImage());
        painter.drawRect(x, y, strip - 1, high - 1);
        x += strip;
      };
      // Two rounds with two pictures each fill the four strips: the open editor and then the cell,
      // first for Escape and then for Enter. Only the Escape round types a 7, so both rounds
      // should end with the text they started from.
      for (const int key : {int(Qt::Key_Escape), int(Qt::Key_Return)}) {
        g.Open(2, 1);
        Settle();
        if (key == Qt::Key_Escape) QTest::keyClick(QApplication::focusWidget(), Qt::Key_7, Qt::NoModifier);
        take();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        if (g.grid.EditMode()) g.grid.HideInplaceEdit();
        take();
        qInfo().noquote() << name << (key == Qt::Key_Escape ? "typed 7, Escape:" : "Enter:") << text << "->"
                          << g.Cell(2, 1);
      }
      y += high;
    }
    // The painter has to let go of the image before it is saved.
    painter.end();
    // The file's ending picks the image format, and a path that cannot be written fails the test.
    QVERIFY(all.save(shot));
  }
};

// Supplies main() with a QApplication, which widgets need. The class with Q_OBJECT stands in this
// source and not in a header, so its moc output is included below.
QTEST_MAIN(GridDropDownEditorsTest)
#include "grid_drop_down_editors_test.moc"
