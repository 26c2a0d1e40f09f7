// The grid's editor controls as a user meets them over a cell: spin, combo,
// check box, date pickers, edit with button, unit editor, cell button, the
// header editors and the rich-text editor. Each test opens the editor the
// way the grid's opening places it (over the current cell, focused) and
// then types, clicks and leaves.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

#include "controls/editors/combo_list_popup.h"
#include "controls/editors/editor_input.h"
#include "controls/format_settings.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid/edit/grid_cell_button.h"
#include "grid/edit/grid_check_box.h"
#include "grid/edit/grid_combo.h"
#include "grid/edit/grid_date_picker.h"
#include "grid/edit/grid_date_time_picker.h"
#include "grid/edit/grid_edit_access.h"
#include "grid/edit/grid_edit_btn.h"
#include "grid/edit/grid_spin.h"
#include "grid/edit/grid_trans_edit.h"
#include "grid/edit/grid_unit_edit_btn.h"
#include "grid/edit/zad_rich_edit.h"

namespace {

// A grid whose column 2 opens the editor of the given type. Opening places
// the control set in `editor` over the cell; closing hides it again (the
// value is not written back here).
class Editor_Grid : public TZadIrururOziz {
 public:
  // Not owned by the grid. Tests point it at a control on their own stack or at the grid's own
  // combo. While it is null, opening a cell goes no further than Start_Special_Edit.
  QWidget* editor = nullptr;
  // Adds goEditing to the options the grid already has. The handler captures the type by value
  // because it runs long after the constructor's parameter is gone.
  explicit Editor_Grid(TEditorType column2) {
    SetRowCount(8);
    SetColCount(6);
    resize(520, 260);
    SetOptions(Options() | goEditing);
    OnGetEditorType = [column2](TZadIrururOziz*, int ACol, int, TEditorType& AEditor) {
      // Other columns keep the type the grid passed in, so a step from column 2 to column 3 meets
      // the grid's own choice of editor.
      if (ACol == 2) AEditor = column2;
    };
    show();
    activateWindow();
  }
  // Start_Special_Edit comes first, also when no control is set. The control then gets the cell's
  // rectangle but not the cell's text, so a test that needs a value in it sets one after Open.
  void PrepareCellEditor(int ACol, int ARow) override {
    Grid_Edit_Access::Start_Special_Edit(*this);
    if (!editor) return;
    editor->setGeometry(CellRect(ACol, ARow).To_QRect());
    editor->setEnabled(true);
    editor->show();
    // Focus comes last, since a disabled widget cannot take it and a hidden one gets it only once
    // shown.
    editor->setFocus();
  }
  // Hides the control before the base class does its own closing work. Where a test finds the new
  // value in the cell, the editor's key handling or the grid put it there, not this override.
  void StoreCellEditorValue(int ACol, int ARow) override {
    if (editor) editor->hide();
    TZadIrururOziz::StoreCellEditorValue(ACol, ARow);
  }
  // Opens the editor on (c, r); whether editing started.
  bool Open(int c, int r) {
    // The cell must be current and the grid focused before ShowInplaceEdit, which acts on the
    // current cell. The result also demands a visible control, so an edit that started without
    // showing its editor counts as a failure.
    FocusCell(c, r);
    setFocus();
    ShowInplaceEdit();
    return EditMode() && (!editor || editor->isVisible());
  }
  QString Cell(int c, int r) { return Store().Text(c, r); }
};

// Three passes rather than one, because handling a posted event can post another. The date picker
// tests call it after a digit so that the follow-up work is done before they look at the selected
// field.
void Settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// Gives the index of the first field of that kind, or -1 when the picker's format has none. Tests
// look fields up this way because the order of day, month and year follows the format.
int Field_Of(const TDateTimePicker& picker, Dtp_Field_Kind kind) {
  for (int i = 0; i < int(picker.Fields().size()); ++i)
    if (picker.Fields()[size_t(i)].Kind == kind) return i;
  return -1;
}

}  // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the slot it is named after. Tests build their own grid, so handlers and cell texts do not carry
// over from one to the next.
class GridEditorsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // ---- spin

  void spin_page_and_end_keys_keep_the_limits() {
    // A page step that would cross a limit is dropped, not cut to the limit: 98 + 5 = 103 is over
    // 100, so the value stays 98. Home goes to the maximum and End to the minimum, which is 0 here
    // without being set.
    Editor_Grid g(edSpinEdit);
    TGridSpin spin(&g);
    g.editor = &spin;
    // Qt gives keyboard focus only inside an active window, so tests that depend on focus wait for
    // activation before opening the cell.
    QVERIFY(QTest::qWaitForWindowActive(&g));
    QVERIFY(g.Open(2, 3));
    spin.SetIncrement(5);
    spin.SetMaxValue(100);
    spin.SetValue(98);
    QList<std::pair<int, bool>> clicks;
    g.OnSpinClick = [&](TZadIrururOziz*, int ACol, int ARow, int AValue, bool UpDown) {
      // A failed QCOMPARE inside a lambda returns from the lambda only. The test is still marked
      // as failed, but its body runs on.
      QCOMPARE(QPoint(ACol, ARow), QPoint(2, 3));
      clicks << std::make_pair(AValue, UpDown);
    };
    QTest::keyClick(&spin, Qt::Key_PageUp);
    QCOMPARE(spin.Value(), 98);
    QTest::keyClick(&spin, Qt::Key_Home);
    QCOMPARE(spin.Value(), 100);
    QTest::keyClick(&spin, Qt::Key_End);
    QCOMPARE(spin.Value(), 0);
    QTest::keyClick(&spin, Qt::Key_PageDown);
    QCOMPARE(spin.Value(), 0);
    QTest::keyClick(&spin, Qt::Key_PageUp);
    QCOMPARE(spin.Value(), 5);
    // The grid is told of each key, even when the value did not move: 98 after the refused PageUp
    // and the second 0 after PageDown. The flag follows the key's direction, so Home counts as up
    // and End as down.
    const QList<std::pair<int, bool>> expected{{98, true}, {100, true}, {0, false}, {0, false}, {5, true}};
    QCOMPARE(clicks, expected);
    QVERIFY(g.EditMode());
  }

  // Up is a navigation key here, not a step of the value: 42 is stored unchanged and the current
  // cell goes from row 3 to row 2.
  void spin_up_validates_ends_and_moves_up() {
    Editor_Grid g(edSpinEdit);
    TGridSpin spin(&g);
    g.editor = &spin;
    QVERIFY(QTest::qWaitForWindowActive(&g));
    QStringList validated;
    g.OnCellValidate = [&](TZadIrururOziz*, int, int, QString& Value, bool&) { validated << Value; };
    QVERIFY(g.Open(2, 3));
    spin.SetValue(42);
    QTest::keyClick(&spin, Qt::Key_Up);
    // Comparing the whole list also proves that validation ran exactly once for the one key.
    QCOMPARE(validated, QStringList{QStringLiteral("42")});
    QCOMPARE(g.Cell(2, 3), QStringLiteral("42"));
    QVERIFY(!g.EditMode());
    QVERIFY(!spin.isVisible());
    QCOMPARE(QPoint(g.Col(), g.Row()), QPoint(2, 2));
  }

  // On refusal the spin box drops the typed value and shows the cell's text again, unlike the
  // combo and the button edit, which keep the refused text selected.
  void spin_refused_value_keeps_the_editor_with_the_cell_text() {
    Editor_Grid g(edSpinEdit);
    TGridSpin spin(&g);
    g.editor = &spin;
    QVERIFY(QTest::qWaitForWindowActive(&g));
    g.SetCellEx(2, 3, QStringLiteral("7"));
    // With this rule 13 is refused and 9 is taken. The handler changes only Valid, so the stored
    // text is the typed one.
    g.OnCellValidate = [](TZadIrururOziz*, int, int, QString& Value, bool& Valid) { Valid = Value.toInt() < 10; };
    QVERIFY(g.Open(2, 3));
    spin.SetValue(13);
    QTest::keyClick(&spin, Qt::Key_Return);
    QVERIFY(g.EditMode());
    QVERIFY(spin.isVisible());
    QCOMPARE(spin.text(), QStringLiteral("7"));
    // Position 1 is the end of the one-character text "7", so the user can type on from there.
    QCOMPARE(spin.cursorPosition(), 1);
    QCOMPARE(g.Cell(2, 3), QStringLiteral("7"));
    QCOMPARE(QPoint(g.Col(), g.Row()), QPoint(2, 3));
    // A value the handler takes ends the edit.
    spin.SetValue(9);
    // The edit was never closed, so the same session goes on without another Open.
    QTest::keyClick(&spin, Qt::Key_Return);
    QVERIFY(!g.EditMode());
    QCOMPARE(g.Cell(2, 3), QStringLiteral("9"));
  }

  void spin_escape_puts_back_the_text_from_before_editing() {
    Editor_Grid g(edSpinEdit);
    TGridSpin spin(&g);
    g.editor = &spin;
    QVERIFY(QTest::qWaitForWindowActive(&g));
    g.SetCellEx(2, 3, QStringLiteral("12"));
    QVERIFY(g.Open(2, 3));
    spin.SetValue(40);
    QTest::keyClick(&spin, Qt::Key_Escape);
    // The control itself was only ever given 40, so the 12 has to come from the cell's text as it
    // stood when the edit began.
    QCOMPARE(spin.Value(), 12);
    QVERIFY(!g.EditMode());
    QCOMPARE(QPoint(g.Col(), g.Row()), QPoint(2, 3));
  }

  // The spin type decides which of the two grid events fires. With sptFloat the integer handler
  // must stay silent, which is why it counts its calls.
  void spin_buttons_tell_the_grid_by_spin_type() {
    Editor_Grid g(edFloatSpinEdit);
    TGridSpin spin(&g);
    g.editor = &spin;
    QVERIFY(QTest::qWaitForWindowActive(&g));
    QVERIFY(g.Open(2, 1));
    spin.SetSpinType(sptFloat);
    spin.SetFloatValue(1.0);
    QList<std::pair<double, bool>> floats;
    int integers = 0;
    g.OnSpinClick = [&](TZadIrururOziz*, int, int, int, bool) { ++integers; };
    g.OnFloatSpinClick = [&](TZadIrururOziz*, int ACol, int ARow, double AValue, bool UpDown) {
      QCOMPARE(QPoint(ACol, ARow), QPoint(2, 1));
      floats << std::make_pair(AValue, UpDown);
    };
    // The click methods are called directly, so the result does not depend on where the two
    // buttons are drawn.
    spin.UpClick(&spin);
    spin.DownClick(&spin);
    QCOMPARE(integers, 0);
    QCOMPARE(floats.size(), 2);
    // One step is 0.1, giving 1.0, then 1.1, then 1.0 again. Since 0.1 has no exact binary form,
    // the sums are compared with a relative tolerance instead of ==.
    QVERIFY(qFuzzyCompare(floats[0].first, 1.1) && floats[0].second);
    QVERIFY(qFuzzyCompare(floats[1].first, 1.0) && !floats[1].second);
  }

  void spin_tab_with_goTabs_steps_to_the_next_cell() {
    Editor_Grid g(edSpinEdit);
    TGridSpin spin(&g);
    g.editor = &spin;
    QVERIFY(QTest::qWaitForWindowActive(&g));
    // Added to the options already set, so goEditing from the constructor stays on.
    g.SetOptions(g.Options() | goTabs);
    QVERIFY(g.Open(2, 1));
    spin.SetValue(3);
    QTest::keyClick(&spin, Qt::Key_Tab);
    QCOMPARE(g.Cell(2, 1), QStringLiteral("3"));
    QVERIFY(!spin.isVisible());
    // Tab stores the value, hides this control and moves one column to the right in the same row.
    QCOMPARE(QPoint(g.Col(), g.Row()), QPoint(3, 1));
    // The next cell's own editor follows the step.
    QVERIFY(g.EditorMode());
  }

  // ---- combo

  void pick_list_left_ends_and_moves_left_list_open_or_closed() {
    // Left has to act the same whether the list is open or not, yet the key arrives at a different
    // widget in each case. Each pass builds a fresh grid because the key ends the edit.
    for (const bool dropped : {false, true}) {
      Editor_Grid g(edComboList);
      // This is the grid's own combo, not one made by the test, so items added through the grid's
      // AddComboString show up in it.
      TGridCombo* combo = g.Combobox();
      g.editor = combo;
      QVERIFY(QTest::qWaitForWindowActive(&g));
      combo->SetStyle(csDropDownList);
      g.ClearComboString();
      for (const char* item : {"Alpha", "Beta", "Gamma"}) g.AddComboString(QString::fromLatin1(item));
      QVERIFY(g.Open(2, 3));
      QWidget* target = combo;
      if (dropped) {
        combo->SetDroppedDown(true);
        QVERIFY(combo->DroppedDown());
        // With the list open, the popup's list widget gets the keys, so the key is sent there and
        // has to find its way back to the grid.
        target = combo->Popup()->List();
      }
      QTest::keyClick(target, Qt::Key_Left);
      // The message tells which of the two passes failed.
      QVERIFY2(!g.EditMode(), dropped ? "open list" : "closed list");
      QVERIFY(!combo->Popup()->isVisible());
      QCOMPARE(QPoint(g.Col(), g.Row()), QPoint(1, 3));
    }
  }

  // By default a pick list uses Up and Down to change its item. Switching ComboGetUpDown off hands
  // the keys to the grid, where Down ends the edit and moves to the next row.
  void pick_list_up_down_by_ComboGetUpDown() {
    Editor_Grid g(edComboList);
    TGridCombo* combo = g.Combobox();
    g.editor = combo;
    QVERIFY(QTest::qWaitForWindowActive(&g));
    combo->SetStyle(csDropDownList);
    for (const char* item : {"Alpha", "Beta", "Gamma"}) g.AddComboStringObject(QString::fromLatin1(item), 7);
    QList<int> changes;
    g.OnComboChange = [&](TZadIrururOziz*, int ACol, int ARow, int AItemIndex, const QString& ASelection) {
      QCOMPARE(QPoint(ACol, ARow), QPoint(2, 3));
      // The event's index and text must describe the same item, whichever item was reached.
      QCOMPARE(ASelection, combo->Items().Strings(AItemIndex));
      changes << AItemIndex;
    };
    QVERIFY(g.Open(2, 3));
    combo->SetItemIndex(0);
    // The combo takes Up and Down.
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Up);
    QCOMPARE(combo->ItemIndex(), 1);
    // From item 0, Down, Down and Up visit 1, 2 and 1, with one event for each key. The
    // SetItemIndex(0) before them adds none.
    QCOMPARE(changes, (QList<int>{1, 2, 1}));
    QVERIFY(g.EditMode());
    QCOMPARE(g.Row(), 3);
    // Without it Down leaves for the row below.
    g.Navigation().SetComboGetUpDown(false);
    QTest::keyClick(combo, Qt::Key_Down);
    QVERIFY(!g.EditMode());
    QCOMPARE(QPoint(g.Col(), g.Row()), QPoint(2, 4));
  }

  // Items are tried first, in list order, and the look-up list only when no item fits. The
  // completed part is left selected so that the next key replaces it.
  void combo_completes_from_the_items_in_list_order() {
    Editor_Grid g(edComboEdit);
    TGridCombo* combo = g.Combobox();
    g.editor = combo;
    QVERIFY(QTest::qWaitForWindowActive(&g));
    combo->SetStyle(csDropDown);
    g.AddComboString(QStringLiteral("Alpha"));
    // Albert sorts before Alpha but comes second in the list, so completing to Alpha shows that
    // list order decides and not the alphabet.
    g.AddComboString(QStringLiteral("Albert"));
    g.LookupItems() << QStringLiteral("Zulu");
    g.SetLookup(true);
    QVERIFY(g.Open(2, 3));
    QLineEdit* edit = combo->EditPart();
    QVERIFY(edit && edit->hasFocus());
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("A"));
    QCOMPARE(edit->text(), QStringLiteral("Alpha"));
    // After "A" the tail "lpha" is selected, so this "l" replaces it and leaves "Al". Both items
    // fit, the first one wins again, and now only "pha" is selected.
    QTest::keyClicks(edit, QStringLiteral("l"));
    QCOMPARE(edit->text(), QStringLiteral("Alpha"));
    QCOMPARE(edit->selectedText(), QStringLiteral("pha"));
    QCOMPARE(combo->ItemIndex(), 0);
    // ItemIdx is kept in step with ItemIndex when a completion finds an item.
    QCOMPARE(combo->ItemIdx, 0);
    // No item begins so: the look-up list is next.
    edit->clear();
    // Without Shift this types a small z. The match ignores case and the typed letter is kept, so
    // "z" plus the tail of "Zulu" gives "zulu".
    QTest::keyClick(edit, Qt::Key_Z);
    QCOMPARE(edit->text(), QStringLiteral("zulu"));
    QCOMPARE(edit->selectedText(), QStringLiteral("ulu"));
    // Backspace does not complete again.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QStringLiteral("z"));
  }

  // A refused text stays in the edit part, selected, so the user can type over it or correct it,
  // while the cell keeps its old text.
  void combo_enter_refused_keeps_the_validated_text_selected() {
    Editor_Grid g(edComboEdit);
    TGridCombo* combo = g.Combobox();
    g.editor = combo;
    QVERIFY(QTest::qWaitForWindowActive(&g));
    combo->SetStyle(csDropDown);
    g.SetCellEx(2, 3, QStringLiteral("ok"));
    g.OnCellValidate = [](TZadIrururOziz*, int, int, QString& Value, bool& Valid) {
      Valid = Value != QStringLiteral("bad");
    };
    QVERIFY(g.Open(2, 3));
    combo->SetText(QStringLiteral("bad"));
    QTest::keyClick(combo->EditPart(), Qt::Key_Return);
    QVERIFY(g.EditMode());
    QCOMPARE(combo->Text(), QStringLiteral("bad"));
    QCOMPARE(combo->EditPart()->selectedText(), QStringLiteral("bad"));
    QCOMPARE(g.Cell(2, 3), QStringLiteral("ok"));
    combo->SetText(QStringLiteral("good"));
    QTest::keyClick(combo->EditPart(), Qt::Key_Return);
    QVERIFY(!g.EditMode());
    QCOMPARE(g.Cell(2, 3), QStringLiteral("good"));
  }

  void combo_wheel_steps_the_items_and_tells_the_grid() {
    Editor_Grid g(edComboList);
    TGridCombo* combo = g.Combobox();
    g.editor = combo;
    QVERIFY(QTest::qWaitForWindowActive(&g));
    combo->SetStyle(csDropDownList);
    g.AddComboStringObject(QStringLiteral("One"), 10);
    g.AddComboStringObject(QStringLiteral("Two"), 20);
    QVERIFY(g.Open(2, 3));
    // Starts with no item selected, so the first notch down has to land on item 0 and not skip to
    // item 1.
    combo->SetItemIndex(-1);
    QList<QVariant> objects;
    QStringList edits;
    g.OnComboObjectChange = [&](TZadIrururOziz*, int, int, int, const QString&, const QVariant& AObject) {
      objects << AObject;
    };
    g.OnEditChange = [&](TZadIrururOziz*, int, int, const QString& Value) { edits << Value; };
    auto wheel = [&](int delta) {
      // A vertical angle delta of 120 is one notch of a common mouse wheel; negative turns towards
      // the user. sendEvent delivers at once, so no event loop pass is needed before the checks.
      QWheelEvent event(QPointF(5, 5), combo->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(combo, &event);
    };
    wheel(-120);
    wheel(-120);
    wheel(-120);
    wheel(120);
    wheel(120);
    wheel(120);
    QCOMPARE(combo->ItemIndex(), 0);
    // From -1 the index goes 0, 1, 1 on the way down and 0, 0, 0 on the way up. The ends hold
    // without wrapping round, yet each notch is reported, which gives the repeated objects 20 and
    // 10.
    QCOMPARE(objects, (QList<QVariant>{10, 20, 20, 10, 10, 10}));
    QCOMPARE(edits.first(), QStringLiteral("One"));
  }

  // These calls work on the grid's combo list with no editor open.
  void grid_combo_list_operations() {
    Editor_Grid g(edComboList);
    g.ClearComboString();
    g.AddComboString(QStringLiteral("Red"));
    g.AddComboStringObject(QStringLiteral("Green"), 5);
    g.AddComboString(QStringLiteral("Blue"));
    QCOMPARE(g.GetComboCount(), 3);
    QVERIFY(g.RemoveComboString(QStringLiteral("Green")));
    // The second removal finds nothing and must say so with false, leaving the count at 2.
    QVERIFY(!g.RemoveComboString(QStringLiteral("Green")));
    QCOMPARE(g.GetComboCount(), 2);
    QVERIFY(g.SetComboSelectionString(QStringLiteral("Blue")));
    // With Green gone, Blue has moved from index 2 to index 1.
    QCOMPARE(g.ComboSelection(), 1);
    QVERIFY(!g.SetComboSelectionString(QStringLiteral("Pink")));
    // A text that is not in the list fails and leaves the earlier selection in place.
    QCOMPARE(g.ComboSelection(), 1);
    // The application fills the list per cell in OnGetEditorProp.
    QList<QPoint> asked;
    g.OnGetEditorProp = [&](TZadIrururOziz* Sender, int ACol, int ARow, TEditLink*) {
      asked << QPoint(ACol, ARow);
      // The handler is asked again for every lookup, so it clears first. Without that the items
      // would pile up and an index could point past the two real entries.
      Sender->ClearComboString();
      for (const char* item : {"North", "South"}) Sender->AddComboString(QString::fromLatin1(item));
    };
    // The grid asks for the cell's own list first and then writes item 1 of it, so the result
    // comes from North and South and not from Red and Blue.
    g.SetComboIndex(3, 2, 1);
    QCOMPARE(g.Cell(3, 2), QStringLiteral("South"));
    QCOMPARE(g.GetComboIndex(3, 2), 1);
    g.SetCellEx(3, 2, QStringLiteral("West"));
    // A text that is not among the cell's items gives -1.
    QCOMPARE(g.GetComboIndex(3, 2), -1);
    // An index outside the list leaves the cell alone.
    g.SetComboIndex(3, 2, 5);
    QCOMPARE(g.Cell(3, 2), QStringLiteral("West"));
    // Two SetComboIndex and two GetComboIndex calls, each asking once. The out-of-range index is
    // found only after asking, so it counts as well.
    QCOMPARE(asked.size(), 4);
  }

  void combo_drop_down_width_follows_the_widest_item() {
    Editor_Grid g(edComboList);
    TGridCombo* combo = g.Combobox();
    // Narrower than the long item on purpose, so that the drop-down cannot simply take the combo's
    // own width.
    combo->resize(40, 22);
    const QString wide = QStringLiteral("A rather long item text");
    g.AddComboString(QStringLiteral("x"));
    g.AddComboString(wide);
    combo->SizeDropDownWidth();
    // The expected width is measured with the grid's font: the widest item plus 8 pixels.
    QCOMPARE(combo->DropWidth(), QFontMetrics(g.font()).horizontalAdvance(wide) + 8);
  }

  // ---- drop-down editors

  // The grid links no drop-down: until the drop-down editors' library gives
  // it its hooks (at program start), cells of those editor types open no
  // editor and keep their text.
  void drop_down_cells_open_nothing_without_the_editors_library_data() {
    QTest::addColumn<int>("type");
    // One table row per editor type, named by its number, so a failure tells which type it was.
    for (TEditorType type : {edTrackbarDropDown, edMemoDropDown, edCalculatorDropDown, edTimePickerDropDown,
                             edDetailDropDown, edGridDropDown, edColorPickerDropDown, edImagePickerDropDown,
                             edZadGridDropDown})
      QTest::newRow(QByteArray::number(int(type)).constData()) << int(type);
  }
  void drop_down_cells_open_nothing_without_the_editors_library() {
    QFETCH(int, type);
    // A plain grid, because the overrides in Editor_Grid would mix the test's own way of opening
    // into the result.
    TZadIrururOziz g;
    g.SetRowCount(4);
    g.SetColCount(4);
    g.resize(400, 200);
    g.SetOptions(g.Options() | goEditing);
    g.OnGetEditorType = [type](TZadIrururOziz*, int ACol, int, TEditorType& AEditor) {
      if (ACol == 2) AEditor = TEditorType(type);
    };
    g.show();
    g.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&g));
    g.Store().Set_Text(2, 1, QStringLiteral("kept"));
    g.FocusCell(2, 1);
    g.setFocus();
    g.ShowInplaceEdit();
    // No control may be made for such a cell, even though the edit was asked for.
    QVERIFY(!g.EditCtrl());
    // Closing when nothing was opened must leave the cell's text alone.
    g.HideInplaceEdit();
    QCOMPARE(g.Store().Text(2, 1), QStringLiteral("kept"));
  }

  // ---- check box

  void check_box_toggles_and_closes_on_its_keys_only() {
    // Space and a click both toggle, so the state ends up off again. Escape does not close this
    // editor, while an arrow key does and moves the current cell.
    Editor_Grid g(edCheckBox);
    TGridCheckBox box(&g);
    g.editor = &box;
    QVERIFY(QTest::qWaitForWindowActive(&g));
    QVERIFY(g.Open(2, 3));
    QTest::keyClick(&box, Qt::Key_Space);
    QVERIFY(box.isChecked());
    QTest::mouseClick(&box, Qt::LeftButton);
    QVERIFY(!box.isChecked());
    QTest::keyClick(&box, Qt::Key_Escape);
    QVERIFY(g.EditMode());
    QVERIFY(box.isVisible());
    QTest::keyClick(&box, Qt::Key_Down);
    QVERIFY(!g.EditMode());
    QCOMPARE(QPoint(g.Col(), g.Row()), QPoint(2, 4));
    QVERIFY(g.hasFocus());
    // The state never reaches the cell.
    QVERIFY(g.Cell(2, 3).isEmpty());
  }

  // ---- date pickers

  void date_digits_move_to_the_next_field_but_not_past_the_last() {
    // The selection moves on once a digit changes the day. The date starts on the 1st, so typing 1
    // leaves the day as it is and the field stays; the 5 then makes it 15 and the month is next.
    Editor_Grid g(edDateEdit);
    TGridDatePicker picker(&g);
    g.editor = &picker;
    QVERIFY(QTest::qWaitForWindowActive(&g));
    QVERIFY(g.Open(2, 3));
    picker.SetFormat(QStringLiteral("dd/MM/yyyy"));
    picker.SetDate(Encode_Date(QDate(2020, 6, 1)));
    const int day = Field_Of(picker, Dtp_Field_Kind::Day), month = Field_Of(picker, Dtp_Field_Kind::Month),
              year = Field_Of(picker, Dtp_Field_Kind::Year);
    picker.SetFieldIndex(day);
    QTest::keyClick(&picker, Qt::Key_1);
    Settle();
    QCOMPARE(picker.FieldIndex(), day);
    QTest::keyClick(&picker, Qt::Key_5);
    Settle();
    QCOMPARE(picker.Value().date(), QDate(2020, 6, 15));
    QCOMPARE(picker.FieldIndex(), month);
    picker.SetFieldIndex(year);
    // The year is the last field of this format, so there is nowhere to go and all four digits
    // land in it. The value is checked only after the fourth, when the year is complete.
    for (Qt::Key k : {Qt::Key_2, Qt::Key_0, Qt::Key_2, Qt::Key_4}) {
      QTest::keyClick(&picker, k);
      Settle();
      QCOMPARE(picker.FieldIndex(), year);
    }
    QCOMPARE(picker.Value().date().year(), 2024);
  }

  // With an empty format the test cannot know the order of the fields, so it looks them up and
  // asks only that the selection left the day field, not where it went.
  void date_without_format_moves_on_day_and_month_only() {
    Editor_Grid g(edDateEdit);
    TGridDatePicker picker(&g);
    g.editor = &picker;
    QVERIFY(QTest::qWaitForWindowActive(&g));
    QVERIFY(g.Open(2, 3));
    picker.SetFormat(QString());
    picker.SetDate(Encode_Date(QDate(2020, 6, 5)));
    const int year = Field_Of(picker, Dtp_Field_Kind::Year), day = Field_Of(picker, Dtp_Field_Kind::Day);
    QVERIFY(year >= 0 && day >= 0);
    picker.SetFieldIndex(year);
    QTest::keyClick(&picker, Qt::Key_1);
    Settle();
    // The digit did change the year and the selection still stays, so a change of value alone is
    // not enough to move on; the field has to be day or month.
    QVERIFY(picker.Value().date().year() != 2020);
    QCOMPARE(picker.FieldIndex(), year);
    picker.SetFieldIndex(day);
    QTest::keyClick(&picker, Qt::Key_3);
    Settle();
    // One digit is enough here: going from 5 to 3 changes the day at once, and the selection moves
    // on without waiting for a second digit.
    QCOMPARE(picker.Value().date().day(), 3);
    QVERIFY(picker.FieldIndex() != day);
  }

  // The picker is never opened over a cell; keyClick delivers to the widget it is given.
  void time_picker_moves_when_a_time_field_changes() {
    Editor_Grid g(edTimeEdit);
    TGridDatePicker picker(&g);
    picker.SetKind(dtkTime);
    picker.SetFormat(QStringLiteral("HH:mm:ss"));
    picker.SetTime(Encode_Time(QTime(1, 2, 3)));
    picker.SetFieldIndex(0);
    // The hour before the digit was 1: typing 1 changes nothing, 2 changes
    // the hour.
    QTest::keyClick(&picker, Qt::Key_1);
    Settle();
    QCOMPARE(picker.FieldIndex(), 0);
    QTest::keyClick(&picker, Qt::Key_2);
    Settle();
    // The second digit joins the first, 1 and then 2 giving 12, because the field had not been
    // left in between.
    QCOMPARE(picker.Value().time().hour(), 12);
    QCOMPARE(picker.FieldIndex(), Field_Of(picker, Dtp_Field_Kind::Minute));
  }

  void date_enter_stores_validates_and_escape_restores() {
    Editor_Grid g(edDateEdit);
    TGridDatePicker picker(&g);
    g.editor = &picker;
    QVERIFY(QTest::qWaitForWindowActive(&g));
    Format_Settings settings = Process_Format_Settings();
    // The grid's settings write the month as "mm", while the picker's SetFormat takes "MM". With
    // this pattern the cell text 01/02/2021 is 1 February 2021.
    settings.Short_Date_Format = QStringLiteral("dd/mm/yyyy");
    settings.Date_Separator = QLatin1Char('/');
    Set_Process_Format_Settings(settings);
    g.SetCellEx(2, 3, QStringLiteral("01/02/2021"));
    bool refuse = true;
    // Captured by reference, so clearing the flag further down makes the same handler accept the
    // value on the second round.
    g.OnCellValidate = [&](TZadIrururOziz*, int, int, QString&, bool& Valid) { Valid = !refuse; };
    QVERIFY(g.Open(2, 3));
    picker.SetFormat(QString());
    picker.SetDate(Encode_Date(QDate(2022, 3, 4)));
    QTest::keyClick(&picker, Qt::Key_Return);
    QVERIFY(g.EditMode());
    QCOMPARE(g.Cell(2, 3), QStringLiteral("01/02/2021"));
    // Escape brings back the cell's value and ends the edit.
    QTest::keyClick(&picker, Qt::Key_Escape);
    // Read back from the cell's text, which the refused Enter left untouched.
    QCOMPARE(picker.Value().date(), QDate(2021, 2, 1));
    QVERIFY(!g.EditMode());
    refuse = false;
    QVERIFY(g.Open(2, 3));
    picker.SetDate(Encode_Date(QDate(2022, 3, 4)));
    QTest::keyClick(&picker, Qt::Key_Return);
    QVERIFY(!g.EditMode());
    // Enter writes the date with the short date pattern and separator set above, so 4 March 2022
    // becomes 04/03/2022.
    QCOMPARE(g.Cell(2, 3), QStringLiteral("04/03/2022"));
  }

  void date_time_picker_escape_restores_the_opening_value() {
    Editor_Grid g(edDateTimeEdit);
    TGridDateTimePicker picker(&g);
    g.editor = &picker;
    QVERIFY(QTest::qWaitForWindowActive(&g));
    QVERIFY(g.Open(2, 3));
    // Set after Open, so that Escape has a known value to bring back and not whatever the opening
    // recorded.
    g.SetOriginalDateTime(Encode_Date(QDate(2019, 7, 8)));
    picker.SetDate(Encode_Date(QDate(2024, 1, 2)));
    QTest::keyClick(&picker, Qt::Key_Escape);
    QCOMPARE(picker.Value().date(), QDate(2019, 7, 8));
    QVERIFY(g.hasFocus());
    // It stays over the cell until the grid closes the edit.
    QVERIFY(picker.isVisible());
    // Unlike the date picker, Escape here only restores the value and passes the focus to the
    // grid. The edit itself is still running.
    QVERIFY(g.EditMode());
  }

  // ---- edit with button, unit editor, cell button

  void cell_button_takes_the_ellipsis_answer_into_caption_and_cell() {
    // The handler's answer comes back through the reference S and goes into both the button's
    // caption and the cell.
    Editor_Grid g(edButton);
    TGridButton button(&g);
    g.editor = &button;
    QVERIFY(QTest::qWaitForWindowActive(&g));
    int answered = 0, clicked = 0;
    g.OnEllipsClick = [&](TZadIrururOziz*, int ACol, int ARow, QString& S) {
      QCOMPARE(QPoint(ACol, ARow), QPoint(2, 3));
      ++answered;
      S = QStringLiteral("Done");
    };
    g.OnButtonClick = [&](TZadIrururOziz*, int, int) { ++clicked; };
    QVERIFY(g.Open(2, 3));
    button.setText(QStringLiteral("Go"));
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(button.text(), QStringLiteral("Done"));
    QCOMPARE(g.Cell(2, 3), QStringLiteral("Done"));
    QTest::keyClick(&button, Qt::Key_Space);
    QCOMPARE(answered, 2);
    // The mouse click and the Space key each press the button once, and each press raises both
    // events, so both counters reach 2.
    QCOMPARE(clicked, 2);
    // An arrow gives the key back to the grid.
    QTest::keyClick(&button, Qt::Key_Right);
    QVERIFY(!button.isVisible());
    QCOMPARE(QPoint(g.Col(), g.Row()), QPoint(3, 3));
  }

  void edit_button_click_with_stop_closes_the_editor() {
    Editor_Grid g(edEditBtn);
    TGridEditBtn edit(&g);
    g.editor = &edit;
    QVERIFY(QTest::qWaitForWindowActive(&g));
    // S arrives holding the editor's text, so each click adds one mark: "Hi", then "Hi!", then
    // "Hi!!".
    g.OnEllipsClick = [](TZadIrururOziz*, int, int, QString& S) { S = S + QStringLiteral("!"); };
    QVERIFY(g.Open(2, 3));
    edit.setText(QStringLiteral("Hi"));
    QTest::mouseClick(edit.Button()->Button(), Qt::LeftButton, {}, edit.Button()->Button()->rect().center());
    QCOMPARE(edit.text(), QStringLiteral("Hi!"));
    QCOMPARE(edit.selectedText(), QStringLiteral("Hi!"));
    // Without the stop setting a click leaves the editor open with the new text selected. With it,
    // the same click also closes the edit and returns the focus to the grid.
    QVERIFY(g.EditMode());
    edit.SetStopEditAfterClick(true);
    QTest::mouseClick(edit.Button()->Button(), Qt::LeftButton, {}, edit.Button()->Button()->rect().center());
    QCOMPARE(edit.text(), QStringLiteral("Hi!!"));
    QVERIFY(!g.EditMode());
    QVERIFY(!edit.isVisible());
    QVERIFY(g.hasFocus());
  }

  void numeric_button_editors_refuse_letters_and_bad_pastes() {
    Editor_Grid g(edNumericEditBtn);
    TGridEditBtn edit(&g);
    g.editor = &edit;
    QVERIFY(QTest::qWaitForWindowActive(&g));
    int pastes = 0;
    g.OnClipboardPaste = [&](TZadIrururOziz*, bool&) { ++pastes; };
    QVERIFY(g.Open(2, 3));
    edit.setText(QStringLiteral("5"));
    // The count runs on for the whole process, so the test compares with the count before the key
    // and not with a fixed number.
    const int beeps = Editor_Beep_Count();
    QTest::keyClick(&edit, Qt::Key_A);
    QCOMPARE(Editor_Beep_Count(), beeps + 1);
    QTest::keyClick(&edit, Qt::Key_7);
    QCOMPARE(edit.text(), QStringLiteral("57"));
    edit.PasteText(QStringLiteral("12a"));
    // One bad character rejects the whole paste; the leading "12" is not taken either. The cell is
    // not written and the paste event does not fire.
    QCOMPARE(edit.text(), QStringLiteral("57"));
    QVERIFY(g.Cell(2, 3).isEmpty());
    QCOMPARE(pastes, 0);
    edit.PasteText(QStringLiteral("12\r\n"));
    // The trailing line break is dropped, as text copied from a cell often ends in one. The rest
    // goes in at the cursor behind "57" and is left selected.
    QCOMPARE(edit.text(), QStringLiteral("5712"));
    QCOMPARE(edit.selectedText(), QStringLiteral("12"));
    // A good paste reaches the cell at once, with the edit still open, whereas the typed 7 had
    // not.
    QCOMPARE(g.Cell(2, 3), QStringLiteral("5712"));
    QCOMPARE(pastes, 1);
  }

  void edit_button_keys_validate_restore_and_leave() {
    Editor_Grid g(edEditBtn);
    TGridEditBtn edit(&g);
    g.editor = &edit;
    QVERIFY(QTest::qWaitForWindowActive(&g));
    g.SetCellEx(2, 3, QStringLiteral("old"));
    g.OnCellValidate = [](TZadIrururOziz*, int, int, QString& Value, bool& Valid) {
      Valid = Value != QStringLiteral("bad");
    };
    QVERIFY(g.Open(2, 3));
    edit.setText(QStringLiteral("bad"));
    // Down first validates, and a refusal cancels the move as well as the storing, so the editor
    // keeps "bad" selected over the same cell.
    QTest::keyClick(&edit, Qt::Key_Down);
    QVERIFY(g.EditMode());
    QCOMPARE(edit.selectedText(), QStringLiteral("bad"));
    QCOMPARE(g.CurrentEditor(), edEditBtn);
    QTest::keyClick(&edit, Qt::Key_Escape);
    // Escape puts back the cell's text and needs no validation to end the edit.
    QCOMPARE(edit.text(), QStringLiteral("old"));
    QVERIFY(!g.EditMode());
    QVERIFY(g.Open(2, 3));
    edit.setText(QStringLiteral("new"));
    QTest::keyClick(&edit, Qt::Key_Down);
    QCOMPARE(g.Cell(2, 3), QStringLiteral("new"));
    QCOMPARE(QPoint(g.Col(), g.Row()), QPoint(2, 4));
  }

  // Right moves inside the text as long as it can. From position 1 in "ab" the first key reaches
  // the end; only the second, with the cursor already there, leaves for the next column.
  void edit_button_cursor_walk_enters_the_neighbour_cell() {
    Editor_Grid g(edEditBtn);
    TGridEditBtn edit(&g);
    g.editor = &edit;
    QVERIFY(QTest::qWaitForWindowActive(&g));
    g.Navigation().SetCursorWalkEditor(true);
    g.Navigation().SetCursorWalkAlwaysEdit(false);
    QVERIFY(g.Open(2, 3));
    edit.setText(QStringLiteral("ab"));
    edit.setCursorPosition(1);
    QTest::keyClick(&edit, Qt::Key_Right);
    QVERIFY(g.EditMode());
    QTest::keyClick(&edit, Qt::Key_Right);
    QCOMPARE(QPoint(g.Col(), g.Row()), QPoint(3, 3));
    QVERIFY(!edit.isVisible());
  }

  void unit_editor_filters_validates_and_escape_clears_the_unit() {
    Editor_Grid g(edNumericUnitEditBtn);
    TGridUnitEditBtn unit(&g);
    g.editor = &unit;
    QVERIFY(QTest::qWaitForWindowActive(&g));
    unit.SetUnits({QStringLiteral("m"), QStringLiteral("km")});
    g.SetCellEx(2, 3, QStringLiteral("3km"));
    QVERIFY(g.Open(2, 3));
    // The text is split into a number part and a unit, and TextAndUnit joins them again.
    unit.SetTextAndUnit(QStringLiteral("12m"));
    const int beeps = Editor_Beep_Count();
    QTest::keyClick(&unit, Qt::Key_A);
    QCOMPARE(Editor_Beep_Count(), beeps + 1);
    QCOMPARE(unit.TextAndUnit(), QStringLiteral("12m"));
    QTest::keyClick(&unit, Qt::Key_Escape);
    // Escape empties the unit and puts the cell's whole text, "3km", into the edit part, so the
    // unit is then part of the text and no longer held apart.
    QVERIFY(unit.UnitID().isEmpty());
    QCOMPARE(unit.text(), QStringLiteral("3km"));
    QVERIFY(!g.EditMode());
    QVERIFY(g.Open(2, 3));
    unit.SetTextAndUnit(QStringLiteral("7km"));
    QTest::keyClick(&unit, Qt::Key_Return);
    // The cell gets number and unit joined in one text.
    QCOMPARE(g.Cell(2, 3), QStringLiteral("7km"));
    QCOMPARE(unit.UnitID(), QStringLiteral("km"));
    QVERIFY(!g.EditMode());
    QString changed;
    g.OnUnitChanged = [&](TZadIrururOziz*, int, int, const QString& NewUnit) { changed = NewUnit; };
    unit.UnitMenuCommand(1);
    // The units are m and km, so command 1 is the first of them: menu commands count from 1, not
    // from 0. The event comes even though the edit has ended.
    QCOMPARE(changed, QStringLiteral("m"));
  }

  // ---- header editors

  void header_editor_stays_open_on_a_refused_value() {
    // Header editors do not go through Open. The test tells the editor its column and row and
    // places it by hand, and g.editor stays null.
    Editor_Grid g(edNormal);
    QVERIFY(QTest::qWaitForWindowActive(&g));
    TGridTransEdit header(&g);
    header.SetCol(Real_Col(2));
    header.SetRow(0);
    header.setGeometry(g.CellRect(2, 0).To_QRect());
    header.show();
    header.setFocus();
    header.setText(QStringLiteral("Name"));
    int done = 0;
    g.OnEditingDone = [&](TZadIrururOziz*) { ++done; };
    g.OnCellValidate = [](TZadIrururOziz*, int ACol, int ARow, QString& Value, bool& Valid) {
      QCOMPARE(QPoint(ACol, ARow), QPoint(2, 0));
      Valid = !Value.isEmpty();
      // The handler may rewrite the value as well as judge it, so the cell must get the rewritten
      // text: "Name" is stored as "NAME".
      Value = Value.toUpper();
    };
    header.setText(QString());
    // StopEdit answers false when the value is refused. The editor keeps both its place and the
    // focus, and OnEditingDone is not raised.
    QVERIFY(!header.StopEdit());
    QVERIFY(header.isVisible());
    QVERIFY(header.hasFocus());
    QCOMPARE(done, 0);
    header.setText(QStringLiteral("Name"));
    // Leaving it finishes the edit.
    g.setFocus();
    // Losing the focus takes the same path as StopEdit, including validation, and raises
    // OnEditingDone once.
    QVERIFY(!header.isVisible());
    QCOMPARE(g.Cell(2, 0), QStringLiteral("NAME"));
    QCOMPARE(done, 1);
  }

  void header_combo_writes_its_text() {
    Editor_Grid g(edNormal);
    QVERIFY(QTest::qWaitForWindowActive(&g));
    TGridTransCombo header(&g);
    header.SetCol(Real_Col(1));
    header.SetRow(0);
    header.Items().Assign({QStringLiteral("Min"), QStringLiteral("Max")});
    header.setGeometry(g.CellRect(1, 0).To_QRect());
    header.show();
    header.SetItemIndex(1);
    QVERIFY(header.StopEdit());
    // Item 1 is "Max", counting from 0. The combo's text is what goes into the header cell.
    QCOMPARE(g.Cell(1, 0), QStringLiteral("Max"));
    QVERIFY(!header.isVisible());
  }

  // ---- rich text

  void rich_edit_script_offsets() {
    Editor_Grid g(edRichEdit);
    TZadRichEdit rich(&g);
    rich.setPlainText(QStringLiteral("abc"));
    // Selects the single character at the given position. The first setPosition moves the anchor
    // too and the second leaves it behind, so their order matters. textCursor returns a copy,
    // which takes effect only when set back.
    auto select = [&](int from) {
      QTextCursor cursor = rich.textCursor();
      cursor.setPosition(from);
      cursor.setPosition(from + 1, QTextCursor::KeepAnchor);
      rich.setTextCursor(cursor);
    };
    select(1);
    QVERIFY(rich.IsSelNormal());
    QVERIFY(!rich.IsSelSuperscript());
    rich.SelSuperscript();
    QVERIFY(rich.IsSelSuperscript());
    QVERIFY(!rich.IsSelNormal() && !rich.IsSelSubscript());
    select(2);
    rich.SelSubscript();
    QVERIFY(rich.IsSelSubscript());
    select(0);
    QVERIFY(rich.IsSelNormal());
    // Back on "b" after "c" was lowered and "a" was found normal: the offset belongs to each
    // character, so changing one leaves its neighbours as they were.
    select(1);
    QVERIFY(rich.IsSelSuperscript());
    rich.SelNormal();
    QVERIFY(rich.IsSelNormal());
  }

  void rich_edit_grows_the_row_while_typing_within_the_grid() {
    Editor_Grid g(edRichEdit);
    TZadRichEdit rich(&g);
    g.editor = &rich;
    QVERIFY(QTest::qWaitForWindowActive(&g));
    g.SizeWhileTyping().SetHeight(true);
    QList<int> sized;
    g.OnEndRowSize = [&](TZadIrururOziz*, int Index) { sized << Index; };
    QVERIFY(g.Open(2, 2));
    const int start = g.RowHeights(2);
    QTest::keyClicks(&rich, QStringLiteral("one"));
    // One line still fits the row, so typing it must not resize anything.
    QCOMPARE(g.RowHeights(2), start);
    QTest::keyClick(&rich, Qt::Key_Return);
    QTest::keyClicks(&rich, QStringLiteral("two"));
    QTest::keyClick(&rich, Qt::Key_Return);
    QTest::keyClicks(&rich, QStringLiteral("three"));
    // The row takes the height the text needs plus 10 pixels, and the editor is one pixel lower
    // than the row.
    QCOMPARE(g.RowHeights(2), rich.ReqHeight() + 10);
    QCOMPARE(rich.height(), rich.ReqHeight() + 9);
    QVERIFY(!sized.isEmpty() && sized.first() == 2);
    // Forty more lines need more height than the grid can show, so growth has to stop below the
    // required height and the row must still end about inside the viewport.
    for (int i = 0; i < 40; ++i) QTest::keyClick(&rich, Qt::Key_Return);
    const int top = g.CellRect(2, 2).Top;
    QVERIFY(g.RowHeights(2) < rich.ReqHeight() + 10);
    QVERIFY(top + g.RowHeights(2) - 5 < g.viewport()->height());
    // While the grid fills the editor nothing grows.
    const int kept = g.RowHeights(2);
    // Locked, the editor treats a change of text as the grid's own doing. Otherwise the short text
    // "x" could resize the row here.
    rich.Lock();
    rich.setPlainText(QStringLiteral("x"));
    QCOMPARE(g.RowHeights(2), kept);
  }

  // Only the grid taking the focus closes this editor. Focus going to another widget leaves it
  // open, even though that widget is a child of the grid.
  void rich_edit_stays_open_when_the_focus_goes_elsewhere() {
    Editor_Grid g(edRichEdit);
    TZadRichEdit rich(&g);
    g.editor = &rich;
    QLineEdit other(&g);
    other.move(0, 200);
    other.show();
    QVERIFY(QTest::qWaitForWindowActive(&g));
    QVERIFY(g.Open(2, 2));
    other.setFocus();
    QVERIFY(rich.isVisible());
    QVERIFY(g.EditMode());
    // While a drop-down moves the focus itself even the grid leaves it open.
    rich.setFocus();
    g.SetInvokedFocusChange(true);
    g.setFocus();
    QVERIFY(g.EditMode());
    g.SetInvokedFocusChange(false);
    // The grid holds the focus at this point, and setFocus on a widget that already has it does
    // nothing. The editor must get it back first, or there would be no loss of focus to end the
    // edit.
    rich.setFocus();
    g.setFocus();
    QVERIFY(!g.EditMode());
    QVERIFY(!rich.isVisible());
  }

  // With wrapping off, Down is not needed to move between lines of the text, so it ends the edit
  // and goes to the row below.
  void rich_edit_hands_up_down_to_a_grid_without_wrapping() {
    Editor_Grid g(edRichEdit);
    TZadRichEdit rich(&g);
    g.editor = &rich;
    QVERIFY(QTest::qWaitForWindowActive(&g));
    g.SetGridWordWrap(false);
    QVERIFY(g.Open(2, 2));
    QTest::keyClick(&rich, Qt::Key_Down);
    QVERIFY(!g.EditMode());
    QCOMPARE(g.Row(), 3);
  }

  // ---- a look at every editor over its cell (KELVRA_SHOT names the file)

  void gallery() {
    const QString shot = qEnvironmentVariable("KELVRA_SHOT");
    // QSKIP leaves the test here, so a normal run builds none of the controls below.
    if (shot.isEmpty()) QSKIP("no picture asked for");
    Editor_Grid g(edNormal);
    g.resize(760, 420);
    for (int c = 0; c < 6; ++c) g.SetColWidths(c, 120);
    for (int r = 0; r < 8; ++r) g.SetRowHeights(r, 28);
    const QStringList heads{"", "Spin", "Combo", "Check / Date", "Button / Date-time", "Unit / Header"};
    for (int c = 0; c < 6; ++c) g.SetCellEx(c, 0, heads[c]);
    // Places a control over a cell without starting an edit, so many editors can be visible at
    // once, which Open does not allow.
    auto place = [&](QWidget* w, int c, int r) {
      w->setGeometry(g.CellRect(c, r).To_QRect());
      w->setEnabled(true);
      w->show();
    };
    TGridSpin spin(&g);
    spin.SetValue(42);
    place(&spin, 1, 1);
    TGridCombo* combo = g.Combobox();
    combo->SetStyle(csDropDown);
    combo->Items().Assign({QStringLiteral("Alpha"), QStringLiteral("Albert")});
    combo->SetItemIndex(0);
    place(combo, 2, 1);
    TGridCombo list_combo(&g);
    list_combo.SetStyle(csDropDownList);
    list_combo.Items().Assign({QStringLiteral("Pick me")});
    list_combo.SetItemIndex(0);
    place(&list_combo, 2, 2);
    TGridCheckBox box(&g);
    box.setText(QStringLiteral("Check"));
    box.setChecked(true);
    place(&box, 3, 1);
    TGridDatePicker date(&g);
    date.SetDate(Encode_Date(QDate(2024, 5, 17)));
    place(&date, 3, 2);
    TGridDatePicker time(&g);
    time.SetKind(dtkTime);
    time.SetTime(Encode_Time(QTime(13, 45, 10)));
    place(&time, 3, 3);
    TGridButton button(&g);
    button.setText(QStringLiteral("Done"));
    place(&button, 4, 1);
    TGridDateTimePicker date_time(&g);
    date_time.SetDateTime(Encode_Date_Time(QDate(2024, 5, 17), QTime(8, 30)));
    // Widened by 120 pixels, one more column, to make room for both date and time.
    date_time.setGeometry(g.CellRect(4, 2).To_QRect().adjusted(0, 0, 120, 0));
    date_time.show();
    TGridEditBtn edit(&g);
    edit.setText(QStringLiteral("Hi!"));
    place(&edit, 1, 3);
    TGridUnitEditBtn unit(&g);
    unit.SetUnits({QStringLiteral("km")});
    unit.SetTextAndUnit(QStringLiteral("12km"));
    place(&unit, 5, 1);
    TGridTransEdit header(&g);
    header.setText(QStringLiteral("Header"));
    place(&header, 5, 0);
    TZadRichEdit rich(&g);
    rich.setPlainText(QStringLiteral("H2O x2"));
    QTextCursor cursor = rich.textCursor();
    // In "H2O x2" the first 2 is at position 1 and the last at position 5. The ranges 1 to 2 and 5
    // to 6 each cover just that digit.
    cursor.setPosition(1);
    cursor.setPosition(2, QTextCursor::KeepAnchor);
    rich.setTextCursor(cursor);
    rich.SelSubscript();
    cursor.setPosition(5);
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    rich.setTextCursor(cursor);
    rich.SelSuperscript();
    // The row is made taller before placing, because place reads the cell's rectangle at the time
    // of the call.
    g.SetRowHeights(4, 40);
    place(&rich, 1, 4);
    // Keeps the event loop running so that the controls are laid out and painted before the
    // picture is taken.
    QTest::qWait(300);
    // grab draws the grid with its child widgets, and save picks the picture format from the file
    // name's ending. It returns false for an unknown ending or a path it cannot write, which fails
    // the test.
    QVERIFY(g.grab().save(shot));
  }
};

// Supplies main, with a QApplication since widgets are used. The moc file has to be included after
// it because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(GridEditorsTest)
#include "grid_editors_test.moc"
