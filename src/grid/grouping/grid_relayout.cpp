// Moving the data rows of TZadIrururOziz to new places in one pass, for the
// grouping services: every row's block of cells changes places with the
// empty row where it goes (no cell is copied), so building or removing
// thousands of group rows costs one walk over the rows instead of one row
// insertion each.
#include <algorithm>
#include <unordered_map>

#include "grid/core/row_selection_move.h"
#include "grid/core/zad_irurur_oziz.h"

void TZadIrururOziz::Relayout_Data_Rows(const std::vector<int>& NewRow, int Delta) {
  const int first = FixedRows();
  const int end = first + int(NewRow.size());
  // Each hidden row stays in front of the shown row it stood in front of
  // (of the next one kept, when that one goes).
  std::unordered_map<const TGridItem*, int> in_front_of;
  for (const auto& record : FGridItems) in_front_of.emplace(record.get(), DisplRowIndex(record->Idx()));
  // The rows come in before the fixed footers (whose state and controls
  // move down with them).
  if (Delta > 0) InsertRows(end, Delta, true);
  if (Delta > 0) {
    // Moving from the bottom up never overwrites a row that has yet to
    // move: every target is empty.
    for (int i = int(NewRow.size()) - 1; i >= 0; --i) {
      const int from = first + i, to = NewRow[size_t(i)];
      if (to == from) continue;
      Store().Swap_Rows(from, to);
      SetRowHeights(to, RowHeights(from));
      SetRowHeights(from, DefaultRowHeight());
    }
  } else {
    // Dropped rows are freed; the kept ones close up from the top.
    for (size_t i = 0; i < NewRow.size(); ++i) {
      const int from = first + int(i), to = NewRow[i];
      if (to < 0) {
        Reset_Storage_Row(from);
        continue;
      }
      if (to == from) continue;
      Store().Swap_Rows(from, to);  // the target was dropped or has moved on: empty
      SetRowHeights(to, RowHeights(from));
    }
  }
  Store().Follow_Rows_Moved(first, NewRow);
  // Everything the rows keep goes with them (a marker written while
  // ShowModified was off too); a dropped row's goes with it. The rows that
  // came in are new and keep nothing.
  if (Keeps_Real_Row_State()) {
    int last = end - 1;
    for (int to : NewRow) last = std::max(last, to);
    std::vector<int> new_real(size_t(std::max(0, RealRowIndex(last) + 1)));
    for (size_t r = 0; r < new_real.size(); ++r) new_real[r] = int(r);
    for (size_t i = 0; i < NewRow.size(); ++i) {
      const int to = NewRow[i];
      new_real[size_t(RealRowIndex(first + int(i)))] = to < 0 ? -1 : RealRowIndex(to);
    }
    // The hidden rows' notes of the cut rows they follow are settled where
    // they are laid out (Put_Hidden_In_Front).
    Follow_Moved_Real_Rows(new_real, true);
  }
  if (!FMouseActions->RowSelectPersistent() && (!FRowSelect.empty() || FSelectedRows.Count() > 0)) {
    // A selection kept by display row moves with its rows as well.
    auto moved = [&](int row) { return row >= first && row < end ? NewRow[size_t(row - first)] : row; };
    Move_Row_Selection(FRowSelect, FSelectedRows, moved);
  }
  if (Delta < 0) RemoveRows(end + Delta, -Delta);
  if (in_front_of.empty()) return;
  std::vector<int> target;
  for (const auto& record : FGridItems) {
    const auto it = in_front_of.find(record.get());
    int d = it == in_front_of.end() ? DisplRowIndex(record->Idx()) : it->second;
    if (it != in_front_of.end() && d >= end) {
      d += Delta;
    } else if (it != in_front_of.end() && d >= first) {
      size_t k = size_t(d - first);
      while (k < NewRow.size() && NewRow[k] < 0) ++k;
      d = k < NewRow.size() ? NewRow[k] : end + Delta;
    }
    target.push_back(d);
  }
  Put_Hidden_In_Front(target);
}
