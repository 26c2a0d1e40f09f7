#pragma once
// The anchor of AllCells by real row while rows are hidden: the same cell of
// every real row read from the same grid, a hidden row's from its record and
// a shown row's from the store, each row found the plain way, through a
// table of one int per real row (its display row, or its record's place).
// It reads what AllCells reads: the records and the rows' blocks wherever
// the heap put them, so that their cache and page misses fall on both. A
// pass over the shown rows alone read half of it, and its timings moved
// apart from AllCells' with whatever had run before in the program.
#include <QString>
#include <vector>

#include "grid/core/zad_irurur_oziz.h"

namespace bench_support {

class Plain_Real_Rows {
 public:
  // Taken from `grid` as it stands; its rows must not be hidden or shown
  // while the table is read.
  explicit Plain_Real_Rows(const TZadIrururOziz& grid) {
    const auto& records = grid.GridItems();
    const int rows = grid.RowCount() + int(records.size());
    places_.reserve(size_t(rows));
    size_t next = 0;
    int display = 0;
    for (int r = 0; r < rows; ++r) {
      if (next < records.size() && records[next]->Idx() == r)
        places_.push_back(-int(++next));
      else
        places_.push_back(display++);
    }
  }

  // Column col of every real row; the sum keeps the reads.
  long long Read_Column(const TZadIrururOziz& grid, int col) const { return Read_Column(grid, col, 0, Rows()); }

  // Column col of real rows first..end - 1.
  long long Read_Column(const TZadIrururOziz& grid, int col, int first, int end) const {
    const auto& records = grid.GridItems();
    const Cell_Store& store = grid.Store();
    long long sum = 0;
    for (int r = first; r < end; ++r) {
      const int place = places_[size_t(r)];
      const QString* text = nullptr;
      if (place < 0) {
        const Cell_Store::Detached_Row& cells = records[size_t(-place - 1)]->Items;
        const size_t entry = cells.Find(col);
        if (entry != Cell_Store::Detached_Row::npos) text = &cells.Text(entry);
      } else {
        bool has_props = false;
        text = store.Stored_Text(col, place, has_props);
      }
      if (text && !text->isEmpty()) sum += text->size() + text->front().unicode();
    }
    return sum;
  }

  int Rows() const { return int(places_.size()); }

 private:
  std::vector<int> places_;
};

}  // namespace bench_support
