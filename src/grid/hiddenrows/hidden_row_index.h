// The hidden rows' real indexes in ascending order (a row hidden at two
// levels is there twice), kept in blocks as the cell store keeps its rows:
// each block stores its rows less an offset and knows how many it holds,
// so that a row put in, taken out, hidden or shown changes one block and
// the table of blocks, and the lookups of the grid's display and real rows
// search the table, then one block. The blocks lie in groups of a few
// dozen, each group with an offset of its own and its counts: a shift of
// every row past one moves the offsets of the group it lies in and of the
// groups after it, and a row put in or taken out recounts one group and the
// groups' table, so that no one-row change walks every block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class Hidden_Row_Index {
 public:
  // Blocks are split past this many rows.
  static constexpr size_t Max_Block = 2048;
  // A group holds 1 << Group_Shift blocks (the tests make groups small to
  // reach them).
  static constexpr unsigned Group_Shift = 5;

  explicit Hidden_Row_Index(unsigned Shift = Group_Shift) : group_shift_(Shift), group_blocks_(size_t(1) << Shift) {}

  // The rows, ascending, a row perhaps more than once.
  void Assign(const std::vector<int>& Sorted);
  bool Empty() const { return total_ == 0; }
  // Every entry, a row hidden twice counted twice; and the rows.
  size_t Size() const { return total_; }
  size_t Unique_Size() const { return unique_; }
  bool Contains(int Real) const;
  // Entries below Real, and at or below it.
  int Count_Below(int Real) const {
    if (Real >= span_.real_low && Real <= span_.real_high && span_.entries_below >= 0) return span_.entries_below;
    return Count_Below_Searched(Real);
  }
  int Count_Upto(int Real) const;
  // The real row of display row Display: Display plus the rows hidden below
  // it (past the last shown row, plus every hidden row). Walks that ask for
  // row after row step from the last answer, and a row between the same two
  // hidden rows as the last answer's takes its shift at once.
  int Real_Of(int Display) const {
    if (Display >= span_.display_low && Display < span_.display_high) return Display + span_.rows_below;
    return Real_Of_Searched(Display);
  }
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
  // changed, when they would not. Entries, when given, is told the entries
  // below the window and in it as they stood (the same walk finds them).
  struct Window {
    int Below = 0, Inside = 0;
  };
  bool Move_Window(int First, const std::vector<int>& New_Real, Window* Entries = nullptr);
  // Every entry in [First, End) moves by Delta: a move of shown rows that
  // stood together carries them all one way. False, and nothing changed,
  // when one would pass an entry outside (or go below 0). Entries as for
  // Move_Window.
  bool Shift_Window(int First, int End, int Delta, Window* Entries = nullptr);
  // The lowest and highest entry (none: 0).
  int First_Row() const { return blocks_.empty() ? 0 : blocks_.front().first + Offset_Of(0); }
  int Last_Row() const { return blocks_.empty() ? 0 : blocks_.back().last + Offset_Of(blocks_.size() - 1); }
  // The entries at or past Real, ascending.
  std::vector<int> Sorted_From(int Real) const;
  // The entries, flat; and each row once.
  std::vector<int> Sorted() const;
  std::vector<int> Unique() const;
  // The blocks' counts, bounds and order as a fresh count finds them.
  bool Consistent() const;

 private:
  struct Block {
    int offset = 0;            // with its group's offset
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
  // The shown rows between the last lookup's two neighbouring hidden rows
  // (or the ends): every one of them has the same rows and entries below
  // it, so a lookup among them needs no search. Any change to the entries
  // forgets it (Forget_Span, the first thing every change does).
  struct Span {
    int display_low = 1, display_high = 0;  // display rows [low, high)
    int real_low = 1, real_high = 0;        // real rows [low, high]: past the hidden row before, up to the next
    int rows_below = 0;
    int entries_below = -1;  // -1: not counted (a block with rows hidden twice)
  };
  void Forget_Span() { span_ = Span{}; }
  // The span of the shown rows just below place `at` of block b (the end
  // of the blocks: past every entry), with the rows and entries below it.
  void Remember_Span(size_t b, size_t at, int Rows_Below, int Entries_Below) const;
  int Real_Of_Searched(int Display) const;
  int Count_Below_Searched(int Real) const;
  // The first block whose last row is at or past Real (or the end).
  size_t Block_Of(int Real) const;
  int Offset_Of(size_t b) const { return blocks_[b].offset + group_offset_[b >> group_shift_]; }
  // Rows and entries in the blocks before block b.
  int Rows_Before(size_t b) const { return group_rows_before_[b >> group_shift_] + rows_in_group_before_[b]; }
  int Entries_Before_Block(size_t b) const {
    return group_entries_before_[b >> group_shift_] + entries_in_group_before_[b];
  }
  // Block b's counts changed: its group is counted again.
  void Changed(size_t Block_Index);
  // Every block from b on moves by Delta.
  void Shift_Blocks_From(size_t b, int Delta);
  // Before blocks come or go: the groups' offsets go into the blocks'; and
  // after: the groups are formed and counted again.
  void Flatten();
  void Regroup();
  void Split(size_t Block_Index);
  void Refresh(Block& block);
  int Entries_Before(const Block& block, size_t at) const;
  // The first place in block b whose stored row is at or past Stored.
  size_t Lower_In(size_t b, int Stored) const;

  unsigned group_shift_;
  size_t group_blocks_;
  std::vector<Block> blocks_;
  size_t total_ = 0, unique_ = 0;
  // Per group, its offset and the rows and entries of the groups before it
  // (one more than the groups); per block, those of the blocks before it in
  // its group.
  std::vector<int> group_offset_;
  std::vector<int> group_rows_before_{0}, group_entries_before_{0};
  std::vector<int> rows_in_group_before_, entries_in_group_before_;
  // The block and place of the last display row asked for: where the next
  // lookups start (checked, never trusted).
  mutable size_t hint_block_ = 0, hint_at_ = 0;
  mutable Span span_;
  // Those of the lookup before it: a move's window lies between the two.
  mutable size_t prev_block_ = SIZE_MAX, prev_at_ = 0;
};
