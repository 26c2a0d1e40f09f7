// The inner grid's events passed on as the grid drop-down's own.
#include "dropdowns/edit/drop_down_form.h"
#include "dropdowns/griddropdown/zad_grid_drop_down.h"

// Passes what happens in the inner grid on to the handlers set on the drop-down.
// Connect_Grid_Events hangs lambdas on the grid; apart from the two block-focus ones, they lead to
// a forwarding method here, which calls the matching OnGrid handler if one is set. Parameters
// taken by reference run through the whole chain, so what a handler writes reaches the grid, and
// with no handler the grid's own value generally stands. A few methods do work of their own first:
// column alignment and colour, the float format, the balloon restart and keeping the chosen row
// through a sort. Block_Activate switches the popup form's activation block around certain clicks
// and does nothing while there is no form.
void TCustomZadGridDropDown::Block_Activate(bool Value) {
  if (DropDownForm()) DropDownForm()->SetBlockActivate(Value);
}

// Needs the inner grid to exist, and returns without effect otherwise. The handlers live on the
// grid object, so a newly created grid has to be connected again. Connecting the same grid twice
// does no harm, because assignment replaces a handler rather than adding one, but it also replaces
// whatever was set directly on the grid for these events.
void TCustomZadGridDropDown::Connect_Grid_Events() {
  TZadColGrid* g = FZadColGrid;
  if (!g) return;
  // The lambdas hold a bare pointer to this drop-down, so the grid must not raise events once the
  // drop-down is gone.
  g->OnStartBlockFocus = [this](TZadIrururOziz*) { Block_Activate(true); };
  g->OnEndBlockFocus = [this](TZadIrururOziz*) { Block_Activate(false); };
  // The anchor events give the row before the column, while others such as OnButtonClick give the
  // column first. Both are plain ints, so the compiler won't notice a swap; keep the order of each
  // event the same along the whole chain.
  g->OnAnchorClick = [this](TZadIrururOziz* Sender, int ARow, int ACol, const QString& Anchor, bool& AutoHandle) { DoGridAnchorClick(Sender, ARow, ACol, Anchor, AutoHandle); };
  g->OnAnchorEnter = [this](TZadIrururOziz* Sender, int ARow, int ACol, const QString& Anchor) { DoGridAnchorEnter(Sender, ARow, ACol, Anchor); };
  g->OnAnchorExit = [this](TZadIrururOziz* Sender, int ARow, int ACol, const QString& Anchor) { DoGridAnchorExit(Sender, ARow, ACol, Anchor); };
  g->OnAnchorHint = [this](TZadIrururOziz* Sender, int ARow, int ACol, QString& Anchor) { DoGridAnchorHint(Sender, ARow, ACol, Anchor); };
  g->OnButtonClick = [this](TZadIrururOziz* Sender, int ACol, int ARow) { DoGridButtonClick(Sender, ACol, ARow); };
  g->OnCanSort = [this](TZadIrururOziz* Sender, int ACol, bool& DoSort) { DoGridCanSort(Sender, ACol, DoSort); };
  g->OnClickSort = [this](TZadIrururOziz* Sender, int ACol) { DoGridClickSort(Sender, ACol); };
  g->OnColumnSize = [this](TZadIrururOziz* Sender, int ACol, bool& Allow) { DoGridColumnSize(Sender, ACol, Allow); };
  g->OnColumnSizing = [this](TZadIrururOziz* Sender, int ACol, int ColumnSize) { DoGridColumnSizing(Sender, ACol, ColumnSize); };
  g->OnEndColumnSize = [this](TZadIrururOziz* Sender, int ACol) { DoGridEndColumnSize(Sender, ACol); };
  g->OnRowSize = [this](TZadIrururOziz* Sender, int ARow, bool& Allow) { DoGridRowSize(Sender, ARow, Allow); };
  g->OnRowSizing = [this](TZadIrururOziz* Sender, int ARow, int RowSize) { DoGridRowSizing(Sender, ARow, RowSize); };
  g->OnEndRowSize = [this](TZadIrururOziz* Sender, int ARow) { DoGridEndRowSize(Sender, ARow); };
  g->OnRowMove = [this](TZadIrururOziz* Sender, int ARow, bool& Allow) { DoGridRowMove(Sender, ARow, Allow); };
  g->OnRowMoving = [this](TZadIrururOziz* Sender, int ARow, bool& Allow) { DoGridRowMoving(Sender, ARow, Allow); };
  g->OnRowMoved = [this](TZadIrururOziz* Sender, int FromIndex, int ToIndex) { DoGridRowMoved(Sender, FromIndex, ToIndex); };
  g->OnColumnMove = [this](TZadIrururOziz* Sender, int ACol, bool& Allow) { DoGridColumnMove(Sender, ACol, Allow); };
  g->OnColumnMoving = [this](TZadIrururOziz* Sender, int ACol, bool& Allow) { DoGridColumnMoving(Sender, ACol, Allow); };
  g->OnColumnMoved = [this](TZadIrururOziz* Sender, int FromIndex, int ToIndex) { DoGridColumnMoved(Sender, FromIndex, ToIndex); };
  // Cleared first, then set only if the drop-down has a drawing handler at this moment. The grid
  // therefore sees no custom drawing when nobody wants it, and a handler assigned to the drop-down
  // later takes effect only after this method has run again.
  g->OnCustomCellDraw = nullptr;
  if (OnGridCustomCellDraw)
    g->OnCustomCellDraw = [this](TZadIrururOziz* Sender, TCanvas& Canvas, int ACol, int ARow, TGridDrawState AState, const TRect& ARect, bool Printing) { DoGridCustomCellDraw(Sender, Canvas, ACol, ARow, AState, ARect, Printing); };
  // The same rule as for the cell drawing, decided separately, so a background handler can be
  // connected without a cell handler and the other way round.
  g->OnCustomCellBkgDraw = nullptr;
  if (OnGridCustomCellBkgDraw)
    g->OnCustomCellBkgDraw = [this](TZadIrururOziz* Sender, TCanvas& Canvas, int ACol, int ARow, TGridDrawState AState, const TRect& ARect, bool Printing) { DoGridCustomCellBkgDraw(Sender, Canvas, ACol, ARow, AState, ARect, Printing); };
  g->OnCellBalloon = [this](TZadIrururOziz* Sender, int ACol, int ARow, QString& ATitle, QString& AText, int& AIcon) { DoGridCellBalloon(Sender, ACol, ARow, ATitle, AText, AIcon); };
  g->OnGetAlignment = [this](TZadIrururOziz* Sender, int ARow, int ACol, TAlignment& HAlign, TVAlignment& VAlign) { DoGridGetAlignment(Sender, ARow, ACol, HAlign, VAlign); };
  g->OnGetCellColor = [this](TZadIrururOziz* Sender, int ARow, int ACol, TGridDrawState AState, TCanvas::Brush_State& ABrush, QFont& AFont, TColor& AFontColor) { DoGridGetCellColor(Sender, ARow, ACol, AState, ABrush, AFont, AFontColor); };
  g->OnGetCellGradient = [this](TZadIrururOziz* Sender, int ARow, int ACol, TColor& Color, TColor& ColorTo, TColor& ColorMirror, TColor& ColorMirrorTo, TCellGradientDirection& GD) { DoGridGetCellGradient(Sender, ARow, ACol, Color, ColorTo, ColorMirror, ColorMirrorTo, GD); };
  g->OnGetFloatFormat = [this](TZadIrururOziz* Sender, int ACol, int ARow, bool& IsFloat, QString& FloatFormat) { DoGridGetFloatFormat(Sender, ACol, ARow, IsFloat, FloatFormat); };
  g->OnGetEditorType = [this](TZadIrururOziz* Sender, int ACol, int ARow, TEditorType& AEditor) { DoGridGetEditorType(Sender, ACol, ARow, AEditor); };
  // The grid's event and the method it leads to differ in name here: OnGetEditorPropInt ends in
  // DoGridGetEditorProp.
  g->OnGetEditorPropInt = [this](TZadIrururOziz* Sender, int ARow, int ACol) { DoGridGetEditorProp(Sender, ARow, ACol); };
  g->OnCanEditCell = [this](TZadIrururOziz* Sender, int ARow, int ACol, bool& CanEdit) { DoGridCanEditCell(Sender, ARow, ACol, CanEdit); };
  g->OnEllipsClick = [this](TZadIrururOziz* Sender, int ACol, int ARow, QString& S) { DoGridEllipsClick(Sender, ACol, ARow, S); };
  // This event has TBaseGrid as its sender type, unlike its neighbours, so a handler that needs
  // more than the base grid must cast.
  g->OnGetDisplText = [this](TBaseGrid* Sender, int ACol, int ARow, QString& Value) { DoGridGetDisplText(Sender, ACol, ARow, Value); };
  g->OnGetFormat = [this](TZadIrururOziz* Sender, int ACol, TSortStyle& AStyle, QString& aPrefix, QString& aSuffix) { DoGridGetFormat(Sender, ACol, AStyle, aPrefix, aSuffix); };
  g->OnGridHint = [this](TZadIrururOziz* Sender, int ARow, int ACol, QString& hintstr) { DoGridHint(Sender, ARow, ACol, hintstr); };
  g->OnMouseMoved = [this](TZadIrururOziz* Sender, Qt::KeyboardModifiers Shift, int X, int Y) { DoGridMouseMove(Sender, Shift, X, Y); };
  g->OnMouseDown = [this](TZadIrururOziz* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) { DoGridMouseDown(Sender, Button, Shift, X, Y); };
  g->OnMouseUp = [this](TZadIrururOziz* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) { DoGridMouseUp(Sender, Button, Shift, X, Y); };
  g->OnRightClickCell = [this](TZadIrururOziz* Sender, int ARow, int ACol) { DoGridRightClickCell(Sender, ARow, ACol); };
  g->OnScrollHint = [this](TZadIrururOziz* Sender, int ARow, QString& hintstr) { DoGridScrollHint(Sender, ARow, hintstr); };
  g->OnTopLeft = [this](QObject* Sender) { DoGridTopLeftChanged(Sender); };
  g->OnSearchEditChange = [this](TZadIrururOziz* Sender, const QString& Value, bool& DefaultSearch) { DoGridSearchEditChange(Sender, Value, DefaultSearch); };
  g->OnAutoAddRow = [this](TZadIrururOziz* Sender, int ARow) { DoGridAutoAddRow(Sender, ARow); };
  g->OnAutoInsertRow = [this](TZadIrururOziz* Sender, int ARow) { DoGridInsertRow(Sender, ARow); };
  g->OnAutoInsertCol = [this](TZadIrururOziz* Sender, int ACol) { DoGridInsertCol(Sender, ACol); };
  g->OnAutoDeleteRow = [this](TZadIrururOziz* Sender, int ARow) { DoGridDeleteRow(Sender, ARow); };
  g->OnCanAddRow = [this](TZadIrururOziz* Sender, bool& CanAdd) { DoGridCanAddRow(Sender, CanAdd); };
  g->OnCanInsertRow = [this](TZadIrururOziz* Sender, int ARow, bool& CanInsert) { DoGridCanInsertRow(Sender, ARow, CanInsert); };
  g->OnCanDeleteRow = [this](TZadIrururOziz* Sender, int ARow, bool& CanDelete) { DoGridCanDeleteRow(Sender, ARow, CanDelete); };
  g->OnCheckBoxClick = [this](TZadIrururOziz* Sender, int ACol, int ARow, bool State) { GridCheckBoxClick(Sender, ACol, ARow, State); };
  // Sorting by a header click keeps the chosen item's row current.
  // Without items the chosen row is known by the store row its data stands
  // in, which the sort changes: its mark is followed.
  g->OnCanSort = [this](TZadIrururOziz* Sender, int ACol, bool& DoSort) {
    // Taken before the sort moves any rows, as the click handler below needs the choice as it was.
    // If DoGridCanSort then refuses the sort, nothing here takes the two remembered values back;
    // the next request overwrites them.
    FTempItemIndex = FItemIndex;
    // With items in use the item index alone is enough to find the row again through RowOfItem, so
    // no mark is needed and -1 stands for none.
    FSortMark = FUseItems ? -1 : Chosen_Sort_Mark();
    DoGridCanSort(Sender, ACol, DoSort);
  };
  g->OnClickSort = [this](TZadIrururOziz* Sender, int ACol) {
    // Runs only without items and with something chosen; a remembered index of -1 means there is
    // no row to follow.
    if (!FUseItems && FTempItemIndex >= 0) {
      Follow_Chosen_Row(FSortMark);
      // Read again after Follow_Chosen_Row, so that the row looked up below belongs to the index
      // as it stands after the sort and not to the one remembered before it.
      FTempItemIndex = FItemIndex;
    }
    // The mark holds for one sort only and is dropped whether or not a row was followed.
    FSortMark = -1;
    if (FTempItemIndex >= 0 && FZadColGrid) {
      // The chosen item's row in the new order. The grid is checked again here through the field,
      // not through the pointer taken when the events were connected.
      const int row = RowOfItem(FTempItemIndex);
      // Only a data row may become current. With 1 fixed row and a row count of 6, rows 1 to 5
      // pass, while 0 or 6 leaves both the grid's row and FSelRow as they were.
      if (row >= FZadColGrid->FixedRows() && row < FZadColGrid->RowCount()) {
        // Set just for the length of SetRow, so that code run by the row change can tell this move
        // from a choice made by the user. It must be cleared before the handler below is called.
        FPreparing = true;
        FZadColGrid->SetRow(row);
        FPreparing = false;
        // Keeps the drop-down's own record of the selected row in step with the grid's.
        FSelRow = row;
      }
    }
    // Called last, so the user's handler already finds the chosen row current again. It is called
    // even when nothing was chosen.
    DoGridClickSort(Sender, ACol);
  };
}

// State comes by value, so the handler learns of the click but cannot change the box through this
// call.
void TCustomZadGridDropDown::GridCheckBoxClick(TZadIrururOziz* Sender, int ACol, int ARow, bool State) {
  if (OnGridCheckBoxClick) OnGridCheckBoxClick(Sender, ACol, ARow, State);
}

// The activation block is held while the handler runs and is released even when no handler is set.
// The drop-down must survive the handler, since Block_Activate is called on it afterwards; the
// form is looked up anew at that point.
void TCustomZadGridDropDown::DoGridAnchorClick(TZadIrururOziz* Sender, int ARow, int ACol, const QString& Anchor, bool& AutoHandle) {
  Block_Activate(true);
  if (OnGridAnchorClick) OnGridAnchorClick(Sender, ARow, ACol, Anchor, AutoHandle);
  Block_Activate(false);
}

void TCustomZadGridDropDown::DoGridAnchorEnter(TZadIrururOziz* Sender, int ARow, int ACol, const QString& Anchor) {
  if (OnGridAnchorEnter) OnGridAnchorEnter(Sender, ARow, ACol, Anchor);
}

void TCustomZadGridDropDown::DoGridAnchorExit(TZadIrururOziz* Sender, int ARow, int ACol, const QString& Anchor) {
  if (OnGridAnchorExit) OnGridAnchorExit(Sender, ARow, ACol, Anchor);
}

// Anchor can be written here, unlike in the enter and exit events, so the handler can replace the
// text the grid passed in.
void TCustomZadGridDropDown::DoGridAnchorHint(TZadIrururOziz* Sender, int ARow, int ACol, QString& Anchor) {
  if (OnGridAnchorHint) OnGridAnchorHint(Sender, ARow, ACol, Anchor);
}

// Holds the activation block around the handler in the same way as an anchor click.
void TCustomZadGridDropDown::DoGridButtonClick(TZadIrururOziz* Sender, int ACol, int ARow) {
  Block_Activate(true);
  if (OnGridButtonClick) OnGridButtonClick(Sender, ACol, ARow);
  Block_Activate(false);
}

// DoSort keeps the value the grid passed in unless a handler changes it.
void TCustomZadGridDropDown::DoGridCanSort(TZadIrururOziz* Sender, int ACol, bool& DoSort) {
  if (OnGridCanSort) OnGridCanSort(Sender, ACol, DoSort);
}

void TCustomZadGridDropDown::DoGridClickSort(TZadIrururOziz* Sender, int ACol) {
  if (OnGridClickSort) OnGridClickSort(Sender, ACol);
}

// Without a handler Res is left as the caller set it, so the caller must give it a meaningful
// value beforehand.
void TCustomZadGridDropDown::DoGridCustomCompare(TZadIrururOziz* Sender, const QString& str1, const QString& str2, int& Res) {
  if (OnGridCustomCompare) OnGridCustomCompare(Sender, str1, str2, Res);
}

// Hands over the column and two row numbers instead of the two texts, so the handler has to fetch
// the values to compare itself.
void TCustomZadGridDropDown::DoGridRawCompare(TZadIrururOziz* Sender, int ACol, int Row1, int Row2, int& Res) {
  if (OnGridRawCompare) OnGridRawCompare(Sender, ACol, Row1, Row2, Res);
}

void TCustomZadGridDropDown::DoGridColumnSize(TZadIrururOziz* Sender, int ACol, bool& Allow) {
  if (OnGridColumnSize) OnGridColumnSize(Sender, ACol, Allow);
}

// ColumnSize is a copy: the handler can watch the size but not correct it here. Refusing is
// possible in DoGridColumnSize, through Allow.
void TCustomZadGridDropDown::DoGridColumnSizing(TZadIrururOziz* Sender, int ACol, int ColumnSize) {
  if (OnGridColumnSizing) OnGridColumnSizing(Sender, ACol, ColumnSize);
}

void TCustomZadGridDropDown::DoGridEndColumnSize(TZadIrururOziz* Sender, int ACol) {
  if (OnGridEndColumnSize) OnGridEndColumnSize(Sender, ACol);
}

void TCustomZadGridDropDown::DoGridRowSize(TZadIrururOziz* Sender, int ARow, bool& Allow) {
  if (OnGridRowSize) OnGridRowSize(Sender, ARow, Allow);
}

void TCustomZadGridDropDown::DoGridRowSizing(TZadIrururOziz* Sender, int ARow, int RowSize) {
  if (OnGridRowSizing) OnGridRowSizing(Sender, ARow, RowSize);
}

void TCustomZadGridDropDown::DoGridEndRowSize(TZadIrururOziz* Sender, int ARow) {
  if (OnGridEndRowSize) OnGridEndRowSize(Sender, ARow);
}

void TCustomZadGridDropDown::DoGridRowMove(TZadIrururOziz* Sender, int ARow, bool& Allow) {
  if (OnGridRowMove) OnGridRowMove(Sender, ARow, Allow);
}

void TCustomZadGridDropDown::DoGridRowMoving(TZadIrururOziz* Sender, int ARow, bool& Allow) {
  if (OnGridRowMoving) OnGridRowMoving(Sender, ARow, Allow);
}

// Has no Allow parameter; a move can be refused only in the row move and row moving events.
void TCustomZadGridDropDown::DoGridRowMoved(TZadIrururOziz* Sender, int FromIndex, int ToIndex) {
  if (OnGridRowMoved) OnGridRowMoved(Sender, FromIndex, ToIndex);
}

void TCustomZadGridDropDown::DoGridColumnMove(TZadIrururOziz* Sender, int ACol, bool& Allow) {
  if (OnGridColumnMove) OnGridColumnMove(Sender, ACol, Allow);
}

void TCustomZadGridDropDown::DoGridColumnMoving(TZadIrururOziz* Sender, int ACol, bool& Allow) {
  if (OnGridColumnMoving) OnGridColumnMoving(Sender, ACol, Allow);
}

void TCustomZadGridDropDown::DoGridColumnMoved(TZadIrururOziz* Sender, int FromIndex, int ToIndex) {
  if (OnGridColumnMoved) OnGridColumnMoved(Sender, FromIndex, ToIndex);
}

void TCustomZadGridDropDown::DoGridCustomCellDraw(TZadIrururOziz* Sender, TCanvas& Canvas, int ACol, int ARow, TGridDrawState AState, const TRect& ARect, bool Printing) {
  if (OnGridCustomCellDraw) OnGridCustomCellDraw(Sender, Canvas, ACol, ARow, AState, ARect, Printing);
}

void TCustomZadGridDropDown::DoGridCustomCellBkgDraw(TZadIrururOziz* Sender, TCanvas& Canvas, int ACol, int ARow, TGridDrawState AState, const TRect& ARect, bool Printing) {
  if (OnGridCustomCellBkgDraw) OnGridCustomCellBkgDraw(Sender, Canvas, ACol, ARow, AState, ARect, Printing);
}

void TCustomZadGridDropDown::DoGridCellBalloon(TZadIrururOziz* Sender, int ACol, int ARow, QString& ATitle, QString& AText, int& AIcon) {
  if (OnGridCellBalloon) OnGridCellBalloon(Sender, ACol, ARow, ATitle, AText, AIcon);
}

// Works in two steps whose order matters: the column's definition sets the horizontal alignment,
// then the handler may override it. The vertical alignment is left to the grid and the handler.
void TCustomZadGridDropDown::DoGridGetAlignment(TZadIrururOziz* Sender, int ARow, int ACol, TAlignment& HAlign, TVAlignment& VAlign) {
  // The column's own alignment, wherever it was moved (ACol is a store
  // column).
  const int column = FZadColGrid ? FZadColGrid->Column_Definition(Real_Col(ACol)) : ACol;
  // A column without a definition keeps the alignment the grid passed in. With 3 definitions,
  // columns 0 to 2 are set, while -1 or 3 is left alone.
  if (column >= 0 && column < FColumns.Count()) HAlign = FColumns.Items(column).Alignment;
  if (OnGridGetAlignment) OnGridGetAlignment(Sender, ARow, ACol, HAlign, VAlign);
}

void TCustomZadGridDropDown::DoGridGetCellColor(TZadIrururOziz* Sender, int ARow, int ACol, TGridDrawState AState, TCanvas::Brush_State& ABrush, QFont& AFont, TColor& AFontColor) {
  // The same lookup as for the alignment, so a moved column takes its colour along. Without a grid
  // the column number is used as it is.
  const int column = FZadColGrid ? FZadColGrid->Column_Definition(Real_Col(ACol)) : ACol;
  // Written before the handler runs, so the handler sees the column's colour in the brush and has
  // the last word. AState plays no part in this step; a handler that wants another colour for
  // certain states must set it itself.
  if (column >= 0 && column < FColumns.Count()) ABrush.Color = FColumns.Items(column).Color;
  if (OnGridGetCellColor) OnGridGetCellColor(Sender, ARow, ACol, AState, ABrush, AFont, AFontColor);
}

void TCustomZadGridDropDown::DoGridGetCellGradient(TZadIrururOziz* Sender, int ARow, int ACol, TColor& Color, TColor& ColorTo, TColor& ColorMirror, TColor& ColorMirrorTo, TCellGradientDirection& GD) {
  if (OnGridGetCellGradient) OnGridGetCellGradient(Sender, ARow, ACol, Color, ColorTo, ColorMirror, ColorMirrorTo, GD);
}

void TCustomZadGridDropDown::DoGridGetFloatFormat(TZadIrururOziz* Sender, int ACol, int ARow, bool& IsFloat, QString& FloatFormat) {
  // Cleared before the handler is asked, so a format the grid passed in never survives: the result
  // is what the handler writes, or empty. IsFloat, by contrast, keeps the grid's value.
  FloatFormat.clear();
  if (OnGridGetFloatFormat) OnGridGetFloatFormat(Sender, ACol, ARow, IsFloat, FloatFormat);
}

void TCustomZadGridDropDown::DoGridGetEditorType(TZadIrururOziz* Sender, int ACol, int ARow, TEditorType& AEditor) {
  if (OnGridGetEditorType) OnGridGetEditorType(Sender, ACol, ARow, AEditor);
}

// Passes no value to fill in; a handler that wants to set up the editor has to do so through
// Sender.
void TCustomZadGridDropDown::DoGridGetEditorProp(TZadIrururOziz* Sender, int ARow, int ACol) {
  if (OnGridGetEditorProp) OnGridGetEditorProp(Sender, ARow, ACol);
}

void TCustomZadGridDropDown::DoGridCanEditCell(TZadIrururOziz* Sender, int ARow, int ACol, bool& CanEdit) {
  if (OnGridCanEditCell) OnGridCanEditCell(Sender, ARow, ACol, CanEdit);
}

// S is passed by reference, so the handler can hand back a new text. The activation block is held
// meanwhile, as for button clicks.
void TCustomZadGridDropDown::DoGridEllipsClick(TZadIrururOziz* Sender, int ACol, int ARow, QString& S) {
  Block_Activate(true);
  if (OnGridEllipsClick) OnGridEllipsClick(Sender, ACol, ARow, S);
  Block_Activate(false);
}

void TCustomZadGridDropDown::DoGridGetDisplText(TBaseGrid* Sender, int ACol, int ARow, QString& Value) {
  // The handler is spelled OnGridGetDiplText, unlike the method and the grid's event, which
  // matters when searching for its uses.
  if (OnGridGetDiplText) OnGridGetDiplText(Sender, ACol, ARow, Value);
}

void TCustomZadGridDropDown::DoGridGetFormat(TZadIrururOziz* Sender, int ACol, TSortStyle& AStyle, QString& aPrefix, QString& aSuffix) {
  if (OnGridGetFormat) OnGridGetFormat(Sender, ACol, AStyle, aPrefix, aSuffix);
}

void TCustomZadGridDropDown::DoGridHint(TZadIrururOziz* Sender, int ARow, int ACol, QString& hintstr) {
  if (OnGridHint) OnGridHint(Sender, ARow, ACol, hintstr);
}

void TCustomZadGridDropDown::DoGridMouseMove(TZadIrururOziz* Sender, Qt::KeyboardModifiers Shift, int X, int Y) {
  // Done on the first mouse move while FBalloonInit is false, and only if balloons are enabled, so
  // balloons that were switched off stay off.
  if (!FBalloonInit && FZadColGrid && FZadColGrid->Balloon().Enable()) {
    // The balloons of a popup shown again start afresh.
    FZadColGrid->Balloon().SetEnable(false);
    // Switching off and straight on again leaves the setting as it was; only the restart is
    // wanted.
    FZadColGrid->Balloon().SetEnable(true);
  }
  // Set even when no restart took place, so later moves skip the check until the flag is cleared
  // again.
  FBalloonInit = true;
  if (OnGridMouseMove) OnGridMouseMove(Sender, Shift, X, Y);
}

void TCustomZadGridDropDown::DoGridMouseDown(TZadIrururOziz* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
  if (OnGridMouseDown) OnGridMouseDown(Sender, Button, Shift, X, Y);
}

void TCustomZadGridDropDown::DoGridMouseUp(TZadIrururOziz* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
  if (OnGridMouseUp) OnGridMouseUp(Sender, Button, Shift, X, Y);
}

// The key events name the drop-down itself as sender, not the inner grid. Key is passed by
// reference, so a handler can change it for the caller.
void TCustomZadGridDropDown::DoGridKeyDown(TCustomZadGridDropDown* Sender, int& Key, Qt::KeyboardModifiers Shift) {
  if (OnGridKeyDown) OnGridKeyDown(Sender, Key, Shift);
}

void TCustomZadGridDropDown::DoGridKeyUp(TCustomZadGridDropDown* Sender, int& Key, Qt::KeyboardModifiers Shift) {
  if (OnGridKeyUp) OnGridKeyUp(Sender, Key, Shift);
}

void TCustomZadGridDropDown::DoGridKeyPress(TCustomZadGridDropDown* Sender, QChar& Key) {
  if (OnGridKeyPress) OnGridKeyPress(Sender, Key);
}

void TCustomZadGridDropDown::DoGridRightClickCell(TZadIrururOziz* Sender, int ARow, int ACol) {
  if (OnGridRightClickCell) OnGridRightClickCell(Sender, ARow, ACol);
}

void TCustomZadGridDropDown::DoGridScrollHint(TZadIrururOziz* Sender, int ARow, QString& hintstr) {
  if (OnGridScrollHint) OnGridScrollHint(Sender, ARow, hintstr);
}

// Passes the drop-down on as sender in place of the grid, unlike the other grid events here, so a
// handler must not cast the sender to a grid.
void TCustomZadGridDropDown::DoGridTopLeftChanged(QObject* Sender) {
  (void)Sender;
  if (OnGridTopLeftChanged) OnGridTopLeftChanged(this);
}

// DefaultSearch goes back to the grid, so a handler doing its own search can say so there.
void TCustomZadGridDropDown::DoGridSearchEditChange(TZadIrururOziz* Sender, const QString& Value, bool& DefaultSearch) {
  if (OnGridSearchEditChange) OnGridSearchEditChange(Sender, Value, DefaultSearch);
}

void TCustomZadGridDropDown::DoGridSpinClick(TZadIrururOziz* Sender, int ACol, int ARow, int AValue, bool UpDown) {
  if (OnGridSpinClick) OnGridSpinClick(Sender, ACol, ARow, AValue, UpDown);
}

void TCustomZadGridDropDown::DoGridAutoAddRow(TZadIrururOziz* Sender, int ARow) {
  if (OnGridAutoAddRow) OnGridAutoAddRow(Sender, ARow);
}

// Reached from the grid's OnAutoInsertRow. It only reports the row; a refusal belongs in
// DoGridCanInsertRow.
void TCustomZadGridDropDown::DoGridInsertRow(TZadIrururOziz* Sender, int ARow) {
  if (OnGridInsertRow) OnGridInsertRow(Sender, ARow);
}

void TCustomZadGridDropDown::DoGridInsertCol(TZadIrururOziz* Sender, int ACol) {
  if (OnGridInsertCol) OnGridInsertCol(Sender, ACol);
}

void TCustomZadGridDropDown::DoGridDeleteRow(TZadIrururOziz* Sender, int ARow) {
  if (OnGridDeleteRow) OnGridDeleteRow(Sender, ARow);
}

// Carries no row number, unlike the insert and delete questions below. With no handler the grid's
// own answer stands.
void TCustomZadGridDropDown::DoGridCanAddRow(TZadIrururOziz* Sender, bool& CanAdd) {
  if (OnGridCanAddRow) OnGridCanAddRow(Sender, CanAdd);
}

void TCustomZadGridDropDown::DoGridCanInsertRow(TZadIrururOziz* Sender, int ARow, bool& CanInsert) {
  if (OnGridCanInsertRow) OnGridCanInsertRow(Sender, ARow, CanInsert);
}

void TCustomZadGridDropDown::DoGridCanDeleteRow(TZadIrururOziz* Sender, int ARow, bool& CanDelete) {
  if (OnGridCanDeleteRow) OnGridCanDeleteRow(Sender, ARow, CanDelete);
}
