// The hidden rows' real indexes in ascending order (a row hidden at two
// levels is there twice), kept in blocks as the cell store keeps its rows:
// each block stores its rows less an offset and knows how many it holds,
// so that a row put in, taken out, hidden or shown changes one block and
// the table of blocks, and the lookups of the grid's display and real rows
// search the table, then one block.
#pragma once

#include <cstddef>
#include <vector>

class Hidden_Row_Index {
 public:
  // Blocks are split past this many rows.
  static constexpr size_t Max_Block = 2048;

  // The rows, ascending, a row perhaps more than once.
  void Assign(const std::vector<int>& Sorted);
  bool Empty() const { return total_ == 0; }
  // Every entry, a row hidden twice counted twice; and the rows.
  size_t Size() const { return total_; }
  size_t Unique_Size() const { return unique_; }
  bool Contains(int Real) const;
  // Entries below Real, and at or below it.
  int Count_Below(int Real) const;
  int Count_Upto(int Real) const;
  // The real row of display row Display: Display plus the rows hidden below
  // it (past the last shown row, plus every hidden row). Walks that ask for
  // row after row step from the last answer.
  int Real_Of(int Display) const;
  // One entry more for Real, or one less (false when it has none).
  void Add(int Real);
  bool Remove(int Real);
  // Every entry at or past From moves by Delta (not below 0: the order
  // stands).
  void Shift_From(int From, int Delta);
  // Every entry moves up by the removed rows (ascending, none of them an
  // entry) below it.
  void Follow_Removed(const std::vector<int>& Removed);
  // A move inside the window from First: entry First + i goes to
  // First + New_Real[i]. Done in place when the entries keep their order
  // (a move carries shown rows past hidden ones); false, and nothing
  // changed, when they would not.
  bool Move_Window(int First, const std::vector<int>& New_Real);
  // The lowest and highest entry (none: 0).
  int First_Row() const { return blocks_.empty() ? 0 : blocks_.front().first + blocks_.front().offset; }
  int Last_Row() const { return blocks_.empty() ? 0 : blocks_.back().last + blocks_.back().offset; }
  // The entries at or past Real, ascending.
  std::vector<int> Sorted_From(int Real) const;
  // The entries, flat; and each row once.
  std::vector<int> Sorted() const;
  std::vector<int> Unique() const;
  // The blocks' counts, bounds and order as a fresh count finds them.
  bool Consistent() const;

 private:
  struct Block {
    int offset = 0;
    int count = 0;             // rows (each once)
    int total = 0;             // entries
    int first = 0, last = 0;   // stored, as rows.front() and rows.back()
    std::vector<int> rows;     // stored rows, ascending, each once
    std::vector<int> repeats;  // entries per row; empty while each is there once
  };
  struct Place {
    size_t block = 0;
    size_t at = 0;
  };
  // The first block whose last row is at or past Real (or the end).
  size_t Block_Of(int Real) const;
  void Prefixes(size_t Upto) const;
  void Changed(size_t Block_Index);
  void Split(size_t Block_Index);
  void Refresh(Block& block);
  int Entries_Before(const Block& block, size_t at) const;

  std::vector<Block> blocks_;
  size_t total_ = 0, unique_ = 0;
  // Per block, the rows and entries in the blocks before it; valid for the
  // blocks up to prefix_valid_.
  mutable std::vector<int> rows_before_, entries_before_;
  mutable size_t prefix_valid_ = 0;
  // The last display row asked for and its rows hidden below.
  mutable bool cache_valid_ = false;
  mutable int cache_display_ = 0;
  mutable size_t cache_block_ = 0, cache_at_ = 0;
};
