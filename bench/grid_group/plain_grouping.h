#pragma once
// The baseline of the grid's Group and UnGroup: the same work done the plain
// way on the same rows of the same store. Group reads every row's group
// text, puts the rows in a stable order of their texts, lays them out with
// a header and a summary row per group (each a row of cells of its own, as
// the grid's are) and reads each row's cells, or, made so, makes every row
// anew from its cells but the group column's (the grid takes the group
// column out of every row); UnGroup walks that layout over the grouped
// grid's rows, reading each, frees the header and summary rows and gives
// every row its group's text back (made so, writing where the row's cells
// lie, as the grid puts the column back into each row): with a group per
// row, those rows are most of both. The rows' cells lie wherever the
// grid's store put them, so a machine's memory traffic slows both alike.
#include <QString>
#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

#include "grid/store/cell_store.h"
#include "support/grid_row_pass.h"

namespace grid_group_bench {

class Plain_Grouping {
 public:
  // With `remake_rows`, Group makes every row anew without its group column
  // rather than only reading it.
  // With `rewrite_rows`, UnGroup also gives every row its group's text back
  // (Rewrite_Row) rather than only reading it.
  Plain_Grouping(bool remake_rows, bool rewrite_rows) : remake_rows_(remake_rows), rewrite_rows_(rewrite_rows) {}

  // Groups rows first..end - 1 of `store`, `columns` wide, on column `col`.
  void Group(const Cell_Store& store, int columns, int col, int first, int end) {
    const size_t n = size_t(end - first);
    col_ = col;
    keys_.assign(n, QString());
    for (size_t i = 0; i < n; ++i) {
      bool props = false;
      if (const QString* text = store.Stored_Text(col, first + int(i), props)) keys_[i] = *text;
    }
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys_[size_t(a)] < keys_[size_t(b)]; });
    layout_.clear();
    for (size_t k = 0; k < n; ++k) {
      const int i = order[k];
      if (k == 0 || keys_[size_t(i)] != keys_[size_t(order[k - 1])]) {
        if (k > 0) Add_Caption(Summary, QString(), columns);
        Add_Caption(Header - int(captions_.size()), keys_[size_t(i)], columns);
      }
      layout_.push_back(first + i);
    }
    if (n > 0) Add_Caption(Summary, QString(), columns);
    if (!remake_rows_) {
      for (int entry : layout_)
        if (entry >= 0) read_ += bench_support::Read_Rows(store, entry, entry + 1);
      return;
    }
    // Every row gives up its group column: a row of the other cells is
    // made for it, as the grid takes the column out of each row.
    moved_.clear();
    moved_.reserve(n);
    for (int entry : layout_) {
      if (entry < 0) continue;
      std::vector<QString> cells;
      cells.reserve(size_t(std::max(1, columns - 1)));
      store.Visit_Row(entry, [&](int c, const QString& text, bool) {
        if (c != col) cells.push_back(text);
      });
      read_ += qsizetype(cells.size());
      moved_.push_back(std::move(cells));
    }
  }

  // Lets go of the rows Group made (not part of either timing).
  void Forget_Moved() { moved_.clear(); }

  // Undoes the last Group on `store` grouped the same way from row `first`
  // on: the rows in their grouped order, each with its group's text.
  void UnGroup(const Cell_Store& store, int first) {
    rows_.clear();
    texts_.clear();
    const QString* value = nullptr;
    for (size_t k = 0; k < layout_.size(); ++k) {
      // Every grouped row is read, a header's or summary's as well: the
      // grid looks at each to tell what it is.
      // Asked for ahead as the grid's walks do: waits for the scattered
      // rows one after another would leave the plain way at the mercy of
      // what other programs ask of the memory, and a loaded machine would
      // slow it more than the grid.
      const int at = first + int(k);
      store.Prefetch_Ahead(0, at);
      read_ += bench_support::Read_Rows(store, at, at + 1);
      const int entry = layout_[k];
      if (entry == Summary) continue;
      if (entry <= Header) {
        value = &captions_[size_t(Header - entry)]->cells[0];
        continue;
      }
      rows_.push_back(entry);
      texts_.push_back(*value);
      if (rewrite_rows_) Rewrite_Row(store, at, *value);
    }
    captions_.clear();
  }

  // What was read, to keep the reads.
  long long Read() const { return read_; }

 private:
  // A header's or summary's row: its cells, a header's text in the first.
  struct Caption_Row {
    std::vector<QString> cells;
  };
  // A layout entry is a row, a summary, or a header holding Header - i for
  // the i-th caption row.
  static constexpr int Summary = -1, Header = -2;

  // The row at `at` given its group's text back, as the grid gives every
  // row its column back: the cell the text goes in front of is taken up
  // (a copy, which writes its count where the text lies) and `text` kept.
  void Rewrite_Row(const Cell_Store& store, int at, const QString& text) {
    bool props = false;
    if (const QString* shifted = store.Stored_Text(col_, at, props)) moved_cell_ = *shifted;
    moved_text_ = text;
    read_ += moved_cell_.size();
  }

  void Add_Caption(int entry, const QString& text, int columns) {
    auto row = std::make_unique<Caption_Row>();
    row->cells.resize(size_t(std::max(1, columns)));
    row->cells[0] = text;
    captions_.push_back(std::move(row));
    layout_.push_back(entry == Summary ? Summary : entry);
  }

  std::vector<std::unique_ptr<Caption_Row>> captions_;
  std::vector<QString> keys_;
  std::vector<std::vector<QString>> moved_;
  bool remake_rows_, rewrite_rows_;
  int col_ = 0;
  QString moved_cell_, moved_text_;
  std::vector<int> layout_;
  std::vector<int> rows_;
  std::vector<QString> texts_;
  long long read_ = 0;
};

}  // namespace grid_group_bench
