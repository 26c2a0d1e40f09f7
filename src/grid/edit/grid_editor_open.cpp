// Opening the special editors of TZadIrururOziz: each editor control made
// on first use, and PrepareCellEditor, which lays the control of the cell's
// editor type over the cell with the cell's look and value.
#include <QCoreApplication>
#include <QKeyEvent>

#include "controls/format_settings.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid/edit/drop_down_editor_hooks.h"
#include "grid/edit/edit_link.h"
#include "grid/editfilter/edit_mask.h"
#include "grid/edit/grid_cell_button.h"
#include "grid/edit/grid_check_box.h"
#include "grid/edit/grid_combo.h"
#include "grid/edit/grid_date_picker.h"
#include "grid/edit/grid_date_time_picker.h"
#include "grid/edit/grid_edit_btn.h"
#include "grid/editfilter/grid_editor_values.h"
#include "grid/edit/grid_spin.h"
#include "grid/edit/grid_unit_edit_btn.h"
#include "grid/edit/zad_rich_edit.h"
#include "grid/store/text_helpers.h"

namespace {

// The cell's background as the editor's.
void Paint_Editor(QWidget* Control, TColor C) {
  // clNone means there is no colour to pass on, so the control keeps the palette it has.
  if (C == clNone) return;
  QPalette palette = Control->palette();
  palette.setColor(QPalette::Base, To_QColor(C));
  Control->setPalette(palette);
}

void Place(QWidget* Control, int Left, int Top, int W, int H) { Control->setGeometry(Left, Top, W, H); }

// Decides whether the combo is drawn flat and etched. A look not named here falls to false, so a
// new flat look has to be added to this list.
bool Flat_Look(TGridLook Look) {
  switch (Look) {
    case glSoft:
    case glDUD:
    case glXP:
    case glListView:
    case glVista:
    case glWin7:
    case glOffice2007:
      return true;
    default:
      return false;
  }
}

}  // namespace

// ---- the controls, made on first use

TGridSpin* TZadIrururOziz::SpinEdit() {
  // One spin control serves the four spin editor types. It is created disabled, and
  // PrepareCellEditor enables it once it lies over the cell.
  if (!FSpinEdit) {
    FSpinEdit = new TGridSpin(this);
    FSpinEdit->setEnabled(false);
    FSpinEdit->setFrame(false);
  }
  return FSpinEdit;
}

TGridDatePicker* TZadIrururOziz::DateTimePicker() {
  // Date and time editors share this one picker, so each opening has to set its kind again. The
  // handlers are wired only here, at creation.
  if (!FDateTimePicker) {
    FDateTimePicker = new TGridDatePicker(this);
    FDateTimePicker->hide();
    FDateTimePicker->setEnabled(false);
    Wire_Date_Picker(FDateTimePicker);
  }
  return FDateTimePicker;
}

// The handlers ask for Row() and Col() when they fire, not when they are wired, so one wiring
// serves whatever cell is current then.
void TZadIrururOziz::Wire_Date_Picker(TGridDatePicker* Picker) {
  Picker->OnCloseUp = [this](QObject*) {
    if (OnDatePickerCloseUp) OnDatePickerCloseUp(this, Row(), Col());
    // The application hears of the close-up first, while the editor is still open. Only then does
    // this option end the edit.
    if (FMouseActions->DirectDateClose()) HideInplaceEdit();
  };
  Picker->OnDropDown = [this](QObject*) {
    if (OnDatePickerDropDown) OnDatePickerDropDown(this, Row(), Col());
  };
  Picker->OnChange = [this, Picker](QObject*) {
    // Runs whether or not OnEditChange is assigned, so it must stay ahead of the early return
    // below.
    DateTimeChanged(Picker->Value().date());
    if (!OnEditChange) return;
    const QString value =
        Picker->Kind() == dtkTime ? Time_To_Str(Time_Of(Picker->Time())) : Date_To_Str(Date_Of(Picker->Date()));
    // Column comes before row here, while the drop-down events above take row before column.
    OnEditChange(this, Col(), Row(), value);
  };
}

TGridDateTimePicker* TZadIrururOziz::DateAndTimePicker() {
  if (!FDateAndTimePicker) {
    FDateAndTimePicker = new TGridDateTimePicker(this);
    FDateAndTimePicker->hide();
    FDateAndTimePicker->setEnabled(false);
    FDateAndTimePicker->OnCloseUp = [this](QObject*) {
      if (OnDatePickerCloseUp) OnDatePickerCloseUp(this, Row(), Col());
      if (FMouseActions->DirectDateClose()) HideInplaceEdit();
    };
    FDateAndTimePicker->OnTimeChange = [this](QObject*) {
      if (OnDateTimeChange) OnDateTimeChange(this, Col(), Row(), FDateAndTimePicker->DateTime());
    };
  }
  return FDateAndTimePicker;
}

TZadRichEdit* TZadIrururOziz::InplaceRichEdit() {
  if (!FInplaceRichEdit) {
    FInplaceRichEdit = new TZadRichEdit(this);
    FInplaceRichEdit->hide();
    // With the grid as context object, Qt drops the connection when the grid goes, so the lambda
    // can't run on a dead grid.
    connect(FInplaceRichEdit, &QTextEdit::selectionChanged, this, [this] { RichEditSelectionChange(); });
  }
  return FInplaceRichEdit;
}

TGridEditBtn* TZadIrururOziz::BtnEdit() {
  if (!FBtnEdit) {
    FBtnEdit = new TGridEditBtn(this);
    FBtnEdit->hide();
    FBtnEdit->setEnabled(false);
  }
  return FBtnEdit;
}

TGridUnitEditBtn* TZadIrururOziz::BtnUnitEdit() {
  if (!FBtnUnitEdit) {
    FBtnUnitEdit = new TGridUnitEditBtn(this);
    FBtnUnitEdit->hide();
    FBtnUnitEdit->setEnabled(false);
  }
  return FBtnUnitEdit;
}

TGridButton* TZadIrururOziz::Btn() {
  if (!FBtn) {
    FBtn = new TGridButton(this);
    FBtn->hide();
    FBtn->setEnabled(false);
  }
  return FBtn;
}

TGridCheckBox* TZadIrururOziz::EditCheck() {
  if (!FEditCheck) {
    FEditCheck = new TGridCheckBox(this);
    FEditCheck->hide();
    FEditCheck->setEnabled(false);
  }
  return FEditCheck;
}

// The cast is unchecked. It holds because SetEditLink accepts nothing but a TEditLink, and any
// other code that fills FEditLink must keep to that type.
TEditLink* TZadIrururOziz::EditLink() const { return static_cast<TEditLink*>(FEditLink.data()); }

void TZadIrururOziz::SetEditLink(TEditLink* Value) { FEditLink = Value; }

// ---- opening

void TZadIrururOziz::Post_Start_Char(QWidget* Control) {
  // A null character means the editor was not opened by typing, so its text and selection stay as
  // they are.
  if (FStartEditChar.isNull() || !Control) return;
  const QChar ch = FStartEditChar;
  // For ASCII the Qt key code equals the upper-case character: 'a' (97) becomes 65, which is
  // Qt::Key_A. Beyond 127 the key is 0 and the character travels only as the event's text.
  const int key = ch.unicode() < 128 ? ch.toUpper().unicode() : 0;
  // Typed over the whole value, as a character typed into a cell replaces
  // its text.
  if (auto* line = qobject_cast<QLineEdit*>(Control)) line->selectAll();
  // Posted rather than sent, so the key arrives after the opening has finished and the opening
  // value is recorded. The event queue owns the event and deletes it.
  QCoreApplication::postEvent(Control, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(ch)));
}

// ACol is a display column; rc, worked out below, is the store column that the property events
// receive. Editor_Opened runs first because Leave_Editor works from the cell and text it records,
// and it takes them from Col() and Row(), so the cell opened has to be the current one.
// Cell_Editor_Follows calls this again on an open editor to refill it, so each case must bear
// being repeated.
void TZadIrururOziz::PrepareCellEditor(int ACol, int ARow) {
  Editor_Opened();
  FEditing = true;
  FSpecialEditor = true;
  FEditActive = true;
  TRect R = CellRect(ACol, ARow);
  if (layoutDirection() == Qt::RightToLeft) R.Left += 1;
  // One pixel short of the cell each way: a cell from 100 to 180 gives W = 79, or 78 in a
  // right-to-left layout, where Left has just moved to 101.
  const int W = R.Right - R.Left - 1, H = R.Bottom - R.Top - 1;
  const int rc = RealColIndex(ACol);
  // The look of the cell as painted.
  TGridDrawState state{};
  TCanvas::Brush_State brush;
  TColor color_to = clNone, mirror = clNone, mirror_to = clNone, font_color = clBlack;
  QFont F;
  TAlignment ha = taLeftJustify;
  TVAlignment va = vtaTop;
  bool ww = false;
  TCellGradientDirection gd = GradientVertical;
  // Of all these results only the brush colour and the font are used below; the others are there
  // because the call fills them.
  GetVisualProperties(ACol, Row(), state, false, false, true, brush, color_to, mirror, mirror_to, F, font_color, ha, va,
                      ww, gd);
  const TColor C = brush.Color;
  // Cleared so that a control from an earlier opening is not taken for this one's.
  FEditCtrl = nullptr;
  // A new edit starts as valid, whatever the last validation said. A custom editor keeps the
  // earlier result.
  if (EditControl != edCustom) FLastValidation = true;
  const QString T = GetEditText(ACol, ARow);
  // Remembered for validation: the text the edit starts from.
  RememberOldCell(Col(), Row());

  // Selecting the whole text lets the first key replace it. A control that is not a line edit only
  // takes the focus.
  auto focus = [](QWidget* w) {
    w->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(w)) line->selectAll();
  };

  switch (EditControl) {
    case edSpinEdit:
    case edFloatSpinEdit:
    case edTimeSpinEdit:
    case edDateSpinEdit: {
      TGridSpin* spin = SpinEdit();
      spin->ReCreate();
      Place(spin, R.Left, R.Top, W, H);
      spin->show();
      spin->setEnabled(true);
      Paint_Editor(spin, C);
      spin->SetExcelStyleDecimalSeparator(FExcelStyleDecimalSeparator);
      // Asked before the value goes in, so what the application sets on the spin here is in place
      // when the value is assigned.
      DoGetEditorProp(rc, ARow, EditLink());
      switch (EditControl) {
        case edSpinEdit:
          spin->SetSpinType(sptNormal);
          // Text that is no whole number opens as 0: " 12 " gives 12, while "12.5" and "abc" both
          // give 0.
          spin->SetValue(T.trimmed().toInt());
          break;
        case edFloatSpinEdit: {
          spin->SetSpinType(sptFloat);
          double value = 0;
          Try_Str_To_Float(grid_text::NormalizeNumberText(T), value);
          spin->SetFloatValue(value);
          break;
        }
        case edTimeSpinEdit:
          spin->SetSpinType(sptTime);
          spin->setText(T);
          break;
        default: {
          spin->SetSpinType(sptDate);
          QDate date;
          // An empty or unreadable cell opens on the present date.
          spin->SetDateValue(!T.isEmpty() && Try_Str_To_Date(T.trimmed(), date) ? Encode_Date(date) : Now_Date_Time());
          break;
        }
      }
      // Taken after the value is set and before the start character or a step is applied, so that
      // either counts as a change to the opening value.
      spin->FOpenText = spin->text();
      focus(spin);
      Post_Start_Char(spin);
      // The steps act at once, while the start character is still queued. Cell_Editor_Follows
      // clears both flags before a refill, which would otherwise step the value again.
      if (FSpinUpClick) spin->StepUp(false);
      if (FSpinDnClick) spin->StepDown(false);
      FEditCtrl = spin;
      break;
    }
    case edComboEdit:
    case edComboList: {
      TGridCombo* combo = Combobox();
      const bool list = EditControl == edComboList;
      // Set ahead of the property event, so the application can still choose another count for
      // this cell.
      combo->SetDropDownCount(FControlLook.DropDownCount());
      // The application may fill the item list here, so every search of the items has to come
      // after this call.
      DoGetEditorProp(rc, ARow, EditLink());
      combo->setEnabled(true);
      combo->SetDroppedDown(false);
      combo->SetStyle(list ? csDropDownList : csDropDown);
      // Six pixels less than the editor's height, and at least 1: H = 20 gives 14, H = 5 gives 1.
      if (!list) combo->SetItemHeight(std::max(1, H - 6));
      Place(combo, R.Left, R.Top, W, H);
      const TComboItems& items = combo->Items();
      int first_index = -1;
      if (list) {
        // The cell's own text decides first. If it is not in the list, a preset FComboIdx is
        // taken; without one, the edit text is looked up, and failing that the first item. With
        // items A, B, C, a cell holding X and no preset index, A is selected; an empty list gives
        // -1.
        const int by_cell = items.IndexOf(Base_Cell_Text(ACol, ARow));
        if (by_cell >= 0) {
          combo->SetItemIndex(by_cell);
        } else if (FComboIdx == -1) {
          const int by_text = items.IndexOf(T);
          combo->SetItemIndex(by_text >= 0 ? by_text : (items.Count() > 0 ? 0 : -1));
          if (combo->OnChange) combo->OnChange(combo);
          // Read back after OnChange, which may have moved the selection. It stays -1 when the
          // cell's text or FComboIdx chose the item, and then nothing is announced below.
          first_index = combo->ItemIndex();
        } else {
          combo->SetItemIndex(FComboIdx);
        }
      } else {
        combo->SetText(T);
        // The text has priority; the preset index counts only when setting the text selected no
        // item.
        if (FComboIdx != -1 && combo->ItemIndex() < 0) combo->SetItemIndex(FComboIdx);
        if (FMaxComboLength > 0 && combo->EditPart()) combo->EditPart()->setMaxLength(FMaxComboLength);
      }
      combo->SetColor(C);
      combo->show();
      combo->SetFlat(Flat_Look(FLook));
      combo->SetEtched(Flat_Look(FLook));
      if (FNavigation->AutoComboDropSize()) combo->SizeDropDownWidth();
      focus(combo);
      combo->SetDroppedDown(FMouseActions->DirectComboDrop() || FControlLook.DropDownAlwaysVisible());
      // The preselected item is announced before the user does anything.
      if (first_index >= 0 && items.Count() > 0) {
        const QString selection = items.Strings(first_index);
        if (OnComboChange) OnComboChange(this, rc, ARow, first_index, selection);
        if (OnComboObjectChange)
          OnComboObjectChange(this, rc, ARow, first_index, selection, items.Objects(first_index));
      }
      if (FMouseActions->DirectEdit() && FMouseActions->DirectComboDrop()) {
        const TGridRect s = Selection();
        DoSelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
      }
      // Recorded after the preselection, so an item chosen above is itself the opening value and
      // only a later pick differs from it.
      combo->FOpenText = combo->Text();
      // The list takes the character as a typed one: it picks the item it
      // begins.
      Post_Start_Char(combo->EditPart() ? static_cast<QWidget*>(combo->EditPart()) : combo);
      FEditCtrl = combo;
      break;
    }
    case edEditBtn:
    case edNumericEditBtn:
    case edFloatEditBtn:
    case edMaskEditBtn: {
      TGridEditBtn* edit = BtnEdit();
      edit->ReCreate();
      // The control is shared with the mask editor, and a mask left from an earlier cell would
      // filter the text set next.
      edit->setInputMask(QString());
      edit->setText(T);
      // A limit of 0 or less means none, and 32767 is QLineEdit's own default. A longer text is
      // cut: with a limit of 5, "abcdefgh" opens as "abcde".
      edit->setMaxLength(QueryEditLimit() > 0 ? QueryEditLimit() : 32767);
      edit->show();
      edit->setEnabled(true);
      Paint_Editor(edit, C);
      Place(edit, R.Left, R.Top, W, H);
      if (EditControl == edMaskEditBtn) {
        const Format_Settings& seps = Process_Format_Settings();
        // The mask is asked for the display column, as the text editor
        // asks it (the column grid finds the column's item from there).
        edit->setInputMask(edit_mask::Input_Mask(QueryEditMask(ACol, ARow), seps.Time_Separator, seps.Date_Separator));
        // Set again now that the mask is in force, so the text is laid into the mask's blanks.
        edit->setText(T);
      }
      // Read back from the control, since the limit and the mask may have altered the text. An
      // untouched editor then still matches its opening value.
      edit->FOpenText = edit->text();
      focus(edit);
      Post_Start_Char(edit);
      FEditCtrl = edit;
      break;
    }
    case edCheckBox: {
      TGridCheckBox* check = EditCheck();
      check->ReCreate();
      Place(check, R.Left, R.Top, W, H);
      check->setText(T);
      check->setEnabled(true);
      check->setChecked(false);
      check->show();
      check->setFocus();
      break;
    }
    case edDateEdit:
    case edDateEditUpDown: {
      TGridDatePicker* picker = DateTimePicker();
      picker->ReCreate();
      TDateTime D = Now_Date_Time();
      if (!T.isEmpty()) {
        // A handler replaces the grid's own parsing altogether. D already holds the present
        // moment, which stays if the handler assigns nothing.
        if (OnCustomStrToDate) {
          OnCustomStrToDate(this, T, D);
        } else if (!Try_Cell_Date_Time(T, D)) {
          D = Now_Date_Time();
        } else {
          // A date outside the picker's limits opens one day inside them. A
          // date on the lower limit is a valid value and stays: moving it
          // would change the cell without a pick.
          if (picker->MaxDate() != 0 && D > picker->MaxDate()) D = picker->MaxDate() - 1;
          // A limit of 0 means no limit. With limits 100 and 200, a value of 90 opens as 101, 250
          // opens as 199, and 100 stays 100.
          if (picker->MinDate() != 0 && D < picker->MinDate()) D = picker->MinDate() + 1;
        }
      }
      // The check box is this opening's: a cell left unchecked before
      // says nothing of this one.
      picker->SetChecked(true);
      picker->SetDate(D);
      picker->SetKind(dtkDate);
      picker->SetDateMode(EditControl == edDateEditUpDown ? dmUpDown : dmComboBox);
      DoGetEditorProp(rc, ARow, EditLink());
      picker->setGeometry(R.Left, R.Top, W, H);
      picker->setEnabled(true);
      picker->show();
      Paint_Editor(picker, C);
      picker->setFocus();
      // Recorded after the property event, so a date the application sets there belongs to the
      // opening value.
      picker->FOpenText = picker->Stored_Value();
      // F4 is queued ahead of the start character, so the picker receives it first.
      if (FMouseActions->DirectDateDrop())
        QCoreApplication::postEvent(picker, new QKeyEvent(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier));
      Post_Start_Char(picker);
      FEditCtrl = picker;
      break;
    }
    case edTimeEdit: {
      TGridDatePicker* picker = DateTimePicker();
      picker->ReCreate();
      QTime time;
      picker->SetChecked(true);
      picker->SetTime(!T.isEmpty() && Try_Str_To_Time(T.trimmed(), time) ? Encode_Time(time) : Now_Date_Time());
      // The picker is shared with the date editors, which leave it as dtkDate. OnChange also reads
      // the kind to choose between time and date text.
      picker->SetKind(dtkTime);
      picker->setGeometry(R.Left, R.Top, W, H);
      picker->setEnabled(true);
      picker->show();
      Paint_Editor(picker, C);
      DoGetEditorProp(rc, ARow, EditLink());
      picker->FOpenText = picker->Stored_Value();
      picker->setFocus();
      FEditCtrl = picker;
      break;
    }
    case edButton: {
      TGridButton* button = Btn();
      button->ReCreate();
      // Over the grid lines around the cell as well.
      Place(button, R.Left - 1, R.Top - 1, W + 2, H + 2);
      button->SetText(T);
      button->show();
      button->setEnabled(true);
      button->setFocus();
      FEditCtrl = button;
      break;
    }
    case edUnitEditBtn:
    case edNumericUnitEditBtn:
    case edFloatUnitEditBtn: {
      TGridUnitEditBtn* edit = BtnUnitEdit();
      edit->ReCreate();
      Place(edit, R.Left, R.Top, W, H);
      edit->setMaxLength(QueryEditLimit() > 0 ? QueryEditLimit() : 32767);
      // Unit and text are emptied first, so nothing of the previous cell is in the control when
      // the new value is set.
      edit->SetUnitID(QString());
      edit->setText(QString());
      edit->SetTextAndUnit(T);
      DoGetEditorProp(rc, ARow, EditLink());
      edit->show();
      edit->setEnabled(true);
      Paint_Editor(edit, C);
      edit->FOpenText = edit->TextAndUnit();
      focus(edit);
      Post_Start_Char(edit);
      FEditCtrl = edit;
      break;
    }
    case edCustom:
      // Without a link assigned, a custom editor type opens nothing.
      if (FEditLink) Open_Custom_Editor(ACol, rc, ARow, R, C, F, T);
      break;
    case edRichEdit: {
      TZadRichEdit* rich = InplaceRichEdit();
      rich->ReCreate();
      rich->setFrameStyle(QFrame::NoFrame);
      Place(rich, R.Left, R.Top, W, H);
      DoGetEditorProp(rc, ARow, EditLink());
      // Lock and Unlock have to stay paired, so no early exit belongs between them. The start
      // character is only queued inside the pair and arrives after Unlock.
      rich->Lock();
      CellToRich(rc, ARow, *rich->document());
      // Taken from the filled document, not from the cell, so a later comparison sets two results
      // of the same conversion side by side.
      rich->FOpenText = RichToString(*rich->document());
      // Post_Start_Char selects all only in a line edit. Here a typed character replaces the text
      // only if this option has selected it.
      if (FNavigation->EditSelectAll()) rich->selectAll();
      rich->show();
      rich->setEnabled(true);
      rich->document()->setDocumentMargin(2);
      Paint_Editor(rich, C);
      rich->setFocus();
      Post_Start_Char(rich);
      rich->Unlock();
      FEditCtrl = rich;
      break;
    }
    case edDateTimeEdit: {
      TGridDateTimePicker* picker = DateAndTimePicker();
      TDateTime D = 0;
      if (T.isEmpty() || !Try_Cell_Date_Time(T, D)) D = Now_Date_Time();
      picker->SetKind(dkDateTime);
      picker->SetChecked(true);
      picker->SetDateTime(D);
      // As the picker holds it (to its precision): closed unchanged, the
      // cell keeps its text.
      FOriginalDateTime = picker->DateTime();
      // Never lower than the picker itself: a 15 pixel row with a 22 pixel picker gets 22,
      // reaching over the row below.
      picker->setGeometry(R.Left, R.Top, W, std::max(H, picker->height()));
      DoGetEditorProp(rc, ARow, EditLink());
      picker->setEnabled(true);
      picker->show();
      Paint_Editor(picker, C);
      picker->setFocus();
      break;
    }
    default:
      if (const auto& open = Grid_Drop_Down_Editor_Hooks().Open; open && Is_Drop_Down_Editor(EditControl))
        open(*this, EditControl, ACol, rc, ARow, R, C, T);
      break;
  }
  // Used up by this opening, so the next one, perhaps started by a click, doesn't type it again.
  // Events already posted carry their own copy.
  FStartEditChar = QChar();
}

// Drives the link through a fixed order: the control is created and placed, shown, given the
// cell's look and properties, then its value, and last the focus and the start character. RCol is
// the store column, which is what the link and the property event receive.
void TZadIrururOziz::Open_Custom_Editor(int ACol, int RCol, int ARow, const TRect& R, TColor C, const QFont& F,
                                        const QString& T) {
  (void)ACol;
  TEditLink& link = *EditLink();
  FEditMode = true;
  link.FOwner = this;
  link.FEditCell = QPoint(RCol, ARow);
  if (link.EditStyle() == esPopup) {
    if (link.AutoPopupWidth()) link.SetPopupWidth(R.Right - R.Left);
    QWidget* form = link.Ensure_Popup_Form();
    const QPoint cell_top_left = viewport()->mapToGlobal(QPoint(R.Left, R.Top));
    // Both coordinates must be set for the link's own position to count; if either is -1 the popup
    // opens on the cell's top left corner.
    const QPoint at =
        link.PopupLeft() == -1 || link.PopupTop() == -1 ? cell_top_left : QPoint(link.PopupLeft(), link.PopupTop());
    form->move(at);
    form->resize(std::max(1, link.PopupWidth()), std::max(1, link.PopupHeight()));
    form->show();
    // The window system may place a window as it is shown, so the position is given once more.
    form->move(at);
    link.CreateEditor(form);
    // The control is a child of the popup form here, so its rectangle starts at 0, 0 and not at
    // the cell.
    link.SetRect(TRect{0, 0, link.PopupWidth(), link.PopupHeight()});
  } else {
    link.CreateEditor(this);
    // The control's parent is the grid; the cell lies in its viewport.
    const QPoint offset = viewport()->geometry().topLeft();
    // With the viewport at (30, 20) in the grid, a cell at left 100, top 40 puts the control at
    // 130, 60.
    link.SetRect(TRect{R.Left + offset.x(), R.Top + offset.y(), R.Right + offset.x(), R.Bottom + offset.y()});
  }
  link.SetVisible(true);
  link.SetCellProps(C, F);
  link.SetProperties();
  // Comes after the link's own properties, so the application has the last word on them, and
  // before the value is set.
  DoGetEditorProp(RCol, ARow, &link);
  link.SetEditorValue(T);
  // As the control holds it: closed unchanged, the cell keeps its text.
  FCustomOpenText = link.GetEditorValue();
  const QChar start = FStartEditChar;
  link.SetFocus(true);
  FEditActive = true;
  // Setting the focus can run handlers that change the character, so the saved one is put back
  // before it is posted.
  FStartEditChar = start;
  if (QWidget* control = link.GetEditControl()) Post_Start_Char(control);
  FEditCtrl = link.GetEditControl();
}
