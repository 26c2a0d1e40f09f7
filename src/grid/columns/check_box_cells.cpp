// Check boxes, radio buttons, radio groups and push buttons in cells of
// TZadIrururOziz: where their state lives, how it is read, written and
// toggled, and the events a change reports. Columns are cell-store (real)
// columns; rows display rows unless a comment says real.
#include <QImage>
#include <stdexcept>

#include "grid/core/zad_irurur_oziz.h"
#include "grid/undo/zad_grid_undo_redo.h"

namespace {

// Every alignment other than centre and bottom falls back to top.
TCellVAlign Placement(TVAlignment v) { return v == vtaCenter ? vaCenter : v == vtaBottom ? vaBottom : vaTop; }

}  // namespace

void TZadIrururOziz::DoCheckBoxChange(int ACol, int ARow, bool State) {
  if (OnCheckBoxChange) OnCheckBoxChange(this, ACol, ARow, State);
}

// ---- check boxes

void TZadIrururOziz::AddCheckBox(int ACol, int ARow, TCheckBoxState State) {
  // The bounds are the total counts, where ChangeCheckBoxState and FlipCheckBox test against
  // RowCount. The test comes before CreateCellGraphic, so a bad cell throws without leaving a
  // graphic behind.
  if (ACol < 0 || ARow < 0 || ACol >= TotalColCount() || ARow >= TotalRowCount())
    throw std::runtime_error("Invalid cell");
  CreateCellGraphic(ACol, ARow)->SetCheckBox(State, true, haBeforeText, Placement(FVAlignment));
}

// With CheckAllCheck on, the fixed rows get a box too; otherwise the loop starts below them. The
// row's kind is read from column 0, whatever ACol is. Summary rows get no box, and node rows take
// the TCheckBoxState overload, the type through which Auto_Check_Group can turn a node grey.
void TZadIrururOziz::AddCheckBoxColumn(int ACol, bool DefaultState, bool DataCheckBox) {
  for (int r = FMouseActions->CheckAllCheck() ? 0 : FixedRows(); r < RowCount(); ++r) {
    if (GetCellType(0, r) == ctSummary) continue;
    if (GetCellType(0, r) == ctNode)
      AddCheckBox(ACol, r, cbUnchecked);
    else
      AddCheckBox(ACol, r, DefaultState, DataCheckBox);
  }
}

// Virtual and row check boxes are left in place, although HasCheckBox reports them. A caller must
// not take HasCheckBox as proof that this method will remove something.
void TZadIrururOziz::RemoveCheckBox(int ACol, int ARow) {
  const TCellType kind = GetCellType(ACol, ARow);
  if (kind != ctCheckBox && kind != ctDataCheckBox && kind != ctTriStateCheckBox) return;
  RemoveCellGraphic(ACol, ARow);
  RepaintCell(DisplColIndex(ACol), ARow);
}

// The start row must match the one AddCheckBoxColumn used. If CheckAllCheck is switched off
// between the two calls, the boxes in the fixed rows are not visited and stay.
void TZadIrururOziz::RemoveCheckBoxColumn(int ACol) {
  for (int r = FMouseActions->CheckAllCheck() ? 0 : FixedRows(); r < RowCount(); ++r)
    if (HasCheckBox(ACol, r)) RemoveCheckBox(ACol, r);
}

bool TZadIrururOziz::HasCheckBox(int ACol, int ARow) {
  return HasCellType(ACol, ARow, {ctCheckBox, ctDataCheckBox, ctVirtCheckBox, ctRowCheckBox, ctTriStateCheckBox});
}

// These are the kinds whose state lives outside the graphic: in the cell's text for data and
// virtual boxes, in the row selection for row boxes.
bool TZadIrururOziz::HasDataCheckBox(int ACol, int ARow) {
  return HasCellType(ACol, ARow, {ctDataCheckBox, ctVirtCheckBox, ctRowCheckBox});
}

// The lookup's return value is dropped, so a caller that must tell an unchecked box from a cell
// without one has to ask HasCheckBox as well.
bool TZadIrururOziz::IsChecked(int ACol, int ARow) {
  bool state = false;
  GetCheckBoxState(ACol, ARow, state);
  return state;
}

// ARow is a real row here, as Auto_Check_Group passes it, while displ is the matching display row
// and negative when there is none to repaint. Unlike ChangeCheckBoxState, this does not call
// DoCheckBoxChange. A three-state box gives false, which tells the caller to try the
// TCheckBoxState overload.
bool TZadIrururOziz::SetCheckBoxState(int ACol, int ARow, bool State) {
  // A hidden row's box is found in its record, as reading finds it.
  int displ = -1;
  auto* graphic = const_cast<TCellGraphic*>(Check_Box_Object(ACol, ARow, displ));
  if (!graphic) return false;
  switch (graphic->CellType) {
    case ctCheckBox:
      graphic->CellBoolean = State;
      if (displ >= 0) RepaintCell(DisplColIndex(ACol), displ);
      return true;
    case ctDataCheckBox:
    case ctVirtCheckBox: {
      QString text;
      // The check texts are asked for by display row where there is one, else by the real row. The
      // write below uses the real row in both cases.
      const int asked = displ >= 0 ? displ : ARow;
      if (State)
        DoGetCheckTrue(ACol, asked, text);
      else
        DoGetCheckFalse(ACol, asked, text);
      SetAllCells(ACol, ARow, text);
      return true;
    }
    case ctRowCheckBox:
      // The selection key is made from a display row, so the box of a row that is not displayed
      // cannot be set and the caller gets false.
      if (ACol != 0 || displ < 0) return false;
      SetRowSelect(Row_Select_Key(displ), State);
      return true;
    default:
      return false;
  }
}

// Only a three-state box accepts this type. Other kinds give false and keep their state, even for
// cbChecked or cbUnchecked.
bool TZadIrururOziz::SetCheckBoxState(int ACol, int ARow, TCheckBoxState State) {
  int displ = -1;
  auto* graphic = const_cast<TCellGraphic*>(Check_Box_Object(ACol, ARow, displ));
  if (!graphic || graphic->CellType != ctTriStateCheckBox) return false;
  graphic->CellCheckBoxState = State;
  if (displ >= 0) RepaintCell(DisplColIndex(ACol), displ);
  return true;
}

// Sets the box of a displayed row and reports a change only when the state differs. True means
// that a box of a handled kind was found, not that it changed; three-state boxes are not handled
// and give false.
bool TZadIrururOziz::ChangeCheckBoxState(int ACol, int ARow, bool State) {
  if (ACol < 0 || ARow < 0 || ARow >= RowCount()) return false;
  TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
  if (!graphic) return false;
  switch (graphic->CellType) {
    case ctCheckBox:
      if (graphic->CellBoolean != State) {
        graphic->CellBoolean = State;
        DoCheckBoxChange(ACol, ARow, State);
        RepaintCell(DisplColIndex(ACol), ARow);
      }
      return true;
    case ctDataCheckBox:
    case ctVirtCheckBox: {
      QString check_true, check_false;
      DoGetCheckTrue(ACol, ARow, check_true);
      DoGetCheckFalse(ACol, ARow, check_false);
      // The old state has to be read before the write replaces the text. Any text other than the
      // check-true text counts as unchecked: with texts Y and N, setting an empty cell to false
      // writes N but raises no event.
      const bool was = GetCellEx(ACol, ARow) == check_true;
      SetCellEx(ACol, ARow, State ? check_true : check_false);
      if (was != State) DoCheckBoxChange(ACol, ARow, State);
      return true;
    }
    case ctRowCheckBox:
      // The box is the row's selection, kept under the key it is painted by.
      if (ACol != 0) return false;
      if (RowSelect(Row_Select_Key(ARow)) != State) {
        SetRowSelect(Row_Select_Key(ARow), State);
        DoCheckBoxChange(ACol, ARow, State);
      }
      return true;
    default:
      return false;
  }
}

// Fixed rows and three-state boxes keep their state. Each box that does change raises its own
// OnCheckBoxChange.
void TZadIrururOziz::CheckAll(int ACol) {
  for (int r = FixedRows(); r < RowCount(); ++r) ChangeCheckBoxState(ACol, r, true);
  if (NumHiddenColumns() > 0) RepaintCol(DisplColIndex(ACol));
}

void TZadIrururOziz::UnCheckAll(int ACol) {
  for (int r = FixedRows(); r < RowCount(); ++r) ChangeCheckBoxState(ACol, r, false);
}

// Toggles one box in a fixed order: note the group, check that editing is allowed, change the
// state, repaint, report, carry the change through the group, and register it for undo. False
// means that nothing was toggled.
bool TZadIrururOziz::FlipCheckBox(int ACol, int ARow, bool ByClick) {
  if (ACol < 0 || ARow < 0 || ARow >= RowCount()) return false;
  TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
  if (!graphic) return false;
  const TCellType kind = graphic->CellType;
  if (kind != ctCheckBox && kind != ctDataCheckBox && kind != ctVirtCheckBox && kind != ctRowCheckBox &&
      kind != ctTriStateCheckBox)
    return false;
  // A group's boxes tick together: remember the node (a node row's own,
  // else the row's parent) and its span before anything changes.
  const bool auto_check = FGrouping.AutoCheckGroup() && HasNodes();
  const bool node_row = auto_check && IsNode(ARow);
  int node_real = -1, span = 0;
  if (node_row) {
    // The real index is kept because Auto_Check_Group addresses rows that way, and a display row
    // could shift if the change handler opens or closes a node.
    node_real = RealRowIndex(ARow);
    span = GetNodeSpan(ARow);
  } else if (auto_check) {
    const int parent = GetParentRow(ARow);
    // A row without a parent, or one that is its own parent, belongs to no group. node_real then
    // stays -1 and the group step is skipped.
    if (parent >= 0 && parent != ARow) {
      node_real = RealRowIndex(parent);
      span = GetNodeSpan(parent);
    }
  }
  // Only a click is subject to the editing check; a call from code toggles regardless. The check
  // runs before the first write, so a refusal leaves the box as it was.
  if (ByClick && !FControlLook.CheckAlwaysActive()) {
    bool can_edit = true;
    CheckCellEditable(ACol, ARow, can_edit);
    if (!can_edit) return false;
  }
  bool state = false;
  switch (kind) {
    case ctCheckBox:
      graphic->CellBoolean = !graphic->CellBoolean;
      state = graphic->CellBoolean;
      break;
    // Outside the node case the steps are unchecked, grey, checked, unchecked. Three toggles of a
    // new unchecked box therefore report false, true and false.
    case ctTriStateCheckBox:
      // A node's box under AutoCheckGroup goes from unchecked to checked:
      // grey is what its children make of it, not a step of its own.
      graphic->CellCheckBoxState = graphic->CellCheckBoxState == cbChecked  ? cbUnchecked
                                   : graphic->CellCheckBoxState == cbGrayed ? cbChecked
                                   : node_row                               ? cbChecked
                                                                            : cbGrayed;
      // Every row reports whether its box ends up checked.
      state = graphic->CellCheckBoxState == cbChecked;
      break;
    case ctRowCheckBox:
      state = !RowSelect(Row_Select_Key(ARow));
      SetRowSelect(Row_Select_Key(ARow), state);
      break;
    // Only data and virtual boxes get here, as other kinds were turned away above. A text that
    // matches neither check text counts as unchecked, so the first toggle writes the check-true
    // text.
    default: {
      QString check_true, check_false;
      DoGetCheckTrue(ACol, ARow, check_true);
      DoGetCheckFalse(ACol, ARow, check_false);
      state = GetCellEx(ACol, ARow) != check_true;
      SetCellEx(ACol, ARow, state ? check_true : check_false);
      break;
    }
  }
  RepaintCell(DisplColIndex(ACol), ARow);
  DoCheckBoxChange(ACol, ARow, state);
  // The handler has already run for the toggled box when the group follows. The group's boxes
  // change through SetCheckBoxState, which does not call DoCheckBoxChange for them. A span of 1 is
  // the node alone, with nothing to carry over.
  if (node_real >= 0 && span > 1) Auto_Check_Group(ACol, ARow, node_row, node_real, span, state);
  // Only boxes whose state is their text are registered: Undo writes texts,
  // and writing check texts over a plain box's label would lose it.
  if (UndoRedo() && (kind == ctDataCheckBox || kind == ctVirtCheckBox)) {
    // The texts fetched in the switch were local to its block, so they are asked for again. The
    // new state decides which is registered as the old text and which as the new.
    QString check_true, check_false;
    DoGetCheckTrue(ACol, ARow, check_true);
    DoGetCheckFalse(ACol, ARow, check_false);
    if (state)
      UndoRedo()->RegisterChange(ACol, ARow, check_false, check_true);
    else
      UndoRedo()->RegisterChange(ACol, ARow, check_true, check_false);
  }
  return true;
}

// Works in two directions: a node hands State down to its rows, while a child's change makes the
// node's state be worked out afresh from all boxes, without using State. NodeReal and the rows
// derived from it are real rows.
void TZadIrururOziz::Auto_Check_Group(int ACol, int ARow, bool NodeRow, int NodeReal, int Span, bool State) {
  if (NodeRow) {
    // The group's rows below the node, by real index from the node: the
    // span counts real rows, also those of a closed inner group.
    for (int i = 1; i < Span; ++i) {
      // Span includes the node itself, so a node at real row 10 with span 4 covers rows 11, 12 and
      // 13.
      const int real = NodeReal + i;
      // The bool overload refuses three-state boxes, such as those of inner nodes, and the second
      // call then sets them. A row without a box makes both calls return false and is passed over.
      if (!SetCheckBoxState(ACol, real, State)) SetCheckBoxState(ACol, real, BoolToCheckBoxState(State));
    }
    return;
  }
  if (ARow < 0) return;
  // A child: its node is checked when every box of the group agrees, grey
  // when they differ. Rows without a box have no say.
  bool any = false, mixed = false;
  TCheckBoxState first = cbUnchecked;
  // The loop can stop at the first disagreement, since later rows cannot undo it. With boxes
  // checked, none, unchecked the third row makes the node grey; with checked, none, checked the
  // node becomes checked.
  for (int i = 1; i < Span && !mixed; ++i) {
    TCheckBoxState box = cbUnchecked;
    if (!GetCheckBoxState(ACol, NodeReal + i, box)) continue;
    if (!any) {
      first = box;
      any = true;
    }
    // A grey box makes the group mixed even when it is the only one, so a partly checked inner
    // group shows through to the outer node.
    mixed = box != first || box == cbGrayed;
  }
  // Without a single box below it the node keeps its own state, rather than taking the unchecked
  // start value of first.
  if (!any) return;
  // This overload changes three-state boxes only, so a node carrying a plain box is not updated by
  // its children.
  SetCheckBoxState(ACol, NodeReal, mixed ? cbGrayed : first);
}

// Tells whether a point hits the cell's box or radio button. The square is worked out again from
// the alignment and CheckSize, so this arithmetic has to agree with where the box is painted.
bool TZadIrururOziz::IsInCheckBox(int ACol, int ARow, int XPos, int YPos) {
  const TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
  if (!graphic) return false;
  switch (graphic->CellType) {
    case ctCheckBox:
    case ctDataCheckBox:
    case ctVirtCheckBox:
    case ctRowCheckBox:
    case ctRadioButton:
    case ctTriStateCheckBox:
      break;
    default:
      return false;
  }
  // Without PreciseCheckBoxCheck the point is not looked at: the whole cell counts as the box.
  if (!FMouseActions->PreciseCheckBoxCheck()) return true;
  const int size = FControlLook.CheckSize();
  const TRect r = CellRect(DisplColIndex(ACol), ARow);
  int top = r.Top + 2;
  if (graphic->CellVAlign == vaBottom) top = r.Bottom - size - 2;
  if (graphic->CellVAlign == vaCenter) top = r.Top + (r.Height() - size) / 2;
  TAlignment ha = taLeftJustify;
  TVAlignment va = vtaTop;
  // Only the horizontal alignment is used from this call. The vertical position comes from the
  // graphic's own CellVAlign above.
  CellAlignment(ACol, ARow, ha, va);
  int left = r.Left + 2;
  if (ha == taRightJustify) {
    // In a cell from 200 to 300 with a box of 14, right alignment puts the left edge at 284. A
    // text 30 wide stands to the right of the box and moves it to 254. Centred, the edge is at 243
    // and the text plays no part.
    left = r.Right - size - 2;
    if (!GetCellEx(ACol, ARow).isEmpty()) left -= GetCellTextSize(ACol, ARow, false, false).width();
  } else if (ha == taCenter) {
    left = r.Left + (r.Width() - size) / 2;
  }
  // The right and bottom edges are exclusive: a box of 14 starting at 243 is hit from 243 to 256.
  return XPos >= left && XPos < left + size && YPos >= top && YPos < top + size;
}

// ---- radio buttons

void TZadIrururOziz::AddRadioButton(int ACol, int ARow, bool State) {
  if (ACol < 0 || ARow < 0 || ACol >= TotalColCount() || ARow >= TotalRowCount())
    throw std::runtime_error("Invalid cell");
  CreateCellGraphic(ACol, ARow)->SetRadioButton(State, true, haBeforeText, Placement(FVAlignment));
}

void TZadIrururOziz::AddRadioButtonColumn(int ACol) {
  for (int r = FixedRows(); r < RowCount(); ++r) AddRadioButton(ACol, r, false);
}

void TZadIrururOziz::RemoveRadioButton(int ACol, int ARow) {
  if (RemoveCellGraphicOfType(ACol, ARow, ctRadioButton)) RepaintCell(DisplColIndex(ACol), ARow);
}

void TZadIrururOziz::RemoveRadioButtonColumn(int ACol) {
  for (int r = FixedRows(); r < RowCount(); ++r) RemoveRadioButton(ACol, r);
}

bool TZadIrururOziz::HasRadioButton(int ACol, int ARow) { return HasCellType(ACol, ARow, {ctRadioButton}); }

// In a merged area the state is kept by the base cell, so it is read there. The graphic is used
// without a null test, relying on HasRadioButton having found one.
bool TZadIrururOziz::IsRadioButtonChecked(int ACol, int ARow) {
  if (!HasRadioButton(ACol, ARow)) return false;
  const QPoint base = BaseCell(ACol, ARow);
  return GetCellGraphic(base.x(), base.y())->CellBoolean;
}

// Sets this one button without clearing the others in the column; SelectRadioButton is the method
// that keeps the choice exclusive.
bool TZadIrururOziz::SetRadioButtonState(int ACol, int ARow, bool State) {
  if (!HasRadioButton(ACol, ARow)) return false;
  const QPoint base = BaseCell(ACol, ARow);
  TCellGraphic* graphic = GetCellGraphic(base.x(), base.y());
  if (graphic->CellBoolean != State) {
    graphic->CellBoolean = State;
    RepaintCell(DisplColIndex(ACol), ARow);
  }
  return true;
}

// Index is a display row, not a count from the first data row: with one fixed row, 1 picks the
// first data row. An index that matches no row, such as the -1 from GetRadioButtonColumnIndex,
// clears the buttons below the fixed rows.
void TZadIrururOziz::SetRadioButtonColumnIndex(int ACol, int Index) {
  for (int r = FixedRows(); r < RowCount(); ++r) SetRadioButtonState(ACol, r, r == Index);
}

int TZadIrururOziz::GetRadioButtonColumnIndex(int ACol) {
  for (int r = FixedRows(); r < RowCount(); ++r)
    if (IsRadioButtonChecked(ACol, r)) return r;
  return -1;
}

// Checks a button and clears the others in its column. True means that the cell holds a radio
// button and the click was allowed; a button already checked also gives true, with nothing
// changed.
bool TZadIrururOziz::SelectRadioButton(int ACol, int ARow, bool ByClick) {
  if (GetCellType(ACol, ARow) != ctRadioButton) return false;
  if (ByClick && !FControlLook.CheckAlwaysActive()) {
    bool can_edit = true;
    CheckCellEditable(ACol, ARow, can_edit);
    if (!can_edit) return false;
  }
  TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
  if (!graphic->CellBoolean) {
    graphic->CellBoolean = true;
    RepaintCell(DisplColIndex(ACol), ARow);
    // This starts at row 0, so radio buttons in fixed rows belong to the same choice, whereas the
    // column index methods leave them out.
    for (int r = 0; r < RowCount(); ++r) {
      if (r == ARow || GetCellType(ACol, r) != ctRadioButton) continue;
      TCellGraphic* other = GetCellGraphic(ACol, r);
      if (!other->CellBoolean) continue;
      other->CellBoolean = false;
      RepaintCell(DisplColIndex(ACol), r);
    }
  }
  return true;
}

// ---- radio groups

void TZadIrururOziz::AddRadio(int ACol, int ARow, int DirRadio, int IdxRadio, QStringList* sl) {
  TCellGraphic* graphic = CreateCellGraphic(ACol, ARow);
  graphic->CellType = ctRadio;
  // The graphic keeps the caller's pointer, not a copy, so the list must live as long as the cell
  // refers to it. CreateRadio is the variant that hands the list to the cell.
  graphic->CellBitmap = sl;
  graphic->CellAngle = sl ? int(sl->size()) : 0;
  graphic->CellBoolean = DirRadio != 0;
  graphic->CellIndex = IdxRadio;
}

QStringList* TZadIrururOziz::CreateRadio(int ACol, int ARow, int DirRadio, int IdxRadio) {
  auto* list = new QStringList();
  AddRadio(ACol, ARow, DirRadio, IdxRadio, list);
  TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
  graphic->CellAngle = 0;
  // Marks the list as belonging to the graphic and supplies the deleter with the right type, as
  // CellBitmap does not carry it. The caller may fill the returned list but must not delete it.
  graphic->CellCreated = true;
  graphic->Bitmap_Deleter = [](void* p) { delete static_cast<QStringList*>(p); };
  return list;
}

// IdxRadio is left untouched when the cell holds no radio group.
bool TZadIrururOziz::GetRadioIdx(int ACol, int ARow, int& IdxRadio) {
  const TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
  if (!graphic || graphic->CellType != ctRadio) return false;
  IdxRadio = graphic->CellIndex;
  return true;
}

bool TZadIrururOziz::SetRadioIdx(int ACol, int ARow, int IdxRadio) {
  TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
  if (!graphic || graphic->CellType != ctRadio) return false;
  graphic->CellIndex = IdxRadio;
  // Only -1, meaning no choice, touches the cell's text. For other values the text stays as it is,
  // unlike in SelectNextRadioItem, which writes the item.
  if (IdxRadio == -1) SetCellEx(ACol, ARow, QString());
  RepaintCell(DisplColIndex(ACol), ARow);
  return true;
}

// Returns the live list, so edits through it change the group. Null means no group, or one that
// AddRadio was given without a list.
QStringList* TZadIrururOziz::GetRadioStrings(int ACol, int ARow) {
  if (!IsRadio(ACol, ARow)) return nullptr;
  const QPoint base = BaseCell(ACol, ARow);
  return static_cast<QStringList*>(GetCellGraphic(base.x(), base.y())->CellBitmap);
}

bool TZadIrururOziz::IsRadio(int ACol, int ARow) { return HasCellType(ACol, ARow, {ctRadio}); }

void TZadIrururOziz::RemoveRadio(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctRadio); }

void TZadIrururOziz::SelectNextRadioItem(int ACol, int ARow, bool ByClick) {
  TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
  if (!graphic || graphic->CellType != ctRadio) return;
  if (ByClick && !FControlLook.RadioAlwaysActive()) {
    bool can_edit = true;
    CheckCellEditable(ACol, ARow, can_edit);
    if (!can_edit) return;
  }
  const auto* items = static_cast<const QStringList*>(graphic->CellBitmap);
  // A group without items has nothing to move to.
  if (!items || items->isEmpty()) return;
  // Without an index the position is taken from the cell's text. For items A, B, C a text of B
  // gives 2; an unknown text gives -1 + 1 = 0, the first item. An index of 2 gives 3, which wraps
  // to 0 below.
  int next = graphic->CellIndex >= 0 ? graphic->CellIndex + 1 : int(items->indexOf(GetCellEx(ACol, ARow))) + 1;
  if (next >= items->size() || next < 0) next = 0;
  // An index of -1 becomes a real position here and is used from then on. A value below -1 is
  // kept, so such a cell goes on finding its place by its text.
  if (graphic->CellIndex >= -1) graphic->CellIndex = next;
  graphic->CellVar = next;
  SetCellEx(ACol, ARow, (*items)[next]);
}

// ---- push buttons

void TZadIrururOziz::SetButtonText(int ACol, int ARow, const QString& Caption) {
  // ACol is a display column in this method, in GetButtonText and in PushButton, hence the
  // conversion for the lookup and the plain ACol for the repaint. The methods that add, remove or
  // test for buttons pass ACol on as a real column.
  TCellGraphic* graphic = GetCellGraphic(RealColIndex(ACol), ARow);
  if (!graphic) return;
  graphic->CellText = Caption;
  RepaintCell(ACol, ARow);
}

QString TZadIrururOziz::GetButtonText(int ACol, int ARow) {
  const TCellGraphic* graphic = GetCellGraphic(RealColIndex(ACol), ARow);
  return graphic ? graphic->CellText : QString();
}

void TZadIrururOziz::PushButton(int ACol, int ARow, bool push) {
  TCellGraphic* graphic = GetCellGraphic(RealColIndex(ACol), ARow);
  // Nodes are left out so that pushing does not overwrite their CellBoolean. Other kinds of
  // graphic are not filtered.
  if (!graphic || graphic->CellType == ctNode) return;
  graphic->CellBoolean = push;
  RepaintCell(ACol, ARow);
}

// Both kinds are tried, as each call is limited to its own type.
void TZadIrururOziz::RemoveButton(int ACol, int ARow) {
  RemoveCellGraphicOfType(ACol, ARow, ctButton);
  RemoveCellGraphicOfType(ACol, ARow, ctBitButton);
}

bool TZadIrururOziz::HasButton(int ACol, int ARow) { return HasCellType(ACol, ARow, {ctButton, ctBitButton}); }

void TZadIrururOziz::AddBitButton(int ACol, int ARow, int bw, int bh, const QString& Caption, QImage* Glyph,
                                  TCellHAlign hal, TCellVAlign val) {
  CreateCellGraphic(ACol, ARow)->SetBitButton(bw, bh, Caption, Glyph, hal, val);  // the glyph stays the caller's
}

QImage* TZadIrururOziz::CreateBitButton(int ACol, int ARow, int bw, int bh, const QString& Caption, TCellHAlign hal,
                                        TCellVAlign val) {
  auto* glyph = new QImage();
  AddBitButton(ACol, ARow, bw, bh, Caption, glyph, hal, val);
  TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
  // As in CreateRadio, the image now belongs to the cell: the caller draws into the returned empty
  // image but must not delete it, nor use it once the button is gone.
  graphic->CellCreated = true;
  graphic->Bitmap_Deleter = [](void* p) { delete static_cast<QImage*>(p); };
  return glyph;
}

void TZadIrururOziz::RemoveBitButton(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctBitButton); }

// Columns run over the total count, rows only over the display rows, so buttons in rows that are
// not displayed stay.
void TZadIrururOziz::RemoveAllButtons() {
  for (int r = 0; r < RowCount(); ++r)
    for (int c = 0; c < TotalColCount(); ++c)
      if (HasButton(c, r)) RemoveButton(c, r);
}
