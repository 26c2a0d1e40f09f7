#include "grid/dragdrop/grid_drop_target.h"

#include <QFileInfo>
#include <QListWidget>

#include "grid/clipboard/pasted_text.h"
#include "grid/core/zad_irurur_oziz.h"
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
}

void TGridDropTarget::DragMouseMove(QPoint pt, bool& Allow, TDropFormats DropFormats) {
  TZSGDropTarget::DragMouseMove(pt, Allow, DropFormats);
  const bool column_drag = DropFormats & Drop_Format_Bit(dfCol);
  const bool files = DropFormats & Drop_Format_Bit(dfFile);
  int ACol = -1, ARow = -1;
  bool append = false;
  Target_Cell(pt, column_drag, ACol, ARow, append);
  TZadIrururOziz& g = *FGrid;
  Allow = ACol >= 0 && ARow >= 0;

  if (Allow && !column_drag) {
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

  if (!column_drag) {
    if (ARow < g.FixedRows() && !(g.RowCount() == 1 && g.FixedRowAlways())) Allow = false;
  } else if (ACol < 0) {
    ACol = g.ColCount();
    ARow = 0;
    Allow = true;
  } else {
    Allow = Allow && ARow < g.FixedRows() && ACol >= g.FixedCols();
  }
  Allow = Allow || files || (DropFormats & Drop_Format_Bit(dfGridCells));
  if (g.OnOleDragOver) g.OnOleDragOver(&g, ARow, ACol, Allow);
  Allow = Allow && ((ARow >= 0 && ACol >= 0) || files);

  TArrowWindow* left = g.ArrowWindow(arrLeft);
  TArrowWindow* down = g.ArrowWindow(arrDown);
  TArrowWindow* up = g.ArrowWindow(arrUp);
  if (column_drag && Allow) {
    // Past the last column the arrows stand at its right edge.
    TRect cell = g.CellRect(std::min(ACol, g.ColCount() - 1), 0);
    if (ACol >= g.ColCount()) cell.Left = cell.Right;
    down->move(g.viewport()->mapToGlobal(QPoint(cell.Left - down->width() / 2, cell.Top - 8 - down->height())));
    up->move(g.viewport()->mapToGlobal(QPoint(cell.Left - up->width() / 2, cell.Bottom)));
    down->show();
    up->show();
    left->hide();
  } else if (Allow && ARow >= 0 && ACol >= 0) {
    if (ARow == 0 && g.FixedRowAlways()) {
      ARow = 1;
      append = false;
    }
    TRect cell = g.CellRect(g.DragDropSettings().OleEntireRows() ? g.FixedCols() : ACol, ARow);
    if (append) {
      cell.Top += g.RowHeights(ARow);
      cell.Bottom += g.RowHeights(ARow);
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
  FGrid->ArrowWindow(arrDown)->hide();
  FGrid->ArrowWindow(arrUp)->hide();
  FGrid->ArrowWindow(arrLeft)->hide();
}

void TGridDropTarget::DropText(QPoint pt, const QString& s) {
  TZadIrururOziz& g = *FGrid;
  const TDragDropSettings& settings = g.DragDropSettings();
  int ACol = -1, ARow = -1;
  bool append = false;
  Target_Cell(pt, false, ACol, ARow, append);
  bool Allow = true;
  int Cols = 0, Rows = 0;
  GetTextBlockSize(s, Cols, Rows);
  const bool row_select = g.Options() & goRowSelect;
  if (row_select) ACol = settings.OleEntireRows() ? 0 : g.FixedCols();
  if (g.OnOleDrop) g.OnOleDrop(&g, ARow, ACol, s, Allow);
  // Outside the cells nothing is stored, nor where the paste would write
  // nothing: no rows come in, and a move leaves the dragged rows.
  if (ARow < 0 || ACol < 0 || !g.Accepts_Pasted_Text()) Allow = false;
  if (!Allow) Refuse_Drop();
  if (Allow) {
    // Rows inserted above the dragged ones move them down: the move's
    // removal after the drop takes the rows dragged. The row selection
    // moves with its rows by the insertion itself.
    TGridRect drop = g.FDropSelection;
    if (drop.Top >= ARow && settings.OleRemoveRows() && settings.OleInsertRows() && !append) {
      drop.Top += Rows + 1;
      drop.Bottom += Rows + 1;
    }
    g.FDropSelection = drop;
    if (ARow == 0 && g.FixedRowAlways() && g.RowCount() == 1) ARow = 1;
    if (settings.OleInsertRows()) {
      int top = g.TopRow();
      if (append) {
        g.SetRowCount(g.RowCount() + Rows + 1);
        ++ARow;
      } else {
        g.InsertRows(ARow, Rows + 1, true);
      }
      if (top > g.FixedRows()) ++top;
      if (top > 0) g.SetTopRow(std::min(top, g.RowCount() - 1));
    } else if (append) {
      // Appending without inserting still needs the rows below the last.
      g.SetRowCount(g.RowCount() + Rows + 1);
      ++ARow;
    }
    // The clipboard's own reader: paste events, undo, check boxes, column
    // growth and quoted multi-line fields all as for a paste.
    int pasted_rows = 0, pasted_cols = 0;
    g.PasteText(ACol, ARow, pasted_rows, pasted_cols, s);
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

// Whether the grid's own cells dropped with their top-left at (ACol, ARow)
// would be lost to the move that follows: written over the dragged cells
// themselves, or into dragged rows the move then removes.
bool TGridDropTarget::Own_Cells_Lost_To_Move(int ACol, int ARow) const {
  TZadIrururOziz& g = *FGrid;
  if (!g.Dragging_Cells_Out()) return false;
  const TGridRect& dragged = g.FDropSelection;
  if (ACol == dragged.Left && ARow == dragged.Top) return true;
  const bool rows_removed = g.DragDropSettings().OleRemoveRows() && (g.Options() & goRowSelect);
  const int last = ARow + dragged.Bottom - dragged.Top;
  return rows_removed && ARow <= dragged.Bottom && last >= dragged.Top;
}

void TGridDropTarget::DropStream(QPoint pt, const QByteArray& ms) {
  TZadIrururOziz& g = *FGrid;
  int ACol = -1, ARow = -1;
  bool append = false;
  Target_Cell(pt, false, ACol, ARow, append);
  // The cells go to the cell under the point: below the last row there is
  // none (the cells are written over, not put in, so nothing is appended).
  if (append) ACol = ARow = -1;
  const bool store = ACol >= 0 && ARow >= 0 && !Own_Cells_Lost_To_Move(ACol, ARow);
  if (!store) Refuse_Drop();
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
    if (store) {
      g.LoadAtPointFromBinStream(QPoint(ACol, ARow), ms, 0);
      // A move within the grid keeps what it wrote over the dragged cells.
      if (g.Dragging_Cells_Out()) {
        const TGridRect& dragged = g.FDropSelection;
        g.NoteOwnDrop(TGridRect{ACol, ARow, ACol + dragged.Right - dragged.Left, ARow + dragged.Bottom - dragged.Top});
      }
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
  int ACol = -1, ARow = -1;
  bool append = false;
  Target_Cell(pt, false, ACol, ARow, append);
  bool Allow = ACol >= 0 && ARow >= 0 && g.IsEditable(g.RealColIndex(ACol), ARow);
  if (url) {
    if (g.OnOleDropURL) g.OnOleDropURL(&g, ARow, ACol, s, Allow);
  } else if (g.OnOleDrop) {
    g.OnOleDrop(&g, ARow, ACol, s, Allow);
  }
  if (Allow && ACol >= 0 && ARow >= 0)
    g.SetCellEx(ACol, ARow, s);
  else
    Refuse_Drop();
  Hide_Drop_Indicators();
}

void TGridDropTarget::DropRTF(QPoint pt, const QString& s) { Drop_Raw(pt, s, false); }

void TGridDropTarget::DropURL(QPoint pt, const QString& s) { Drop_Raw(pt, s, true); }

// Errors of the loaders pass on to the application's error box.
void TGridDropTarget::DropFiles(QPoint pt, const QStringList& files) {
  TZadIrururOziz& g = *FGrid;
  if (files.size() == 1) {
    const QString& name = files.front();
    int ACol = -1, ARow = -1;
    bool append = false;
    Target_Cell(pt, false, ACol, ARow, append);
    bool Allow = true;
    if (g.OnOleDropFile) g.OnOleDropFile(&g, ARow, ACol, name, Allow);
    // The last suffix alone decides: "data.xls.csv" is CSV.
    const QString suffix = QFileInfo(name).suffix().toUpper();
    if (Allow && suffix == QLatin1String("CSV")) {
      if (g.OnOleDrop) g.OnOleDrop(&g, -1, -1, name, Allow);
      if (Allow) g.LoadFromCSV(name, -1);
    } else if (Allow && (suffix == QLatin1String("XLS") || suffix == QLatin1String("XLSX"))) {
      if (g.OnOleDrop) g.OnOleDrop(&g, -1, -1, name, Allow);
      if (Allow) g.LoadFromXLS(name);
    }
  }
  Hide_Drop_Indicators();
}
