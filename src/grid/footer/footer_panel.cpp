/*
 * Draws the footer strip and turns mouse events on it into the grid's hint and click events. An
 * event filter on the grid's viewport drives it: a resize puts the strip back in place, and a
 * paint of the cells schedules a paint here. Positions are worked out left to right, fixed columns
 * first and then those from the left column on, and flipped for right-to-left grids at the end.
 * Painting, width and hit testing must keep to that same walk, or a click would report another
 * column than the one drawn.
 */
#include "grid/footer/footer_panel.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "controls/canvas.h"
#include "grid/core/floating_footer.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid/filter/filter_drop_lists.h"
#include "grid/footer/footer_template.h"

namespace {

constexpr TColor Grey = 0x808080;
constexpr TColor White = 0xFFFFFF;

}  // namespace

TFooterPanel::TFooterPanel(TZadIrururOziz* AGrid) : QWidget(AGrid), FGrid(AGrid) {
  // Without tracking, move events come only while a button is held, and a hint would not close
  // when the mouse changes column.
  setMouseTracking(true);
  setAutoFillBackground(false);
  // Qt no longer clears the background, so Paint has to cover the whole panel itself; Fill_Outside
  // exists for the part beyond the columns.
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(0, 0);
  hide();
  // The panel follows the cell area's size, and paints again whenever the
  // cells do (scrolling, column widths, edits).
  FGrid->viewport()->installEventFilter(this);
}

bool TFooterPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FGrid->viewport()) {
    if (event->type() == QEvent::Resize) Place();
    // update() merely schedules a paint, so nothing is drawn inside the viewport's own paint
    // event.
    if (event->type() == QEvent::Paint && isVisible()) update();
  }
  return QWidget::eventFilter(watched, event);
}

void TFooterPanel::Place() {
  const TFloatingFooter& footer = FGrid->FloatingFooter();
  const QRect cells = FGrid->viewport()->geometry();
  const int height = footer.Visible() ? std::max(0, footer.Height() - 1) : 0;
  // QRect::bottom() is the last row inside, hence the 1 added. With cells from 0 to 199, a search
  // panel of 30 and a footer height of 21, bottom is 170 and the panel covers 150 to 169.
  const int bottom = cells.bottom() + 1 - FGrid->SearchPanelHeight();
  setGeometry(cells.left(), bottom - height, cells.width(), height);
  raise();
}

// ---- geometry

int TFooterPanel::FooterWidth() const {
  int w = 0;
  for (int c = 0; c < FGrid->FixedCols() && c < FGrid->ColCount(); ++c) w += FGrid->ColWidths(c);
  // Starting at the larger of the two keeps fixed columns from being counted twice. With one fixed
  // column and left column 4, columns 1 to 3 are scrolled away and add nothing.
  for (int c = std::max(FGrid->LeftCol(), FGrid->FixedCols()); c < FGrid->ColCount(); ++c) w += FGrid->ColWidths(c);
  return w;
}

TRect TFooterPanel::Mirrored(const TRect& R) const {
  if (!FGrid->isRightToLeft()) return R;
  const int cw = width();
  // Left and right swap roles: in a panel 300 wide, 10 to 60 becomes 240 to 290.
  return {cw - R.Right, R.Top, cw - R.Left, R.Bottom};
}

TRect TFooterPanel::FooterArea() const {
  const int w = std::min(FooterWidth(), width());
  return Mirrored(TRect{0, 0, w, height()});
}

int TFooterPanel::ColumnAt(int X) const {
  // A single pixel is mirrored with one less than the width, so in a panel of 300 pixel 299
  // becomes 0.
  if (FGrid->isRightToLeft()) X = width() - 1 - X;
  if (X < 0) return -1;
  int sum = 0;
  for (int c = 0; c < FGrid->FixedCols() && c < FGrid->ColCount(); ++c) {
    sum += FGrid->ColWidths(c);
    // The right edge belongs to the next column: with a first column 50 wide, x 49 is column 0 and
    // x 50 is the one after.
    if (X < sum) return c;
  }
  for (int c = std::max(FGrid->LeftCol(), FGrid->FixedCols()); c < FGrid->ColCount(); ++c) {
    sum += FGrid->ColWidths(c);
    if (X < sum) return c;
  }
  return -1;
}

bool TFooterPanel::Light_Edges() const {
  const TGridLook look = FGrid->Look();
  return (look == glSoft || look == glDUD || look == glXP || look == glListView) && !FGrid->Flat();
}

// ---- painting

void TFooterPanel::paintEvent(QPaintEvent*) {
  FGrid->Footer_Catch_Up();
  QPainter painter(this);
  TCanvas canvas(painter);
  canvas.Font = FGrid->GridFont();
  Paint(canvas);
}

void TFooterPanel::Fill_Outside(TCanvas& Canvas, const TRect& Area) {
  Canvas.Pen.Style = TPenStyle::psSolid;
  Canvas.Brush.Style = TBrushStyle::bsSolid;
  Canvas.Brush.Color = FGrid->Color();
  const TRect all{0, 0, width(), height()};
  // The area touches the panel's left edge normally and its right edge in right-to-left mode, so
  // at most one of these two strips has any width.
  if (Area.Left > 0) Canvas.Fill_Rect(TRect{0, 0, Area.Left, all.Bottom});
  if (Area.Right < all.Right) Canvas.Fill_Rect(TRect{Area.Right, 0, all.Right, all.Bottom});
}

void TFooterPanel::Paint(TCanvas& Canvas) {
  TFloatingFooter& footer = FGrid->FloatingFooter();
  const TRect area = FooterArea();
  // Length of the border line drawn at the end; custom painting widens it to the whole panel.
  int painted_width = std::min(FooterWidth(), width());
  Canvas.Pen.Style = TPenStyle::psSolid;
  Canvas.Brush.Style = TBrushStyle::bsSolid;
  switch (footer.FooterStyle()) {
    case fsFixedLastRow:
      Canvas.Brush.Color = footer.Color();
      Canvas.Pen.Color = footer.Color();
      Canvas.Fill_Rect(area);
      Fill_Outside(Canvas, area);
      Paint_Column_Lines(Canvas, area);
      Paint_Last_Row(Canvas, area);
      break;
    case fsColumnPreview: {
      Paint_Preview_Frame(Canvas, area);
      const int c = footer.Column();
      const int r = FGrid->Row();
      if (c >= 0 && c < FGrid->ColCount() && r >= 0 && r < FGrid->RowCount()) {
        // The preview is no selection: its text keeps a readable colour.
        const TColor selection_text = FGrid->FSelectionTextColor;
        FGrid->FSelectionTextColor = clBlack;
        if (FGrid->OnFooterPaint)
          FGrid->OnFooterPaint(this, c, Canvas, area);
        else
          FGrid->PaintFooterCell(Canvas, c, r, area, 0);
        // The colour is a field of the grid borrowed for this one cell. Leaving the block before
        // this line would turn the grid's selected text black.
        FGrid->FSelectionTextColor = selection_text;
      }
      Fill_Outside(Canvas, area);
      break;
    }
    case fsCustomPreview: {
      Paint_Preview_Frame(Canvas, area);
      const int r = FGrid->Row();
      // At design time the raw template shows. Otherwise each numbered tag becomes text of the
      // current row: "Sum <#2>" gives "Sum 15" when column 2 yields "15".
      const QString text =
          FGrid->IsDesigning()
              ? footer.CustomTemplate()
              : ExpandFooterTemplate(footer.CustomTemplate(), [this, r](int n) { return FGrid->FooterCellText(n, r); });
      THtmlDrawParams params;
      params.Images = &FGrid->FPaintLook.CellImageList;
      params.PictureCache = &FGrid->FImageCache;
      params.Pictures = FGrid->FPictureContainer;
      params.URLColor = FGrid->URLColor();
      params.WordWrap = !FGrid->FPaintLook.EnhTextSize;
      params.ShadowColor = Grey;
      params.WindowHandle = this;
      params.BiDiMode = FGrid->isRightToLeft() ? bdRightToLeft : bdLeftToRight;
      THtmlDrawResult result;
      Canvas.Font_Color = FGrid->FontColor();
      Canvas.Brush.Style = TBrushStyle::bsClear;
      DrawHtmlText(Canvas, text, TRect{area.Left, area.Top + 2, area.Right, area.Bottom}, params, result);
      Canvas.Brush.Style = TBrushStyle::bsSolid;
      Fill_Outside(Canvas, area);
      break;
    }
    case fsCustomPaint:
      painted_width = width();
      Canvas.Brush.Color = FGrid->Color();
      // The whole panel is filled first, so it is still covered when no handler is set.
      Canvas.Fill_Rect(TRect{0, 0, width(), height()});
      if (FGrid->OnFooterPaint) FGrid->OnFooterPaint(this, footer.Column(), Canvas, TRect{0, 0, width(), height()});
      break;
  }
  // Drawn last, since the fills above would cover it.
  if (footer.BorderColor() != clNone) {
    Canvas.Pen.Style = TPenStyle::psSolid;
    Canvas.Pen.Width = 1;
    Canvas.Pen.Color = footer.BorderColor();
    const TRect line = Mirrored(TRect{0, 0, painted_width, 1});
    Canvas.Move_To(line.Left, 0);
    Canvas.Line_To(line.Right, 0);
  }
}

void TFooterPanel::Paint_Preview_Frame(TCanvas& Canvas, const TRect& Area) {
  Canvas.Brush.Color = FGrid->FloatingFooter().Color();
  Canvas.Fill_Rect(Area);
  if (Area.Is_Empty()) return;
  Canvas.Pen.Style = TPenStyle::psSolid;
  Canvas.Pen.Width = 1;
  Canvas.Pen.Color = Grey;
  // Right and bottom are exclusive, so the last pixels lie one before them. Grey goes first and
  // white second, which makes the shared bottom left corner white.
  Canvas.Move_To(Area.Left, Area.Bottom - 1);
  Canvas.Line_To(Area.Right - 1, Area.Bottom - 1);
  Canvas.Line_To(Area.Right - 1, Area.Top - 1);
  Canvas.Pen.Color = White;
  Canvas.Move_To(Area.Left, Area.Bottom - 1);
  Canvas.Line_To(Area.Left, Area.Top);
  Canvas.Line_To(Area.Right - 1, Area.Top);
}

// The column lines, worked out left to right and mirrored in right-to-left
// mode.
void TFooterPanel::Paint_Column_Lines(TCanvas& Canvas, const TRect&) {
  const TGridOptions options = FGrid->Options();
  const bool fixed_vert = options & goFixedVertLine, fixed_horz = options & goFixedHorzLine;
  const bool light = fixed_vert && Light_Edges();
  const int h = height();
  Canvas.Pen.Style = TPenStyle::psSolid;
  Canvas.Pen.Width = 1;
  auto vline = [&](int x, TColor colour) {
    // The line is mirrored as a strip one pixel wide, so in a panel of 300 x 49 lands on 250.
    const TRect at = Mirrored(TRect{x, 0, x + 1, h});
    Canvas.Pen.Color = colour;
    Canvas.Move_To(at.Left, h);
    Canvas.Line_To(at.Left, -1);
  };
  auto hline = [&](int from, int to, TColor colour) {
    if (to <= from) return;
    const TRect at = Mirrored(TRect{from, 0, to, 1});
    Canvas.Pen.Color = colour;
    Canvas.Move_To(at.Left, 0);
    Canvas.Line_To(at.Right, 0);
  };
  int x = 0;
  auto column = [&](int c, bool fixed) {
    // A first column 50 wide gets its white edge at 0, its top line from 0 up to 49 and its right
    // line at 49. x then stands at 50 and carries on from the fixed into the scrolling columns.
    const int start = x;
    if (light) vline(x, White);
    x += FGrid->ColWidths(c);
    if (fixed_horz) hline(start, x - 1, FGrid->GridLineColor());
    if (fixed_vert) vline(x - 1, fixed || FGrid->Look() == glVista ? FGrid->GridLineColor() : Grey);
  };
  for (int c = 0; c < FGrid->FixedCols() && c < FGrid->ColCount(); ++c) column(c, true);
  for (int c = std::max(FGrid->LeftCol(), FGrid->FixedCols()); c < FGrid->ColCount(); ++c) column(c, false);
}

void TFooterPanel::Paint_Last_Row(TCanvas& Canvas, const TRect&) {
  const int r = FGrid->RowCount() - 1;
  const TGridOptions options = FGrid->Options();
  const bool fixed_horz = options & goFixedHorzLine;
  const int top = fixed_horz ? 1 : 0;
  // Moves the cell's left side past the white edge drawn by Paint_Column_Lines; top does the same
  // for the horizontal line.
  const int indent = fixed_horz && Light_Edges() ? 1 : 0;
  const int h = height();
  int left = 0;
  auto cell_rect = [&](int c) {
    const int real = FGrid->RealColIndex(c);
    // The last pixel is left to the column line. A cell 50 wide at 0 ends at 49, and merged with a
    // next column of 60 it ends at 109.
    int right = left + FGrid->ColWidths(c) - 1;
    if (FGrid->IsMergedCell(real, r) && !FGrid->Is_Shown_Covered(c, r)) {
      const QPoint span = FGrid->Shown_Span(c, r);
      for (int k = 1; k <= span.x() && c + k < FGrid->ColCount(); ++k) right += FGrid->ColWidths(c + k);
    }
    return TRect{left + indent, top, right, h};
  };
  // Moves past the whole block, to 110 in that merged case, which is why covered cells are
  // normally skipped without adding their width.
  auto next = [&](const TRect& cell) { left = cell.Right + 1; };
  const int fixed_cols = std::min(FGrid->FixedCols(), FGrid->ColCount());
  for (int c = 0; c < fixed_cols; ++c) {
    if (FGrid->Is_Shown_Covered(c, r)) continue;
    const TRect cell = cell_rect(c);
    FGrid->PaintFooterCell(Canvas, c, r, Mirrored(cell), gdFixed);
    next(cell);
  }
  for (int c = std::max(FGrid->LeftCol(), FGrid->FixedCols()); c < FGrid->ColCount(); ++c) {
    // A covered cell is painted with its block; one whose block starts
    // left of the view keeps its place empty.
    if (FGrid->Is_Shown_Covered(c, r)) {
      // No cell of this block was painted in this loop, so its width has to be added here or the
      // columns after it would shift left.
      if (FGrid->Shown_Block(c, r).Left < std::max(FGrid->LeftCol(), FGrid->FixedCols())) left += FGrid->ColWidths(c);
      continue;
    }
    const int real = FGrid->RealColIndex(c);
    const TRect cell = cell_rect(c);
    const TRect at = Mirrored(cell);
    if (FGrid->OnGetCellColor) {
      TCanvas::Brush_State brush;
      // clNone marks that the handler chose no colour, and then the footer's own fill stays.
      brush.Color = clNone;
      QFont font = Canvas.Font;
      TColor font_colour = Canvas.Font_Color;
      FGrid->OnGetCellColor(FGrid, r, real, gdFixed, brush, font, font_colour);
      if (brush.Color != clNone) {
        Canvas.Brush.Color = brush.Color;
        Canvas.Fill_Rect(at);
      }
    }
    if (FGrid->HasCellProperties(real, r)) {
      // Painted after the handler's colour, so a cell's own colour wins. The object is fetched
      // only once the cell is known to have properties.
      const TColor own = FGrid->Store().Object(real, r)->BrushColor();
      if (own != clNone) {
        Canvas.Brush.Color = own;
        Canvas.Fill_Rect(at);
      }
    }
    // The handler replaces the standard painting of scrolling columns; fixed ones never reach it.
    // It gets the shown column number, while OnGetCellColor above gets the real one.
    if (FGrid->OnFooterPaint)
      FGrid->OnFooterPaint(this, c, Canvas, at);
    else
      FGrid->PaintFooterCell(Canvas, c, r, at, gdFixed);
    next(cell);
  }
}

// ---- hints and clicks

int TFooterPanel::Column_At_Event(QPoint Pos) const { return ColumnAt(Pos.x()); }

void TFooterPanel::mouseMoveEvent(QMouseEvent* event) {
  const int c = Column_At_Event(event->position().toPoint());
  // Acts only after a hint was asked for. Reaching another column hides the tip, and the next one
  // comes with Qt's next ToolTip event.
  if (FLastHintX != -1 && c != FLastHintX) {
    QToolTip::hideText();
    FLastHintX = c;
  }
  QWidget::mouseMoveEvent(event);
}

void TFooterPanel::leaveEvent(QEvent* event) {
  FLastHintX = -1;
  QWidget::leaveEvent(event);
}

bool TFooterPanel::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  auto* help = static_cast<QHelpEvent*>(event);
  const int c = Column_At_Event(help->pos());
  QString hint;
  // The footer stands for the last row, so the handler is asked for that row's hint.
  if (c >= 0 && FGrid->OnGridHint) FGrid->OnGridHint(FGrid, FGrid->RowCount() - 1, c, hint);
  const bool show = FGrid->FloatingFooter().ShowHint();
  // The column is remembered even when the hint is empty; -1 means hints are off or no column was
  // hit.
  FLastHintX = show ? c : -1;
  if (show && !hint.isEmpty())
    QToolTip::showText(help->globalPos(), hint, this);
  else
    QToolTip::hideText();
  return true;
}

// The footer takes no focus, so an open header filter list would keep it and
// stay over the cells: a press here closes it as one on the cells does.
void TFooterPanel::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  if (TDropList* list = FGrid->FilterDropList(); list->isVisible()) {
    // Hidden before OnCancel runs, so the handler finds the list already closed.
    list->hide();
    if (list->OnCancel) list->OnCancel();
  }
  if (TDropCheckList* list = FGrid->FilterDropCheckList(); list->isVisible()) {
    list->hide();
    if (list->OnCancel) list->OnCancel();
  }
}

void TFooterPanel::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  // OnClick comes first and fires anywhere on the panel; OnClickCell follows only over a column,
  // with the last row as its row.
  if (FGrid->OnClick) FGrid->OnClick(FGrid);
  const int c = Column_At_Event(event->position().toPoint());
  if (c >= 0 && FGrid->OnClickCell) FGrid->OnClickCell(FGrid, FGrid->RowCount() - 1, c);
}
