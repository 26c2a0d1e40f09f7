/*
 * Keeps a sparse list of integers by row as a run of stored entries, items_, that starts at row
 * base_; entries below it read as 0. Between calls the list is either empty with base_ 0 or has a
 * non-zero value at both ends. Methods that can leave an empty entry at an end call Trim to
 * restore this, and equal contents therefore compare equal member by member.
 */
#include "grid/rowids/row_id_list.h"

#include <algorithm>
#include <stdexcept>

int Row_Id_List::GetInteger(int Index) const {
  if (Index < 0 || Index >= Count()) throw std::out_of_range("Row_Id_List::GetInteger");
  return Index < base_ ? 0 : items_[size_t(Index - base_)];
}

void Row_Id_List::SetInteger(int Index, int Value) {
  if (Index < 0) throw std::out_of_range("Row_Id_List::SetInteger");
  if (items_.empty()) {
    if (Value == 0) return;
    base_ = Index;
  } else if (Index < base_) {
    if (Value == 0) return;
    // Growing downwards fills the gap with empty entries: with base_ 5, setting row 3 puts two in
    // front and base_ becomes 3.
    items_.insert(items_.begin(), size_t(base_ - Index), 0);
    base_ = Index;
  }
  if (Index - base_ >= int(items_.size())) items_.resize(size_t(Index - base_) + 1, 0);
  items_[size_t(Index - base_)] = Value;
  if (Value == 0) Trim();
}

void Row_Id_List::Insert_Empty(int At, int Count) {
  if (items_.empty() || Count <= 0 || At >= this->Count()) return;
  // Rows put in at or above the first stored one only shift it. Further down, the new entries land
  // between stored ones, so both ends stay non-zero and no Trim is needed.
  if (At <= base_) {
    base_ += Count;
    return;
  }
  items_.insert(items_.begin() + (At - base_), size_t(Count), 0);
}

// Removed must be ascending, as its ends are used as bounds and it is walked in step with items_.
// With rows 10 to 12 stored and 3 and 11 removed, below is 1, the entries of 10 and 12 are kept
// and base_ becomes 9.
void Row_Id_List::Drop(const std::vector<int>& Removed) {
  if (items_.empty() || Removed.empty() || Removed.front() >= Count()) return;
  if (Removed.back() < base_) {
    base_ -= int(Removed.size());
    return;
  }
  // The removed rows below the stored ones only move them up.
  const auto first_in = std::lower_bound(Removed.begin(), Removed.end(), base_);
  const int below = int(first_in - Removed.begin());
  std::vector<int> kept;
  kept.reserve(items_.size());
  auto gone = first_in;
  for (int i = 0; i < int(items_.size()); ++i) {
    const int real = base_ + i;
    while (gone != Removed.end() && *gone < real) ++gone;
    if (gone != Removed.end() && *gone == real) continue;
    kept.push_back(items_[size_t(i)]);
  }
  items_ = std::move(kept);
  base_ -= below;
  Trim();
}

// Works in two passes: values are first taken out and their places emptied, then written to their
// targets, so that no target overwrites a value still to be moved.
void Row_Id_List::Move(int First, const std::vector<int>& New_Real) {
  const int end = std::min(Count(), First + int(New_Real.size()));
  const int from = std::max(First, base_);
  if (items_.empty() || end <= from) return;
  std::vector<std::pair<int, int>> moved;  // new real row, value
  moved.reserve(size_t(end - from));
  for (int real = from; real < end; ++real) {
    int& value = items_[size_t(real - base_)];
    if (value == 0) continue;
    if (const int to = New_Real[size_t(real - First)]; to >= 0) moved.emplace_back(First + to, value);
    value = 0;
  }
  // SetInteger may move base_ or grow items_, so positions worked out before this loop no longer
  // hold.
  for (const auto& [to, value] : moved) SetInteger(to, value);
  Trim();
}

void Row_Id_List::Rotate(int First, int Middle, int End) {
  if (items_.empty() || First < 0 || First >= Middle || Middle >= End || End <= base_) return;
  if (First < base_ || End > Count()) {
    // Stored entries on one side only: the general road makes them.
    std::vector<int> new_real(size_t(End - First));
    // With First 2, Middle 4 and End 7, rows 2 and 3 get offsets 3 and 4, and rows 4 to 6 get
    // offsets 0 to 2.
    for (int real = First; real < End; ++real)
      new_real[size_t(real - First)] = real < Middle ? real - First + (End - Middle) : real - Middle;
    Move(First, new_real);
    return;
  }
  const auto at = [&](int real) { return items_.begin() + (real - base_); };
  std::rotate(at(First), at(Middle), at(End));
  // An empty entry turned onto either end is no entry.
  if (First == base_ || End == Count()) Trim();
}

void Row_Id_List::Trim() {
  // Empty entries at either end are no entries.
  const auto first = std::find_if(items_.begin(), items_.end(), [](int v) { return v != 0; });
  if (first == items_.end()) {
    Clear();
    return;
  }
  const auto last = std::find_if(items_.rbegin(), items_.rend(), [](int v) { return v != 0; }).base();
  // The tail goes first: erasing at the front would invalidate both iterators, and base_ needs
  // first as well.
  items_.erase(last, items_.end());
  base_ += int(first - items_.begin());
  items_.erase(items_.begin(), first);
}
