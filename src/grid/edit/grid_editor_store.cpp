// Write-back of the special editors of TZadIrururOziz: the value of the
// closing editor goes into the cell in the cell's own form, the editor is
// put away and the grid hears once that editing is done. An editor left
// with Escape, or holding the value it opened with, writes nothing: the
// cell keeps its text byte for byte.
#include <QScopedValueRollback>

#include "controls/format_settings.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid/edit/drop_down_editor_hooks.h"
#include "grid/edit/edit_link.h"
#include "grid/edit/grid_cell_button.h"
#include "grid/edit/grid_check_box.h"
#include "grid/edit/grid_combo.h"
#include "grid/edit/grid_date_picker.h"
#include "grid/edit/grid_date_time_picker.h"
#include "grid/edit/grid_edit_btn.h"
#include "grid/edit/grid_spin.h"
#include "grid/edit/grid_unit_edit_btn.h"
#include "grid/edit/zad_rich_edit.h"
#include "grid/editfilter/grid_editor_values.h"

namespace {

// Null is accepted because several callers pass their editor pointer unchecked. A disabled widget
// stays disabled when it is shown again, so whoever reopens the editor has to enable it as well.
void Put_Away(QWidget* Control) {
  if (!Control) return;
  Control->setEnabled(false);
  Control->hide();
}

}  // namespace

// ACol is the stored column. SetCellEx takes it as it is, while SetEditText gets the displayed
// column, hence the mapping back. FEditor_Writing is true during both calls and then returns to
// its earlier value, which is still true when StoreCellEditorValue is the caller.
void TZadIrururOziz::WriteEditedCell(int ACol, int ARow, const QString& Value) {
  const QScopedValueRollback<bool> own(FEditor_Writing, true);
  SetEditText(DisplColIndex(ACol), ARow, Value);
  SetCellEx(ACol, ARow, Value);
}

// Takes the displayed column and maps it to the stored one, rc, which the writes and the
// notification use. EditControl picks the branch, and the branches that edit text compare the
// editor with its opening value before they write. The flags reset at the end are reset after an
// escaped edit too.
void TZadIrururOziz::StoreCellEditorValue(int ACol, int ARow) {
  if (Destroying()) return;
  const QScopedValueRollback<bool> own(FEditor_Writing, true);
  FSpecialEditor = false;
  // Held while the editor is put away: TZadInplaceEdit::Focus_Lost returns early on this flag, so
  // a focus change in between does not validate or close a second time.
  FBlockKill = true;
  const int rc = RealColIndex(ACol);
  FStartEditChar = QChar();
  switch (EditControl) {
    case edSpinEdit:
    case edFloatSpinEdit:
    case edTimeSpinEdit:
    case edDateSpinEdit: {
      FEditMode = false;
      TGridSpin* spin = FSpinEdit;
      // Without an editor the write is skipped, but the notification and the flag resets after the
      // switch still run.
      if (!spin) break;
      // A cell holding "abc" opens the spin as "0". Left at "0", the two texts match and the cell
      // keeps "abc"; comparing numbers with the cell instead would store 0.
      if (FEscaped || spin->text() == spin->FOpenText) {
        // Left unchanged: the cell keeps its text as it was.
      } else if (spin->AllowEmptyValue() && spin->text().trimmed().isEmpty()) {
        // An emptied spin is settled before the branches by kind, which would store whatever
        // number or date the value getter returns for an empty text.
        SetCellEx(rc, ARow, QString());
      } else if (EditControl == edSpinEdit) {
        SetInts(rc, ARow, spin->Value());
      } else if (EditControl == edFloatSpinEdit) {
        SetFloats(rc, ARow, spin->FloatValue());
      } else if (EditControl == edTimeSpinEdit) {
        // The time goes in as the text shown; the integer, floating and date kinds use the grid's
        // typed setters.
        WriteEditedCell(rc, ARow, spin->text());
      } else {
        SetDates(rc, ARow, To_QDateTime(spin->DateValue()));
      }
      Put_Away(spin);
      break;
    }
    case edComboEdit:
    case edComboList:
      if (FEditMode && FCombobox) {
        // Cleared before the write, so a nested call arriving during it fails the FEditMode test
        // and does not write again.
        FEditMode = false;
        if (!FEscaped && FCombobox->Text() != FCombobox->FOpenText) WriteEditedCell(rc, ARow, FCombobox->Text());
      }
      Put_Away(FCombobox);
      break;
    case edEditBtn:
    case edNumericEditBtn:
    case edFloatEditBtn:
    case edMaskEditBtn:
      if (FEditMode && FBtnEdit) {
        FEditMode = false;
        if (!FEscaped && FBtnEdit->text() != FBtnEdit->FOpenText) WriteEditedCell(rc, ARow, FBtnEdit->text());
      }
      Put_Away(FBtnEdit);
      break;
    case edCheckBox:
      // The check box edits nothing of the cell's text.
      Put_Away(FEditCheck);
      FEditMode = false;
      break;
    case edDateEdit:
    case edDateEditUpDown:
      if (FDateTimePicker && !FEscaped && FDateTimePicker->Stored_Value() != FDateTimePicker->FOpenText)
        WriteEditedCell(rc, ARow, FDateTimePicker->Stored_Value());
      FEditMode = false;
      Put_Away(FDateTimePicker);
      break;
    case edTimeEdit:
      if (FDateTimePicker && !FEscaped && FDateTimePicker->Stored_Value() != FDateTimePicker->FOpenText) {
        // The text in the picker's own format when it has one.
        Format_Settings settings = Process_Format_Settings();
        if (!FDateTimePicker->Format().isEmpty()) settings.Long_Time_Format = FDateTimePicker->Format();
        // Text() is read while this scope is active. With an empty Format() the process settings
        // apply unchanged.
        Format_Settings_Scope scope(settings);
        WriteEditedCell(rc, ARow, FDateTimePicker->Text());
      }
      Put_Away(FDateTimePicker);
      FEditMode = false;
      break;
    case edButton:
      Put_Away(FBtn);
      FEditMode = false;
      break;
    case edUnitEditBtn:
    case edNumericUnitEditBtn:
    case edFloatUnitEditBtn:
      // Text and unit are compared as one, so picking another unit with the number untouched still
      // counts as a change.
      if (FBtnUnitEdit && !FEscaped && FBtnUnitEdit->TextAndUnit() != FBtnUnitEdit->FOpenText)
        WriteEditedCell(rc, ARow, FBtnUnitEdit->text() + FBtnUnitEdit->UnitID());
      Put_Away(FBtnUnitEdit);
      FEditMode = false;
      break;
    case edCustom:
      if (FControlLook.DropDownAlwaysVisible()) DoGetEditorTypeRaw(rc, ARow, EditControl);
      if (TEditLink* link = EditLink()) {
        // Read before the link is hidden or its popup closed, and compared with the opening text
        // the grid itself keeps in FCustomOpenText.
        const QString value = link->GetEditorValue();
        if (!FEscaped && value != FCustomOpenText) WriteEditedCell(rc, ARow, value);
        if (link->EditStyle() != esPopup) link->SetVisible(false);
        link->RestoreWinProc();
        // A popup goes with the edit: left open it would write into
        // whichever cell is current when it is clicked later.
        if (link->EditStyle() == esPopup) link->Close_Popup();
      }
      FEditMode = false;
      break;
    case edRichEdit:
      if (FInplaceRichEdit && !FEscaped) {
        // The document is converted once, and the same string is compared and stored.
        const QString rich = RichToString(*FInplaceRichEdit->document());
        if (rich != FInplaceRichEdit->FOpenText) WriteEditedCell(rc, ARow, rich);
      }
      Put_Away(FInplaceRichEdit);
      FEditMode = false;
      break;
    case edDateTimeEdit:
      FEditMode = false;
      if (FDateAndTimePicker) {
        // Opened and closed unchanged, the cell keeps its own text.
        const TDateTime value = FDateAndTimePicker->DateTime();
        // An unchecked picker means no date. This test comes before the comparison, so the cell is
        // emptied even when the picker still holds the original date.
        if (!FEscaped && !FDateAndTimePicker->Checked())
          WriteEditedCell(rc, ARow, QString());
        else if (!FEscaped && value != FOriginalDateTime)
          WriteEditedCell(rc, ARow, Cell_Date_Time_Text(value));
        Put_Away(FDateAndTimePicker);
      }
      break;
    default:
      // Drop-down kinds are stored by a registered hook. With no hook set, or for a kind that is
      // not a drop-down, nothing is written here.
      if (const auto& store = Grid_Drop_Down_Editor_Hooks().Store; store && Is_Drop_Down_Editor(EditControl))
        store(*this, rc, ARow);
      break;
  }
  // Comes after the write, so a listener finds the new value in the cell, and before FEditActive
  // is cleared, which keeps a later call from announcing the same edit again. edNormal is left
  // out: TZadInplaceEdit::Focus_Lost announces that one.
  if (EditControl != edNormal && FEditActive) NotifyEditingDone(rc, ARow);
  FEditCtrl = nullptr;
  FEscaped = false;
  FBlockKill = false;
  FEditActive = false;
}

// Answers from the editor's value alone and writes nothing. A missing editor counts as unchanged,
// and neither FEscaped nor FEditMode plays a part. A new editor kind needs its test both here and
// in the store.
bool TZadIrururOziz::Special_Editor_Changed() {
  // As StoreCellEditorValue decides whether to write.
  switch (EditControl) {
    case edSpinEdit:
    case edFloatSpinEdit:
    case edTimeSpinEdit:
    case edDateSpinEdit:
      return FSpinEdit && FSpinEdit->text() != FSpinEdit->FOpenText;
    case edComboEdit:
    case edComboList:
      return FCombobox && FCombobox->Text() != FCombobox->FOpenText;
    case edEditBtn:
    case edNumericEditBtn:
    case edFloatEditBtn:
    case edMaskEditBtn:
      return FBtnEdit && FBtnEdit->text() != FBtnEdit->FOpenText;
    case edDateEdit:
    case edDateEditUpDown:
    case edTimeEdit:
      return FDateTimePicker && FDateTimePicker->Stored_Value() != FDateTimePicker->FOpenText;
    case edUnitEditBtn:
    case edNumericUnitEditBtn:
    case edFloatUnitEditBtn:
      return FBtnUnitEdit && FBtnUnitEdit->TextAndUnit() != FBtnUnitEdit->FOpenText;
    case edCustom:
      return EditLink() && EditLink()->GetEditorValue() != FCustomOpenText;
    case edRichEdit:
      return FInplaceRichEdit && RichToString(*FInplaceRichEdit->document()) != FInplaceRichEdit->FOpenText;
    case edDateTimeEdit:
      // Unchecked counts as changed even with the original date, matching the store, which empties
      // the cell in that case.
      return FDateAndTimePicker &&
             (!FDateAndTimePicker->Checked() || FDateAndTimePicker->DateTime() != FOriginalDateTime);
    case edCheckBox:
    case edButton:
      // Neither edits the cell's text.
      return false;
    default:
      if (const auto& changed = Grid_Drop_Down_Editor_Hooks().Changed; changed && Is_Drop_Down_Editor(EditControl))
        return changed(*this);
      return false;
  }
}
