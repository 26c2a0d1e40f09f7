// Fitting columns and rows to their contents, stretching the columns over
// the control and sizing the control to its cells (TZadIrururOziz).
#include <QFontMetrics>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "grid/core/zad_irurur_oziz.h"
#include "grid/edit/zad_inplace_edit.h"
#include "grid/store/text_helpers.h"

using grid_text::ClampToLimits;

// Takes a real column index. A hidden column has no display index, so its width is read from
// FAllColWidths; a shown one is looked up by its display index. An index out of range gives 0.
int TZadIrururOziz::GetAllColWidths(int i) const {
  if (i < 0 || i >= TotalColCount()) return 0;
  if (i < Column_Flags && !FVisibleCol[size_t(i)]) return FAllColWidths[size_t(i)];
  return ColWidths(const_cast<TZadIrururOziz*>(this)->DisplColIndex(i));
}

void TZadIrururOziz::SetAllColWidths(int i, int Value) {
  if (i < 0 || i >= TotalColCount()) return;
  // The test against Column_Flags comes first because it guards the index into FVisibleCol;
  // columns beyond it count as shown. A hidden column's width is held in 16 bits, so 40000 is
  // stored as 32767 and a negative value as 0.
  if (i < Column_Flags && !FVisibleCol[size_t(i)])
    FAllColWidths[size_t(i)] = int16_t(std::clamp(Value, 0, 32767));
  else
    SetColWidths(DisplColIndex(i), Value);
}

void TZadIrururOziz::DoUpdateColumnSize(Real_Col ACol, int& AWidth) {
  if (OnUpdateColumnSize) OnUpdateColumnSize(this, Display_Col_Of(ACol), AWidth);
}

// The handler gets the display column and may change AWidth, which comes back to the caller by
// reference.
void TZadIrururOziz::DoUpdateColumnSizeAuto(Real_Col ACol, int& AWidth) {
  if (OnUpdateColumnSize) OnUpdateColumnSize(this, Display_Col_Of(ACol), AWidth);
}

// FitRowHeight passes its padding as Extra and uses only the y part of the result; here the
// padding has no effect on it.
QPoint TZadIrururOziz::GetCellGraphicRowExtent(int ACol, int ARow, int Extra) {
  (void)Extra;
  return GetCellGraphicSize(ACol, ARow);
}

// ---- columns

void TZadIrururOziz::FitColumnWidth(int ACol, bool GrowOnly) {
  if (ACol < 0 || ACol >= ColCount()) return;
  // ACol is a display column, while the cell queries below take the real one. Both are needed,
  // since the filter test and the width calls stay with ACol.
  const Real_Col store = Real_Col_Of(ACol);
  const int real = store.Index;
  // The starting range is all rows. arNormal leaves out the fixed rows and the footers, arFixed
  // keeps only the fixed rows at the top.
  int first = 0, last = RowCount() - 1;
  if (FColumnSizeRows == arNormal) {
    first = FixedRows();
    last = RowCount() - FFixedFooters - 1;
  } else if (FColumnSizeRows == arFixed) {
    last = FixedRows() - 1;
  }
  const int lines = 2 * (GridLineWidth() + 1);
  int widest = 0;
  for (int r = first; r <= last; ++r) {
    // The text of a cell merged across columns has more than this column to spread over, so it
    // must not widen this one alone.
    if (IsXMergedCell(real, r)) continue;
    int need = GetCellGraphicSize(real, r).x() + GetCellTextSize(real, r, false, false).width();
    if (FControlLook.DropDownAlwaysVisible() && DoHasComboBox(real, r)) need += 16;
    if (FFilterDropDownAuto && r == FPaintLook.FilterDropDownRow && DoGetColumnFilter(ACol)) need += 12;
    // The sort column is kept as a store column: a hidden column to the
    // left would otherwise give the glyph's room to its neighbour.
    if (ShowsSortGlyph(ACol, r) && store == Real_Col(FSortSettings.Column)) need += 10;
    // A graphic that fills the cell replaces the sum so far, text and buttons included. The lines
    // taken off here are added again to the final width: with a graphic of 50, lines of 4 and an
    // offset of 2, need is 44 and the column becomes the margin plus 48.
    if (const TCellGraphic* graphic = GetCellGraphic(real, r); graphic && graphic->CellHAlign == haFull)
      need = GetCellGraphicSize(real, r).x() - (lines + FXYOffset.x());
    widest = std::max(widest, need);
  }
  int width = HorzCellMargin() + widest + lines;
  // Under GrowOnly a column that is wide enough returns before the event, so the handler hears
  // only of widths about to be set.
  if (GrowOnly && ColWidths(ACol) >= width) return;
  DoUpdateColumnSizeAuto(store, width);
  // The limits are applied after the handler, so a width it chose is held to them too.
  SetColWidths(ACol, ClampToLimits(width, FMinColWidth, FMaxColWidth));
}

// Padding goes on top of whatever width the fit left, even one that grow-only did not touch, and
// the limits are then applied again.
void TZadIrururOziz::AutoSizeCol(int ACol, int Padding) {
  FitColumnWidth(ACol, FSizeGrowOnly);
  if (Padding != 0 && ACol >= 0 && ACol < ColCount())
    SetColWidths(ACol, ClampToLimits(ColWidths(ACol) + Padding, FMinColWidth, FMaxColWidth));
}

void TZadIrururOziz::AutoSizeColumns(bool DoFixedCols, int Padding) {
  const int first = DoFixedCols ? 0 : FixedCols();
  const int last = DoFixedCols ? ColCount() - 1 : ColCount() - FFixedRightCols - 1;
  for (int c = first; c <= last; ++c) AutoSizeCol(c, Padding);
}

// Scales the columns in proportion to their widths, then hands out the pixels that rounding left
// over. Without DoFixedCells the fixed columns on both sides keep their widths and only reduce the
// room.
void TZadIrururOziz::AutoFitColumns(bool DoFixedCells) {
  // The scroll bar takes room when it is always on, or when it may appear and some rows do not fit
  // in the view.
  const bool rows_hidden_below = VisibleRowCount() + FixedRows() < RowCount();
  const Qt::ScrollBarPolicy policy = verticalScrollBarPolicy();
  const int sb = policy == Qt::ScrollBarAlwaysOn || (policy != Qt::ScrollBarAlwaysOff && rows_hidden_below)
                     ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this)
                     : 0;
  const int bw = frameShape() == QFrame::NoFrame ? 0 : 2 * frameWidth();
  int first = 0, last = ColCount() - 1, room = width();
  if (!DoFixedCells) {
    first = FixedCols();
    last = ColCount() - FFixedRightCols - 1;
    for (int c = 0; c < ColCount(); ++c)
      if (c < first || c > last) room -= ColWidths(c);
  }
  int lines = (Options() & goVertLine) ? (ColCount() - FixedCols() - FFixedRightCols) * GridLineWidth() : 0;
  if ((Options() & goFixedVertLine) && DoFixedCells) lines += FixedCols() + FFixedRightCols;

  if (ColCount() < 2) {
    // A single column gets a first width here; the remainder worked out below is then added to it.
    SetColWidths(0, width() - sb - 5);
  } else {
    long long sum = 0;
    for (int c = first; c <= last; ++c) sum += ColWidths(c);
    // Columns that already fill the room stay as they are, and a sum of 0 must not reach the
    // division below.
    if (sum == room - sb - bw || sum <= 0) return;
    const double ratio = double(room - sb - bw - lines) / double(sum);
    long long total = 0;
    // First the scaled widths are rounded and added up, then each column gets its share of that
    // total. Three columns of 100 in a room of 500, with no lines, bar or frame, scale to 167
    // each, a total of 501.
    for (int c = first; c <= last; ++c) total += std::llround(std::nearbyint(ColWidths(c) * ratio));
    for (int c = first; c <= last; ++c)
      SetColWidths(c, int(std::nearbyint(double(ColWidths(c)) * double(total) / double(sum))));
  }
  const int count = last - first + 1;
  if (count <= 0) return;
  int used = 0;
  for (int c = first; c <= last; ++c) used += ColWidths(c);
  int rest = room - (used + sb + bw);
  // Spreads a larger remainder evenly: 8 pixels over 3 columns give 2 to each and leave 2. A small
  // or negative remainder skips this.
  if (count > 1 && count < rest) {
    for (int c = first; c <= last; ++c) SetColWidths(c, ColWidths(c) + rest / count);
    rest %= count;
  }
  // The widest column, the first among equals, takes what is left, where it shows least. In the
  // example of three columns at 167 the rest is -1, so the first becomes 166 and the sum is 500.
  int widest = first;
  for (int c = first; c <= last; ++c)
    if (ColWidths(c) > ColWidths(widest)) widest = c;
  SetColWidths(widest, ColWidths(widest) + rest);
}

// ---- rows

void TZadIrururOziz::FitRowHeight(int ARow, bool GrowOnly, int Extra) {
  if (ARow < 0 || ARow >= RowCount()) return;
  auto all_rows_shown = [this] { return VisibleRowCount() + FixedRows() >= RowCount(); };
  // A row growing under the editor may push rows out of view and scroll the
  // grid; the editor then opens again where its cell now is.
  const bool typing = FEditMode && FSizeWhileTyping.Height() && all_rows_shown();
  int tallest = 0;
  for (int c = 0; c < ColCount(); ++c) {
    const int real = RealColIndex(c);
    if (IsYMergedCell(real, ARow) || IsIgnoredColumn(real)) continue;
    int text = GetCellTextSize(real, ARow, false, GridWordWrap()).height();
    int graphic = GetCellGraphicRowExtent(real, ARow, Extra).y();
    const TCellGraphic* object = GetCellGraphic(real, ARow);
    // A graphic that fills the cell's height adapts to the text and adds nothing to it; only
    // without text does it ask for a default row.
    if (object && object->CellVAlign == vaFull) graphic = text > 0 ? 0 : DefaultRowHeight();
    const TCellType kind = object ? object->CellType : ctEmpty;
    if ((kind == ctDataCheckBox || kind == ctVirtCheckBox) && graphic > 0) text = 0;
    int need = text + graphic;
    if (IsMergedNonBaseCell(real, ARow)) need = 0;
    // This comes last so that it overrides the measured text and graphic: such a cell counts as
    // one default row.
    if (kind == ctCheckBox || kind == ctDataCheckBox || kind == ctVirtCheckBox || kind == ctRadioButton)
      need = DefaultRowHeight();
    tallest = std::max(tallest, need);
  }
  const int height = VertCellMargin() + tallest + 2 * GridLineWidth() + (FPaintLook.XYOffsetTopLeftOnly ? 2 : 0);
  if (GrowOnly && RowHeights(ARow) >= height) return;
  SetRowHeights(ARow, ClampToLimits(height, FMinRowHeight, FMaxRowHeight));
  if (typing && !all_rows_shown()) {
    ShowInplaceEdit();
    // The editor has just been opened again, so the cursor is put behind the text for typing to go
    // on there.
    if (TZadInplaceEdit* edit = NormalEdit()) edit->setCursorPosition(int(edit->text().size()));
  }
}

void TZadIrururOziz::AutoSizeRow(int ARow, int Padding) {
  FitRowHeight(ARow, FSizeGrowOnly, Padding);
  if (Padding != 0 && ARow >= 0 && ARow < RowCount())
    SetRowHeights(ARow, ClampToLimits(RowHeights(ARow) + Padding, FMinRowHeight, FMaxRowHeight));
}

void TZadIrururOziz::AutoSizeRows(bool DoFixedRows, int Padding) {
  if (RowCount() == 0) return;
  // Reported as an export, so a progress display follows a long grid.
  const int first = DoFixedRows ? 0 : FixedRows();
  ExportNotification(esExportStart, first);
  for (int r = first; r < RowCount(); ++r) {
    ExportNotification(esExportNextRow, r);
    // With word wrap each cell is measured. Without it the line count is enough, and Padding
    // becomes the base height instead of an addition afterwards.
    if (GridWordWrap())
      AutoSizeRow(r, Padding);
    else
      SetRowHeightForLines(r, MaxLinesInRow(r), Padding);
  }
  ApplyScrollBarAlways(true);
  ExportNotification(esExportDone, -1);
}

// One font stands for the whole row, the one DoGetCellColor leaves for the first column after the
// fixed ones. Each line gets an eighth of the font height as spacing: at height 16, two lines on a
// base of 4 give 4 + 2 * 18 = 40.
void TZadIrururOziz::SetRowHeightForLines(int ARow, int Lines, int Base) {
  if (ARow < 0 || ARow >= RowCount()) return;
  QFont font = GridFont();
  TColor font_colour = FontColor();
  TCanvas::Brush_State brush;
  brush.Color = Color();
  DoGetCellColor(FixedCols(), ARow, 0, brush, font, font_colour);
  const int h = QFontMetrics(font).height();
  SetRowHeights(ARow, ClampToLimits(Base + Lines * (h + h / 8), FMinRowHeight, FMaxRowHeight));
}

void TZadIrururOziz::AutoSizeCells(bool DoFixedCells, int PaddingX, int PaddingY) {
  BeginUpdate();
  const int first_col = DoFixedCells ? 0 : FixedCols();
  const int first_row = DoFixedCells ? 0 : FixedRows();
  for (int c = first_col; c < ColCount(); ++c) {
    const int real = RealColIndex(c);
    // Starting from 0 lets the first measured cell make the column narrower; from then on it only
    // widens. Rows have no such start, so their heights only grow here.
    int running = FSizeGrowOnly ? ColWidths(c) : 0;
    for (int r = first_row; r < RowCount(); ++r) {
      const QPoint graphic = GetCellGraphicSize(real, r);
      const QSize text = GetCellTextSize(real, r, false, false);
      // At least what the painted text needs, margins and lines included:
      // a narrower column would cut it.
      int w = std::max(text.width() + graphic.x() + PaddingX + FXYOffset.x(),
                       text.width() + graphic.x() + HorzCellMargin() + 2 * (GridLineWidth() + 1));
      if (!IsXMergedCell(real, r) && w > running) {
        w = ClampToLimits(w, FMinColWidth, FMaxColWidth);
        // Tested again because the limits may have brought w back to the running width or below
        // it.
        if (w > running) {
          SetColWidths(c, w);
          running = w;
        }
      }
      int h = text.height() + graphic.y() + PaddingY + FXYOffset.y();
      if (!IsYMergedCell(real, r) && h > RowHeights(r)) {
        h = ClampToLimits(h, FMinRowHeight, FMaxRowHeight);
        if (h > RowHeights(r)) SetRowHeights(r, h);
      }
    }
  }
  EndUpdate();
}

// ---- the control

void TZadIrururOziz::SizeToCols() {
  int total = 0;
  for (int c = 0; c < ColCount(); ++c) total += ColWidths(c);
  // The difference between control and viewport is what surrounds the cells. Columns of 300 in a
  // control of 220 with a viewport of 200 give a width of 320.
  resize(total + width() - viewport()->width(), height());
}

void TZadIrururOziz::SizeToRows() {
  int total = 0;
  for (int r = 0; r < RowCount(); ++r) total += RowHeights(r);
  resize(width(), total + height() - viewport()->height());
}

void TZadIrururOziz::SizeToCells() {
  // With both bars off, the difference between control and viewport holds no scroll bar, so the
  // control is not sized for bars it will not need. The policies are put back afterwards.
  const Qt::ScrollBarPolicy h = horizontalScrollBarPolicy(), v = verticalScrollBarPolicy();
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SizeToCols();
  SizeToRows();
  setHorizontalScrollBarPolicy(h);
  setVerticalScrollBarPolicy(v);
}
