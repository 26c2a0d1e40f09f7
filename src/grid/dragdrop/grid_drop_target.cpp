#include "grid/dragdrop/grid_drop_target.h"

#include <QFileInfo>
#include <QListWidget>

#include "grid/clipboard/pasted_text.h"
#include "grid/core/zad_irurur_oziz.h"
#include "grid/dragdrop/drop_block_mark.h"
#include "grid/dragdrop/own_drag_move.h"
#include "grid/input/header_drag_button.h"

TGridDropTarget::TGridDropTarget(TZadIrururOziz* AGrid) : TZSGDropTarget(AGrid), FGrid(AGrid) {}

// Counted as the paste reader splits the text, so that the rows made room for are
// the rows the paste writes: a lone LF (as programs on Linux drag text) breaks a
// line as CR and CR LF do, and a line break inside a quoted field does not. The
// paste writes every line, an empty one too, as a row; only the empty piece after
// a final line break is none. Rows is one less than the rows written.
void TGridDropTarget::GetTextBlockSize(const QString& Text, int& Cols, int& Rows) {
  Cols = 0;
  const std::vector<grid_clipboard::Pasted_Line> lines = grid_clipboard::Split_Pasted_Text(Text);
  for (const grid_clipboard::Pasted_Line& line : lines) Cols = std::max(Cols, int(line.Fields.size()));
  const bool empty_tail = lines.size() > 1 && lines.back().Empty;
  Rows = std::max(int(lines.size()) - (empty_tail ? 1 : 0) - 1, 0);
}

void TGridDropTarget::Target_Cell(QPoint pt, bool column_drag, int& ACol, int& ARow, bool& append) const {
  append = false;
  ACol = ARow = -1;
  if (FGrid->viewport()->rect().contains(pt)) {
    const TGridCoord cell = FGrid->MouseCoord(pt.x(), pt.y());
    ACol = cell.X;
    ARow = cell.Y;
  }
  const TDragDropSettings& s = FGrid->DragDropSettings();
  if (ARow == -1 && !column_drag && s.OleEntireRows() && s.OleAppendRows() &&
      pt.y() >= FGrid->CellRect(FGrid->LeftCol(), FGrid->RowCount() - 1).Bottom) {
    ACol = FGrid->FixedCols();
    ARow = FGrid->RowCount() - 1;
    append = true;
  }
}

void TGridDropTarget::Hide_Drop_Indicators() {
  FGrid->ArrowWindow(arrLeft)->hide();
  FGrid->ArrowWindow(arrDown)->hide();
  if (FBlockMark) FBlockMark->hide();
  FGrid->DragScrollOver(0, 0, TZadIrururOziz::dsDragLeave);
}

// Whole rows of this grid dropped on it carry their cells of hidden
// columns as a row move does: the dragged block and text hold the shown
// cells only, and a move removing the dragged rows would lose the others.
// Written: the rows the drop wrote; Inserted rows were put in at At (the
// dragged rectangle already moved down when they went in above it).
void TGridDropTarget::Carry_Hidden_Cells(const TGridRect& Written, int At, int Inserted) {
  TZadIrururOziz& g = *FGrid;
  if (!g.Dragging_Cells_Out() || !(g.Options() & goRowSelect) || g.NumHiddenColumns() == 0) return;
  // The rows dragged, in order: with disjunct rows the marked ones (found
  // again where they are now), else the rectangle's.
  std::vector<int> from;
  if (g.MouseActions().DisjunctRowSelect()) {
    for (int r = g.FixedRows(); r < g.RowCount(); ++r)
      if (g.RowSelect(g.Row_Select_Key(r))) from.push_back(r);
  } else {
    const TGridRect& dragged = g.FDropSelection;
    for (int r = dragged.Top; r <= dragged.Bottom; ++r)
      // Rows put in between the dragged rows (a copy) push the rest down.
      from.push_back(Inserted > 0 && dragged.Top < At && r >= At ? r + Inserted : r);
  }
  for (int j = 0; j <= Written.Bottom - Written.Top && j < int(from.size()); ++j) {
    const int to = Written.Top + j;
    if (from[size_t(j)] == to || from[size_t(j)] >= g.RowCount() || to >= g.RowCount()) continue;
    for (int c = 0; c < g.TotalColCount(); ++c)
      if (g.IsHiddenColumn(c)) g.SetGridCell(c, to, g.GetGridCell(c, from[size_t(j)]));
  }
}

void TGridDropTarget::Mark_Block(const TGridRect& Cells) {
  TZadIrururOziz& g = *FGrid;
  if (!FBlockMark) FBlockMark = new TDropBlockMark(g.viewport());
  // A block running out of the view is framed to its last shown cells.
  int right = Cells.Right, bottom = Cells.Bottom;
  while (right > Cells.Left && g.CellRect(right, Cells.Top).Is_Empty()) --right;
  while (bottom > Cells.Top && g.CellRect(Cells.Left, bottom).Is_Empty()) --bottom;
  const TRect first = g.CellRect(Cells.Left, Cells.Top), last = g.CellRect(right, bottom);
  FBlockMark->Mark(QRect(QPoint(first.Left, first.Top), QPoint(last.Right - 1, last.Bottom - 1)).normalized(),
                   g.ArrowColor());
}

// Text is pasted at the cell under pt (with the row selection option at the
// row's first column), into rows put in there with OleInsertRows or below
// the last row in append mode, else over the rows there.
TGridDropTarget::Aim TGridDropTarget::Aim_Text(QPoint pt, const QString& s) const {
  TZadIrururOziz& g = *FGrid;
  const TDragDropSettings& settings = g.DragDropSettings();
  Aim aim;
  Target_Cell(pt, false, aim.ACol, aim.ARow, aim.append);
  int Cols = 0, Rows = 0;
  GetTextBlockSize(s, Cols, Rows);
  if (g.Options() & goRowSelect) aim.ACol = settings.OleEntireRows() ? 0 : g.FixedCols();
  aim.stores = aim.ARow >= 0 && aim.ACol >= 0 && g.Accepts_Pasted_Text();
  if (!aim.stores) return aim;
  int row = aim.ARow;
  if (row == 0 && g.FixedRowAlways() && g.RowCount() == 1) row = 1;
  if (aim.append) {
    aim.insert_at = g.RowCount();
    aim.inserted = Rows + 1;
    ++row;
  } else if (settings.OleInsertRows()) {
    aim.insert_at = row;
    aim.inserted = Rows + 1;
  }
  aim.written = TGridRect{aim.ACol, row, aim.ACol + std::max(Cols, 1) - 1, row + Rows};
  const Own_Drag_Move move(g, g.FDropSelection, Pending_Effect());
  aim.stores = !move.Drop_Lost(aim.written, aim.insert_at, aim.inserted);
  aim.copy = move.Only_As_Copy(aim.inserted);
  return aim;
}

// The cell under pt, both -1 where there is none: below the last row too,
// where only text appends.
TGridDropTarget::Aim TGridDropTarget::Aim_Cell(QPoint pt) const {
  Aim aim;
  Target_Cell(pt, false, aim.ACol, aim.ARow, aim.append);
  if (aim.append || aim.ACol < 0 || aim.ARow < 0) aim.ACol = aim.ARow = -1;
  aim.append = false;
  return aim;
}

// A cell block is written over the cells from the one under pt on; below
// the last row there is none (nothing is appended). The grid's own rows
// (row selection) go into rows put in there with OleInsertRows, as text
// does.
TGridDropTarget::Aim TGridDropTarget::Aim_Block(QPoint pt) const {
  TZadIrururOziz& g = *FGrid;
  Aim aim = Aim_Cell(pt);
  if (aim.ACol < 0) return aim;
  // Whole rows go in at their own columns, from the first after the fixed
  // ones, wherever in the row the drop is: dropped on another column they
  // would land shifted, their last cells lost.
  if (g.Options() & goRowSelect) aim.ACol = g.FixedCols();
  // The grid's own block is the dragged rectangle; another grid's has the
  // shape of the text it carries beside it.
  int cols = 0, rows = 0;
  if (g.Dragging_Cells_Out()) {
    cols = g.FDropSelection.Right - g.FDropSelection.Left + 1;
    rows = g.FDropSelection.Bottom - g.FDropSelection.Top + 1;
  } else {
    GetTextBlockSize(Dragged_Text(), cols, rows);
    ++rows;
  }
  rows = std::max(rows, 1);
  const int right = std::min(aim.ACol + std::max(cols, 1) - 1, g.ColCount() - 1);
  if (g.Dragging_Cells_Out() && (g.Options() & goRowSelect) && g.DragDropSettings().OleInsertRows() &&
      aim.ARow >= g.FixedRows()) {
    aim.insert_at = aim.ARow;
    aim.inserted = rows;
    aim.written = TGridRect{aim.ACol, aim.ARow, right, aim.ARow + rows - 1};
  } else {
    aim.written = TGridRect{aim.ACol, aim.ARow, right, std::min(aim.ARow + rows - 1, g.RowCount() - 1)};
  }
  const Own_Drag_Move move(g, g.FDropSelection, Pending_Effect());
  aim.stores = !move.Drop_Lost(aim.written, aim.insert_at, aim.inserted);
  aim.copy = move.Only_As_Copy(aim.inserted);
  return aim;
}

// Rich text and URLs go into the one cell under pt (by default when it may
// be edited); below the last row there is none.
TGridDropTarget::Aim TGridDropTarget::Aim_Raw(QPoint pt) const {
  TZadIrururOziz& g = *FGrid;
  Aim aim = Aim_Cell(pt);
  if (aim.ACol < 0) return aim;
  aim.editable = g.IsEditable(g.RealColIndex(aim.ACol), aim.ARow);
  aim.written = TGridRect{aim.ACol, aim.ARow, aim.ACol, aim.ARow};
  const Own_Drag_Move move(g, g.FDropSelection, Pending_Effect());
  aim.stores = !move.Drop_Lost(aim.written);
  aim.copy = move.Only_As_Copy();
  return aim;
}

// As the drop routes the data: a cell block, else rich text (when enabled)
// or text; then, besides, a URL.
bool TGridDropTarget::Drag_Stores(QPoint pt, TDropFormats DropFormats, Aim& shown) const {
  auto has = [DropFormats](TDropFormat f) { return (DropFormats & Drop_Format_Bit(f)) != 0; };
  if (has(dfGridCells))
    shown = Aim_Block(pt);
  else if (has(dfRTF) && RTFDropEnabled())
    shown = Aim_Raw(pt);
  else if (has(dfText))
    shown = Aim_Text(pt, Dragged_Text());
  if (shown.stores && shown.editable) return true;
  if (!has(dfURL)) return shown.stores;
  const Aim url = Aim_Raw(pt);
  if (url.stores && (url.editable || !shown.stores)) shown = url;
  return shown.stores || url.stores;
}

// Scrolls a row or column when the point is on the grid's first or last
// shown one.
void TGridDropTarget::Drag_Scroll(QPoint pt, int ACol, int ARow) {
  TZadIrururOziz& g = *FGrid;
  if ((ARow == 0 && g.TopRow() > g.FixedRows()) || (pt.y() < 8 && g.FixedRows() == 0 && g.TopRow() > 0))
    g.SetTopRow(g.TopRow() - 1);
  else if (ARow == g.TopRow() + g.VisibleRowCount() && ARow < g.RowCount())
    g.SetTopRow(g.TopRow() + 1);
  if (g.FTimerTicks % 2 == 0) {
    ++g.FTimerTicks;
    if (ACol == 0 && g.LeftCol() > g.FixedCols())
      g.SetLeftCol(g.LeftCol() - 1);
    else if (ACol == g.LeftCol() + g.VisibleColCount() && ACol < g.ColCount())
      g.SetLeftCol(g.LeftCol() + 1);
  }
}

void TGridDropTarget::DragMouseMove(QPoint pt, bool& Allow, TDropFormats DropFormats) {
  TZSGDropTarget::DragMouseMove(pt, Allow, DropFormats);
  // The drag events stop here, before the grid's own: its timed scrolling
  // at the margins hears of them from here.
  FGrid->DragScrollOver(pt.x(), pt.y(), TZadIrururOziz::dsDragMove);
  const bool column_drag = DropFormats & Drop_Format_Bit(dfCol);
  // Files count where the drop takes one: loads it, or hands it to the
  // application's handler.
  const bool files = (DropFormats & Drop_Format_Bit(dfFile)) && Dragged_Files().size() == 1 &&
                     (FGrid->OnOleDropFile || !Loaded_Suffix(Dragged_Files()).isEmpty());
  int ACol = -1, ARow = -1;
  bool append = false;
  Target_Cell(pt, column_drag, ACol, ARow, append);
  TZadIrururOziz& g = *FGrid;
  if (ACol >= 0 && ARow >= 0 && !column_drag) {
    Drag_Scroll(pt, ACol, ARow);
    // The drop lands on the cell under the point after the scroll.
    Target_Cell(pt, column_drag, ACol, ARow, append);
  }
  Allow = ACol >= 0 && ARow >= 0;

  Aim aim;
  bool stores = true;
  if (!column_drag) {
    if (ARow < g.FixedRows() && !(g.RowCount() == 1 && g.FixedRowAlways())) Allow = false;
    stores = Drag_Stores(pt, DropFormats, aim);
    if (!aim.editable) Allow = false;
    // A cell block goes to any cell, a fixed one too.
    if (DropFormats & Drop_Format_Bit(dfGridCells)) Allow = stores;
  } else if (ACol < 0) {
    ACol = g.ColCount();
    ARow = 0;
    Allow = true;
  } else {
    Allow = Allow && ARow < g.FixedRows() && ACol >= g.FixedCols();
  }
  Allow = Allow || files;
  if (g.OnOleDragOver) g.OnOleDragOver(&g, ARow, ACol, Allow);
  // Where the drop itself would store nothing, the drag is refused whatever
  // the handler said: the mark and the cursor tell what the drop does.
  Allow = Allow && ((ARow >= 0 && ACol >= 0) || files) && (stores || files);

  TArrowWindow* left = g.ArrowWindow(arrLeft);
  TArrowWindow* down = g.ArrowWindow(arrDown);
  TArrowWindow* up = g.ArrowWindow(arrUp);
  if (Allow && aim.stores && aim.copy) Answer_Copy();
  // A block going into rows put in shows the arrow, as text does.
  const bool block =
      Allow && !column_drag && aim.stores && aim.inserted == 0 && (DropFormats & Drop_Format_Bit(dfGridCells));
  if (block)
    Mark_Block(aim.written);
  else if (FBlockMark)
    FBlockMark->hide();
  if (column_drag && Allow) {
    // Past the last column the arrows stand at its right edge.
    TRect cell = g.CellRect(std::min(ACol, g.ColCount() - 1), 0);
    if (ACol >= g.ColCount()) cell.Left = cell.Right;
    down->move(g.viewport()->mapToGlobal(QPoint(cell.Left - down->width() / 2, cell.Top - 8 - down->height())));
    up->move(g.viewport()->mapToGlobal(QPoint(cell.Left - up->width() / 2, cell.Bottom)));
    down->show();
    up->show();
    left->hide();
  } else if (Allow && !block && aim.stores) {
    // Rows of text, or a cell: the arrow at the row written first (below
    // the last row when appending).
    int row = aim.ARow;
    bool after = aim.append;
    if (row == 0 && g.FixedRowAlways()) {
      row = 1;
      after = false;
    }
    TRect cell = g.CellRect(g.DragDropSettings().OleEntireRows() ? g.FixedCols() : ACol, row);
    if (after) {
      cell.Top += g.RowHeights(row);
      cell.Bottom += g.RowHeights(row);
    }
    left->move(g.viewport()->mapToGlobal(QPoint(cell.Left - 10, cell.Top - left->height() / 2)));
    left->show();
    down->hide();
    up->hide();
  } else {
    left->hide();
    down->hide();
    up->hide();
  }
}

void TGridDropTarget::DragMouseLeave() {
  FGrid->ArrowWindow(arrUp)->hide();
  Hide_Drop_Indicators();
}

void TGridDropTarget::DropText(QPoint pt, const QString& s) {
  TZadIrururOziz& g = *FGrid;
  const Aim aim = Aim_Text(pt, s);
  int ACol = aim.ACol, ARow = aim.ARow;
  bool Allow = true;
  int Cols = 0, Rows = 0;
  GetTextBlockSize(s, Cols, Rows);
  const bool row_select = g.Options() & goRowSelect;
  if (g.OnOleDrop) g.OnOleDrop(&g, ARow, ACol, s, Allow);
  // Outside the cells nothing is stored, nor where the paste would write
  // nothing, nor what the move of the grid's own rows would take away
  // again: no rows come in, and a move leaves the dragged rows.
  Allow = Allow && aim.stores;
  if (!Allow) Refuse_Drop();
  if (Allow && aim.copy) Answer_Copy();
  if (Allow) {
    // Rows put in above the dragged ones move them down: the move's
    // removal or clearing after the drop takes the rows dragged. The row
    // selection moves with its rows by the insertion itself.
    if (aim.inserted > 0 && g.FDropSelection.Top >= aim.insert_at) {
      g.FDropSelection.Top += aim.inserted;
      g.FDropSelection.Bottom += aim.inserted;
    }
    ARow = aim.written.Top;
    if (aim.inserted > 0) {
      int top = g.TopRow();
      if (aim.append)
        g.SetRowCount(g.RowCount() + aim.inserted);
      else
        g.InsertRows(aim.insert_at, aim.inserted, true);
      if (top > g.FixedRows()) ++top;
      if (top > 0) g.SetTopRow(std::min(top, g.RowCount() - 1));
    }
    // The clipboard's own reader: paste events, undo, check boxes, column
    // growth and quoted multi-line fields all as for a paste.
    int pasted_rows = 0, pasted_cols = 0;
    g.PasteText(ACol, ARow, pasted_rows, pasted_cols, s);
    Carry_Hidden_Cells(TGridRect{ACol, ARow, ACol, ARow + Rows}, aim.insert_at, aim.inserted);
    ACol = std::max(ACol, g.FixedCols());
    const TGridRect sel = row_select ? TGridRect{ACol, ARow, ACol + Cols - g.FixedCols(), ARow + Rows}
                                     : TGridRect{ACol, ARow, ACol + Cols - 1, ARow + Rows};
    g.SetSelectionRect(
        TGridRect{sel.Left, sel.Top, std::min(sel.Right, g.ColCount() - 1), std::min(sel.Bottom, g.RowCount() - 1)});
    g.NoteOwnDrop(g.Selection());
  }
  Hide_Drop_Indicators();
  if (g.FMoveButton) g.FMoveButton->hide();
  // A refused drop reports the selection as it stands.
  if (g.OnOleDropped) g.OnOleDropped(&g, g.Selection());
}

void TGridDropTarget::DropStream(QPoint pt, const QByteArray& ms) {
  TZadIrururOziz& g = *FGrid;
  const Aim aim = Aim_Block(pt);
  if (!aim.stores) Refuse_Drop();
  {
    // Damaged cells from another program raise (to the application's error
    // box, the cells read before it kept); the drag's marks go either way.
    struct Hide_Marks {
      TGridDropTarget* target;
      ~Hide_Marks() {
        target->Hide_Drop_Indicators();
        if (target->FGrid->FMoveButton) target->FGrid->FMoveButton->hide();
      }
    } hide{this};
    if (aim.stores) {
      if (aim.copy) Answer_Copy();
      if (aim.inserted > 0) {
        // As for text: rows put in above the dragged ones move them down,
        // so that the move's removal takes the rows dragged.
        if (g.FDropSelection.Top >= aim.insert_at) {
          g.FDropSelection.Top += aim.inserted;
          g.FDropSelection.Bottom += aim.inserted;
        }
        int top = g.TopRow();
        g.InsertRows(aim.insert_at, aim.inserted, true);
        if (top > g.FixedRows()) ++top;
        if (top > 0) g.SetTopRow(std::min(top, g.RowCount() - 1));
      }
      g.LoadAtPointFromBinStream(QPoint(aim.ACol, aim.written.Top), ms, 0);
      Carry_Hidden_Cells(aim.written, aim.insert_at, aim.inserted);
      // A move within the grid keeps what it wrote over the dragged cells.
      if (g.Dragging_Cells_Out()) g.NoteOwnDrop(aim.written);
    }
  }
  if (g.OnOleDropped) g.OnOleDropped(&g, g.Selection());
}

void TGridDropTarget::DropCol(QPoint pt, int Col) {
  TZadIrururOziz& g = *FGrid;
  int ACol = -1, ARow = -1;
  bool append = false;
  Target_Cell(pt, true, ACol, ARow, append);
  if (ACol < 0) ACol = g.ColCount();
  g.DragScrollOver(0, 0, TZadIrururOziz::dsDragLeave);
  if (DropFormats() & Drop_Format_Bit(dfCol)) {
    g.ArrowWindow(arrDown)->hide();
    g.ArrowWindow(arrUp)->hide();
    if (g.FMoveButton) g.FMoveButton->hide();
  }
  auto move_to = [&g](int from, int to) {
    const bool enhanced = g.EnhRowColMove();
    g.SetEnhRowColMove(true);
    g.MoveColumn(from, std::min(to, g.ColCount() - 1));
    g.SetEnhRowColMove(enhanced);
  };
  if (g.FOleDragList) {
    // A column coming back from the column chooser.
    if (auto* list = qobject_cast<QListWidget*>(g.FOleDragList.data())) delete list->takeItem(g.FOleDragIndex);
    const int real = g.FOleDragCol;
    // A column the grid does not know moves nothing.
    if (real >= 0 && real < g.ColCount() + g.NumHiddenColumns()) {
      g.UnHideColumn(real);
      move_to(g.DisplColIndex(real), ACol);
    }
    g.FOleDragCol = g.FOleDragIndex = -1;
    g.FOleDragList = nullptr;
  } else if (g.DragDropSettings().OleColumnReorder()) {
    ACol = std::min(ACol, g.ColCount() - 1);
    const int from = g.DisplColIndex(Col);
    if (from >= 0 && from != ACol) move_to(from, ACol);
  }
  if (g.OnOleDropCol) g.OnOleDropCol(&g, ARow, ACol, Col);
}

void TGridDropTarget::Drop_Raw(QPoint pt, const QString& s, bool url) {
  TZadIrururOziz& g = *FGrid;
  const Aim aim = Aim_Raw(pt);
  bool Allow = aim.stores && aim.editable;
  if (url) {
    if (g.OnOleDropURL) g.OnOleDropURL(&g, aim.ARow, aim.ACol, s, Allow);
  } else if (g.OnOleDrop) {
    g.OnOleDrop(&g, aim.ARow, aim.ACol, s, Allow);
  }
  if (Allow && aim.stores) {
    if (aim.copy) Answer_Copy();
    g.SetCellEx(aim.ACol, aim.ARow, s);
    // A move within the grid keeps the cell written over a dragged one.
    if (g.Dragging_Cells_Out()) g.NoteOwnDrop(aim.written);
  } else {
    Refuse_Drop();
  }
  Hide_Drop_Indicators();
}

void TGridDropTarget::DropRTF(QPoint pt, const QString& s) { Drop_Raw(pt, s, false); }

void TGridDropTarget::DropURL(QPoint pt, const QString& s) { Drop_Raw(pt, s, true); }

// The one dropped file a drop loads, by its last suffix ("data.xls.csv" is
// CSV): "CSV", "XLS" or "XLSX"; empty when none is loaded.
QString TGridDropTarget::Loaded_Suffix(const QStringList& files) {
  if (files.size() != 1) return QString();
  const QString suffix = QFileInfo(files.front()).suffix().toUpper();
  const bool known = suffix == QLatin1String("CSV") || suffix == QLatin1String("XLS") || suffix == QLatin1String("XLSX");
  return known ? suffix : QString();
}

// Errors of the loaders pass on to the application's error box.
void TGridDropTarget::DropFiles(QPoint pt, const QStringList& files) {
  TZadIrururOziz& g = *FGrid;
  bool loaded = false;
  if (files.size() == 1) {
    const QString& name = files.front();
    int ACol = -1, ARow = -1;
    bool append = false;
    Target_Cell(pt, false, ACol, ARow, append);
    bool Allow = true;
    if (g.OnOleDropFile) g.OnOleDropFile(&g, ARow, ACol, name, Allow);
    const QString suffix = Loaded_Suffix(files);
    if (Allow && !suffix.isEmpty()) {
      if (g.OnOleDrop) g.OnOleDrop(&g, -1, -1, name, Allow);
      if (Allow && suffix == QLatin1String("CSV"))
        g.LoadFromCSV(name, -1);
      else if (Allow)
        g.LoadFromXLS(name);
      loaded = Allow;
    }
    // A file the application's handler took counts as taken.
    loaded = loaded || (g.OnOleDropFile && Allow);
  }
  if (!loaded) Refuse_Drop();
  Hide_Drop_Indicators();
}
