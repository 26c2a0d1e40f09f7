// The mouse moving over the grid: hover feedback (hover row, fixed cells,
// the list-view hot cell, cell buttons), dragging selections over the fixed
// cells, sizing fixed columns and rows with a dotted line, the selection
// resizer's square, the start of a drag out of the grid, enhanced row and
// column moves with their picture and arrows, the selection modes of the
// next press, the sizing events and the size hint; and the mouse leaving.
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QToolTip>

#include "grid/columns/html_hint_window.h"
#include "grid/core/floating_footer.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid/dragdrop/grid_drop_source.h"
#include "grid/dragdrop/drop_source.h"
#include "grid/dragdrop/own_drag_move.h"
#include "grid/input/header_drag_button.h"

namespace {

// The dotted line that shows where a sized fixed column or row will end.
class Sizing_Line : public QWidget {
 public:
  explicit Sizing_Line(QWidget* parent) : QWidget(parent) {
    // The line lies right under the mouse, so it has to let the moves and the release through to
    // the grid.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    // Draw_Sizing_Line makes one side 1 pixel wide, so a width of 1 tells a vertical line from a
    // horizontal one.
    if (width() == 1)
      painter.drawLine(0, 0, 0, height());
    else
      painter.drawLine(0, 0, width(), 0);
  }
};

// Puts the corners in order so that loops from Left to Right and Top to Bottom run: {5, 2, 3, 8}
// becomes {3, 2, 5, 8}.
TGridRect Normalised(TGridRect r) {
  if (r.Left > r.Right) std::swap(r.Left, r.Right);
  if (r.Top > r.Bottom) std::swap(r.Top, r.Bottom);
  return r;
}

bool Same_Rect(const TGridRect& a, const TGridRect& b) {
  return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

// A cell's text as rich text: the cell's own when it holds some, else the
// plain text with the rich-text specials escaped.
QString As_Rich_Text(const QString& text) {
  if (text.startsWith(QLatin1String("{\\rtf"))) return text;
  QString out = QStringLiteral("{\\rtf1\\ansi ");
  for (QChar ch : text) {
    if (ch == '\\' || ch == '{' || ch == '}')
      out += '\\' + QString(ch);
    else if (ch == '\n')
      out += QStringLiteral("\\par ");
    else if (ch == '\r')
      continue;
    else if (ch.unicode() > 127)
      out += QStringLiteral("\\u%1?").arg(int(int16_t(ch.unicode())));
    else
      out += ch;
  }
  return out + '}';
}

}  // namespace

std::unique_ptr<TZSGDropSource> TZadIrururOziz::CreateDragSource() { return std::make_unique<TGridDropSource>(this); }

bool TZadIrururOziz::Left_Button_Down() const {
  // Either source is enough: the live state of the application or the buttons stored from the move
  // event being handled.
  return (QGuiApplication::mouseButtons() | FMoveButtons) & Qt::LeftButton;
}

// ---- the movement

void TZadIrururOziz::mouseMoveEvent(QMouseEvent* event) {
  // Has to be stored before HandleMouseMove runs, which receives no buttons and takes them from
  // this field for its tests, for the event it rebuilds and for OnMouseMove.
  FMoveButtons = event->buttons();
  const QPoint pos = event->position().toPoint();
  HandleMouseMove(event->modifiers(), pos.x(), pos.y());
}

// Works in a set order: hover feedback, selecting over the fixed cells, border and resizer hits, a
// possible drag out, the enhanced move, the mode of the next press, then the base class's handling
// and the events. The selection is saved near the start so that the end can report one change,
// whichever step made it.
void TZadIrururOziz::HandleMouseMove(Qt::KeyboardModifiers Shift, int X, int Y) {
  const QPoint pos(X, Y);
  const bool left_down = Left_Button_Down();
  // With RangeSelectAndEdit a drag selects instead of editing, so goEditing goes off while the
  // button is down; HandleDoubleClick turns it on again.
  if (left_down && FMouseActions->RangeSelectAndEdit() && (Options() & goEditing) && !EditMode())
    SetOptions(Options() & ~goEditing);
  const TGridRect old_selection = Selection();
  if (GridState() == gsSelecting && SelectionRectangle()) FSizeSelection = Selection();

  int ACol = -1, ARow = -1;
  MouseToCell(X, Y, ACol, ARow);
  const bool valid = ACol >= 0 && ARow >= 0;
  bool cursor_handled = false;
  if (valid && !IsDesigning()) Hover_Cells(ACol, ARow, pos);

  // Selecting whole rows (columns) by dragging over the fixed column (row).
  FRowScrolledUp = false;
  // FMouseSelectStart is the row or column where the drag began, negative when there is none. It
  // stays put while the other end follows the mouse: a start of 6 with the mouse over row 3
  // selects rows 3 to 6.
  if (FMouseSelectStart >= 0 && valid && left_down) {
    if (FMouseActions->RowSelect() && FMouseSelectMode == msRow && ARow < RowCount() - FFixedFooters) {
      // Over the header the range stops at the first scrolling row, so fixed rows are not taken
      // in.
      const int to = std::max(FixedRows(), ARow);
      SetSelection(
          TGridRect{FixedCols(), std::min(FMouseSelectStart, to), ColCount() - 1, std::max(FMouseSelectStart, to)});
      // Within 4 pixels of the bottom each move event scrolls one row, so the scrolling goes on
      // only while the mouse keeps moving.
      if (Y > viewport()->height() - 4 && TopRow() + VisibleRowCount() < RowCount()) SetTopRow(TopRow() + 1);
      if (FixedRows() > 0 && Y < RowHeights(0) && TopRow() > FixedRows()) {
        SetTopRow(TopRow() - 1);
        FRowScrolledUp = true;
      }
    }
    if (FMouseActions->ColSelect() && FMouseSelectMode == msColumn) {
      const int to = std::max(FixedCols(), ACol);
      SetSelection(
          TGridRect{std::min(FMouseSelectStart, to), FixedRows(), std::max(FMouseSelectStart, to), RowCount() - 1});
    }
  }

  // Fixed column and row borders.
  if (!IsDesigning()) {
    // Found anew on each move, so Press_Fixed_Sizing acts on the border under the mouse now and
    // not on an earlier one.
    FSizeFixed = FSizeFixedR = false;
    if (valid) Fixed_Border_Hot(pos, ACol, ARow);
    // During the sizing only the line moves; the width itself is set once, by Release_Mouse_Move.
    if (FSizingFixed) {
      FSizeFixedX = X;
      Draw_Sizing_Line(true, X);
    }
    if (FSizingFixedR) {
      FSizeFixedY = Y;
      Draw_Sizing_Line(false, Y);
    }
  }

  // The selection resizer's square.
  FOnResizer = false;
  if (SelectionResizer() && SelectionRectangle()) {
    const TGridRect sel = Normalised(Selection());
    const TRect r = CellRect(sel.Right, sel.Bottom);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int corner_x = rtl ? r.Left : r.Right;
    // The corner can be grabbed within 3 pixels either way. An empty rectangle has no corner, and
    // without the test its coordinates could match a mouse near them.
    FOnResizer = !r.Is_Empty() && std::abs(X - corner_x) <= 3 && std::abs(Y - r.Bottom) <= 3;
  }

  // When this returns true the whole drag is already over, so the rest of this movement is out of
  // date and is dropped.
  if (valid && FSelectionClick && Ole_Drag_Start(ACol, ARow, pos)) return;

  // What the platform does on its own: sizing and moving.
  if (!IsDesigning()) {
    // The handler is asked once per move, as FMoveAnnounced stays set until Release_Mouse_Move. A
    // refusal sets the state to gsNormal, which also keeps Enhanced_Move below from starting.
    if ((GridState() == gsColMoving || GridState() == gsRowMoving) && !FMoveAnnounced) {
      FMoveAnnounced = true;
      bool allow = true;
      if (GridState() == gsColMoving && OnColumnMove) OnColumnMove(this, Movecell, allow);
      if (GridState() == gsRowMoving && OnRowMove) OnRowMove(this, Movecell, allow);
      if (!allow) SetGridState(gsNormal);
    }
  }
  // More than 2 pixels from the press on either axis are needed, so a slightly shaky click shows
  // no move picture.
  const bool away = std::abs(X - Clickposx) > 2 || std::abs(Y - Clickposy) > 2;
  if (FEnhRowColMove && (GridState() == gsColMoving || GridState() == gsRowMoving) && RowCount() > 1 && away &&
      !FSizingFixed && !FSizingFixedR)
    Enhanced_Move(pos, ACol, ARow);

  // What the next press selects.
  FMouseSelectMode = msNormal;
  if (valid) {
    // The order of these tests matters: the resizer's square wins over the cell under it, and the
    // corner shared by fixed rows and columns is settled before either kind alone. Over a sizing
    // border the mode stays normal, so the press can size.
    if (FOnResizer) {
      FMouseSelectMode = msResize;
    } else if (ACol < FixedCols() && ARow < FixedRows()) {
      if (FMouseActions->AllSelect()) FMouseSelectMode = msAll;
    } else if (ARow < FixedRows() && FMouseActions->ColSelect() && !SizingBorderAt(X, Y)) {
      FMouseSelectMode = msColumn;
    } else if (ACol < FixedCols() && FMouseActions->RowSelect() && !SizingBorderAt(X, Y)) {
      // A footer shown as the fixed last row cannot be selected as a row: with 100 rows the last
      // one that counts is 98.
      const bool footer = FloatingFooter().Visible() && FloatingFooter().FooterStyle() == fsFixedLastRow;
      const int last = footer ? RowCount() - 2 : RowCount() - 1;
      if ((ARow <= last && ARow >= FixedRows()) || FRowScrolledUp) FMouseSelectMode = msRow;
    }
    cursor_handled = FMouseSelectMode != msNormal;
  }
  if (cursor_handled) Invokedchange = true;

  // A hint of another cell goes.
  if (valid) {
    // Hints are tied to the base cell, so moving around within its block keeps the hint.
    const QPoint base = BaseCell(RealColIndex(ACol), ARow);
    if (base.x() != FLastHintPos.X || base.y() != FLastHintPos.Y) {
      if (FLastHintPos.X >= 0) QToolTip::hideText();
      FLastHintPos = TGridCoord{-1, -1};
    }
    if (FBalloon.Enable() && (base.x() != FLastBalloonPos.X || base.y() != FLastBalloonPos.Y))
      FLastBalloonPos = TGridCoord{-1, -1};
  }

  if (GridState() == gsSelecting && SelectionRectangle() && !Same_Rect(Selection(), FMoveSelection)) {
    // The old rectangle is repainted as well, so that cells which left the selection lose their
    // marking.
    InvalidateGridRect(Normalised(FMoveSelection));
    InvalidateGridRect(Normalised(Selection()));
    FMoveSelection = Selection();
  }

  // The platform's own handling: range selection, sizing, moving.
  {
    // The event is rebuilt from the arguments because this method is given bare coordinates, while
    // the base class needs a real event.
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), viewport()->mapToGlobal(QPointF(pos)), Qt::NoButton, FMoveButtons,
                     Shift);
    TBaseGrid::mouseMoveEvent(&move);
  }
  if (OnMouseMove) OnMouseMove(this, FMoveButtons, Shift, X, Y);
  // The base handling may have scrolled the grid sideways, so the kept left column is put back. A
  // column move is left out, since it needs that scrolling to reach its target.
  if (FNavigation->KeepHorizScroll() && left_down && GridState() != gsColMoving && LeftCol() != FOldKeepLeftCol &&
      FOldKeepLeftCol >= FixedCols())
    SetLeftCol(FOldKeepLeftCol);

  // Sizing events and the size hint.
  const bool col_sizing = GridState() == gsColSizing || FSizingFixed;
  const bool row_sizing = GridState() == gsRowSizing || FSizingFixedR;
  // The reported size is the size at the press plus the distance moved: a column 80 wide, pressed
  // at 200 with the mouse now at 215, gives 95.
  if (col_sizing && OnColumnSizing) {
    if (FSizingFixed)
      OnColumnSizing(this, 0, FSizeFixedX);
    else
      OnColumnSizing(this, Colclicked, Colclickedsize + X - Clickposx);
  }
  if (row_sizing && OnRowSizing) {
    if (FSizingFixedR)
      OnRowSizing(this, 0, FSizeFixedY);
    else
      OnRowSizing(this, Rowclicked, Rowclickedsize + Y - Clickposy);
  }
  if ((IsDesigning() || FHintShowSizing) && (col_sizing || row_sizing)) Show_Size_Hint();

  if (GridState() == gsNormal) Html_Hover(pos);
  if (FEnhRowColMove && (GridState() == gsColMoving || GridState() == gsRowMoving)) viewport()->update();

  if (!Same_Rect(Selection(), old_selection)) {
    const TGridRect sel = Normalised(Selection());
    DoSelectionChanged(sel.Left, sel.Top, sel.Right, sel.Bottom);
  }
}

// Hover row, cell scroll bar, hovered fixed cells, the hot cell of the
// list-view look and hovered cell buttons.
void TZadIrururOziz::Hover_Cells(int ACol, int ARow, const QPoint& pos) {
  if (HoverRow() && HoverRowIdx() != ARow) {
    const int old = HoverRowIdx();
    SetHoverRowIdx(ARow);
    for (int c = 0; c < ColCount(); ++c) {
      // Rows may have been removed since the last move, so the old index is checked before it is
      // repainted.
      if (old >= 0 && old < RowCount()) RepaintCell(c, old);
      RepaintCell(c, ARow);
    }
  }
  Cell_Scroll_Bar_Hover(ACol, ARow);
  const bool in_fixed = ACol <= FixedCols() || ARow <= FixedRows();
  if (FPaintLook.HoverFixedCells != hfNone && !FNoMouseLeave && (ACol != FHoverFixedX || ARow != FHoverFixedY)) {
    const int old_x = FHoverFixedX, old_y = FHoverFixedY;
    // The fields change before the repaints, so the old cell is drawn without the highlight and
    // the new one with it.
    FHoverFixedX = ACol;
    FHoverFixedY = ARow;
    if (old_x >= 0 && old_y >= 0 && (old_x <= FixedCols() || old_y <= FixedRows())) RepaintCell(old_x, old_y);
    if (in_fixed) RepaintCell(ACol, ARow);
  }
  if (Look() == glListView && (ACol != FHotFixedCell.x() || ARow != FHotFixedCell.y())) {
    const QPoint old = FHotFixedCell;
    FHotFixedCell = QPoint(ACol, ARow);
    if (old.x() >= 0 && old.y() >= 0 && (old.x() < FixedCols() || old.y() < FixedRows())) RepaintCell(old.x(), old.y());
    if (ACol < FixedCols() || ARow < FixedRows()) RepaintCell(ACol, ARow);
  }
  const QPoint base = BaseCell(RealColIndex(ACol), ARow);
  const int bc = DisplColIndex(base.x()), br = base.y();
  const bool on_button =
      GetButtonRect(bc, br).Contains(pos.x(), pos.y()) || GetExpandButtonRect(bc, br).Contains(pos.x(), pos.y());
  // (-1, -1) stands for no button. Comparing with the last value limits the repaints to moves that
  // enter or leave a button.
  const QPoint hover = on_button ? QPoint(bc, br) : QPoint(-1, -1);
  if (hover != FHoverButton) {
    const QPoint old = FHoverButton;
    FHoverButton = hover;
    if (old.x() >= 0) RepaintCell(old.x(), old.y());
    if (hover.x() >= 0) RepaintCell(hover.x(), hover.y());
  }
}

// The mouse within 2 pixels of a fixed column's right border (a fixed
// row's bottom border) may size that column (row).
bool TZadIrururOziz::Fixed_Border_Hot(const QPoint& pos, int ACol, int ARow) {
  (void)ACol, (void)ARow;
  // The last border within reach wins: a fixed column sized down to
  // nothing can still be pulled open again.
  auto hot = [](int at, int count, const std::function<int(int)>& far_edge, int& index) {
    bool found = false;
    for (int i = 0; i < count; ++i) {
      // The scan goes on after a match: with fixed columns ending at 50 and 50, the second sized
      // to nothing, a mouse at 51 gives index 1.
      if (std::abs(at - far_edge(i)) < 3) {
        index = i;
        found = true;
      }
    }
    return found;
  };
  int index = -1;
  if (FixedCols() > 0 && FMouseActions->SizeFixedCol() &&
      hot(
          pos.x(), FixedCols(), [this](int i) { return UnclippedCellRect(i, 0).Right; }, index)) {
    FSizeFixed = true;
    // Once a sizing runs, the index must stay with the border that was grabbed, even when the
    // mouse crosses another one.
    if (!FSizingFixed && !FSizingFixedR) FSizeFixedIndex = index;
  }
  if (FixedRows() > 0 && FMouseActions->SizeFixedRow() &&
      hot(
          pos.y(), FixedRows(), [this](int i) { return UnclippedCellRect(0, i).Bottom; }, index)) {
    FSizeFixedR = true;
    if (!FSizingFixed && !FSizingFixedR) FSizeFixedIndex = index;
  }
  if (FSizeFixed || FSizeFixedR) {
    Invokedchange = true;
    viewport()->setCursor(FSizeFixed ? Qt::SplitHCursor : Qt::SplitVCursor);
  }
  return FSizeFixed || FSizeFixedR;
}

void TZadIrururOziz::Draw_Sizing_Line(bool vertical, int at) {
  // Created at the first use and then kept; as a child of the viewport it is deleted along with
  // it.
  if (!FSizingLine) FSizingLine = new Sizing_Line(viewport());
  int extent = vertical ? viewport()->height() : viewport()->width();
  if (vertical) {
    int bottom = 0;
    for (int r = 0; r < RowCount() && bottom < extent; ++r) bottom += RowHeights(r);
    extent = std::max(extent, bottom);
    FSizingLine->setGeometry(at, 0, 1, extent);
  } else {
    FSizingLine->setGeometry(0, at, extent, 1);
  }
  FSizingLine->show();
  FSizingLine->raise();
}

// Relies on the flags left by the last mouse move, and returns false when no border was near. When
// both kinds are near, the column wins, so just one of the two sizing flags is set.
bool TZadIrururOziz::Press_Fixed_Sizing(const QPoint& pos) {
  if (!FSizeFixed && !FSizeFixedR) return false;
  FSizingFixed = FSizeFixed;
  FSizingFixedR = !FSizeFixed && FSizeFixedR;
  FSizeFixedX = pos.x();
  FSizeFixedY = pos.y();
  Draw_Sizing_Line(FSizingFixed, FSizingFixed ? pos.x() : pos.y());
  return true;
}

void TZadIrururOziz::Show_Size_Hint() {
  int value = 0, c = 0, r = 0;
  if (FSizingFixed || FSizingFixedR) {
    value = FSizingFixed ? FSizeFixedX : FSizeFixedY;
  } else if (GridState() == gsColSizing) {
    // Without a valid sizing index the last column, or below the last row, is taken.
    c = SizingIndex() >= 0 ? SizingIndex() : ColCount() - 1;
    value = ColWidths(c);
  } else {
    r = SizingIndex() >= 0 ? SizingIndex() : RowCount() - 1;
    value = RowHeights(r);
  }
  const bool columns = FSizingFixed || GridState() == gsColSizing;
  // A column 95 pixels wide shows as cw=<b>95</b>, and a row uses rh in the same way.
  FSizeHintText = (columns ? QStringLiteral("cw=<b>") : QStringLiteral("rh=<b>")) + QString::number(value) + "</b>";
  THTMLHintWindow* window = HTMLHintWindow();
  window->SetColor(FHintColor);
  // The hint opens at the top left corner of the sized column's header cell or the sized row's
  // first cell, as the index of the other axis stays 0.
  const TRect cell = UnclippedCellRect(c, r);
  const QPoint at = viewport()->mapToGlobal(QPoint(cell.Left, cell.Top));
  window->SetMaxWidth(200);
  TRect rect = window->CalcHintRect(200, FSizeHintText);
  rect = rect.Offset(at.x(), at.y());
  window->ActivateHintData(rect, FSizeHintText, this);
  // Tells Release_Mouse_Move that there is a hint window to hide.
  FScrollHintShow = true;
}

// ---- enhanced moves

void TZadIrururOziz::Enhanced_Move(const QPoint& pos, int ACol, int ARow) {
  if (OnStartBlockFocus) OnStartBlockFocus(this);
  bool allow = true;
  const bool columns = GridState() == gsColMoving;
  THeaderDragButton* button = MoveButton();
  if (columns && Movecell >= FixedCols()) {
    const int real = RealColIndex(Movecell);
    // The picture is made once, at the first call of a move, and reused until Release_Mouse_Move
    // deletes it. It ends near the last visible row, so a long column does not make a huge form.
    if (FDragDropSettings.ShowCells() && !MoveForm)
      MoveForm =
          SelectionToForm(TGridRect{Movecell, 0, Movecell, std::min(RowCount() - 1, TopRow() + VisibleRowCount())});
    button->SetCaption(GetFormattedCell(real, 0));
    button->resize(ColWidths(Movecell), RowHeights(0));
  } else if (!columns && Movecell >= FixedRows()) {
    if (FDragDropSettings.ShowCells() && !MoveForm)
      MoveForm =
          SelectionToForm(TGridRect{0, Movecell, std::min(ColCount() - 1, LeftCol() + VisibleColCount()), Movecell});
    button->SetCaption(GetFormattedCell(0, Movecell));
    button->resize(ACol >= 0 ? ColWidths(ACol) : ColWidths(0), RowHeights(Movecell));
  }
  // Taking off MoveOfsX and MoveOfsY keeps the picture at the same distance from the mouse
  // throughout the move.
  const QPoint at = viewport()->mapToGlobal(QPoint(pos.x() - MoveOfsX, pos.y() - MoveOfsY));
  if (MoveForm) {
    MoveForm->move(at);
    MoveForm->show();
    MoveForm->raise();
  } else {
    button->move(at);
  }

  if (columns) {
    TArrowWindow* down = ArrowWindow(arrDown);
    TArrowWindow* up = ArrowWindow(arrUp);
    if (ACol >= FixedCols()) {
      const TRect cell = CellRect(ACol, 0);
      // The arrows point at the edge where the column would land. With column 5 moving, they mark
      // the left edge over column 2 and the right edge over column 8.
      const int edge = (ACol < Movecell ? cell.Left : cell.Right) - 5;
      const QPoint top = viewport()->mapToGlobal(QPoint(edge, cell.Top - 8 - down->height()));
      const QPoint below = viewport()->mapToGlobal(QPoint(edge, cell.Bottom + 2));
      down->move(top);
      up->move(below);
      // An empty rectangle offers no edge to point at, so the arrows are hidden.
      const bool shown = !cell.Is_Empty();
      down->setVisible(shown);
      up->setVisible(shown);
    } else {
      down->hide();
      up->hide();
    }
    FMoveColInd = ACol;
    // A refusal changes only the cursor and FMoveAllowed; the arrows and the scrolling below go on
    // as before.
    if (OnColumnMoving) OnColumnMoving(this, ACol, allow);
    if (pos.x() < FixedWidth() && LeftCol() > FixedCols()) SetLeftCol(LeftCol() - 1);
    if (pos.x() > viewport()->width() && LeftCol() + VisibleColCount() < ColCount()) SetLeftCol(LeftCol() + 1);
  } else {
    TArrowWindow* left = ArrowWindow(arrLeft);
    TArrowWindow* right = ArrowWindow(arrRight);
    // The footer in the last row is no target for a moved row, so no arrows are shown over it.
    const bool footer_row =
        FloatingFooter().Visible() && FloatingFooter().FooterStyle() == fsFixedLastRow && ARow == RowCount() - 1;
    if (ARow >= FixedRows() && !footer_row) {
      const TRect cell = CellRect(0, ARow);
      const int y = (ARow < Movecell ? cell.Top : cell.Bottom) - 5;
      left->move(viewport()->mapToGlobal(QPoint(-10, y)));
      right->move(viewport()->mapToGlobal(QPoint(std::min(viewport()->width(), FixedWidth() + 1), y)));
      const bool shown = !cell.Is_Empty();
      left->setVisible(shown);
      right->setVisible(shown);
    } else {
      left->hide();
      right->hide();
    }
    FMoveRowInd = ARow;
    if (OnRowMoving) OnRowMoving(this, ARow, allow);
    if (pos.y() < FixedHeight() && TopRow() > FixedRows()) SetTopRow(TopRow() - 1);
    if (pos.y() > viewport()->height() && TopRow() + VisibleRowCount() < RowCount()) SetTopRow(TopRow() + 1);
  }
  // The caption button stands in whenever there is no picture of the cells to show.
  if (!FDragDropSettings.ShowCells() || !MoveForm) {
    button->setEnabled(true);
    button->show();
    button->raise();
  }
  const QCursor cursor(allow ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
  // Qt keeps override cursors on a stack. The first call pushes one and later calls replace it, so
  // the single restore in Release_Mouse_Move brings the old cursor back.
  if (FMoveCursor)
    QGuiApplication::changeOverrideCursor(cursor);
  else
    QGuiApplication::setOverrideCursor(cursor);
  FMoveCursor = true;
  FMoveAllowed = allow;
}

// ---- the release

void TZadIrururOziz::Release_Mouse_Move(const QPoint& pos) {
  // The platform sizes live while the mouse moves; the end of a user sizing
  // (proportional sizing, the end events, the width hook) runs once, here.
  if (GridState() == gsColSizing && SizingIndex() >= 0 && ColWidths(SizingIndex()) != FPressWidth) {
    // The column, its width at the press and the ColSized flag have to be in place before
    // ColWidthsChanged runs.
    Colclicked = SizingIndex();
    Colclickedsize = FPressWidth;
    ColSized = true;
    ColWidthsChanged();
  }
  if (GridState() == gsRowSizing && SizingIndex() >= 0) {
    if (Rowclicked != SizingIndex()) Rowclickedsize = 0;
    Rowclicked = SizingIndex();
    Rowsized = true;
    RowHeightsChanged();
  }
  if (FSizingFixed || FSizingFixedR) {
    if (FSizingLine) FSizingLine->hide();
    const int index = FSizeFixedIndex;
    if (index >= 0) {
      if (FSizingFixed) {
        // The new width runs from the column's own left edge to the release, with a minimum of 1:
        // for an edge at 50, a release at 130 gives 80 and one at 30 gives 1.
        SetColWidths(index, std::max(1, pos.x() - UnclippedCellRect(index, 0).Left));
        if (OnEndColumnSize) OnEndColumnSize(this, index);
        int width = ColWidths(index);
        // The handler can correct the width through the reference, and the column is set again
        // only if it did.
        if (OnUpdateColumnSize) OnUpdateColumnSize(this, index, width);
        if (width != ColWidths(index)) SetColWidths(index, width);
      } else {
        SetRowHeights(index, std::max(1, pos.y() - UnclippedCellRect(0, index).Top));
        if (OnEndRowSize) OnEndRowSize(this, index);
      }
    }
    FSizingFixed = FSizingFixedR = false;
  }
  if (FScrollHintShow) {
    if (FHTMLHintWindow) FHTMLHintWindow->hide();
    FScrollHintShow = false;
  }
  // FMoveCursor is set only by Enhanced_Move, so the cursor is restored, the arrows are hidden and
  // OnEndBlockFocus is raised only after an enhanced move.
  if (FMoveCursor) {
    QGuiApplication::restoreOverrideCursor();
    FMoveCursor = false;
    if (FMoveButton) {
      FMoveButton->setEnabled(false);
      FMoveButton->hide();
    }
    for (TArrowDirection dir : {arrUp, arrDown, arrLeft, arrRight}) ArrowWindow(dir)->hide();
    if (OnEndBlockFocus) OnEndBlockFocus(this);
  }
  // Enhanced_Move makes a picture only when MoveForm is empty, so this one has to go for the next
  // move to get its own.
  if (MoveForm) delete MoveForm.data();
  FMoveAnnounced = false;
  FMoveColInd = FMoveRowInd = -1;
}

// ---- dragging out

bool TZadIrururOziz::Ole_Drag_Start(int ACol, int ARow, const QPoint& pos) {
  // A drag starts once the mouse is more than 3 pixels from the press on either axis. False lets
  // HandleMouseMove go on as usual; true comes only after a complete drag, cancelled or not.
  const bool moved = std::abs(pos.x() - Clickposx) > 3 || std::abs(pos.y() - Clickposy) > 3;
  if (!Left_Button_Down() || !moved || !FDragDropSettings.OleDropSource() || GridState() == gsColSizing || FOnResizer)
    return false;
  // Cleared before anything below can refuse, so one press tries to start a drag only once.
  FSelectionClick = false;
  int press_col = -1, press_row = -1;
  // The dragged cell is the one under the press, because the mouse may have left it by now.
  MouseToCell(Clickposx, Clickposy, press_col, press_row);
  if (press_col < 0 || press_row < 0) return false;
  const int real = RealColIndex(press_col);
  const bool column_drag = press_row < FixedRows() && FDragDropSettings.OleColumnDragDrop();
  bool allow = !(FDragDropSettings.OleColumnsOnly() && press_row >= FixedRows());
  if (allow && OnOleDrag) OnOleDrag(this, press_row, real, GetFormattedCell(real, press_row), allow);
  if (!allow) {
    // A refused drag carries on as an ordinary range selection.
    if (GridState() == gsNormal) SetGridState(gsSelecting);
    return false;
  }
  (void)ACol, (void)ARow;
  std::unique_ptr<TZSGDropSource> source = CreateDragSource();
  if (OnOleDragStart) OnOleDragStart(this, press_row, real);
  if (OnStartBlockFocus) OnStartBlockFocus(this);

  if (FDragDropSettings.ShowCells() && !MoveForm) {
    const TGridRect sel = Normalised(Selection());
    const int last_row = std::min(RowCount() - 1, TopRow() + VisibleRowCount());
    const int last_col = std::min(ColCount() - 1, LeftCol() + VisibleColCount());
    // Only the part of the selection in view is pictured, which keeps the form small for a large
    // selection.
    const TGridRect shown = column_drag ? TGridRect{press_col, 0, press_col, last_row}
                                        : TGridRect{std::max(sel.Left, LeftCol()), std::max(sel.Top, TopRow()),
                                                    std::min(sel.Right, last_col), std::min(sel.Bottom, last_row)};
    if (QWidget* form = SelectionToForm(shown)) {
      const QPixmap picture = form->grab();
      // The hot spot is held inside the picture, which may be smaller than the offset of the
      // press. The form itself is needed only for the grab and is deleted right after it.
      source->SetDragPixmap(picture,
                            QPoint(std::min(MoveOfsX, picture.width() - 1), std::min(MoveOfsY, picture.height() - 1)));
      delete form;
    }
  }
  int effect = DROPEFFECT_NONE;
  // The drag takes over the mouse from here, so the grid's own selecting ends first.
  SetGridState(gsNormal);
  if (column_drag) {
    if (!FDragDropSettings.ShowCells()) {
      THeaderDragButton* button = MoveButton();
      button->SetCaption(GetFormattedCell(real, 0));
      button->resize(ColWidths(press_col), RowHeights(0));
      source->SetDragPixmap(button->grab(), QPoint(MoveOfsX, MoveOfsY));
    }
    const int result = BeginColumnDrag(*source, real, DROPEFFECT_COPY | DROPEFFECT_MOVE, effect);
    if (result != DRAGDROP_S_CANCEL && OnOleDragStop) OnOleDragStop(this, effect);
    if (FMoveButton) FMoveButton->hide();
    ArrowWindow(arrUp)->hide();
    ArrowWindow(arrDown)->hide();
  } else {
    // Kept now, because a drop onto this grid may change the selection before the source cells are
    // cleared below.
    FDropSelection = Normalised(Selection());
    // A rectangle of -1 holds no cell, so unless a drop fills it in, nothing is spared from the
    // clearing.
    FOwnDropRect = TGridRect{-1, -1, -1, -1};
    // The text carries every selected row with disjunct rows (the move
    // removes them all); a cell block carries one rectangle, so it goes
    // only when the selected rows are the rectangle's.
    std::optional<QByteArray> stream;
    // An unset stream means that the drag offers text only. It is reset when saving throws, so a
    // half-written block is not offered.
    if (FNavigation->AllowFmtClipboard() && !Selected_Rows_Apart(*this, FDropSelection)) {
      stream = QByteArray();
      try {
        SaveRectToBinStream(FDropSelection, *stream);
      } catch (const VAzaZeriVader&) {
        // Cells beyond the format's 16-bit indexes are dragged as text only.
        stream.reset();
      }
    }
    QString text = SelectedText();
    // A last row of one empty cell would read as a final line break, and a
    // drop would count one row less: a line break after it keeps it.
    if (text.endsWith(QLatin1String("\r\n"))) text += QLatin1String("\r\n");
    // The rich text holds just the pressed cell, unlike the plain text, which covers the
    // selection.
    const QString rich = As_Rich_Text(GetCellEx(real, press_row));
    // The drop target tells its own cells by this while the drag runs.
    int result = DRAGDROP_S_CANCEL;
    {
      // The flag goes back to its former value at the end of this block, even on an exception, and
      // so before any source cells are removed.
      const QScopedValueRollback dragging(FDraggingCellsOut, true);
      result = BeginTextDrag(*source, text, rich, effect, DROPEFFECT_COPY | DROPEFFECT_MOVE, stream);
    }
    if (result != DRAGDROP_S_CANCEL) {
      // Only a move takes the source away; a copy, or the OleCopyAlways setting, leaves the cells
      // as they were.
      if (effect == DROPEFFECT_MOVE && !FDragDropSettings.OleCopyAlways()) {
        // With disjunct rows the selected rows went, not the rectangle.
        const bool disjunct = FMouseActions->DisjunctRowSelect();
        if (FDragDropSettings.OleRemoveRows() && (Options() & goRowSelect)) {
          if (disjunct)
            RemoveSelectedRows();
          else
            ClearAndRemoveRows(FDropSelection.Top, FDropSelection.Bottom - FDropSelection.Top + 1);
        } else {
          // The dragged cells of the selected rows (with disjunct rows, found
          // again: a drop onto this grid may have put rows in) or of the
          // dragged rectangle are cleared; a move within this grid keeps
          // the cells its drop wrote.
          const TGridRect& kept = FOwnDropRect;
          auto clear = [this, &kept](int r) {
            // Columns are converted one at a time, since neighbours on screen need not be
            // neighbours in the data. A block moved from rows 2 to 4 down to rows 4 to 6 in the
            // same columns clears rows 2 and 3 and keeps row 4.
            for (int c = FDropSelection.Left; c <= FDropSelection.Right; ++c)
              if (!(c >= kept.Left && c <= kept.Right && r >= kept.Top && r <= kept.Bottom))
                ClearRect(RealColIndex(c), r, RealColIndex(c), r);
          };
          if (disjunct) {
            for (int r = FixedRows(); r < RowCount(); ++r)
              if (RowSelect(Row_Select_Key(r))) clear(r);
          } else {
            for (int r = FDropSelection.Top; r <= FDropSelection.Bottom; ++r) clear(r);
          }
        }
      }
      if (OnOleDragStop) OnOleDragStop(this, effect);
    }
  }
  // Reached after a cancelled drag too, so the OnStartBlockFocus raised above gets its
  // counterpart.
  if (OnEndBlockFocus) OnEndBlockFocus(this);
  return true;
}

// ---- the mouse leaving

void TZadIrururOziz::ResetFixedCellHighlight() {
  FSizeFixed = FSizeFixedR = false;
  // Unlike Mouse_Leave_Move, this drops the highlight even while FNoMouseLeave is set, and ends
  // that hold as well.
  FNoMouseLeave = false;
  if (FPaintLook.HoverFixedCells != hfNone) {
    const int x = FHoverFixedX, y = FHoverFixedY;
    FHoverFixedX = FHoverFixedY = -1;
    if (x >= 0 && y >= 0) RepaintCell(x, y);
  }
}

void TZadIrururOziz::Mouse_Leave_Move() {
  // With the mouse gone, a later press must not act on a mode or border found at the old position.
  FMouseSelectMode = msNormal;
  FSizeFixed = FSizeFixedR = false;
  // FNoMouseLeave holds the highlight where it is; while it is set, Hover_Cells does not move it
  // either.
  if (!FNoMouseLeave && FHoverFixedX >= 0 && FHoverFixedY >= 0) {
    const int x = FHoverFixedX, y = FHoverFixedY;
    FHoverFixedX = FHoverFixedY = -1;
    RepaintCell(x, y);
  }
  if (Look() == glListView && FHotFixedCell.x() >= 0) {
    const QPoint old = FHotFixedCell;
    FHotFixedCell = QPoint(-1, -1);
    RepaintCell(old.x(), old.y());
  }
  if (HoverRow() && HoverRowIdx() >= 0) {
    const int old = HoverRowIdx();
    SetHoverRowIdx(-1);
    // The hovered row may have been removed meanwhile, so nothing is repainted for an index past
    // the end.
    if (old < RowCount())
      for (int c = 0; c < ColCount(); ++c) RepaintCell(c, old);
  }
}
