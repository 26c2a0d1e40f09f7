#include "grid/undo/zad_grid_undo_redo.h"

#include <algorithm>

#include "grid/core/base_grid.h"
#include "grid/core/zad_irurur_oziz.h"

TZadGridUndoRedo::TZadGridUndoRedo(QObject* AOwner) : QObject(AOwner) {}

TZadGridUndoRedo::~TZadGridUndoRedo() = default;

TBaseGrid* TZadGridUndoRedo::Grid() const { return FGrid.data(); }

void TZadGridUndoRedo::SetGrid(TBaseGrid* Value) { FGrid = Value; }

void TZadGridUndoRedo::Drop_Undone() {
  auto& items = FItems.items_;
  if (FLevel >= 0 && FLevel < int(items.size())) items.erase(items.begin() + FLevel, items.end());
}

void TZadGridUndoRedo::Append(TUndoRedoItem Item) {
  FItems.items_.push_back(std::move(Item));
  FLevel = FItems.Count();
}

void TZadGridUndoRedo::RegisterChange(int ACol, int ARow, const QString& OldValue, const QString& NewValue) {
  // The undone items go first: left in the list they would count as done
  // again, and a later Undo would write their old texts over newer edits.
  Drop_Undone();
  if (FSequencePending) {
    FSequencePending = false;
    TUndoRedoItem start;
    start.SequenceStart = true;
    Append(std::move(start));
  }
  if (FMaxLevel > 0 && FItems.Count() >= FMaxLevel) FItems.items_.pop_front();
  TUndoRedoItem item;
  item.Col = ACol;
  item.Row = ARow;
  if (FGrid && ARow >= 0) item.RowKey = FGrid->Row_Key(ARow);
  if (FGrid && ACol >= 0) item.ColKey = FGrid->Col_Key(ACol);
  if (FGrid && ACol >= 0 && ARow >= 0) item.Through_Base = FGrid->IsMergedNonBaseCell(ACol, ARow);
  item.Value = NewValue;
  item.OrigValue = OldValue;
  Append(std::move(item));
}

// A sequence begins with its first change: one that changes nothing (a
// paste or drop storing no cell) is no step, and leaves what was undone to
// be redone.
void TZadGridUndoRedo::StartSequence() {
  if (FSequenceDepth++ == 0) FSequencePending = true;
}

void TZadGridUndoRedo::StopSequence() {
  if (FSequenceDepth > 0 && --FSequenceDepth > 0) return;
  if (FSequencePending) {
    FSequencePending = false;
    return;
  }
  Drop_Undone();
  TUndoRedoItem item;
  item.SequenceStop = true;
  Append(std::move(item));
}

void TZadGridUndoRedo::Reset() {
  FItems.items_.clear();
  FLevel = 0;
}

void TZadGridUndoRedo::Forget_Columns(const std::vector<int>& Keys) {
  auto& items = FItems.items_;
  auto gone = [&](const TUndoRedoItem& item) {
    return item.ColKey >= 0 && std::find(Keys.begin(), Keys.end(), item.ColKey) != Keys.end();
  };
  std::deque<TUndoRedoItem> kept;
  std::vector<int> was;  // each kept item's index before
  int level = FLevel;
  for (int i = 0; i < int(items.size()); ++i) {
    TUndoRedoItem& item = items[size_t(i)];
    const bool empty_sequence = item.SequenceStop && !kept.empty() && kept.back().SequenceStart;
    if (!gone(item) && !empty_sequence) {
      kept.push_back(std::move(item));
      was.push_back(i);
      continue;
    }
    if (i < FLevel) --level;
    if (!empty_sequence) continue;
    // Its start item goes too.
    if (was.back() < FLevel) --level;
    kept.pop_back();
    was.pop_back();
  }
  items = std::move(kept);
  FLevel = std::clamp(level, 0, FItems.Count());
}

int TZadGridUndoRedo::Real_Col(const TUndoRedoItem& Item) const {
  if (Item.ColKey < 0) return Item.Col;
  return FGrid->Col_Of_Key(Item.ColKey);
}

void TZadGridUndoRedo::Write_Cell(const TUndoRedoItem& Item, bool Redoing) {
  TBaseGrid* grid = FGrid.data();
  // Brackets carry no cell; a cell the grid no longer has is left alone
  // rather than written outside it.
  const int col = Real_Col(Item);
  if (Item.Row < 0 || col >= grid->TotalColCount()) return;
  TBaseGrid::Keyed_Row place{Item.Row, false};
  if (Item.RowKey >= 0) place = grid->Row_Of_Key(Item.RowKey);
  place.Own = !Item.Through_Base;
  if (place.Row < 0 || (!place.Hidden && !place.Past_End && place.Row >= grid->RowCount())) return;
  const QString& text = Redoing ? Item.Value : Item.OrigValue;
  const TZadGridUndoRedoEvent& event = Redoing ? OnRedo : OnUndo;
  if (col < 0) {
    // The column is out of the grid for a while (grouped on): the grid
    // keeps the text for the cell's return.
    if (Item.ColKey < 0 || !grid->Set_Keyed_Cell_Out(Item.ColKey, place, text)) return;
    if (event) event(this, grid, Item.Col, place.Row, QString(), text);
    return;
  }
  if (event) event(this, grid, col, place.Row, grid->Keyed_Cell(col, place), text);
  grid->Set_Keyed_Cell(col, place, text);
  // The edited cell becomes current (a hidden column or row has no display
  // place, and a hidden row stays hidden).
  const int display_col = grid->DisplColIndex(col);
  if (place.Hidden || place.Past_End || display_col < 0 || display_col >= grid->ColCount()) return;
  grid->SetCol(display_col);
  grid->SetRow(place.Row);
}

int TZadGridUndoRedo::Display_Row(const TUndoRedoItem& Item) const {
  if (Item.RowKey < 0 || !FGrid) return Item.Row;
  const TBaseGrid::Keyed_Row place = FGrid->Row_Of_Key(Item.RowKey);
  return place.Hidden || place.Past_End ? -1 : place.Row;
}

void TZadGridUndoRedo::Undo() {
  if (!FGrid || FLevel <= 0 || FItems.Count() < FLevel) return;
  const TUndoRedoItem& item = FItems.Items(FLevel - 1);
  if (item.SequenceStop) {
    --FLevel;
    while (FLevel > 0 && !FItems.Items(FLevel - 1).SequenceStart) {
      Write_Cell(FItems.Items(FLevel - 1), false);
      --FLevel;
    }
    // Over the start item; a sequence whose start was dropped by MaxLevel
    // ends at the start of the list.
    if (FLevel > 0) --FLevel;
    FGrid->InvalidateGrid();
    return;
  }
  Write_Cell(item, false);
  if (const int row = Display_Row(item); row >= 0) FGrid->RepaintCell(FGrid->Col(), row);
  --FLevel;
}

void TZadGridUndoRedo::Redo() {
  if (!FGrid || FLevel < 0 || FLevel >= FItems.Count()) return;
  const int i = FLevel;
  FLevel = i + 1;
  if (!FItems.Items(i).SequenceStart) {
    Write_Cell(FItems.Items(i), true);
    return;
  }
  // Every change up to the stop item; a sequence left open redoes to the end.
  int j = i + 1;
  while (j < FItems.Count() && !FItems.Items(j).SequenceStop) Write_Cell(FItems.Items(j++), true);
  FLevel = j < FItems.Count() ? j + 1 : FItems.Count();
  FGrid->InvalidateGrid();
}
