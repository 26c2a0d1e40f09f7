// The left press of TZadIrururOziz and its mouse-down override. A press
// passes the grid's own stages first (selection resizer, click permission,
// cell controls, disjunct selections, fixed-cell selection modes); where it
// lets the press through, the platform grid's press sets the current cell or
// starts range selection, sizing or moving, and calls HandleMouseDown, which
// fires OnMouseDown.
#include <QMenu>
#include <QMouseEvent>

#include "grid/core/zad_irurur_oziz.h"
#include "grid/store/text_helpers.h"

// Only the left and right buttons have stages of their own. Any other button goes straight to the
// platform grid, while a left press reaches it only through Framework_Press, after the stages in
// HandleLeftButtonDown have let it pass.
void TZadIrururOziz::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    HandleLeftButtonDown(event);
  else if (event->button() == Qt::RightButton)
    HandleRightButtonDown(event);
  else
    TBaseGrid::mousePressEvent(event);
}

// Hands the press to the platform grid as if it had happened at another viewport point. The global
// position is mapped from the same point, so both coordinates of the rebuilt event agree; button
// and modifiers are taken over unchanged.
void TZadIrururOziz::Framework_Press(QMouseEvent* event, QPoint at) {
  if (at == event->position().toPoint()) {
    TBaseGrid::mousePressEvent(event);
    return;
  }
  QMouseEvent moved(event->type(), QPointF(at), viewport()->mapToGlobal(QPointF(at)), event->button(), event->buttons(),
                    event->modifiers());
  TBaseGrid::mousePressEvent(&moved);
}

// The 6 x 6 square at the bottom corner of the selection's last cell starts
// a resize of the selection; the release pastes the copied block into it.
bool TZadIrururOziz::Press_Selection_Resizer(const QPoint& pos, bool by_hover, bool set_state) {
  // Returns true when the press was taken. With by_hover the caller already knows the mouse is on
  // the resizer, so the corner is not tested again.
  const TGridRect sel = Selection();
  const TRect last = CellRect(sel.Right, sel.Bottom);
  if (!by_hover) {
    if (last.Is_Empty()) return false;
    // The square sits at the trailing corner, which is the left one in a right-to-left layout.
    // With Right 100 and Bottom 40 it spans 94 to 100 across and 34 to 40 down.
    const int left = isRightToLeft() ? last.Left : last.Right - 6;
    if (!TRect{left, last.Bottom - 6, left + 6, last.Bottom}.Contains(pos.x(), pos.y())) return false;
  }
  // set_state only decides whether the grid is already selecting while HandleMouseDown runs; on
  // the way out the state is set in either case.
  if (set_state) SetGridState(gsSelecting);
  // The block's bounds and contents are taken before the press is processed, because the drag
  // changes the selection and the release needs the block as it was.
  FDropSelection = sel;
  CopySelectionToClipboard();
  FMouseResize = true;
  const bool skip = by_hover ? Mouse_Editing_Option() : Mouse_Editing_Option() || FMouseActions->RangeSelectAndEdit();
  if (!skip) {
    HandleMouseDown(Qt::LeftButton, Qt::NoModifier, pos.x(), pos.y());
    // The resize keeps the block: its top-left stays the anchor the drag
    // extends from.
    Set_Selection_Anchored(sel);
  }
  SetGridState(gsSelecting);
  return true;
}

// Runs the stages of a left press in a fixed order; a stage that takes the press returns, and
// nothing below it happens. ACol and ARow are displayed positions, while real is the column with
// hidden ones counted in. Calls that read a cell's data mostly want real, those about geometry,
// focus and selection want ACol, so the two must not be mixed.
void TZadIrururOziz::HandleLeftButtonDown(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  const Qt::KeyboardModifiers shift = event->modifiers();
  FDoOnClick = FMouseDownMove = FMouseKeepDown = true;
  FSpinUpClick = FSpinDnClick = false;
  int ACol = -1, ARow = -1;
  MouseToCell(pos.x(), pos.y(), ACol, ARow);
  // The selection is copied before anything can move it. Later stages compare with this copy to
  // tell a press inside the old selection from one outside, and Shift extends from it.
  const TGridRect remembered = Selection();
  FPressSelection = remembered;
  FPressCell = QPoint(ACol, ARow);
  FMoveAnnounced = false;
  FMoveColInd = FMoveRowInd = -1;
  // The resizer comes before OnCanClickCell, so a handler that refuses clicks is not asked about a
  // press on the corner square.
  if (FPaintLook.SelectionResizer && FPaintLook.SelectionRectangle && Press_Selection_Resizer(pos, false, true)) return;
  // With RangeSelectAndEdit, a press outside the old selection turns editing off so that the drag
  // can select a range. HandleMouseDown turns it on again when the current cell is pressed and is
  // editable.
  if (Mouse_Editing_Option() && FMouseActions->RangeSelectAndEdit() && ACol >= 0 && ARow >= 0 &&
      !remembered.Holds(ACol, ARow))
    SetOptions(Options() & ~goEditing);
  if (OnCanClickCell && ACol >= 0 && ARow >= 0) {
    bool allow = true;
    OnCanClickCell(this, ARow, ACol, allow);
    if (!allow) return;
  }
  if (FMouseSelectMode == msResize) {
    Press_Selection_Resizer(pos, true, false);
    return;
  }
  // In cell-selector mode a press picks the cell for the selector and
  // leaves the grid's own selection and editing alone.
  if (FCellSelectorMode && ACol >= 0 && ARow >= 0) {
    CellSelectorClick(ACol, ARow);
    return;
  }
  // A press on a hot fixed border sizes the fixed column or row; a refused
  // click (above) sizes nothing either.
  if (!IsDesigning() && Press_Fixed_Sizing(pos)) return;
  const bool ctrl = shift & Qt::ControlModifier;
  // A press without Ctrl on a data cell starts the disjunct cell selection anew; with Ctrl the
  // cells picked so far stay.
  if (FMouseActions->DisjunctCellSelect() && !ctrl && ACol >= FixedCols() && ARow >= FixedRows()) {
    ClearSelectedCells();
    InvalidateGrid();
  }

  SetIncrSearchText(QString());
  FSelectionClick = false;
  FPushedCellButton = QPoint(-1, -1);
  FOldTopRow = TopRow();
  FOldKeepLeftCol = LeftCol();
  // The border under the mouse belongs to the column left of it and the row
  // above it.
  const int bx = ACol == 0 ? pos.x() : pos.x() - 5;
  // The shift makes a press just past a border count for the cell before it: with a column border
  // at x = 100, a press at 103 is looked up at 98 and finds the left column. In column 0 and row 0
  // nothing lies before the cell, so the point is not shifted.
  const int by = ARow == 0 ? pos.y() : pos.y() - 4;
  MouseToCell(bx, by, Colclicked, Rowclicked);
  // Outside the cells Colclicked and Rowclicked are -1, and the size is then 0 instead of a lookup
  // with a negative index.
  Colclickedsize = Colclicked >= 0 ? ColWidths(Colclicked) : 0;
  Rowclickedsize = Rowclicked >= 0 ? RowHeights(Rowclicked) : 0;
  Clickposx = pos.x();
  Clickposy = pos.y();

  // A press beside the cells closes the editor and ends here, so the code below can rely on both
  // indexes being 0 or more.
  if (ACol < 0 || ARow < 0) {
    HideInplaceEdit();
    if (!FFixedRowAlways) Framework_Press(event, pos);
    return;
  }
  {
    // From here on ACol and ARow name the base cell of a merged block. BaseCell works with real
    // columns, hence the conversion there and back. FPressCell keeps the cell that was really
    // under the mouse.
    const QPoint base = BaseCell(RealColIndex(ACol), ARow);
    ACol = DisplColIndex(base.x());
    ARow = base.y();
  }
  if (FMouseActions->CaretPositioning()) LButFlg = true;
  const bool fixed_cell = ACol < FixedCols() || ARow < FixedRows();
  // IsFixed can also hold for a cell outside the fixed rows and columns, so both tests are needed;
  // such a cell is handled apart from fixed_cell further down.
  if (fixed_cell || IsFixed(ACol, ARow)) HideInplaceEdit();
  Press_Fixed_As_Button(ACol, ARow, pos);

  const int real = RealColIndex(ACol);
  const TRect cell = CellRect(ACol, ARow);
  // The spin buttons take the rightmost 18 pixels, split at half height. In a cell with Top 20 and
  // Height 20, y = 31 is the down button and y = 30 still the up button. Only the flag is set; the
  // press goes on through the later stages.
  if (FControlLook.SpinButtonsAlwaysVisible() && DoHasSpinEdit(real, ARow) && pos.x() > cell.Right - 18) {
    if (pos.y() > cell.Top + cell.Height() / 2)
      FSpinDnClick = true;
    else
      FSpinUpClick = true;
  }
  if (Press_Node_Glyph(ACol, ARow, pos, shift)) return;
  if (GetCellType(real, ARow) == ctRadio && (IsEditable(ACol, ARow) || FControlLook.RadioAlwaysActive())) {
    HideInplaceEdit();
    ClickRadioGroup(ACol, ARow, pos.x() - cell.Left, pos.y() - cell.Top);
    setFocus(Qt::MouseFocusReason);
    return;
  }
  if (Press_Node_Column(ACol, ARow, pos, shift)) return;
  if (Press_Cell_Object(ACol, ARow, pos)) return;
  QPoint press_at = pos;
  // The point is moved only while no OnMouseDown handler is set. With a handler the true point is
  // kept, since HandleMouseDown passes on the coordinates it is given.
  if (IsMergedCell(real, ARow) && !fixed_cell && !OnMouseDown) {
    // A press anywhere in a merged block acts on its base cell.
    press_at = QPoint(cell.Left + 2, cell.Top + 2);
  }

  if (Colclicked >= 0 && Rowclicked >= 0) {
    const TRect clicked = CellRect(Colclicked, Rowclicked);
    // Distances to the far edges of the cell found with the shifted point: negative before the
    // border, positive past it. With the edge at 100, a press at 98 gives -2 and one at 103 gives
    // 3.
    Clickposdx = pos.x() - clicked.Right;
    Clickposdy = pos.y() - clicked.Bottom;
  }

  // Holds a column for a press in the header and a row for one in the fixed columns. The corner
  // and the data cells leave it at -1.
  Movecell = -1;
  if (ARow < FixedRows() && ACol >= FixedCols()) Movecell = ACol;
  if (ACol < FixedCols() && ARow >= FixedRows()) Movecell = ARow;
  MoveOfsX = pos.x() - cell.Left;
  MoveOfsY = pos.y() - cell.Top;

  // A press inside the selection is kept for a drag out of the grid; the
  // release makes it a plain click. It is decided before the disjunct row
  // selection starts anew, so that every selected row goes with the drag.
  const bool selected = !fixed_cell && (FMouseActions->DisjunctRowSelect() ? RowSelect(Row_Select_Key(ARow))
                                                                           : remembered.Holds(ACol, ARow));
  // A drag out needs a cell without button or check box while mouse editing is off. It starts from
  // a selected cell or from a header, but a header is left out when FEnhRowColMove is set or when
  // a header press selects columns or everything.
  if (FDragDropSettings.OleDropSource() && !Mouse_Editing_Option() && !HasButton(real, ARow) &&
      !HasCheckBox(real, ARow) && (selected || (ARow < FixedRows() && !FEnhRowColMove)) &&
      !(ARow < FixedRows() && (FMouseActions->ColSelect() || FMouseActions->AllSelect()))) {
    // With column sizing on, the outer 3 pixels of a header cell are left to sizing. For a cell
    // from 50 to 120 the drag takes x from 54 to 116.
    const bool inside =
        !(Options() & goColSizing) || ARow >= FixedRows() || (pos.x() - cell.Left > 3 && cell.Right - pos.x() > 3);
    if (inside) {
      setFocus(Qt::MouseFocusReason);
      // The platform press is skipped on this path, which keeps the selection whole for the drag,
      // so OnMouseDown and OnClickCell are fired from here.
      Fire_Mouse_Down(Qt::LeftButton, shift, pos);
      FSelectionClick = true;
      if (OnClickCell) OnClickCell(this, ARow, ACol);
      return;
    }
  }

  const bool alt = shift & Qt::AltModifier, with_shift = shift & Qt::ShiftModifier;
  if (FMouseActions->DisjunctRowSelect() && ARow >= FixedRows() && !(ACol == 0 && FMouseActions->HotmailRowSelect())) {
    // The platform press runs first and the range is set over its result. It spans from the old
    // selection's top-left to the pressed cell: from column 2, row 3, a press at column 4, row 7
    // selects 2..4 by 3..7, and one at column 4, row 1 selects 2..4 by 1..3.
    if (with_shift) {
      Framework_Press(event, press_at);
      SetSelectionRect(TGridRect{std::min(ACol, remembered.Left), std::min(ARow, remembered.Top),
                                 std::max(ACol, remembered.Left), std::max(ARow, remembered.Top)});
      return;
    }
    if (ctrl || FMouseActions->DisjunctRowSelectNoCtrl()) {
      // A Ctrl press on a row that is already selected marks the gesture as deselecting. Without
      // Ctrl the old rows are cleared, unless Alt is held or DisjunctRowSelectNoCtrl makes each
      // press behave as if Ctrl were down.
      if (RowSelect(Row_Select_Key(ARow))) FDeselectState = true;
    } else {
      FMouseDown = true;
      if (!alt) ClearRowSelect();
    }
  }
  if (FMouseActions->DisjunctColSelect() && ACol >= FixedCols()) {
    if (ctrl) {
      if (ColSelect(ACol)) FDeselectState = true;
    } else {
      FMouseDown = true;
      ClearColSelect();
    }
  }

  // Anchors and form controls of the cell's text.
  if (FPaintLook.URLShow || grid_text::CellTextKind(GetFormattedCell(real, ARow), FEnableHTML) == 1) {
    if (Html_Cell_Click(ACol, ARow, pos)) return;
  }

  Press_Fixed_Select(ACol, ARow, shift);

  // This is only the starting value; CheckCellEditable receives the variable and may change the
  // answer for this cell.
  bool editable = Mouse_Editing_Option() || FMouseActions->RangeSelectAndEdit();
  CheckCellEditable(real, ARow, editable);
  if (Press_Check_Box(ACol, ARow, pos, editable, event)) return;

  const bool data_cell = !fixed_cell;
  const bool combo = FControlLook.DropDownAlwaysVisible() && data_cell && DoHasComboBox(real, ARow);
  const bool edit_ok = editable || (FMouseActions->EditOnDblClickOnly() && combo);
  const bool direct = edit_ok && (FMouseActions->DirectEdit() || (FControlLook.DropDownAlwaysVisible() && combo));
  // The old editor is closed before the platform press moves the current cell; Press_Direct_Edit
  // opens the new one at the very end.
  if (data_cell && direct) {
    HideInplaceEdit();
    setFocus(Qt::MouseFocusReason);
  }
  const bool single_selected = remembered.Left == remembered.Right && remembered.Top == remembered.Bottom &&
                               remembered.Left == ACol && remembered.Top == ARow;
  bool select_after = false;
  // A cell that can't be edited turns editing off here, and select_after puts the grid into
  // selecting after the platform press, so a drag from that cell selects a range.
  if (!single_selected && FMouseActions->RangeSelectAndEdit() && !fixed_cell && !IsFixed(ACol, ARow) &&
      !IsEditable(ACol, ARow)) {
    SetOptions(Options() & ~goEditing);
    select_after = true;
  }

  // A cell fixed inside the data area reports its click but gets no platform press, so the current
  // cell does not move onto it.
  if (!fixed_cell && IsFixed(ACol, ARow)) {
    if (OnClickCell) OnClickCell(this, ARow, ACol);
  } else {
    if (!FSelHidden) {
      const bool always_edit = FNavigation->AlwaysEdit();
      // AlwaysEdit is off during the platform press and gets its old value back afterwards, so
      // that the press itself runs without it.
      FNavigation->SetAlwaysEdit(false);
      const bool keep_left = (Options() & goRowSelect) && FNavigation->KeepHorizScroll();
      const int left = LeftCol();
      const int top = TopRow();
      // The column scroll is put back inside an update bracket, so a sideways jump made by the
      // press is never painted. The bracket must be closed on the same condition that opened it.
      if (keep_left) BeginUpdate();
      Framework_Press(event, press_at);
      if (keep_left) {
        SetLeftCol(left);
        EndUpdate();
      }
      FNavigation->SetAlwaysEdit(always_edit);
      // A press on a partly shown cell would scroll while selecting.
      const bool partial = ARow == TopRow() + VisibleRowCount() || ACol == LeftCol() + VisibleColCount() ||
                           (ACol == FOldKeepLeftCol && ACol >= FixedCols() && cell.Left < FixedWidth());
      // The row just past the fully visible ones is the partly shown one: with TopRow 5 and 10
      // visible rows that is row 15. Leaving the selecting state stops the range selection that
      // would scroll it into view.
      if (partial && GridState() == gsSelecting && FMouseActions->NoAutoRangeScroll()) SetGridState(gsNormal);
      if (TopRow() != top && FMouseActions->NoScrollOnPartialRow()) {
        SetTopRow(top);
        if (GridState() == gsSelecting) SetGridState(gsNormal);
      }
    }
    const bool near_border =
        ARow < FixedRows() && (Options() & goColSizing) && (pos.x() - cell.Left < 4 || cell.Right - pos.x() < 4);
    if (!near_border && OnClickCell) OnClickCell(this, ARow, ACol);
  }
  if (select_after) SetGridState(gsSelecting);

  // By now the press has set the current cell. A merged block opens its editor if it was already
  // the only selected cell, or at once with DirectEdit.
  if (IsMergedCell(real, ARow) && !fixed_cell && !IsFixed(ACol, ARow) && editable &&
      (single_selected || FMouseActions->DirectEdit()))
    ShowInplaceEdit();
  if (direct) Press_Direct_Edit(ACol, ARow, pos, combo);
}

// Turns a press on a fixed cell into a selection of everything, whole rows or whole columns. Each
// case needs both its option and the matching FMouseSelectMode; a press on a data cell falls
// through all three.
void TZadIrururOziz::Press_Fixed_Select(int ACol, int ARow, Qt::KeyboardModifiers shift) {
  const bool with_shift = shift & Qt::ShiftModifier;
  const TGridRect before = Selection();
  if (ACol < FixedCols() && ARow < FixedRows()) {
    if (FMouseActions->AllSelect() && (Options() & goRangeSelect) && FMouseSelectMode == msAll) {
      setFocus(Qt::MouseFocusReason);
      HideSelection();
      SetSelectionRect(TGridRect{FixedCols(), FixedRows(), ColCount() - 1, RowCount() - 1});
      if (FActiveCellShow) InvalidateGrid();
    }
  } else if (ACol < FixedCols()) {
    if (FMouseActions->RowSelect() && FMouseSelectMode == msRow) {
      if (Mouse_Editing_Option()) setFocus(Qt::MouseFocusReason);
      HideSelection();
      if (FMouseActions->DisjunctCellSelect()) ClearSelectedCells();
      // With Shift the rows run from the old top row: after a selection starting at row 3, a press
      // on row 6 gives 3..6 and one on row 1 gives 1..3.
      const int from = with_shift ? before.Top : ARow;
      SetSelectionRect(TGridRect{FixedCols(), std::min(from, ARow), ColCount() - 1, std::max(from, ARow)});
      FMouseSelectStart = ARow;
      if (FActiveCellShow || !FPaintLook.RowIndicator.isNull()) InvalidateGrid();
    }
  } else if (ARow < FixedRows()) {
    if (FMouseActions->ColSelect() && (Options() & goRangeSelect) && FMouseSelectMode == msColumn) {
      setFocus(Qt::MouseFocusReason);
      HideSelection();
      if (FMouseActions->DisjunctCellSelect()) ClearSelectedCells();
      int from = ACol;
      // With Shift the anchor is the far side of the old selection, so the old columns stay in.
      // From 3..5, a press on column 1 gives 1..5 and one on column 7 gives 3..7.
      if (with_shift) from = ACol < before.Left ? before.Right : before.Left;
      SetSelectionRect(TGridRect{std::min(from, ACol), FixedRows(), std::max(from, ACol), RowCount() - 1});
      FMouseSelectStart = ACol;
      if (FActiveCellShow) InvalidateGrid();
    }
  }
}

// Returns true when the press hit a box or radio button that may be used. It then replaces the
// rest of the press handling, including the platform press.
bool TZadIrururOziz::Press_Check_Box(int ACol, int ARow, const QPoint& pos, bool editable, QMouseEvent* event) {
  const int real = RealColIndex(ACol);
  const bool hotmail = ACol == 0 && FMouseActions->HotmailRowSelect();
  if (!(editable || FControlLook.CheckAlwaysActive() || hotmail)) return false;
  const bool radio = HasRadioButton(real, ARow);
  if (!radio && !HasCheckBox(real, ARow)) return false;
  if (!IsInCheckBox(real, ARow, pos.x(), pos.y())) return false;
  HideInplaceEdit();
  setFocus(Qt::MouseFocusReason);
  if (radio) {
    SelectRadioButton(real, ARow, true);
    if (OnRadioButtonClick) OnRadioButtonClick(this, ACol, ARow);
  } else if (!hotmail) {
    FlipCheckBox(real, ARow, true);
  }
  if (FShowModifiedEnabled) SetRowModified(Real_Row_Of(ARow), true);
  if (hotmail) {
    SetSelectionRect(TGridRect{FixedCols(), ARow, ColCount() - 1, ARow});
    // In hotmail mode the box in column 0 stands for the row's selection, so the row is toggled in
    // place of the box. If that deselects the current row, its highlight is hidden too.
    const Select_Key key = Row_Select_Key(ARow);
    SetRowSelect(key, !RowSelect(key));
    if (Row() == ARow && !RowSelect(key)) HideSelection();
  }
  // The box's state is asked by real row.
  const bool state = radio ? IsRadioButtonChecked(real, ARow) : IsChecked(real, RealRowIndex(ARow));
  if (!FNavigation->AlwaysEdit() && ACol >= FixedCols() && ARow >= FixedRows()) FocusCell(ACol, ARow);
  if (!radio) DoCheckBoxClick(ACol, ARow, state);
  if (FPaintLook.HideFocusRect) RepaintCell(ACol, ARow);
  // A box in a fixed row passes its new state to the rows below the fixed ones, as row selection
  // in hotmail mode and as check state otherwise.
  if (ARow < FixedRows() && FMouseActions->CheckAllCheck()) {
    for (int r = FixedRows(); r < RowCount(); ++r) {
      if (hotmail)
        SetRowSelect(Row_Select_Key(r), state);
      else
        SetCheckBoxState(real, RealRowIndex(r), state);
    }
    InvalidateGrid();
  }
  // The caller returns after this without a platform press, so both events have to be fired here.
  Fire_Mouse_Down(Qt::LeftButton, event->modifiers(), pos);
  if (OnClick) OnClick(this);
  return true;
}

void TZadIrururOziz::Press_Direct_Edit(int ACol, int ARow, const QPoint& pos, bool combo) {
  if (ACol < FixedCols() || ARow < FixedRows() || HasCellControl(RealColIndex(ACol), ARow)) return;
  const TRect cell = CellRect(ACol, ARow);
  if (pos.x() - cell.Left <= 3 || cell.Right - pos.x() <= 3) return;
  // EditOnDblClickOnly keeps editing off between edits. A combo that is always visible turns it on
  // for this one edit, and Handle_Edit_Done turns it off again.
  if (FMouseActions->EditOnDblClickOnly() && combo) {
    SetOptions(Options() | goEditing);
    setFocus(Qt::MouseFocusReason);
  }
  // The handlers are asked only if the current cell still has to move; when the platform press
  // already moved it, they are skipped. They share one allow, so its value after the last call
  // decides.
  bool allow = true;
  if (Row() != ARow && OnRowChanging) OnRowChanging(this, Row(), ARow, allow);
  if (Col() != ACol && OnColChanging) OnColChanging(this, Col(), ACol, allow);
  if ((Row() != ARow || Col() != ACol) && OnCellChanging) OnCellChanging(this, Row(), Col(), ARow, ACol, allow);
  if (!allow) return;
  FocusCell(ACol, ARow);
  // FocusCell may not reach the cell, so the editor opens only if the current cell really is the
  // pressed one.
  if (Col() == ACol && Row() == ARow && !EditorMode()) ShowEditor();
}

// The grid's mouse-down override: the platform press runs inside it and
// OnMouseDown fires after it; header editors open on their press.
void TZadIrururOziz::HandleMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
  int ACol = -1, ARow = -1;
  MouseToCell(X, Y, ACol, ARow);
  const QPoint pos(X, Y);
  if (FMouseActions->RangeSelectAndEdit() && !FMouseActions->EditOnDblClickOnly() && Button == Qt::LeftButton) {
    // With editing off, a press on the current cell turns it on before the platform press and
    // opens the editor after OnMouseDown. A Shift press on another cell does the opposite, so that
    // it extends the range.
    if (ACol == Col() && ARow == Row() && !Mouse_Editing_Option()) {
      if (IsEditable(ACol, ARow)) {
        SetOptions(Options() | goEditing);
        TBaseGrid::HandleMouseDown(Button, Shift, X, Y);
        Fire_Mouse_Down(Button, Shift, pos);
        ShowInplaceEdit();
        return;
      }
    } else if ((ACol != Col() || ARow != Row()) && (Shift & Qt::ShiftModifier) && Mouse_Editing_Option()) {
      SetOptions(Options() & ~goEditing);
      TBaseGrid::HandleMouseDown(Button, Shift, X, Y);
      Fire_Mouse_Down(Button, Shift, pos);
      return;
    }
  }
  // A press taken by the drop-down button ends here: neither the platform press nor OnMouseDown
  // follows.
  if (Button == Qt::LeftButton && Press_Fixed_Drop_Down(ACol, ARow, pos)) return;
  // A hovered header cell of the last fixed row shows its pressed fill.
  if (ARow >= 0 && ARow == FixedRows() - 1 && ACol == FHoverFixedX && ARow == FHoverFixedY &&
      FControlLook.FixedGradientDownTo() != clNone)
    RepaintCell(ACol, ARow);
  TBaseGrid::HandleMouseDown(Button, Shift, X, Y);
  // The width is noted before the drag changes it.
  if (GridState() == gsColSizing) FPressWidth = ColWidths(SizingIndex());
  Fire_Mouse_Down(Button, Shift, pos);
  if ((Shift & Qt::ShiftModifier) && FPaintLook.SelectionRectangle) RepaintRect(Selection());
  if (ACol < 0 || ARow < 0) return;
  const TRect cell = CellRect(ACol, ARow);
  // The cell less 4 pixels on each side: 100 to 180 becomes 104 to 176. While sizing is enabled,
  // only a press in this inner part opens a header editor, which leaves the borders to sizing.
  const bool inner = cell.Inflate(-4, -4).Contains(X, Y);
  const TGridFixedCellEdit wanted = Button == Qt::LeftButton    ? fceLeftClick
                                    : Button == Qt::RightButton ? fceRightClick
                                                                : fceNone;
  if (wanted == fceNone) return;
  if (ARow < FixedRows() && FMouseActions->FixedRowsEdit() == wanted && (!(Options() & goColSizing) || inner)) {
    EditFixedCell(ACol, ARow);
  } else if (ACol < FixedCols() && FMouseActions->FixedColsEdit() == wanted && (!(Options() & goRowSizing) || inner)) {
    EditFixedCell(ACol, ARow);
  }
}

void TZadIrururOziz::UserColumnSize(int c, int& width) { DoUpdateColumnSize(Real_Col_Of(c), width); }

QMenu* TZadIrururOziz::FixedDropDownMenu() const { return FFixedDropDownMenu; }
void TZadIrururOziz::SetFixedDropDownMenu(QMenu* Value) { FFixedDropDownMenu = Value; }
QMenu* TZadIrururOziz::OpenFixedDropDownMenu() const { return FOpenDropDownMenu; }

void TZadIrururOziz::Press_Fixed_As_Button(int ACol, int ARow, const QPoint& pos) {
  const bool fixed_cell = ACol < FixedCols() || ARow < FixedRows();
  if (!(fixed_cell || IsFixed(ACol, ARow)) || !FFixedAsButtons || IsDesigning()) return;
  // The raised faces are the 3D ones: a flat grid has none to press.
  if (!(Options() & goFixedVertLine) || !(Options() & goFixedHorzLine) || FFlat) return;
  // A press on a node's glyph expands or collapses the node, so the cell must not look pushed.
  if (RealColIndex(ACol) == 0 && IsNode(ARow) && IsInNodeGlyph(ARow, pos.x())) return;
  FFixedCellPushed = true;
  FPushedFixedCell = CellRect(ACol, ARow);
  FPushedCellButton = QPoint(ACol, ARow);
  FPushedIsExpand = false;
  RepaintCell(ACol, ARow);
}

bool TZadIrururOziz::Press_Fixed_Drop_Down(int ACol, int ARow, const QPoint& pos) {
  if (ACol < 0 || ARow < 0 || !FControlLook.FixedDropDownButton()) return false;
  if (ACol != FHoverFixedX || ARow != FHoverFixedY) return false;
  const bool hover_cell = FPaintLook.HoverFixedCells == hfAll ||
                          (FPaintLook.HoverFixedCells == hfFixedRows && ARow < FixedRows()) ||
                          (FPaintLook.HoverFixedCells == hfFixedColumns && ACol < FixedCols());
  if (!hover_cell || !DoCanShowFixedDropDown(RealColIndex(ACol))) return false;
  const TRect cell = CellRect(ACol, ARow);
  const int right = (Options() & goColSizing) ? cell.Right - 2 : cell.Right;
  // The button is the right 16 pixels of the cell, less 2 at the border when columns can be sized.
  // With Right 200 it takes x from 185 to 197, or to 199 without sizing.
  if (pos.x() <= cell.Right - 16 || pos.x() >= right) return false;
  FDropDownDown = true;
  if (!FFixedDropDownMenu && !OnFixedDropDownClick) return false;
  // The header stays drawn hovered while its menu is open.
  FNoMouseLeave = true;
  FMouseDownMove = false;
  QMenu* menu = FFixedDropDownMenu;
  // The menu's actions can read the displayed column from this property. It is set before the
  // handler runs, so the handler sees it as well.
  if (menu) menu->setProperty("Tag", ACol);
  bool keep_highlighted = false;
  if (OnFixedDropDownClick) OnFixedDropDownClick(this, ACol, ARow, menu, keep_highlighted);
  RepaintCell(ACol, ARow);
  // Without a menu the handler has done the whole job, and the header's state is reset at once.
  if (!menu) {
    Close_Fixed_Drop_Down(ACol, ARow, keep_highlighted);
    return true;
  }
  FOpenDropDownMenu = menu;
  // One closing per opening: a menu opened before for another header
  // forgets that one.
  disconnect(menu, &QMenu::aboutToHide, this, nullptr);
  connect(menu, &QMenu::aboutToHide, this, [this, menu, ACol, ARow, keep_highlighted] {
    disconnect(menu, &QMenu::aboutToHide, this, nullptr);
    // After the picked action has run.
    QMetaObject::invokeMethod(
        this, [this, ACol, ARow, keep_highlighted] { Close_Fixed_Drop_Down(ACol, ARow, keep_highlighted); },
        Qt::QueuedConnection);
  });
  // popup returns while the menu is still open, so the reset hangs on aboutToHide and not on the
  // lines after this call.
  menu->popup(viewport()->mapToGlobal(QPoint(cell.Right - 16, cell.Bottom)));
  return true;
}

void TZadIrururOziz::Close_Fixed_Drop_Down(int ACol, int ARow, bool KeepHighlighted) {
  FOpenDropDownMenu = nullptr;
  FDropDownDown = false;
  FNoMouseLeave = false;
  // The hover is cleared only if it is still on this header; the mouse may have moved to another
  // one by now.
  if (!KeepHighlighted && FHoverFixedX == ACol && FHoverFixedY == ARow) FHoverFixedX = FHoverFixedY = -1;
  // This can run after the picked action, which may have removed columns or rows, so the cell is
  // checked before it is repainted.
  if (ACol < ColCount() && ARow < RowCount()) RepaintCell(ACol, ARow);
}
