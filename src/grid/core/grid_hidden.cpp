// Hidden rows and columns of TZadIrururOziz. A hidden row leaves the grid:
// its cells (properties included) move into a pooled TGridItem record. A
// hidden column stays in storage and leaves only the display.
#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "grid/core/zad_irurur_oziz.h"

namespace {
constexpr int Max_Hideable_Column = 511;

// Hidden-row records live in 64 KB blocks aligned to their size, so that a
// record finds its block from its own address. Each block keeps its free
// slots; blocks with room are chained, and a new record fills them before a
// new block is taken, so records made together lie together. Blocks emptied
// while an operation runs are kept until the event loop next turns: showing
// every group and closing them again reuses them instead of handing them
// back to the system and faulting fresh pages in. Then all but one go back
// to the heap. Grids and their records live on the GUI thread.
class Record_Pool {
 public:
  void* Take() {
    if (!room_) Chain(New_Block());
    Block* block = room_;
    Slot* slot = block->free;
    if (slot)
      block->free = slot->next;
    else
      slot = Slot_At(block, block->bumped++);
    ++block->live;
    if (!block->free && block->bumped == Slots) Unchain(block);
    return slot;
  }

  void Give(void* p) {
    Block* block = Block_Of(p);
    auto* slot = static_cast<Slot*>(p);
    slot->next = block->free;
    block->free = slot;
    if (--block->live > 0) {
      if (!block->chained) Chain(block);
      return;
    }
    if (block->chained) Unchain(block);
    *block = Block{};
    block->next = spare_;
    spare_ = block;
    Release_Later();
  }

 private:
  static constexpr std::size_t Block_Bytes = 64 * 1024;
  union Slot {
    Slot* next;
    alignas(TGridItem) unsigned char bytes[sizeof(TGridItem)];
  };
  struct Block {
    Block* prev = nullptr;  // the chain of blocks with room
    Block* next = nullptr;
    Slot* free = nullptr;
    std::size_t live = 0;
    std::size_t bumped = 0;  // slots handed out from the untouched end
    bool chained = false;
  };
  static constexpr std::size_t Header = (sizeof(Block) + alignof(Slot) - 1) / alignof(Slot) * alignof(Slot);
  static constexpr std::size_t Slots = (Block_Bytes - Header) / sizeof(Slot);

  static Slot* Slot_At(Block* block, std::size_t i) {
    return reinterpret_cast<Slot*>(reinterpret_cast<char*>(block) + Header) + i;
  }
  static Block* Block_Of(void* p) {
    return reinterpret_cast<Block*>(reinterpret_cast<std::uintptr_t>(p) & ~std::uintptr_t(Block_Bytes - 1));
  }

  Block* New_Block() {
    if (Block* block = spare_) {
      spare_ = block->next;
      block->next = nullptr;
      return block;
    }
    void* memory = std::aligned_alloc(Block_Bytes, Block_Bytes);
    if (!memory) throw std::bad_alloc();
    return new (memory) Block;
  }

  void Chain(Block* block) {
    block->prev = nullptr;
    block->next = room_;
    if (room_) room_->prev = block;
    room_ = block;
    block->chained = true;
  }

  void Unchain(Block* block) {
    if (block->prev)
      block->prev->next = block->next;
    else
      room_ = block->next;
    if (block->next) block->next->prev = block->prev;
    block->prev = block->next = nullptr;
    block->chained = false;
  }

  void Release_Later() {
    if (release_pending_) return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
      Release_Spares();
      return;
    }
    release_pending_ = true;
    QTimer::singleShot(0, app, [this] {
      release_pending_ = false;
      Release_Spares();
    });
  }

  void Release_Spares() {
    if (!spare_) return;
    while (Block* block = spare_->next) {
      spare_->next = block->next;
      block->~Block();
      std::free(block);
    }
  }

  Block* room_ = nullptr;
  Block* spare_ = nullptr;  // emptied blocks, chained through next
  bool release_pending_ = false;
};

// Made once and never destroyed: records may outlive every other static.
Record_Pool& Records() {
  static Record_Pool* pool = new Record_Pool;
  return *pool;
}

// The record of row `idx`, shown at display row `display`: its height, and
// its cells taken out of the store.
std::unique_ptr<TGridItem> Hidden_Record(TZadIrururOziz& grid, int idx, int display) {
  auto item = std::make_unique<TGridItem>();
  item->Set_Idx(idx);
  item->Height = grid.RowHeights(display);
  item->Items = grid.Store().Detach_Row(display);
  return item;
}

}  // namespace

TZadIrururOziz::Rows_Out_Scope::Rows_Out_Scope(TZadIrururOziz& Grid, Rows_Way Way) : grid_(Grid) {
  if (grid_.FRowsOutDepth++ == 0) grid_.Store().Begin_Hold();
  // Rows leaving hold their own blocks as they go; rows coming back may
  // land inside a block none of whose rows left.
  if (Way == Rows_Way::Coming_Back) grid_.Store().Hold_Blocks();
}

TZadIrururOziz::Rows_Out_Scope::Rows_Out_Scope(TZadIrururOziz& Grid, Show_Road)
    : Rows_Out_Scope(Grid, Rows_Way::Coming_Back) {
  // Every road that shows rows passes here first: the rows waiting behind
  // cut rows are noted while their records still say so. The ungrouping
  // keeps its spans as they stand (it gives the groups back itself).
  if (grid_.FWaitingRows || grid_.FCutNotes <= 0 || !grid_.Follows_Node_Spans()) return;
  TZadIrururOziz::Waiting_Rows waiting = grid_.Rows_Waiting_In_Groups();
  if (waiting.Rows.empty()) return;
  grid_.FWaitingRows = std::move(waiting);
  notes_waiting_ = true;
}

TZadIrururOziz::Rows_Out_Scope::~Rows_Out_Scope() {
  if (notes_waiting_) {
    const TZadIrururOziz::Waiting_Rows waiting = std::move(*grid_.FWaitingRows);
    grid_.FWaitingRows.reset();
    grid_.Leave_Cut_Groups(waiting);
  }
  if (--grid_.FRowsOutDepth > 0) return;
  Cell_Store& store = grid_.Store();
  if (store.Must_Settle() && store.Holds_Blocks()) store.Settle_Held_Blocks(grid_.Records_Cells());
  store.End_Hold();
  // The blocks settled last: a control in one of their cells goes on it now.
  grid_.Cells_Laid_Out();
}

std::vector<Cell_Store::Detached_Row*> TZadIrururOziz::Records_Cells() {
  std::vector<Cell_Store::Detached_Row*> cells;
  cells.reserve(FGridItems.size());
  for (const auto& item : FGridItems) cells.push_back(&item->Items);
  return cells;
}

void* TGridItem::operator new(std::size_t size) {
  (void)size;  // always sizeof(TGridItem): nothing derives from it
  return Records().Take();
}

void TGridItem::operator delete(void* p) noexcept {
  if (p) Records().Give(p);
}

const Hidden_Row_Index& TZadIrururOziz::Hidden_Index() const {
  if (hidden_dirty_) {
    if (!flat_dirty_) {
      hidden_index_.Assign(hidden_sorted_);
    } else {
      std::vector<int> sorted;
      sorted.reserve(FGridItems.size());
      for (const auto& item : FGridItems) sorted.push_back(item->Idx());
      // Records are mostly kept in index order already.
      if (!std::is_sorted(sorted.begin(), sorted.end())) std::sort(sorted.begin(), sorted.end());
      hidden_index_.Assign(sorted);
    }
    hidden_dirty_ = false;
  }
  return hidden_index_;
}

const std::vector<int>& TZadIrururOziz::Hidden_Sorted() const {
  if (flat_dirty_) {
    hidden_sorted_ = Hidden_Index().Sorted();
    hidden_unique_ = hidden_index_.Unique();
    unique_is_sorted_ = false;
    flat_dirty_ = false;
  }
  return hidden_sorted_;
}

const std::vector<int>& TZadIrururOziz::Hidden_Unique() const {
  Hidden_Sorted();
  if (unique_is_sorted_) {
    hidden_unique_ = hidden_sorted_;
    unique_is_sorted_ = false;
  }
  return hidden_unique_;
}

bool TZadIrururOziz::IsHiddenRow(int Rowindex) const {
  return !FGridItems.empty() && Hidden_Index().Contains(Rowindex);
}

int TZadIrururOziz::RealRowIndex(int ARow) const {
  // The (ARow+1)-th shown row is ARow plus the hidden rows below it; past
  // the last shown row, ARow plus the hidden count.
  if (FGridItems.empty() || ARow < 0) return ARow;
  return Hidden_Index().Real_Of(ARow);
}

int TZadIrururOziz::DisplRowIndex(int ARow) const {
  if (FGridItems.empty()) return ARow;
  return ARow - Hidden_Index().Count_Below(ARow);
}

bool TZadIrururOziz::IsHiddenColumn(int Colindex) const {
  if (Colindex < 0 || Colindex > Max_Hideable_Column) return false;
  return !FVisibleCol[size_t(Colindex)];
}

int TZadIrururOziz::RealColIndex(int ACol) const {
  if (FNumHidden == 0 || ACol < 0 || ACol > Max_Hideable_Column) return ACol;
  int shown = 0;
  for (int j = 0; j <= Max_Hideable_Column; ++j) {
    if (!FVisibleCol[size_t(j)]) continue;
    if (shown == ACol) return j;
    ++shown;
  }
  // Past the shown columns: as for rows, the index plus the hidden count.
  return ACol + FNumHidden;
}

int TZadIrururOziz::DisplColIndex(int ACol) { return Shown_Col(ACol); }

int TZadIrururOziz::Shown_Col(int RCol) const {
  if (FNumHidden == 0 || RCol < 0 || RCol > Max_Hideable_Column) return RCol;
  int hidden = 0;
  for (int j = 0; j < RCol; ++j)
    if (!FVisibleCol[size_t(j)]) ++hidden;
  return RCol - hidden;
}

bool TZadIrururOziz::Is_Col_Shown(int RCol) const {
  return FNumHidden == 0 || RCol < 0 || RCol > Max_Hideable_Column || FVisibleCol[size_t(RCol)];
}

void TZadIrururOziz::HideRows(int FromRow, int ToRow) {
  FromRow = std::max(0, FromRow);
  if (ToRow < FromRow) return;
  const Hidden_Row_Index& index = Hidden_Index();
  const int below = index.Count_Below(FromRow);
  const int inside = index.Count_Upto(ToRow) - below;
  if (inside == ToRow - FromRow + 1) return;
  const int display = FromRow - below;
  // Only rows that exist can go, and the grid keeps one row.
  const int wanted = (ToRow - FromRow + 1) - inside;
  const int count = std::min(wanted, std::min(RowCount() - display, RowCount() - 1));
  if (count <= 0) return;
  Lines_About_To_Move(true, display);
  const Node_Rows_Stay node_rows(*this);
  const Rows_Out_Scope blocks(*this);
  std::vector<std::unique_ptr<TGridItem>> records;
  std::vector<int> rows;
  int k = 0;
  for (int i = FromRow; i <= ToRow && k < count; ++i) {
    if (IsHiddenRow(i)) continue;
    records.push_back(Hidden_Record(*this, i, display + k));
    records.back()->Level = Plain_Hide_Level();
    rows.push_back(i);
    ++k;
  }
  FGridItems.Insert(size_t(below), std::move(records));
  Hidden_Rows_Added(rows);
  RemoveRowRange(display, count, false);
  // Controls placed in the hidden rows go with them (the range's removal
  // re-placed the others).
  if (FControlList.Count() > 0) CellControlsUpdate(false);
}

void TZadIrururOziz::HideRowsEx(int FromRow, int ToRow) {
  if (ToRow < FromRow || FromRow < 0) return;
  if (IsHiddenRow(FromRow)) return;
  const int display = DisplRowIndex(FromRow);
  const int count = std::min(ToRow - FromRow + 1, std::min(RowCount() - display, RowCount() - 1));
  if (count <= 0) return;
  Lines_About_To_Move(true, display);
  const Node_Rows_Stay node_rows(*this);
  const Rows_Out_Scope blocks(*this);
  for (int k = 0; k < count; ++k) {
    FGridItems.push_back(Hidden_Record(*this, FromRow + k, display + k));
    FGridItems.back()->Level = Plain_Hide_Level();
  }
  Hidden_Changed();
  // Hiding renumbers no real row: what is kept by real row stays through
  // the removal from the display.
  const Real_Row_State kept = Save_Real_Row_State();
  ++FMergesHeld;
  RemoveRowsEx(display, count);
  --FMergesHeld;
  Restore_Real_Row_State(kept);
  if (FControlList.Count() > 0) CellControlsUpdate(false);
}

int TZadIrururOziz::Plain_Hide_Level() const {
  // Rows hidden by hand sit in level 0, unless a filter that began with
  // nothing hidden holds level 0: below it then, so that switching the
  // filter off shows only its own rows.
  return FFilterBase == 0 && FFilterLevel > 0 ? -1 : 0;
}

void TZadIrururOziz::HideRowList(const TIntList& RowList) {
  // Ascending display rows that exist: a row not above the one before is
  // passed over.
  std::vector<bool> marked(size_t(std::max(0, RowCount())), false);
  int last = -1;
  for (int i = 0; i < RowList.Count(); ++i) {
    const int r = RowList.GetInteger(i);
    if (r < 0 || r >= RowCount() || r <= last) continue;
    marked[size_t(r)] = true;
    last = r;
  }
  Hide_Marked_Rows(std::move(marked));
}

void TZadIrururOziz::Hide_Marked_Rows(std::vector<bool> Marked) {
  for (size_t r = 0; r < Marked.size(); ++r)
    if (Marked[r]) {
      Lines_About_To_Move(true, int(r));
      break;
    }
  // Hiding moves no real row: the node rows kept by real row stay current.
  const Node_Rows_Stay node_rows(*this);
  const Rows_Out_Scope blocks(*this);
  Marked.resize(size_t(std::max(0, RowCount())), false);
  // The grid keeps one row: the marks past the first RowCount() - 1 go.
  int count = 0, first = -1;
  for (size_t r = 0; r < Marked.size(); ++r) {
    if (!Marked[r]) continue;
    if (count + 1 >= RowCount()) {
      Marked[r] = false;
      continue;
    }
    if (first < 0) first = int(r);
    ++count;
  }
  // With no row hidden before, display rows are real rows: the hidden
  // indexes are the marked rows, in order.
  const bool first_hidden = FGridItems.empty();
  std::vector<int> hidden_now;
  if (first_hidden) {
    // The list of the rows hidden last is stale (none is hidden now): its
    // room is taken again, as a fresh one of a million rows was faulted in
    // page by page and the old one handed back to the system.
    if (flat_dirty_) {
      hidden_now.swap(hidden_sorted_);
      hidden_now.clear();
    }
    hidden_now.reserve(size_t(count));
  }
  // Otherwise each record names its real row, as a row hidden by hand does:
  // real rows are what every reader of the records counts in.
  std::vector<int> real_of;
  if (!first_hidden) {
    real_of.assign(size_t(std::max(0, RowCount())), -1);
    for (int r = std::max(first, 0); r < RowCount(); ++r)
      if (Marked[size_t(r)]) real_of[size_t(r)] = RealRowIndex(r);
  }
  // The marked rows, in order: exactly `count` of them are left.
  int next = std::max(first, 0);
  FGridItems.Append(size_t(count), [&] {
    while (!Marked[size_t(next)]) ++next;
    const int r = next++;
    Store().Prefetch_Ahead(0, r);
    auto item = Hidden_Record(*this, first_hidden ? r : real_of[size_t(r)], r);
    item->Level = FFilterLevel;
    if (first_hidden) hidden_now.push_back(r);
    return item;
  });
  ++FFilterLevel;
  if (first_hidden)
    Hidden_Changed(std::move(hidden_now));
  else
    Hidden_Changed();
  if (count == 0) return;
  // A selection by display row leaves with the rows.
  if (!FMouseActions->RowSelectPersistent()) Delete_Row_Select_Marked(Marked);
  // The rows that stay move up over the marked ones in one pass, so that
  // many short runs (every group of a large grid) cost one walk, not one
  // deletion each; the emptied rows at the end then go. The marked rows'
  // cells left with their records, so the store only closes up.
  int write = first;
  for (int r = first; r < RowCount(); ++r) {
    if (Marked[size_t(r)]) continue;
    SetRowHeights(write, RowHeights(r));
    ++write;
  }
  Store().Close_Up_Rows(first, RowCount(), Marked);
  Delete_Platform_Rows(RowCount() - count, count);
  Row_Count_Written(RowCount());
  if (FControlList.Count() > 0) CellControlsUpdate(false);
}

void TZadIrururOziz::UnHideRow(int Rowindex) {
  // Before any record leaves the list: the editor's value is validated
  // (and the footer counted) with every row still where it was.
  if (!FGridItems.empty() && IsHiddenRow(Rowindex)) Close_Editor_For_Move();
  const bool show_modified = FShowModifiedEnabled;
  FShowModifiedEnabled = false;
  const Node_Rows_Stay node_rows(*this);
  const Rows_Out_Scope blocks(*this, Show_Road::Un_Hide_Row);
  // The last record of the row, in the records' order.
  int found = -1, below = 0;
  if (!FGridItems.empty()) {
    const Hidden_Row_Index& index = Hidden_Index();
    below = index.Count_Below(Rowindex);
    const int high = index.Count_Upto(Rowindex);
    if (below != high) {
      // Records kept in row order stand where their rows stand in the
      // sorted rows: found there, they are all the row's records.
      bool in_place = true;
      for (int at = below; at != high && in_place; ++at) in_place = FGridItems[size_t(at)]->Idx() == Rowindex;
      if (in_place) {
        found = high - 1;
      } else {
        for (int i = 0; i < int(FGridItems.size()); ++i)
          if (FGridItems[size_t(i)]->Idx() == Rowindex) found = i;
      }
    }
  }
  if (found >= 0) {
    const int display = Rowindex - below;
    std::unique_ptr<TGridItem> item = FGridItems.Take(size_t(found));
    Hidden_Row_Shown(Rowindex);
    Insert_Platform_Rows(display, 1);
    if (!FMouseActions->RowSelectPersistent()) Insert_Row_Select(display, 1);
    Store().Attach_Row(display, std::move(item->Items));
    SetRowHeights(display, item->Height);
    Row_Count_Written(RowCount());
  }
  FShowModifiedEnabled = show_modified;
  // The row's controls show again; every control moves to its row's place.
  if (FControlList.Count() > 0) CellControlsUpdate(false);
}

void TZadIrururOziz::UnHideRows(int FromRow, int ToRow) {
  if (ToRow < FromRow || FGridItems.empty() || !Hidden_Index().Contains(FromRow)) return;
  Close_Editor_For_Move();
  const Node_Rows_Stay node_rows(*this);
  const Rows_Out_Scope blocks(*this, Show_Road::Un_Hide_Rows);
  std::vector<std::unique_ptr<TGridItem>> restore = Take_Hidden_Records(FromRow, ToRow);
  std::vector<int> rows;
  rows.reserve(restore.size());
  bool in_order = true;
  for (const auto& item : restore) {
    in_order &= rows.empty() || rows.back() <= item->Idx();
    rows.push_back(item->Idx());
  }
  const bool show_modified = FShowModifiedEnabled;
  FShowModifiedEnabled = false;
  if (!in_order) {
    // Rare (row lists append their records): the records are read again.
    std::stable_sort(restore.begin(), restore.end(), [](const auto& a, const auto& b) { return a->Idx() < b->Idx(); });
    for (size_t i = 0; i < restore.size(); ++i) rows[i] = restore[i]->Idx();
  }
  // Each row's display place: its real index less the rows still hidden
  // below it. Rows apart from each other come back in one pass from the
  // bottom, as a filter's do: each insertion of its own would move every
  // row below it, once per row.
  bool apart = false;
  for (size_t i = 1; i < rows.size() && !apart; ++i) apart = rows[i] != rows[i - 1] + 1;
  bool distinct = true;
  for (size_t i = 1; i < rows.size() && distinct; ++i) distinct = rows[i] != rows[i - 1];
  if (apart && distinct) {
    Show_Records_In_Place(restore, rows);
    restore.clear();
  }
  // Consecutive hidden rows are inserted together at their display position;
  // the second pass puts each record's cells and height back and frees the
  // record.
  for (size_t start = 0; start < restore.size();) {
    size_t end = start + 1;
    while (end < restore.size() && rows[end] == rows[end - 1] + 1) ++end;
    const int display = DisplRowIndex(rows[start]);
    const int count = int(end - start);
    Insert_Platform_Rows(display, count);
    if (!FMouseActions->RowSelectPersistent()) Insert_Row_Select(display, count);
    for (size_t i = start; i < end; ++i) {
      const int row = display + int(i - start);
      Store().Attach_Row(row, std::move(restore[i]->Items));
      SetRowHeights(row, restore[i]->Height);
      restore[i].reset();
    }
    start = end;
  }
  Row_Count_Written(RowCount());
  FShowModifiedEnabled = show_modified;
  if (FControlList.Count() > 0) CellControlsUpdate(false);
}

std::vector<std::unique_ptr<TGridItem>> TZadIrururOziz::Take_Hidden_Records(int FromRow, int ToRow) {
  // A few rows whose records stand where their rows stand in the sorted
  // rows (records kept in row order) come out from there, and the sorted
  // rows follow them one by one.
  constexpr int Few = 64;
  const Hidden_Row_Index& index = Hidden_Index();
  const int below = index.Count_Below(FromRow), high = index.Count_Upto(ToRow);
  bool in_place = high - below <= Few && size_t(high) <= FGridItems.size();
  for (int at = below; at < high && in_place; ++at) {
    const int idx = FGridItems[size_t(at)]->Idx();
    in_place = idx >= FromRow && idx <= ToRow;
  }
  std::vector<std::unique_ptr<TGridItem>> taken;
  if (in_place) {
    for (int at = below; at < high; ++at) taken.push_back(FGridItems.Take(size_t(below)));
    for (const auto& item : taken) Hidden_Row_Shown(item->Idx());
    return taken;
  }
  // Else the records are read twice, not once per step: a tenth of a
  // million rows is more records than the processor's caches hold. The
  // first pass takes the range's records out (keeping the others in their
  // order).
  taken = FGridItems.Take_If([&](const TGridItem& item) { return item.Idx() >= FromRow && item.Idx() <= ToRow; });
  Hidden_Changed();
  return taken;
}

void TZadIrururOziz::Show_Records_In_Place(std::vector<std::unique_ptr<TGridItem>>& Restore,
                                           const std::vector<int>& Rows) {
  const int n = int(Restore.size());
  std::vector<int> at(Restore.size());
  for (int k = 0; k < n; ++k) at[size_t(k)] = DisplRowIndex(Rows[size_t(k)]);
  bool fits = n > 0 && at.front() >= 0 && at.back() < RowCount() + n;
  for (int k = 1; k < n && fits; ++k) fits = at[size_t(k)] > at[size_t(k - 1)];
  if (!fits) {
    // Records naming rows past the grid's end: each goes where the row
    // insertion puts it, as a run of its own would.
    for (int k = 0; k < n; ++k) {
      Insert_Platform_Rows(at[size_t(k)], 1);
      if (!FMouseActions->RowSelectPersistent()) Insert_Row_Select(at[size_t(k)], 1);
      Store().Attach_Row(at[size_t(k)], std::move(Restore[size_t(k)]->Items));
      SetRowHeights(at[size_t(k)], Restore[size_t(k)]->Height);
      Restore[size_t(k)].reset();
    }
    return;
  }
  const int old_count = RowCount();
  Insert_Platform_Rows(old_count, n);
  int src = old_count - 1, k = n - 1;
  for (int dst = RowCount() - 1; dst >= 0 && k >= 0; --dst) {
    if (at[size_t(k)] == dst) {
      Store().Attach_Row(dst, std::move(Restore[size_t(k)]->Items));
      SetRowHeights(dst, Restore[size_t(k)]->Height);
      Restore[size_t(k)].reset();
      --k;
    } else if (src >= 0) {
      // The row at dst is free (new, or moved down already).
      Store().Swap_Rows(src, dst);
      SetRowHeights(dst, RowHeights(src));
      --src;
    }
  }
  if (!FMouseActions->RowSelectPersistent()) {
    std::vector<bool> inserted(size_t(RowCount()), false);
    for (const int d : at)
      if (d >= 0 && d < RowCount()) inserted[size_t(d)] = true;
    Insert_Row_Select_Marked(inserted);
  }
}

void TZadIrururOziz::UnHideRowsAll() {
  if (!FGridItems.empty()) Close_Editor_For_Move();
  // Every record at once: the rows come back in one pass, wherever they
  // lie (each run of its own would move the rows below it once per run).
  if (FGridItems.size() > 1) {
    const auto [low, high] = std::minmax_element(FGridItems.begin(), FGridItems.end(),
                                                 [](const auto& a, const auto& b) { return a->Idx() < b->Idx(); });
    UnHideRows((*low)->Idx(), (*high)->Idx());
  }
  size_t pos = 0;
  while (pos < FGridItems.size()) {
    size_t end = pos + 1;
    while (end < FGridItems.size() && FGridItems[end]->Idx() == FGridItems[end - 1]->Idx() + 1) ++end;
    const size_t before = FGridItems.size();
    UnHideRows(FGridItems[pos]->Idx(), FGridItems[end - 1]->Idx());
    if (FGridItems.size() == before) ++pos;  // nothing restored: go on, never loop
  }
}

void TZadIrururOziz::UnHideRowList() {
  // The rows go in at the end and move up to their places.
  Close_Editor_For_Move();
  const Rows_Out_Scope blocks(*this, Show_Road::Filter_Level);
  const int level = FFilterLevel - 1;
  int n = 0;
  for (const auto& item : FGridItems)
    if (item->Level == level) ++n;
  if (Row() >= RowCount()) FocusCell(FixedCols(), FixedRows());
  int src = RowCount() - 1;
  Insert_Platform_Rows(RowCount(), n);
  int dst = RowCount() - 1;
  int rec = int(FGridItems.size()) - 1;
  auto skip_lower = [&] {
    while (rec >= 0 && FGridItems[size_t(rec)]->Level < level) --rec;
  };
  skip_lower();
  // A record names its real row; rows of other levels (or hidden by hand)
  // that stay hidden below it move its display place up.
  std::vector<int> staying;
  for (const auto& item : FGridItems)
    if (item->Level != level) staying.push_back(item->Idx());
  std::sort(staying.begin(), staying.end());
  auto place = [&](int idx) {
    return staying.empty() ? idx : idx - int(std::lower_bound(staying.begin(), staying.end(), idx) - staying.begin());
  };
  std::vector<int> restored;
  while (dst >= 0) {
    if (rec >= 0 && place(FGridItems[size_t(rec)]->Idx()) == dst) {
      restored.push_back(dst);
      TGridItem& item = *FGridItems[size_t(rec)];
      Store().Attach_Row(dst, std::move(item.Items));
      SetRowHeights(dst, item.Height);
      --rec;
      skip_lower();
    } else if (dst > src) {
      // The row at dst is free (moved down already, or new and empty): the
      // two blocks change places.
      Store().Swap_Rows(src, dst);
      SetRowHeights(dst, RowHeights(src));
      --src;
    }
    --dst;
  }
  // The rows in between keep their selection: restored rows come in
  // unselected at their places, lowest first.
  if (!FMouseActions->RowSelectPersistent())
    for (auto d = restored.rbegin(); d != restored.rend(); ++d) Insert_Row_Select(*d, 1);
  auto free_items = [](TGridItem& item) {
    item.Items.Free_Properties();
    item.Items.Clear();
  };
  if (FFilterLevel > 1 || !staying.empty()) {
    // Only this level came back: the rows that stay hidden keep their
    // records (and their cells).
    FGridItems.Erase_If([&](TGridItem& item) {
      if (item.Level != level) return false;
      free_items(item);
      return true;
    });
  } else {
    for (auto& item : FGridItems) free_items(*item);
    FGridItems.clear();
  }
  Hidden_Changed();
  Row_Count_Written(RowCount());
  if (FControlList.Count() > 0) CellControlsUpdate(false);
}

std::vector<bool> TZadIrururOziz::Selected_Display_Rows() {
  // Taken before any row goes: hiding a row moves the current cell and so
  // the selection rectangle.
  const bool persistent = FMouseActions->RowSelectPersistent();
  std::vector<bool> selected(size_t(std::max(0, RowCount())), false);
  for (int r = FixedRows(); r < RowCount() - FFixedFooters; ++r)
    selected[size_t(r)] = RowSelect(persistent ? RealRowIndex(r) : r);
  return selected;
}

void TZadIrururOziz::HideSelectedRows() {
  const std::vector<bool> selected = Selected_Display_Rows();
  BeginUpdate();
  // Fixed footer rows (the floating footer's sums) stay.
  for (int r = RowCount() - FFixedFooters - 1; r >= FixedRows(); --r) {
    if (!selected[size_t(r)]) continue;
    const int real = RealRowIndex(r);
    HideRows(real, real);
  }
  EndUpdate();
}

void TZadIrururOziz::HideUnSelectedRows() {
  const std::vector<bool> selected = Selected_Display_Rows();
  BeginUpdate();
  // Each row hidden moves the rows after it up by one; a row the grid keeps
  // (its last) stays where it is.
  const int last = RowCount() - FFixedFooters - 1;
  int gone = 0;
  for (int r = FixedRows(); r <= last; ++r) {
    if (selected[size_t(r)]) continue;
    const int real = RealRowIndex(r - gone);
    const int before = RowCount();
    HideRows(real, real);
    if (RowCount() < before) ++gone;
  }
  EndUpdate();
}

void TZadIrururOziz::HideColumns(int FromCol, int ToCol) {
  // The header editors go with their columns.
  Leave_Editors_Over(Editor_Area{Editor_Area::Cols_From, 0, {}});
  for (int c = std::max(0, FromCol); c <= ToCol && c <= Max_Hideable_Column; ++c) {
    if (!FVisibleCol[size_t(c)] || c >= ColCount() + FNumHidden || ColCount() <= 1) continue;
    const int d = DisplColIndex(c);
    FAllColWidths[size_t(c)] = int16_t(ColWidths(d));
    ++FNumHidden;
    FVisibleCol[size_t(c)] = false;
    if (Col() == ColCount() - 1 && Col() > 0) FocusCell(Col() - 1, Row());
    Column_Leaves_Display(c, d);
    Delete_Platform_Columns(d, 1);
  }
  Place_Fixed_Editors();
  InvalidateGrid();
}

void TZadIrururOziz::UnHideColumns(int FromCol, int ToCol) {
  // The header editors go with their columns.
  Leave_Editors_Over(Editor_Area{Editor_Area::Cols_From, 0, {}});
  for (int c = std::max(0, FromCol); c <= ToCol && c <= Max_Hideable_Column; ++c) {
    if (FVisibleCol[size_t(c)]) continue;
    --FNumHidden;
    FVisibleCol[size_t(c)] = true;
    const int d = DisplColIndex(c);
    Column_Joins_Display(c, d);
    Insert_Platform_Columns(d, 1);
    SetColWidths(d, FAllColWidths[size_t(c)]);
  }
  Place_Fixed_Editors();
  InvalidateGrid();
}

void TZadIrururOziz::Shift_Hidden_Records(int FromReal, int Delta) {
  if (FGridItems.empty()) return;
  FGridItems.Shift_From(FromReal, Delta);
  // A row put in keeps the sorted rows in order: they move in place.
  if (hidden_dirty_ || Delta < 0) {
    Hidden_Changed();
    return;
  }
  hidden_index_.Shift_From(FromReal, Delta);
  flat_dirty_ = true;
}

void TZadIrururOziz::Follow_Removed_Hidden(const std::vector<int>& Removed) {
  FGridItems.Follow_Removed(Removed);
  // Shown rows going keep the sorted rows in order and apart; a hidden row
  // named among them (no row operation does so) has them counted again.
  const auto hidden = [&](int real) { return hidden_index_.Contains(real); };
  if (hidden_dirty_ || std::any_of(Removed.begin(), Removed.end(), hidden)) {
    Hidden_Changed();
    return;
  }
  hidden_index_.Follow_Removed(Removed);
  flat_dirty_ = true;
}

void TZadIrururOziz::Hidden_Rows_Added(const std::vector<int>& Rows) {
  // Rows hidden a few at a time go into the sorted rows where they belong;
  // many at once have them counted again.
  constexpr size_t Few = 64;
  if (hidden_dirty_ || Rows.size() > Few) {
    Hidden_Changed();
    return;
  }
  for (const int row : Rows) hidden_index_.Add(row);
  flat_dirty_ = true;
}

void TZadIrururOziz::Hidden_Row_Shown(int Row) {
  if (hidden_dirty_ || !hidden_index_.Remove(Row)) {
    Hidden_Changed();
    return;
  }
  flat_dirty_ = true;
}

bool TZadIrururOziz::Hidden_Rows_Consistent() const {
  if (!FGridItems.Consistent()) return false;
  std::vector<int> sorted;
  sorted.reserve(FGridItems.size());
  for (const auto& item : FGridItems) sorted.push_back(item->Idx());
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> unique = sorted;
  unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
  if (!hidden_dirty_ && (!hidden_index_.Consistent() || hidden_index_.Sorted() != sorted)) return false;
  return flat_dirty_ || (sorted == hidden_sorted_ && unique == (unique_is_sorted_ ? hidden_sorted_ : hidden_unique_));
}
