#pragma once
// The cell store beneath the grid: per cell a text and an optional
// TCellProperties, plus the merge model built on those properties.
//
// Storage is sparse. Rows up to the largest row count the grid has had are
// held by value in one vector of 16-byte headers (an empty row holds no
// block); rows written further out live in an ordered map until the grid
// grows over them. A row's cells lie in one block (Cell_Row): a row loaded
// with texts alone keeps a text per column, 24 bytes each, as a flat table
// of texts would; a row whose cells need properties, or that is written far
// past the grid's columns, keeps only its filled cells, each with its column
// and a properties slot, ordered by column. A row takes room for the grid's
// columns when first written, so filling it costs one block, carved from a
// chunk shared with the rows filled around it (Row_Block_Pool). Memory so
// grows with the written rows and the grid's row count, never with all
// rows x columns; the few cells with properties name a slot of the store's
// properties table.
//
// The store owns every TCellProperties in its slots and the cell objects that
// say the grid owns them. Cells written beyond the grid's counts are kept
// (not shown); merge queries treat cells outside the counts as unmerged cells
// without properties.
#include <QPoint>
#include <QString>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "grid/memory/block_vector.h"
#include "grid/memory/row_block_pool.h"
#include "grid/memory/scratch_pool.h"
#include "grid/store/cell_properties.h"
#include "grid/store/cell_row.h"
#include "grid/store/detached_props.h"
#include "grid/store/grid_types.h"

// A row's header is a block pointer and counts, and nothing points back at
// it: it moves between the rows' slots as bytes.
template <>
struct grid_memory::Relocates_As_Bytes<Cell_Row> : std::true_type {};

// How a row or column operation moves lines (rows or columns): Count lines
// from First come in or leave, the Count lines from First move so that
// their first stands at Second, or lines First and Second change places.
// Records kept by line follow through Map; a run of lines (a merged block's
// columns or rows) through Run.
struct Line_Move {
  enum Kind { Insert, Remove, Move, Swap } What;
  int First, Second, Count;

  // Where line c goes; -1 when it leaves.
  int Map(int c) const;
  // Where the line now at `now` was; -1 for a line that came in.
  int Old(int now) const;
  // The run first..last of lines afterwards, as a merged block sees it: a
  // line that comes in between two of its lines joins it, one that leaves
  // it (removed, moved or swapped out) leaves it, a run that moves whole
  // moves (a run in one swapped line alone as well), and lines moved or
  // swapped within it keep it as it was.
  // first > last when every line of it left.
  std::pair<int, int> Run(int first, int last) const;
};

class Cell_Store {
 public:
  // One cell as rows move between the store and hidden-row records: the
  // properties pointer travels with it (ownership included).
  struct Cell_Copy {
    int col;
    QString text;
    TCellProperties* props = nullptr;
  };
  // A row taken out whole (a hidden row's cells): see below.
  class Detached_Row;

  explicit Cell_Store(Cell_Store_Owner* owner);
  ~Cell_Store();
  Cell_Store(const Cell_Store&) = delete;
  Cell_Store& operator=(const Cell_Store&) = delete;

  // Raw slots: no base-cell redirection, no hooks, no repaint. Negative
  // coordinates read empty and are not written.
  QString Text(int c, int r) const;
  // The notice follows the write (a listener reads the new text); whether
  // anyone listens is read first, before the write's stores.
  [[gnu::always_inline]] void Set_Text(int c, int r, const QString& text) {
    const bool watched = watching_;
    // The bulk of every fill, kept inline and free of calls: a text into a
    // row already holding texts, within its room. Negative coordinates fail
    // the unsigned checks.
    if (size_t(r) < rows_.size()) {
      Row& row = rows_[size_t(r)];
      if (row.Holds_Texts() && size_t(c) < row.Capacity() && !text.isEmpty()) {
        // QString's assignment is a call into Qt; its copy and swap are
        // inline.
        QString copy(text);
        row.Text_Place(c).swap(copy);
        if (watched) [[unlikely]]
          owner_->Store_Changed(c, r);
        return;
      }
    }
    Set_Text_Elsewhere(c, r, text);
    if (watched) [[unlikely]]
      owner_->Store_Changed(c, r);
  }
  TCellProperties* Object(int c, int r) const;
  // Stores the pointer without freeing what was there (rows and columns that
  // move carry their properties with them).
  void Set_Object(int c, int r, TCellProperties* props);

  // While watched, every change to what a cell holds or where a row stands
  // is told to the owner (Cell_Store_Owner::Store_Changed), whatever made
  // it: what the grid reckons from its cells follows the store, not a list
  // of operations. Unwatched, a write pays one test.
  void Watch_Changes(bool on) { watching_ = on; }
  bool Watched() const { return watching_; }
  // A hidden row's record (kept outside the rows) was written in column c.
  void Record_Written(int c) { Changed(c, -1); }
  // Counts every change of where rows stand (rows put in, taken out, moved,
  // taken out whole or put back, columns moved, blocks laid): what the grid
  // keeps by row place is current while this has not moved on.
  uint64_t Rows_Generation() const { return rows_generation_; }

  // Rows below `rows` become reachable through the row vector (called when the
  // grid's row count grows); rows written further out join them.
  void Reserve_Rows(int rows);
  // The row (column) at `from` goes to `to`, those between shift by one.
  void Move_Row(int from, int to);
  // Rows from..from + count - 1 go to stand from `to` (counted once they
  // left), those between shift by `count`: what the move costs is the rows
  // between the two places, not the rows after them.
  void Move_Rows(int from, int to, int count);
  void Move_Column(int from, int to);
  // Exchanges two rows (two storage columns in every row), properties and
  // merge spans included.
  void Swap_Rows(int r1, int r2);
  void Swap_Columns(int c1, int c2);
  // The rows laid out as one vector again (see Block_Vector::Straighten).
  void Straighten_Rows() { rows_.Straighten(); }
  // Puts the rows first..first + order.size() - 1 in a new order in one
  // pass: row first + k gets what row order[k] held (properties and merge
  // spans included). `order` holds each of those rows once.
  // A merged block whose rows stay together (in any order among
  // themselves) is laid over their new places, its top cell the base; one
  // whose rows are torn apart is split (and counts down).
  void Permute_Rows(int first, const std::vector<int>& order);
  // The rows from first up to end (exclusive) not marked in `gone` (a flag
  // per row from row 0) move up over the marked ones in one pass, in their
  // order; the marked rows' blocks end up at the end of the range. Meant for
  // rows already detached: what they still hold is not freed, and lands at
  // the end.
  void Close_Up_Rows(int first, int end, const std::vector<bool>& gone);
  // Inserts `count` empty rows at `at`; the rows from `at` on move down.
  void Insert_Rows(int at, int count);
  // Removes `count` rows at `at`, freeing what they still hold; the rows
  // below move up.
  void Delete_Rows(int at, int count);

  // Takes the row's cells out of the store (the row is left empty).
  std::vector<Cell_Copy> Take_Row(int r);
  // The row's cells, without taking them (properties stay in the store).
  std::vector<Cell_Copy> Row_Cells(int r) const;
  // Replaces the row's cells; the store owns the given properties. Whatever
  // the row held is dropped without freeing (callers took or moved it).
  void Put_Row(int r, std::vector<Cell_Copy> cells);
  // Takes the row out with its own block (the row is left empty): nothing is
  // copied and nothing allocated, however many rows go.
  Detached_Row Detach_Row(int r);
  // Puts a detached row back at r in the same way; the store owns its
  // properties again. Whatever r held is dropped without freeing, as by
  // Put_Row.
  void Attach_Row(int r, Detached_Row&& row);
  // Inserts `count` empty columns at storage column `at` in every row.
  void Insert_Columns(int at, int count);
  // Removes `count` storage columns at `at` in every row, freeing them.
  void Delete_Columns(int at, int count);

  // Reads column c of the rows first..last in storage order without copying
  // a text: visit(r, text, has_props) for each row, text nullptr for a cell
  // the row does not hold. The texts stay valid until the store changes.
  template <typename Visit>
  void Visit_Column(int c, int first, int last, Visit visit) const;
  // One past the last row the store holds (rows past the grid's end kept for
  // growth included).
  int Row_Extent() const {
    return far_rows_.empty() ? int(rows_.size()) : std::max(int(rows_.size()), far_rows_.rbegin()->first + 1);
  }
  // The same visits in about the order the rows' blocks lie in memory, not
  // in row order, for a reader that needs every row and no order: after a
  // sort the rows' blocks and texts lie anywhere in the heap, which at a
  // million rows is some 400 MB whose page tables miss the caches, and a
  // walk in row order met a cache and a TLB miss or two every row. In
  // memory order, a row's block and texts lie near the last row's (filled
  // about together), and the walk sweeps the heap once.
  // `ahead(r)` is called a few rows before visit(r, ...): a visitor that
  // reads memory of its own per row asks for it there.
  struct Ask_Nothing {
    void operator()(int) const {}
  };
  template <typename Visit, typename Ask = Ask_Nothing>
  void Visit_Column_In_Memory_Order(int c, int first, int last, Visit visit, Ask ahead = {}) const;
  // Fewer rows than this fit the caches in any order: the walk above then
  // reads them in row order.
  static constexpr int Memory_Order_Least_Rows = 1 << 14;
  // Reads row r's stored cells in column order without copying a text:
  // visit(c, text, has_props) for each. The texts stay valid until the
  // store changes. The next row's block is asked for meanwhile, so that a
  // walk down the rows overlaps its cache misses.
  template <typename Visit>
  void Visit_Row(int r, Visit visit) const;
  // One cell's stored text without a copy (nullptr when the row does not
  // hold the cell) and whether the cell has properties.
  const QString* Stored_Text(int c, int r, bool& has_props) const {
    has_props = false;
    const Row* row = Find_Row(r);
    if (row && row->Holds_Texts()) return c >= 0 ? row->Text_At(c) : nullptr;
    const Entry* entry = Find_In_Row(row, c);
    has_props = entry && entry->slot != 0;
    return entry ? &entry->text : nullptr;
  }

  // Asks ahead for what reading column c of row r (Stored_Text) touches,
  // in stages a walk over rows anywhere in the table calls at falling
  // distances: 0 the row's header, 1 its block, 2 the cell's text (a texts
  // row's only). Each stage reads what the one before asked for.
  void Prefetch_Cell(int c, int r, int stage) const {
    if (r < 0 || size_t(r) >= rows_.size()) return;
    const Row& row = rows_[size_t(r)];
    if (stage == 0) {
      __builtin_prefetch(&row);
    } else if (stage == 1) {
      __builtin_prefetch(row.Block());
    } else if (const QString* text = row.Holds_Texts() && c >= 0 ? row.Text_At(c) : nullptr) {
      __builtin_prefetch(text->constData());
    }
  }

  // Column c's properties of the rows first..last in storage order:
  // visit(r, props), props nullptr for a cell without. The rows' blocks,
  // slots and objects are asked for ahead, as by Prefetch_Ahead. visit may
  // give a row's cell properties (GetCellProperties): the walk reads each
  // row afresh.
  template <typename Visit>
  void Visit_Properties(int c, int first, int last, Visit visit);
  // Asks ahead for what reading column c's properties and cell object will
  // touch in the rows after r, one stage per distance: a row's block, then
  // its slot, then the properties, then the cell object. A walk down the
  // rows calls it for each row it reads: after a sort the blocks lie
  // anywhere on the heap, and the misses then overlap instead of coming one
  // after another.
  void Prefetch_Ahead(int c, int r) const;

  // Frees every text and property object.
  void Clear();
  size_t Filled_Cells() const;

  // ---- properties
  bool HasCellProperties(int c, int r) const { return used_slots_ > 0 && Has_Properties_Inside(c, r); }
  // Created on first demand with the owner's initial look, also for a cell
  // past the counts (kept in its slot until the grid grows over it; until
  // then HasCellProperties answers false). A negative place gets a detached
  // object, the same one on every call: writes to it change no cell. What
  // is handed out stays valid until its cell's properties are freed.
  TCellProperties* GetCellProperties(int c, int r);
  // Frees the current properties (and a cell object the grid owns) and stores
  // `value`, which the store then owns.
  void SetCellProperties(int c, int r, TCellProperties* value);
  void FreeCellProperties(int c, int r);
  void FreeCellPropertiesRange(int FromCol, int FromRow, int ToCol, int ToRow);
  // The cells below column ColLimit and row RowLimit that hold properties,
  // row by row: walks the stored cells, not the whole rectangle.
  std::vector<QPoint> Cells_With_Properties(int ColLimit, int RowLimit) const;
  bool HasCellProps() const { return FHasCellProps; }
  void Set_HasCellProps(bool value) { FHasCellProps = value; }

  // ---- merge model
  bool IsBaseCell(int c, int r) const;
  bool IsMergedCell(int c, int r) const;
  bool IsMergedNonBaseCell(int c, int r) const;
  bool IsXMergedCell(int c, int r) const;
  bool IsYMergedCell(int c, int r) const;
  QPoint BaseCell(int c, int r) const;
  QPoint CellSpan(int c, int r) const;
  QPoint CellExt(int c, int r) const;
  TGridRect FullCell(int c, int r) const;
  bool FindBaseCell(int c, int r, int& BaseCol, int& BaseRow) const;
  int MinRowSpan(int ARow) const;
  int MaxRowSpan(int ARow) const;
  bool RowSpanIdentical(int ARow1, int ARow2) const;
  bool ColSpanIdentical(int ACol1, int ACol2) const;
  // The block is clipped to the grid; a base outside the grid is refused.
  // Blocks it overlaps are split first. Every call counts; SplitCells
  // counts down only a block it ends.
  void MergeCells(int c, int r, int spanx, int spany);
  void SplitCells(int c, int r);
  int MergeCount() const { return FMergeCount; }
  // Blocks that came or went otherwise than by MergeCells and SplitCells
  // (read from a cell stream, their base's properties freed): Props, the
  // properties before or after, counts when it is a block's base.
  void Count_Block(const TCellProperties* Props, int Delta);
  // After rows (Rows) or columns moved as M says, every merged block of the
  // rows the store holds (those past the counts too) keeps covering its
  // cells, laid out over the run M.Run gives its lines; a block whose base
  // stands in the grid ends at its edge. Costs nothing while no cell was
  // ever merged.
  void Follow_Merges(bool Rows, const Line_Move& M);
  // Before Count rows (Rows) or columns from First leave with their cells:
  // each block wholly among them counts down, as a split does.
  void Forget_Blocks_Within(bool Rows, int First, int Count);
  // The blocks of a row taken out (cells of row r) after columns moved: those
  // within the row follow as above.
  void Follow_Merges(Detached_Row& Cells, int r, const Line_Move& M);
  // Blocks reaching past the grid's counts end at its edge.
  void Clip_Merges();
  // After the row count grew: a block whose base came back from past the
  // end (rows First..Last) while some of its rows are still out there ends
  // at the edge as well. Looks at those rows only.
  void Clip_Merges_Coming_Back(int First, int Last);
  // Merges Cells' columns c .. c + spanx - 1 (cut at the grid's columns),
  // giving cells without properties the grid's look for row r.
  void Merge_Row_Cells(Detached_Row& Cells, int r, int c, int spanx);
  // A hidden row's record's properties of column c, made with the grid's
  // initial look when the cell had none.
  TCellProperties* Record_Props(Detached_Row& Cells, int r, int c);
  // Properties written whole (read from a file or a clipboard) that may
  // hold a merge: the blocks are followed from then on.
  void Note_Merges(const TCellProperties* props);

  // Rows that leave the grid for hidden-row records, or come back from them,
  // take their cells along without their blocks knowing. Hold_Blocks marks
  // each block over several rows with a key in its every cell, so that its
  // cells are known wherever they stand; once the rows have gone or come
  // back, Settle_Held_Blocks lays each held block anew over the first to
  // the last of its rows in the grid (their columns' first to last), rows
  // put in between meanwhile joining it, its first shown row the base; one
  // whose rows stand apart, rows not its own between them (its rows moved
  // apart, or another row back among them), is torn apart and split (it
  // counts down), as by a sort. A block with
  // rows still out keeps its key and its place in MergeCount, also while
  // all its rows are out; its cells in the records keep their parts until
  // they come back. A block whose shown part meets another block, or whose
  // cells are all gone, counts down as a split; cells of a block split
  // meanwhile leave it as they come back. Both cost nothing while no cell
  // was ever merged.
  //
  // Holding starts with Begin_Hold and costs nothing by itself: a row that
  // leaves (Detach_Row) holds the blocks over several rows it has cells in,
  // found from its own cells, so hiding rows pays for the blocks it
  // touches, not for the grid's size. Rows that come back may land inside
  // a block that none of its rows left: Hold_Blocks then holds every block
  // over several rows, once per holding. Must_Settle answers whether a
  // held block was touched since Begin_Hold: only then need the blocks be
  // settled before End_Hold.
  void Begin_Hold();
  void Hold_Blocks();
  bool Must_Settle() const { return touched_; }
  void Settle_Held_Blocks(const std::vector<Detached_Row*>& Records);
  void End_Hold() { holding_ = held_every_ = touched_ = false; }
  bool Holds_Blocks() const { return !held_keys_.empty() || !dropped_keys_.empty(); }
  // After columns were removed: a held block none of whose cells is left,
  // in the grid or in the records, is gone and counts down.
  void Forget_Held_Blocks_Gone(const std::vector<Detached_Row*>& Records);
  // The blocks after rows first.. were put in `order` (as by Permute_Rows)
  // by other means, exchanges one by one: followed as Permute_Rows does.
  void Follow_Permuted_Rows(int first, const std::vector<int>& order);
  // The same after row first + k went to new_of[k] (-1: it went, its cells
  // freed), the rows it left empty or that came in holding no block: a block
  // whose rows that stay are still together is laid over them.
  void Follow_Rows_Moved(int first, const std::vector<int>& new_of);
  bool May_Merge() const { return may_merge_; }

 private:
  // A stored cell of a cells row. Slot 0 names no properties.
  using Entry = Stored_Cell;
  using Row = Cell_Row;

  // The properties table: a slot per cell with properties, reused once freed.
  uint32_t Take_Slot(TCellProperties* props);
  // Empties the entry's slot and returns what it held (the caller frees it or hands it on).
  TCellProperties* Release_Slot(Entry& entry);
  TCellProperties* Props(const Entry& entry) const { return slots_[entry.slot]; }
  Cell_Copy Copy_Of(const Entry& entry) const { return Cell_Copy{entry.col, entry.text, Props(entry)}; }

  const Row* Find_Row(int r) const;
  Row* Find_Row(int r) { return const_cast<Row*>(std::as_const(*this).Find_Row(r)); }
  Row& Row_For_Write(int r);
  // Whether a texts row may take `width` columns (widened when needed);
  // when not, the caller makes it a cells row.
  bool Texts_Reach(Row& row, size_t width) const;
  void Make_Room(Row& row);
  // Set_Text's other cases: a row's first text, an empty text, a cells row,
  // a column past a texts row's room, a far row.
  void Set_Text_Elsewhere(int c, int r, const QString& text);
  bool Has_Properties_Inside(int c, int r) const;
  void Clear_Text(int c, int r);
  // Frees an emptied row's block (a far row's place too).
  void Forget_If_Empty(int r);
  void Store_Row(int r, Row& row);
  static const Entry* Find_In_Row(const Row* row, int c);
  // Column c's cell in a cells row, nullptr for none. Rows are short: a
  // forward walk beats a binary search.
  static const Entry* Entry_In_Row(const Row& row, int c) {
    for (const Entry& entry : row) {
      if (entry.col == c) return &entry;
      if (entry.col > c) break;
    }
    return nullptr;
  }
  // Column c's slot in a row whose block is at hand, 0 for none.
  static uint32_t Slot_In_Row(const Row& row, int c) {
    if (row.Holds_Texts() || !row.May_Hold_Props()) return 0;
    const Entry* entry = Entry_In_Row(row, c);
    return entry ? entry->slot : 0;
  }
  // Column c's text in a row of either form, and whether it holds
  // properties, for the column walks.
  struct Found_Cell {
    const QString* text = nullptr;
    bool has_props = false;
  };
  static Found_Cell Cell_In_Row(const Row& row, int c) {
    Found_Cell found;
    found.text = row.Glance_At(0).Text(c, found.has_props);
    return found;
  }
  const Entry* Find_Entry(int c, int r) const;
  // Column c's cell in a cells row, added empty when missing.
  Entry* Entry_For_Write(Row& row, int c);
  void Drop_If_Empty(int c, int r);
  static void Free_Props(TCellProperties* props);
  bool Inside(int c, int r) const;
  // Whether a block ended.
  bool Split_Block(int c, int r, bool repaint);
  template <typename F>
  void For_Each_Row(F f);

  void Changed(int c, int r) {
    if (watching_) [[unlikely]]
      owner_->Store_Changed(c, r);
  }
  // Rows or blocks changed place: every column.
  void Rows_Changed() {
    ++rows_generation_;
    Changed(-1, -1);
  }
  uint64_t rows_generation_ = 0;
  // Frees properties the store held; the owner hears of a cell object going.
  void Free_Held(TCellProperties* props) {
    if (props && props->GraphicObject() && owner_) owner_->Cell_Object_Moved();
    Free_Props(props);
  }

  Cell_Store_Owner* owner_;
  bool watching_ = false;
  // A row taken out or put in (hidden, shown) moves the rows of its block
  // and a row a block up to the nearer end, not the million below.
  grid_memory::Block_Vector<Row> rows_;
  std::map<int, Row> far_rows_;
  // Blocks for rows first written by a fill: a row's block keeps its chunk,
  // so rows may outlive the store.
  Row_Block_Pool row_blocks_;
  std::vector<TCellProperties*> slots_{nullptr};
  std::vector<uint32_t> free_slots_;
  size_t used_slots_ = 0;  // cells with properties; none makes every properties query an early no
  // Properties handed out for negative places, freed with the store.
  std::map<std::pair<int, int>, TCellProperties*> detached_;
  bool FHasCellProps = false;
  int FMergeCount = 0;
  // Set by the first merge: until then no block needs following.
  bool may_merge_ = false;
  // The most lines a block ever reached beyond its base: a row operation
  // looks for the blocks it cuts that far from its rows.
  int max_span_ = 0;
  void Follow_Merges_Between(bool Rows, const Line_Move& M, int lo, int hi);
  // A held block's cells in a row out of the grid after columns moved: those
  // whose column left the block's run leave the block, and the cells now in
  // the run join it.
  void Follow_Held_Cells(Detached_Row& Cells, int Row, const Line_Move& M);
  // Lays the block c0..c1 x r0..r1 over cells free of other blocks, each
  // cell marked with key; false (nothing laid) when another block is there.
  bool Lay_Block(int c0, int r0, int c1, int r1, int key);
  // Part of a merged block (In_Merged_Block).
  static bool Block_Part(const TCellProperties* props) { return props && props->In_Merged_Block(); }
  // A held block split or gone: its cells still out leave it as they come
  // back (Settle_Held_Blocks).
  void Drop_Held_Block(int key);
  // The keys of the blocks held (Hold_Blocks), those of held blocks split
  // while cells of them were out, and the last key given.
  std::set<int> held_keys_, dropped_keys_;
  int last_block_key_ = 0;
  // Between Begin_Hold and End_Hold: rows leave and come back; every block
  // over several rows was held (Hold_Blocks); a held block was touched.
  bool holding_ = false, held_every_ = false, touched_ = false;
  // Before row r leaves: the blocks over several rows it has cells in are
  // held, each found from its base.
  void Hold_Blocks_Of_Row(int r);
  // A row coming back with cells of held blocks touches them.
  void Note_Coming_Back(const Detached_Row& row);
};

// The cells of a row taken out of the store, in column order. The block is
// the store's own, moved out and back, so that hiding and showing rows by
// the hundred thousand copies no text and takes no heap block per row. The
// properties of its cells belong to it while it is out: they are freed only
// through Free_Properties, or go back to the store with the row.
//
// A cell is named by an index, valid until the next Add, Set_Props or
// Map_Columns. A row taken out in the texts form keeps it: there the index
// is the column, size() the row's width, and a column between its cells an
// index with an empty text.
class Cell_Store::Detached_Row {
 public:
  static constexpr size_t npos = size_t(-1);

  size_t size() const { return cells_.size(); }
  bool empty() const { return cells_.empty(); }
  // The cells' block and the first properties, to be asked for ahead of a
  // walk over many records.
  const void* Block() const { return cells_.Block(); }
  const TCellProperties* First_Props() const { return props_.size() ? props_.At(0) : nullptr; }
  int Col(size_t i) const { return cells_.Holds_Texts() ? int(i) : cells_.begin()[i].col; }
  const QString& Text(size_t i) const { return cells_.Holds_Texts() ? cells_.Texts()[i] : cells_.begin()[i].text; }
  void Set_Text(size_t i, const QString& text) {
    Mark_Changed();
    (cells_.Holds_Texts() ? cells_.Texts()[i] : cells_.begin()[i].text) = text;
  }
  TCellProperties* Props(size_t i) const {
    const uint32_t slot = cells_.Holds_Texts() ? 0 : cells_.begin()[i].slot;
    return slot ? props_.At(slot - 1) : nullptr;
  }
  // The cell's properties from now on, owned by the row; any held before
  // are not freed.
  void Set_Props(size_t i, TCellProperties* props);
  // The index of column col's cell, npos when the row holds none.
  size_t Find(int col) const;
  // Column col's cell, made empty when the row holds none.
  size_t Add(int col);
  // Column col's text (no cell is made for an empty one).
  void Set_Col_Text(int col, const QString& text) {
    size_t i = Find(col);
    if (i == npos) {
      if (text.isEmpty()) return;
      i = Add(col);
    }
    Set_Text(i, text);
  }
  // Every cell's column becomes map(column); the cells are put back in
  // column order.
  template <typename Map>
  void Map_Columns(Map map);
  // Columns at .. at + count - 1 leave, their cells' properties freed; the
  // columns right of them close up.
  void Remove_Columns(int at, int count);
  void Clear_Texts();
  // Frees the cells' properties and the cell objects the grid owns.
  void Free_Properties();
  // Drops the cells without freeing their properties.
  void Clear();

 private:
  friend class Cell_Store;
  // The row's block; its properties flag is left clear (a row put back sets
  // it anew). Records of hidden rows are many, each byte counts.
  Cell_Row cells_;
  // A cell's slot names props_.At(slot - 1) here, not the store's table.
  // A change made while the row is out (a text, a cell added, columns
  // moved) makes the list too, perhaps empty: a row without it goes back as
  // it was taken, without its cells being read again.
  Detached_Props props_;
  // Makes props_, perhaps empty: the row then goes back through the
  // checking path (properties given to it, or a change while out).
  void Mark_Changed() { props_.Make(); }
};

template <typename Map>
void Cell_Store::Detached_Row::Map_Columns(Map map) {
  Mark_Changed();
  cells_.To_Cells();
  for (Entry& entry : cells_) entry.col = map(entry.col);
  const auto by_col = [](const Entry& a, const Entry& b) { return a.col < b.col; };
  if (!std::is_sorted(cells_.begin(), cells_.end(), by_col)) std::stable_sort(cells_.begin(), cells_.end(), by_col);
}

inline void Cell_Store::Prefetch_Ahead(int c, int r) const {
  constexpr size_t Block = 32, Slot = 24, Props = 16, Object = 8;
  if (r < 0) return;
  const size_t at = size_t(r), rows = rows_.size();
  if (at + Block < rows) __builtin_prefetch(rows_[at + Block].Block());
  if (used_slots_ == 0) return;
  if (at + Slot < rows)
    if (const uint32_t slot = Slot_In_Row(rows_[at + Slot], c)) __builtin_prefetch(&slots_[slot]);
  if (at + Props < rows)
    if (const uint32_t slot = Slot_In_Row(rows_[at + Props], c)) __builtin_prefetch(slots_[slot]);
  if (at + Object < rows)
    if (const uint32_t slot = Slot_In_Row(rows_[at + Object], c))
      if (const TCellProperties* props = slots_[slot]) __builtin_prefetch(props->GraphicObject());
}

template <typename Visit>
void Cell_Store::Visit_Properties(int c, int first, int last, Visit visit) {
  first = std::max(first, 0);
  const int dense_end = std::min(last + 1, int(rows_.size()));
  for (int r = first; r < dense_end; ++r) {
    Prefetch_Ahead(c, r);
    const uint32_t slot = Slot_In_Row(rows_[size_t(r)], c);
    visit(r, slot ? slots_[slot] : nullptr);
  }
  for (int r = std::max(first, dense_end); r <= last; ++r) visit(r, Object(c, r));
}

template <typename Visit>
void Cell_Store::Visit_Row(int r, Visit visit) const {
  if (r >= 0 && size_t(r) + 1 < rows_.size()) __builtin_prefetch(rows_[size_t(r) + 1].Block());
  const Row* row = Find_Row(r);
  if (!row) return;
  if (row->Holds_Texts()) {
    const QString* texts = row->Texts();
    for (size_t c = 0; c < row->Width(); ++c)
      if (!texts[c].isEmpty()) visit(int(c), texts[c], false);
    return;
  }
  for (const Entry& entry : *row) visit(entry.col, entry.text, entry.slot != 0);
}

template <typename Visit, typename Ask>
void Cell_Store::Visit_Column_In_Memory_Order(int c, int first, int last, Visit visit, Ask ahead) const {
  first = std::max(first, 0);
  const int dense_end = std::min(last + 1, int(rows_.size()));
  if (dense_end - first < Memory_Order_Least_Rows) {
    Visit_Column(c, first, last, visit);
    return;
  }
  const size_t n = size_t(dense_end - first);
  const auto rows = [&](size_t i) -> const Row& { return rows_[size_t(first) + i]; };
  uintptr_t low = UINTPTR_MAX, high = 0;
  for (size_t i = 0; i < n; ++i) {
    const auto at = reinterpret_cast<uintptr_t>(rows(i).Block());
    if (!at) continue;
    low = std::min(low, at);
    high = std::max(high, at);
  }
  // Rows in spans of memory of at least 64 KB, at most 1024 spans (as many
  // places as a pass of writes keeps cached); rows without a block first.
  const int shift = high < low ? 0 : std::max(16, int(std::bit_width(high - low)) - 10);
  const size_t spans = high < low ? 1 : size_t((high - low) >> shift) + 2;
  auto span_of = [&](const Row& row) {
    const auto at = reinterpret_cast<uintptr_t>(row.Block());
    return at ? size_t((at - low) >> shift) + 1 : 0;
  };
  std::vector<uint32_t> next(spans + 1, 0);
  for (size_t i = 0; i < n; ++i) ++next[span_of(rows(i)) + 1];
  for (size_t s = 1; s <= spans; ++s) next[s] += next[s - 1];
  // Each row's glance goes with it: the walk below then reads no header,
  // one miss a row less.
  grid_scratch::Block<Row::Glance> order_block(n);
  Row::Glance* const order = order_block.data();
  for (size_t i = 0; i < n; ++i) order[next[span_of(rows(i))]++] = rows(i).Glance_At(uint32_t(i));
  // Each row's block and text are asked for ahead, in turn.
  constexpr size_t Ahead = 8;
  for (size_t k = 0; k < n; ++k) {
    if (k + 2 * Ahead < n) {
      __builtin_prefetch(order[k + 2 * Ahead].block);
      ahead(first + int(order[k + 2 * Ahead].at));
    }
    bool props = false;
    if (k + Ahead < n)
      if (const QString* text = order[k + Ahead].Text(c, props)) __builtin_prefetch(text->constData());
    const QString* text = order[k].Text(c, props);
    visit(first + int(order[k].at), text, props);
  }
  // Rows past the dense table, in row order.
  Visit_Column(c, std::max(first, dense_end), last, visit);
}

template <typename Visit>
void Cell_Store::Visit_Column(int c, int first, int last, Visit visit) const {
  using Found = Found_Cell;
  auto find = [c](const Row& row) { return Cell_In_Row(row, c); };
  first = std::max(first, 0);
  const int dense_end = std::min(last + 1, int(rows_.size()));
  // The row blocks and their texts lie anywhere on the heap: they are asked
  // for a few rows ahead so that the misses overlap.
  constexpr int Ahead = 24;
  for (int r = first; r < dense_end; ++r) {
    if (r + Ahead < dense_end) __builtin_prefetch(rows_[size_t(r + Ahead)].Block());
    if (r + Ahead / 2 < dense_end) {
      const Row& next = rows_[size_t(r + Ahead / 2)];
      if (const Found e = find(next); e.text) __builtin_prefetch(e.text->constData());
    }
    const Found e = find(rows_[size_t(r)]);
    visit(r, e.text, e.has_props);
  }
  for (int r = std::max(first, dense_end); r <= last; ++r) {
    const Row* row = Find_Row(r);
    const Found e = row ? find(*row) : Found{};
    visit(r, e.text, e.has_props);
  }
}
