#pragma once
// Moving a row selection with its rows: the flags by row and the list of
// selected rows, both renumbered by one mapping.
#include <algorithm>
#include <vector>

#include "grid/store/int_list.h"

// `moved(row)` gives a row's new number, or -1 when the row goes with its
// selection.
template <typename Moved>
void Move_Selected_Rows(TIntList& rows, Moved moved) {
  for (int i = rows.Count() - 1; i >= 0; --i) {
    const int to = moved(rows.GetInteger(i));
    if (to < 0)
      rows.Delete(i);
    else
      rows.SetInteger(i, to);
  }
}

template <typename Moved>
void Move_Row_Selection(std::vector<bool>& flags, TIntList& rows, Moved moved) {
  std::vector<bool> select(flags.size(), false);
  for (size_t row = 0; row < flags.size(); ++row) {
    if (!flags[row]) continue;
    const int to = moved(int(row));
    if (to < 0) continue;
    if (size_t(to) >= select.size()) select.resize(size_t(to) + 1, false);
    select[size_t(to)] = true;
  }
  flags = std::move(select);
  Move_Selected_Rows(rows, moved);
}

// The same for a move that reorders only the rows from `first` on, each
// row `first + i` going to `first + new_place[i]` (-1: the row goes); the
// flags outside that window stay as they are, so a move of a few rows costs
// its window, not every row's flag.
template <typename Moved>
void Move_Row_Selection_Window(std::vector<bool>& flags, TIntList& rows, int first,
                               const std::vector<int>& new_place, Moved moved) {
  const size_t begin = size_t(first), end = std::min(flags.size(), begin + new_place.size());
  std::vector<int> selected;
  for (size_t row = begin; row < end; ++row)
    if (flags[row]) {
      selected.push_back(new_place[row - begin]);
      flags[row] = false;
    }
  for (const int to : selected) {
    if (to < 0) continue;
    const size_t at = begin + size_t(to);
    if (at >= flags.size()) flags.resize(at + 1, false);
    flags[at] = true;
  }
  Move_Selected_Rows(rows, moved);
}
