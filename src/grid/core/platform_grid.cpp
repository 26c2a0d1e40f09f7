/*
 * Shows, scrolls and edits a grid of cells in a QAbstractScrollArea, with fixed lines at the top
 * and left and the others scrolled by whole rows and columns. Texts live in store_, sizes in
 * row_heights_ and col_widths_. A change of row or column count passes through Clamp_Current and
 * then Update_Scroll_Bars, which bring the current cell, selection and view back into range. Keys,
 * wheel and clicks move the current cell through FocusCell, where SelectCell may refuse, and then
 * Move_Current, which commits an open editor before the cell changes.
 */
#include "grid/core/platform_grid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace {
// Pixels either side of a line that start sizing.
constexpr int Sizing_Margin = 3;
// Moves spanning more lines than this are not compared: the bars are set
// again, which costs the lines in view, not the lines between.
constexpr int Compared_Lines = 64;

// Whether lines lo..hi, whose sizes changed places among them, hold more
// than one size: lines of one size (the usual case) move without a change.
template <typename Sizes>
bool Sizes_Differ(const Sizes& sizes, int lo, int hi) {
  if (hi - lo >= Compared_Lines) return true;
  for (int i = lo + 1; i <= hi; ++i)
    if (sizes[size_t(i)] != sizes[size_t(lo)]) return true;
  return false;
}
}  // namespace

Platform_Grid::Platform_Grid(QWidget* parent) : QAbstractScrollArea(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setFrameShape(QFrame::NoFrame);
  viewport()->setMouseTracking(true);
  // The size arrays have to be filled before Update_Scroll_Bars runs, since Max_Top_Row reads
  // row_heights_ by index without a range check.
  col_widths_.assign(size_t(col_count_), default_col_width_);
  row_heights_.assign(size_t(row_count_), default_row_height_);
  store_.Reserve_Rows(row_count_);
  verticalScrollBar()->setSingleStep(1);
  horizontalScrollBar()->setSingleStep(1);
  Update_Scroll_Bars();
}

Platform_Grid::~Platform_Grid() = default;

// ---- dimensions

void Platform_Grid::SetRowCount(int value) {
  // At least one row remains, so that row_count_ - 1 is a valid upper bound in the clamps
  // throughout the class.
  value = std::max(1, value);
  if (value == row_count_) return;
  // Told before anything changes, with the first row affected: going from 10 rows to 6, or from 6
  // to 10, both give 6.
  Lines_About_To_Move(true, std::min(value, row_count_));
  const int old_rows = row_count_;
  row_count_ = value;
  // Rows cut keep their heights past the end, as the store keeps their
  // cells; rows never shown come in at the default height.
  if (row_heights_.size() < size_t(value)) row_heights_.resize(size_t(value), default_row_height_);
  store_.Reserve_Rows(value);
  // Leaves at least one row outside the fixed ones.
  if (fixed_rows_ >= value) fixed_rows_ = value - 1;
  Clamp_Current();
  Update_Scroll_Bars();
  // The counts passed are the old ones; the new ones can be read from the grid by now.
  SizeChanged(col_count_, old_rows);
  viewport()->update();
}

void Platform_Grid::SetColCount(int value) {
  value = std::max(1, value);
  if (value == col_count_) return;
  Lines_About_To_Move(false, std::min(value, col_count_));
  const int old_cols = col_count_;
  col_count_ = value;
  // Unlike row heights, the widths of columns cut off are dropped: if the columns return, they
  // have the default width.
  col_widths_.resize(size_t(value), default_col_width_);
  if (fixed_cols_ >= value) fixed_cols_ = value - 1;
  Clamp_Current();
  Update_Scroll_Bars();
  SizeChanged(old_cols, row_count_);
  viewport()->update();
}

void Platform_Grid::SetFixedRows(int value) {
  // The limit of row_count_ - 1 leaves one row to scroll. Clamp_Current then moves the current
  // cell out of the rows that have just become fixed.
  value = std::clamp(value, 0, row_count_ - 1);
  if (value == fixed_rows_) return;
  fixed_rows_ = value;
  Clamp_Current();
  Update_Scroll_Bars();
  viewport()->update();
}

void Platform_Grid::SetFixedCols(int value) {
  value = std::clamp(value, 0, col_count_ - 1);
  if (value == fixed_cols_) return;
  fixed_cols_ = value;
  Clamp_Current();
  Update_Scroll_Bars();
  viewport()->update();
}

void Platform_Grid::SetDefaultColWidth(int value) {
  default_col_width_ = std::max(0, value);
  // Replaces widths set one by one as well, not just those still at the old default.
  col_widths_.assign(size_t(col_count_), default_col_width_);
  Update_Scroll_Bars();
  ColWidthsChanged();
  viewport()->update();
}

void Platform_Grid::SetDefaultRowHeight(int value) {
  default_row_height_ = std::max(0, value);
  // Replaces heights set one by one, and cuts the array to the rows of the grid, so heights kept
  // past the end are gone too.
  row_heights_.assign(size_t(row_count_), default_row_height_);
  Update_Scroll_Bars();
  RowHeightsChanged();
  viewport()->update();
}

int Platform_Grid::ColWidths(int c) const {
  // An index outside the grid gets the default width, so geometry code may ask about such a column
  // without checking first.
  return c >= 0 && c < col_count_ ? col_widths_[size_t(c)] : default_col_width_;
}

void Platform_Grid::SetColWidths(int c, int width) {
  // A negative width counts as zero, which happens when a border is dragged past the left edge of
  // its column. Comparing with the clamped value ends such a drag without a repaint for each
  // further pixel.
  if (c < 0 || c >= col_count_ || col_widths_[size_t(c)] == std::max(0, width)) return;
  col_widths_[size_t(c)] = std::max(0, width);
  Update_Scroll_Bars();
  ColWidthsChanged();
  // Any column left of the current cell may have changed, which shifts the cell under the editor.
  Place_Editor();
  viewport()->update();
}

int Platform_Grid::RowHeights(int r) const {
  return r >= 0 && r < row_count_ ? row_heights_[size_t(r)] : default_row_height_;
}

void Platform_Grid::SetRowHeights(int r, int height) {
  if (r < 0 || r >= row_count_ || row_heights_[size_t(r)] == std::max(0, height)) return;
  row_heights_[size_t(r)] = std::max(0, height);
  Update_Scroll_Bars();
  RowHeightsChanged();
  Place_Editor();
  viewport()->update();
}

void Platform_Grid::MoveRow(int from, int to) {
  if (from < 0 || to < 0 || from >= row_count_ || to >= row_count_ || from == to) return;
  Lines_About_To_Move(true, std::min(from, to));
  // Announced while texts and heights still stand in the old order; RowMoved follows once both
  // have moved.
  Row_About_To_Move(from, to);
  store_.Move_Row(from, to);
  row_heights_.Move_One(size_t(from), size_t(to));
  // The bars need new values only if the moved rows touch the view or the last page and their
  // heights differ; otherwise the costlier update is skipped.
  if (Rows_Reach_View(std::min(from, to), std::max(from, to)) &&
      Sizes_Differ(row_heights_, std::min(from, to), std::max(from, to)))
    Update_Scroll_Bars();
  RowMoved(from, to);
  viewport()->update();
}

void Platform_Grid::MoveColumn(int from, int to) {
  if (from < 0 || to < 0 || from >= col_count_ || to >= col_count_ || from == to) return;
  Lines_About_To_Move(false, std::min(from, to));
  store_.Move_Column(from, to);
  // The moved width lands at index `to` and those between shift by one. With widths 10, 20, 30,
  // 40, moving 1 to 3 gives 10, 30, 40, 20 and moving 3 to 1 gives 10, 40, 20, 30.
  const auto first = col_widths_.begin();
  if (from < to)
    std::rotate(first + from, first + from + 1, first + to + 1);
  else
    std::rotate(first + to, first + from, first + from + 1);
  if (Cols_Reach_View(std::min(from, to), std::max(from, to)) &&
      Sizes_Differ(col_widths_, std::min(from, to), std::max(from, to)))
    Update_Scroll_Bars();
  ColumnMoved(from, to);
  viewport()->update();
}

// Each entry of order is the old row index, counted from the top of the grid and not from first:
// with first = 2 and order {4, 2, 3}, row 2 takes the height of the old row 4.
void Platform_Grid::Permute_Platform_Rows(int first, const std::vector<int>& order) {
  if (first < 0 || order.empty() || first + int(order.size()) > row_count_) return;
  Lines_About_To_Move(true, first);
  store_.Permute_Rows(first, order);
  // Rows all of one height (the usual case) keep their heights.
  int* const range = row_heights_.Contiguous(size_t(first), order.size());
  if (std::all_of(range, range + ptrdiff_t(order.size()), [&](int h) { return h == *range; })) return;
  // Gathered in a separate array because source and target are the same rows; writing in place
  // would overwrite heights still to be read.
  std::vector<int> heights(order.size());
  bool changed = false;
  for (size_t k = 0; k < order.size(); ++k) {
    // The order may jump about in memory, so the height needed 16 steps later is fetched ahead;
    // this changes speed, not results.
    if (k + 16 < order.size()) __builtin_prefetch(&row_heights_[size_t(order[k + 16])]);
    heights[k] = row_heights_[size_t(order[k])];
    changed |= heights[k] != range[k];
  }
  if (!changed) return;
  std::copy(heights.begin(), heights.end(), range);
  Update_Scroll_Bars();
  RowHeightsChanged();
  Place_Editor();
  viewport()->update();
}

void Platform_Grid::Move_Platform_Rows(int from, int to, int count) {
  // Here `to` is where the block starts after the move, so the block has to fit at both places:
  // moving 3 rows from 2 to 5 needs at least 8 rows.
  if (from < 0 || to < 0 || count <= 0 || from == to || std::max(from, to) + count > row_count_) return;
  store_.Move_Rows(from, to, count);
  row_heights_.Move_Range(size_t(from), size_t(count), size_t(to));
  // Heights moving among rows above the view change neither the view nor
  // how far it scrolls.
  const int lo = std::min(from, to), hi = std::max(from, to) + count - 1;
  if (Rows_Reach_View(lo, hi) && Sizes_Differ(row_heights_, lo, hi)) Update_Scroll_Bars();
  viewport()->update();
}

// Either index may lie past the end of the grid, among the heights kept there, so a height can
// travel between shown rows and kept ones.
void Platform_Grid::Move_Row_Height(int from, int to) {
  if (from < 0 || to < 0 || from == to) return;
  const size_t last = size_t(std::max(from, to));
  if (row_heights_.size() <= last) row_heights_.resize(last + 1, default_row_height_);
  row_heights_.Move_One(size_t(from), size_t(to));
  // If both rows lie past the end, nothing on screen depends on them and no update is needed.
  if (std::min(from, to) < row_count_) {
    Update_Scroll_Bars();
    RowHeightsChanged();
    viewport()->update();
  }
}

int Platform_Grid::Past_End_Height(int r) const {
  // Answers for kept rows only; a row inside the grid gets the default height here, and RowHeights
  // is the one to ask.
  return r >= row_count_ && size_t(r) < row_heights_.size() ? row_heights_[size_t(r)] : default_row_height_;
}

void Platform_Grid::Set_Past_End_Height(int r, int height) {
  // Rows inside the grid are refused because this path updates neither the scroll bars nor the
  // view.
  if (r < row_count_) return;
  if (row_heights_.size() <= size_t(r)) row_heights_.resize(size_t(r) + 1, default_row_height_);
  row_heights_[size_t(r)] = std::max(0, height);
}

void Platform_Grid::Delete_Row_Height(int at) {
  if (at < 0 || size_t(at) >= row_heights_.size()) return;
  // Later heights move up by one, including those kept past the end. The array may then be a row
  // short of the grid, which the resize below makes good.
  row_heights_.erase(size_t(at), 1);
  if (row_heights_.size() < size_t(row_count_)) row_heights_.resize(size_t(row_count_), default_row_height_);
  if (at < row_count_) {
    Update_Scroll_Bars();
    RowHeightsChanged();
    viewport()->update();
  }
}

void Platform_Grid::Insert_Platform_Rows(int at, int count) {
  // Inserting at row_count_ is allowed and appends.
  if (count <= 0 || at < 0 || at > row_count_) return;
  Lines_About_To_Move(true, at);
  store_.Insert_Rows(at, count);
  // Heights kept past the end move down with the rest, so they stay matched to their rows.
  row_heights_.insert(size_t(at), size_t(count), default_row_height_);
  const int old_rows = row_count_;
  row_count_ += count;
  store_.Reserve_Rows(row_count_);
  Clamp_Current();
  Update_Scroll_Bars();
  SizeChanged(col_count_, old_rows);
  viewport()->update();
}

void Platform_Grid::Delete_Platform_Rows(int at, int count) {
  if (at < 0 || at >= row_count_) return;
  // Cut to the rows that follow: with 10 rows, deleting 5 from row 8 deletes 2.
  count = std::min(count, row_count_ - at);
  // The platform keeps at least one row.
  if (count <= 0 || row_count_ - count < 1) return;
  Lines_About_To_Move(true, at);
  store_.Delete_Rows(at, count);
  // Takes out exactly the deleted rows, so heights kept past the end move up into line with the
  // shorter grid.
  row_heights_.erase(size_t(at), size_t(count));
  const int old_rows = row_count_;
  row_count_ -= count;
  if (fixed_rows_ >= row_count_) fixed_rows_ = row_count_ - 1;
  Clamp_Current();
  Update_Scroll_Bars();
  SizeChanged(col_count_, old_rows);
  viewport()->update();
}

void Platform_Grid::Drop_Platform_Rows_Past_End() {
  // Removes the cells still stored for rows cut earlier. After this, raising the row count brings
  // in empty rows at the default height instead of the old ones.
  if (const int extent = store_.Row_Extent(); extent > row_count_) store_.Delete_Rows(row_count_, extent - row_count_);
  if (row_heights_.size() > size_t(row_count_))
    row_heights_.erase(size_t(row_count_), row_heights_.size() - size_t(row_count_));
}

void Platform_Grid::Insert_Platform_Columns(int at, int count) {
  if (count <= 0 || at < 0 || at > col_count_) return;
  Lines_About_To_Move(false, at);
  col_widths_.insert(col_widths_.begin() + at, size_t(count), default_col_width_);
  const int old_cols = col_count_;
  col_count_ += count;
  Clamp_Current();
  Update_Scroll_Bars();
  SizeChanged(old_cols, row_count_);
  viewport()->update();
}

void Platform_Grid::Delete_Platform_Columns(int at, int count) {
  if (at < 0 || at >= col_count_) return;
  count = std::min(count, col_count_ - at);
  if (count <= 0 || col_count_ - count < 1) return;
  Lines_About_To_Move(false, at);
  col_widths_.erase(col_widths_.begin() + at, col_widths_.begin() + at + count);
  const int old_cols = col_count_;
  col_count_ -= count;
  if (fixed_cols_ >= col_count_) fixed_cols_ = col_count_ - 1;
  Clamp_Current();
  Update_Scroll_Bars();
  SizeChanged(old_cols, row_count_);
  viewport()->update();
}

// ---- current cell, selection, scrolling

void Platform_Grid::SetRow(int value) { FocusCell(cur_col_, value); }

void Platform_Grid::SetCol(int value) { FocusCell(value, cur_row_); }

// Clamps to the whole grid, not to the scrolling part, so code may make a fixed cell current.
// SelectCell is asked only when the cell changes; a refusal leaves current cell, selection and
// view untouched.
void Platform_Grid::FocusCell(int c, int r, bool extend) {
  c = std::clamp(c, 0, col_count_ - 1);
  r = std::clamp(r, 0, row_count_ - 1);
  if ((c != cur_col_ || r != cur_row_) && !SelectCell(c, r)) return;
  Move_Current(c, r, extend);
}

void Platform_Grid::Move_Current(int c, int r, bool extend) {
  const bool moved = c != cur_col_ || r != cur_row_;
  if (moved) Current_About_To_Move();
  // Commit_Editor writes to cur_col_ and cur_row_, so hook, commit and hiding all come before
  // these change; later, the text would land in the new cell.
  if (moved && editor_shown_) {
    Commit_Editor();
    HideEditor();
  }
  // With whole rows selected, a move along the row leaves the selection rectangle equal and
  // SetSelection does nothing, so the old and new cells are repainted on their own.
  InvalidateCell(cur_col_, cur_row_);
  cur_col_ = c;
  cur_row_ = r;
  // The anchor stays put while a range is extended. From anchor column 2, row 5, extending to
  // column 4, row 3 selects columns 2 to 4 and rows 3 to 5.
  if (!extend || !(options_ & goRangeSelect)) anchor_ = TGridCoord{c, r};
  TGridRect sel{std::min(anchor_.X, c), std::min(anchor_.Y, r), std::max(anchor_.X, c), std::max(anchor_.Y, r)};
  if (options_ & goRowSelect) {
    sel.Left = fixed_cols_;
    sel.Right = col_count_ - 1;
  }
  SetSelection(sel);
  Scroll_Into_View(c, r);
  InvalidateCell(c, r);
  // Comes after scrolling, so that the editor opens at the cell's final place.
  if (moved && (options_ & goAlwaysShowEditor) && (options_ & goEditing)) ShowEditor();
}

void Platform_Grid::SetSelection(const TGridRect& value) {
  if (value == selection_) return;
  selection_ = value;
  viewport()->update();
}

// Sets the rectangle from code, without asking SelectCell and without scrolling. The top left
// corner becomes the anchor and the bottom right one the current cell, so a later extension grows
// from the top left.
void Platform_Grid::Set_Selection_Anchored(const TGridRect& value) {
  anchor_ = TGridCoord{std::clamp(value.Left, 0, col_count_ - 1), std::clamp(value.Top, 0, row_count_ - 1)};
  // A corner outside the grid leaves the current cell where it is, which lets a caller park the
  // selection past the last cell.
  if (value.Right >= 0 && value.Right < col_count_ && value.Bottom >= 0 && value.Bottom < row_count_) {
    if (value.Right != cur_col_ || value.Bottom != cur_row_) Current_About_To_Move();
    InvalidateCell(cur_col_, cur_row_);
    cur_col_ = value.Right;
    cur_row_ = value.Bottom;
  }
  selection_ = value;
  viewport()->update();
}

int Platform_Grid::Max_Top_Row() const {
  const int available = ClientHeight() - FixedHeight() - Bottom_Reserve();
  // Each height read once: every move of rows asks this.
  int sum = 0;
  // Walks up from the last row while whole rows fit. With 100 pixels free and 10 rows of 30, rows
  // 9, 8 and 7 fit and the answer is 7.
  int r = row_count_ - 1;
  for (; r >= fixed_rows_; --r) {
    const int height = row_heights_[size_t(r)];
    if (sum + height > available) break;
    sum += height;
  }
  // If even the last row is too tall for the view, r + 1 equals row_count_, so the result is held
  // to the last row. It is at least fixed_rows_, as the clamps that use it as upper bound require.
  return std::max(fixed_rows_, std::min(r + 1, row_count_ - 1));
}

// The same walk as in Max_Top_Row, leftwards from the last column.
int Platform_Grid::Max_Left_Col() const {
  const int available = ClientWidth() - FixedWidth();
  int sum = 0;
  int c = col_count_ - 1;
  while (c >= fixed_cols_ && sum + ColWidths(c) <= available) sum += ColWidths(c--);
  return std::max(fixed_cols_, std::min(c + 1, col_count_ - 1));
}

void Platform_Grid::SetTopRow(int value) {
  value = std::clamp(value, fixed_rows_, Max_Top_Row());
  if (value == top_row_) return;
  top_row_ = value;
  // The bars are set first, so that the hook and signal in Top_Left_Moved find them in agreement
  // with the view.
  Update_Scroll_Bars();
  Top_Left_Moved();
}

void Platform_Grid::SetLeftCol(int value) {
  value = std::clamp(value, fixed_cols_, Max_Left_Col());
  if (value == left_col_) return;
  left_col_ = value;
  Update_Scroll_Bars();
  Top_Left_Moved();
}

void Platform_Grid::Top_Left_Moved() {
  TopLeftChanged();
  Q_EMIT TopLeftChangedSignal();
  // The editor is a child widget of the viewport at a fixed position, so it has to be moved along
  // with its cell.
  Place_Editor();
  viewport()->update();
}

// Counts scrolling rows that fit wholly; fixed rows and a row cut by the lower edge are left out.
// The answer is 0 when the top row alone is taller than the space, so paging code raises it to at
// least 1.
int Platform_Grid::VisibleRowCount() const {
  const int available = ClientHeight() - FixedHeight();
  int sum = 0, count = 0;
  for (int r = top_row_; r < row_count_; ++r, ++count) {
    const int height = row_heights_[size_t(r)];
    if (sum + height > available) break;
    sum += height;
  }
  return count;
}

int Platform_Grid::VisibleColCount() const {
  const int available = ClientWidth() - FixedWidth();
  int sum = 0, count = 0;
  for (int c = left_col_; c < col_count_ && sum + ColWidths(c) <= available; ++c, ++count) sum += ColWidths(c);
  return count;
}

void Platform_Grid::SetOptions(TGridOptions value) {
  if (value == options_) return;
  // Editing switched off from code: an open editor leaves first, through
  // the grid's own way out (the text it holds may be refused).
  if ((options_ & goEditing) && !(value & goEditing)) Editing_About_To_End();
  options_ = value;
  if (!(options_ & goEditing)) HideEditor();
  // The cell stays the same, but this rebuilds the selection under the new options, for instance
  // widening it to the whole row for goRowSelect.
  Move_Current(cur_col_, cur_row_, false);
  viewport()->update();
}

void Platform_Grid::Clamp_Current() {
  const int r = std::clamp(cur_row_, std::min(fixed_rows_, row_count_ - 1), row_count_ - 1);
  const int c = std::clamp(cur_col_, std::min(fixed_cols_, col_count_ - 1), col_count_ - 1);
  anchor_ = TGridCoord{std::clamp(anchor_.X, 0, col_count_ - 1), std::clamp(anchor_.Y, 0, row_count_ - 1)};
  // A range that still fits survives. If the current cell had to move, or the selection reaches
  // past the last row or column, it shrinks to the current cell, or its row under goRowSelect.
  if (r != cur_row_ || c != cur_col_ || selection_.Right >= col_count_ || selection_.Bottom >= row_count_) {
    cur_row_ = r;
    cur_col_ = c;
    anchor_ = TGridCoord{c, r};
    selection_ = TGridRect{c, r, c, r};
    if (options_ & goRowSelect) selection_ = TGridRect{fixed_cols_, r, col_count_ - 1, r};
  }
}

// Scrolls as little as needed: a cell before the view becomes the first one, a cell behind it the
// last one wholly shown. Fixed cells are always in place and cause no scrolling.
void Platform_Grid::Scroll_Into_View(int c, int r) {
  if (r >= fixed_rows_) {
    if (r < top_row_) {
      SetTopRow(r);
    } else if (r >= top_row_ + VisibleRowCount()) {
      // The smallest top row that shows r wholly.
      const int available = ClientHeight() - FixedHeight();
      // Adds rows above r while they still fit: with 100 pixels free and rows of 30, r = 9 gives
      // top 7.
      int sum = RowHeights(r), top = r;
      while (top - 1 >= fixed_rows_ && sum + RowHeights(top - 1) <= available) sum += RowHeights(--top);
      SetTopRow(top);
    }
  }
  // With whole rows selected, the column does not decide what is shown, so the view keeps its
  // horizontal position.
  if (c >= fixed_cols_ && !(options_ & goRowSelect)) {
    if (c < left_col_) {
      SetLeftCol(c);
    } else if (c >= left_col_ + VisibleColCount()) {
      const int available = ClientWidth() - FixedWidth();
      int sum = ColWidths(c), left = c;
      while (left - 1 >= fixed_cols_ && sum + ColWidths(left - 1) <= available) sum += ColWidths(--left);
      SetLeftCol(left);
    }
  }
}

void Platform_Grid::Update_Scroll_Bars() {
  // Every change of sizes, counts or fixed lines ends here: the view keeps
  // no blank stretch past the last row (column), and the thumbs stand where
  // the view is.
  QScrollBar* v = verticalScrollBar();
  QScrollBar* h = horizontalScrollBar();
  const int max_top = Max_Top_Row(), max_left = Max_Left_Col();
  const int top = std::clamp(top_row_, fixed_rows_, max_top);
  const int left = std::clamp(left_col_, fixed_cols_, max_left);
  const bool moved = top != top_row_ || left != left_col_;
  // Stored before the page steps are computed, because VisibleRowCount and VisibleColCount count
  // from these fields.
  top_row_ = top;
  left_col_ = left;
  // Setting range and value makes Qt call scrollContentsBy; the flag has it ignore these calls,
  // which would otherwise scroll the grid again halfway through the update.
  updating_scroll_ = true;
  v->setRange(fixed_rows_, max_top);
  v->setPageStep(std::max(1, VisibleRowCount()));
  v->setValue(top_row_);
  h->setRange(fixed_cols_, max_left);
  h->setPageStep(std::max(1, VisibleColCount()));
  h->setValue(left_col_);
  // Without tracking the grid follows the thumb when it is let go.
  v->setTracking(Scroll_While_Dragging());
  h->setTracking(Scroll_While_Dragging());
  Scroll_Bars_Updated();
  updating_scroll_ = false;
  // Told once the bars agree with the view, as a scroll from code is.
  if (moved) Top_Left_Moved();
}

// The bars were set last from the lines in view (their page, from the top
// row on) and the lines of the last page (from their maximum on): sizes
// changing places only among other lines change neither. A move in the
// middle of a long list so costs no walk of the lines in view.
bool Platform_Grid::Rows_Reach_View(int first, int last) const {
  const QScrollBar* v = verticalScrollBar();
  // The extra line on either side covers a line partly in view or just before it. With top row
  // 100, a page of 20 and maximum 980, a move among rows 300 to 400 reaches neither the view nor
  // the last page.
  return (last >= top_row_ - 1 && first <= top_row_ + v->pageStep()) || last >= v->maximum() - 1;
}

bool Platform_Grid::Cols_Reach_View(int first, int last) const {
  const QScrollBar* h = horizontalScrollBar();
  return (last >= left_col_ - 1 && first <= left_col_ + h->pageStep()) || last >= h->maximum() - 1;
}

void Platform_Grid::scrollContentsBy(int, int) {
  // Past this check the bars were moved by the user, and the view follows their values.
  if (updating_scroll_) return;
  SetTopRow(verticalScrollBar()->value());
  SetLeftCol(horizontalScrollBar()->value());
}

// ---- geometry

int Platform_Grid::ClientWidth() const { return viewport()->width(); }
int Platform_Grid::ClientHeight() const { return viewport()->height(); }

int Platform_Grid::FixedHeight() const {
  int sum = 0;
  for (int r = 0; r < fixed_rows_; ++r) sum += RowHeights(r);
  return sum;
}

int Platform_Grid::FixedWidth() const {
  int sum = 0;
  for (int c = 0; c < fixed_cols_; ++c) sum += ColWidths(c);
  return sum;
}

// Gives the position a cell would have in an endless view, so it may lie outside the viewport or
// under the fixed lines. With 40 pixels of fixed columns, left_col_ 3 and widths of 50, column 5
// starts at 140 and column 2 at -10.
TRect Platform_Grid::UnclippedCellRect(int c, int r) const {
  int x = 0;
  if (c < fixed_cols_) {
    for (int i = 0; i < c; ++i) x += ColWidths(i);
  } else {
    x = FixedWidth();
    // At most one of these two loops runs: the first for columns from left_col_ on, the second for
    // those scrolled out to the left.
    for (int i = left_col_; i < c; ++i) x += ColWidths(i);
    for (int i = c; i < left_col_; ++i) x -= ColWidths(i);
  }
  int y = 0;
  if (r < fixed_rows_) {
    for (int i = 0; i < r; ++i) y += RowHeights(i);
  } else {
    y = FixedHeight();
    for (int i = top_row_; i < r; ++i) y += RowHeights(i);
    for (int i = r; i < top_row_; ++i) y -= RowHeights(i);
  }
  return TRect{x, y, x + ColWidths(c), y + RowHeights(r)};
}

TRect Platform_Grid::PlatformCellRect(int c, int r) const {
  if (c < 0 || r < 0 || c >= col_count_ || r >= row_count_) return TRect{};
  // Scrolled out beneath the fixed lines. A cell only partly in view passes and gets its full
  // rectangle, not a clipped one.
  if ((c >= fixed_cols_ && c < left_col_) || (r >= fixed_rows_ && r < top_row_)) return TRect{};
  // Cells past the partly shown last row or column are out of view; this keeps
  // the test cheap for far rows.
  if (r >= fixed_rows_ && r > top_row_ + VisibleRowCount()) return TRect{};
  if (c >= fixed_cols_ && c > left_col_ + VisibleColCount()) return TRect{};
  const TRect rect = UnclippedCellRect(c, r);
  if (rect.Left >= ClientWidth() || rect.Top >= ClientHeight()) return TRect{};
  return rect;
}

namespace {
// The index whose band holds `pos`, walking the fixed bands and then the
// scrolled ones from `first_scrolled`; -1 outside.
template <typename Size>
int Band_At(int pos, int fixed, int first_scrolled, int count, Size size) {
  if (pos < 0) return -1;
  int edge = 0;
  for (int i = 0; i < fixed && i < count; ++i) {
    if (pos < edge + size(i)) return i;
    edge += size(i);
  }
  for (int i = std::max(first_scrolled, fixed); i < count; ++i) {
    if (pos < edge + size(i)) return i;
    edge += size(i);
  }
  return -1;
}
}  // namespace

bool Platform_Grid::Block_In_View(const TGridRect& block) const {
  // Decided from line numbers alone, without building rectangles. The <= lets in the line that is
  // only partly shown after the whole ones.
  const bool rows = block.Top < fixed_rows_ || (block.Bottom >= top_row_ && block.Top <= top_row_ + VisibleRowCount());
  const bool cols =
      block.Left < fixed_cols_ || (block.Right >= left_col_ && block.Left <= left_col_ + VisibleColCount());
  return rows && cols;
}

TGridCoord Platform_Grid::MouseCoord(int x, int y) const {
  const int c = Band_At(x, fixed_cols_, left_col_, col_count_, [this](int i) { return ColWidths(i); });
  const int r = Band_At(y, fixed_rows_, top_row_, row_count_, [this](int i) { return RowHeights(i); });
  // A miss in one direction clears both, so callers may test X or Y alone.
  if (c < 0 || r < 0) return TGridCoord{-1, -1};
  return TGridCoord{c, r};
}

int Platform_Grid::Col_Border_At(int x) const {
  const TGridCoord cell = MouseCoord(x, 0);
  if (cell.X < 0) return -1;
  const TRect rect = UnclippedCellRect(cell.X, 0);
  // Near its right edge a column is sized itself; near its left edge it is the column before it.
  if (rect.Right - x <= Sizing_Margin) return cell.X;
  // On screen, the neighbour left of the first scrolled column is the last fixed one, since those
  // between are scrolled out. Without fixed columns this gives -1, meaning no border.
  if (x - rect.Left <= Sizing_Margin && cell.X > 0) return cell.X == left_col_ ? fixed_cols_ - 1 : cell.X - 1;
  return -1;
}

int Platform_Grid::Row_Border_At(int y) const {
  const TGridCoord cell = MouseCoord(0, y);
  if (cell.Y < 0) return -1;
  const TRect rect = UnclippedCellRect(0, cell.Y);
  if (rect.Bottom - y <= Sizing_Margin) return cell.Y;
  if (y - rect.Top <= Sizing_Margin && cell.Y > 0) return cell.Y == top_row_ ? fixed_rows_ - 1 : cell.Y - 1;
  return -1;
}

// ---- painting

TGridDrawState Platform_Grid::Draw_State(int c, int r) const {
  if (c < fixed_cols_ || r < fixed_rows_) return gdFixed;
  TGridDrawState state = 0;
  const bool current = c == cur_col_ && r == cur_row_;
  const bool in_selection =
      c >= selection_.Left && c <= selection_.Right && r >= selection_.Top && r <= selection_.Bottom;
  if (current && hasFocus()) state |= gdFocused;
  // The current cell inside a selection is drawn unselected, so that it stands out, unless
  // goDrawFocusSelected or goRowSelect is set.
  if (in_selection && (!current || (options_ & (goDrawFocusSelected | goRowSelect)))) state |= gdSelected;
  return state;
}

void Platform_Grid::DrawCell(QPainter& painter, int c, int r, const TRect& rect, TGridDrawState state) {
  const QPalette& pal = palette();
  QColor back = (state & gdFixed) ? pal.color(QPalette::Button) : pal.color(QPalette::Base);
  QColor text = (state & gdFixed) ? pal.color(QPalette::ButtonText) : pal.color(QPalette::Text);
  if (state & gdSelected) {
    back = pal.color(QPalette::Highlight);
    text = pal.color(QPalette::HighlightedText);
  }
  const QRect area = rect.To_QRect();
  painter.fillRect(area, back);
  painter.setPen(pal.color(QPalette::Mid));
  // Grid lines are drawn inside the cell, on its right and bottom edges, so each cell can be
  // repainted without touching its neighbours.
  painter.drawLine(area.topRight(), area.bottomRight());
  painter.drawLine(area.bottomLeft(), area.bottomRight());
  painter.setPen(text);
  painter.drawText(area.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, store_.Text(c, r));
  // One pixel smaller, because drawRect with a thin pen reaches one pixel further right and down
  // than the rectangle's size.
  if (state & gdFocused) painter.drawRect(area.adjusted(0, 0, -1, -1));
}

void Platform_Grid::PaintGrid(QPainter& painter) {
  const int width = ClientWidth(), height = ClientHeight();
  // Collects just the lines that start before the far edge of the view, so the cost follows what
  // is shown and not the size of the grid.
  std::vector<int> cols, rows;
  int x = 0;
  for (int c = 0; c < fixed_cols_ && x < width; ++c) cols.push_back(c), x += ColWidths(c);
  for (int c = left_col_; c < col_count_ && x < width; ++c) cols.push_back(c), x += ColWidths(c);
  int y = 0;
  for (int r = 0; r < fixed_rows_ && y < height; ++r) rows.push_back(r), y += RowHeights(r);
  for (int r = top_row_; r < row_count_ && y < height; ++r) rows.push_back(r), y += RowHeights(r);
  // Covers the stretch past the last row and column, which no cell paints.
  painter.fillRect(QRect(0, 0, width, height), Background_Color());
  for (int r : rows) {
    for (int c : cols) {
      const TRect rect = UnclippedCellRect(c, r);
      if (rect.Is_Empty()) continue;
      // Saved and restored around each cell, so that pen, font or clipping set in DrawCell does
      // not carry over to the next.
      painter.save();
      DrawCell(painter, c, r, rect, Draw_State(c, r));
      painter.restore();
    }
  }
}

void Platform_Grid::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  PaintGrid(painter);
}

void Platform_Grid::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // The size of the view decides how many lines fit, and so the last top row, the last left column
  // and the page steps.
  Update_Scroll_Bars();
  Place_Editor();
}

void Platform_Grid::Invalidate_Shown_Cell(int c, int r) {
  const TRect rect = PlatformCellRect(c, r);
  if (!rect.Is_Empty()) viewport()->update(rect.To_QRect());
}

void Platform_Grid::InvalidateRect(const TRect& r) {
  if (isVisible() && !r.Is_Empty()) viewport()->update(r.To_QRect());
}

void Platform_Grid::InvalidateGrid() { viewport()->update(); }

// ---- keyboard and mouse

bool Platform_Grid::SelectCell(int, int) { return true; }

// Returns whether the key was used; on false keyPressEvent passes it to the base class. Most cases
// only compute a target cell, and FocusCell at the end makes the move.
bool Platform_Grid::HandleKeyDown(int key, Qt::KeyboardModifiers shift) {
  const bool ctrl = shift & Qt::ControlModifier;
  const bool extend = (shift & Qt::ShiftModifier) && (options_ & goRangeSelect);
  const bool row_select = options_ & goRowSelect;
  int c = cur_col_, r = cur_row_;
  const int first_col = fixed_cols_, first_row = fixed_rows_;
  switch (key) {
    case Qt::Key_Up:
      r = std::max(first_row, r - 1);
      break;
    case Qt::Key_Down:
      r = std::min(row_count_ - 1, r + 1);
      break;
    case Qt::Key_Left:
      // With whole rows selected there is no column to move to, so left and right scroll the view
      // instead.
      if (row_select) {
        SetLeftCol(left_col_ - 1);
        return true;
      }
      c = std::max(first_col, c - 1);
      break;
    case Qt::Key_Right:
      if (row_select) {
        SetLeftCol(left_col_ + 1);
        return true;
      }
      c = std::min(col_count_ - 1, c + 1);
      break;
    case Qt::Key_PageUp: {
      // Measured before scrolling, and used for both view and cell so that the cell keeps its
      // place on screen: with top row 20, a page of 10 and row 25 current, the top becomes 10 and
      // the row 15.
      const int page = std::max(1, VisibleRowCount());
      SetTopRow(top_row_ - page);
      r = std::max(first_row, r - page);
      break;
    }
    case Qt::Key_PageDown: {
      const int page = std::max(1, VisibleRowCount());
      SetTopRow(top_row_ + page);
      r = std::min(row_count_ - 1, r + page);
      break;
    }
    case Qt::Key_Home:
      c = first_col;
      if (ctrl) r = first_row;
      break;
    case Qt::Key_End:
      c = col_count_ - 1;
      if (ctrl) r = row_count_ - 1;
      break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      // Without goTabs the key is left unused, so Tab can move the focus to another control.
      if (!(options_ & goTabs)) return false;
      if (key == Qt::Key_Backtab || (shift & Qt::ShiftModifier)) {
        // Steps back through the cells and wraps to the end of the row above. In the first cell
        // nothing moves, yet the key counts as used and the focus stays in the grid.
        if (c > first_col) {
          --c;
        } else if (r > first_row) {
          c = col_count_ - 1;
          --r;
        }
      } else if (c < col_count_ - 1) {
        ++c;
      } else if (r < row_count_ - 1) {
        c = first_col;
        ++r;
      }
      FocusCell(c, r);
      return true;
    default:
      return false;
  }
  FocusCell(c, r, extend);
  return true;
}

bool Platform_Grid::HandleWheelDown() {
  // The wheel moves the current cell by one row per event, whatever the size of the turn; the view
  // follows through Scroll_Into_View.
  if (cur_row_ < row_count_ - 1) FocusCell(cur_col_, cur_row_ + 1);
  return true;
}

bool Platform_Grid::HandleWheelUp() {
  if (cur_row_ > fixed_rows_) FocusCell(cur_col_, cur_row_ - 1);
  return true;
}

void Platform_Grid::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if ((options_ & goEditing) && !editor_shown_) {
    if (key == Qt::Key_F2 || key == Qt::Key_Return || key == Qt::Key_Enter) {
      ShowEditor();
      return;
    }
    const QString text = event->text();
    // Typing a printable character opens the editor with that character in place of the cell's
    // text. Ctrl combinations are left for HandleKeyDown.
    if (!text.isEmpty() && text[0].isPrint() && !(event->modifiers() & Qt::ControlModifier)) {
      Start_Editor_With(text);
      return;
    }
  }
  if (!HandleKeyDown(key, event->modifiers())) QAbstractScrollArea::keyPressEvent(event);
}

void Platform_Grid::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  const QPoint pos = event->position().toPoint();
  HandleMouseDown(event->button(), event->modifiers(), pos.x(), pos.y());
}

void Platform_Grid::HandleMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
  if (Button != Qt::LeftButton) return;
  const QPoint pos(X, Y);
  const TGridCoord cell = MouseCoord(pos.x(), pos.y());
  if (cell.X < 0) return;
  int border = -1;
  // Checked before moving, because both start in the fixed lines: a press close to a border sizes,
  // one further inside a header drags the line.
  const TGridState sizing = CalcSizingState(pos.x(), pos.y(), border);
  if (sizing == gsColSizing) {
    state_ = gsColSizing;
    sizing_index_ = border;
    // The near edge of the line being sized; mouseMoveEvent takes the distance from here to the
    // pointer as the new size.
    sizing_origin_ = UnclippedCellRect(border, 0).Left;
    return;
  }
  if (sizing == gsRowSizing) {
    state_ = gsRowSizing;
    sizing_index_ = border;
    sizing_origin_ = UnclippedCellRect(0, border).Top;
    return;
  }
  if (cell.Y < fixed_rows_ && cell.X >= fixed_cols_ && (options_ & goColMoving)) {
    state_ = gsColMoving;
    moving_from_ = cell.X;
    return;
  }
  if (cell.X < fixed_cols_ && cell.Y >= fixed_rows_ && (options_ & goRowMoving)) {
    state_ = gsRowMoving;
    moving_from_ = cell.Y;
    return;
  }
  if (cell.X < fixed_cols_ || cell.Y < fixed_rows_) return;
  // Has to be known before FocusCell, which makes the clicked cell current. Only a click on the
  // cell that was already current opens the editor.
  const bool same = cell.X == cur_col_ && cell.Y == cur_row_;
  FocusCell(cell.X, cell.Y, (Shift & Qt::ShiftModifier) != 0);
  if (same && (options_ & goEditing) && !editor_shown_) {
    ShowEditor();
    return;
  }
  if (options_ & goRangeSelect) state_ = gsSelecting;
}

TGridState Platform_Grid::CalcSizingState(int X, int Y, int& Index) {
  Index = -1;
  const TGridCoord cell = MouseCoord(X, Y);
  if (cell.X < 0 || cell.Y < 0) return gsNormal;
  // Columns are sized from the fixed rows and rows from the fixed columns. In the corner, where
  // both apply, a column border wins.
  if (cell.Y < fixed_rows_ && (options_ & goColSizing)) {
    Index = Col_Border_At(X);
    if (Index >= 0) return gsColSizing;
  }
  if (cell.X < fixed_cols_ && (options_ & goRowSizing)) {
    Index = Row_Border_At(Y);
    if (Index >= 0) return gsRowSizing;
  }
  Index = -1;
  return gsNormal;
}

void Platform_Grid::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  switch (state_) {
    case gsSelecting: {
      const TGridCoord cell = MouseCoord(pos.x(), pos.y());
      // Outside the cells MouseCoord gives -1, which fails this test as the fixed lines do, so the
      // range keeps its last extent there.
      if (cell.X >= fixed_cols_ && cell.Y >= fixed_rows_) FocusCell(cell.X, cell.Y, true);
      break;
    }
    case gsColSizing: {
      int width = pos.x() - sizing_origin_;
      // Called with the width before it is applied, on each move of the drag.
      UserColumnSize(sizing_index_, width);
      SetColWidths(sizing_index_, width);
      break;
    }
    case gsRowSizing:
      SetRowHeights(sizing_index_, pos.y() - sizing_origin_);
      break;
    default: {
      int border = -1;
      const TGridState sizing = CalcSizingState(pos.x(), pos.y(), border);
      viewport()->setCursor(sizing == gsColSizing   ? Qt::SplitHCursor
                            : sizing == gsRowSizing ? Qt::SplitVCursor
                                                    : Qt::ArrowCursor);
      break;
    }
  }
}

void Platform_Grid::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  HandleMouseUp(event->button(), event->modifiers(), pos.x(), pos.y());
}

void Platform_Grid::HandleMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) {
  const TGridCoord cell = MouseCoord(X, Y);
  // Releasing over a fixed line, outside the cells or on the starting line moves nothing.
  if (state_ == gsColMoving && cell.X >= fixed_cols_ && cell.X != moving_from_) MoveColumn(moving_from_, cell.X);
  if (state_ == gsRowMoving && cell.Y >= fixed_rows_ && cell.Y != moving_from_) MoveRow(moving_from_, cell.Y);
  // Whatever the drag was, it ends here, even if nothing was moved or sized.
  state_ = gsNormal;
  sizing_index_ = moving_from_ = -1;
}

void Platform_Grid::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  if (delta < 0)
    HandleWheelDown();
  else if (delta > 0)
    HandleWheelUp();
  event->accept();
}

// ---- in-place editor

bool Platform_Grid::CanEditShow() const {
  return (options_ & goEditing) && !(options_ & goRowSelect) && cur_col_ >= fixed_cols_ && cur_row_ >= fixed_rows_;
}

QWidget* Platform_Grid::CreateEditor() {
  auto* line = new QLineEdit(viewport());
  line->setFrame(false);
  return line;
}

QString Platform_Grid::GetEditText(int c, int r) { return store_.Text(c, r); }

void Platform_Grid::SetEditText(int c, int r, const QString& value) {
  store_.Set_Text(c, r, value);
  InvalidateCell(c, r);
}

bool Platform_Grid::EditorMode() const { return editor_shown_; }

void Platform_Grid::ShowEditor() {
  if (editor_shown_ || !CanShowEditor()) return;
  if (!editor_) {
    // Created on first use and kept for later. An override may return null, and the grid then
    // stays without an open editor. The event filter lets the grid see the editor's keys first.
    editor_ = CreateEditor();
    if (!editor_) return;
    editor_->installEventFilter(this);
  }
  Fill_Editor(editor_);
  // Has to be set before Place_Editor, which does nothing while the editor counts as closed.
  editor_shown_ = true;
  Place_Editor();
  editor_->show();
  editor_->setFocus();
}

void Platform_Grid::Fill_Editor(QWidget* editor) {
  // Other kinds of editor are left as they are, so a class that creates one has to fill it itself.
  if (auto* line = qobject_cast<QLineEdit*>(editor)) {
    line->setText(GetEditText(cur_col_, cur_row_));
    line->selectAll();
  }
}

// Switches the one option without the side effects of SetOptions: the selection is not rebuilt and
// Editing_About_To_End is not called. Text in an open editor is dropped when it is switched off.
void Platform_Grid::Set_Editing_Option(bool on) {
  if (bool(options_ & goEditing) == on) return;
  options_ = on ? options_ | goEditing : options_ & ~goEditing;
  if (!on) HideEditor();
  viewport()->update();
}

void Platform_Grid::Start_Editor_With(const QString& text) {
  ShowEditor();
  // Replaces the text ShowEditor filled in. ShowEditor may have declined to open, hence the test
  // of editor_shown_.
  if (auto* line = qobject_cast<QLineEdit*>(editor_.data()); line && editor_shown_) line->setText(text);
}

// Closes without storing the text; callers that want it kept call Commit_Editor first.
void Platform_Grid::HideEditor() {
  if (!editor_shown_) return;
  // Cleared first, so that code run by the change of focus below already finds the editor closed
  // and cannot commit or close it again.
  editor_shown_ = false;
  if (editor_) {
    // The grid takes the focus before the editor hides, so that it does not
    // wander to the next control of the window on the way.
    if (editor_->hasFocus()) setFocus();
    editor_->hide();
  }
}

void Platform_Grid::UpdateEditorText() { Commit_Editor(); }

void Platform_Grid::Commit_Editor() {
  if (!editor_shown_) return;
  if (auto* line = qobject_cast<QLineEdit*>(editor_.data())) SetEditText(cur_col_, cur_row_, line->text());
}

void Platform_Grid::Place_Editor() {
  if (!editor_ || !editor_shown_) return;
  const TRect rect = PlatformCellRect(cur_col_, cur_row_);
  if (rect.Is_Empty()) {
    // Out of view the editor is parked off screen instead of hidden, since a hidden widget loses
    // the focus; typing can go on and the editor returns when its cell does.
    editor_->setGeometry(-100, -100, 1, 1);
    return;
  }
  // One pixel short each way, which keeps the cell's right and bottom grid lines visible.
  editor_->setGeometry(rect.Left, rect.Top, rect.Width() - 1, rect.Height() - 1);
}

bool Platform_Grid::eventFilter(QObject* watched, QEvent* event) {
  // Takes over the keys that end editing, unless the editor claims its keys for itself.
  if (watched == editor_.data() && event->type() == QEvent::KeyPress && !Editor_Owns_Keys()) {
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        Commit_Editor();
        HideEditor();
        return true;
      case Qt::Key_Escape:
        // Escape closes without a commit, so the cell keeps its old text.
        HideEditor();
        return true;
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
      case Qt::Key_Tab:
        // Committed and closed before the key moves the current cell, so the text goes to the cell
        // being left and Move_Current finds no open editor to commit a second time.
        Commit_Editor();
        HideEditor();
        HandleKeyDown(key->key(), key->modifiers());
        return true;
      default:
        break;
    }
  }
  return QAbstractScrollArea::eventFilter(watched, event);
}
