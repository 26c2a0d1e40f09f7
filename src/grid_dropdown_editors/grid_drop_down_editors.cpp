// The drop-down editors of TZadIrururOziz: each made on first use, opened
// over a cell with the cell's value and written back as it closes. Members
// of the grid defined above it: the grid calls them through the hooks
// Register_Grid_Drop_Down_Editors gives it.
#include "grid/core/zad_irurur_oziz.h"
#include "grid_dropdown_editors/grid_drop_down_maker.h"
#include "grid_dropdown_editors/grid_drop_down_wrappers.h"

namespace {

// A drop-down made on first use, with the grid's style and tones.
template <class T>
T* Make(T*& Field, TZadIrururOziz* Grid) {
  // Field refers to the grid's own member, so later calls return the same control. Tones are
  // copied only at this point, while Setup_Drop_Down renews the style at each opening.
  if (!Field) {
    Field = Create_Drop_Down<T>(Grid);
    Field->SetComponentStyle(Grid->ComponentStyle());
    if (Grid->HasColorTones()) Field->SetColorTones(Grid->ColorTones());
  }
  return Field;
}

}  // namespace

TGridTrackbarDropDown* TZadIrururOziz::TrackbarDropDown() {
  // The outer test makes SetEditorEnabled run only once, at creation. Opening a cell does not
  // repeat it for this editor, so a later change by the program stays.
  if (!FTrackbarDropDown) Make(FTrackbarDropDown, this)->SetEditorEnabled(true);
  return FTrackbarDropDown;
}

TGridMemoDropDown* TZadIrururOziz::MemoDropDown() { return Make(FMemoDropDown, this); }

TGridCalculatorDropDown* TZadIrururOziz::CalculatorDropDown() {
  if (!FCalculatorDropDown) Make(FCalculatorDropDown, this)->SetEditorEnabled(true);
  return FCalculatorDropDown;
}

TGridTimepickerDropDown* TZadIrururOziz::TimePickerDropDown() { return Make(FTimePickerDropDown, this); }

TGridDetailPickerDropDown* TZadIrururOziz::DetailPickerDropDown() { return Make(FDetailPickerDropDown, this); }

TGridGridDropDown* TZadIrururOziz::GridDropDown() { return Make(FGridDropDown, this); }

TZadCustomDropDown* TZadIrururOziz::ZadGridDropDown() {
  const TZadGridDropDownMaker& maker = Zad_Grid_Drop_Down_Maker();
  // Without a maker the result is null, which Open_Drop_Down checks for. An editor already made
  // stays in use even if the maker is replaced later.
  if (!FZadGridDropDown && maker.Create) {
    FZadGridDropDown = maker.Create(this);
    FZadGridDropDown->SetComponentStyle(ComponentStyle());
    if (HasColorTones()) FZadGridDropDown->SetColorTones(ColorTones());
  }
  return FZadGridDropDown;
}

TGridColorDropDown* TZadIrururOziz::ColorPickerDropDown() {
  if (!FColorPickerDropDown) {
    Make(FColorPickerDropDown, this);
    // Done only at creation; repeated at each opening, it would add the default colours again.
    FColorPickerDropDown->AddDefaultColors();
    FColorPickerDropDown->OnSelect = [this](TZadCustomDropDown*) { DoColorSelect(); };
  }
  return FColorPickerDropDown;
}

TGridImageDropDown* TZadIrururOziz::ImagePickerDropDown() {
  if (!FImagePickerDropDown) {
    // Made without Make, so the style comes only when Setup_Drop_Down runs at opening.
    FImagePickerDropDown = Create_Drop_Down<TGridImageDropDown>(this);
    FImagePickerDropDown->OnSelect = [this](TZadImagePickerDropDown*) { DoImageSelect(); };
  }
  return FImagePickerDropDown;
}

// Returns the field as it is and makes nothing: null for a type that is no drop-down and for an
// editor not yet used. Closing an edit therefore never creates a control.
TZadCustomDropDown* TZadIrururOziz::Drop_Down_Of(TEditorType Type) const {
  switch (Type) {
    case edTrackbarDropDown:
      return FTrackbarDropDown;
    case edMemoDropDown:
      return FMemoDropDown;
    case edCalculatorDropDown:
      return FCalculatorDropDown;
    case edTimePickerDropDown:
      return FTimePickerDropDown;
    case edDetailDropDown:
      return FDetailPickerDropDown;
    case edGridDropDown:
      return FGridDropDown;
    case edColorPickerDropDown:
      return FColorPickerDropDown;
    case edImagePickerDropDown:
      return FImagePickerDropDown;
    case edZadGridDropDown:
      return FZadGridDropDown;
    default:
      return nullptr;
  }
}

// A shape cell holds its colour in the graphic's CellIndex, so the picker must start from that and
// not from the cell's own colour.
TColor TZadIrururOziz::Editor_Cell_Color(int RCol, int ARow) {
  const QPoint base = BaseCell(RCol, ARow);
  if (TCellGraphic* graphic = GetCellGraphic(base.x(), base.y()); graphic && graphic->CellType == ctShape)
    return TColor(graphic->CellIndex);
  return Colors(RCol, ARow);
}

void TZadIrururOziz::Set_Editor_Cell_Color(int RCol, int ARow, TColor Value) {
  const QPoint base = BaseCell(RCol, ARow);
  if (TCellGraphic* graphic = GetCellGraphic(base.x(), base.y()); graphic && graphic->CellType == ctShape) {
    // The same place Editor_Cell_Color reads, so the next opening shows this colour. Writing the
    // field directly tells the grid nothing, hence the repaint.
    graphic->CellIndex = int(Value);
    RepaintCell(DisplColIndex(base.x()), base.y());
    return;
  }
  SetColors(RCol, ARow, Value);
}

// Runs at each opening, so header, footer and style changes reach a control made earlier. The
// button handlers ask for Col and Row at the click, because one control serves many cells.
void TZadIrururOziz::Setup_Drop_Down(TZadCustomDropDown* Control) {
  Control->SetDropDownFooter(FControlLook.DropDownFooter());
  Control->SetDropDownHeader(FControlLook.DropDownHeader());
  Control->SetComponentStyle(ComponentStyle());
  Control->OnDropDownHeaderButtonClick = [this](TZadCustomDropDown*, int Index) {
    if (OnDropDownHeaderButtonClick) OnDropDownHeaderButtonClick(this, Col(), Row(), Index);
  };
  Control->OnDropDownFooterButtonClick = [this](TZadCustomDropDown*, int Index) {
    if (OnDropDownFooterButtonClick) OnDropDownFooterButtonClick(this, Col(), Row(), Index);
  };
}

// Picks or makes the control, prepares and places it, loads the cell's value in the way its type
// needs, then shows and focuses it. Only after that is the opening value recorded, which
// Store_Drop_Down later compares with to decide whether anything is written.
void TZadIrururOziz::Open_Drop_Down(TEditorType Type, int ACol, int RCol, int ARow, const TRect& R, TColor C,
                                    const QString& T) {
  (void)ACol;
  TZadCustomDropDown* control = nullptr;
  switch (Type) {
    case edTrackbarDropDown:
      control = TrackbarDropDown();
      break;
    case edMemoDropDown:
      control = MemoDropDown();
      break;
    case edCalculatorDropDown:
      control = CalculatorDropDown();
      break;
    case edTimePickerDropDown:
      control = TimePickerDropDown();
      break;
    case edDetailDropDown:
      control = DetailPickerDropDown();
      break;
    case edGridDropDown:
      control = GridDropDown();
      break;
    case edColorPickerDropDown:
      control = ColorPickerDropDown();
      break;
    case edImagePickerDropDown:
      control = ImagePickerDropDown();
      break;
    case edZadGridDropDown:
      control = ZadGridDropDown();
      break;
    default:
      return;
  }
  if (!control) return;
  // Store_Drop_Down writes only while this is set.
  FEditMode = true;
  Setup_Drop_Down(control);
  auto paint = [&] {
    if (C == clNone) return;
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, To_QColor(C));
    control->setPalette(palette);
  };
  if (Type == edGridDropDown || Type == edZadGridDropDown) {
    paint();
    control->SetEditorEnabled(true);
  }
  // Comes before the value is loaded, so items changed during this call are already in place when
  // the text is looked up below.
  DoGetEditorProp(RCol, ARow, EditLink());
  control->setEnabled(true);
  control->setFrame(false);
  // One pixel less than the cell each way: a cell from 10 to 90 gets an editor 79 wide.
  control->setGeometry(R.Left, R.Top, R.Right - R.Left - 1, R.Bottom - R.Top - 1);
  switch (Type) {
    case edTrackbarDropDown:
      // Text that is no number gives 0: " 42 " opens at 42, "abc" at 0. As the opening value is
      // recorded afterwards, closing without a change still leaves "abc" in the cell.
      TrackbarDropDown()->SetPosition(T.trimmed().toInt());
      // The edit shows the position the track bar took.
      control->SetText(QString::number(TrackbarDropDown()->Position()));
      break;
    case edMemoDropDown:
    case edCalculatorDropDown:
      control->SetText(T);
      break;
    case edTimePickerDropDown:
      control->SetText(T);
      control->SetEditorEnabled(true);
      break;
    case edDetailDropDown: {
      // The entry the cell's text names, or none: the last cell's entry
      // does not stay lit.
      TGridDetailPickerDropDown* detail = DetailPickerDropDown();
      detail->SetItemIndex(detail->Items().IndexOf(T));
      control->SetText(T);
      control->SetEditorEnabled(true);
      break;
    }
    case edGridDropDown: {
      TGridGridDropDown* grid = GridDropDown();
      grid->BeginUpdate();
      grid->EndUpdate();
      // An empty cell selects the first row, but the SetText after it keeps the edit empty.
      grid->SetItemIndex(T.isEmpty() ? 0 : grid->GetItemIndex(T));
      grid->SetText(T);
      break;
    }
    case edZadGridDropDown:
      Zad_Grid_Drop_Down_Maker().Open(control, T);
      break;
    case edColorPickerDropDown:
      ColorPickerDropDown()->SetSelectedColor(Editor_Cell_Color(RCol, ARow));
      break;
    case edImagePickerDropDown: {
      TGridImageDropDown* picker = ImagePickerDropDown();
      const QPoint base = BaseCell(RCol, ARow);
      TCellGraphic* graphic = GetCellGraphic(base.x(), base.y());
      const TCellType kind = graphic ? graphic->CellType : ctNone;
      if (kind == ctImageList || kind == ctDataImage) {
        // The picker is given a pointer to this list, so it is a member that outlives the call. It
        // is refilled at each opening, and stays empty when the grid has no images.
        FPickerImages.clear();
        if (GridImages()) FPickerImages.assign(GridImages()->begin(), GridImages()->end());
        picker->SetImages(&FPickerImages);
        picker->Offer_Grid_Images();
        int index = -1;
        if (kind == ctImageList) {
          index = graphic->CellIndex;
        } else {
          // A data-image cell whose text is no number opens with nothing
          // chosen.
          bool ok = false;
          const int value = GetCellEx(base.x(), base.y()).trimmed().toInt(&ok);
          index = ok ? value : -1;
        }
        // Set after the items are offered, as the index is looked up among them for the caption
        // below.
        picker->SetImageIndex(index);
      }
      const int item = picker->ItemIndex();
      picker->SetText(item >= 0 ? picker->Items().Items(item)->Caption() : QString());
      break;
    }
    default:
      break;
  }
  paint();
  control->show();
  control->SelectAll();
  // After the selection: a click that started the edit places the caret as
  // the focus arrives (and is then spent).
  const bool by_click = LButFlg;
  control->setFocus();
  const bool caret_placed = by_click && !LButFlg;
  // What the editor holds now is its opening value; a start character
  // typed to open it arrives later, as a change.
  if (auto* edit = dynamic_cast<TGridDropDownEdit*>(control)) edit->Begin_Edit();
  Post_Start_Char(control);
  if (FMouseActions->DirectComboDrop()) control->ShowDropDown();
  // The memo starts with the caret at its beginning, unless the click put it.
  if (Type == edMemoDropDown && !caret_placed) control->setSelection(0, 0);
  FEditCtrl = control;
}

// No control counts as unchanged. A control that is no TGridDropDownEdit cannot tell, so it counts
// as changed.
bool TZadIrururOziz::Drop_Down_Changed() {
  TZadCustomDropDown* control = Drop_Down_Of(EditControl);
  const auto* edit = dynamic_cast<const TGridDropDownEdit*>(control);
  return control && (!edit || edit->Changed_Since_Open());
}

// Writes the value back only if the edit is still on, was not escaped and changed something.
// Whatever the outcome, the control is then closed, hidden and disabled, but kept for the next
// cell.
void TZadIrururOziz::Store_Drop_Down(int RCol, int ARow) {
  TZadCustomDropDown* control = Drop_Down_Of(EditControl);
  if (!control) return;
  // Opened and closed without a change, the cell keeps its text (and its
  // colour or image) as it was.
  const auto* edit = dynamic_cast<const TGridDropDownEdit*>(control);
  const bool changed = !edit || edit->Changed_Since_Open();
  if (FEditMode && !FEscaped && changed) {
    // Cleared before the events and writes, so that a nested call started by one of them does not
    // store a second time.
    FEditMode = false;
    switch (EditControl) {
      case edColorPickerDropDown: {
        TColor color = FColorPickerDropDown->SelectedColor();
        QString value = FColorPickerDropDown->SelectedColorText();
        // The event comes before the writes, so text or colour the handler itself puts into this
        // cell is overwritten.
        if (OnColorSelected) OnColorSelected(this, RCol, ARow, color, value);
        WriteEditedCell(RCol, ARow, value);
        Set_Editor_Cell_Color(RCol, ARow, color);
        break;
      }
      case edImagePickerDropDown: {
        int index = FImagePickerDropDown->ImageIndex();
        if (OnImageSelected) OnImageSelected(this, RCol, ARow, index);
        // An image-list cell takes the index itself, a data-image cell takes it as text: 3 becomes
        // "3", which the next opening turns back into 3. With nothing chosen, "-1" reads back as
        // nothing chosen. Other cells get only the event.
        const QPoint base = BaseCell(RCol, ARow);
        TCellGraphic* graphic = GetCellGraphic(base.x(), base.y());
        if (graphic && graphic->CellType == ctImageList)
          SetImageIdx(RCol, ARow, index);
        else if (graphic && graphic->CellType == ctDataImage)
          WriteEditedCell(RCol, ARow, QString::number(index));
        break;
      }
      default:
        // The memo's lines (not its summary), a time with digits only.
        WriteEditedCell(RCol, ARow, edit ? edit->Stored_Text() : control->Text());
        break;
    }
  }
  // Needed again for an edit that was escaped or unchanged, which skips the block above.
  FEditMode = false;
  if (control->DroppedDown()) control->HideDropDown(true);
  control->hide();
  control->setEnabled(false);
}
