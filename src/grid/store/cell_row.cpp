/*
 * Manages the memory of a row's block, whose two forms follow different rules: a texts block holds
 * a constructed QString in each place up to capacity_, a cells block has live entries only in its
 * first size_ places and raw memory beyond. Growing moves the contents to a larger heap block and
 * frees the old one as pooled_ says. A texts row asked for room as cells is rebuilt by To_Cells,
 * which Grow_Cells calls.
 */
#include "grid/store/cell_row.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

namespace {

template <typename T>
T* Allocate(size_t count) {
  return static_cast<T*>(::operator new(count * sizeof(T)));
}

}  // namespace

void Cell_Row::Release_Block() noexcept {
  if (texts_form_)
    std::destroy_n(Texts(), capacity_);
  else
    std::destroy_n(begin(), size_);
  Free_Block(block_, pooled_);
  block_ = nullptr;
  size_ = 0;
  capacity_ = 0;
  pooled_ = 0;
  texts_form_ = 0;
  may_hold_props_ = 0;
}

// ---- texts form

void Cell_Row::Free_Block(void* block, bool pooled) noexcept {
  if (pooled)
    Row_Block_Pool::Free(block);
  else
    ::operator delete(block);
}

void Cell_Row::Make_Texts(size_t capacity, Row_Block_Pool* pool) {
  Release();
  if (capacity == 0) return;
  // The pool may give nullptr; the heap then serves, and pooled_ records which of them must take
  // the block back.
  void* place = pool ? pool->Allocate(capacity * sizeof(QString)) : nullptr;
  QString* texts = place ? static_cast<QString*>(place) : Allocate<QString>(capacity);
  std::uninitialized_value_construct_n(texts, capacity);
  block_ = texts;
  capacity_ = uint32_t(capacity);
  pooled_ = place != nullptr;
  texts_form_ = 1;
}

void Cell_Row::Grow_Texts(size_t width) {
  if (width <= capacity_) return;
  // Grows by at least half: from capacity 8, width 9 gives 12.
  const size_t capacity = std::max(width, size_t(capacity_) + capacity_ / 2);
  QString* texts = Allocate<QString>(capacity);
  std::uninitialized_move_n(Texts(), capacity_, texts);
  std::uninitialized_value_construct_n(texts + capacity_, capacity - capacity_);
  std::destroy_n(Texts(), capacity_);
  Free_Block(block_, pooled_);
  block_ = texts;
  capacity_ = uint32_t(capacity);
  pooled_ = 0;
}

void Cell_Row::Trim() {
  const QString* texts = Texts();
  while (size_ > 0 && texts[size_ - 1].isEmpty()) --size_;
  if (size_ == 0) Release();
}

size_t Cell_Row::Text_Count() const {
  size_t count = 0;
  const QString* texts = Texts();
  for (size_t c = 0; c < size_; ++c) count += !texts[c].isEmpty();
  return count;
}

// ---- cells form

void Cell_Row::To_Cells(size_t capacity) {
  if (!texts_form_) return;
  Cell_Row cells;
  cells.reserve(std::max(capacity, Text_Count()));
  QString* texts = Texts();
  for (size_t c = 0; c < size_; ++c)
    if (!texts[c].isEmpty()) cells.push_back(Stored_Cell{std::move(texts[c]), int(c), 0});
  // The old block leaves with the local row, whose destructor frees it and the moved-from texts.
  swap(cells);
}

void Cell_Row::reserve(size_t capacity) {
  // A texts row is converted even when its capacity would do, as that counts columns, not cells.
  if (texts_form_ || capacity > capacity_) Grow_Cells(capacity);
}

void Cell_Row::Grow_Cells(size_t capacity) {
  if (texts_form_) {
    To_Cells(capacity);
    return;
  }
  if (capacity <= capacity_) return;
  Stored_Cell* cells = Allocate<Stored_Cell>(capacity);
  if (block_) {
    std::uninitialized_move_n(begin(), size_, cells);
    std::destroy_n(begin(), size_);
    Free_Block(block_, pooled_);
  }
  block_ = cells;
  capacity_ = uint32_t(capacity);
  pooled_ = 0;
}

void Cell_Row::push_back(Stored_Cell&& cell) {
  if (texts_form_ || size_ == capacity_) Grow_Cells(std::max<size_t>(4, size_t(size_) + size_ / 2 + 1));
  new (end()) Stored_Cell(std::move(cell));
  ++size_;
}

Stored_Cell* Cell_Row::insert(Stored_Cell* at, Stored_Cell&& cell) {
  // Taken before growing, which frees the block `at` points into.
  const size_t index = size_t(at - begin());
  if (size_ == capacity_) Grow_Cells(std::max<size_t>(4, size_t(size_) + size_ / 2 + 1));
  Stored_Cell* cells = begin();
  if (index == size_) {
    new (cells + size_) Stored_Cell(std::move(cell));
  } else {
    // The place past the end is raw memory, so the last cell is constructed there and the others
    // shift by assignment. Inserting at index 1 of 3 constructs place 3 from 2, moves 1 to 2, then
    // fills 1.
    new (cells + size_) Stored_Cell(std::move(cells[size_ - 1]));
    std::move_backward(cells + index, cells + size_ - 1, cells + size_);
    cells[index] = std::move(cell);
  }
  ++size_;
  return cells + index;
}

void Cell_Row::erase(Stored_Cell* at) {
  // Closing the gap leaves a moved-from cell at the end, which is destroyed before size_ drops.
  std::move(at + 1, end(), at);
  end()[-1].~Stored_Cell();
  --size_;
}
