#include "grid/hiddenrows/hidden_row_index.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

// The first i in [0, N] for which the rising Pred holds (N when none),
// searched outward from Hint by a few doubling steps, then halving: a
// lookup near the last one costs the log of the distance, one far from it
// a few probes more than a plain search.
constexpr size_t No_Hint = SIZE_MAX;

template <class Pred>
size_t First_From(size_t Hint, size_t N, Pred pred) {
  constexpr size_t Last_Step = 16;
  size_t low = 0, high = N;  // pred fails below low (or low is 0); holds at high (or high is N)
  if (Hint == No_Hint) {
    // A plain search.
  } else if (Hint >= N || pred(Hint)) {
    high = std::min(Hint, N);
    low = 0;
    for (size_t step = 1; step <= high; step <<= 1) {
      if (!pred(high - step)) {
        low = high - step + 1;
        break;
      }
      high -= step;
      if (step == Last_Step) break;
    }
  } else {
    low = Hint + 1;
    high = N;
    for (size_t step = 1; low + step - 1 < N; step <<= 1) {
      if (pred(low + step - 1)) {
        high = low + step - 1;
        break;
      }
      low += step;
      if (step == Last_Step) break;
    }
  }
  while (low < high) {
    const size_t mid = low + (high - low) / 2;
    if (pred(mid))
      high = mid;
    else
      low = mid + 1;
  }
  return low;
}

// Whether At is the first place in the ascending Rows whose row is at or
// past Stored: a remembered place checked in two reads.
bool Lands_At(const std::vector<int>& Rows, size_t At, int Stored) {
  return At <= Rows.size() && (At == 0 || Rows[At - 1] < Stored) && (At == Rows.size() || Rows[At] >= Stored);
}

// Where Value would lie among N places spread evenly from 0 to Span.
size_t Even_Guess(int64_t Value, int64_t Span, size_t N) {
  if (N == 0 || Value <= 0) return 0;
  if (Span <= 0 || Value >= Span) return N - 1;
  return size_t(Value * int64_t(N) / (Span + 1));
}

}  // namespace

void Hidden_Row_Index::Assign(const std::vector<int>& Sorted) {
  Forget_Span();
  blocks_.clear();
  total_ = Sorted.size();
  unique_ = 0;
  const size_t half = Max_Block / 2;
  blocks_.reserve(Sorted.size() / half + 1);
  for (size_t i = 0; i < Sorted.size();) {
    if (blocks_.empty() || blocks_.back().rows.size() >= half) {
      blocks_.emplace_back();
      blocks_.back().rows.reserve(half);
    }
    Block& block = blocks_.back();
    size_t end = i + 1;
    while (end < Sorted.size() && Sorted[end] == Sorted[i]) ++end;
    // Counts per row only in a block that has a row more than once: a
    // filter's rows are each there once.
    if (end - i > 1 && block.repeats.empty()) block.repeats.assign(block.rows.size(), 1);
    if (end - i > 1 || !block.repeats.empty()) block.repeats.push_back(int(end - i));
    block.rows.push_back(Sorted[i]);
    block.total += int(end - i);
    ++unique_;
    i = end;
  }
  for (Block& block : blocks_) Refresh(block);
  group_offset_.clear();
  Regroup();
}

void Hidden_Row_Index::Refresh(Block& block) {
  block.count = int(block.rows.size());
  if (block.count > 0) {
    block.first = block.rows.front();
    block.last = block.rows.back();
  }
  if (!block.repeats.empty() && std::all_of(block.repeats.begin(), block.repeats.end(), [](int n) { return n == 1; }))
    block.repeats.clear();
}

void Hidden_Row_Index::Changed(size_t Block_Index) {
  const size_t g = Block_Index >> group_shift_;
  const size_t first = g * group_blocks_, end = std::min(blocks_.size(), first + group_blocks_);
  int rows = 0, entries = 0;
  for (size_t b = first; b < end; ++b) {
    rows_in_group_before_[b] = rows;
    entries_in_group_before_[b] = entries;
    rows += blocks_[b].count;
    entries += blocks_[b].total;
  }
  const int more_rows = rows - (group_rows_before_[g + 1] - group_rows_before_[g]);
  const int more_entries = entries - (group_entries_before_[g + 1] - group_entries_before_[g]);
  for (size_t later = g + 1; later < group_rows_before_.size(); ++later) {
    group_rows_before_[later] += more_rows;
    group_entries_before_[later] += more_entries;
  }
}

void Hidden_Row_Index::Flatten() {
  for (size_t b = 0; b < blocks_.size(); ++b) blocks_[b].offset = Offset_Of(b);
  std::fill(group_offset_.begin(), group_offset_.end(), 0);
}

void Hidden_Row_Index::Regroup() {
  // Every group's offset is 0 here (Flatten, or Assign).
  const size_t groups = (blocks_.size() + group_blocks_ - 1) / group_blocks_;
  group_offset_.assign(groups, 0);
  group_rows_before_.assign(groups + 1, 0);
  group_entries_before_.assign(groups + 1, 0);
  rows_in_group_before_.assign(blocks_.size(), 0);
  entries_in_group_before_.assign(blocks_.size(), 0);
  int rows = 0, entries = 0;
  for (size_t b = 0; b < blocks_.size(); ++b) {
    const size_t g = b >> group_shift_;
    rows_in_group_before_[b] = rows - group_rows_before_[g];
    entries_in_group_before_[b] = entries - group_entries_before_[g];
    rows += blocks_[b].count;
    entries += blocks_[b].total;
    group_rows_before_[g + 1] = rows;
    group_entries_before_[g + 1] = entries;
  }
}

void Hidden_Row_Index::Shift_Blocks_From(size_t b, int Delta) {
  if (b >= blocks_.size()) return;
  const size_t g = b >> group_shift_;
  const size_t group_end = std::min(blocks_.size(), (g + 1) * group_blocks_);
  for (; b < group_end; ++b) blocks_[b].offset += Delta;
  for (size_t later = g + 1; later < group_offset_.size(); ++later) group_offset_[later] += Delta;
}

size_t Hidden_Row_Index::Block_Of(int Real) const {
  // From the block of the last display row looked up: a move looks up its
  // rows just before it follows them.
  return First_From(hint_block_ < blocks_.size() ? hint_block_ : No_Hint, blocks_.size(),
                    [&](size_t b) { return blocks_[b].last + Offset_Of(b) >= Real; });
}

size_t Hidden_Row_Index::Lower_In(size_t b, int Stored) const {
  const std::vector<int>& rows = blocks_[b].rows;
  // A move's window starts where one of its two lookups stood.
  if (b == prev_block_ && Lands_At(rows, prev_at_, Stored)) return prev_at_;
  // From the last answer's place in the block, either way.
  const size_t hint = b == hint_block_ && hint_at_ <= rows.size() ? hint_at_ : No_Hint;
  return First_From(hint, rows.size(), [&](size_t j) { return rows[j] >= Stored; });
}

int Hidden_Row_Index::Entries_Before(const Block& block, size_t at) const {
  if (block.repeats.empty()) return int(at);
  int n = 0;
  for (size_t i = 0; i < at; ++i) n += block.repeats[i];
  return n;
}

bool Hidden_Row_Index::Contains(int Real) const {
  const size_t b = Block_Of(Real);
  if (b == blocks_.size()) return false;
  const Block& block = blocks_[b];
  // A row below the block's first (INT_MIN too) is not there.
  if (block.first + Offset_Of(b) > Real) return false;
  return std::binary_search(block.rows.begin(), block.rows.end(), Real - Offset_Of(b));
}

inline void Hidden_Row_Index::Remember_Span(size_t b, size_t at, int Rows_Below, int Entries_Below) const {
  span_.rows_below = Rows_Below;
  span_.entries_below = Entries_Below;
  // The hidden rows on either side of the span, by place: mostly both in
  // block b.
  if (b < blocks_.size()) {
    const int* rows = blocks_[b].rows.data();
    const int offset = Offset_Of(b);
    const int after = rows[at] + offset;
    span_.real_high = after;
    span_.display_high = after - Rows_Below;
    if (at > 0) {
      span_.real_low = rows[at - 1] + offset + 1;
      span_.display_low = std::max(0, span_.real_low - Rows_Below);
      return;
    }
  } else {
    span_.real_high = INT_MAX;
    span_.display_high = INT_MAX;
  }
  if (b > 0) {
    span_.real_low = blocks_[b - 1].last + Offset_Of(b - 1) + 1;
    span_.display_low = std::max(0, span_.real_low - Rows_Below);
  } else {
    span_.real_low = INT_MIN;
    span_.display_low = 0;
  }
}

int Hidden_Row_Index::Count_Below_Searched(int Real) const {
  const size_t b = Block_Of(Real);
  if (b == blocks_.size()) {
    Remember_Span(b, 0, int(unique_), int(total_));
    return int(total_);
  }
  const Block& block = blocks_[b];
  // Below the block's first row (INT_MIN too): the blocks before it.
  const size_t at =
      block.first + Offset_Of(b) >= Real
          ? 0
          : size_t(std::lower_bound(block.rows.begin(), block.rows.end(), Real - Offset_Of(b)) - block.rows.begin());
  const int entries = Entries_Before_Block(b) + Entries_Before(block, at);
  Remember_Span(b, at, Rows_Before(b) + int(at), entries);
  return entries;
}

int Hidden_Row_Index::Count_Upto(int Real) const { return Real == INT_MAX ? int(total_) : Count_Below(Real + 1); }

int Hidden_Row_Index::Real_Of_Searched(int Display) const {
  if (unique_ == 0 || Display < 0) return Display;
  // Row i of the rows (each once) lies above the display row when its real
  // row less the rows before it passes it; that never falls along the rows.
  const auto block_above = [&](size_t b) {
    const Block& block = blocks_[b];
    return block.last + Offset_Of(b) - (Rows_Before(b) + block.count - 1) > Display;
  };
  // The last answer's block and place are a hint, searched from both
  // ways: rows may have moved since, so the hint tells where to start,
  // never the answer. A row far from it (a move elsewhere, a jump of the
  // view) starts where it would lie were the hidden rows spread evenly, as
  // a filter's are: the search then costs a step or two, not a long one.
  const size_t n = blocks_.size();
  size_t b;
  if (hint_block_ < n && block_above(hint_block_) && (hint_block_ == 0 || !block_above(hint_block_ - 1)))
    b = hint_block_;
  else
    b = First_From(Even_Guess(int64_t(Display), int64_t(Last_Row()) - int64_t(unique_ - 1), n), n, block_above);
  prev_block_ = hint_block_;
  prev_at_ = hint_at_;
  if (b == blocks_.size()) {
    hint_block_ = b;
    hint_at_ = 0;
    Remember_Span(b, 0, int(unique_), int(total_));
    return Display + int(unique_);
  }
  const size_t count = size_t(blocks_[b].count);
  // Row j of the block lies above the display row when its stored row less
  // j passes this.
  const int key = Display + Rows_Before(b) - Offset_Of(b);
  const int* rows = blocks_[b].rows.data();
  const size_t hint = hint_block_ == b && hint_at_ <= count
                          ? hint_at_
                          : Even_Guess(int64_t(key) - rows[0], int64_t(rows[count - 1]) - int64_t(count - 1) - rows[0],
                                       count);
  const size_t low = First_From(hint, count, [&](size_t j) { return rows[j] - int(j) > key; });
  hint_block_ = b;
  hint_at_ = low;
  const int rows_below = Rows_Before(b) + int(low);
  Remember_Span(b, low, rows_below, blocks_[b].repeats.empty() ? Entries_Before_Block(b) + int(low) : -1);
  return Display + rows_below;
}

void Hidden_Row_Index::Add(int Real) {
  Forget_Span();
  ++total_;
  size_t b = Block_Of(Real);
  if (b == blocks_.size()) {
    if (b > 0 && blocks_.back().rows.size() < Max_Block) {
      --b;
    } else {
      Flatten();
      blocks_.emplace_back();
      Regroup();
    }
  }
  Block& block = blocks_[b];
  const int stored = Real - Offset_Of(b);
  const auto it = std::lower_bound(block.rows.begin(), block.rows.end(), stored);
  const size_t at = size_t(it - block.rows.begin());
  if (it != block.rows.end() && *it == stored) {
    if (block.repeats.empty()) block.repeats.assign(block.rows.size(), 1);
    ++block.repeats[at];
  } else {
    block.rows.insert(it, stored);
    if (!block.repeats.empty()) block.repeats.insert(block.repeats.begin() + std::ptrdiff_t(at), 1);
    ++unique_;
  }
  ++block.total;
  Refresh(block);
  Changed(b);
  if (block.rows.size() > Max_Block) Split(b);
}

bool Hidden_Row_Index::Remove(int Real) {
  Forget_Span();
  const size_t b = Block_Of(Real);
  if (b == blocks_.size()) return false;
  Block& block = blocks_[b];
  const int stored = Real - Offset_Of(b);
  const auto it = std::lower_bound(block.rows.begin(), block.rows.end(), stored);
  if (it == block.rows.end() || *it != stored) return false;
  const size_t at = size_t(it - block.rows.begin());
  --total_;
  --block.total;
  if (!block.repeats.empty() && block.repeats[at] > 1) {
    --block.repeats[at];
  } else {
    block.rows.erase(it);
    if (!block.repeats.empty()) block.repeats.erase(block.repeats.begin() + std::ptrdiff_t(at));
    --unique_;
  }
  if (block.rows.empty()) {
    Flatten();
    blocks_.erase(blocks_.begin() + std::ptrdiff_t(b));
    Regroup();
    return true;
  }
  Refresh(block);
  Changed(b);
  return true;
}

void Hidden_Row_Index::Split(size_t Block_Index) {
  Flatten();
  Block& block = blocks_[Block_Index];
  const size_t half = block.rows.size() / 2;
  Block tail;
  tail.offset = block.offset;
  tail.rows.assign(block.rows.begin() + std::ptrdiff_t(half), block.rows.end());
  block.rows.resize(half);
  if (!block.repeats.empty()) {
    tail.repeats.assign(block.repeats.begin() + std::ptrdiff_t(half), block.repeats.end());
    block.repeats.resize(half);
  }
  tail.total = 0;
  for (size_t i = 0; i < tail.rows.size(); ++i) tail.total += tail.repeats.empty() ? 1 : tail.repeats[i];
  block.total -= tail.total;
  Refresh(block);
  Refresh(tail);
  blocks_.insert(blocks_.begin() + std::ptrdiff_t(Block_Index) + 1, std::move(tail));
  Regroup();
}

void Hidden_Row_Index::Shift_From(int From, int Delta) {
  Forget_Span();
  if (Delta == 0 || blocks_.empty()) return;
  const size_t b = Block_Of(From);
  if (b == blocks_.size()) return;
  // The block holding From moves its rows from there; the later ones their
  // offsets, those of later groups their group's.
  Block& block = blocks_[b];
  const auto it = std::lower_bound(block.rows.begin(), block.rows.end(), From - Offset_Of(b));
  if (it == block.rows.begin()) {
    Shift_Blocks_From(b, Delta);
  } else {
    for (auto row = it; row != block.rows.end(); ++row) *row += Delta;
    Refresh(block);
    Shift_Blocks_From(b + 1, Delta);
  }
}

void Hidden_Row_Index::Follow_Removed(const std::vector<int>& Removed) {
  Forget_Span();
  if (Removed.empty() || blocks_.empty()) return;
  const auto below = [&](int real) {
    return int(std::lower_bound(Removed.begin(), Removed.end(), real) - Removed.begin());
  };
  const int all = int(Removed.size());
  size_t b = Block_Of(Removed.front());
  for (; b < blocks_.size() && blocks_[b].first + Offset_Of(b) <= Removed.back(); ++b) {
    // Rows are sorted: those below the first removed row stay, those past
    // the last move by all.
    Block& block = blocks_[b];
    const int offset = Offset_Of(b);
    auto row = std::lower_bound(block.rows.begin(), block.rows.end(), Removed.front() - offset);
    for (; row != block.rows.end() && *row + offset <= Removed.back(); ++row) *row -= below(*row + offset);
    for (; row != block.rows.end(); ++row) *row -= all;
    Refresh(block);
  }
  Shift_Blocks_From(b, -all);
}

bool Hidden_Row_Index::Move_Window(int First, const std::vector<int>& New_Real, Window* Entries) {
  Forget_Span();
  const int end = First + int(New_Real.size());
  const size_t from = Block_Of(First);
  // Where the window starts in its first block: found once for both walks
  // (the later blocks' rows all lie at or past First).
  const size_t start_at = from == blocks_.size() ? 0 : Lower_In(from, First - Offset_Of(from));
  // The window's rows after the move, in the entries' order: every row
  // outside the window stays, so ascending rows inside keep the order. A
  // first walk checks (and counts), a second writes.
  size_t walked = from;
  const auto each = [&](auto&& visit) {
    size_t at = start_at;
    for (size_t b = from; b < blocks_.size() && blocks_[b].first + Offset_Of(b) < end; ++b, at = 0) {
      walked = b + 1;
      Block& block = blocks_[b];
      const int offset = Offset_Of(b);
      for (size_t i = at; i < block.rows.size() && block.rows[i] + offset < end; ++i) visit(block, i, offset);
    }
  };
  int last = First - 1, inside = 0;
  bool in_order = true;
  each([&](const Block& block, size_t i, int offset) {
    const int to = First + New_Real[size_t(block.rows[i] + offset - First)];
    in_order &= to > last && to < end;
    last = to;
    inside += block.repeats.empty() ? 1 : block.repeats[i];
  });
  if (Entries) {
    Entries->Below =
        from == blocks_.size() ? int(total_) : Entries_Before_Block(from) + Entries_Before(blocks_[from], start_at);
    Entries->Inside = inside;
  }
  if (!in_order) return false;
  each([&](Block& block, size_t i, int offset) {
    int& stored = block.rows[i];
    stored = First + New_Real[size_t(stored + offset - First)] - offset;
  });
  for (size_t b = from; b < walked; ++b) Refresh(blocks_[b]);
  return true;
}

bool Hidden_Row_Index::Shift_Window(int First, int End, int Delta, Window* Entries) {
  Forget_Span();
  const size_t from = Block_Of(First);
  const size_t start_at = from == blocks_.size() ? 0 : Lower_In(from, First - Offset_Of(from));
  // One walk counts the window's entries and finds the first past it (the
  // window is a few dozen rows for a move of a few places).
  size_t end_b = blocks_.size(), end_at = 0;
  int inside = 0;
  for (size_t b = from, at = start_at; b < blocks_.size(); ++b, at = 0) {
    const Block& block = blocks_[b];
    const int stored_end = End - Offset_Of(b);
    // A move looks up both its ends just before: the window ends at one of
    // the two places, else it is searched from the last answer's place or
    // from the window's start.
    size_t stop;
    if (b == prev_block_ && prev_at_ >= at && Lands_At(block.rows, prev_at_, stored_end)) {
      stop = prev_at_;
    } else {
      const size_t hint = b == hint_block_ && hint_at_ >= at && hint_at_ <= block.rows.size() ? hint_at_ - at : 0;
      stop = at + First_From(hint, block.rows.size() - at, [&](size_t i) { return block.rows[at + i] >= stored_end; });
    }
    inside += block.repeats.empty() ? int(stop - at) : Entries_Before(block, stop) - Entries_Before(block, at);
    if (stop < block.rows.size()) {
      end_b = b;
      end_at = stop;
      break;
    }
  }
  if (Entries) {
    Entries->Below =
        from == blocks_.size() ? int(total_) : Entries_Before_Block(from) + Entries_Before(blocks_[from], start_at);
    Entries->Inside = inside;
  }
  if (inside == 0 || Delta == 0) return true;
  // Inside, the order stands: only the rows on either side can be passed.
  const auto real_at = [&](size_t b, size_t at) { return blocks_[b].rows[at] + Offset_Of(b); };
  const int first = real_at(from, start_at);
  const int last = end_at > 0 ? real_at(end_b, end_at - 1) : blocks_[end_b - 1].last + Offset_Of(end_b - 1);
  const bool has_before = start_at > 0 || from > 0;
  const int before = start_at > 0 ? real_at(from, start_at - 1)
                     : from > 0   ? blocks_[from - 1].last + Offset_Of(from - 1)
                                  : 0;
  if (first + Delta < 0 || (has_before && first + Delta <= before) ||
      (end_b < blocks_.size() && last + Delta >= real_at(end_b, end_at)))
    return false;
  const size_t stop_b = end_b < blocks_.size() ? end_b : blocks_.size() - 1;
  for (size_t b = from, at = start_at; b <= stop_b; ++b, at = 0) {
    Block& block = blocks_[b];
    const size_t stop = b == end_b ? end_at : block.rows.size();
    if (at == 0 && stop == block.rows.size()) {
      // A block wholly inside moves by its offset.
      block.offset += Delta;
      continue;
    }
    for (size_t i = at; i < stop; ++i) block.rows[i] += Delta;
    Refresh(block);
  }
  return true;
}

std::vector<int> Hidden_Row_Index::Sorted_From(int Real) const {
  std::vector<int> sorted;
  sorted.reserve(total_ - size_t(Count_Below(Real)));
  for (size_t b = Block_Of(Real); b < blocks_.size(); ++b) {
    const Block& block = blocks_[b];
    const int offset = Offset_Of(b);
    for (size_t i = 0; i < block.rows.size(); ++i) {
      if (block.rows[i] + offset < Real) continue;
      for (int n = block.repeats.empty() ? 1 : block.repeats[i]; n > 0; --n) sorted.push_back(block.rows[i] + offset);
    }
  }
  return sorted;
}

std::vector<int> Hidden_Row_Index::Sorted() const { return Sorted_From(INT_MIN); }

std::vector<int> Hidden_Row_Index::Unique() const {
  std::vector<int> unique;
  unique.reserve(unique_);
  for (size_t b = 0; b < blocks_.size(); ++b)
    for (const int row : blocks_[b].rows) unique.push_back(row + Offset_Of(b));
  return unique;
}

bool Hidden_Row_Index::Consistent() const {
  size_t total = 0, unique = 0;
  bool have_last = false;
  int last = 0;
  if (group_offset_.size() != (blocks_.size() + group_blocks_ - 1) / group_blocks_ ||
      group_rows_before_.size() != group_offset_.size() + 1 ||
      group_entries_before_.size() != group_rows_before_.size() || rows_in_group_before_.size() != blocks_.size() ||
      entries_in_group_before_.size() != blocks_.size())
    return false;
  for (size_t b = 0; b < blocks_.size(); ++b) {
    const Block& block = blocks_[b];
    if (block.rows.empty() || block.rows.size() > Max_Block) return false;
    if (Rows_Before(b) != int(unique) || Entries_Before_Block(b) != int(total)) return false;
    if (block.count != int(block.rows.size()) || block.first != block.rows.front() || block.last != block.rows.back())
      return false;
    if (!block.repeats.empty() && block.repeats.size() != block.rows.size()) return false;
    int entries = 0;
    for (size_t i = 0; i < block.rows.size(); ++i) {
      const int real = block.rows[i] + Offset_Of(b);
      if (have_last && real <= last) return false;
      have_last = true;
      last = real;
      const int n = block.repeats.empty() ? 1 : block.repeats[i];
      if (n < 1) return false;
      entries += n;
    }
    if (entries != block.total) return false;
    total += size_t(entries);
    unique += block.rows.size();
  }
  return total == total_ && unique == unique_ && group_rows_before_.back() == int(unique_) &&
         group_entries_before_.back() == int(total_);
}
