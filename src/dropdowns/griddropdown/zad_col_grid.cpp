/*
 * Shows a drop-down's columns and items as a grid and reports moves and choices back through
 * callbacks. ApplyDropDownSettings takes over the column definitions and the look;
 * FillGridFromItems then writes the cells and stores each item's index as a row object, which
 * Row_Item reads back after sorting, filtering or column moves. Definitions, store columns and
 * display columns are numbered separately, and Column_Now and Shown_Column cross between them. The
 * key and wheel handlers set their flags before the base class moves the row, because the
 * selection callback runs inside that call.
 */
#include "dropdowns/griddropdown/zad_col_grid.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "dropdowns/griddropdown/zad_grid_drop_down.h"

namespace grid_drop_down {

namespace {

constexpr int Minimum_Row_Height = 24;

}  // namespace

using drop_down_list::Is_Enter_Key;

TZadColGrid::TZadColGrid(QWidget* AOwner) : List_Grid(AOwner) {
  SetFixedRowAlways(true);
  SetFixedRows(1);
  SetFixedCols(0);
  SetOptions((Options() & ~goRangeSelect) | goHorzLine | goRowSelect);
  SetBorderStyle(bsNone);
  FGridLineWidth = 1;
  FOldRow = Row();
}

TZadColGrid::~TZadColGrid() = default;

void TZadColGrid::SetGridLineWidth(int Value) {
  FGridLineWidth = Value;
  TZadIrururOziz::SetGridLineWidth(0);
  update();
}

// Undoes the casts of FillGridFromItems: the header's -1, stored unsigned, passes through qintptr
// and comes out as -1 again. UpdateRowHeights still checks the range before it uses the number as
// an item index.
int TZadColGrid::Row_Item(int ADisplayRow) {
  // The first column carries the item numbers, wherever it was moved.
  return int(qintptr(AllObjects(Column_Now(0).Index, Real_Row_Of(ADisplayRow))));
}

int TZadColGrid::Shown_Column(int Index) const {
  const Real_Col store = Column_Now(Index);
  if (store.Index < 0 || store.Index >= AllColCount() || !Is_Col_Shown(store.Index)) return -1;
  return Display_Col_Of(store);
}

// While the order list is empty a store column is its own definition, so its index goes back
// unchanged, as a negative one does.
int TZadColGrid::Column_Definition(Real_Col ACol) {
  if (ACol.Index < 0 || ColumnOrder().Count() == 0) return ACol.Index;
  return ColumnAtPosition(ACol.Index);
}

void TZadColGrid::Set_Definition_Width(int Index, int Width) {
  const Real_Col store = Column_Now(Index);
  if (store.Index >= 0 && store.Index < AllColCount()) SetAllColWidths(store.Index, Width);
}

int TZadColGrid::Shown_Row(Real_Row ARow) const {
  if (ARow.Index < 0 || ARow.Index >= AllRowCount() || IsHiddenRow(ARow.Index)) return -1;
  return DisplRowIndex(ARow.Index);
}

// The cross-reference is set up anew only when its length differs from the row count. Take the
// mark before the sort, and keep the number of rows the same until Row_Of_Sort_Mark has looked it
// up.
int TZadColGrid::Sort_Mark(int ADisplayRow) {
  // The sort's own cross-reference: each display row's entry goes where the
  // row's data goes.
  if (RowCount() != SortRowXRef().Count()) InitSortXRef();
  if (ADisplayRow < 0 || ADisplayRow >= SortRowXRef().Count()) return -1;
  return SortRowXRef().GetInteger(ADisplayRow);
}

int TZadColGrid::Row_Of_Sort_Mark(int Mark) {
  if (Mark < 0) return -1;
  // The list is not set up anew here, so the loop stops at the shorter of the two counts.
  for (int r = 0; r < SortRowXRef().Count() && r < RowCount(); ++r)
    if (SortRowXRef().GetInteger(r) == Mark) return r;
  return -1;
}

void TZadColGrid::ApplyDropDownSettings(TCustomZadGridDropDown* D) {
  if (!D) return;
  SetDropDown(D);
  FColumns.Assign(D->Columns());
  const int columns = FColumns.Count();
  // A hidden column is one of the defined ones.
  if (AllColCount() < columns) SetColCount(columns - NumHiddenColumns());
  // One row more than the items, for the header: 5 items give 6 rows. Without items the
  // application's own row count stands.
  if (D->UseItems()) SetRowCount(D->Items().Count() + 1);
  // Comes after the column count has grown, since Set_Definition_Width skips a definition that has
  // no store column yet.
  for (int i = 0; i < columns; ++i) Set_Definition_Width(i, FColumns.Items(i).Width);
  Take_Drop_Down_Look(*D);
  SetHoverRow(D->HoverRow());
  SetHoverRowColor(D->HoverRowColor());
  SetHoverRowColorTo(D->HoverRowColorTo());
  if (RowCount() > 0) SetRowHeights(0, D->HeaderHeight());
  TGridOptions options = Options();
  // Sets or clears a single option. Clearing matters too, because the options start from what the
  // grid already had.
  const auto follow = [&options](bool Flag, TGridOptions Option) {
    options = Flag ? (options | Option) : (options & ~Option);
  };
  follow(D->ColumnSizing(), goColSizing);
  follow(D->ColumnMoving(), goColMoving);
  follow(D->RowSizing(), goRowSizing);
  follow(D->RowMoving(), goRowMoving);
  SetOptions(options);
  if (D->AutoSizeColumns()) {
    if (D->UseItems())
      AutoSizeDropDownColumns();
    else
      TZadIrururOziz::AutoSizeColumns(true, 4);
  }
  // Comes last because wrapped heights depend on the final column widths.
  UpdateRowHeights();
}

void TZadColGrid::FillGridFromItems() {
  if (!FZadDropDown) return;
  const TDropDownColumns& columns = FZadDropDown->Columns();
  const TDropDownItems& items = FZadDropDown->Items();
  // A hidden column is one of the defined ones.
  if (AllColCount() != columns.Count() && columns.Count() > 0)
    SetColCount(std::max(columns.Count() - NumHiddenColumns(), 1));
  // Each definition is written where its column stands now (moved or
  // hidden); an order list of other columns than these is forgotten.
  if (ColumnOrder().Count() != 0 && ColumnOrder().Count() != AllColCount()) ColumnOrder().Clear();
  for (int i = 0; i < columns.Count(); ++i) {
    SetCellEx(Column_Now(i).Index, 0, columns.Items(i).Header);
    SetAllObjects(Column_Now(i).Index, Real_Row_Of(0), quintptr(qintptr(-1)));
  }
  // The headers are written by now, so an empty item list still gets its column titles.
  if (items.Count() == 0) return;
  SetRowCount(FixedRows() + items.Count());
  for (int r = 0; r < items.Count(); ++r) {
    const TDropDownItem& item = items.Items(r);
    // Runs over the store's columns, not the definitions, so the item texts are written even when
    // the drop-down defines no columns.
    for (int i = 0; i < AllColCount(); ++i) SetCellEx(Column_Now(i).Index, r + 1, item.Column_Text(i));
    // Three items put 0, 1 and 2 on display rows 1 to 3; a later sort can then move the rows
    // without losing their items.
    SetAllObjects(Column_Now(0).Index, Real_Row_Of(r + 1), quintptr(qintptr(r)));
  }
}

void TZadColGrid::AutoSizeColumn(int Index) {
  if (!FZadDropDown || Index < 0 || Index >= FColumns.Count() || !FColumns.Items(Index).AutoSize) return;
  TDropDownColumn& column = FColumns.Items(Index);
  const QFontMetrics metrics(column.Font);
  const TDropDownItems& items = FZadDropDown->Items();
  int widest = 0;
  for (int r = 1; r < RowCount(); ++r) {
    const int index = r - 1;
    if (index >= items.Count()) break;
    const TDropDownItem& item = items.Items(index);
    int width = 0;
    if (column.ColumnType == ctImage && FImages && !FImages->empty() && item.ImageIndex >= 0)
      width = FImages->front().width() + 4;
    const QString text = item.Column_Text(Index);
    // Image and text stand side by side, so their widths add up: a 16 pixel image and a 50 pixel
    // text need 16 + 4 + 50 + 6 = 76.
    if (!text.isEmpty()) width += metrics.boundingRect(QRect(0, 0, 1000, 500), Qt::TextSingleLine, text).width() + 6;
    widest = std::max(widest, width);
  }
  column.Width = widest;
  Set_Definition_Width(Index, widest);
}

void TZadColGrid::UpdateRowHeights() {
  if (!FZadDropDown) return;
  bool wraps = false;
  for (int c = 0; c < FColumns.Count(); ++c) wraps = wraps || FColumns.Items(c).Wordwrap;
  if (!wraps) return;
  const TDropDownItems& items = FZadDropDown->Items();
  for (int r = FixedRows(); r < RowCount(); ++r) {
    // The row's own item: a sorted grid shows the items in another order.
    const int index = Row_Item(r);
    // Stays null for a grid the application fills or a row object outside the items; the text then
    // comes from the cell and no image is counted.
    const TDropDownItem* item = FZadDropDown->UseItems() && index >= 0 && index < items.Count() ? &items.Items(index)
                                                                                               : nullptr;
    int height = Minimum_Row_Height;
    for (int c = 0; c < FColumns.Count(); ++c) {
      const TDropDownColumn& column = FColumns.Items(c);
      // A hidden column's text takes no room.
      const int shown = Shown_Column(c);
      if (!column.Wordwrap || shown < 0) continue;
      const QString text = item ? item->Column_Text(c) : Definition_Cell(c, r);
      const int image = item && column.ColumnType == ctImage ? item->ImageIndex : -1;
      int cell = image >= 0 && FImages && !FImages->empty() ? FImages->front().height() + 6 : 0;
      if (!text.isEmpty()) {
        const QFontMetrics metrics(column.Font);
        const QRect bound =
            metrics.boundingRect(QRect(0, 0, std::max(ColWidths(shown), 1), 500), Qt::TextWordWrap, text);
        // Here the larger of image and text counts, not their sum: a 32 pixel image needs 38 and a
        // 45 pixel text 51, so the cell takes 51.
        cell = std::max(cell, bound.height() + 6);
      }
      height = std::max(height, cell);
    }
    SetRowHeights(r, height);
  }
}

int TZadColGrid::NeededWidth() const {
  int width = 2 * frameWidth();
  for (int c = 0; c < ColCount(); ++c) width += ColWidths(c);
  // With 10 rows, 1 of them fixed, 9 visible rows need no scroll bar, while 7 make 8 of 10 and add
  // its width.
  if (VisibleRowCount() + FixedRows() != RowCount()) width += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  return width;
}

void TZadColGrid::DoSelect() {
  if (OnSelect) OnSelect(this);
}

// The callback runs only after the base class accepts the cell, so a refused move leaves the
// drop-down's text and item index alone.
bool TZadColGrid::SelectCell(int c, int r) {
  const bool allowed = TZadIrururOziz::SelectCell(c, r);
  if (allowed && OnCellSelected) OnCellSelected(c, r);
  return allowed;
}

void TZadColGrid::TopLeftChanged() {
  TZadIrururOziz::TopLeftChanged();
  if (OnTopLeft) OnTopLeft(this);
}

void TZadColGrid::mouseMoveEvent(QMouseEvent* Event) {
  TZadIrururOziz::mouseMoveEvent(Event);
  if (OnMouseMoved) {
    const QPoint at = Event->position().toPoint();
    OnMouseMoved(this, Event->modifiers(), at.x(), at.y());
  }
}

void TZadColGrid::HandleColumnMoved(int FromIndex, int ToIndex) {
  TZadIrururOziz::HandleColumnMoved(FromIndex, ToIndex);
  if (OnColumnMoved) OnColumnMoved(this, FromIndex, ToIndex);
}

bool TZadColGrid::event(QEvent* Event) {
  if (Takes_Shortcut(Event)) return true;
  // Tab never reaches the grid (no focus move either).
  if (Event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(Event)->key();
    // Caught here because QWidget::event tries the focus move before it calls keyPressEvent.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
      Event->accept();
      return true;
    }
  }
  return TZadIrururOziz::event(Event);
}

void TZadColGrid::keyPressEvent(QKeyEvent* Event) {
  const int key = Event->key();
  const Qt::KeyboardModifiers shift = Event->modifiers();
  // Must precede the row move and DoSelect: the drop-down's GridSelect takes the current row only
  // while this flag is set.
  FConfirmSelection = true;
  if ((key == Qt::Key_Up || key == Qt::Key_Down) && (shift & Qt::AltModifier)) {
    // The edit closes the popup.
    if (FZadDropDown) {
      // sendEvent delivers before it returns, so an event on the stack is enough.
      QKeyEvent copy(QEvent::KeyPress, key, shift);
      QApplication::sendEvent(FZadDropDown, &copy);
    }
    Event->accept();
    return;
  }
  // While a cell is being edited, Enter goes on to the base class instead of choosing the row.
  if (Is_Enter_Key(key) && !EditMode()) {
    Event->accept();
    DoSelect();
    return;
  }
  TZadIrururOziz::keyPressEvent(Event);
  // Every key was the grid's: none goes on to the popup, which would hand
  // it to the edit a second time.
  Event->accept();
}

void TZadColGrid::wheelEvent(QWheelEvent* Event) {
  // With this flag set, the drop-down's GridSelectCell only notes the row and leaves text and item
  // index as they are. It drops again after the turn, while the confirm flag stays off.
  FMouseWheelSelection = true;
  FConfirmSelection = false;
  TZadIrururOziz::wheelEvent(Event);
  FMouseWheelSelection = false;
}

void TZadColGrid::HandleMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
  TZadIrururOziz::HandleMouseUp(Button, Shift, X, Y);
  if (Button != Qt::LeftButton) return;
  int col = -1, row = -1;
  MouseToCell(X, Y, col, row);
  // A release on the header row, past the last row or outside the columns chooses nothing.
  if (col < 0 || row < FixedRows() || row >= RowCount()) return;
  // A release on a check box cell is left to the base class call above and does not choose the
  // row.
  if (HasCheckBox(col, row)) return;
  DoSelect();
}

}  // namespace grid_drop_down
