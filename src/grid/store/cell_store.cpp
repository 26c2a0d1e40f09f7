#include "grid/store/cell_store.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>

#include "grid/memory/scratch_pool.h"

namespace {
auto Col_Less = [](const auto& entry, int col) { return entry.col < col; };

// An emptied row gives its block back.
void Release(Cell_Row& row) { row.Release(); }
}  // namespace

Cell_Store::Cell_Store(Cell_Store_Owner* owner) : owner_(owner) {}

uint32_t Cell_Store::Take_Slot(TCellProperties* props) {
  if (!props) return 0;
  ++used_slots_;
  if (!free_slots_.empty()) {
    const uint32_t slot = free_slots_.back();
    free_slots_.pop_back();
    slots_[slot] = props;
    return slot;
  }
  slots_.push_back(props);
  return uint32_t(slots_.size() - 1);
}

TCellProperties* Cell_Store::Release_Slot(Entry& entry) {
  if (entry.slot == 0) return nullptr;
  TCellProperties* props = slots_[entry.slot];
  slots_[entry.slot] = nullptr;
  free_slots_.push_back(entry.slot);
  entry.slot = 0;
  --used_slots_;
  return props;
}

Cell_Store::~Cell_Store() {
  // The owner is going too: it hears of nothing.
  watching_ = false;
  owner_ = nullptr;
  Clear();
  for (auto& [place, props] : detached_) Free_Props(props);
}

template <typename F>
void Cell_Store::For_Each_Row(F f) {
  // The blocks lie anywhere on the heap (after a sort, out of row order):
  // asked for ahead, their misses overlap.
  constexpr size_t Ahead = 16;
  for (size_t r = 0; r < rows_.size(); ++r) {
    if (r + Ahead < rows_.size()) __builtin_prefetch(rows_[r + Ahead].Block());
    if (!rows_[r].empty()) f(rows_[r]);
  }
  for (auto& [index, row] : far_rows_) f(row);
}

const Cell_Store::Row* Cell_Store::Find_Row(int r) const {
  if (r < 0) return nullptr;
  if (size_t(r) < rows_.size()) return rows_[size_t(r)].empty() ? nullptr : &rows_[size_t(r)];
  const auto it = far_rows_.find(r);
  return it == far_rows_.end() ? nullptr : &it->second;
}

Cell_Store::Row& Cell_Store::Row_For_Write(int r) {
  if (size_t(r) < rows_.size()) return rows_[size_t(r)];
  return far_rows_[r];
}

// A texts row widens to the grid's columns, or by half again (cells written
// a little past the columns); a cell further out would leave the texts
// between empty, so the row keeps cells instead.
bool Cell_Store::Texts_Reach(Row& row, size_t width) const {
  if (width <= row.Capacity()) return true;
  const size_t cols = size_t(std::max(0, owner_->TotalColCount()));
  if (width > std::max(cols, row.Capacity() + row.Capacity() / 2)) return false;
  row.Grow_Texts(std::max(width, cols));
  return true;
}

void Cell_Store::Forget_If_Empty(int r) {
  if (size_t(r) < rows_.size()) {
    if (rows_[size_t(r)].empty()) Release(rows_[size_t(r)]);
  } else if (auto it = far_rows_.find(r); it != far_rows_.end() && it->second.empty()) {
    far_rows_.erase(it);
  }
}

// A row being filled would otherwise grow 1, 2, 4, 8.. entries, a heap block
// each time: it takes room for every column of the grid at once. A full row
// grows by half again at least: a grid widened a column at a time would
// otherwise move the row's cells at every column.
void Cell_Store::Make_Room(Row& row) {
  if (row.size() < row.capacity()) return;
  const size_t cols = size_t(std::max(0, owner_->TotalColCount()));
  if (cols > row.size()) row.reserve(std::max(cols, row.size() + row.size() / 2));
}

const Cell_Store::Entry* Cell_Store::Find_In_Row(const Row* row, int c) {
  if (!row || c < 0 || row->Holds_Texts()) return nullptr;
  const auto it = std::lower_bound(row->begin(), row->end(), c, Col_Less);
  return it != row->end() && it->col == c ? &*it : nullptr;
}

const Cell_Store::Entry* Cell_Store::Find_Entry(int c, int r) const { return Find_In_Row(Find_Row(r), c); }

Cell_Store::Entry* Cell_Store::Entry_For_Write(Row& row, int c) {
  // A row is mostly filled left to right: a new last cell needs no search.
  if (row.empty() || row.back().col < c) {
    Make_Room(row);
    row.push_back(Entry{QString(), c});
    return &row.back();
  }
  Entry* it = std::lower_bound(row.begin(), row.end(), c, Col_Less);
  if (it->col != c) {
    const auto at = it - row.begin();
    Make_Room(row);
    it = row.insert(row.begin() + at, Entry{QString(), c});
  }
  return it;
}

void Cell_Store::Drop_If_Empty(int c, int r) {
  Row* row = Find_Row(r);
  if (!row || row->Holds_Texts()) return;
  Entry* it = std::lower_bound(row->begin(), row->end(), c, Col_Less);
  if (it == row->end() || it->col != c || !it->text.isEmpty() || it->slot) return;
  row->erase(it);
  Forget_If_Empty(r);
}

QString Cell_Store::Text(int c, int r) const {
  bool has_props;
  const QString* text = Stored_Text(c, r, has_props);
  return text ? *text : QString();
}

void Cell_Store::Set_Text_Elsewhere(int c, int r, const QString& text) {
  if (c < 0 || r < 0) return;
  if (text.isEmpty()) {
    Clear_Text(c, r);
    return;
  }
  Row& row = Row_For_Write(r);
  // The bulk of a grid: texts written into a texts row, or a row's first.
  if (row.Holds_Texts()) {
    if (size_t(c) < row.Capacity() || Texts_Reach(row, size_t(c) + 1)) {
      row.Text_Place(c) = text;
      return;
    }
    row.To_Cells(row.Text_Count() + 1);
  } else if (row.empty() && c < owner_->TotalColCount()) {
    row.Make_Texts(size_t(owner_->TotalColCount()), &row_blocks_);
    row.Text_Place(c) = text;
    return;
  }
  Entry_For_Write(row, c)->text = text;
}

void Cell_Store::Clear_Text(int c, int r) {
  Row* row = Find_Row(r);
  if (!row) return;
  if (row->Holds_Texts()) {
    if (size_t(c) >= row->Width()) return;
    row->Texts()[c] = QString();
    if (size_t(c) + 1 == row->Width()) {
      row->Trim();
      Forget_If_Empty(r);
    }
    return;
  }
  if (Entry* entry = const_cast<Entry*>(Find_In_Row(row, c))) {
    entry->text.clear();
    Drop_If_Empty(c, r);
  }
}

TCellProperties* Cell_Store::Object(int c, int r) const {
  if (used_slots_ == 0) return nullptr;
  const Row* row = Find_Row(r);
  if (!row || !row->May_Hold_Props()) return nullptr;
  const Entry* entry = Find_In_Row(row, c);
  return entry ? Props(*entry) : nullptr;
}

void Cell_Store::Set_Object(int c, int r, TCellProperties* props) {
  Changed(c, r);
  if (c < 0 || r < 0) return;
  // Properties carrying a cell object come or go: a node row may be among them.
  if (owner_) {
    if (props && props->GraphicObject()) {
      owner_->Cell_Object_Moved();
    } else if (const TCellProperties* before = Object(c, r); before && before->GraphicObject()) {
      owner_->Cell_Object_Moved();
    }
  }
  if (!props) {
    if (Entry* entry = const_cast<Entry*>(Find_Entry(c, r))) {
      Release_Slot(*entry);
      Drop_If_Empty(c, r);
    }
    return;
  }
  // A texts row holds no properties: it becomes a cells row, with room for
  // this cell too.
  Row& row = Row_For_Write(r);
  if (row.Holds_Texts()) row.To_Cells(row.Text_Count() + (row.Text_At(c) ? 0 : 1));
  Entry* entry = Entry_For_Write(row, c);
  row.Set_May_Hold_Props(true);
  if (entry->slot)
    slots_[entry->slot] = props;
  else
    entry->slot = Take_Slot(props);
}

void Cell_Store::Reserve_Rows(int rows) {
  if (rows <= 0 || size_t(rows) <= rows_.size()) return;
  const size_t old_size = rows_.size();
  rows_.resize(size_t(rows));
  auto it = far_rows_.lower_bound(int(old_size));
  while (it != far_rows_.end() && it->first < rows) {
    rows_[size_t(it->first)] = std::move(it->second);
    it = far_rows_.erase(it);
  }
}

void Cell_Store::Move_Row(int from, int to) {
  Rows_Changed();
  if (from < 0 || to < 0 || from == to) return;
  Reserve_Rows(std::max(from, to) + 1);
  rows_.Move_One(size_t(from), size_t(to));
}

void Cell_Store::Move_Rows(int from, int to, int count) {
  Rows_Changed();
  if (from < 0 || to < 0 || count <= 0 || from == to) return;
  Reserve_Rows(std::max(from, to) + count);
  rows_.Move_Range(size_t(from), size_t(count), size_t(to));
}

void Cell_Store::Move_Column(int from, int to) {
  Rows_Changed();
  if (from < 0 || to < 0 || from == to) return;
  const int low = std::min(from, to), high = std::max(from, to);
  For_Each_Row([&](Row& row) {
    if (row.Holds_Texts()) {
      if (row.Width() <= size_t(low)) return;
      if (Texts_Reach(row, size_t(high) + 1)) {
        QString* texts = row.Texts();
        if (from < to)
          std::rotate(texts + from, texts + from + 1, texts + to + 1);
        else
          std::rotate(texts + to, texts + from, texts + from + 1);
        row.Set_Width(std::max(row.Width(), size_t(high) + 1));
        row.Trim();
        return;
      }
      row.To_Cells();
    }
    bool touched = false;
    for (Entry& entry : row) {
      if (entry.col < low || entry.col > high) continue;
      touched = true;
      if (entry.col == from)
        entry.col = to;
      else
        entry.col += from < to ? -1 : 1;
    }
    if (touched) std::sort(row.begin(), row.end(), [](const Entry& a, const Entry& b) { return a.col < b.col; });
  });
}

void Cell_Store::Swap_Rows(int r1, int r2) {
  Rows_Changed();
  if (r1 < 0 || r2 < 0 || r1 == r2) return;
  Reserve_Rows(std::max(r1, r2) + 1);
  rows_[size_t(r1)].swap(rows_[size_t(r2)]);
}

void Cell_Store::Swap_Columns(int c1, int c2) {
  Rows_Changed();
  if (c1 < 0 || c2 < 0 || c1 == c2) return;
  const int low = std::min(c1, c2), high = std::max(c1, c2);
  For_Each_Row([&](Row& row) {
    if (row.Holds_Texts()) {
      if (row.Width() <= size_t(low)) return;
      if (Texts_Reach(row, size_t(high) + 1)) {
        std::swap(row.Texts()[low], row.Texts()[high]);
        row.Set_Width(std::max(row.Width(), size_t(high) + 1));
        row.Trim();
        return;
      }
      row.To_Cells();
    }
    bool touched = false;
    for (Entry& entry : row) {
      if (entry.col == c1) {
        entry.col = c2;
        touched = true;
      } else if (entry.col == c2) {
        entry.col = c1;
        touched = true;
      }
    }
    if (touched) std::sort(row.begin(), row.end(), [](const Entry& a, const Entry& b) { return a.col < b.col; });
  });
}

void Cell_Store::Permute_Rows(int first, const std::vector<int>& order) {
  Rows_Changed();
  if (first < 0 || order.empty()) return;
  Reserve_Rows(first + int(order.size()));
  // The rows are gathered in their new order into scratch and copied back.
  // Going round the order's cycles in place instead, each step waited for
  // the last one's reads of the order and of a row header anywhere in the
  // table: at a million rows a cache and TLB miss or two a row, twenty
  // times the cost of a tenth of the rows. Gathered, the reads are known
  // ahead and asked for early: 64 rows ahead, since nearer asks left most
  // reads of a million rows' table waiting.
  //
  // A header is a block pointer and counts, and nothing points back at it:
  // each goes to its new place as bytes, once, and the old places are
  // never written (moving it would clear every header it left, a write to
  // a line anywhere in the table, through a call per row).
  static_assert(std::is_standard_layout_v<Row> && sizeof(Row) == 16);
  constexpr size_t Ahead = 64;
  const size_t n = order.size();
  std::byte* const base = reinterpret_cast<std::byte*>(rows_.Contiguous(size_t(first), n));
  grid_scratch::Block<std::byte> moved(n * sizeof(Row));
  std::byte* const to = moved.data();
  for (size_t k = 0; k < n; ++k) {
    if (k + Ahead < n) __builtin_prefetch(base + size_t(order[k + Ahead] - first) * sizeof(Row));
    std::memcpy(to + k * sizeof(Row), base + size_t(order[k] - first) * sizeof(Row), sizeof(Row));
  }
  std::memcpy(base, to, n * sizeof(Row));
  Follow_Permuted_Rows(first, order);
}

void Cell_Store::Close_Up_Rows(int first, int end, const std::vector<bool>& gone) {
  Rows_Changed();
  if (first < 0 || end <= first) return;
  Reserve_Rows(end);
  int write = first;
  for (int r = first; r < end; ++r) {
    if (size_t(r) < gone.size() && gone[size_t(r)]) continue;
    if (write != r) rows_[size_t(write)].swap(rows_[size_t(r)]);
    ++write;
  }
}

void Cell_Store::Insert_Rows(int at, int count) {
  Rows_Changed();
  if (at < 0 || count <= 0) return;
  Reserve_Rows(at);
  // The rows between `at` and the nearer end move (a block's ring turned
  // for each whole block); the opened rows are emptied.
  rows_.insert(size_t(at), size_t(count));
  // Far rows beyond the insertion point shift down as well.
  std::map<int, Row> shifted;
  for (auto& [index, row] : far_rows_) shifted.emplace(index >= at ? index + count : index, std::move(row));
  far_rows_ = std::move(shifted);
}

void Cell_Store::Delete_Rows(int at, int count) {
  Rows_Changed();
  if (at < 0 || count <= 0) return;
  Reserve_Rows(at + count);
  // Only rows that may hold properties have any to free.
  for (int r = at; r < at + count; ++r)
    if (rows_[size_t(r)].May_Hold_Props())
      for (Entry& entry : rows_[size_t(r)]) Free_Held(Release_Slot(entry));
  rows_.erase(size_t(at), size_t(count));
  std::map<int, Row> shifted;
  for (auto& [index, row] : far_rows_) shifted.emplace(index - count, std::move(row));
  far_rows_ = std::move(shifted);
  // Rows that moved below the dense part stay reachable there.
  if (!far_rows_.empty()) Reserve_Rows(int(rows_.size()));
}

std::vector<Cell_Store::Cell_Copy> Cell_Store::Row_Cells(int r) const {
  std::vector<Cell_Copy> cells;
  if (const Row* row = Find_Row(r)) {
    if (row->Holds_Texts()) {
      cells.reserve(row->Text_Count());
      for (size_t c = 0; c < row->Width(); ++c)
        if (!row->Texts()[c].isEmpty()) cells.push_back(Cell_Copy{int(c), row->Texts()[c], nullptr});
      return cells;
    }
    cells.reserve(row->size());
    for (const Entry& entry : *row) cells.push_back(Copy_Of(entry));
  }
  return cells;
}

std::vector<Cell_Store::Cell_Copy> Cell_Store::Take_Row(int r) {
  Rows_Changed();
  std::vector<Cell_Copy> cells;
  if (r < 0) return cells;
  Row row;
  if (size_t(r) < rows_.size()) {
    row.swap(rows_[size_t(r)]);
  } else if (auto it = far_rows_.find(r); it != far_rows_.end()) {
    row = std::move(it->second);
    far_rows_.erase(it);
  }
  if (row.Holds_Texts()) {
    cells.reserve(row.Text_Count());
    for (size_t c = 0; c < row.Width(); ++c)
      if (!row.Texts()[c].isEmpty()) cells.push_back(Cell_Copy{int(c), std::move(row.Texts()[c]), nullptr});
    return cells;
  }
  cells.reserve(row.size());
  for (Entry& entry : row) {
    TCellProperties* props = Release_Slot(entry);
    cells.push_back(Cell_Copy{entry.col, std::move(entry.text), props});
  }
  return cells;
}

// A single properties pointer shares its word with Detached_Props' tag bits.
static_assert(alignof(TCellProperties) >= 4);

Cell_Store::Detached_Row Cell_Store::Detach_Row(int r) {
  Rows_Changed();
  Detached_Row out;
  if (r < 0) return out;
  if (holding_ && may_merge_ && used_slots_ > 0) Hold_Blocks_Of_Row(r);
  bool may_hold_props = false;
  auto take = [&](Row& row) {
    out.cells_.swap(row);
    may_hold_props = out.cells_.May_Hold_Props();
    out.cells_.Set_May_Hold_Props(false);
  };
  if (size_t(r) < rows_.size()) {
    take(rows_[size_t(r)]);
  } else if (auto it = far_rows_.find(r); it != far_rows_.end()) {
    take(it->second);
    far_rows_.erase(it);
  }
  // Only a row that may hold properties has slots to give up.
  if (may_hold_props)
    for (Entry& entry : out.cells_) {
      if (entry.slot == 0) continue;
      out.Mark_Changed();
      out.props_.push_back(Release_Slot(entry));
      entry.slot = uint32_t(out.props_.size());
    }
  return out;
}

void Cell_Store::Attach_Row(int r, Detached_Row&& in) {
  Rows_Changed();
  if (r < 0) return;
  if (holding_) Note_Coming_Back(in);
  if (Row* old = Find_Row(r))
    for (Entry& entry : *old) Release_Slot(entry);
  Row row;
  row.swap(in.cells_);
  // A row as it was taken holds texts only: the store's cells as they were.
  if (!in.props_) {
    Store_Row(r, row);
    return;
  }
  // A texts row changed while out (texts emptied, columns added) holds
  // no properties: only its empty end goes.
  if (row.Holds_Texts()) {
    in.props_.reset();
    row.Trim();
    Store_Row(r, row);
    return;
  }
  // Cells emptied while the row was out (or given a negative column) are
  // not kept, as Put_Row keeps none.
  bool drop = false;
  for (Entry& entry : row) {
    TCellProperties* props = entry.slot ? in.props_.At(entry.slot - 1) : nullptr;
    entry.slot = Take_Slot(props);
    if (props) {
      FHasCellProps = true;
      row.Set_May_Hold_Props(true);
      // A block coming back while the store held none.
      Note_Merges(props);
    } else if (entry.text.isEmpty())
      drop = true;
    if (entry.col < 0) drop = true;
  }
  in.props_.reset();
  if (drop) {
    for (Entry& entry : row)
      if (entry.col < 0) Free_Held(Release_Slot(entry));
    row.erase_if([](const Entry& e) { return e.col < 0 || (e.slot == 0 && e.text.isEmpty()); });
  }
  Store_Row(r, row);
}

void Cell_Store::Detached_Row::Set_Props(size_t i, TCellProperties* props) {
  if (cells_.Holds_Texts()) {
    // Index i is the column: the row becomes a cells row, where the column's
    // cell has an index of its own.
    if (!props) return;
    cells_.To_Cells(cells_.Text_Count() + 1);
    i = Add(int(i));
  }
  uint32_t& slot = cells_.begin()[i].slot;
  if (slot) {
    props_.Set(slot - 1, props);
    return;
  }
  if (!props) return;
  Mark_Changed();
  props_.push_back(props);
  slot = uint32_t(props_.size());
}

size_t Cell_Store::Detached_Row::Find(int col) const {
  if (cells_.Holds_Texts()) return col >= 0 && cells_.Text_At(col) ? size_t(col) : npos;
  const auto it = std::lower_bound(cells_.begin(), cells_.end(), col, Col_Less);
  return it != cells_.end() && it->col == col ? size_t(it - cells_.begin()) : npos;
}

size_t Cell_Store::Detached_Row::Add(int col) {
  Mark_Changed();
  if (cells_.Holds_Texts()) {
    if (col >= 0 && size_t(col) < cells_.Capacity()) {
      cells_.Text_Place(col);
      return size_t(col);
    }
    cells_.To_Cells(cells_.Text_Count() + 1);
  }
  const auto it = std::lower_bound(cells_.begin(), cells_.end(), col, Col_Less);
  if (it != cells_.end() && it->col == col) return size_t(it - cells_.begin());
  const size_t at = size_t(it - cells_.begin());
  cells_.insert(it, Entry{QString(), col, 0});
  return at;
}

void Cell_Store::Detached_Row::Clear_Texts() {
  Mark_Changed();
  if (cells_.Holds_Texts()) std::fill(cells_.Texts(), cells_.Texts() + cells_.Width(), QString());
  for (Entry& entry : cells_) entry.text.clear();
}

void Cell_Store::Detached_Row::Free_Properties() {
  for (size_t i = 0; i < props_.size(); ++i) {
    Free_Props(props_.At(i));
    props_.Set(i, nullptr);
  }
}

void Cell_Store::Detached_Row::Remove_Columns(int at, int count) {
  if (at < 0 || count <= 0) return;
  Mark_Changed();
  cells_.To_Cells();
  for (Entry& entry : cells_) {
    if (entry.col < at || entry.col >= at + count) continue;
    if (entry.slot) {
      Free_Props(props_.At(entry.slot - 1));
      props_.Set(entry.slot - 1, nullptr);
      entry.slot = 0;
    }
    entry.text.clear();
  }
  cells_.erase_if([](const Entry& e) { return e.text.isEmpty() && !e.slot; });
  for (Entry& entry : cells_)
    if (entry.col >= at + count) entry.col -= count;
}

void Cell_Store::Detached_Row::Clear() {
  cells_.Release();
  props_.reset();
}

void Cell_Store::Put_Row(int r, std::vector<Cell_Copy> cells) {
  Rows_Changed();
  if (r < 0) return;
  std::erase_if(cells, [](const Cell_Copy& e) { return e.col < 0 || (e.text.isEmpty() && !e.props); });
  const auto by_col = [](const Cell_Copy& a, const Cell_Copy& b) { return a.col < b.col; };
  if (!std::is_sorted(cells.begin(), cells.end(), by_col)) std::sort(cells.begin(), cells.end(), by_col);
  // What the row held goes without freeing (callers took or moved it); only its slots are given up.
  Row* old = Find_Row(r);
  if (old)
    for (Entry& entry : *old) Release_Slot(entry);
  Row row;
  // Texts alone within the grid's columns go back as a texts row.
  const bool texts_only = std::none_of(cells.begin(), cells.end(), [](const Cell_Copy& cell) { return cell.props; });
  if (texts_only && !cells.empty() && cells.back().col < owner_->TotalColCount()) {
    row.Make_Texts(size_t(owner_->TotalColCount()));
    for (Cell_Copy& cell : cells) row.Text_Place(cell.col) = std::move(cell.text);
    Store_Row(r, row);
    return;
  }
  row.reserve(cells.size());
  for (Cell_Copy& cell : cells) {
    if (cell.props) {
      FHasCellProps = true;
      row.Set_May_Hold_Props(true);
    }
    row.push_back(Entry{std::move(cell.text), cell.col, Take_Slot(cell.props)});
  }
  Store_Row(r, row);
}

void Cell_Store::Insert_Columns(int at, int count) {
  Rows_Changed();
  if (at < 0 || count <= 0) return;
  For_Each_Row([&](Row& row) {
    if (row.Holds_Texts()) {
      const size_t width = row.Width();
      if (width <= size_t(at)) return;
      if (Texts_Reach(row, width + size_t(count))) {
        QString* texts = row.Texts();
        std::move_backward(texts + at, texts + width, texts + width + count);
        std::fill(texts + at, texts + at + count, QString());
        row.Set_Width(width + size_t(count));
        return;
      }
      row.To_Cells();
    }
    for (Entry& entry : row)
      if (entry.col >= at) entry.col += count;
  });
}

void Cell_Store::Delete_Columns(int at, int count) {
  Rows_Changed();
  if (at < 0 || count <= 0) return;
  For_Each_Row([&](Row& row) {
    if (row.Holds_Texts()) {
      const size_t width = row.Width();
      if (width <= size_t(at)) return;
      const size_t gone = std::min(width, size_t(at) + size_t(count)) - size_t(at);
      QString* texts = row.Texts();
      std::move(texts + at + gone, texts + width, texts + at);
      std::fill(texts + width - gone, texts + width, QString());
      row.Trim();
      return;
    }
    for (Entry& entry : row)
      if (entry.col >= at && entry.col < at + count) {
        Free_Held(Release_Slot(entry));
        entry.text.clear();
      }
    row.erase_if([](const Entry& e) { return e.text.isEmpty() && !e.slot; });
    for (Entry& entry : row)
      if (entry.col >= at + count) entry.col -= count;
  });
}

void Cell_Store::Free_Props(TCellProperties* props) {
  if (!props) return;
  if (TCellObjectBase* graphic = props->GraphicObject(); graphic && graphic->Owned_By_Grid()) delete graphic;
  delete props;
}

void Cell_Store::Clear() {
  Rows_Changed();
  if (used_slots_ > 0)
    For_Each_Row([&](Row& row) {
      for (Entry& entry : row) Free_Held(Props(entry));
    });
  for (auto& row : rows_) Release(row);
  far_rows_.clear();
  slots_.assign(1, nullptr);
  slots_.shrink_to_fit();
  free_slots_.clear();
  free_slots_.shrink_to_fit();
  used_slots_ = 0;
}

size_t Cell_Store::Filled_Cells() const {
  const auto count_row = [](const Row& row) { return row.Holds_Texts() ? row.Text_Count() : row.size(); };
  size_t count = 0;
  for (const auto& row : rows_) count += count_row(row);
  for (const auto& [index, row] : far_rows_) count += count_row(row);
  return count;
}

std::vector<QPoint> Cell_Store::Cells_With_Properties(int ColLimit, int RowLimit) const {
  std::vector<QPoint> cells;
  if (used_slots_ == 0) return cells;
  auto collect = [&](int r, const Row& row) {
    for (const Entry& entry : row)
      if (entry.slot && entry.col >= 0 && entry.col < ColLimit) cells.emplace_back(entry.col, r);
  };
  const size_t near_rows = std::min(rows_.size(), size_t(std::max(0, RowLimit)));
  for (size_t r = 0; r < near_rows; ++r) collect(int(r), rows_[r]);
  for (auto it = far_rows_.lower_bound(int(rows_.size())); it != far_rows_.end() && it->first < RowLimit; ++it)
    collect(it->first, it->second);
  return cells;
}

bool Cell_Store::Inside(int c, int r) const {
  return c >= 0 && r >= 0 && c < owner_->TotalColCount() && r < owner_->Store_Row_Count();
}

bool Cell_Store::Has_Properties_Inside(int c, int r) const { return Inside(c, r) && Object(c, r) != nullptr; }

TCellProperties* Cell_Store::GetCellProperties(int c, int r) {
  if (c < 0 || r < 0) {
    // No cell takes these, yet a caller may keep what it was given: each
    // place keeps its object for as long as the store.
    TCellProperties*& detached = detached_[{c, r}];
    if (!detached) detached = new TCellProperties(nullptr, c, r);
    return detached;
  }
  // A cell past the counts keeps its properties in its slot, as it keeps its
  // text: they are there when the grid grows over it, while the queries
  // (HasCellProperties, merging) still see a plain cell.
  if (TCellProperties* existing = Object(c, r)) return existing;
  auto* props = new TCellProperties(owner_, c, r);
  Set_Object(c, r, props);
  FHasCellProps = true;
  owner_->Initial_Cell_Look(c, r, *props);
  return props;
}

void Cell_Store::SetCellProperties(int c, int r, TCellProperties* value) {
  Changed(c, r);
  if (c < 0 || r < 0) {
    Free_Props(value);
    return;
  }
  TCellProperties* current = Object(c, r);
  if (current == value) return;
  if (current && value && current->GraphicObject() == value->GraphicObject()) current->SetGraphicObject(nullptr);
  // The cell lets go of the old properties before they are freed: placing
  // the new ones looks at what the cell held.
  if (current) Set_Object(c, r, nullptr);
  Free_Props(current);
  if (value) Set_Object(c, r, value);
  if (value) FHasCellProps = true;
  // Properties made elsewhere (another grid's, or owned by none) bring
  // their object and level without this grid's setters hearing of them.
  if (value && owner_ && (value->GraphicObject() || value->NodeLevel())) owner_->Cell_Object_Or_Level_Set();
  Note_Merges(value);
}

void Cell_Store::FreeCellProperties(int c, int r) { SetCellProperties(c, r, nullptr); }

void Cell_Store::FreeCellPropertiesRange(int FromCol, int FromRow, int ToCol, int ToRow) {
  if (!FHasCellProps) return;
  const int first_row = std::max(0, FromRow);
  auto free_row = [&](int r, Row& row) {
    (void)r;
    for (Entry& entry : row) {
      if (entry.col < FromCol || entry.col > ToCol || !entry.slot) continue;
      Free_Held(Release_Slot(entry));
    }
    row.erase_if([](const Entry& e) { return e.text.isEmpty() && !e.slot; });
  };
  const int last_dense = std::min<int>(ToRow, int(rows_.size()) - 1);
  for (int r = first_row; r <= last_dense; ++r) {
    Row& row = rows_[size_t(r)];
    if (!row.May_Hold_Props()) continue;
    free_row(r, row);
    if (row.empty()) Release(row);
  }
  for (auto it = far_rows_.lower_bound(first_row); it != far_rows_.end() && it->first <= ToRow;) {
    free_row(it->first, it->second);
    it = it->second.empty() ? far_rows_.erase(it) : std::next(it);
  }
}

// ---- merge model

bool Cell_Store::IsBaseCell(int c, int r) const { return !HasCellProperties(c, r) || Object(c, r)->IsBaseCell(); }

bool Cell_Store::IsMergedCell(int c, int r) const {
  if (!HasCellProperties(c, r)) return false;
  const TCellProperties* props = Object(c, r);
  return props->CellSpanX() > 0 || props->CellSpanY() > 0;
}

bool Cell_Store::IsMergedNonBaseCell(int c, int r) const { return IsMergedCell(c, r) && !Object(c, r)->IsBaseCell(); }

bool Cell_Store::IsXMergedCell(int c, int r) const { return HasCellProperties(c, r) && CellSpan(c, r).x() > 0; }

bool Cell_Store::IsYMergedCell(int c, int r) const { return HasCellProperties(c, r) && CellSpan(c, r).y() > 0; }

QPoint Cell_Store::BaseCell(int c, int r) const {
  if (!HasCellProperties(c, r)) return QPoint(c, r);
  return Object(c, r)->GetBaseCell(c, r);
}

QPoint Cell_Store::CellSpan(int c, int r) const {
  if (!HasCellProperties(c, r)) return QPoint(0, 0);
  const TCellProperties* own = Object(c, r);
  if (own->CellSpanX() == -1 || own->CellSpanY() == -1) return QPoint(0, 0);
  const QPoint base = own->GetBaseCell(c, r);
  const TCellProperties* base_props = HasCellProperties(base.x(), base.y()) ? Object(base.x(), base.y()) : nullptr;
  if (!base_props || base_props->CellSpanX() < 0 || base_props->CellSpanY() < 0) return QPoint(0, 0);
  return QPoint(base_props->CellSpanX(), base_props->CellSpanY());
}

QPoint Cell_Store::CellExt(int c, int r) const {
  if (!IsMergedCell(c, r)) return QPoint(0, 0);
  const QPoint base = BaseCell(c, r);
  const QPoint span = CellSpan(c, r);
  return QPoint(base.x() + span.x() - c, base.y() + span.y() - r);
}

TGridRect Cell_Store::FullCell(int c, int r) const {
  const QPoint base = BaseCell(c, r);
  const QPoint span = CellSpan(c, r);
  return TGridRect{base.x(), base.y(), base.x() + span.x(), base.y() + span.y()};
}

bool Cell_Store::FindBaseCell(int c, int r, int& BaseCol, int& BaseRow) const {
  BaseCol = c;
  BaseRow = r;
  if (!HasCellProperties(c, r) || Object(c, r)->IsBaseCell()) return true;
  const QPoint base = BaseCell(c, r);
  BaseCol = base.x();
  BaseRow = base.y();
  return false;
}

int Cell_Store::MinRowSpan(int ARow) const {
  int result = owner_->Store_Row_Count();
  bool found = false;
  for (int col = 0; col < owner_->TotalColCount(); ++col) {
    const int span = CellSpan(col, ARow).y();
    if (span > 0 && (!found || span < result)) {
      result = span;
      found = true;
    }
  }
  return found ? result : owner_->Store_Row_Count();
}

int Cell_Store::MaxRowSpan(int ARow) const {
  int result = 0;
  for (int col = 0; col < owner_->TotalColCount(); ++col) result = std::max(result, CellSpan(col, ARow).y());
  return result;
}

bool Cell_Store::RowSpanIdentical(int ARow1, int ARow2) const {
  bool compared = false;
  for (int col = 0; col < owner_->TotalColCount(); ++col) {
    if (CellSpan(col, ARow1).y() > 0 && CellSpan(col, ARow2).y() > 0) {
      compared = true;
      if (BaseCell(col, ARow1).y() != BaseCell(col, ARow2).y()) return false;
    }
  }
  return compared;
}

bool Cell_Store::ColSpanIdentical(int ACol1, int ACol2) const {
  bool compared = false;
  for (int row = 0; row < owner_->Store_Row_Count(); ++row) {
    const int span1 = CellSpan(ACol1, row).x(), span2 = CellSpan(ACol2, row).x();
    if (span1 > 0 && span2 > 0) {
      compared = true;
      if (BaseCell(ACol1, row).x() != BaseCell(ACol2, row).x()) return false;
    } else if (span1 != span2) {
      return false;
    }
  }
  return compared;
}

bool Cell_Store::Split_Block(int c, int r, bool repaint) {
  if (!HasCellProperties(c, r)) return false;
  const QPoint base = BaseCell(c, r);
  const QPoint span = CellSpan(c, r);
  // Its cells in rows out of the grid leave it too, when they come back.
  bool held = false;
  if (const TCellProperties* props = Object(base.x(), base.y()); props && props->BlockKey()) {
    held = held_keys_.count(props->BlockKey()) > 0;
    Drop_Held_Block(props->BlockKey());
  }
  if (span.x() <= 0 && span.y() <= 0) {
    // A block narrowed to one cell is a block still: it ends here too, or
    // a later removal of its line would count it down a second time.
    if (TCellProperties* props = Object(base.x(), base.y()); props && props->In_Merged_Block()) {
      props->Leave_Merged_Block();
      return true;
    }
    return held;
  }
  for (int i = base.x(); i <= base.x() + span.x(); ++i) {
    for (int j = base.y(); j <= base.y() + span.y(); ++j) {
      if (TCellProperties* props = Object(i, j)) props->Leave_Merged_Block();
      if (repaint) owner_->Repaint_Store_Cell(i, j);
    }
  }
  return true;
}

void Cell_Store::MergeCells(int c, int r, int spanx, int spany) {
  Rows_Changed();
  // The count is of the blocks a caller sees: a merge that makes none leaves
  // it as it is, and the blocks a new one dissolves leave it.
  if (spanx < 1 || spany < 1 || !Inside(c, r)) return;
  spanx = std::min(spanx, owner_->TotalColCount() - c);
  spany = std::min(spany, owner_->Store_Row_Count() - r);
  may_merge_ = true;
  max_span_ = std::max({max_span_, spanx - 1, spany - 1});
  // Blocks under the new one (and reaching out of it) are dissolved first,
  // so no covered cell is left pointing at a base that no longer spans it.
  for (int i = c; i < c + spanx; ++i)
    for (int j = r; j < r + spany; ++j) {
      if (IsMergedCell(i, j) && Split_Block(i, j, true)) FMergeCount = std::max(0, FMergeCount - 1);
      // A held block shown as one cell is split as well.
      if (const TCellProperties* props = Object(i, j)) Drop_Held_Block(props->BlockKey());
    }
  for (int i = c; i < c + spanx; ++i) {
    for (int j = r; j < r + spany; ++j) {
      TCellProperties* props = GetCellProperties(i, j);
      props->Place_In_Merged_Block(i - c, j - r, spanx, spany, 0);
    }
  }
  for (int i = c; i < c + spanx; ++i)
    for (int j = r; j < r + spany; ++j) owner_->Repaint_Store_Cell(i, j);
  ++FMergeCount;
}

void Cell_Store::SplitCells(int c, int r) {
  Rows_Changed();
  // The count is of the blocks a caller sees: a cell that is no block
  // leaves it as it is.
  if (Split_Block(c, r, true)) FMergeCount = std::max(0, FMergeCount - 1);
}

// Puts a whole row in place of row r; an empty one frees its place instead.
void Cell_Store::Store_Row(int r, Row& row) {
  if (size_t(r) < rows_.size()) {
    if (row.empty())
      Release(rows_[size_t(r)]);
    else
      rows_[size_t(r)].swap(row);
  } else if (row.empty()) {
    far_rows_.erase(r);
  } else {
    far_rows_[r] = std::move(row);
  }
}
