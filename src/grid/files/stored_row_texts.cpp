/*
 * Serves the texts of one row at a time for a fixed list of columns, taking them straight from the
 * cell store where it can and through DoSaveCell otherwise. Read comes first for each row; Text
 * and Stored then take an index into the column list, not a column number. The row's texts are
 * held as pointers rather than copies, so they are trusted only until DoSaveCell runs.
 */
#include "grid/files/stored_row_texts.h"

#include <algorithm>

#include "grid/core/zad_irurur_oziz.h"
#include "grid/store/cell_store.h"

namespace grid_files {

Stored_Row_Texts::Stored_Row_Texts(TZadIrururOziz& grid, const std::vector<int>& cols) : grid_(grid), cols_(cols) {
  if (!grid.SavesStoredText() || cols.empty()) return;
  const int widest = *std::max_element(cols.begin(), cols.end());
  if (widest < 0) return;
  store_ = &grid.Store();
  // Indexed by grid column, while texts_ follows the list: columns {5, 2} give six entries here
  // and two there.
  by_col_.assign(size_t(widest) + 1, nullptr);
  texts_.assign(cols.size(), nullptr);
}

// Null sends Text to DoSaveCell, so empty cells and cells with props go that way too.
const QString* Stored_Row_Texts::Usable(const QString* text, bool has_props) const {
  return text && !has_props && !text->isEmpty() && TZadIrururOziz::SavedAsStored(*text) ? text : nullptr;
}

void Stored_Row_Texts::Read(int r) {
  row_ = r;
  if (!store_) return;
  row_read_ = true;
  // Clears the previous row's pointers, since a column the visit doesn't report would keep its old
  // one.
  std::fill(by_col_.begin(), by_col_.end(), nullptr);
  const int width = int(by_col_.size());
  store_->Visit_Row(r, [&](int c, const QString& text, bool has_props) {
    if (c < width) by_col_[size_t(c)] = Usable(&text, has_props);
  });
  for (size_t i = 0; i < cols_.size(); ++i) texts_[i] = cols_[i] >= 0 ? by_col_[size_t(cols_[i])] : nullptr;
}

// The result may refer to the caller's `asked`, so it holds only until that string changes or the
// store's text does.
const QString& Stored_Row_Texts::Text(size_t i, QString& asked) {
  if (const QString* text = Stored(i)) return *text;
  asked.clear();
  grid_.DoSaveCell(cols_[i], row_, asked);
  // DoSaveCell's events may have changed the row: the rest of it is looked
  // up cell by cell.
  row_read_ = false;
  return asked;
}

const QString* Stored_Row_Texts::Stored(size_t i) const {
  if (!store_ || cols_[i] < 0) return nullptr;
  if (row_read_) return texts_[i];
  bool has_props = false;
  return Usable(store_->Stored_Text(cols_[i], row_, has_props), has_props);
}

}  // namespace grid_files
