#include "grid/hiddenrows/hidden_row_index.h"

#include <algorithm>

void Hidden_Row_Index::Assign(const std::vector<int>& Sorted) {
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
  prefix_valid_ = 0;
  cache_valid_ = false;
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

void Hidden_Row_Index::Prefixes(size_t Upto) const {
  Upto = std::min(Upto, blocks_.size());
  if (rows_before_.size() != blocks_.size() + 1) {
    rows_before_.resize(blocks_.size() + 1);
    entries_before_.resize(blocks_.size() + 1);
    rows_before_[0] = entries_before_[0] = 0;
    prefix_valid_ = 0;
  }
  for (size_t b = prefix_valid_; b < Upto; ++b) {
    rows_before_[b + 1] = rows_before_[b] + blocks_[b].count;
    entries_before_[b + 1] = entries_before_[b] + blocks_[b].total;
  }
  prefix_valid_ = std::max(prefix_valid_, Upto);
}

void Hidden_Row_Index::Changed(size_t Block_Index) {
  // The counts before a block hold up to it.
  prefix_valid_ = std::min(prefix_valid_, Block_Index);
  cache_valid_ = false;
}

size_t Hidden_Row_Index::Block_Of(int Real) const {
  return size_t(std::partition_point(blocks_.begin(), blocks_.end(),
                                     [Real](const Block& block) { return block.last + block.offset < Real; }) -
                blocks_.begin());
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
  return std::binary_search(block.rows.begin(), block.rows.end(), Real - block.offset);
}

int Hidden_Row_Index::Count_Below(int Real) const {
  const size_t b = Block_Of(Real);
  Prefixes(b);
  if (b == blocks_.size()) return int(total_);
  const Block& block = blocks_[b];
  const size_t at =
      size_t(std::lower_bound(block.rows.begin(), block.rows.end(), Real - block.offset) - block.rows.begin());
  return entries_before_[b] + Entries_Before(block, at);
}

int Hidden_Row_Index::Count_Upto(int Real) const { return Real == 2147483647 ? int(total_) : Count_Below(Real + 1); }

int Hidden_Row_Index::Real_Of(int Display) const {
  if (unique_ == 0 || Display < 0) return Display;
  Prefixes(blocks_.size());
  // Row i of the rows (each once) lies above the display row when its real
  // row less the rows before it passes it; that never falls along the rows.
  const auto above = [&](size_t b, size_t j) {
    const Block& block = blocks_[b];
    return block.rows[j] + block.offset - (rows_before_[b] + int(j)) > Display;
  };
  const auto block_above = [&](size_t b) { return above(b, size_t(blocks_[b].count) - 1); };
  constexpr int Steps = 8;
  size_t b = blocks_.size();
  bool found = false;
  if (cache_valid_ && cache_block_ <= blocks_.size()) {
    b = cache_block_;
    if (Display >= cache_display_) {
      for (int step = 0; step < Steps && b < blocks_.size() && !block_above(b); ++step) ++b;
      found = b == blocks_.size() || block_above(b);
    } else {
      for (int step = 0; step < Steps && b > 0 && block_above(b - 1); ++step) --b;
      found = b == 0 || !block_above(b - 1);
    }
  }
  if (!found) {
    size_t low = 0, high = blocks_.size();
    while (low < high) {
      const size_t mid = low + (high - low) / 2;
      if (block_above(mid))
        high = mid;
      else
        low = mid + 1;
    }
    b = low;
  }
  if (b == blocks_.size()) {
    cache_valid_ = true;
    cache_display_ = Display;
    cache_block_ = b;
    cache_at_ = 0;
    return Display + int(unique_);
  }
  size_t low = 0, high = size_t(blocks_[b].count);
  if (cache_valid_ && cache_block_ == b) {
    size_t j = cache_at_;
    if (Display >= cache_display_) {
      for (int step = 0; step < 64 && j < high && !above(b, j); ++step) ++j;
      if (j == high || above(b, j)) {
        low = high = j;
      } else {
        low = j;
      }
    } else {
      for (int step = 0; step < 64 && j > 0 && above(b, j - 1); ++step) --j;
      if (j == 0 || !above(b, j - 1)) {
        low = high = j;
      } else {
        high = j;
      }
    }
  }
  while (low < high) {
    const size_t mid = low + (high - low) / 2;
    if (above(b, mid))
      high = mid;
    else
      low = mid + 1;
  }
  cache_valid_ = true;
  cache_display_ = Display;
  cache_block_ = b;
  cache_at_ = low;
  return Display + rows_before_[b] + int(low);
}

void Hidden_Row_Index::Add(int Real) {
  ++total_;
  size_t b = Block_Of(Real);
  if (b == blocks_.size()) {
    if (b > 0 && blocks_.back().rows.size() < Max_Block) {
      --b;
    } else {
      blocks_.emplace_back();
    }
  }
  Block& block = blocks_[b];
  const int stored = Real - block.offset;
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
  const size_t b = Block_Of(Real);
  if (b == blocks_.size()) return false;
  Block& block = blocks_[b];
  const auto it = std::lower_bound(block.rows.begin(), block.rows.end(), Real - block.offset);
  if (it == block.rows.end() || *it != Real - block.offset) return false;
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
    blocks_.erase(blocks_.begin() + std::ptrdiff_t(b));
    Changed(b);
    rows_before_.clear();
    return true;
  }
  Refresh(block);
  Changed(b);
  return true;
}

void Hidden_Row_Index::Split(size_t Block_Index) {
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
  rows_before_.clear();
  Changed(Block_Index);
}

void Hidden_Row_Index::Shift_From(int From, int Delta) {
  if (Delta == 0 || blocks_.empty()) return;
  const size_t b = Block_Of(From);
  if (b == blocks_.size()) return;
  // The block holding From moves its rows from there; the later ones their
  // offsets.
  Block& block = blocks_[b];
  const auto it = std::lower_bound(block.rows.begin(), block.rows.end(), From - block.offset);
  if (it == block.rows.begin()) {
    block.offset += Delta;
  } else {
    for (auto row = it; row != block.rows.end(); ++row) *row += Delta;
    Refresh(block);
  }
  for (size_t later = b + 1; later < blocks_.size(); ++later) blocks_[later].offset += Delta;
  cache_valid_ = false;
}

void Hidden_Row_Index::Follow_Removed(const std::vector<int>& Removed) {
  if (Removed.empty() || blocks_.empty()) return;
  const auto below = [&](int real) {
    return int(std::lower_bound(Removed.begin(), Removed.end(), real) - Removed.begin());
  };
  const int all = int(Removed.size());
  for (size_t b = Block_Of(Removed.front()); b < blocks_.size(); ++b) {
    Block& block = blocks_[b];
    if (block.first + block.offset > Removed.back()) {
      block.offset -= all;
      continue;
    }
    for (int& row : block.rows) row -= below(row + block.offset);
    Refresh(block);
  }
  cache_valid_ = false;
}

bool Hidden_Row_Index::Move_Window(int First, const std::vector<int>& New_Real) {
  const int end = First + int(New_Real.size());
  const size_t from = Block_Of(First);
  // The window's rows after the move, in the entries' order: every row
  // outside the window stays, so ascending rows inside keep the order.
  std::vector<int> moved;
  for (size_t b = from; b < blocks_.size() && blocks_[b].first + blocks_[b].offset < end; ++b) {
    const Block& block = blocks_[b];
    for (auto row = std::lower_bound(block.rows.begin(), block.rows.end(), First - block.offset);
         row != block.rows.end() && *row + block.offset < end; ++row) {
      const int to = First + New_Real[size_t(*row + block.offset - First)];
      if (to < First || to >= end || (!moved.empty() && to <= moved.back())) return false;
      moved.push_back(to);
    }
  }
  size_t next = 0;
  for (size_t b = from; next < moved.size(); ++b) {
    Block& block = blocks_[b];
    for (auto row = std::lower_bound(block.rows.begin(), block.rows.end(), First - block.offset);
         row != block.rows.end() && next < moved.size() && *row + block.offset < end; ++row)
      *row = moved[next++] - block.offset;
    Refresh(block);
  }
  cache_valid_ = false;
  return true;
}

std::vector<int> Hidden_Row_Index::Sorted_From(int Real) const {
  std::vector<int> sorted;
  for (size_t b = Block_Of(Real); b < blocks_.size(); ++b) {
    const Block& block = blocks_[b];
    for (size_t i = 0; i < block.rows.size(); ++i) {
      if (block.rows[i] + block.offset < Real) continue;
      for (int n = block.repeats.empty() ? 1 : block.repeats[i]; n > 0; --n)
        sorted.push_back(block.rows[i] + block.offset);
    }
  }
  return sorted;
}

std::vector<int> Hidden_Row_Index::Sorted() const {
  std::vector<int> sorted;
  sorted.reserve(total_);
  for (const Block& block : blocks_)
    for (size_t i = 0; i < block.rows.size(); ++i)
      for (int n = block.repeats.empty() ? 1 : block.repeats[i]; n > 0; --n)
        sorted.push_back(block.rows[i] + block.offset);
  return sorted;
}

std::vector<int> Hidden_Row_Index::Unique() const {
  std::vector<int> unique;
  unique.reserve(unique_);
  for (const Block& block : blocks_)
    for (const int row : block.rows) unique.push_back(row + block.offset);
  return unique;
}

bool Hidden_Row_Index::Consistent() const {
  size_t total = 0, unique = 0;
  bool have_last = false;
  int last = 0;
  for (const Block& block : blocks_) {
    if (block.rows.empty() || block.rows.size() > Max_Block) return false;
    if (block.count != int(block.rows.size()) || block.first != block.rows.front() || block.last != block.rows.back())
      return false;
    if (!block.repeats.empty() && block.repeats.size() != block.rows.size()) return false;
    int entries = 0;
    for (size_t i = 0; i < block.rows.size(); ++i) {
      const int real = block.rows[i] + block.offset;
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
  if (total != total_ || unique != unique_) return false;
  for (size_t b = 0; b < prefix_valid_ && b + 1 < rows_before_.size() && b < blocks_.size(); ++b)
    if (rows_before_[b + 1] - rows_before_[b] != blocks_[b].count ||
        entries_before_[b + 1] - entries_before_[b] != blocks_[b].total)
      return false;
  return true;
}
