#pragma once
// One row of the cell store: its cells in one heap block, in one of two
// forms.
//
// Texts: a QString per column from 0 to Width() - 1, the column being the
// index; an empty text is no cell. A row loaded with texts alone (the bulk
// of every grid) so takes 24 bytes a column, as a flat table of texts does,
// with no column number or properties slot beside each text.
//
// Cells: Stored_Cell entries ordered by column, only the filled ones, each
// naming a properties slot or none. A row takes this form the first time one
// of its cells needs properties, or a cell lies too far out for a text per
// column (To_Cells); it does not go back.
//
// A row without a block is empty and counts as a row of no cells, so the
// cells-form operations work on it. The header is 16 bytes: the store keeps
// one per row of the grid.
//
// A texts row made for a store's fill takes its block from the store's
// Row_Block_Pool, which the block keeps alive; a row grown or turned into
// cells takes a heap block of its own. Either way the row frees its block.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "grid/memory/row_block_pool.h"

struct Stored_Cell {
  QString text;
  int col;
  uint32_t slot = 0;  // 0 names no properties
};

class Cell_Row {
 public:
  Cell_Row() noexcept : pooled_(0), texts_form_(0), may_hold_props_(0) {}
  Cell_Row(Cell_Row&& other) noexcept : Cell_Row() { swap(other); }
  Cell_Row& operator=(Cell_Row&& other) noexcept {
    Cell_Row(std::move(other)).swap(*this);
    return *this;
  }
  Cell_Row(const Cell_Row&) = delete;
  Cell_Row& operator=(const Cell_Row&) = delete;
  ~Cell_Row() { Release(); }

  // Exchanges the rows whole, block, form and flag, as bytes (nothing points
  // back at a row): inline and without the bit fields taken apart, as
  // hiding a million rows swaps each row's header three times.
  void swap(Cell_Row& other) noexcept {
    unsigned char mine[sizeof(Cell_Row)];
    std::memcpy(mine, static_cast<void*>(this), sizeof mine);
    std::memcpy(static_cast<void*>(this), static_cast<void*>(&other), sizeof mine);
    std::memcpy(static_cast<void*>(&other), mine, sizeof mine);
  }
  // Frees the block and whatever it holds: the row is empty. A row without
  // a block (every row a move left behind) costs a test.
  void Release() noexcept {
    if (block_) {
      Release_Block();
      return;
    }
    size_ = 0;
    capacity_ = 0;
    pooled_ = 0;
    texts_form_ = 0;
    may_hold_props_ = 0;
  }
  bool empty() const { return size_ == 0; }
  bool Holds_Texts() const { return texts_form_; }
  // The block, to be asked for ahead of a walk.
  const void* Block() const { return block_; }
  friend void swap(Cell_Row& a, Cell_Row& b) noexcept { a.swap(b); }

  // Whether any cell may name properties: kept beside the block pointer, so
  // asking a row without properties reads no block. Set when a cell gets
  // properties; cleared when the row is emptied. A stale set flag only
  // costs a search. A texts row never holds properties.
  bool May_Hold_Props() const { return may_hold_props_; }
  void Set_May_Hold_Props(bool value) { may_hold_props_ = value; }

  // What a walk over many rows keeps of each beside its own data, so that
  // it finds a cell without reading the header again: after a sort the
  // headers of rows whose blocks lie together are anywhere in the table.
  // `at` is the walker's own (the row's index), kept in the same 16 bytes.
  // The store finds a row's cell through it too (Cell_In_Row): one lookup
  // for both forms.
  struct Glance {
    const void* block;
    uint32_t size;
    uint32_t texts : 1;
    uint32_t at : 31;
    // Column c's text (nullptr for none) and whether it names properties.
    const QString* Text(int c, bool& has_props) const;
  };
  Glance Glance_At(uint32_t at) const { return Glance{block_, size_, texts_form_, at}; }

  // ---- texts form
  // Makes an empty row a texts row with room for `capacity` columns, its
  // block from `pool` when given.
  void Make_Texts(size_t capacity, Row_Block_Pool* pool = nullptr);
  QString* Texts() { return static_cast<QString*>(block_); }
  const QString* Texts() const { return static_cast<const QString*>(block_); }
  // Columns from 0 up to the last one written (a stored row's last text is
  // never empty).
  size_t Width() const { return size_; }
  size_t Capacity() const { return capacity_; }
  // Column c's text, nullptr when the row holds no such cell.
  const QString* Text_At(int c) const {
    const QString* texts = Texts();
    return size_t(c) < size_ && !texts[c].isEmpty() ? &texts[c] : nullptr;
  }
  // Room for at least `width` columns; the texts stay where their columns
  // say.
  void Grow_Texts(size_t width);
  // Column c's place, the row widened to it (c below Capacity()).
  QString& Text_Place(int c) {
    if (size_t(c) >= size_) size_ = uint32_t(c) + 1;
    return Texts()[c];
  }
  // The width after texts were moved about (at most Capacity()); Trim
  // then drops the empty ones at the end.
  void Set_Width(size_t width) { size_ = uint32_t(width); }
  // Drops empty texts at the end; a row left with none is released.
  void Trim();
  // The filled texts.
  size_t Text_Count() const;

  // ---- cells form
  // A texts row becomes a cells row (its filled texts, in column order)
  // with room for at least `capacity` cells; a cells row is left as it is.
  void To_Cells(size_t capacity = 0);
  Stored_Cell* begin() { return texts_form_ ? nullptr : static_cast<Stored_Cell*>(block_); }
  Stored_Cell* end() { return begin() + (texts_form_ ? 0 : size_); }
  const Stored_Cell* begin() const { return texts_form_ ? nullptr : static_cast<const Stored_Cell*>(block_); }
  const Stored_Cell* end() const { return begin() + (texts_form_ ? 0 : size_); }
  size_t size() const { return size_; }
  size_t capacity() const { return capacity_; }
  Stored_Cell& back() { return end()[-1]; }
  const Stored_Cell& back() const { return end()[-1]; }
  // The block of a cells row is never smaller than `capacity`.
  void reserve(size_t capacity);
  void push_back(Stored_Cell&& cell);
  // Of a cells row (To_Cells first).
  Stored_Cell* insert(Stored_Cell* at, Stored_Cell&& cell);
  void erase(Stored_Cell* at);
  // Removes the cells for which drop(cell) holds, keeping the others' order
  // (a texts row is left alone).
  template <typename Drop>
  void erase_if(Drop drop);

 private:
  void Grow_Cells(size_t capacity);
  void Release_Block() noexcept;
  // Gives the block back where it came from (the block's contents are gone).
  static void Free_Block(void* block, bool pooled) noexcept;

  void* block_ = nullptr;
  uint32_t size_ = 0;  // texts: the width; cells: the cells
  uint32_t capacity_ : 29 = 0;
  uint32_t pooled_ : 1;  // the block came from a Row_Block_Pool
  uint32_t texts_form_ : 1;
  uint32_t may_hold_props_ : 1;
};

static_assert(sizeof(Cell_Row) == 16, "the store keeps one header per row");
static_assert(sizeof(Cell_Row::Glance) == 16);

inline const QString* Cell_Row::Glance::Text(int c, bool& has_props) const {
  has_props = false;
  if (texts) {
    const QString* row_texts = static_cast<const QString*>(block);
    return c >= 0 && uint32_t(c) < size && !row_texts[c].isEmpty() ? &row_texts[c] : nullptr;
  }
  const Stored_Cell* cells = static_cast<const Stored_Cell*>(block);
  for (uint32_t i = 0; i < size; ++i) {
    if (cells[i].col == c) {
      has_props = cells[i].slot != 0;
      return &cells[i].text;
    }
    if (cells[i].col > c) break;
  }
  return nullptr;
}

template <typename Drop>
void Cell_Row::erase_if(Drop drop) {
  if (texts_form_) return;
  Stored_Cell* write = begin();
  for (Stored_Cell* read = begin(); read != end(); ++read) {
    if (drop(*read)) continue;
    if (write != read) *write = std::move(*read);
    ++write;
  }
  for (Stored_Cell* cell = write; cell != end(); ++cell) cell->~Stored_Cell();
  size_ = uint32_t(write - begin());
}
