#pragma once
// A row's texts for a file writer, read from the cell store in place where
// the grid would save them unchanged: a million-row save then copies no text
// and looks up no cell one at a time.
#include <QString>
#include <vector>

class Cell_Store;
class TZadIrururOziz;

namespace grid_files {

class Stored_Row_Texts {
 public:
  // cols: the storage column of each save column.
  Stored_Row_Texts(TZadIrururOziz& grid, const std::vector<int>& cols);
  // Reads row r (a display row, which is its storage row).
  void Read(int r);
  // Save column i's text in the row read: the stored text in place, or, for
  // an empty cell, a cell with properties, a text DoSaveCell converts or a
  // grid that changes texts on the way to the file, what DoSaveCell gives,
  // written into `asked`. Valid until the writer calls anything that may
  // change the store.
  const QString& Text(size_t i, QString& asked);

 private:
  const QString* Stored(size_t i) const;
  const QString* Usable(const QString* text, bool has_props) const;

  TZadIrururOziz& grid_;
  const Cell_Store* store_ = nullptr;  // nullptr: every cell goes through DoSaveCell
  const std::vector<int>& cols_;
  std::vector<const QString*> by_col_;  // the row's usable texts by storage column
  std::vector<const QString*> texts_;   // ... by save column
  int row_ = -1;
  bool row_read_ = false;  // texts_ still holds row_'s cells
};

}  // namespace grid_files
